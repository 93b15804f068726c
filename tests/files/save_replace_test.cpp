// Saving over an existing NAME.TVK: the target names the old file or the new
// one at every step, what killed saves left behind blocks nothing and is
// cleared unless a save holds it, and a failed save must leave the document
// naming the file it named before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/kaset_conversion.h"
#include "files/document_name.h"
#include "files/text_file.h"
#include "files_fixture.h"

namespace speller::test {
namespace {

// The contents of every file in a host folder.
std::multiset<Bytes> Contents(const FilesFixture& f, const std::string& rel) {
  std::multiset<Bytes> out;
  for (const auto& e : std::filesystem::directory_iterator(f.Host(rel)))
    out.insert(f.Get(rel + "/" + e.path().filename().string()));
  return out;
}

// The host holds a second spelling "doc.tvk", which DOS lists under an
// alias while DOC.TVK exists and as DOC.TVK as soon as it is gone. A save
// that moved the old file aside first could then not give the new one the
// name; the new file takes it in one step, and the other spelling stays.
TEST(SaveReplace, ASecondSpellingOfTheTargetStaysAsItWas) {
  FilesFixture f;
  ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
  f.Put("d/DOC.TVK", "previous");
  f.Put("d/doc.tvk", "other");
  f.p.editor.modified = 1;
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.p.editor.modified, 0);
  EXPECT_EQ(f.Get("d/DOC.TVK"), "new text\x1a");
  EXPECT_EQ(Contents(f, "d"), (std::multiset<Bytes>{"new text", "new text\x1a", "other"}));
}

// A save cut short at any moment must leave NAME.TVK naming the old file or
// the new one. The folder is looked at each time the save names a file; the
// target is there every time.
TEST(SaveReplace, TheTargetNamesAFileAtEveryStepOfASave) {
  FilesFixture f;
  ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
  f.Put("d/DOC.TVK", "previous");
  int looks = 0;
  std::vector<Bytes> gaps;
  f.machine.dos().SetPathHook([&] {
    ++looks;
    const Bytes now = f.Exists("d/DOC.TVK") ? f.Get("d/DOC.TVK") : "<missing>";
    if (now != "previous" && now != "new text\x1a") gaps.push_back(now);
  });
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  f.machine.dos().SetPathHook(nullptr);
  EXPECT_GT(looks, 1);
  EXPECT_EQ(gaps, std::vector<Bytes>{});
  EXPECT_EQ(f.Get("d/DOC.TVK"), "new text\x1a");
}

// The names in a host folder.
std::set<std::string> Names(const FilesFixture& f, const std::string& rel) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(f.Host(rel))) names.insert(e.path().filename().string());
  return names;
}

// Saves killed part-way leave their temporary files behind. They must not
// block the saves that follow, and the files under the save's temporary
// names that no save holds open are cleared. Files under other names are
// never touched, the names temporary files had before among them (a user's
// file may bear them) and another document's temporary files.
TEST(SaveReplace, LeftoversOfKilledSavesBlockNothingAndAreCleared) {
  struct Case {
    const char* name;
    std::vector<std::string> cleared, kept;
  };
  const Case cases[] = {
      {"one temporary file", {"DOC.$00"}, {}},
      {"several", {"DOC.$00", "DOC.$01", "DOC.$0A", "DOC.$ZZ"}, {}},
      {"a lower-case host name", {"doc.$07"}, {}},
      {"the former temporary and spare names",
       {},
       {"DOC.$$$", "DOC.$$0", "DOC.$$1", "DOC.$$2", "DOC.$$3", "DOC.$$4", "DOC.$$5", "DOC.$$6", "DOC.$$7",
        "DOC.$$8", "DOC.$$9"}},
      {"names that only look alike", {}, {"DOC.$0", "DOC.$", "DOC.$0_", "DOC.00", "OTHER.$00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
    f.Put("d/DOC.TVK", "previous");
    for (const std::string& n : c.cleared) f.Put("d/" + n, "left");
    for (const std::string& n : c.kept) f.Put("d/" + n, "left");
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    EXPECT_EQ(f.Get("d/DOC.TVK"), "new text\x1a");
    std::set<std::string> want = {"DOC.TXT", "DOC.TVK"};
    want.insert(c.kept.begin(), c.kept.end());
    EXPECT_EQ(Names(f, "d"), want);
    for (const std::string& n : c.kept) EXPECT_EQ(f.Get("d/" + n), "left") << n;
  }
}

// Another editor saving the same document holds its temporary file open:
// this save neither clears it nor writes into it. Once that editor is gone
// (killed before its file took the name), the file is a leftover like any.
TEST(SaveReplace, ASaveInProgressKeepsItsTemporaryFile) {
  FilesFixture f;
  ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
  f.Put("d/DOC.TVK", "previous");
  Dos other(f.config.drives);
  other.SetEcho(false);
  const int h = other.CreateNew("D:\\DOC.$00");
  ASSERT_GE(h, 5);
  const uint8_t half[] = {'h', 'a', 'l', 'f'};
  ASSERT_EQ(other.Write(h, half), 4);
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(f.Get("d/DOC.TVK"), "new text\x1a");
  EXPECT_EQ(f.Get("d/DOC.$00"), "half");
  EXPECT_EQ(Names(f, "d"), (std::set<std::string>{"DOC.TXT", "DOC.TVK", "DOC.$00"}));
  ASSERT_EQ(other.Close(h), 0);
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  EXPECT_EQ(Names(f, "d"), (std::set<std::string>{"DOC.TXT", "DOC.TVK"}));
}

// A save over an existing NAME.TVK leaves the new file under that name and
// nothing else behind; a read-only or folder target is refused before any
// file is touched.
TEST(SaveReplace, ReplacingATargetLeavesOnlyTheNewFile) {
  struct Case {
    const char* name;
    bool readOnly, folder;
    int result;
  };
  for (const Case& c : {Case{"plain target", false, false, 1}, Case{"read-only target", true, false, 0},
                        Case{"folder target", false, true, 0}}) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
    if (c.folder) {
      std::filesystem::create_directories(f.Host("d/DOC.TVK"));
    } else {
      f.Put("d/DOC.TVK", "previous");
      if (c.readOnly) ::chmod(f.Host("d/DOC.TVK").c_str(), 0444);
    }
    if (c.result == 0) f.Type({kEsc});
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), c.result);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(f.Host("d"))) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"DOC.TXT", "DOC.TVK"}));
    if (!c.folder) {
      EXPECT_EQ(f.Get("d/DOC.TVK"), c.result ? "new text\x1a" : "previous");
    }
  }
}

