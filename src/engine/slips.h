// Slips of the pen: the signal that tells a typo from what it was typed
// as. A string one slip away from a frequent word is more likely that word
// mistyped than what it looks like when what it looks like is rare enough:
// an unknown piece beside a frequent word it nearly is (ไกล้, ใกล้), or one
// to three listed words that together are nearly one far more frequent
// word (ต้อง กาน, ต้องการ). Frequencies are word costs (word_list.h).
#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "engine/cover.h"
#include "engine/engine.h"
#include "engine/word_list.h"

namespace speller {

// The stop for the unknown bytes [a, b) of the line, whose run's pieces
// (in the line's positions) are given: a likely slip, over the piece and
// perhaps a word or two on either side, when a word of at most
// settings.slipWordCost lies one slip away; otherwise an unknown word.
EngineStop ClassifyUnknown(const WordList& words, const EngineSettings& settings, std::span<const uint8_t> line,
                           const std::vector<Piece>& pieces, size_t a, size_t b);

// The runs of one to three listed words of the pieces that are more likely
// one frequent word slipped, by the settings' margins; none overlap each
// other or the stops already taken.
std::vector<EngineStop> RealWordSlips(const WordList& words, const EngineSettings& settings,
                                      std::span<const uint8_t> line, const std::vector<Piece>& pieces,
                                      const std::vector<EngineStop>& taken);

}  // namespace speller
