#include "check/thai_suggest.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <span>

#include "engine/edits.h"
#include "spell/stop_finder.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

constexpr uint8_t kSaraAa = 0xD2, kSaraAm = 0xD3, kNikhahit = 0xED;  // า ำ ํ

// Letters an edit may bring in: the consonants in use (not ฃ ฅ ฦ, which
// the dictionary code turns into spaces), the vowels and the marks.
std::vector<uint8_t> MakeAlphabet() {
  std::vector<uint8_t> a;
  for (int b = 0xA1; b <= 0xCE; ++b)
    if (b != 0xA3 && b != 0xA5 && b != 0xC6) a.push_back(uint8_t(b));
  for (int b : {0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9}) a.push_back(uint8_t(b));
  for (int b = 0xE0; b <= 0xE4; ++b) a.push_back(uint8_t(b));
  for (int b = 0xE7; b <= 0xEC; ++b) a.push_back(uint8_t(b));
  return a;
}
const std::vector<uint8_t>& Alphabet() {
  static const std::vector<uint8_t> a = MakeAlphabet();
  return a;
}

bool IsMark(uint8_t b) { return IsNonSpacingMark(b) != 0; }

// Where the stops of a candidate lie, in the candidate's own positions.
struct Verdict {
  bool clean = true;
  size_t firstStop = 0;
};

class Judge {
 public:
  Judge(const StopRules& rules, uint8_t before, uint8_t after) : rules_(rules), before_(before), after_(after) {}

  Verdict operator()(std::string_view candidate) {
    block_.clear();
    if (before_) block_.push_back(before_);
    const size_t from = block_.size();
    block_.insert(block_.end(), candidate.begin(), candidate.end());
    const size_t to = block_.size();
    if (after_) block_.push_back(after_);
    block_.resize(16 * ((block_.size() + 17) / 16), 0);
    Verdict v;
    size_t at = 0;
    StopSpan stop;
    while (NextStop(rules_, block_, at, &stop, &at)) {
      if (stop.start + size_t(stop.length) <= from || stop.start >= to) continue;
      if (v.clean) v.firstStop = stop.start > from ? stop.start - from : 0;
      v.clean = false;
      break;
    }
    return v;
  }

 private:
  const StopRules& rules_;
  uint8_t before_, after_;
  std::vector<uint8_t> block_;
};

// Whether every vowel or mark written above or below a letter, and SARA AM,
// stands on a consonant or on such a mark: a suggestion must be Thai that
// can be written, even where the dictionary code would read a stray mark
// as a space and so let it pass.
bool WellFormed(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    const uint8_t b = uint8_t(t[i]);
    if (!IsNonSpacingMark(b) && b != kSaraAm) continue;
    if (i == 0) return false;
    const uint8_t p = uint8_t(t[i - 1]);
    if (!(p >= 0xA1 && p <= 0xCE) && !IsNonSpacingMark(p)) return false;
  }
  return true;
}

struct Candidate {
  std::string text;
  int cost = 0;
  size_t at = 0;  // where its (last) edit stands
};

// The bytes of candidates a word's suggestions may judge: the matcher reads
// about 80 MB a second, so this bounds a word to a few milliseconds.
constexpr size_t kJudgedBytes = size_t(48) << 10;

