// LoadDictionary: where the file is looked for, what short files give, and
// the messages. D: is the current drive, E: holds the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "dict_test_util.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "spell/dictionary_loader.h"

namespace speller {
namespace {

// Each test gets its own scratch folder, with cur and prog as the roots of two drives, and a
// machine and program built on them. Put writes patterned files there, Load runs the loader, and
// Dict and Err show what it left behind.
class DictionaryLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dict_load_XXXXXX";
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    std::filesystem::create_directories(root_ + "/cur");
    std::filesystem::create_directories(root_ + "/prog/BIN");
    // Drive folders count from A: as 0, so 3 is D: and 4 is E:.
    config_.drives.folders[3] = root_ + "/cur";
    config_.drives.folders[4] = root_ + "/prog";
    config_.drives.currentDrive = 3;
    machine_ = std::make_unique<Machine>(config_, clock_);
    machine_->dos().SetEcho(false);
    program_ = std::make_unique<Program>((*machine_).pc(), Build::Vga);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // A file of n bytes, byte i = i * seed + 1 (mod 256).
  void Put(const std::string& rel, size_t n, uint8_t seed) {
    // The seed marks which file a byte came from: byte 2 is 7 with seed 3 but 11 with seed 5.
    std::ofstream out(root_ + "/" + rel, std::ios::binary);
    for (size_t i = 0; i < n; ++i) out.put(static_cast<char>(static_cast<uint8_t>(i * seed + 1)));
  }
  static uint8_t At(size_t i, uint8_t seed) { return static_cast<uint8_t>(i * seed + 1); }
  int Load() { return LoadDictionary(program_->pc.dos(), program_->dictionary, "E:\\BIN\\SPELLER.EXE"); }
  const Dictionary& Dict() const { return program_->dictionary; }
  std::string Err() const { return machine_->dos().stderrText(); }

  std::string root_;
  VirtualClock clock_;
  MachineConfig config_;
  // Declared after the clock and configuration it is built from and before the program that uses
  // it, so destruction runs in the safe order.
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> program_;
};

TEST_F(DictionaryLoadTest, CurrentDirectoryFirst) {
  Put("cur/Varnix.DCT", 128 + 300, 3);
  Put("prog/BIN/VARNIX.DCT", 128 + 300, 5);
  EXPECT_EQ(Load(), 1);
  // Bytes 2 and 3 are 7 and 10, so the entry is 0x0A07; the other file would give 11 in the low
  // byte.
  EXPECT_EQ(Dict().index[1], At(2, 3) | At(3, 3) << 8);  // little-endian
  EXPECT_EQ(Dict().trie[0], At(128, 3));
  EXPECT_EQ(Err(), "");
}

TEST_F(DictionaryLoadTest, ThenBesideTheProgram) {
  // The current directory is empty here, so only the folder of the program path passed to Load can
  // supply the file.
  Put("prog/BIN/varnix.dct", 128 + 30000 + 50, 5);  // longer than read
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(Dict().index[63], At(126, 5) | At(127, 5) << 8);
  EXPECT_EQ(Dict().trie[0], At(128, 5));
  EXPECT_EQ(Dict().trie[29999], At(128 + 29999, 5));
  EXPECT_EQ(Err(), "");
}

TEST_F(DictionaryLoadTest, MissingEverywhere) {
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(Err(), "\n cannot find Varnix.DCT\n");
}

TEST_F(DictionaryLoadTest, OneByteShortOfTheIndexFails) {
  // The file is found but ends inside the 128-byte index, which gives a different message from a
  // missing file.
  Put("cur/VARNIX.DCT", 127, 1);
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(Err(), "\n font file, Varnix.DCT, loading fail.\n");
}

TEST_F(DictionaryLoadTest, IndexAloneGivesAnAllZeroTree) {
  // Whatever an earlier load left is gone: the tree is zero beyond the file.
  program_->dictionary.trie.fill(0xEE);
  std::ofstream(root_ + "/cur/VARNIX.DCT", std::ios::binary) << std::string(128, '\0');
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(Err(), "");
  EXPECT_TRUE(std::all_of(Dict().trie.begin(), Dict().trie.end(), [](uint8_t b) { return b == 0; }));
  // Every Thai word is then reported.
  EXPECT_EQ(dicttest::Match(Dict(), "กิน"), (dicttest::Span{0, 3}));
  EXPECT_EQ(dicttest::Match(Dict(), "ข้าว"), (dicttest::Span{0, 4}));
}

TEST_F(DictionaryLoadTest, ShortTreeIsZeroFilled) {
  Put("cur/VARNIX.DCT", 128 + 10, 7);
  program_->dictionary.trie.fill(0xEE);
  EXPECT_EQ(Load(), 1);
  // The file's last byte, 137, lands in tree byte 9; from byte 10 on, zeros can only come from the
  // load, since the tree held 0xEE before.
  EXPECT_EQ(Dict().trie[9], At(137, 7));
  EXPECT_EQ(Dict().trie[10], 0);
  EXPECT_EQ(Dict().trie[29999], 0);
}

TEST_F(DictionaryLoadTest, TheBuiltDictionaryMatches) {
  const BuildResult r = BuildDictionary(dicttest::TisWords({"กิน", "ข้าว"}), {});
  const std::vector<uint8_t> bytes = DictionaryFileBytes(r);
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(root_ + "/prog/BIN/VARNIX.DCT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(dicttest::Match(Dict(), "กินข้าว"), dicttest::kNoSpan);
  // กิน matches bytes 0 to 2; ขาว lacks the tone mark of the stored ข้าว, so its three bytes from
  // 3 are reported.
  EXPECT_EQ(dicttest::Match(Dict(), "กินขาว"), (dicttest::Span{3, 3}));
}

}  // namespace
}  // namespace speller
