// DOS names: 8.3 reading, wildcards, aliases of host names, path forms,
// fnsplit/fnmerge and the SPELLER_DRIVES value.
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(DosTest, HostNamesGetStableUniqueAliases) {
  for (const char* name : {"Long File Name.txt", "long file name2.txt", "readme.md", "A.TXT", "a.txt",
                           ".hidden", "x.y.z", "my notes"})
    PutHost(std::string("c/") + name, name);
  std::filesystem::create_directory(Host("c/Some Folder"));
  const auto list = ListFolder(Host("c"), Host("c"));
  std::map<std::string, std::string> dosOf;
  for (const Entry& e : list) dosOf[e.host] = e.dos;
  const std::pair<const char*, const char*> expected[] = {
      {"Long File Name.txt", "LONGFI~1.TXT"},
      {"long file name2.txt", "LONGFI~2.TXT"},
      {"readme.md", "README.MD"},  // valid 8.3 in lower case: itself
      {"A.TXT", "A.TXT"},          // of two case variants the upper-case one keeps the name
      {"a.txt", "A~1.TXT"},
      {".hidden", "HIDDEN~1"},
      {"x.y.z", "XY~1.Z"},
      {"my notes", "MYNOTE~1"},
      {"Some Folder", "SOMEFO~1"},
  };
  for (const auto& [host, dos] : expected) EXPECT_EQ(dosOf[host], dos) << host;
  EXPECT_EQ(list.size(), std::size(expected));
  // The same folder gives the same names again.
  const auto again = ListFolder(Host("c"), Host("c"));
  ASSERT_EQ(again.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(again[i].dos, list[i].dos);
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
      {"d:\\longfilename.text", "D:\\LONGFILE.TEX"},
      {"\\..", ""},            // above the root
      {"..\\..\\..\\etc", ""},
      {"1:x", ""},             // no such drive letter
      {"C:\\a b", ""},         // space refused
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
  EXPECT_EQ(map->currentDirs[2], "MYDOCU~1\\LETTERS");
  EXPECT_EQ(outside->currentDirs[2], "");  // not below C:'s folder: the root
}

}  // namespace
}  // namespace speller
