// The walk below a drive's folder: links are followed only while they lead
// inside it, wherever they stand on the way and however their targets are
// spelt.
#include "platform/dos_drive_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos_fixture.h"

namespace speller {
namespace {

// The bytes of the file at these host names from the drive's folder, each
// folder entered in turn; "refused" when the walk or the open fails.
std::string ReadThrough(const DriveFolder& drive, const std::vector<std::string>& names) {
  auto folder = drive.Root();
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    auto next = drive.Enter(folder, names[i]);
    if (!next) return "refused";
    folder = std::move(*next);
  }
  const int fd = drive.OpenFile(folder, names.back(), O_RDONLY, 0);
  if (fd < 0) return "refused";
  std::string bytes;
  char buffer[64];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
  ::close(fd);
  return bytes;
}

TEST_F(DosTest, TheWalkFollowsLinksOnlyInsideTheDrive) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link (under c/) and its target ("@" = the scratch root)
    std::vector<std::string> path;
    std::string bytes;
  };
  const Case cases[] = {
      {"a folder link outside", {{"L", "@/out"}}, {"L", "F.TXT"}, "refused"},
      {"a folder link inside, absolute", {{"L", "@/c/in"}}, {"L", "F.TXT"}, "inside"},
      {"a folder link inside, relative", {{"L", "in2"}}, {"L", "F.TXT"}, "inside two"},
      {"'..' that stays inside", {{"L", "in/../in2"}}, {"L", "F.TXT"}, "inside two"},
      {"'..' above the drive's folder", {{"L", "../out"}}, {"L", "F.TXT"}, "refused"},
      {"'..' above it later on", {{"L", "in/../../out"}}, {"L", "F.TXT"}, "refused"},
      {"an absolute target that climbs out", {{"L", "@/c/../out"}}, {"L", "F.TXT"}, "refused"},
      {"a file link outside", {{"L", "@/out/F.TXT"}}, {"L"}, "refused"},
      {"a file link inside", {{"L", "F.TXT"}}, {"L"}, "top"},
      {"a link to the folder above", {{"in/UP", ".."}}, {"in", "UP", "F.TXT"}, "top"},
      {"a chain through a link outside", {{"L", "M/F.TXT"}, {"M", "@/out"}}, {"L"}, "refused"},
      {"a chain that stays inside", {{"L", "M/F.TXT"}, {"M", "@/c/in"}}, {"L"}, "inside"},
      {"a loop", {{"L", "M"}, {"M", "L"}}, {"L"}, "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Host("c"));
    PutHost("c/F.TXT", "top");
    PutHost("c/in/F.TXT", "inside");
    PutHost("c/in2/F.TXT", "inside two");
    PutHost("out/F.TXT", "secret");
    for (const auto& [link, target] : c.links)
      std::filesystem::create_symlink(target[0] == '@' ? root_ + target.substr(1) : target, Host("c/" + link));
    const auto drive = DriveFolder::Open(Host("c"));
    ASSERT_TRUE(drive);
    EXPECT_EQ(ReadThrough(*drive, c.path), c.bytes);
  }
}

TEST_F(DosTest, TheWalkNeverCreatesThroughALink) {
  std::filesystem::create_symlink("NEW.TXT", Host("c/L"));
  const auto drive = DriveFolder::Open(Host("c"));
  ASSERT_TRUE(drive);
  EXPECT_LT(drive->OpenFile(drive->Root(), "L", O_WRONLY | O_CREAT | O_TRUNC, 0666), 0);
  EXPECT_LT(drive->OpenFile(drive->Root(), "L", O_WRONLY | O_CREAT | O_EXCL, 0666), 0);
  EXPECT_FALSE(HostExists("c/NEW.TXT"));
}

}  // namespace
}  // namespace speller
