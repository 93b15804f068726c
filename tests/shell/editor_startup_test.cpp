// Start-up in-process: the display check and the storage allocation end the
// run with their message and status while the screen is still in text mode;
// a standard VGA display goes on into graphics mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "shell/editor.h"
#include "shell/program.h"

namespace speller::test {
namespace {

namespace fs = std::filesystem;

// A machine whose drive C: is a scratch folder holding the built data files.
class StartUp : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/editor_startup_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    for (const char* name : {"Kelvaron.FON", "Varnix.DCT"})
      fs::copy_file(std::string(SPELLER_BUILD_DIR "/") + name, root_ + "/" + name);
    config_.drives.folders[2] = root_;
    config_.drives.currentDrive = 2;
  }
  void TearDown() override { fs::remove_all(root_); }

  struct Run {
    int status;
    std::string out, err;
    uint8_t mode;
    bool graphics;
  };
  // StartEditor on a fresh machine; limit lowers the far heap's budget.
  Run Start(std::optional<uint8_t> displayCode, std::optional<size_t> limit = std::nullopt) {
    config_.displayCode = displayCode;
    VirtualClock clock;
    Machine machine(config_, clock);
    machine.dos().SetEcho(false);
    if (limit) machine.heap().SetLimit(machine.heap().used() + *limit);
    auto p = std::make_unique<Program>(machine.pc(), Build::Vga);
    p->programPath = "C:\\SPELLER.EXE";
    Run r{StartEditor(*p), machine.dos().stdoutText(), machine.dos().stderrText(), machine.videoBios().mode(),
          machine.vga().graphics()};
    if (r.status < 0) ShutDownEditor(*p);
    return r;
  }

  std::string root_;
  MachineConfig config_;
};

TEST_F(StartUp, DisplayCheckAcceptsOnlyCodes7And8) {
  struct Case {
    std::optional<uint8_t> code;
    bool vga;
  };
  for (const Case c : {Case{8, true}, Case{7, true}, Case{3, false}, Case{0, false}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(c.code ? std::to_string(*c.code) : "none");
    const Run r = Start(c.code);
    if (c.vga) {
      EXPECT_EQ(r.status, -1) << "start-up goes on";
      EXPECT_TRUE(r.graphics);
      EXPECT_EQ(r.out, "");
    } else {
      EXPECT_EQ(r.status, 3);
      EXPECT_EQ(r.out, "\r\n\r\nNot a standard VGA driver\r\n\r\n");
      EXPECT_FALSE(r.graphics) << "the screen stays in text mode";
      EXPECT_EQ(r.mode, 3);
    }
  }
}

TEST_F(StartUp, NoMemoryForTheEditorStorageEndsWithStatus4) {
  // Enough for nothing, or for the editor record but not the file buffer.
  for (size_t limit : {size_t(0), sizeof(EditorState) + 100}) {
    SCOPED_TRACE(limit);
    const Run r = Start(8, limit);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, "\n not enough memory to run program\n");
    EXPECT_FALSE(r.graphics);
  }
}

}  // namespace
}  // namespace speller::test
