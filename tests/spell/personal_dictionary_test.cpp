// PERSDICT at start-up: created when missing, its words read into the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "shell/program.h"
#include "spell/personal_dictionary.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

class PersonalDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of the run's own: other runs of the suite go on at the same time.
    std::string made = (fs::temp_directory_path() / "persdict-XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    dir_ = made;
    std::string error;
    MachineConfig config;
    auto drives = MakeDriveMap("D=" + dir_.string(), &error);
    ASSERT_TRUE(drives) << error;
    drives->currentDrive = 3;  // D: is the current drive, so PERSDICT lands in dir_
    config.drives = *drives;
    machine_ = std::make_unique<Machine>(config, clock_);
    machine_->dos().SetEcho(false);
    program_ = std::make_unique<Program>((*machine_).pc(), Build::Vga);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Members are destroyed in reverse order, so the program goes before the machine it runs on, and
  // the clock last.
  fs::path dir_;
  VirtualClock clock_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> program_;
};

TEST_F(PersonalDictionaryTest, MissingFileIsCreatedWithOneSpace) {
  ASSERT_EQ(OpenPersonalDictionary(program_->pc, program_->personal), 1);
  EXPECT_TRUE(program_->personal.personalWordList.empty());
  EXPECT_NE(program_->personal.personalAppendStream, 0);
  ClosePersonalDictionary(program_->pc.dos(), program_->personal);
  EXPECT_EQ(Read("PERSDICT"), " ");
  EXPECT_EQ(machine_->dos().stdoutText(), "");
}

TEST_F(PersonalDictionaryTest, WordsAreReadAsWhiteSpaceSeparatedRuns) {
  // Lower-case host name: DOS names match without regard to case.
  std::string longWord(40, '\xA1');  // longer than a 20-byte working buffer
  // The temporary stream closes at the end of the statement, before the program opens the file.
  // The text after 0x1A must not become a fifth word.
  std::ofstream(dir_ / "persdict", std::ios::binary)
      << " \xA1\xD2\r\n\t\xA2\xE9\xD2\xC7  " << longWord << "\r\n\xA1\xD2\r\n\x1A" << "ignored";
  ASSERT_EQ(OpenPersonalDictionary(program_->pc, program_->personal), 1);
  const auto& words = program_->personal.personalWordList;
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0], "\xA1\xD2");
  EXPECT_EQ(words[1], "\xA2\xE9\xD2\xC7");
  EXPECT_EQ(words[2], longWord);
  EXPECT_EQ(words[3], "\xA1\xD2");  // a word may occur twice
  ClosePersonalDictionary(program_->pc.dos(), program_->personal);
}

TEST_F(PersonalDictionaryTest, WordsBeyondFiveHundredStayOutOfTheList) {
  {
    std::ofstream out(dir_ / "PERSDICT", std::ios::binary);
    for (int i = 0; i < 520; ++i) out << "w" << i << "\r\n";
  }
  ASSERT_EQ(OpenPersonalDictionary(program_->pc, program_->personal), 1);
  const auto& words = program_->personal.personalWordList;
  // The words w500 to w519 are dropped without failing the start.
  ASSERT_EQ(words.size(), 500u);
  EXPECT_EQ(words.front(), "w0");
  EXPECT_EQ(words.back(), "w499");
  ClosePersonalDictionary(program_->pc.dos(), program_->personal);
}

TEST_F(PersonalDictionaryTest, FileThatCannotBeCreatedEndsStartUp) {
  fs::create_directory(dir_ / "PERSDICT");  // a folder stands where the file would be
  EXPECT_EQ(OpenPersonalDictionary(program_->pc, program_->personal), 0);
  EXPECT_EQ(machine_->dos().stdoutText(), "\r\nCan't open PERSDICT\r\n");
}

}  // namespace
}  // namespace speller
