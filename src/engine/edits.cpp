#include "engine/edits.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

#include "engine/thai_text.h"
#include "text/thai_layout.h"

namespace speller {
namespace {

constexpr uint8_t kSaraAa = 0xD2, kSaraAm = 0xD3, kNikhahit = 0xED;

// Letters and marks that sound alike or look alike, which writers mix up.
constexpr const char* kAlikeGroups[] = {
    "\xCA\xAB\xC8\xC9",  // ส ซ ศ ษ
    "\xB3\xB9",          // ณ น
    "\xC0\xBE\xB6",      // ภ พ ถ
    "\xAD\xC2",          // ญ ย
    "\xB7\xB8\xB2\xB1\xB0",  // ท ธ ฒ ฑ ฐ
    "\xA4\xA6\xA2",      // ค ฆ ข
    "\xB5\xAF",          // ต ฏ
    "\xB4\xAE",          // ด ฎ
    "\xAA\xAC\xAB",      // ช ฌ ซ
    "\xBC\xBE",          // ผ พ
    "\xBD\xBF",          // ฝ ฟ
    "\xBA\xBB",          // บ ป
    "\xC5\xCC\xC3",      // ล ฬ ร
    "\xCD\xCE",          // อ ฮ
    "\xA8\xA9",          // จ ฉ
    "\xE8\xE9\xEA\xEB",  // the tone marks
    "\xD4\xD5\xD6\xD7",  // ิ ี ึ ื
    "\xD8\xD9",          // ุ ู
    "\xD0\xD1",          // ะ ั
    "\xD2\xD3",          // า ำ
    "\xE0\xE1",          // เ แ
    "\xE3\xE4",          // ใ ไ
    "\xEC\xE7",          // ์ ็
};

struct Likeness {
  std::array<std::array<bool, 256>, 256> alike{};
};

// Keys next to each other on the keyboard, whose Thai layout (Kedmanee) the
// editor types with; each row stands half a key right of the one above.
void AddKeyboardNeighbours(Likeness& s) {
  static const char* const kRows[2][4] = {
      {"`1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'", "zxcvbnm,./"},
      {"~!@#$%^&*()_+", "QWERTYUIOP{}|", "ASDFGHJKL:\"", "ZXCVBNM<>?"}};
  auto key = [&](int shift, int row, int col) -> int {
    if (row < 0 || row > 3 || col < 0) return -1;
    const std::string_view r = kRows[shift][row];
    if (size_t(col) >= r.size()) return -1;
    const LayoutBytes b = ThaiLayoutBytes(uint8_t(r[size_t(col)]));
    return b.count == 1 && b.bytes[0] >= 0xA1 ? b.bytes[0] : -1;
  };
  for (int shift = 0; shift < 2; ++shift)
    for (int row = 0; row < 4; ++row)
      for (int col = 0; kRows[shift][row][col]; ++col) {
        const int here = key(shift, row, col);
        if (here < 0) continue;
        const int near[][3] = {{shift, row, col - 1}, {shift, row, col + 1}, {shift, row - 1, col},
                               {shift, row - 1, col + 1}, {shift, row + 1, col}, {shift, row + 1, col - 1},
                               {1 - shift, row, col}};
        for (const auto& n : near) {
          const int other = key(n[0], n[1], n[2]);
          if (other >= 0 && other != here) s.alike[size_t(here)][size_t(other)] = true;
        }
      }
}

const Likeness& Alike() {
  static const Likeness s = [] {
    Likeness t;
    for (const char* g : kAlikeGroups)
      for (const char* a = g; *a; ++a)
        for (const char* b = g; *b; ++b)
          if (a != b) t.alike[uint8_t(*a)][uint8_t(*b)] = true;
    AddKeyboardNeighbours(t);
    return t;
  }();
  return s;
}

int ChangeCost(uint8_t meant, uint8_t typed) {
  if ((meant == 0xE3 && typed == 0xE4) || (meant == 0xE4 && typed == 0xE3)) return kLikeliestEdit;
  return Alike().alike[meant][typed] ? kCheapEdit : kPlainEdit;
}

// A letter of s left out or added: cheap for a mark, or for one of two
// letters alike side by side.
int OneLetterCost(std::string_view s, size_t i) {
  const uint8_t b = uint8_t(s[i]);
  if (IsThaiMark(b)) return kCheapEdit;
  if ((i > 0 && s[i - 1] == s[i]) || (i + 1 < s.size() && s[i + 1] == s[i])) return kCheapEdit;
  return kPlainEdit;
}

int SwapCost(uint8_t a, uint8_t b) {
  return IsThaiMark(a) && IsThaiMark(b) ? kCheapEdit : (kCheapEdit + kPlainEdit) / 2;
}

}  // namespace

bool LikelyConfused(uint8_t a, uint8_t b) { return Alike().alike[a][b]; }

int SlipCost(std::string_view meant, std::string_view typed, int edits, int limit) {
  const size_t m = meant.size(), t = typed.size();
  if (edits < 0 || (m > t ? m - t : t - m) > size_t(edits)) return -1;
  constexpr int kNone = std::numeric_limits<int>::max() / 2;
  constexpr int kMaxEdits = 2;
  edits = std::min(edits, kMaxEdits);
  // cost[i][j][k]: meant[0..i) typed as typed[0..j) with k slips; on the
  // stack for the words of everyday length.
  const size_t w = t + 1;
  std::array<std::array<int, kMaxEdits + 1>, 48 * 48> small;
  std::vector<std::array<int, kMaxEdits + 1>> large;
  std::array<int, kMaxEdits + 1>* cost = small.data();
  if ((m + 1) * w > small.size()) {
    large.resize((m + 1) * w);
    cost = large.data();
  }
  for (size_t c = 0; c < (m + 1) * w; ++c) cost[c].fill(kNone);
  auto at = [&](size_t i, size_t j) -> std::array<int, kMaxEdits + 1>& { return cost[i * w + j]; };
  at(0, 0)[0] = 0;
  for (size_t i = 0; i <= m; ++i)
    for (size_t j = 0; j <= t; ++j) {
      // Only cells near the diagonal can be reached within the slips.
      if ((i > j ? i - j : j - i) > size_t(edits)) continue;
      for (int k = 0; k <= edits; ++k) {
        const int c = at(i, j)[size_t(k)];
        if (c >= kNone) continue;
        auto relax = [&](size_t ni, size_t nj, int nk, int add) {
          if (nk > edits) return;
          int& to = at(ni, nj)[size_t(nk)];
          to = std::min(to, c + add);
        };
        if (i < m && j < t && meant[i] == typed[j]) relax(i + 1, j + 1, k, 0);
        if (i < m && j < t && meant[i] != typed[j]) relax(i + 1, j + 1, k + 1, ChangeCost(uint8_t(meant[i]), uint8_t(typed[j])));
        if (i < m) relax(i + 1, j, k + 1, OneLetterCost(meant, i));
        if (j < t) relax(i, j + 1, k + 1, OneLetterCost(typed, j));
        if (i + 1 < m && j + 1 < t && meant[i] != meant[i + 1] && meant[i] == typed[j + 1] && meant[i + 1] == typed[j])
          relax(i + 2, j + 2, k + 1, SwapCost(uint8_t(meant[i]), uint8_t(meant[i + 1])));
      }
    }
  int best = kNone;
  for (int k = 0; k <= edits; ++k) best = std::min(best, at(m, t)[size_t(k)]);
  return best <= limit ? best : -1;
}

std::string JoinSaraAm(std::string_view run, int* changes) {
  std::string out;
  *changes = 0;
  for (size_t i = 0; i < run.size(); ++i) {
    const uint8_t b = uint8_t(run[i]);
    if (b == kNikhahit && i + 1 < run.size()) {
      const uint8_t next = uint8_t(run[i + 1]);
      if (next == kSaraAa) {
        out.push_back(char(kSaraAm));
        ++i, ++*changes;
        continue;
      }
      if (next >= 0xE8 && next <= 0xEB && i + 2 < run.size() && uint8_t(run[i + 2]) == kSaraAa) {
        out.push_back(char(next));
        out.push_back(char(kSaraAm));
        i += 2, ++*changes;
        continue;
      }
    }
    out.push_back(char(b));
  }
  return out;
}

void ForEachSlip(std::string_view s, size_t lo, size_t hi,
                 const std::function<void(const std::string&, int)>& take) {
  // The letters a slip may bring in: the consonants in use, the vowels and
  // the marks.
  static const std::vector<uint8_t> letters = [] {
    std::vector<uint8_t> a;
    for (int b = 0xA1; b <= 0xCE; ++b)
      if (b != 0xA3 && b != 0xA5 && b != 0xC6) a.push_back(uint8_t(b));
    for (int b = 0xD0; b <= 0xD9; ++b) a.push_back(uint8_t(b));
    for (int b = 0xE0; b <= 0xE4; ++b) a.push_back(uint8_t(b));
    for (int b = 0xE7; b <= 0xEC; ++b) a.push_back(uint8_t(b));
    return a;
  }();
  hi = std::min(hi, s.size());
  std::string t;
  for (size_t i = lo; i <= hi; ++i) {
    for (uint8_t y : letters) {  // a letter left out before s[i]
      t.assign(s.substr(0, i)).push_back(char(y));
      t.append(s.substr(i));
      take(t, OneLetterCost(t, i));
    }
    if (i >= hi) break;
    const uint8_t x = uint8_t(s[i]);
    t.assign(s.substr(0, i)).append(s.substr(i + 1));  // a letter added
    take(t, OneLetterCost(s, i));
    for (uint8_t y : letters) {  // a letter changed
      if (y == x) continue;
      t.assign(s);
      t[i] = char(y);
      take(t, ChangeCost(y, x));
    }
    if (i + 1 < s.size() && s[i] != s[i + 1]) {  // two neighbours swapped
      t.assign(s);
      std::swap(t[i], t[i + 1]);
      take(t, SwapCost(uint8_t(t[i]), uint8_t(t[i + 1])));
    }
  }
}

std::vector<NearWord> NearWords(const WordList& list, std::string_view s, int edits, int limit, int mostCost) {
  std::vector<NearWord> out;
  if (list.empty() || s.empty()) return out;
  std::vector<uint32_t> seen;  // few: a small list is quicker than a set
  auto consider = [&](uint32_t id) {
    if (list.Cost(id) > mostCost || std::find(seen.begin(), seen.end(), id) != seen.end()) return;
    seen.push_back(id);
    const std::string_view w = list.Text(id);
    if (w == s || (w.size() > s.size() ? w.size() - s.size() : s.size() - w.size()) > size_t(edits)) return;
    const int c = SlipCost(w, s, edits, limit);
    if (c >= 0) out.push_back({id, c});
  };
  // Every key of s and of s less a letter (and less two, for two slips)
  // against the index, which holds each word's own key and its keys less
  // a letter.
  std::vector<uint32_t> keys, more;
  OneLetterKeys(s, keys);
  if (edits >= 2) {
    std::string one;
    const size_t n = keys.size();
    for (size_t i = 0; i < s.size(); ++i) {
      if (i > 0 && s[i] == s[i - 1]) continue;
      one.assign(s.substr(0, i)).append(s.substr(i + 1));
      OneLetterKeys(one, more);
      keys.insert(keys.end(), more.begin() + 1, more.end());
    }
    std::sort(keys.begin() + long(n), keys.end());
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (uint32_t k : keys)
    for (const WordList::Deletion& d : list.WithDeletionKey(k)) consider(d.id);
  return out;
}

}  // namespace speller
