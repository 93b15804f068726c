// PERSDICT shared with the editor: read as the editor reads it, and a word
// appended as F4 appends it, in the form the file has.
#include <gtest/gtest.h>

#include "check/personal_file.h"
#include "check_test_util.h"

namespace speller::checktest {
namespace {

TEST(PersonalFile, ReadsTheWordsTheEditorReads) {
  const std::string a = T("กรุงเทพ"), b = T("สมชาย");
  struct Case {
    const char* name;
    std::string bytes;
    PersonalFile::Form form;
    std::vector<std::string> words;
  } cases[] = {
      {"TIS-620, CR LF", " " + a + "\r\n" + b + "\r\n", PersonalFile::Form::Tis620, {a, b}},
      {"words after the end byte are not text", a + "\r\n\x1A" + b, PersonalFile::Form::Tis620, {a}},
      {"tabs and spaces part words", a + "\t" + b + " x", PersonalFile::Form::Tis620, {a, b, "x"}},
      {"UTF-8 with Thai", U(a) + "\n" + U(b) + "\n", PersonalFile::Form::Utf8, {a, b}},
      {"UTF-8 opening with a byte-order mark", "\xEF\xBB\xBF" + U(a) + "\n" + U(b) + "\n", PersonalFile::Form::Utf8,
       {a, b}},
      {"ASCII only stays TIS-620", "Loy\r\nKrathong\r\n", PersonalFile::Form::Tis620, {"Loy", "Krathong"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    WriteFile(s.Path("PERSDICT"), c.bytes);
    PersonalFile p;
    std::string error;
    ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error)) << error;
    EXPECT_EQ(p.form(), c.form);
    EXPECT_EQ(p.words(), c.words);
  }
}

TEST(PersonalFile, TakesEveryWordOfTheFile) {
  // The editor keeps the first 500; speller-check every one.
  Scratch s;
  std::string bytes;
  for (int i = 0; i < 2002; ++i) bytes += "w" + std::to_string(i) + "\r\n";
  WriteFile(s.Path("PERSDICT"), bytes);
  PersonalFile p;
  std::string error;
  ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error));
  EXPECT_EQ(p.fileWords(), 2002u);
  ASSERT_EQ(p.words().size(), 2002u);
  EXPECT_EQ(p.words().back(), "w2001");
  EXPECT_TRUE(p.HasWord("w2001"));
}

TEST(PersonalFile, AppendsAsF4DoesInTheFormTheFileHas) {
  const std::string w = T("สมชาย");
  struct Case {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    std::string after;
  } cases[] = {
      {"no file: created with one space", std::nullopt, " " + w + "\r\n"},
      {"after a line end", " x\r\n", " x\r\n" + w + "\r\n"},
      {"a file ending inside a word gets a line end first", " x", " x\r\n" + w + "\r\n"},
      {"a final end byte is dropped first", " x\r\n\x1A", " x\r\n" + w + "\r\n"},
      {"UTF-8 with LF", U(T("ก")) + "\n", U(T("ก")) + "\n" + U(w) + "\n"},
      {"UTF-8 with CR LF", U(T("ก")) + "\r\n", U(T("ก")) + "\r\n" + U(w) + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    if (c.before) WriteFile(s.Path("PERSDICT"), *c.before);
    PersonalFile p;
    std::string error;
    ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error)) << error;
    p.Add(U(w));
    EXPECT_EQ(p.words().back(), w);  // in use at once
    ASSERT_TRUE(p.Save(&error)) << error;
    EXPECT_EQ(ReadFile(s.Path("PERSDICT")), c.after);
    ASSERT_TRUE(p.Save(&error));  // nothing is written twice
    EXPECT_EQ(ReadFile(s.Path("PERSDICT")), c.after);
  }
}

TEST(PersonalFile, AWordATis620FileCannotHoldIsNamedAndTheOthersStored) {
  Scratch s;
  WriteFile(s.Path("PERSDICT"), " x\r\n");
  PersonalFile p;
  std::string error;
  ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error));
  p.Add("caf\u00e9");
  p.Add(U(T("สมชาย")));
  EXPECT_FALSE(p.Save(&error));
  EXPECT_NE(error.find("caf\u00e9"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(s.Path("PERSDICT")), " x\r\n" + T("สมชาย") + "\r\n");
  EXPECT_TRUE(p.HasWord("caf\u00e9"));  // still in use for the run
}

TEST(PersonalFile, AFileThatCannotBeReadIsNamed) {
  Scratch s;
  PersonalFile p;
  std::string error;
  EXPECT_FALSE(p.Load(s.folder, &error));  // a folder
  EXPECT_NE(error.find(s.folder), std::string::npos);
  EXPECT_TRUE(p.words().empty());
}

}  // namespace
}  // namespace speller::checktest
