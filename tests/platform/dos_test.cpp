// The Dos device over a scratch tree: handles, names, searches, critical
// errors and the walls around the mapped folders.
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_fixture.h"

namespace speller {
namespace {

std::string ReadAll(Dos& dos, int handle) {
  std::string out;
  uint8_t buf[7];  // small, so that reads go round a few times
  for (int n; (n = dos.Read(handle, buf)) > 0;) out.append(reinterpret_cast<char*>(buf), n);
  return out;
}

std::string ReadFile(Dos& dos, std::string_view path) {
  const int h = dos.Open(path, Dos::Access::Read);
  if (h < 0) return "<cannot open>";
  std::string s = ReadAll(dos, h);
  dos.Close(h);
  return s;
}

bool WriteFile(Dos& dos, std::string_view path, std::string_view bytes) {
  const int h = dos.Create(path);
  if (h < 0) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const bool ok = dos.Write(h, std::span(p, bytes.size())) == static_cast<int>(bytes.size());
  return dos.Close(h) == 0 && ok;
}

std::vector<std::string> Find(Dos& dos, std::string_view pattern, uint8_t attrib) {
  std::vector<std::string> names;
  FindData data;
  for (int r = dos.FindFirst(pattern, attrib, data); r == 0; r = dos.FindNext(data)) names.push_back(data.name);
  return names;
}

TEST_F(DosTest, BinaryFilesKeepEveryByte) {
  Dos dos = MakeDos();
  const std::string bytes("a\r\nb\x1A\x00\xFFjunk", 11);
  ASSERT_TRUE(WriteFile(dos, "C:\\DATA.BIN", bytes));
  EXPECT_EQ(GetHost("c/DATA.BIN"), bytes);
  EXPECT_EQ(ReadFile(dos, "data.bin"), bytes);
  const int h = dos.Create("C:\\DATA.BIN");  // create truncates
  ASSERT_GE(h, 5);
  EXPECT_EQ(dos.Close(h), 0);
  EXPECT_EQ(GetHost("c/DATA.BIN"), "");
}

TEST_F(DosTest, NamesAreMatchedWithoutCaseAndCreatedUpperCase) {
  Dos dos = MakeDos();
  ASSERT_TRUE(WriteFile(dos, "persdict", " "));
  EXPECT_TRUE(HostExists("c/PERSDICT"));
  EXPECT_FALSE(HostExists("c/persdict"));
  EXPECT_EQ(ReadFile(dos, "PERSDICT"), " ");
  EXPECT_EQ(ReadFile(dos, "PersDict"), " ");
  PutHost("c/Kelvaron.FON", "font");
  PutHost("c/docs/letter.txt", "hello");
  EXPECT_EQ(ReadFile(dos, "KELVARON.FON"), "font");
  EXPECT_EQ(ReadFile(dos, "C:\\DOCS\\LETTER.TXT"), "hello");
  EXPECT_EQ(ReadFile(dos, "c:/Docs/Letter.Txt"), "hello");
  // Writing an existing lower-case file keeps it one file.
  ASSERT_TRUE(WriteFile(dos, "\\DOCS\\LETTER.TXT", "new"));
  EXPECT_EQ(GetHost("c/docs/letter.txt"), "new");
  EXPECT_FALSE(HostExists("c/docs/LETTER.TXT"));
  // DOS cuts a long name to 8.3 before looking, so the long spelling finds
  // the 8.3 file.
  PutHost("c/LONGFILE.TXT", "cut");
  EXPECT_EQ(ReadFile(dos, "longfilename.txt"), "cut");
}

TEST_F(DosTest, AliasesOpenTheirHostFiles) {
  PutHost("c/My Long Document.txt", "first");
  PutHost("c/My Long Diary.txt", "second");
  Dos dos = MakeDos();
  EXPECT_EQ(Find(dos, "*.TXT", 0), (std::vector<std::string>{"MYLO~06K.TXT", "MYLO~TTG.TXT"}));
  EXPECT_EQ(ReadFile(dos, "MYLO~06K.TXT"), "second");
  EXPECT_EQ(ReadFile(dos, "mylo~ttg.txt"), "first");
  EXPECT_EQ(dos.HostPath("MYLO~TTG.TXT"), Host("c/My Long Document.txt"));
  // A name sorting before both arrives, the diary leaves: the document is
  // still listed and opened under the same name.
  PutHost("c/My Long Aside.txt", "third");
  std::filesystem::remove(Host("c/My Long Diary.txt"));
  EXPECT_EQ(Find(dos, "*.TXT", 0), (std::vector<std::string>{"MYLO~LPJ.TXT", "MYLO~TTG.TXT"}));
  EXPECT_EQ(ReadFile(dos, "MYLO~TTG.TXT"), "first");
  EXPECT_EQ(ReadFile(dos, "MYLO~06K.TXT"), "<cannot open>");
}

// Host names of today: long, with spaces, in Thai. Each is typed as it
// stands (a to z in any case), and shown and recorded under its DOS name.
TEST_F(DosTest, LongHostNamesAreFoundAsTheyStand) {
  const std::string thaiLong = "\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81"
                               "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3.txt";  // บันทึกการ.txt
  PutHost("c/longname-thai-notes.txt", "notes");
  PutHost("c/my notes.txt", "spaces");
  PutHost("c/My Documents/report draft.txt", "draft");
  PutHost("c/a.b.c", "dots");
  PutHost("c/" + thaiLong, "thai");
  PutHost("c/Notes Long.txt", "upper");
  PutHost("c/notes long.txt", "lower");
  Dos dos = MakeDos();
  struct Case {
    std::string typed, content, shortPath;
  };
  const Case cases[] = {
      {"longname-thai-notes.txt", "notes", "C:\\LONG~G39.TXT"},
      {"C:\\LONGNAME-Thai-Notes.TXT", "notes", "C:\\LONG~G39.TXT"},  // a to z in any case
      {"my notes.txt", "spaces", "C:\\MYNO~V7A.TXT"},
      {"My Documents\\report draft.txt", "draft", "C:\\MYDO~3Q1\\REPO~US8.TXT"},
      {"my documents/REPORT DRAFT.TXT", "draft", "C:\\MYDO~3Q1\\REPO~US8.TXT"},
      {"MYDO~3Q1\\report draft.txt", "draft", "C:\\MYDO~3Q1\\REPO~US8.TXT"},
      {"a.b.c", "dots", "C:\\AB~3GS.C"},
      {"\xBA\xD1\xB9\xB7\xD6\xA1\xA1\xD2\xC3.txt", "thai", "C:\\\xBA\xD1\xB9\xB7~ANZ.TXT"},  // typed in TIS-620
      {"notes long.txt", "lower", "C:\\NOTE~PNC.TXT"},  // the exact spelling first
      {"Notes Long.txt", "upper", "C:\\NOTE~RYW.TXT"},
      {"LONG~G39.TXT", "notes", "LONG~G39.TXT"},  // an alias is an 8.3 name: kept as given
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ReadFile(dos, c.typed), c.content);
    EXPECT_EQ(dos.ShortPath(c.typed), c.shortPath);
  }
  EXPECT_EQ(Find(dos, "my notes.txt", 0), std::vector<std::string>{"MYNO~V7A.TXT"});
  for (const char* missing : {"longname-thai-notes.md", "my  notes.txt", "nothere\\my notes.txt"})
    EXPECT_EQ(ReadFile(dos, missing), "<cannot open>") << missing;
  EXPECT_EQ(Find(dos, "longname-thai-notes.md", 0), std::vector<std::string>{});
}

TEST_F(DosTest, ThaiHostNamesThatFit83AreTheirOwnDosNames) {
  const std::string thai = "\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81";  // บันทึก
  const std::string tis = "\xBA\xD1\xB9\xB7\xD6\xA1";
  PutHost("c/" + thai + ".txt", "thai");
  PutHost("c/caf\xC3\xA9.txt", "e-acute");  // é has no TIS-620 byte
  Dos dos = MakeDos();
  EXPECT_EQ(Find(dos, "*.*", 0), (std::vector<std::string>{"CAF~MKP.TXT", tis + ".TXT"}));
  EXPECT_EQ(ReadFile(dos, tis + ".txt"), "thai");
  EXPECT_EQ(ReadFile(dos, tis.substr(0, 3) + "*.*"), "<cannot open>");  // a pattern opens nothing
  EXPECT_EQ(Find(dos, tis.substr(0, 3) + "*.T?T", 0), std::vector<std::string>{tis + ".TXT"});
  // A file the program makes under a Thai name is a UTF-8 host name.
  ASSERT_TRUE(WriteFile(dos, tis + ".TVK", "saved"));
  EXPECT_EQ(GetHost("c/" + thai + ".TVK"), "saved");
  EXPECT_EQ(Find(dos, tis + ".*", 0), (std::vector<std::string>{tis + ".TVK", tis + ".TXT"}));
}

// F2 on a document opened by a long name or its alias saves NAME.TVK under
// the long name's base, beside it, through a temporary file of that base:
// every step is found again under the DOS name it was made with.
TEST_F(DosTest, FilesMadeUnderAnAliasTakeTheLongNamesBase) {
  PutHost("c/longname-thai-notes.txt", "notes");
  PutHost("c/report 1326.txt", "first");
  PutHost("c/report 819.txt", "second");  // its alias's hash collides: REPO~UIK
  Dos dos = MakeDos();
  for (int round = 0; round < 2; ++round) {  // a second save replaces the first
    SCOPED_TRACE(round);
    const int h = dos.CreateNew("LONG~G39.$00");
    ASSERT_GE(h, 5);
    EXPECT_TRUE(HostExists("c/longname-thai-notes.$00"));
    EXPECT_EQ(Find(dos, "LONG~G39.$??", 0), std::vector<std::string>{"LONG~G39.$00"});
    const std::string text = "saved " + std::to_string(round);
    ASSERT_EQ(dos.Write(h, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())), int(text.size()));
    ASSERT_EQ(dos.Replace("LONG~G39.$00", "LONG~G39.TVK"), 0);
    EXPECT_EQ(dos.Close(h), 0);
    EXPECT_EQ(GetHost("c/longname-thai-notes.TVK"), text);
  }
  EXPECT_FALSE(HostExists("c/LONG~G39.TVK"));
  EXPECT_EQ(Find(dos, "LONG~G39.*", 0), (std::vector<std::string>{"LONG~G39.TVK", "LONG~G39.TXT"}));
  // Under a salted alias the new file is listed under its own plain alias,
  // and still opens under the name it was made with.
  ASSERT_TRUE(WriteFile(dos, "REPO~UIK.TVK", "beside 819"));
  EXPECT_EQ(GetHost("c/report 819.TVK"), "beside 819");
  EXPECT_EQ(ReadFile(dos, "REPO~UIK.TVK"), "beside 819");
  // A long name that names no file makes one under that name.
  ASSERT_TRUE(WriteFile(dos, "new notes.txt", "new"));
  EXPECT_EQ(GetHost("c/new notes.txt"), "new");
}

