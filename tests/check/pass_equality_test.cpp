// The editor's F5 pass and speller-check stop at the same places: the pass
// is run on the script host with every misspelled-word dialog answered with
// Space, the stops it shows are read off the editor's state, and
// speller-check is run on the same file, with the same dictionary, PERSDICT
// and English checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <tuple>

#include "../display/font_test_util.h"
#include "check/checker.h"
#include "check_test_util.h"
#include "console/keyboard_input.h"
#include "files/code_tables.h"
#include "files/file_state.h"
#include "files/text_file.h"
#include "host/host_stop.h"
#include "platform/english_checker.h"
#include "platform/machine.h"
#include "shell/editor_commands.h"
#include "shell/program.h"
#include "spell/personal_dictionary.h"
#include "text/line_record.h"

namespace speller::checktest {
namespace {

// A stop: line number, 1-based byte (the column of speller-check, one
// character a byte in TIS-620 and the Kaset code), length in bytes.
using Stop = std::tuple<int, int, int>;

std::string Show(const std::vector<Stop>& stops) {
  std::ostringstream s;
  for (const auto& [line, byte, length] : stops) s << line << ":" << byte << "+" << length << " ";
  return s.str();
}

// Answers every misspelled-word dialog with Space and the end box with
// Enter, and writes down where the pass stood at each dialog and how far
// Space moved it.
class SpaceAnswerer final : public HostHooks {
 public:
  SpaceAnswerer(Machine& m, VirtualClock& clock, const EditorState& e) : m_(m), clock_(clock), e_(e) {}
  void KeyboardPolled(bool empty) override {
    clock_.Advance(1);
    if (++polls_ > 200'000'000) throw HostStop{124, "the pass did not end"};
    const auto& tones = m_.panel().tones();
    for (; seenTones_ < tones.size(); ++seenTones_) {
      const Tone& t = tones[seenTones_];
      if (t.hertz == 440 && t.lengthMs == 75) {  // the dialog's beep
        dialog_ = true;
        emptyPolls_ = 0;
        stops.emplace_back(e_.lineNumber, e_.cursorByte, 0);
      }
      if (t.hertz == 784 && t.lengthMs == 75) ending_ = true, emptyPolls_ = 0;  // the end box's second beep
    }
    if (measuring_ && (e_.lineNumber != std::get<0>(stops.back()) || e_.cursorByte != std::get<1>(stops.back()))) {
      std::get<2>(stops.back()) = e_.cursorByte - std::get<1>(stops.back());
      measuring_ = false;
    }
    // The dialog drops keys typed before it waits: a few empty polls first.
    if (!empty || (!dialog_ && !ending_) || ++emptyPolls_ < 3) return;
    if (dialog_) {
      m_.panel().TypeKey({' ', 0x39});
      dialog_ = false;
      measuring_ = true;
    } else {
      m_.panel().TypeKey({13, 0x1C});
      ending_ = false;
      finished = true;
    }
  }
  std::vector<Stop> stops;
  bool finished = false;

