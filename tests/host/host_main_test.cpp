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
