// Saving over an existing NAME.TVK: the old file must survive every failure
// of the replace step, and a failed save must leave the document naming the
// file it named before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "files/kaset_conversion.h"
#include "files/text_file.h"
#include "files_fixture.h"

namespace speller::test {
namespace {

int Load(FilesFixture& f, const std::string& rel, const std::string& dosName, const Bytes& content) {
  f.Put(rel, content);
  const int h = f.machine.dos().Open(dosName, Dos::Access::Read);
  EXPECT_GT(h, 0);
  std::string name = dosName;
  SetDocumentName(f.p, name.data());
  const int r = ReadDocument(f.p, h);
  f.machine.dos().Close(h);
  return r;
}

// The contents of every file in a host folder.
std::multiset<Bytes> Contents(const FilesFixture& f, const std::string& rel) {
  std::multiset<Bytes> out;
  for (const auto& e : std::filesystem::directory_iterator(f.Host(rel)))
    out.insert(f.Get(rel + "/" + e.path().filename().string()));
  return out;
}

// The new file cannot take the name NAME.TVK once the old one has left it:
// the host holds a second spelling "doc.tvk", which DOS lists under an alias
// while DOC.TVK exists and as DOC.TVK as soon as it is gone. Deleting the
// old file before the rename lost its text; it must still be on disk.
TEST(ReviewSave, TheOldTargetSurvivesAFailedRename) {
  FilesFixture f;
  ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "new text"), 1);
  f.Put("d/DOC.TVK", "previous");
  f.Put("d/doc.tvk", "other");
  f.p.editor.modified = 1;
  f.Type({kEsc});
  EXPECT_EQ(SaveDocument(f.p), 0);
  EXPECT_TRUE(f.typist.keys.empty()) << "no error box waited for Esc";
  EXPECT_EQ(f.p.editor.modified, 1);
  EXPECT_EQ(Contents(f, "d"), (std::multiset<Bytes>{"new text", "previous", "other"}))
      << "the old NAME.TVK is kept and the new file is removed";
}

// A save over an existing NAME.TVK leaves the new file under that name and
// nothing else behind; a read-only or folder target is refused before any
// file is touched.
TEST(ReviewSave, ReplacingATargetLeavesOnlyTheNewFile) {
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
    EXPECT_EQ(SaveDocument(f.p), c.result);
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
TEST(ReviewSave, AFailedSaveKeepsTheDocumentName) {
  for (Build build : {Build::Vga, Build::Hercules}) {
    SCOPED_TRACE(build == Build::Vga ? "VGA" : "Hercules");
    FilesFixture f(build);
    ASSERT_EQ(Load(f, "d/DOC.TXT", "D:\\DOC.TXT", "text"), 1);
    f.Put("d/DOC.TVK", "previous");
    ::chmod(f.Host("d/DOC.TVK").c_str(), 0444);
    f.Type({kEsc});
    EXPECT_EQ(SaveDocument(f.p), 0);
    EXPECT_STREQ(f.p.editor.path.data(), "D:\\DOC.TXT");
    EXPECT_STREQ(f.p.editor.ext.data(), ".TXT");
    ::chmod(f.Host("d/DOC.TVK").c_str(), 0644);
    EXPECT_EQ(SaveDocument(f.p), 1);
    EXPECT_STREQ(f.p.editor.path.data(), "D:\\DOC.TVK");
    EXPECT_STREQ(f.p.editor.ext.data(), ".TVK");
    EXPECT_EQ(f.Get("d/DOC.TVK"), "text\x1a");
  }
}

// Line ends and the 0x1A that fall on the edge of a buffer load are written
// whole, and a converted document goes back to the Kaset code in every load.
TEST(ReviewSave, BytesOnTheEdgeOfALoad) {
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
      if (convert) ConvertFromKaset(f.p);
      EXPECT_EQ(SaveDocument(f.p), 1);
      EXPECT_EQ(f.Get("c/DOC.TVK"), c.saved);
    }
  }
}

}  // namespace
}  // namespace speller::test
