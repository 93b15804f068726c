// The program's own path as DOS gives it, and the watchdog that ends a run
// whose program stops polling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "host/host_main.h"
#include "host/script_host.h"
#include "platform/dos.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

TEST(HostMain, ProgramPathIsADosPathThatLeadsBackToTheFile) {
  const fs::path root = fs::weakly_canonical(testing::TempDir()) / "host_main_drive";
  fs::remove_all(root);
  fs::create_directories(root / "long folder name" / "bin");
  const fs::path exe = root / "long folder name" / "bin" / "speller-vga";
  std::ofstream(exe) << "x";
  std::string error;
  std::optional<DriveMap> drives = MakeDriveMap("D=" + root.string(), &error);
  ASSERT_TRUE(drives.has_value()) << error;

  const std::string dos = DosPathOfHostFile(*drives, exe.string());
  ASSERT_EQ(dos.substr(0, 3), "D:\\") << dos;  // the longest matching drive, not C:
  EXPECT_EQ(dos.find(' '), std::string::npos) << dos;
  Dos d(*drives);
  const std::optional<std::string> back = d.HostPath(dos);
  ASSERT_TRUE(back.has_value()) << dos;
  EXPECT_EQ(fs::weakly_canonical(*back), exe) << dos;

  drives->folders.fill("");
  EXPECT_EQ(DosPathOfHostFile(*drives, exe.string()), "");
}

// The program finds its data files beside itself: the host names it in the
// folder that holds them, beside the executable or in the installed data
// folder, and maps that folder onto a drive when none holds it.
TEST(HostMain, ProgramPathLeadsToTheFolderWithTheDataFiles) {
  const fs::path root = fs::weakly_canonical(testing::TempDir()) / "host_main_data";
  fs::remove_all(root);
  const fs::path bin = root / "usr" / "bin", share = root / "usr" / "share" / "tarnvalesk";
  fs::create_directories(bin);
  fs::create_directories(share);
  std::ofstream(bin / "speller-vga") << "x";
  const std::vector<std::string> data = {"Kelvaron.FON", "Varnix.DCT"};
  const std::string installed = "../share/tarnvalesk";
  const auto folderOf = [](Dos& d, const std::string& dosPath) {
    PathParts parts = SplitPath(dosPath);
    parts.name = "Varnix";
    parts.ext = ".DCT";
    return fs::weakly_canonical(d.HostPath(MergePath(parts)).value_or("")).parent_path();
  };
  std::string error;
  std::optional<DriveMap> drives = MakeDriveMap("D=" + root.string(), &error);
  ASSERT_TRUE(drives.has_value()) << error;

  // Installed: the data files only in share/tarnvalesk.
  for (const std::string& name : data) std::ofstream(share / name) << "d";
  std::string path = ProgramDosPath(*drives, (bin / "speller-vga").string(), data, installed);
  ASSERT_EQ(path.substr(0, 3), "D:\\") << path;
  Dos installedDos(*drives);
  EXPECT_EQ(folderOf(installedDos, path), share) << path;

  // Built: the data files beside the executable come first.
  for (const std::string& name : data) std::ofstream(bin / name) << "d";
  path = ProgramDosPath(*drives, (bin / "speller-vga").string(), data, installed);
  Dos builtDos(*drives);
  EXPECT_EQ(folderOf(builtDos, path), bin) << path;

  // No drive holds the folder: it is mapped onto the first free letter.
  drives->folders.fill("");
  drives->folders[2] = (root / "elsewhere").string();
  drives->folders[3] = (root / "elsewhere").string();
  path = ProgramDosPath(*drives, (bin / "speller-vga").string(), data, installed);
  EXPECT_EQ(path.substr(0, 3), "E:\\") << path;
  EXPECT_EQ(drives->folders[4], bin.string());
}

TEST(HostMainDeathTest, WatchdogEndsARunThatStopsPolling) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atomic<uint64_t> polls{0};
        Watchdog w(polls, std::chrono::milliseconds(300));
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      },
      testing::ExitedWithCode(124), "stopped polling the keyboard");
}

TEST(HostMain, WatchdogLeavesAPollingRunAlone) {
  std::atomic<uint64_t> polls{0};
  {
    Watchdog w(polls, std::chrono::milliseconds(300));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < end) {
      polls.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  SUCCEED();  // reaching here means the process was not ended
}

}  // namespace
}  // namespace speller