TEST_F(DosTest, PathFormsReachTheRightFolders) {
  PutHost("c/docs/2024/a.txt", "in 2024");
  PutHost("c/docs/b.txt", "in docs");
  PutHost("c/root.txt", "at root");
  PutHost("d/texts/d.txt", "on d");
  map_.currentDirs[2] = "DOCS\\2024";
  map_.currentDirs[3] = "TEXTS";
  Dos dos = MakeDos();
  const std::pair<const char*, const char*> cases[] = {
      {"a.txt", "in 2024"},      {"C:a.txt", "in 2024"},      {"..\\b.txt", "in docs"},
      {"\\root.txt", "at root"}, {"/docs/./b.txt", "in docs"}, {"D:d.txt", "on d"},
      {"D:\\TEXTS\\D.TXT", "on d"}, {"..\\..\\root.txt", "at root"},
  };
  for (const auto& [path, content] : cases) EXPECT_EQ(ReadFile(dos, path), content) << path;
  EXPECT_EQ(dos.CurrentDrive(), 2);
}

TEST_F(DosTest, NoPathLeavesTheMappedFolders) {
  PutHost("outside.txt", "secret");
  PutHost("c/inside.txt", "fine");
  std::filesystem::create_directories(Host("c/sub"));
  std::filesystem::create_symlink(Host("outside.txt"), Host("c/OUTFILE.TXT"));
  std::filesystem::create_symlink(root_, Host("c/OUTDIR"));
  std::filesystem::create_symlink(Host("c/inside.txt"), Host("c/sub/LINK.TXT"));
  Dos dos = MakeDos();
  const char* refused[] = {
      "..\\outside.txt",   "\\..\\outside.txt",       "C:\\sub\\..\\..\\outside.txt",
      "OUTFILE.TXT",       "OUTDIR\\outside.txt",     "\\OUTDIR\\C\\INSIDE.TXT",
      "/tmp/outside.txt",  "D:..\\outside.txt",
  };
  for (const char* path : refused) {
    EXPECT_LT(dos.Open(path, Dos::Access::Read), 0) << path;
    EXPECT_FALSE(dos.HostPath(path) && dos.HostPath(path)->find("/outside.txt") != std::string::npos) << path;
  }
  // Links out of the folder are not listed; a link that stays inside works.
  EXPECT_EQ(Find(dos, "*.*", kAttrDirectory), (std::vector<std::string>{"INSIDE.TXT", "SUB"}));
  EXPECT_EQ(ReadFile(dos, "\\SUB\\LINK.TXT"), "fine");
  // Creating over a link that leads outside does not write through it.
  EXPECT_LT(dos.Create("OUTFILE.TXT"), 0);
  EXPECT_EQ(GetHost("outside.txt"), "secret");
  // An absolute host path is read as a DOS path on the current drive.
  PutHost("c/tmp/x.txt", "c's own tmp");
  EXPECT_EQ(ReadFile(dos, "/tmp/x.txt"), "c's own tmp");
}

