// LoadFont: where the font is looked for, and what a short or missing file
// gives. The DOS drives are scratch folders: D: is the current drive, E: holds
// the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/font.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace speller {
namespace {

class FontLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/font_load_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    std::filesystem::create_directories(root_ + "/cur");
    std::filesystem::create_directories(root_ + "/prog/BIN");
    config_.drives.folders[3] = root_ + "/cur";   // D:, the current drive
    config_.drives.folders[4] = root_ + "/prog";  // E:, where the program lies
    config_.drives.currentDrive = 3;
    machine_ = std::make_unique<Machine>(config_, clock_);
    machine_->dos().SetEcho(false);
    program_ = std::make_unique<Program>((*machine_).pc(), Build::Vga);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // A font file of n bytes, byte i = i * seed (mod 256), so files differ.
  void PutFont(const std::string& rel, size_t n, uint8_t seed) {
    std::ofstream out(root_ + "/" + rel, std::ios::binary);
    for (size_t i = 0; i < n; ++i) out.put(static_cast<char>(static_cast<uint8_t>(i * seed)));
  }
  static GlyphFont Expected(uint8_t seed) {
    GlyphFont f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * seed);
    return f;
  }
  int Load(const char* programPath) { return LoadFont(program_->display, programPath); }
  const GlyphFont& Font() const { return program_->display.font; }
  std::string Err() const { return machine_->dos().stderrText(); }

  std::string root_;
  VirtualClock clock_;
  MachineConfig config_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> program_;
};

TEST_F(FontLoadTest, CurrentDirectoryWinsOverProgramDirectory) {
  PutFont("cur/Kelvaron.FON", 5120, 3);
  PutFont("prog/BIN/KELVARON.FON", 5120, 5);
  EXPECT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 1);
  EXPECT_EQ(Font(), Expected(3));
  EXPECT_EQ(Err(), "");
}

TEST_F(FontLoadTest, FoundBesideTheProgramThroughItsPath) {
  // Started by a full path from another drive and directory.
  PutFont("prog/BIN/KELVARON.FON", 5120, 5);
  EXPECT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 1);
  EXPECT_EQ(Font(), Expected(5));
  EXPECT_EQ(Err(), "");
}

TEST_F(FontLoadTest, ProgramPathWithForwardSlashes) {
  PutFont("prog/BIN/kelvaron.fon", 5120, 7);
  EXPECT_EQ(Load("E:/BIN/SPELLER.EXE"), 1);
  EXPECT_EQ(Font(), Expected(7));
}

TEST_F(FontLoadTest, OnlyFirst5120BytesOfALongerFileAreTheFont) {
  PutFont("cur/Kelvaron.FON", 5200, 9);
  EXPECT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 1);
  EXPECT_EQ(Font(), Expected(9));
}

TEST_F(FontLoadTest, ShortFileFailsAndLeavesNoPartialFont) {
  std::string expectedErr;
  for (size_t size : {size_t{5119}, size_t{1}, size_t{0}}) {
    SCOPED_TRACE(size);
    PutFont("cur/Kelvaron.FON", size, 11);
    EXPECT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 0);
    expectedErr += "\n font file, Kelvaron.FON, loading fail.\n";
    EXPECT_EQ(Err(), expectedErr);
    EXPECT_EQ(Font(), GlyphFont{});
  }
}

TEST_F(FontLoadTest, MissingEverywhereNamesTheBareFile) {
  PutFont("prog/KELVARON.FON", 5120, 5);  // not in the program's own directory
  EXPECT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 0);
  EXPECT_EQ(Err(), "\n cannot find Kelvaron.FON\n");
}

TEST_F(FontLoadTest, ProgramPathWithoutDirectoryLooksOnlyInTheCurrentDirectory) {
  PutFont("prog/BIN/KELVARON.FON", 5120, 5);
  for (const char* path : {"SPELLER.EXE", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(Load(path), 0);
  }
  EXPECT_EQ(Err(), std::string("\n cannot find Kelvaron.FON\n") + "\n cannot find Kelvaron.FON\n" +
                       "\n cannot find Kelvaron.FON\n");
}

TEST_F(FontLoadTest, LeavesNoHandleOpen) {
  // The machine's DOS has a small handle table: loading many times must not
  // use it up.
  PutFont("cur/Kelvaron.FON", 5120, 3);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 1) << i;
  PutFont("cur/Kelvaron.FON", 100, 3);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 0) << i;
  PutFont("cur/Kelvaron.FON", 5120, 3);
  EXPECT_EQ(Load("E:\\BIN\\SPELLER.EXE"), 1);
}

}  // namespace
}  // namespace speller
