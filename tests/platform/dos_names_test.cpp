// DOS names: 8.3 reading, wildcards, aliases of host names, path forms,
// fnsplit/fnmerge and the SPELLER_DRIVES value.
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace speller {
namespace {

using namespace dosnames;

TEST(DosNames, ComponentsAreReadAsDosReadsThem) {
  struct Case {
    const char* in;
    bool wild;
    const char* out;  // nullptr: refused
  };
  const Case cases[] = {
      {"letter.txt", false, "LETTER.TXT"},
      {"LongFileName.Text", false, "LONGFILE.TEX"},  // cut to 8.3
      {"persdict", false, "PERSDICT"},
      {"NAME.", false, "NAME"},
      {"..", false, ".."},
      {"a.b.c", false, nullptr},
      {".txt", false, nullptr},
      {"a b", false, nullptr},
      {"a+b", false, nullptr},
      {"*.*", false, nullptr},
      {"*.*", true, "*.*"},
      {"l?tter.t*", true, "L?TTER.T*"},
  };
  for (const Case& c : cases) {
    const auto got = NormalizeComponent(c.in, c.wild);
    if (c.out)
      EXPECT_EQ(got.value_or("<refused>"), c.out) << c.in;
    else
      EXPECT_FALSE(got) << c.in;
  }
}

TEST(DosNames, Valid83HostNamesInAnyCase) {
  const std::pair<const char*, bool> cases[] = {
      {"LETTER.TXT", true}, {"letter.txt", true}, {"Kelvaron.FON", true}, {"PERSDICT", true},
      {"a", true},          {"toolongname", false}, {"a.text", false},    {"a.b.c", false},
      {".bashrc", false},   {"NAME.", false},       {"my file", false},   {"caf\xc3\xa9", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(IsValid83(name), valid) << name;
}

TEST(DosNames, WildcardsFillTheirPartAndQuestionMarksMatchItsEnd) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.*", "LETTER.TXT", true}, {"*.*", "README", true},   {"*", "README", true},
      {"*", "A.TXT", false},       {"*.TXT", "A.TXT", true},  {"*.TXT", "A.TVK", false},
      {"A?.TXT", "A.TXT", true},   {"A?.TXT", "AB.TXT", true}, {"A?.TXT", "ABC.TXT", false},
      {"A*B.TXT", "AXY.TXT", true},  // what follows '*' in its part is ignored
      {"*.T?", "X.T", true},       {"*.T?", "X.TX", true},    {"*.T?", "X.TXT", false},
      {"LETTER.TXT", "LETTER.TXT", true}, {"LETTER.TXT", "LETTERS.TXT", false},
      {"????????.???", "..", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FcbMatches(ToFcb(c.pattern), ToFcb(c.name)), c.match) << c.pattern << " " << c.name;
}

// The DOS names of a folder's entries by host name; fails the test when two
// entries share one.
std::map<std::string, std::string> DosNamesOf(const std::string& folder, const std::string& root) {
  std::map<std::string, std::string> dosOf;
  std::set<std::string> seen;
  for (const Entry& e : ListFolder(folder, root)) {
    dosOf[e.host] = e.dos;
    EXPECT_TRUE(seen.insert(e.dos).second) << e.dos << " given twice in " << folder;
  }
  return dosOf;
}

// The three digits after '~' are FNV-1a (32 bits) of the host name's base
// (all but its last extension), modulo 36^3, in base 36; the expected names were worked out apart from the
// code under test.
TEST_F(DosTest, HostNamesGetUniqueAliasesFromTheirOwnNames) {
  for (const char* name : {"Long File Name.txt", "long file name2.txt", "readme.md", "A.TXT", "a.txt",
                           ".hidden", "x.y.z", "my notes", "+++"})
    PutHost(std::string("c/") + name, name);
  std::filesystem::create_directory(Host("c/Some Folder"));
  const auto dosOf = DosNamesOf(Host("c"), Host("c"));
  const std::pair<const char*, const char*> expected[] = {
      {"Long File Name.txt", "LONG~MSE.TXT"},
      {"long file name2.txt", "LONG~BQC.TXT"},
      {"readme.md", "README.MD"},  // valid 8.3 in lower case: itself
      {"A.TXT", "A.TXT"},          // of two case variants the upper-case one keeps the name
      {"a.txt", "A~I7G.TXT"},
      {".hidden", "HIDD~879"},     // the leading dot is no extension
      {"x.y.z", "XY~4TY.Z"},       // the extension follows the last dot
      {"my notes", "MYNO~V7A"},
      {"+++", "_~NZC"},            // nothing DOS accepts is left of the name
      {"Some Folder", "SOME~LUV"},
  };
  for (const auto& [host, dos] : expected) EXPECT_EQ(dosOf.at(host), dos) << host;
  EXPECT_EQ(dosOf.size(), std::size(expected));
  EXPECT_EQ(DosNamesOf(Host("c"), Host("c")), dosOf) << "a second listing gave other names";
}

// A file's alias must not move when names sharing its first letters come
// and go beside it.
TEST_F(DosTest, AnAliasStaysWhateverElseTheFolderHolds) {
  const std::string target = "Long File Name.txt";
  const std::vector<std::vector<std::string>> siblingSets = {
      {},
      {"Long File Name2.txt"},
      {"long file name.txt", "Long Filename.txt", "Long A.txt", "Lon.txt"},
      {"LONG~MSE.TX", "longfile.txt", "Long File Name.txt.bak", "AAAA"},
  };
  for (size_t i = 0; i < siblingSets.size(); ++i) {
    const std::string rel = "c/set" + std::to_string(i);
    PutHost(rel + "/" + target, "t");
    for (const std::string& s : siblingSets[i]) PutHost(rel + "/" + s, s);
    EXPECT_EQ(DosNamesOf(Host(rel), Host("c")).at(target), "LONG~MSE.TXT") << "sibling set " << i;
  }
  // One folder, siblings added one by one and then taken away again.
  PutHost("c/grow/" + target, "t");
  std::vector<std::string> added;
  for (const std::string& s : siblingSets[2]) {
    PutHost("c/grow/" + s, s);
    added.push_back(s);
    EXPECT_EQ(DosNamesOf(Host("c/grow"), Host("c")).at(target), "LONG~MSE.TXT") << "after adding " << s;
  }
  for (const std::string& s : added) {
    std::filesystem::remove(Host("c/grow/" + s));
    EXPECT_EQ(DosNamesOf(Host("c/grow"), Host("c")).at(target), "LONG~MSE.TXT") << "after removing " << s;
  }
}

// "report 1326.txt" and "report 819.txt" hash alike (REPO~KK5.TXT); the name
// first in host order keeps the alias, the other moves to the hash of its
// base with "\x01" added, then "\x01\x01". A name whose own alias is
// another's second choice keeps its own, and a real 8.3 name keeps itself.
TEST_F(DosTest, CollidingAliasesAreSettledByHostOrder) {
  struct Case {
    std::vector<std::string> hosts;  // created in this order
    std::map<std::string, std::string> expected;
  };
  const Case cases[] = {
      {{"report 1326.txt", "report 819.txt"},
       {{"report 1326.txt", "REPO~KK5.TXT"}, {"report 819.txt", "REPO~UIK.TXT"}}},
      {{"report 819.txt", "report 1326.txt"},  // created the other way round
       {{"report 1326.txt", "REPO~KK5.TXT"}, {"report 819.txt", "REPO~UIK.TXT"}}},
      {{"report 819.txt"}, {{"report 819.txt", "REPO~KK5.TXT"}}},  // alone it has no collision
      {{"report x31032.txt", "report 819.txt", "report 1326.txt"},
       {{"report x31032.txt", "REPO~UIK.TXT"}, {"report 1326.txt", "REPO~KK5.TXT"},
        {"report 819.txt", "REPO~8HZ.TXT"}}},
      {{"report 1326.txt", "REPO~KK5.TXT"}, {{"REPO~KK5.TXT", "REPO~KK5.TXT"}, {"report 1326.txt", "REPO~RSS.TXT"}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string rel = "c/case" + std::to_string(i);
    for (const std::string& h : cases[i].hosts) PutHost(rel + "/" + h, h);
    EXPECT_EQ(DosNamesOf(Host(rel), Host("c")), cases[i].expected) << "case " << i;
  }
}

TEST(DosPaths, FullPathReadsDosForms) {
  DriveMap map;
  map.folders[2] = "/";
  map.currentDirs[2] = "DOCS\\2024";
  map.currentDirs[0] = "TEXTS";
  Dos dos(map);
  const std::pair<const char*, const char*> cases[] = {
      {"letter.txt", "C:\\DOCS\\2024\\LETTER.TXT"},
      {"C:letter.txt", "C:\\DOCS\\2024\\LETTER.TXT"},  // relative to C:'s current folder
      {"A:letter.txt", "A:\\TEXTS\\LETTER.TXT"},
      {"\\letter.txt", "C:\\LETTER.TXT"},
      {"/docs/letter.txt", "C:\\DOCS\\LETTER.TXT"},  // '/' like '\'
      {"..\\x", "C:\\DOCS\\X"},
      {".\\x", "C:\\DOCS\\2024\\X"},
      {"\\a\\..\\b\\.\\c", "C:\\B\\C"},
      {"C:\\", "C:\\"},
      {"d:\\longfilename.text", "D:\\LONGFILENAME.TEXT"},  // a long name stays as given
      {"\\..", ""},            // above the root
      {"..\\..\\..\\etc", ""},
      {"1:x", ""},             // no such drive letter
      {"C:\\a b", "C:\\A B"},  // a long name with a space
      {"C:\\a<b", ""},         // a character no name may hold
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(dos.FullPath(in), out) << in;
}

TEST(DosPaths, SplitAndMergeAsTheRunTimeDoes) {
  struct Case {
    const char* path;
    PathParts parts;
  };
  const Case cases[] = {
      {"C:\\SPELLER\\SPELLER.EXE", {"C:", "\\SPELLER\\", "SPELLER", ".EXE"}},
      {"A:\\LETTER", {"A:", "\\", "LETTER", ""}},
      {"LETTER.TXT", {"", "", "LETTER", ".TXT"}},
      {"..\\DOCS\\A.B.C", {"", "..\\DOCS\\", "A.B", ".C"}},
      {"D:", {"D:", "", "", ""}},
      {"C:/bin/tool.exe", {"C:", "/bin/", "tool", ".exe"}},
      {"C:\\VERYLONGNAME.TEXT", {"C:", "\\", "VERYLONG", ".TEX"}},  // cut to the field sizes
  };
  for (const Case& c : cases) {
    const PathParts p = SplitPath(c.path);
    EXPECT_EQ(p.drive, c.parts.drive) << c.path;
    EXPECT_EQ(p.dir, c.parts.dir) << c.path;
    EXPECT_EQ(p.name, c.parts.name) << c.path;
    EXPECT_EQ(p.ext, c.parts.ext) << c.path;
  }
  EXPECT_EQ(MergePath({"C:", "\\SPELLER\\", "Kelvaron", ".FON"}), "C:\\SPELLER\\Kelvaron.FON");
  EXPECT_EQ(MergePath({"", "", "Varnix", ".DCT"}), "Varnix.DCT");
  EXPECT_EQ(MergePath({"C", "\\DOCS", "A", "TXT"}), "C:\\DOCS\\A.TXT");  // fnmerge adds ':', '\', '.'
  const std::string deep = "C:\\" + std::string(200, 'D') + "\\X.TXT";
  EXPECT_LE(SplitPath(deep).dir.size(), 129u);
}

TEST(DriveMapSetting, ParsesLettersAndRefusesBadEntries) {
  std::string error;
  auto map = MakeDriveMap("", &error);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->folders[2], "/");
  EXPECT_EQ(map->currentDrive, 2);
  map = MakeDriveMap("A=/media/floppy,d=/srv/texts/", &error);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->folders[0], "/media/floppy");
  EXPECT_EQ(map->folders[3], "/srv/texts");
  EXPECT_EQ(map->folders[2], "/");
  EXPECT_TRUE(map->folders[1].empty());
  for (const char* bad : {"A", "A=", "1=/x", "A=relative", "A=/x,A=/y", "A=/x,", "AB=/x"}) {
    error.clear();
    EXPECT_FALSE(MakeDriveMap(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(error.find('\n'), std::string::npos) << bad;
  }
}

TEST_F(DosTest, HostCurrentFolderBecomesCsCurrentFolder) {
  std::filesystem::create_directories(Host("c/My Documents/letters"));
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(Host("c/My Documents/letters"));
  std::string error;
  const auto map = MakeDriveMap("C=" + Host("c"), &error);
  const auto outside = MakeDriveMap("C=" + Host("d"), &error);
  std::filesystem::current_path(saved);
  ASSERT_TRUE(map && outside);
  EXPECT_EQ(map->currentDirs[2], "MYDO~3Q1\\LETTERS");
  EXPECT_EQ(outside->currentDirs[2], "");  // not below C:'s folder: the root
}

}  // namespace
}  // namespace speller