// Every edit of s within [lo, hi) (insertions up to hi), with its cost,
// handed to `take` unless it costs more than `budget`.
template <typename Take>
void ForEachEdit(const std::string& s, size_t lo, size_t hi, int budget, Take take) {
  std::string t;
  for (size_t i = lo; i <= hi && i <= s.size(); ++i) {
    // Insertions before s[i].
    for (uint8_t y : Alphabet()) {
      const int cost = IsMark(y) ? 1 : 2;
      if (cost > budget) continue;
      t = s;
      t.insert(t.begin() + long(i), char(y));
      take(t, cost, i);
    }
    if (i >= hi || i >= s.size()) continue;
    const uint8_t x = uint8_t(s[i]);
    // Deletion.
    {
      const bool doubled = (i > 0 && s[i - 1] == s[i]) || (i + 1 < s.size() && s[i + 1] == s[i]);
      const int cost = IsMark(x) || doubled ? 1 : 2;
      if (cost <= budget) {
        t = s;
        t.erase(t.begin() + long(i));
        take(t, cost, i);
      }
    }
    // Replacement.
    for (uint8_t y : Alphabet()) {
      if (y == x) continue;
      const int cost = LikelyConfused(x, y) ? 1 : 2;
      if (cost > budget) continue;
      t = s;
      t[i] = char(y);
      take(t, cost, i);
    }
    // SARA AM typed as NIKHAHIT and SARA AA (with a tone mark between them
    // or not), as some keyboards and copied PDF text give it: one edit to
    // the single character the words are stored with.
    if (x == kNikhahit) {
      const bool tone = i + 2 < s.size() && IsToneMark(uint8_t(s[i + 1])) && uint8_t(s[i + 2]) == kSaraAa;
      if ((tone || (i + 1 < s.size() && uint8_t(s[i + 1]) == kSaraAa)) && budget >= 1) {
        t = s;
        if (tone) t.replace(i, 3, {s[i + 1], char(kSaraAm)});
        else t.replace(i, 2, 1, char(kSaraAm));
        take(t, 1, i);
      }
    }
    // Two neighbours swapped; marks typed in the wrong order cost less.
    if (i + 1 < s.size() && s[i] != s[i + 1]) {
      const int cost = IsMark(x) && IsMark(uint8_t(s[i + 1])) ? 1 : 2;
      if (cost <= budget) {
        t = s;
        std::swap(t[i], t[i + 1]);
        take(t, cost, i);
      }
    }
  }
}

}  // namespace

WordRanks::WordRanks(std::string_view list) {
  uint32_t rank = 0;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find('\n', at);
    if (end == std::string_view::npos) end = list.size();
    std::string_view w = list.substr(at, end - at);
    if (!w.empty() && w.back() == '\r') w.remove_suffix(1);
    if (!w.empty()) {
      uint32_t node = 0;
      for (const char c : w) {
        uint32_t child = Child(node, uint8_t(c));
        if (child == 0) {
          child = uint32_t(nodes_.size());
          nodes_.emplace_back();
          auto& next = nodes_[node].next;
          next.insert(std::lower_bound(next.begin(), next.end(), uint8_t(c),
                                       [](const auto& e, uint8_t x) { return e.first < x; }),
                      {uint8_t(c), child});
        }
        node = child;
      }
      // A word listed twice keeps its first, better rank.
      if (nodes_[node].rank == kUnranked) nodes_[node].rank = rank;
      ++rank;
      longest_ = std::max(longest_, w.size());
    }
    at = end + 1;
  }
}

uint32_t WordRanks::Child(uint32_t node, uint8_t b) const {
  const auto& next = nodes_[node].next;
  const auto it = std::lower_bound(next.begin(), next.end(), b, [](const auto& e, uint8_t x) { return e.first < x; });
  return it != next.end() && it->first == b ? it->second : 0;
}

uint32_t WordRanks::RankOf(std::string_view word) const {
  uint32_t node = 0;
  for (const char c : word)
    if ((node = Child(node, uint8_t(c))) == 0) return kUnranked;
  return word.empty() ? kUnranked : nodes_[node].rank;
}

void WordRanks::LongestAround(std::string_view t, size_t p, size_t* length, uint32_t* rank) const {
  *length = 0;
  *rank = kUnranked;
  for (size_t i = p + 1 > longest_ ? p + 1 - longest_ : 0; i <= p && i < t.size(); ++i) {
    uint32_t node = 0;
    for (size_t j = i; j < t.size() && (node = Child(node, uint8_t(t[j]))) != 0; ++j) {
      const size_t n = j + 1 - i;
      if (j < p || n < 2 || nodes_[node].rank == kUnranked) continue;
      if (n > *length || (n == *length && nodes_[node].rank < *rank)) *length = n, *rank = nodes_[node].rank;
    }
  }
}

int SubstitutionCost(uint8_t from, uint8_t to) {
  return LikelyConfused(from, to) ? 1 : 2;
}