 private:
  Machine& m_;
  VirtualClock& clock_;
  const EditorState& e_;
  uint64_t polls_ = 0;
  size_t seenTones_ = 0;
  bool dialog_ = false, ending_ = false, measuring_ = false;
  int emptyPolls_ = 0;
};

// The pass on a document file of the folder, read by the editor's reader
// (and converted from the Kaset code as F9 converts it).
std::vector<Stop> PassStops(const Scratch& s, const std::string& name, bool kaset, bool utf8Drive = false) {
  MachineConfig config;
  std::string error;
  auto drives = MakeDriveMap("D=" + s.folder + (utf8Drive ? ":utf8" : ""), &error);
  EXPECT_TRUE(drives) << error;
  if (!drives) return {};
  drives->currentDrive = 3;
  config.drives = *drives;
  config.englishDictionary = kEnglish;
  VirtualClock clock;
  Machine machine(config, clock);
  machine.dos().SetEcho(false);
  auto p = std::make_unique<Program>(machine.pc(), Build::Vga);
  if (auto f = BuiltFont()) p->display.font = *f;
  EXPECT_TRUE(ReadDictionaryFile(BuiltDictionary(), p->dictionary, &error)) << error;
  SelectKeyboardServices(p->console);
  p->display.EnterGraphicsMode();
  EXPECT_EQ(p->display.PrerenderDialogs(), 1);
  DrawingSettings& d = p->display.settings;
  d.textColour = 14, d.textBackground = 1, d.highlightBackground = 4, d.boxFill = 0;
  EXPECT_TRUE(OpenPersonalDictionary(p->pc, p->personal));
  p->files.fileBuffer = std::make_unique<uint8_t[]>(kFileBufferSize);
  const int h = machine.dos().Open("D:\\" + name, Dos::Access::Read);
  EXPECT_GT(h, 0);
  EXPECT_EQ(ReadDocument(p->console, p->files, h), 1);
  machine.dos().Close(h);
  if (kaset)
    for (LineRecord* l = p->editor.topLine; l; l = l->next) KasetLineToTis(l->text.get());

  SpaceAnswerer answerer(machine, clock, p->editor);
  machine.panel().SetHooks(&answerer);
  try {
    CheckSpellingCommand(*p);
  } catch (const HostStop& stop) {
    ADD_FAILURE() << stop.message;
  }
  machine.panel().SetHooks(nullptr);
  EXPECT_TRUE(answerer.finished);
  ClosePersonalDictionary(p->pc.dos(), p->personal);
  FreeDocument(p->editor, p->pc.heap());
  return answerer.stops;
}

// speller-check's stops on the same file, from its FILE:LINE:COLUMN: WORD
// lines; in UTF-8 a column counts characters, and the word's length too.
std::vector<Stop> CheckStops(const Scratch& s, const std::string& name, const std::vector<std::string>& extra,
                             bool /*utf8*/ = false) {
  std::vector<std::string> args = {"-d", BuiltDictionary(), "-p", s.Path("PERSDICT"), "--english", kEnglish};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(s.Path(name));
  const Result r = RunCheck(args);
  EXPECT_EQ(r.err, "");
  std::vector<Stop> stops;
  std::istringstream lines(r.out);
  const std::string prefix = s.Path(name) + ":";
  for (std::string l; std::getline(lines, l);) {
    EXPECT_EQ(l.rfind(prefix, 0), 0u) << l;
    int line = 0, column = 0;
    size_t used = 0;
    std::istringstream fields(l.substr(prefix.size()));
    char colon;
    fields >> line >> colon >> column >> colon;
    used = prefix.size() + size_t(fields.tellg()) + 1;  // ": "
    const std::string word = l.substr(used);
    // The report is UTF-8 whatever the file's code; a word's length is in characters.
    const int length = int(T(word).size());
    stops.emplace_back(line, column, length);
  }
  EXPECT_EQ(r.status, stops.empty() ? 0 : 1);
  return stops;
}

TEST(PassAndSpellerCheck, FindTheSameStopsInTheDemoDocuments) {
  struct Case {
    const char* file;
    bool kaset;
  } cases[] = {{"MARKET.TXT", false}, {"LETTER.CKU", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Scratch s;
    WriteFile(s.Path(c.file), ReadFile(std::string(SPELLER_SOURCE_DIR) + "/demo/" + c.file));
    // A personal word the pass accepts by its covering rule.
    WriteFile(s.Path("PERSDICT"), " " + T("บรรณารักษ์") + "\r\nLoy\r\n");
    const std::vector<Stop> pass = PassStops(s, c.file, c.kaset);
    const std::vector<Stop> check = CheckStops(s, c.file, c.kaset ? std::vector<std::string>{"--kaset"}
                                                                   : std::vector<std::string>{});
    EXPECT_GE(pass.size(), 10u);  // the ten deliberate mistakes at least
    EXPECT_EQ(Show(check), Show(pass));
  }
}

// Random documents of real words (some with a letter changed), English
// words right and wrong, Thai and Arabic digits, punctuation, the fixed
// rules' cases, a personal word, and lines longer than the pass's 250-byte
// slices, with the editor's three kinds of line end.
std::string RandomDocument(std::mt19937& rng, const std::vector<std::string>& words,
                           const std::vector<std::string>& more = {}) {
  const std::vector<std::string> english = {"hello", "world", "the",  "qick", "brown", "foks", "Bangkok",
                                            "email", "teh",   "C++",  "OK",   "x",     "ab_cd"};
  std::vector<std::string> other = {" ", " ", " ", ".", ",", "(", ")", "-", "!", "?", "\"", "1,200",
                                    "8.00", T("๑๒๓"), T(" ณ "), T("ก."), T("ฯลฯ"), T("ๆ"), "\t"};
  other.insert(other.end(), more.begin(), more.end());
  auto pick = [&](const auto& v) { return v[rng() % v.size()]; };
  std::string doc;
  const int lines = 20 + int(rng() % 20);
  for (int l = 0; l < lines; ++l) {
    std::string line;
    const size_t target = rng() % 8 == 0 ? 260 + rng() % 500 : rng() % 120;
    while (line.size() < target) {
      const int kind = int(rng() % 10);
      if (kind < 6) {
        std::string w = pick(words);
        if (rng() % 6 == 0 && w.size() > 1) {
          const size_t at = rng() % w.size();
          if (rng() % 2) w.erase(at, 1);
          else w[at] = char(0xA1 + rng() % 46);
        }
        line += w;
      } else if (kind < 8) {
        line += pick(other);
      } else if (kind == 8) {
        line += " " + pick(english) + " ";
      } else {
        line += T("คุณสมชาย");  // the personal word, and a part of it
        if (rng() % 2) line += T("ชาย");
      }
    }
    doc += line;
    const int end = int(rng() % 6);
    doc += end < 4 ? "\r\n" : end == 4 ? "\r" : "\x8D\n";
  }
  return doc;
}

// The first 2000 words of the built word list, the frequent ones: random
// text of them reads like text.
std::vector<std::string> FrequentWords() {
  std::vector<std::string> words;
  std::istringstream list(ReadFile(std::string(SPELLER_SOURCE_DIR) + "/data/dict/words.txt"));
  for (std::string w; std::getline(list, w) && words.size() < 2000;)
    if (!w.empty()) words.push_back(w);
  return words;
}

TEST(PassAndSpellerCheck, FindTheSameStopsInRandomDocuments) {
  const std::vector<std::string> words = FrequentWords();
  ASSERT_EQ(words.size(), 2000u);
  std::mt19937 rng(20250112);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("document " + std::to_string(round));
    Scratch s;
    const std::string doc = RandomDocument(rng, words);
    WriteFile(s.Path("DOC.TXT"), doc);
    WriteFile(s.Path("PERSDICT"), " " + T("คุณสมชาย") + "\r\n");
    const std::vector<Stop> pass = PassStops(s, "DOC.TXT", false);
    EXPECT_FALSE(pass.empty());
    EXPECT_EQ(Show(CheckStops(s, "DOC.TXT", {"-e", "tis-620"})), Show(pass));
    // The same text in UTF-8: characters are counted, not bytes, so the
    // stops stand at the same columns.
    WriteFile(s.Path("DOC.UTF"), TisToCode(doc, TextCode::Utf8));
    EXPECT_EQ(Show(CheckStops(s, "DOC.UTF", {}, true)), Show(pass));
  }
}

// UTF-8 of today on a drive marked for it: the editor keeps the characters
// TIS-620 lacks at free bytes (a zero width space at 0x8B), speller-check
// reads a zero width space as a space and the others as no letters; the
// pass and the check stop at the same places, in the same columns.
TEST(PassAndSpellerCheck, FindTheSameStopsInUtf8WithCharactersTis620Lacks) {
  const std::vector<std::string> words = FrequentWords();
  ASSERT_EQ(words.size(), 2000u);
  // Stand-ins in the TIS-620 text for what the UTF-8 file holds instead.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"\x01", "\xE2\x80\x8B"},      // ZERO WIDTH SPACE, between words
      {"\x02", "\xE2\x80\x8B" + TisToCode(T("ณ"), TextCode::Utf8) + "\xE2\x80\x8B"},  // a lone ณ between them
      {"\x03", "\xE2\x80\x9C"}, {"\x04", "\xE2\x80\x9D"}, {"\x05", "\xE2\x80\xA6"}, {"\x06", "\xE2\x80\x94"},
      {"\x0E", "caf\xC3\xA9"}, {"\x0F", "\xE2\x82\xAC"}, {"\x10", "\xF0\x9F\x98\x80"},
      {"\x11", "\xE2\x82\xAC" + TisToCode(T("ณ"), TextCode::Utf8) + "\xE2\x82\xAC"},  // between two no-letters
  };
  std::vector<std::string> more;
  for (const auto& k : kept)
    for (int i = 0; i < 3; ++i) more.push_back(k.first);
  std::mt19937 rng(20250620);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("document " + std::to_string(round));
    Scratch s;
    const std::string tis = RandomDocument(rng, words, more);
    std::string utf8;
    for (char c : tis) {
      const auto k = std::find_if(kept.begin(), kept.end(), [&](const auto& p) { return p.first[0] == c; });
      utf8 += k != kept.end() ? k->second : TisToCode(std::string(1, c), TextCode::Utf8);
    }
    WriteFile(s.Path("DOC.TXT"), utf8);
    WriteFile(s.Path("PERSDICT"), " " + T("คุณสมชาย") + "\r\n");
    const std::vector<Stop> pass = PassStops(s, "DOC.TXT", false, /*utf8Drive=*/true);
    EXPECT_FALSE(pass.empty());
    EXPECT_EQ(Show(CheckStops(s, "DOC.TXT", {"--as-editor"}, true)), Show(pass));
  }
}

}  // namespace
}  // namespace speller::checktest
