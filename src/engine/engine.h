// The checker's own engine: where a line of Thai has stops, of which kind,
// and what to put in their place. It reads TIS-620 bytes and knows nothing
// of files, codes or screens; it needs no threads, and its word list may be
// a mapped file or a block of memory.
//
// A line is read as runs of Thai (line_tokens.h). Each run is covered by
// the words of the list as a whole (cover.h); what no word covers is a stop,
// unless a fixed rule accepts it: a few consonants before a full stop (an
// abbreviation: พ.ศ., กทม.), one consonant or ณ standing alone, ๆ and ฯ
// after a word, ฯลฯ, a letter written again and again for emphasis.
// Then the covered words are weighed against their neighbours: one to three
// words that a single slip of the pen would make of one far more frequent
// word (ต้องกาน for ต้องการ, น่าลัก for น่ารัก) are a stop too.
//
// Two kinds of stop: a likely slip, which comes with the word the writer
// most likely meant, and an unknown word, which is well formed but not in
// the list (perhaps a name or a loanword).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cover.h"
#include "engine/line_tokens.h"
#include "engine/word_list.h"

namespace speller {

enum class EngineStopKind : uint8_t { Slip, Unknown };

struct EngineStop {
  size_t start = 0, length = 0;  // bytes of the line
  EngineStopKind kind = EngineStopKind::Unknown;
  std::string likely;  // a slip's most likely meaning, in place of the stop's bytes (TIS-620)
};

// A replacement of bytes [from, to) of the line by text (TIS-620).
struct EngineSuggestion {
  size_t from = 0, to = 0;
  std::string text;
  int score = 0;  // lower is better
};

struct EngineSettings {
  CoverCosts cover;
  // How much more likely (in word-cost units) the frequent word must be
  // than the words it would have been slipped into, for one, two and three
  // words; a very large margin turns the signal off.
  int slipMargin[3] = {1000, 500, 400};
  // An unknown piece is a likely slip when a word at most this costly lies
  // one slip away from it.
  int slipWordCost = 1000;
  // Unknown pieces at most this many bytes apart are one stop.
  size_t joinGap = 2;
  // A word of at most three bytes beside an unknown piece, and at least
  // this costly, is taken for a part of the unknown word (at most two on
  // either side).
  int partCost = 900;
  // A suggestion that reads as two words or more over its stop is offered
  // only when none of them is a word of one or two bytes costlier than
  // this: the lists hold many syllables of longer words as words of their
  // own (นุ, ทิ, รม), and a split into them is no word anybody writes.
  int fragmentCost = 1000;
  // Nor, unless it reads nearly as well as the best suggestion (its score
  // at most uncommonMargin above the first one's), when one of them is
  // uncommon: costlier than uncommonCost, or than uncommonShortCost for a
  // word of one or two bytes. The lists hold rare words and syllables that
  // a stop's letters fall into (ครอบ คัส, มา ธาร นะ, ต่าง ประ เม ส for
  // ต่างประเทส); such a split is the writer's word only when nothing
  // reads much better (ไม้ ฝาง for ไ้มฝาง).
  int uncommonCost = 1000;
  int uncommonShortCost = 800;
  int uncommonMargin = 600;
};

// Whether a fixed rule accepts the unknown bytes [a, b) of a run of the
// line: ณ standing alone, one consonant standing alone (a letter named or
// used as a label: ข้อ ก, ก-ฮ, a menu's access key), or at most five
// consonants ending the run before a full stop (พ.ศ., กทม., ดร.), those
// after the unknown bytes included.
bool FixedRuleAccepts(std::span<const uint8_t> line, ByteRange run, size_t a, size_t b);

class Engine {
 public:
  explicit Engine(const WordList& words, EngineSettings settings = {}) : words_(words), settings_(settings) {}

  // Words of the user's own (a list built from PERSDICT), or null.
  void SetPersonal(const WordList* personal) { personal_ = personal; }
  const EngineSettings& settings() const { return settings_; }
  void SetSettings(const EngineSettings& s) { settings_ = s; }
  const WordList& words() const { return words_; }

  // Every stop of the line, in order.
  void FindStops(std::span<const uint8_t> line, std::vector<EngineStop>& stops) const;

  // Replacements for a stop found on the line, best first, at most `most`:
  // each a word of the list, or common words of it, written in place of
  // the stop's bytes and perhaps the letters around it; over the stretch
  // that the stop and all of them change, each reads so.
  std::vector<EngineSuggestion> Suggest(std::span<const uint8_t> line, const EngineStop& stop, int most) const;

  // The pieces of a run's cover, in the run's own positions.
  std::vector<Piece> ReadRun(std::span<const uint8_t> run) const;

 private:
  void RunStops(std::span<const uint8_t> line, ByteRange run, std::vector<EngineStop>& stops) const;

  const WordList& words_;
  const WordList* personal_ = nullptr;
  EngineSettings settings_;
};

}  // namespace speller