// A hard link inside the drive to a file outside it cannot be told from
// any other file but by its count of names: a file with more than one is
// read, and never written through (the outside name would get the bytes).
TEST_F(DosTest, AFileWithAnotherNameIsReadButNeverWritten) {
  PutHost("outside.txt", "VICTIM\n");
  std::filesystem::create_hard_link(Host("outside.txt"), Host("c/PERSDICT"));
  Dos dos = MakeDos();
  EXPECT_EQ(ReadFile(dos, "PERSDICT"), "VICTIM\n");
  EXPECT_LT(dos.Open("PERSDICT", Dos::Access::Write), 0);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_LT(dos.Open("PERSDICT", Dos::Access::ReadWrite), 0);
  EXPECT_LT(dos.Create("PERSDICT"), 0);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  for (const char* mode : {"a", "a+", "ab", "w", "wb"}) EXPECT_EQ(dos.FOpen("persdict", mode), 0) << mode;
  EXPECT_EQ(GetHost("outside.txt"), "VICTIM\n") << "neither written nor emptied";
  // With its other name gone it is an ordinary file again.
  std::filesystem::remove(Host("outside.txt"));
  const int h = dos.Open("PERSDICT", Dos::Access::Write);
  EXPECT_GE(h, 5);
  dos.Close(h);
}

