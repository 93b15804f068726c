// Where every front end finds PERSDICT, and the DOS model's PERSDICT of the
// current directory leading to that file.
#include "platform/persdict_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

// The test runs in a scratch folder of its own, which may hold a PERSDICT.
class PersdictPlaceTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    before_ = fs::current_path();
    fs::current_path(Host("c"));
  }
  void TearDown() override {
    fs::current_path(before_);
    DosTest::TearDown();
  }
  PersdictPlace Find(const std::map<std::string, std::string>& env) {
    return FindPersdict([&](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  }
  fs::path before_;
};

TEST_F(PersdictPlaceTest, TheNamedFileThenTheFoldersOwnThenTheUsersOwn) {
  using Kind = PersdictPlace::Kind;
  const std::string c = fs::canonical(Host("c")).string();
  struct Case {
    const char* what;
    const char* here;  // a file standing in the current folder, or nullptr
    std::map<std::string, std::string> env;
    Kind kind;
    std::string path;
  };
  const Case cases[] = {
      {"named, even with one in the folder", "PERSDICT", {{"SPELLER_PERSDICT", "words.txt"}, {"HOME", "/h"}},
       Kind::Named, c + "/words.txt"},
      {"the folder's own", "PERSDICT", {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, Kind::Folder, "PERSDICT"},
      {"the folder's own in small letters", "persdict", {{"HOME", "/h"}}, Kind::Folder, "persdict"},
      {"the user's own by XDG_DATA_HOME", nullptr, {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, Kind::User,
       "/x/tarnvalesk/PERSDICT"},
      {"a relative XDG_DATA_HOME is passed over", nullptr, {{"HOME", "/h"}, {"XDG_DATA_HOME", "x"}}, Kind::User,
       "/h/.local/share/tarnvalesk/PERSDICT"},
      {"the user's own under HOME", nullptr, {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}}, Kind::User,
       "/h/.local/share/tarnvalesk/PERSDICT"},
      {"no home: the folder's, made there", nullptr, {}, Kind::Folder, "PERSDICT"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const auto& e : fs::directory_iterator(Host("c"))) fs::remove_all(e.path());
    if (k.here) PutHost(std::string("c/") + k.here, " ");
    const PersdictPlace p = Find(k.env);
    EXPECT_EQ(p.kind, k.kind);
    EXPECT_EQ(p.path, k.path);
  }
}

// A named file that is a link is the file it leads to; the user's own
// folder is made for the user alone.
TEST_F(PersdictPlaceTest, LinksAreFollowedAndTheUsersFolderIsPrivate) {
  PutHost("real/WORDS", " ");
  fs::create_symlink(Host("real/WORDS"), Host("c/link"));
  EXPECT_EQ(Find({{"SPELLER_PERSDICT", "link"}}).path, fs::canonical(Host("real/WORDS")).string());
  const std::string user = Host("data/deep/tarnvalesk/PERSDICT");
  ASSERT_TRUE(MakePersdictFolder(user));
  struct stat st {};
  ASSERT_EQ(::stat(Host("data/deep/tarnvalesk").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(Host("data/deep").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  PutHost("plain", "x");
  EXPECT_FALSE(MakePersdictFolder(Host("plain/tarnvalesk/PERSDICT"))) << "a file stands where a folder must";
}

// The program opens "PERSDICT" in its current directory; the map can make
// that name lead to another host file: always, or while the directory has
// none of its own. Other paths to a PERSDICT are left alone.
TEST_F(PersdictPlaceTest, ThePersdictOfTheCurrentDirectoryLeadsToTheFileOfTheMap) {
  struct Case {
    const char* what;
    bool always;
    bool own;  // the directory holds a PERSDICT of its own
    const char* seen;
  };
  const Case cases[] = {
      {"the user's own while the directory has none", false, false, "user"},
      {"the directory's own wins over the user's", false, true, "own"},
      {"the named file wins over the directory's", true, true, "user"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove_all(Host("c"));
    fs::remove_all(Host("u"));
    PutHost("u/words.txt", "user");
    PutHost("c/docs/SUB/PERSDICT", "sub");
    if (k.own) PutHost("c/docs/PERSDICT", "own");
    map_.currentDirs[2] = "DOCS";
    map_.persdict = Host("u/words.txt");
    map_.persdictAlways = k.always;
    Dos dos = MakeDos();
    for (const char* name : {"PERSDICT", "persdict", "C:PERSDICT", "C:\\DOCS\\PERSDICT"}) {
      const int h = dos.Open(name, Dos::Access::Read);
      ASSERT_GE(h, 5) << name;
      char buffer[8] = {};
      const int n = dos.Read(h, std::span(reinterpret_cast<uint8_t*>(buffer), 7));
      EXPECT_EQ(std::string(buffer, size_t(std::max(n, 0))), k.seen) << name;
      dos.Close(h);
    }
    // Another directory's PERSDICT is its own.
    const int h = dos.Open("SUB\\PERSDICT", Dos::Access::Read);
    ASSERT_GE(h, 5);
    dos.Close(h);
    EXPECT_EQ(*dos.HostPath("SUB\\PERSDICT"), fs::canonical(Host("c/docs/SUB/PERSDICT")).string());
    // What is appended goes to the file seen.
    const int s = dos.FOpen("PERSDICT", "a");
    ASSERT_NE(s, 0);
    dos.FPuts("w\n", s);
    EXPECT_EQ(dos.FClose(s), 0);
    EXPECT_EQ(GetHost(k.own && !k.always ? "c/docs/PERSDICT" : "u/words.txt"), std::string(k.seen) + "w\r\n");
  }
}

// A user's own PERSDICT that is not there yet is made there, under its own
// host name, by the program's new-file call.
TEST_F(PersdictPlaceTest, AMissingUsersPersdictIsMadeWhereTheMapSays) {
  fs::create_directories(Host("u"));
  map_.persdict = Host("u/mine");
  Dos dos = MakeDos();
  EXPECT_LT(dos.Open("PERSDICT", Dos::Access::Read), 0);
  EXPECT_EQ(dos.error(), kDosFileNotFound);
  const int h = dos.CreateNew("PERSDICT");
  ASSERT_GE(h, 5);
  dos.Close(h);
  EXPECT_TRUE(HostExists("u/mine"));
  EXPECT_FALSE(HostExists("c/PERSDICT"));
  fs::remove_all(Host("u"));
  EXPECT_LT(dos.CreateNew("PERSDICT"), 0) << "its folder is gone";
  EXPECT_EQ(dos.error(), kDosPathNotFound);
}

}  // namespace
}  // namespace speller
