// Where the spell check stops: the rules of the F5 pass without its screen
// and keys, shared by the pass and by speller-check. A line is walked step
// by step from a position: each step translates at most 250 bytes from
// there (ending the slice before a word the 250th byte would cut), asks the
// matcher for the first span and decides what becomes of it (checked again
// from the span with the whole rest of the line in view, accepted by the
// English checker, accepted by a fixed rule or a personal word, or a stop
// that the user is shown).
#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "spell/dict_code.h"
#include "spell/dictionary.h"

namespace speller {

// The English checker as the rules ask it: true when the Latin word (the
// span's bytes) is accepted, and for every word when no checker is there.
class LatinWordChecker {
 public:
  virtual ~LatinWordChecker() = default;
  virtual bool Accepts(std::span<const uint8_t> word) = 0;
};

// A checker of Thai beside the pass (the machine's resident engine, asked
// with SPELLER_CHECKER=full): the first stop of the line that ends at or
// after `from`, the whole line in view.
class ThaiStopSource {
 public:
  virtual ~ThaiStopSource() = default;
  virtual bool NextStop(std::span<const uint8_t> line, size_t from, size_t* start, size_t* length) = 0;
};

enum class CheckStepKind : uint8_t {
  LineEnd,         // the position is at the line's end: nothing to check
  LineClean,       // no span in the rest of the line
  NextSlice,       // no span in a slice of a longer rest: go on spanStart bytes further
  Recheck,         // a span inside a slice cut short: check again from the span
  LatinAccepted,   // the English checker accepts the Latin word
  AcceptedByRule,  // a letter before a full stop, a personal word, a lone ณ
  Stop,            // nothing accepts the span
};

struct CheckStep {
  CheckStepKind kind = CheckStepKind::LineEnd;
  int spanStart = 0;   // bytes from the position to the span (NextSlice: to the next slice)
  int spanLength = 0;  // bytes, at least 1 where there is a span
};

// The personal words arranged for the covering rule (PersonalWordCovers):
// a tree of their bytes, walked from each place a word covering the
// stretch could start, so that a question costs the same for ten words and
// for a hundred thousand. Words are only ever added.
class PersonalWordIndex {
 public:
  PersonalWordIndex() : nodes_(1) {}
  void Add(std::string_view word);
  // The same answer as PersonalWordCovers on the words added.
  bool Covers(std::span<const uint8_t> block, size_t at, int length) const;

 private:
  // A node's children: a few in order of their bytes, or, for a node with
  // many (near the root, where every walk begins), a table by byte.
  struct Node {
    std::vector<std::pair<uint8_t, uint32_t>> next;
    int32_t table = -1;  // index in tables_, or -1
    bool word = false;
  };
  static constexpr size_t kTableFrom = 8;  // children that make a node take a table
  uint32_t Child(uint32_t node, uint8_t b) const;  // 0 for none
  void AddChild(uint32_t node, uint8_t b, uint32_t child);
  std::vector<Node> nodes_;
  std::vector<std::array<uint32_t, 256>> tables_;
  size_t longest_ = 0;
};

struct StopRules {
  const Dictionary& dictionary;
  const std::vector<std::string>& personalWords;  // TIS-620 bytes of each word
  LatinWordChecker* english = nullptr;            // nullptr: every Latin word passes
  // nullptr: Thai is cut by the matcher in slices, as the pass always did;
  // otherwise its stops come from here and the matcher finds Latin words.
  ThaiStopSource* thai = nullptr;
  // The same words arranged for many of them: when given, the covering rule
  // asks it instead of walking personalWords.
  const PersonalWordIndex* personalIndex = nullptr;
};

// block: a line's TIS-620 bytes followed by at least one zero byte (the
// editor's line block); at: 0-based position in it. One step of the pass.
// With rules.thai, a step is the nearer of the Thai source's next stop and
// the next Latin word the matcher reports, never a slice.
CheckStep NextCheckStep(const StopRules& rules, std::span<const uint8_t> block, size_t at);

// Where a slice of the first 250 bytes of a longer rest (slice: those bytes
// in the dictionary code; rest: the line's TIS-620 bytes from the slice's
// start) is to end so that no word is cut: after the last byte that is no
// part of a run of letters when the 250th byte and the one after it both
// are, else 250 (also when one run fills the slice).
size_t SliceEnd(std::span<const uint8_t, kCheckBufferSize> slice, std::span<const uint8_t> rest);

// The position n bytes on, as the pass moves its cursor: it stops at the
// line's terminator and at the block's last byte.
size_t AdvancePosition(std::span<const uint8_t> block, size_t at, int n);

// A stop found by NextStop: 0-based start in the block and length in bytes.
struct StopSpan {
  size_t start = 0;
  int length = 0;
};

// Walks the steps from `at` as the pass does when every stop is skipped,
// up to the next stop. true with the stop and *next (where the walk goes on
// after skipping it); false at the line's end.
bool NextStop(const StopRules& rules, std::span<const uint8_t> block, size_t at, StopSpan* stop,
              size_t* next);

// The stops NextStop makes on Latin words (those that start with a Latin
// letter) over the whole line from its start, found without the walk
// through its Thai where the line makes that sure to give the same: no
// Thai byte stands right before a run of Latin letters (the line's start,
// a space, a digit or a sign does) and each run is shorter than a slice, and the line holds no DEL (which ends the
// text the matcher sees) and none of [ \ ] ^ _ ` (which it reads on in an
// English run). The English checker is asked what NextStop would ask, in
// the same order. false, with nothing asked and nothing in *stops, when the
// line needs the walk.
bool LatinStopsWithoutWalk(const StopRules& rules, std::span<const uint8_t> block, std::vector<StopSpan>* stops);

// true when the pass would stop on the span of `length` bytes at `at` if
// the English checker accepted every Latin word and no personal word were
// stored: the span does not start with a Latin letter that the English
// checker would be asked about, and no fixed rule accepts it. The measuring
// tools count their spans with it. `line` needs no terminating zero.
bool StopsOnFixedRules(std::span<const uint8_t> line, size_t at, int length);

// true when a word of `words` covers the stretch of `length` bytes at `at`:
// the stretch occurs inside the word and the line's bytes around it match
// the rest of the word. A stretch ending in a space is looked up without
// the space; bytes before the block never match.
bool PersonalWordCovers(const std::vector<std::string>& words, std::span<const uint8_t> block, size_t at,
                        int length);

}  // namespace speller