// path and ext name the saved file only once it has been saved; after a
// failure the status row and the next save still see the file that was read.
TEST(SaveReplace, AFailedSaveKeepsTheDocumentName) {
  for (Build build : {Build::Vga, Build::Hercules}) {
    SCOPED_TRACE(build == Build::Vga ? "VGA" : "Hercules");
    FilesFixture f(build);
    ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "text"), 1);
    f.Put("d/DOC.TVK", "previous");
    ::chmod(f.Host("d/DOC.TVK").c_str(), 0444);
    f.Type({kEsc});
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 0);
    EXPECT_STREQ(f.p.editor.path.data(), "D:\\DOC.TXT");
    EXPECT_STREQ(f.p.editor.ext.data(), ".TXT");
    ::chmod(f.Host("d/DOC.TVK").c_str(), 0644);
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    EXPECT_STREQ(f.p.editor.path.data(), "D:\\DOC.TVK");
    EXPECT_STREQ(f.p.editor.ext.data(), ".TVK");
    EXPECT_EQ(f.Get("d/DOC.TVK"), "text\x1a");
  }
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The saved file takes the permissions of the NAME.TVK it replaces or, on
// a first save, of the document read, so a private document stays private;
// a read-only document gives a copy its owner can save again. The umask
// would make every one of them 0644.
TEST(SaveReplace, TheSavedFileKeepsThePermissionsOfTheFileItReplacesOrOfTheDocument) {
  struct Case {
    const char* name;
    mode_t source;
    int target;  // -1: no DOC.TVK yet
    mode_t saved;
  };
  const Case cases[] = {
      {"a private DOC.TVK stays private", 0644, 0600, 0600},
      {"a first save from a private document", 0600, -1, 0600},
      {"a first save from a document others may write", 0666, -1, 0666},
      {"a replaced DOC.TVK rules over the document", 0600, 0640, 0640},
      {"a first save from a read-only document", 0444, -1, 0644},
  };
  const mode_t umaskBefore = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesFixture f;
    ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "private"), 1);
    ::chmod(f.Host("d/DOC.TXT").c_str(), c.source);
    if (c.target >= 0) {
      f.Put("d/DOC.TVK", "previous");
      ::chmod(f.Host("d/DOC.TVK").c_str(), mode_t(c.target));
    }
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    EXPECT_EQ(f.Get("d/DOC.TVK"), "private\x1a");
    EXPECT_EQ(ModeOf(f.Host("d/DOC.TVK")), c.saved);
    ::chmod(f.Host("d/DOC.TXT").c_str(), 0644);
  }
  ::umask(umaskBefore);
}

