// The display leaves a window row or a digit of the big counter alone when it
// is asked to show again what it shows (ShownScreen). Random key sequences on
// documents of real text, in both builds, with that knowledge used and with
// it switched off: at every keyboard poll and every delay the host must see
// the same picture, and after every key the card's whole memory (the kept
// band, the dialog image, page 0), the tones and the document must be the
// same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <string_view>

#include "../display/font_test_util.h"
#include "../spell/dict_test_util.h"
#include "console/keyboard_input.h"
#include "platform/machine.h"
#include "shell/idle_work.h"
#include "shell/key_dispatch.h"
#include "shell/program.h"
#include "shell/status_row.h"
#include "spell/personal_dictionary.h"
#include "text/line_record.h"

namespace speller {
namespace {

namespace fs = std::filesystem;

// A hash of bytes of the card (the library's, which runs fast in any build).
template <typename T>
uint64_t Hash(std::span<const T> bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size_bytes()));
}

// What the host sees: the picture is made of these bytes and flags alone.
uint64_t ShownFingerprint(Machine& m, Build build) {
  if (build == Build::Vga) return m.vga().graphics() ? Hash(m.vga().Planes().first(38400)) : 1;
  const HerculesCard& c = m.hercules();
  if (!c.graphics() || !c.videoEnabled()) return 2;
  return Hash(c.Memory().subspan(size_t(c.shownPage()) * HerculesCard::kPageSize, HerculesCard::kPageSize));
}

uint64_t WholeMemory(Machine& m) { return Hash(m.vga().Planes()) ^ (Hash(m.hercules().Memory()) * 31); }

// Notes what the host sees at every poll and delay; while the program is
// inside a command it answers each empty poll with a key, so that every box
// and dialog gets answered the same way in both runs.
class Observer final : public HostHooks {
 public:
  Observer(Machine& m, Build build) : machine_(m), build_(build) {}
  void KeyboardPolled(bool empty) override {
    seen.push_back(ShownFingerprint(machine_, build_));
    if (!empty || !answering) return;
    static const KeyStroke answers[] = {{' ', 0x39}, {27, 0x01}, {13, 0x1C}, {0, 0x4B}, {0, 0x4D}, {0, 0x3E}};
    machine_.panel().TypeKey(answers[rng() % std::size(answers)]);
  }
  void Delayed(uint32_t) override { seen.push_back(ShownFingerprint(machine_, build_)); }
  std::vector<uint64_t> seen;
  bool answering = false;
  std::mt19937 rng{77};

 private:
  Machine& machine_;
  Build build_;
};

struct Editor {
  Editor(Build build, bool known, const std::vector<std::string>& lines, const std::string& folder)
      : build(build) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string error;
    auto drives = MakeDriveMap("D=" + folder, &error);
    EXPECT_TRUE(drives) << error;
    drives->currentDrive = 3;
    config.drives = *drives;
    if (build == Build::Hercules) config.videoMode = 7;
    machine = std::make_unique<Machine>(config, clock);
    machine->dos().SetEcho(false);
    p = std::make_unique<Program>(machine->pc(), build);
    if (auto f = BuiltFont()) p->display.font = *f;
    std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() > kDictIndexBytes) p->dictionary = *dicttest::FromFileBytes(file);
    p->display.shown.enabled = known;
    host = std::make_unique<Observer>(*machine, build);
    machine->panel().SetHooks(host.get());
    SelectKeyboardServices(p->console);
    p->display.EnterGraphicsMode();
    EXPECT_TRUE(p->display.PrerenderDialogs());
    EXPECT_EQ(OpenPersonalDictionary(p->pc, p->personal), 1);
    LineRecord* prev = nullptr;
    for (const std::string& text : lines) {
      LineRecord* line = NewLineRecord(p->pc.heap(), int32_t(text.size()));
      std::copy(text.begin(), text.end(), line->text.get());
      line->flags = uint8_t(text.size() % 5 == 0 ? kSoftEnd : 0);
      line->prev = prev;
      if (prev) prev->next = line;
      else p->editor.topLine = line;
      prev = line;
    }
    p->editor.currentLine = p->editor.topLine;
    SetInputLanguage(p->console, true);
    DrawEditorScreen(*p);
  }
  ~Editor() {
    ClosePersonalDictionary(p->pc.dos(), p->personal);
    machine->panel().SetHooks(nullptr);
  }
  // One key as the key loop takes it: the key and whatever it left queued,
  // then the idle work (run twice on Hercules, where it runs at every idle
  // moment).
  void Press(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) EnqueueKey(p->console, b);
    host->answering = true;
    for (int n = 0; n < 200 && p->keys.queue.read != p->keys.queue.write; ++n) {
      p->console.redrawPending |= 1;
      HandleKey(*p);
    }
    host->answering = false;
    ClearKeyQueue(p->console);
    FlushKeyboard(p->console);
    for (int i = build == Build::Hercules ? 2 : 1; i > 0; --i) IdleWork(*p);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    const LineRecord* l = p->editor.currentLine;
    while (l && l->prev) l = l->prev;
    for (; l; l = l->next) v.emplace_back(reinterpret_cast<const char*>(l->text.get()));
    return v;
  }

  Build build;
  VirtualClock clock;
  MachineConfig config;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> p;
  std::unique_ptr<Observer> host;
};

