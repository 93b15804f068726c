// The dictmatch tool's output, which other checks compare against: one line
// per input line, "0" or "start length"; CR LF and LF ends both stripped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../spell/dict_test_util.h"

namespace speller {
namespace {

TEST(DictmatchTool, PrintsEachLinesFirstSpan) {
  const std::string tool = SPELLER_BUILD_DIR "/dictmatch";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "dictmatch not built";
  char tmpl[] = "/tmp/dictmatch_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const auto bytes = DictionaryFileBytes(BuildDictionary(dicttest::TisWords({"กิน", "ข้าว", "ปลา"}), {}));
  std::ofstream(dir + "/d.dct", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(dir + "/in.txt", std::ios::binary)
      << dicttest::Tis("กินขาว\r\nกินข้าว\nปลาา\r\n\nabc ปลา\n") + std::string(300, 'x') + "\n"
      << dicttest::Tis("ขาว");  // no line end
  FILE* out = popen((tool + " " + dir + "/d.dct < " + dir + "/in.txt").c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string got;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, out)) got.append(buf, n);
  EXPECT_EQ(pclose(out), 0);
  EXPECT_EQ(got, "3 3\n0\n0 4\n0\n0 3\n0 250\n0 3\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace speller
