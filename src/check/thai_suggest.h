// Replacements for a Thai run that holds stops: strings within one or two
// Thai-aware edits of it that the matcher cuts into words with nothing left
// over, ranked by the cost of their edits and then by how frequent the
// word around the edit is.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spell/dictionary.h"
#include "spell/stop_finder.h"

namespace speller {

// How frequent each dictionary word is: its place in the word list, which
// is ordered most frequent first (0 the most frequent).
class WordRanks {
 public:
  // list: TIS-620 words, one a line (LF or CR LF).
  explicit WordRanks(std::string_view list = {});
  // The rank of a word, or kUnranked.
  uint32_t RankOf(std::string_view word) const;
  // The longest listed word of two bytes or more in t that holds byte p,
  // and its rank (the best rank among the longest): *length 0 and
  // kUnranked when none does.
  void LongestAround(std::string_view t, size_t p, size_t* length, uint32_t* rank) const;
  size_t longest() const { return longest_; }
  static constexpr uint32_t kUnranked = 0xFFFFFFFF;

 private:
  // A tree of the words' bytes; a node that ends a word holds its rank.
  struct Node {
    std::vector<std::pair<uint8_t, uint32_t>> next;
    uint32_t rank = kUnranked;
  };
  uint32_t Child(uint32_t node, uint8_t b) const;  // 0 for none
  std::vector<Node> nodes_ = std::vector<Node>(1);
  size_t longest_ = 0;
};

struct ThaiSuggestion {
  std::string text;  // TIS-620, the whole run replaced
  int cost = 0;
  size_t cover = 0;  // bytes of the longest listed word around the edit
  uint32_t rank = WordRanks::kUnranked;  // that word's rank
};

class ThaiSuggester {
 public:
  // personalIndex: the personal words arranged for many of them, or null.
  ThaiSuggester(const Dictionary& dictionary, const std::vector<std::string>& personalWords,
                const WordRanks& ranks, const PersonalWordIndex* personalIndex = nullptr)
      : dictionary_(dictionary), personalWords_(personalWords), ranks_(ranks), personalIndex_(personalIndex) {}

  // run: TIS-620 bytes of a Thai run; before, after: the characters just
  // outside it (0 for none), since the fixed rules look at them. At most
  // `most` replacements, best first; none when the run holds no stop.
  std::vector<ThaiSuggestion> Suggest(std::string_view run, uint8_t before, uint8_t after, int most) const;

 private:
  const Dictionary& dictionary_;
  const std::vector<std::string>& personalWords_;
  const WordRanks& ranks_;
  const PersonalWordIndex* personalIndex_;
};

// The edit cost of one change, for the tests: Thai-aware edits cost 1,
// any other 2.
int SubstitutionCost(uint8_t from, uint8_t to);

}  // namespace speller
