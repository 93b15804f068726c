// A request to close (the window's close button, SIGTERM) on every screen:
// the run ends by the path the program's own keys take, with the quit
// prompt asking first when a changed document is open. The whole editor
// runs in-process on the script host, whose `close` line asks as the
// window host does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/host_stop.h"
#include "host/key_script.h"
#include "host/script_host.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "tools/thai_layout_keys.h"

namespace speller::test {
namespace {

namespace fs = std::filesystem;

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Drive C: is a scratch folder with the data files and DOC.TXT: an English
// word the pass accepts (no English checker) and a Thai stretch no word of
// the dictionary covers.
class CloseRequest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/close_request_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    for (const char* name : {"Kelvaron.FON", "Varnix.DCT"})
      fs::copy_file(std::string(SPELLER_BUILD_DIR "/") + name, root_ + "/" + name);
    std::ofstream(root_ + "/DOC.TXT", std::ios::binary) << kDocument;
    config_.drives.folders[2] = root_;
    config_.drives.currentDrive = 2;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  struct Run {
    int status = -1;
    bool ended = false;    // the program returned by itself
    size_t stepsLeft = 0;  // script lines it never reached
    // Beeps of 440 Hz for 75 ms: one for each quit prompt shown (and for the
    // boxes that beep alike, the misspelled-word dialog among them).
    int prompts = 0;
  };
  Run RunScript(const std::string& script, Build build = Build::Vga) {
    std::string error;
    const ThaiLayoutKeys layout = HostLayoutKeys();
    std::optional<std::vector<ScriptStep>> steps = ParseKeyScript(script, &error, &layout);
    EXPECT_TRUE(steps.has_value()) << error;
    if (!steps) return {};
    VirtualClock clock;
    Machine machine(config_, clock);
    machine.dos().SetEcho(false);
    ScriptHost host(machine.panel(), clock, std::move(*steps), root_);
    machine.panel().SetHooks(&host);
    Run r;
    try {
      r.status = RunEditor(machine.pc(), build, "C:\\SPELLER.EXE");
      r.ended = true;
    } catch (const HostStop& stop) {
      r.status = stop.status;
    }
    machine.panel().SetHooks(nullptr);
    r.stepsLeft = host.stepsLeft();
    for (const Tone& t : machine.panel().tones()) r.prompts += t.hertz == 440 && t.lengthMs == 75;
    return r;
  }
  std::string File(const std::string& name) const { return ReadHostFile(root_ + "/" + name); }
  bool Exists(const std::string& name) const { return fs::exists(root_ + "/" + name); }

  static constexpr const char* kDocument = "abc \xA6\xA6\xA6\xA6\r\nline two";
  std::string root_;
  MachineConfig config_;
};

constexpr const char* kOpen = "text DOC.TXT\nkey Enter\n";

// Every screen of an unchanged document and of the Load File screen: the
// run ends at once (no key of the script is left to answer anything), and
// nothing is written.
TEST_F(CloseRequest, EndsAtOnceFromEveryScreenWithNothingToLose) {
  struct Case {
    const char* screen;
    std::string keys;  // the keys that lead there
  };
  const std::string open = kOpen;
  const Case cases[] = {
      {"the Load File prompt", ""},
      {"a name half typed", "text DOC\n"},
      {"the file list", "key Enter\n"},
      {"the box of a name that matches nothing", "text NOSUCH.ZZ\nkey Enter\n"},
      {"the editor", open},
      {"help", open + "key F1\n"},
      {"the misspelled-word dialog", open + "key F5\n"},
      {"the store-word dialog of the pass", open + "key F5\nkey F4\n"},
      {"the store-word dialog of the editor", open + "key F4\n"},
      {"the end of the pass", open + "key Down\nkey F5\n"},
      {"the box refusing a second conversion", open + "key F9\nkey F9\n"},
  };
  for (Build build : {Build::Vga, Build::Hercules}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.screen) + (build == Build::Vga ? " (VGA)" : " (Hercules)"));
      const Run r = RunScript(c.keys + "close\n", build);
      EXPECT_TRUE(r.ended) << "status " << r.status;
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.stepsLeft, 0u);
      EXPECT_FALSE(Exists("DOC.TVK"));
      EXPECT_EQ(File("PERSDICT"), " ") << "nothing stored";
      fs::remove(root_ + "/PERSDICT");
    }
  }
}

// A changed document: the quit prompt asks, its answer is honoured, and
// then the run ends instead of going back to the Load File screen.
TEST_F(CloseRequest, ChangedDocumentAsksFirstAndEndsAfterTheAnswer) {
  struct Case {
    const char* name;
    std::string keys;  // after opening and typing into the document
    bool saved;
    int prompts;
  };
  const Case cases[] = {
      {"Enter saves", "close\nkey Enter\n", true, 1},
      {"Esc leaves unsaved", "close\nkey Esc\n", false, 1},
      {"other keys are dropped", "key Space\nclose\nkey Tab\nkey F1\nkey Esc\n", false, 1},
      {"asked twice: saved", "close\nclose\n", true, 1},
      {"Ctrl-U stays; the next close asks again", "close\nkey Ctrl-U\ntext y\nclose\nkey Enter\n", true, 2},
      {"a close while Alt-X asks ends the run", "key Alt-X\nclose\nkey Esc\n", false, 1},
      {"help is left first", "key F1\nclose\nkey Enter\n", true, 1},
      {"the pass is left first", "key Home\nkey F5\nclose\nkey Enter\n", true, 2},  // the dialog beeps too
  };
  for (Build build : {Build::Vga, Build::Hercules}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (build == Build::Vga ? " (VGA)" : " (Hercules)"));
      const Run r = RunScript(std::string(kOpen) + "key F10\ntext x\n" + c.keys, build);
      EXPECT_TRUE(r.ended) << "status " << r.status;
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.stepsLeft, 0u);
      EXPECT_EQ(r.prompts, c.prompts);
      EXPECT_EQ(Exists("DOC.TVK"), c.saved);
      if (c.saved) {
        EXPECT_EQ(File("DOC.TVK").substr(0, 1), "x");
      }
      fs::remove(root_ + "/DOC.TVK");
    }
  }
}

// Alt-X without a close still goes back to the Load File screen, where a
// close then ends the run.
TEST_F(CloseRequest, AltXAloneStillLeadsBackToTheLoadFileScreen) {
  const Run r = RunScript(std::string(kOpen) + "key F10\ntext x\nkey Alt-X\nkey Esc\nsnap back\nclose\n");
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.stepsLeft, 0u);
  EXPECT_TRUE(Exists("back.png")) << "the program was waiting at the Load File screen";
  EXPECT_FALSE(Exists("DOC.TVK"));
}

// A save that fails keeps the document open: the close is withdrawn, and
// the next one asks again.
TEST_F(CloseRequest, FailedSaveKeepsTheDocumentAndTheNextCloseAsksAgain) {
  fs::create_directory(root_ + "/DOC.TVK");  // the target is a folder: the save is refused
  const Run r = RunScript(std::string(kOpen) + "key F10\ntext x\nclose\nkey Enter\nkey Esc\nsnap kept\nclose\nkey Esc\n");
  EXPECT_TRUE(r.ended) << "status " << r.status;
  EXPECT_EQ(r.stepsLeft, 0u);
  EXPECT_EQ(r.prompts, 2);
  EXPECT_TRUE(fs::is_directory(root_ + "/DOC.TVK"));
}

}  // namespace
}  // namespace speller::test
