// PERSDICT shared with the editor: read as the editor reads it, and a word
// appended as F4 appends it, in the form the file has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "check/personal_file.h"
#include "check_test_util.h"

namespace speller::checktest {
namespace {

// The tests lay out a PERSDICT in a scratch folder, load it and compare the words, the form found
// or the bytes on disk. Words come back in TIS-620 whichever form the file has, so a UTF-8 file
// and a TIS-620 one yield equal lists. Load comes first because the form it finds decides how Save
// encodes an added word and ends its line. Add makes a word usable straight away, and after Save
// it stands in the file.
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

// Other writers (an editor, another session) append to the file between
// this one's Load and its Save: the words go after theirs, in the code and
// line ends the file has then, after cutting off an end byte they left,
// and with a line end first when the file now ends inside a word.
TEST(PersonalFile, SaveWritesAfterWhatOtherWritersStoredInTheFormTheFileHasThen) {
  const std::string w = T("สมชาย"), k = T("ก");
  struct Case {
    const char* name;
    std::string atLoad, atSave, after;
  } cases[] = {
      {"an editor on a UTF-8 drive stored a word", " ", " " + U(k) + "\n", " " + U(k) + "\n" + U(w) + "\n"},
      {"an editor on a TIS-620 drive stored a word", " ", " " + k + "\r\n", " " + k + "\r\n" + w + "\r\n"},
      {"an end byte came after the load", " x\r\n", " x\r\n\x1A", " x\r\n" + w + "\r\n"},
      {"a word without a line end came", " x\r\n", " x\r\ny", " x\r\ny\r\n" + w + "\r\n"},
      {"the file was emptied", " x\r\n", "", " " + w + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    WriteFile(s.Path("PERSDICT"), c.atLoad);
    PersonalFile p;
    std::string error;
    ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error)) << error;
    WriteFile(s.Path("PERSDICT"), c.atSave);
    ASSERT_TRUE(p.Store(U(w), &error)) << error;
    EXPECT_EQ(ReadFile(s.Path("PERSDICT")), c.after);
  }
}

// A PERSDICT with another name may be a hard link to a file anywhere: it
// is read, and never written.
TEST(PersonalFile, AFileWithAnotherNameIsNeverWritten) {
  Scratch s;
  WriteFile(s.Path("VICTIM"), "VICTIM\n");
  fs::create_hard_link(s.Path("VICTIM"), s.Path("PERSDICT"));
  PersonalFile p;
  std::string error;
  ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error)) << error;
  EXPECT_FALSE(p.Store(U(T("สมชาย")), &error));
  EXPECT_NE(error.find("hard link"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(s.Path("VICTIM")), "VICTIM\n");
  EXPECT_TRUE(p.pending()) << "the word waits for a save that can be made";
}

// A FIFO standing as PERSDICT is no file of words: it is refused at once,
// where reading it would hold the start until some program wrote to it.
TEST(PersonalFile, AFifoIsRefusedWithoutWaiting) {
  Scratch s;
  const std::string fifo = s.Path("PERSDICT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  PersonalFile p;
  std::string error;
  auto load = std::async(std::launch::async, [&] { return p.Load(fifo, &error); });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // A writer that comes and goes lets the waiting reader end.
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    load.wait();
    FAIL() << "Load waited for a writer to the FIFO";
  }
  EXPECT_FALSE(load.get());
  EXPECT_NE(error.find("not a plain file"), std::string::npos) << error;
  EXPECT_FALSE(p.Store(U(T("สมชาย")), &error));
}

// While another writer holds the writers' lock, Save waits and writes
// nothing; once it is let go, the word goes after the other's.
TEST(PersonalFile, SaveWaitsForTheLockOfAnotherWriter) {
  Scratch s;
  WriteFile(s.Path("PERSDICT"), " ");
  PersonalFile p;
  std::string error;
  ASSERT_TRUE(p.Load(s.Path("PERSDICT"), &error));
  const int other = open(s.Path("PERSDICT").c_str(), O_RDWR | O_APPEND);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  bool saved = false;
  std::thread writer([&] { saved = p.Store("w", &error); });
  usleep(200000);
  EXPECT_EQ(ReadFile(s.Path("PERSDICT")), " ") << "written while another writer held the lock";
  ASSERT_EQ(write(other, "o\r\n", 3), 3);
  flock(other, LOCK_UN);
  writer.join();
  close(other);
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(ReadFile(s.Path("PERSDICT")), " o\r\nw\r\n");
}

// speller-check stores a word where every front end finds PERSDICT: the
// file SPELLER_PERSDICT names, else the current folder's own, else the
// user's own (its folder made), and -p over all of them.
TEST(PersonalFile, SpellerCheckStoresWhereEveryFrontEndFindsPersdict) {
  const std::string w = T("สมชาย");
  struct Case {
    const char* name;
    bool own;           // the folder holds a PERSDICT
    bool named;         // SPELLER_PERSDICT names NAMED
    bool dashP;         // -p OTHER
    const char* where;  // the file that gets the word
  } cases[] = {
      {"the user's own, its folder made", false, false, false, "data/tarnvalesk/PERSDICT"},
      {"the folder's own", true, false, false, "PERSDICT"},
      {"the named file", true, true, false, "NAMED"},
      {"-p", true, true, true, "OTHER"},
  };
  const fs::path before = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    fs::current_path(s.folder);
    if (c.own) WriteFile(s.Path("PERSDICT"), " ");
    setenv("XDG_DATA_HOME", s.Path("data").c_str(), 1);
    if (c.named) setenv("SPELLER_PERSDICT", "NAMED", 1);
    else unsetenv("SPELLER_PERSDICT");
    std::vector<std::string> args = {"-a", "-d", BuiltDictionary(), "--english", "off"};
    if (c.dashP) args.insert(args.end(), {"-p", "OTHER"});
    const Result r = RunCheck(args, "*" + U(w) + "\n#\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(s.Path(c.where)), " " + w + "\r\n");
    unsetenv("SPELLER_PERSDICT");
    fs::current_path(before);
  }
}

// A folder exists but cannot be read as a file, so Load fails here, while a missing file loads
// without error. The message has to contain the path, and no words may be in use afterwards.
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