// The group of the replaced file is kept where the owner may give it (root
// may give any; others their own groups, which this test cannot choose).
TEST(SaveReplace, TheSavedFileKeepsTheGroupOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another group takes root here";
  FilesFixture f;
  ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "text"), 1);
  f.Put("d/DOC.TVK", "previous");
  const gid_t other = ::getegid() == 1 ? 2 : 1;
  ASSERT_EQ(::chown(f.Host("d/DOC.TVK").c_str(), uid_t(-1), other), 0);
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  struct stat st {};
  ASSERT_EQ(::stat(f.Host("d/DOC.TVK").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, other);
}

// After the new file has taken the name, the folder is synced: until its
// entries are on the disk, a power loss can bring the old file back.
TEST(SaveReplace, TheFolderIsSyncedOnceTheNewFileHasTheName) {
  FilesFixture f;
  ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
  f.Put("d/DOC.TVK", "previous");
  std::vector<std::string> synced;
  f.machine.dos().SetFolderSyncHook([&](const std::string& folder) {
    synced.push_back(folder + (f.Get("d/DOC.TVK") == "new text\x1a" ? ": new" : ": old"));
  });
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  f.machine.dos().SetFolderSyncHook(nullptr);
  const std::string folder = std::filesystem::canonical(f.Host("d")).string();
  EXPECT_EQ(synced, std::vector<std::string>{folder + ": new"});
}

// The document's folder is swapped for another after the save has made its
// temporary file there: the new file cannot take the name (the path leads
// elsewhere now) and the save fails, and its temporary file goes from the
// folder it was made in, where no later save in the new folder would ever
// clear it. The swap comes right after the path of the temporary file has
// been resolved: a first save counts the paths resolved until then.
TEST(SaveReplace, AFailedSaveInAFolderSwappedAwayLeavesNoTemporaryFile) {
  int before = 0;
  {
    FilesFixture f;
    std::filesystem::create_directories(f.Host("d/SUB"));
    ASSERT_EQ(Load(f, "d/SUB/DOC.TXT", "D:\\SUB\\DOC.TXT", "new text"), 1);
    bool made = false;
    f.machine.dos().SetPathHook([&] {
      made = made || f.Exists("d/SUB/DOC.$00");
      if (!made) ++before;
    });
    EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
    f.machine.dos().SetPathHook(nullptr);
    ASSERT_TRUE(made);
  }
  FilesFixture f;
  std::filesystem::create_directories(f.Host("d/SUB"));
  ASSERT_EQ(Load(f, "d/SUB/DOC.TXT", "D:\\SUB\\DOC.TXT", "new text"), 1);
  int calls = 0;
  f.machine.dos().SetPathHook([&] {
    if (++calls != before) return;
    std::filesystem::rename(f.Host("d/SUB"), f.Host("d/MOVED"));
    std::filesystem::create_directories(f.Host("d/SUB"));
  });
  f.Type({kEsc});
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 0);
  f.machine.dos().SetPathHook(nullptr);
  ASSERT_TRUE(f.Exists("d/MOVED"));
  EXPECT_EQ(Names(f, "d/MOVED"), std::set<std::string>{"DOC.TXT"});
  EXPECT_EQ(Names(f, "d/SUB"), std::set<std::string>{});
}

// Line ends and the 0x1A that fall on the edge of a buffer load are written
// whole, and a converted document goes back to the Kaset code in every load.
TEST(SaveReplace, BytesOnTheEdgeOfALoad) {
  const Bytes thai(2117, '\xA3');  // Kaset 0xA3 comes back as itself
  struct Case {
    const char* name;
    Bytes input, saved;
  };
  const std::vector<Case> cases = {
      {"0x8D 0x0A split across loads", Bytes(3000, 'p') + "\r\n" + thai + "\x8d\n\xA3" "c",
       Bytes(3000, 'p') + "\r\n" + thai + "\x8d\n\xA3" "c\x1a"},
      {"CR LF split across loads", Bytes(3000, 'p') + "\r\n" + thai + "\r\n\xA3" "c",
       Bytes(3000, 'p') + "\r\n" + thai + "\r\n\xA3" "c\x1a"},
      {"0x1A as the 5120th byte", Bytes(5000, 'p') + "\r\n" + Bytes(117, 'q') + "\x1a\xA3tail",
       Bytes(5000, 'p') + "\r\n" + Bytes(117, 'q') + "\x1a\xA3tail"},
  };
  for (const Case& c : cases) {
    for (bool convert : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (convert ? ", converted" : ""));
      FilesFixture f;
      ASSERT_EQ(Load(f, "c/DOC.TXT", "C:\\DOC.TXT", c.input), 1);
      if (convert) ConvertFromKaset(f.p.console);
      EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
      EXPECT_EQ(f.Get("c/DOC.TVK"), c.saved);
    }
  }
}

}  // namespace
}  // namespace speller::test