std::vector<ThaiSuggestion> ThaiSuggester::Suggest(std::string_view runView, uint8_t before, uint8_t after,
                                                   int most) const {
  std::vector<ThaiSuggestion> out;
  const std::string run(runView);
  if (run.empty() || most <= 0) return out;
  const StopRules rules{dictionary_, personalWords_, nullptr, nullptr, personalIndex_};
  Judge judge(rules, before, after);
  const Verdict original = judge(run);
  if (original.clean) return out;

  // The longest listed word around the edit, and its rank.
  auto wordAround = [&](const std::string& t, size_t at, ThaiSuggestion& s) {
    ranks_.LongestAround(t, std::min(at, t.empty() ? 0 : t.size() - 1), &s.cover, &s.rank);
  };

  // Each candidate is judged once, and no more of them than the budget of
  // bytes allows, so that a word's suggestions cost a bounded time however
  // long its run is.
  // (Candidates are told apart by a 64-bit hash: two that share one only
  // lose the second a place.)
  std::unordered_set<uint64_t> judged;
  size_t budget = kJudgedBytes;
  auto judgeOnce = [&](const std::string& t, Verdict* v) {
    if (t.size() > budget || !judged.insert(std::hash<std::string>{}(t)).second) return false;
    budget -= t.size();
    *v = judge(t);
    return true;
  };

  // The clean candidates: the cheapest edits that give each, and where.
  std::unordered_map<std::string, Candidate> found;
  auto keep = [&](const std::string& t, int cost, size_t at) {
    if (!WellFormed(t)) return;
    auto [it, added] = found.try_emplace(t, Candidate{t, cost, at});
    if (!added && cost < it->second.cost) it->second = Candidate{t, cost, at};
  };

  // One edit, near the first stop: the failure shows itself where the
  // matcher gives up, a little after the letter that is wrong.
  constexpr size_t kMargin = 3;
  auto window = [&](const std::string& s, size_t stop, size_t* lo, size_t* hi) {
    *lo = stop > kMargin ? stop - kMargin : 0;
    *hi = std::min(s.size(), stop + 2 * kMargin + 2);
  };
  size_t lo, hi;
  window(run, original.firstStop, &lo, &hi);
  std::vector<Candidate> partial;
  judged.insert(std::hash<std::string>{}(run));
  // The cheap edits first, so that the budget, where it runs out, has
  // judged the likelier ones.
  for (const int most : {1, 2})
    ForEachEdit(run, lo, hi, most, [&](const std::string& t, int cost, size_t at) {
      Verdict v;
      if (!judgeOnce(t, &v)) return;
      if (v.clean) {
        keep(t, cost, at);
      } else if (v.firstStop > original.firstStop || v.firstStop > at + 1) {
        // The edit mended the run up to a later failure: a second edit may
        // mend that too.
        partial.push_back({t, cost, v.firstStop});
      }
    });

  // Two edits: the cheapest partial mends, each given one more edit near
  // where it still fails, at most three in cost altogether.
  constexpr size_t kPartials = 6;
  std::stable_sort(partial.begin(), partial.end(),
                   [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  if (partial.size() > kPartials) partial.resize(kPartials);
  for (const Candidate& p : partial) {
    window(p.text, p.at, &lo, &hi);
    ForEachEdit(p.text, lo, hi, 3 - p.cost, [&](const std::string& t, int cost, size_t at) {
      Verdict v;
      if (judgeOnce(t, &v) && v.clean) keep(t, p.cost + cost, at);
    });
  }

  // The cheapest, and among those that cost as much as the last one kept,
  // those that make a longer word, then the more frequent word.
  std::vector<Candidate> cheapest;
  for (auto& [text, c] : found) cheapest.push_back(std::move(c));
  std::sort(cheapest.begin(), cheapest.end(), [](const Candidate& a, const Candidate& b) {
    return a.cost != b.cost ? a.cost < b.cost : a.text < b.text;
  });
  for (const Candidate& c : cheapest) {
    if (out.size() >= size_t(most) && c.cost > out.back().cost) break;  // no word of its cost can be kept
    ThaiSuggestion s{c.text, c.cost, 0, WordRanks::kUnranked};
    wordAround(c.text, c.at, s);
    out.push_back(std::move(s));
  }
  std::sort(out.begin(), out.end(), [](const ThaiSuggestion& a, const ThaiSuggestion& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    if (a.cover != b.cover) return a.cover > b.cover;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.text < b.text;
  });
  if (out.size() > size_t(most)) out.resize(size_t(most));
  return out;
}

}  // namespace speller