// Another program swaps a folder for a link to a place outside the drive
// just after a path through it has been resolved. Whatever the call, it must
// work on the folder it resolved or fail; nothing outside is read, listed,
// made, moved or removed.
TEST_F(DosTest, AFolderSwappedForALinkAfterResolvingLeadsNowhereElse) {
  struct Case {
    const char* name;
    std::string (*call)(Dos&);  // what the call showed of the files
  };
  const Case cases[] = {
      {"open", [](Dos& dos) { return ReadFile(dos, "SUB\\F.TXT"); }},
      {"create", [](Dos& dos) { return std::string(WriteFile(dos, "SUB\\NEW.TXT", "new") ? "made" : "refused"); }},
      {"delete", [](Dos& dos) { return std::to_string(dos.Delete("SUB\\F.TXT")); }},
      {"rename", [](Dos& dos) { return std::to_string(dos.Rename("SUB\\F.TXT", "SUB\\G.TXT")); }},
      {"find", [](Dos& dos) {
         std::string names;
         for (const std::string& n : Find(dos, "SUB\\*.*", 0)) names += n + " ";
         return names;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Host("c"));
    std::filesystem::remove_all(Host("out"));
    PutHost("c/SUB/F.TXT", "inside");
    PutHost("out/F.TXT", "secret");
    PutHost("out/SECRET.TXT", "secret");
    Dos dos = MakeDos();
    bool swapped = false;
    dos.SetPathHook([&] {
      if (swapped) return;
      swapped = true;
      std::filesystem::rename(Host("c/SUB"), Host("c/OLD"));
      std::filesystem::create_directory_symlink(Host("out"), Host("c/SUB"));
    });
    const std::string seen = c.call(dos);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(seen.find("secret"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("SECRET"), std::string::npos) << seen;
    std::vector<std::string> outside;
    for (const auto& e : std::filesystem::directory_iterator(Host("out"))) outside.push_back(e.path().filename());
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"F.TXT", "SECRET.TXT"}));
    EXPECT_EQ(GetHost("out/F.TXT"), "secret");
  }
}

