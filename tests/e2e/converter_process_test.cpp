// toku and totis as the programs a user runs: the demo's UTF-8 text through
// the Kaset code and back, on a drive marked for UTF-8 text too (the
// converters read files as they are stored), and the usage line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor_process.h"

namespace speller::test {
namespace {

int RunIn(const std::string& folder, const std::string& command) {
  const int raw = std::system(("cd '" + folder + "' && " + command + " >out.txt 2>err.txt").c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ConverterProcess, TheDemosUtf8TextComesBackFromTheKasetCode) {
  char tmpl[] = "/tmp/CVXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string folder = tmpl;
  const std::string text = ReadHostFile(SPELLER_SOURCE_DIR "/demo/CYCLING.TXT");
  ASSERT_FALSE(text.empty());
  WriteHostFile(folder + "/CYCLING.TXT", text);
  const std::string bin = SPELLER_BUILD_DIR;
  for (const std::string& drives : {std::string(), "SPELLER_DRIVES=D=" + folder + ":utf8 "}) {
    const std::string name = drives.empty() ? "CYCLING" : "D:\\\\CYCLING";
    fs::remove(folder + "/CYCLING.CKU");
    fs::remove(folder + "/CYCLING.CST");
    EXPECT_EQ(RunIn(folder, drives + bin + "/toku " + name + ".TXT"), 0) << ReadHostFile(folder + "/out.txt");
    EXPECT_EQ(RunIn(folder, drives + bin + "/totis --utf8 " + name + ".CKU"), 0);
    EXPECT_EQ(ReadHostFile(folder + "/CYCLING.CST"), text) << drives;
  }
  EXPECT_EQ(RunIn(folder, bin + "/totis"), 1);
  EXPECT_EQ(ReadHostFile(folder + "/out.txt"), "\n File name to be read is missing!\nusage: totis [--utf8] FILE\n");
  if (!HasFailure()) fs::remove_all(folder);
}

}  // namespace
}  // namespace speller::test
