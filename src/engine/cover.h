// The cover of a run of Thai: the words that account for it, chosen over
// the whole run at once. Of all the ways to cut the run into listed words
// and unknown pieces, the cover leaves the fewest bytes unknown; among those
// it takes the most likely words (the least sum of their costs), so that a
// common compound beats two rare pieces and a typo is not hidden by the
// first long word that happens to fit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/word_list.h"

namespace speller {

enum class PieceKind : uint8_t {
  Word,      // a word of the list (id)
  Personal,  // a word of the personal list (id in it)
  Unknown,   // bytes no word accounts for, from one place a word may begin to the next
  Sign,      // ๆ or ฯ after a word, ฯลฯ, and the letters written again for emphasis
};

struct Piece {
  uint32_t start = 0, end = 0;  // bytes of the run
  PieceKind kind = PieceKind::Unknown;
  int32_t id = -1;
};

struct CoverCosts {
  int wordPenalty = 150;    // added to each word's cost: fewer, longer words win ties
  int personalCost = 900;   // a personal word, as a word of middling frequency
  int unknownByte = 2000;   // each unknown byte, after the count of them
  // A letter written three times or more running (มากกกก, ค่าาาา) is
  // emphasis: the word ends at its first copy and the copies after it are
  // a sign, at this cost, so that a reading of real words still wins
  // (ชื่อ ออก). Negative: no emphasis.
  int emphasis = 800;
};

// Room a thread keeps from run to run for its work, given back after an
// unusually long run, so that one long line does not stay held.
template <class T>
void KeepRoomSmall(std::vector<T>& room) {
  if (room.capacity() > (size_t{1} << 16)) std::vector<T>().swap(room);
}

// Cuts run (Thai word bytes only) into pieces, in order, covering it whole.
// personal may be null.
std::vector<Piece> CoverRun(std::span<const uint8_t> run, const WordList& words, const WordList* personal,
                            const CoverCosts& costs = {});
// The same into pieces, whose room is used again.
void CoverRun(std::span<const uint8_t> run, const WordList& words, const WordList* personal, const CoverCosts& costs,
              std::vector<Piece>& pieces);

}  // namespace speller