TEST_F(DosTest, CriticalErrorsReachTheHandlerAndFailTheCall) {
  PutHost("c/a.txt", "a");
  Dos dos = MakeDos();
  std::vector<int> codes;
  dos.SetCriticalErrorHandler([&](int code) {
    codes.push_back(code);
    return 0;  // ignore
  });
  struct Case {
    const char* path;
    int code;   // critical error, -1 for none
    int error;  // error() afterwards
  };
  const Case cases[] = {
      {"B:\\A.TXT", 1, kDosInvalidDrive},  // no folder for B:
      {"Z:A.TXT", 1, kDosInvalidDrive},
      {"E:\\A.TXT", 2, kDosNotReady},      // E:'s folder is missing: an empty drive
      {"C:\\NONE.TXT", -1, kDosFileNotFound},
      {"C:\\NODIR\\A.TXT", -1, kDosPathNotFound},
  };
  for (const Case& c : cases) {
    codes.clear();
    EXPECT_LT(dos.Open(c.path, Dos::Access::Read), 0) << c.path;
    EXPECT_EQ(dos.error(), c.error) << c.path;
    EXPECT_EQ(codes, c.code < 0 ? std::vector<int>{} : std::vector<int>{c.code}) << c.path;
  }
  codes.clear();
  FindData data;
  EXPECT_LT(dos.FindFirst("E:*.*", 0, data), 0);
  EXPECT_LT(dos.Create("B:\\NEW.TXT"), 0);
  EXPECT_EQ(codes, (std::vector<int>{2, 1}));
  // Without a handler the call fails all the same.
  dos.SetCriticalErrorHandler(nullptr);
  EXPECT_LT(dos.Open("E:\\A.TXT", Dos::Access::Read), 0);
  EXPECT_EQ(dos.error(), kDosNotReady);
}

TEST_F(DosTest, RetryAfterTheDriveIsReadyGoesOn) {
  Dos dos = MakeDos();
  int calls = 0;
  dos.SetCriticalErrorHandler([&](int code) {
    ++calls;
    EXPECT_EQ(code, 2);
    PutHost("missing/A.TXT", "now there");  // the door is closed
    return 1;                                // retry
  });
  EXPECT_EQ(ReadFile(dos, "E:\\A.TXT"), "now there");
  EXPECT_EQ(calls, 1);
}