std::vector<std::string> DemoLines() {
  std::ifstream in(SPELLER_SOURCE_DIR "/demo/MARKET.TXT", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A key: a typed byte, an editing control, a movement, or one of the keys
// that open boxes and dialogs (F1, F4, F5, F9, F10, Ins).
std::vector<uint8_t> RandomKey(std::mt19937& rng) {
  static const uint8_t text[] = {'a', ' ', 0xA1, 0xA2, 0xB9, 0xD2, 0xD4, 0xE8, 0xE9, 0xC1, 0xE0};
  static const uint8_t control[] = {2, 4, 5, 8, 13, 18, 19, 21, 24, 25};
  static const uint8_t moves[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x53, 0x73, 0x74};
  static const uint8_t boxes[] = {0x3B, 0x3E, 0x3F, 0x43, 0x44, 0x52};
  const int kind = int(rng() % 20);
  if (kind < 7) return {text[rng() % std::size(text)]};
  if (kind < 11) return {control[rng() % std::size(control)]};
  if (kind < 18) return {0, moves[rng() % std::size(moves)]};
  return {0, boxes[rng() % std::size(boxes)]};
}

TEST(ShownScreen, RowsAndDigitsLeftAloneLookAsIfDrawnAgain) {
  const std::vector<std::string> demo = DemoLines();
  ASSERT_FALSE(demo.empty());
  std::mt19937 rng(1406);
  // A folder of this run's own: other runs of the suite share the machine.
  std::string scratch = (fs::temp_directory_path() / "shown-screen-XXXXXX").string();
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  const std::string base = scratch + "/";
  for (Build build : {Build::Vga, Build::Hercules}) {
    for (int doc = 0; doc < 4; ++doc) {
      // 1 to 40 lines of the sample document from a random place.
      std::vector<std::string> lines;
      const size_t from = rng() % demo.size();
      for (size_t n = 1 + rng() % 40, i = from; n > 0; --n, i = (i + 1) % demo.size()) lines.push_back(demo[i]);
      Editor known(build, true, lines, base + "known");
      Editor drawn(build, false, lines, base + "drawn");
      for (int key = 0; key < 120; ++key) {
        const std::vector<uint8_t> bytes = RandomKey(rng);
        known.Press(bytes);
        drawn.Press(bytes);
        const std::string where = "build " + std::to_string(int(build)) + " doc " + std::to_string(doc) +
                                  " key " + std::to_string(key) + " (" + std::to_string(bytes.back()) + ")";
        const auto& a = known.host->seen;
        const auto& b = drawn.host->seen;
        ASSERT_EQ(a.size(), b.size()) << where << ": not the same polls and delays";
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
        ASSERT_TRUE(diff.first == a.end()) << where << ": the host saw another picture at observation "
                                           << (diff.first - a.begin());
        ASSERT_EQ(WholeMemory(*known.machine), WholeMemory(*drawn.machine)) << where;
        ASSERT_EQ(known.machine->speaker().tones().size(), drawn.machine->speaker().tones().size()) << where;
        ASSERT_EQ(known.Lines(), drawn.Lines()) << where;
      }
      // The knowledge was used: fewer writes for the same pictures.
      if (build == Build::Vga) EXPECT_LT(known.machine->vga().writes(), drawn.machine->vga().writes());
      else EXPECT_LT(known.machine->hercules().writes(), drawn.machine->hercules().writes());
    }
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace speller