TEST_F(DosTest, RefusalsGiveDosErrorCodes) {
  PutHost("c/ro.txt", "keep");
  std::filesystem::permissions(Host("c/ro.txt"), std::filesystem::perms::owner_read);
  std::filesystem::create_directories(Host("c/folder"));
  Dos dos = MakeDos();
  // The read-only attribute holds even for a host user who may write.
  EXPECT_LT(dos.Open("RO.TXT", Dos::Access::Write), 0);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_LT(dos.Create("RO.TXT"), 0);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_LT(dos.Delete("RO.TXT"), 0);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_EQ(GetHost("c/ro.txt"), "keep");
  EXPECT_EQ(ReadFile(dos, "RO.TXT"), "keep");
  // A folder does not open as a file.
  EXPECT_LT(dos.Open("FOLDER", Dos::Access::Read), 0);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_LT(dos.Open("C:\\", Dos::Access::Read), 0);
  EXPECT_LT(dos.Open("*.*", Dos::Access::Read), 0);
  // Handles.
  uint8_t b[4];
  EXPECT_EQ(dos.Read(4, b), -1);
  EXPECT_EQ(dos.error(), kDosBadHandle);
  EXPECT_EQ(dos.Close(99), -1);
  const int h = dos.Open("RO.TXT", Dos::Access::Read);
  ASSERT_GE(h, 5);
  EXPECT_EQ(dos.Write(h, std::span<const uint8_t>(b, 4)), -1);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_EQ(dos.Close(h), 0);
  EXPECT_EQ(dos.Close(h), -1);  // closed already
  // The table of handles fills up.
  std::vector<int> handles;
  for (int i = 0; i < 40; ++i) {
    const int k = dos.Open("RO.TXT", Dos::Access::Read);
    if (k < 0) break;
    handles.push_back(k);
  }
  EXPECT_EQ(dos.error(), kDosTooManyFiles);
  EXPECT_EQ(handles.size(), 15u);
  for (int k : handles) dos.Close(k);
  EXPECT_GE(dos.Open("RO.TXT", Dos::Access::Read), 5);
}

TEST_F(DosTest, SaveBesideTheTargetThenReplaceIt) {
  PutHost("c/docs/letter.tvk", "old");
  Dos dos = MakeDos();
  ASSERT_TRUE(WriteFile(dos, "C:\\DOCS\\LETTER.$$$", "new"));
  // Renaming onto an existing file is refused and changes nothing.
  EXPECT_EQ(dos.Rename("C:\\DOCS\\LETTER.$$$", "C:\\DOCS\\LETTER.TVK"), -1);
  EXPECT_EQ(dos.error(), kDosAccessDenied);
  EXPECT_EQ(GetHost("c/docs/letter.tvk"), "old");
  EXPECT_EQ(GetHost("c/docs/LETTER.$$$"), "new");
  EXPECT_EQ(dos.Delete("c:\\docs\\letter.tvk"), 0);
  EXPECT_EQ(dos.Rename("C:\\DOCS\\LETTER.$$$", "c:\\docs\\letter.tvk"), 0);
  EXPECT_EQ(Find(dos, "C:\\DOCS\\*.*", 0), (std::vector<std::string>{"LETTER.TVK"}));
  EXPECT_EQ(ReadFile(dos, "C:\\DOCS\\LETTER.TVK"), "new");
  EXPECT_EQ(dos.Delete("C:\\DOCS\\LETTER.TVK"), 0);
  EXPECT_EQ(dos.Delete("C:\\DOCS\\LETTER.TVK"), -1);
  EXPECT_EQ(dos.error(), kDosFileNotFound);
  ASSERT_TRUE(WriteFile(dos, "A.TXT", "a"));
  EXPECT_EQ(dos.Rename("A.TXT", "D:\\A.TXT"), -1);
  EXPECT_EQ(dos.error(), kDosNotSameDevice);
  EXPECT_EQ(dos.Rename("NONE.TXT", "B.TXT"), -1);
  EXPECT_EQ(dos.error(), kDosFileNotFound);
}

// Replace gives a file the name of another in one host rename: the file that
// had the name `from` is the one under `to` afterwards (same inode), and
// nothing else was made or copied. Refused calls change no file.
TEST_F(DosTest, ReplaceTakesTheNameInOneStep) {
  enum Target { kFile, kLowerCaseFile, kNone, kReadOnly, kFolder };
  struct Case {
    const char* name;
    Target target;
    const char* from;
    const char* to;
    int error;            // 0: done
    const char* hostTo;   // the host name that holds the new file when done
  };
  const Case cases[] = {
      {"over an existing file", kFile, "NEW.TMP", "OLD.TXT", 0, "OLD.TXT"},
      {"over a lower-case host name", kLowerCaseFile, "NEW.TMP", "OLD.TXT", 0, "old.txt"},
      {"onto a free name", kNone, "NEW.TMP", "OLD.TXT", 0, "OLD.TXT"},
      {"a read-only target", kReadOnly, "NEW.TMP", "OLD.TXT", kDosAccessDenied, nullptr},
      {"a folder target", kFolder, "NEW.TMP", "OLD.TXT", kDosAccessDenied, nullptr},
      {"another drive", kFile, "NEW.TMP", "D:OLD.TXT", kDosNotSameDevice, nullptr},
      {"no file to move", kFile, "NONE.TMP", "OLD.TXT", kDosFileNotFound, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Host("c"));
    PutHost("c/NEW.TMP", "new");
    const std::string old = c.target == kLowerCaseFile ? "c/old.txt" : "c/OLD.TXT";
    if (c.target == kFolder) std::filesystem::create_directories(Host(old));
    else if (c.target != kNone) PutHost(old, "old");
    if (c.target == kReadOnly) std::filesystem::permissions(Host(old), std::filesystem::perms::owner_read);
    struct stat before {};
    ASSERT_EQ(::stat(Host("c/NEW.TMP").c_str(), &before), 0);
    Dos dos = MakeDos();
    if (c.error == 0) {
      ASSERT_EQ(dos.Replace(c.from, c.to), 0);
      struct stat after {};
      ASSERT_EQ(::stat(Host(std::string("c/") + c.hostTo).c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "the file itself took the name";
      EXPECT_EQ(GetHost(std::string("c/") + c.hostTo), "new");
      EXPECT_EQ(Find(dos, "*.*", kAttrDirectory), std::vector<std::string>{"OLD.TXT"});
    } else {
      EXPECT_EQ(dos.Replace(c.from, c.to), -1);
      EXPECT_EQ(dos.error(), c.error);
      EXPECT_EQ(GetHost("c/NEW.TMP"), "new");
      if (c.target != kFolder && c.target != kNone) {
        EXPECT_EQ(GetHost(old), "old");
      }
    }
  }
}

// CreateNew takes a name only while no entry has it, in any spelling or
// kind; the name stays as it was.
TEST_F(DosTest, CreateNewTakesOnlyAFreeName) {
  PutHost("c/TAKEN.TXT", "taken");
  PutHost("c/lower.txt", "lower");
  std::filesystem::create_directories(Host("c/FOLDER.TXT"));
  std::filesystem::create_symlink("NOWHERE.TXT", Host("c/LINK.TXT"));  // leads nowhere: not listed
  Dos dos = MakeDos();
  for (const char* name : {"TAKEN.TXT", "taken.txt", "LOWER.TXT", "FOLDER.TXT", "LINK.TXT"}) {
    EXPECT_EQ(dos.CreateNew(name), -1) << name;
    EXPECT_EQ(dos.error(), kDosFileExists) << name;
  }
  EXPECT_EQ(GetHost("c/TAKEN.TXT"), "taken");
  EXPECT_EQ(GetHost("c/lower.txt"), "lower");
  EXPECT_FALSE(HostExists("c/NOWHERE.TXT"));
  const int h = dos.CreateNew("FREE.TXT");
  ASSERT_GE(h, 5);
  const uint8_t b[] = {'f'};
  EXPECT_EQ(dos.Write(h, b), 1);
  EXPECT_EQ(dos.Commit(h), 0);
  EXPECT_EQ(dos.Close(h), 0);
  EXPECT_EQ(GetHost("c/FREE.TXT"), "f");
}

// A file open for writing through a handle, here or in another program (a
// second machine on the same folders), is in use: Delete leaves it (error
// 32) until the handle is closed. A file open for reading only is not.
TEST_F(DosTest, AFileInUseIsNotDeleted) {
  struct Case {
    const char* name;
    int (*open)(Dos&);  // a handle or stream id
    bool stream;
    bool inUse;
  };
  const Case cases[] = {
      {"open for writing", [](Dos& d) { return d.Open("F.TXT", Dos::Access::Write); }, false, true},
      {"open for reading and writing", [](Dos& d) { return d.Open("F.TXT", Dos::Access::ReadWrite); }, false, true},
      {"created", [](Dos& d) { return d.Create("F.TXT"); }, false, true},
      // Every writer that appends takes the writers' lock for each append;
      // between its appends a stream holds nothing.
      {"appended to by a stream", [](Dos& d) { return d.FOpen("F.TXT", "a+"); }, true, false},
      {"open for reading", [](Dos& d) { return d.Open("F.TXT", Dos::Access::Read); }, false, false},
  };
  for (const Case& c : cases) {
    for (bool sameDos : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (sameDos ? ", same machine" : ", another machine"));
      PutHost("c/F.TXT", "f");
      Dos dos = MakeDos();
      Dos other = MakeDos();
      Dos& holder = sameDos ? dos : other;
      const int id = c.open(holder);
      ASSERT_GT(id, 0);
      if (c.inUse) {
        EXPECT_EQ(dos.Delete("F.TXT"), -1);
        EXPECT_EQ(dos.error(), kDosSharingViolation);
        EXPECT_TRUE(HostExists("c/F.TXT"));
        EXPECT_EQ(c.stream ? holder.FClose(id) : holder.Close(id), 0);
        EXPECT_EQ(dos.Delete("F.TXT"), 0) << "closed, the file is no longer in use";
      } else {
        EXPECT_EQ(dos.Delete("F.TXT"), 0) << "reading holds nothing: the file goes while open";
        EXPECT_EQ(c.stream ? holder.FClose(id) : holder.Close(id), 0);
      }
      EXPECT_FALSE(HostExists("c/F.TXT"));
    }
  }
}

TEST_F(DosTest, FindListsMatchesSortedWithTheirKinds) {
  PutHost("c/docs/b.txt", "bb");
  PutHost("c/docs/A.TXT", "a");
  PutHost("c/docs/readme", "r");
  PutHost("c/docs/.secret", "s");
  std::filesystem::create_directories(Host("c/docs/sub.dir"));
  Dos dos = MakeDos();
  EXPECT_EQ(Find(dos, "C:\\DOCS\\*.*", 0), (std::vector<std::string>{"A.TXT", "B.TXT", "README"}));
  EXPECT_EQ(Find(dos, "\\docs\\*.txt", 0), (std::vector<std::string>{"A.TXT", "B.TXT"}));
  EXPECT_EQ(Find(dos, "\\DOCS\\*", 0), (std::vector<std::string>{"README"}));
  EXPECT_EQ(Find(dos, "\\DOCS\\*.*", kAttrDirectory | kAttrHidden),
            (std::vector<std::string>{".", "..", "A.TXT", "B.TXT", "README", "SECR~81H", "SUB.DIR"}));
  FindData data;
  ASSERT_EQ(dos.FindFirst("\\DOCS\\B.TXT", 0, data), 0);
  EXPECT_EQ(data.size, 2u);
  EXPECT_EQ(data.attrib & kAttrDirectory, 0);
  EXPECT_EQ(dos.FindNext(data), -1);
  EXPECT_EQ(dos.error(), kDosNoMoreFiles);
  EXPECT_EQ(dos.FindNext(data), -1);
  ASSERT_EQ(dos.FindFirst("\\DOCS\\SUB.*", kAttrDirectory, data), 0);
  EXPECT_NE(data.attrib & kAttrDirectory, 0);
  EXPECT_EQ(dos.FindFirst("\\DOCS\\*.TVK", 0, data), -1);
  EXPECT_EQ(dos.error(), kDosNoMoreFiles);
  EXPECT_EQ(dos.FindFirst("\\NODIR\\*.*", 0, data), -1);
  EXPECT_EQ(dos.error(), kDosPathNotFound);
  // The root has no "." or "..".
  EXPECT_EQ(Find(dos, "C:\\*.*", kAttrDirectory), (std::vector<std::string>{"DOCS"}));
}

}  // namespace
}  // namespace speller
