// dictchoose: chooses the words of Varnix.DCT as an optimisation: every word
// costs bytes of the tree and buys fewer false alarms, but may let typos pass
// as words. The measure is the matcher itself, walked over texts the way the
// spell-check pass walks a line (the same walk as dictquality's).
//
//   dictchoose COUNTS OUTPUT --text FILE WEIGHT [--tokens FILE WEIGHT]...
//              [--lambda X] [--slips Y] [--exclude FILE]... [--seed-bytes N]
//              [--seed-mix A,B,C] [--budget BYTES] [--rounds N] [--prune SHARE]
//              [--threads N] [--typo-seed N]
//
// COUNTS is the recipe's counts.txt (UTF-8: count, parts, tnc, ttc, word,
// sources): the candidates, with their counts in the software text and the
// two prose frequency lists. OUTPUT gets the chosen words in TIS-620, one a
// line, in the order taken. --exclude names files of words never to take
// (UTF-8, the first field of a line; '#' starts a comment line).
//
// The texts: --text is TIS-620 lines of correct text; --tokens is a
// frequency list (UTF-8 "word TAB count"), each word a line of its own that
// stands in the text as often as its count. Each text weighs in with WEIGHT
// in the objective
//
//   J = sum over texts of WEIGHT * (false alarms per 1000 Thai characters
//                                   + X * percentage of typos missed
//                                   + Y * percentage of slips missed)
//
// where every line with Thai gets one typo of each of dictquality's four
// kinds and, with Y, one slip (a misspelling writers make, see MakeSlip). A
// typo counts where the correct line has no span near it, and is caught when
// the changed line gets a span within 3 bytes of it.
//
// The choice: first the most frequent words (by A * software count + B * TNC
// count + C * TTC count, each over its total) up to N bytes of tree, since
// from an empty tree single words only cut long failures into more spans;
// then, while the tree has room, the word that lowers J most per byte it
// adds (lazy greedy: the gains of the best few are measured again after each
// word taken, and a word is taken when its fresh gain is still the best);
// then rounds of taking out the words that lower J least per byte they hold
// (a share of them, and every one whose leaving would not raise J) and
// filling again; the best list met is kept. A word's gain is measured by
// walking again the lines that hold the letters up to the first tree node
// whose byte it changes (only walks through that node can change). The tree
// is measured the way mkdict lays it out, and the final list is built by the
// builder and walked on the built file, to be sure it fits whole and reads
// as it was measured.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <queue>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "spell/dict_builder.h"
#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"
#include "spell/measured_spans.h"
#include "spell/typos.h"

namespace {

using speller::Dictionary;
using Bytes = std::vector<uint8_t>;
using Letters = std::vector<uint8_t>;

// --- text ------------------------------------------------------------------

bool IsThai(uint8_t b) { return b >= 0xA1 && b <= 0xFB; }
bool IsConsonant(uint8_t b) { return b >= 0xA1 && b <= 0xCE; }

std::string Tis(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
    } else if (b == 0xE0 && i + 2 < utf8.size()) {
      uint32_t cp = (b & 0x0F) << 12 | (static_cast<uint8_t>(utf8[i + 1]) & 0x3F) << 6 |
                    (static_cast<uint8_t>(utf8[i + 2]) & 0x3F);
      if (cp < 0x0E01 || cp > 0x0E5B) return {};
      out += static_cast<char>(cp - 0x0E00 + 0xA0);
      i += 3;
    } else {
      return {};  // not Thai: no TIS-620 word
    }
  }
  return out;
}

// Letter codes of a TIS-620 word the tree can hold, or nothing.
std::optional<Letters> ToLetters(const std::string& tis) {
  Letters out;
  for (unsigned char b : tis) {
    int k = speller::LetterCode(speller::DictCode(b));
    if (k < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(k));
  }
  // A word begins where the matcher may begin one (a consonant or เ แ โ ใ
  // ไ) and does not end with a letter whose leaf byte closes lists.
  if (out.empty() || speller::ForbiddenLastLetter(out.back()) || !(out[0] <= 42 || (out[0] >= 46 && out[0] <= 50)))
    return std::nullopt;
  return out;
}

// --- the tree being chosen -------------------------------------------------

// A letter tree that can take words in and out, with its node bytes kept in
// a Dictionary so that the matcher walks it through a given next-letter
// step. A node's byte has bit 7 when it has children and bit 6 when a word
// ends there: the matcher treats a chain node as a list node without the
// end bit, so this reads exactly as the file of the same words would.
class Tree {
 public:
  static constexpr int32_t kCap = speller::kDictTrieSize;

  Tree()
      : child_(static_cast<size_t>(kCap) * 64, -1),
        kids_(kCap),
        words_(kCap),
        end_(kCap),
        letter_(kCap),
        parent_(kCap, kNone) {
    // Node 0 is ก's: the matcher finds it without the index.
    used_ = 1;
    letter_[0] = 0;
    for (int32_t i = kCap - 1; i >= 1; --i) free_.push_back(i);
  }

  const Dictionary& dict() const { return d_; }
  int32_t Child(int32_t node, int k) const { return child_[Slot(node, k)]; }

  struct Undo {
    std::vector<int32_t> made;  // nodes created, in order
    int32_t last = -1;          // the word's last node
    bool hadEnd = false;
  };

  // false when the tree has no node left.
  bool Add(const Letters& w, Undo* undo) {
    if (!CanAdd(w)) return false;
    Undo u;
    int32_t node = Root(w[0], &u);
    for (size_t i = 1; i < w.size(); ++i) {
      int32_t next = child_[Slot(node, w[i])];
      if (next < 0) next = NewNode(node, w[i], &u);
      node = next;
    }
    u.last = node;
    u.hadEnd = end_[node];
    if (!u.hadEnd) {
      end_[node] = 1;
      Count(w, +1);
      Write(node);
    }
    if (undo) *undo = std::move(u);
    return true;
  }

  // Takes out what Add did.
  void Revert(const Letters& w, const Undo& u) {
    if (!u.hadEnd) {
      end_[u.last] = 0;
      Count(w, -1);
      Write(u.last);
    }
    for (auto it = u.made.rbegin(); it != u.made.rend(); ++it) DropNode(*it);
  }

  // Takes a stored word out (Add puts it back).
  void Remove(const Letters& w) {
    int32_t node = Find(w);
    end_[node] = 0;
    Count(w, -1);
    Write(node);
    // Nodes left with no word below them go.
    while (node != kNone && node != 0 && words_[node] == 0 && kids_[node] == 0) {
      int32_t up = parent_[node];
      DropNode(node);
      node = up;
    }
  }

  // How many letters of w lead to the shallowest node whose byte adding w
  // (or taking it out) changes: only walks through that node can change,
  // so only lines holding those letters need walking again.
  size_t ChangedDepth(const Letters& w, bool remove) const {
    const size_t n = w.size();
    if (!remove) {
      int32_t node = w[0] == 0 ? 0 : (d_.index[w[0]] ? d_.index[w[0]] : kNone);
      if (node == kNone) return 1;
      for (size_t i = 1; i < n; ++i) {
        int32_t next = child_[Slot(node, w[i])];
        if (next == kNone) return kids_[node] ? i + 1 : i;  // a leaf that becomes a list, or a new branch
        node = next;
      }
      return n;
    }
    std::vector<int32_t> path;
    int32_t node = w[0] == 0 ? 0 : d_.index[w[0]];
    path.push_back(node);
    for (size_t i = 1; i < n; ++i) path.push_back(node = child_[Slot(node, w[i])]);
    if (kids_[path.back()]) return n;  // only the end mark goes
    size_t i = 0;
    while (words_[path[i]] != 1) ++i;  // path[i..] go with the word
    if (i == 0) return 1;
    return std::popcount(kids_[path[i - 1]]) == 1 ? i : i + 1;
  }

  // Bytes of the first-letter subtree of letter f as the builder writes it,
  // with its closing byte; -1 when some place would close more than seven
  // lists.
  int SubtreeBytes(int f) const {
    int32_t root = f == 0 ? 0 : (d_.index[f] ? d_.index[f] : kNone);
    if (root == kNone || words_[root] == 0) return 0;
    int pending = 0;
    int bytes = Size(root, &pending);
    if (bytes < 0 || pending > speller::kMaxListsClosed) return -1;
    return bytes + (pending > 0 ? 1 : 0);
  }
  int TotalBytes() const {
    int total = 0;
    for (int f = 0; f < 64; ++f) {
      int b = SubtreeBytes(f);
      if (b < 0) return -1;
      total += b;
    }
    // With no word of ก the builder writes a dead node of 251 bytes there.
    return total + (words_[0] == 0 ? speller::kCheckTextMax + 1 : 0);
  }
  int Nodes() const { return used_; }

 private:
  static constexpr int32_t kNone = -1;

  static size_t Slot(int32_t node, int k) { return static_cast<size_t>(node) * 64 + static_cast<size_t>(k); }

  bool CanAdd(const Letters& w) const {
    // Enough free nodes for the letters not yet in the tree.
    return free_.size() >= w.size() + 1;
  }

  int32_t Root(int f, Undo* u) {
    if (f == 0) return 0;
    if (d_.index[f]) return d_.index[f];
    int32_t n = NewNode(kNone, f, u);
    d_.index[f] = static_cast<uint16_t>(n);
    return n;
  }

  int32_t NewNode(int32_t parent, int k, Undo* u) {
    int32_t n = free_.back();
    free_.pop_back();
    ++used_;
    letter_[n] = static_cast<uint8_t>(k);
    kids_[n] = 0;
    words_[n] = 0;
    end_[n] = 0;
    parent_[n] = parent;
    if (parent != kNone) {
      child_[Slot(parent, k)] = n;
      kids_[parent] |= uint64_t{1} << k;
      Write(parent);
    }
    Write(n);
    u->made.push_back(n);
    return n;
  }

  void DropNode(int32_t n) {
    int32_t parent = parent_[n];
    int k = letter_[n];
    if (parent != kNone) {
      child_[Slot(parent, k)] = kNone;
      kids_[parent] &= ~(uint64_t{1} << k);
      Write(parent);
    } else {
      d_.index[k] = 0;
    }
    d_.trie[static_cast<size_t>(n)] = 0;
    parent_[n] = kNone;
    free_.push_back(n);
    --used_;
  }

  int32_t Find(const Letters& w) const {
    int32_t node = w[0] == 0 ? 0 : (d_.index[w[0]] ? d_.index[w[0]] : kNone);
    for (size_t i = 1; i < w.size() && node != kNone; ++i) node = child_[Slot(node, w[i])];
    return node;
  }

  void Count(const Letters& w, int delta) {
    int32_t node = w[0] == 0 ? 0 : d_.index[w[0]];
    words_[node] += delta;
    for (size_t i = 1; i < w.size(); ++i) {
      node = child_[Slot(node, w[i])];
      words_[node] += delta;
    }
  }

  void Write(int32_t n) {
    d_.trie[static_cast<size_t>(n)] = static_cast<uint8_t>((kids_[n] ? speller::kNodeList : 0) |
                                                           (end_[n] ? speller::kNodeEnd : 0) | letter_[n]);
  }

  // Bytes of a node and its subtree; *pending: lists left open at its end.
  int Size(int32_t n, int* pending) const {
    if (words_[n] == 1) {
      // One word below: a chain ending in a leaf.
      int bytes = 1;
      while (kids_[n]) {
        n = child_[Slot(n, std::countr_zero(kids_[n]))];
        ++bytes;
      }
      *pending = 0;
      return bytes;
    }
    int bytes = 1, open = 0;
    for (uint64_t k = kids_[n]; k;) {
      int letter = std::countr_zero(k);
      k &= k - 1;
      int b = Size(child_[Slot(n, letter)], &open);
      if (b < 0) return -1;
      bytes += b;
      if (k && open) {
        if (open > speller::kMaxListsClosed) return -1;
        ++bytes;  // the closing byte before the next sibling
      }
    }
    *pending = open + 1;
    return bytes;
  }

  std::vector<int32_t> child_;
  std::vector<uint64_t> kids_;
  std::vector<int32_t> words_;  // words ending in the subtree
  std::vector<uint8_t> end_;
  std::vector<uint8_t> letter_;
  std::vector<int32_t> parent_;
  std::vector<int32_t> free_;
  int used_ = 0;
  Dictionary d_;
};

// The tree the matcher walks in this thread (the step is a plain function).
thread_local const Tree* tlTree = nullptr;

// --- the walk of the pass ----------------------------------------------------

using Span = speller::MeasuredSpan;

speller::NextLetterStep gStep = nullptr;

std::vector<Span> Walk(const Tree& tree, const Bytes& text) {
  tlTree = &tree;
  return speller::MeasuredSpans([&](const uint8_t* t) { return speller::MatchTextDetailWith(tree.dict(), t, gStep).result; }, text);
}

// --- typos (dictquality's four kinds) ---------------------------------------

using speller::Typo;



// A slip: a misspelling writers make, rather than a key hit by chance: a tone
// mark changed or left out, a vowel mark for its near twin (ิ ี, ึ ื, ุ ู,
// ี ึ), ั ็ or ์ left out, a consonant for one that sounds the same (ส ศ ษ,
// น ณ, ท ธ ฑ ฒ, ถ ฐ, ด ฎ ต ฏ, ก ค ฆ, ช ซ ฌ, ย ญ, พ ภ, ล ฬ ร), ใ for ไ, or ิ or ุ
// added after the last consonant of a run.
std::optional<Typo> MakeSlip(std::mt19937& rng, const Bytes& line) {
  static const std::vector<std::vector<uint8_t>> kTwins = {
      {0xE8, 0xE9, 0xEA, 0xEB}, {0xD4, 0xD5}, {0xD6, 0xD7}, {0xD8, 0xD9}, {0xD5, 0xD6},
      {0xCA, 0xC8, 0xC9}, {0xB9, 0xB3}, {0xB7, 0xB8, 0xB1, 0xB2}, {0xB6, 0xB0},
      {0xB4, 0xAE, 0xB5, 0xAF}, {0xA1, 0xA4, 0xA6}, {0xAA, 0xAB, 0xAC}, {0xC2, 0xAD},
      {0xBE, 0xC0}, {0xC5, 0xCC, 0xC3}, {0xE3, 0xE4}};
  // The bytes a byte may be slipped into (those of every group it is in).
  auto twins = [&](uint8_t b) {
    std::vector<uint8_t> out;
    for (const auto& g : kTwins)
      if (std::find(g.begin(), g.end(), b) != g.end())
        for (uint8_t c : g)
          if (c != b && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
  };
  auto droppable = [](uint8_t b) { return (b >= 0xE8 && b <= 0xEB) || b == 0xD1 || b == 0xE7 || b == 0xEC; };
  auto runEnd = [&](size_t k) { return IsConsonant(line[k]) && (k + 1 == line.size() || !IsThai(line[k + 1])); };
  auto i = speller::PickPlace(rng, line.size(), [&](size_t k) { return !twins(line[k]).empty() || droppable(line[k]) || runEnd(k); });
  if (!i) return std::nullopt;
  Typo t{line, static_cast<int>(*i), static_cast<int>(*i)};
  uint8_t b = line[*i];
  std::vector<int> ways;  // 0 twin, 1 drop, 2 add a vowel
  const std::vector<uint8_t> into = twins(b);
  if (!into.empty()) ways.push_back(0);
  if (droppable(b)) ways.push_back(1);
  if (runEnd(*i)) ways.push_back(2);
  int way = ways[rng() % ways.size()];
  if (way == 0) {
    t.line[*i] = into[rng() % into.size()];
  } else if (way == 1) {
    t.line.erase(t.line.begin() + static_cast<long>(*i));
    t.low = std::max(0, t.low - 1);
  } else {
    t.line.insert(t.line.begin() + static_cast<long>(*i) + 1, rng() % 2 ? 0xD4 : 0xD8);
    t.low = t.high = static_cast<int>(*i) + 1;
  }
  return t;
}

bool Near(const std::vector<Span>& spans, int low, int high, int reach) {
  for (Span s : spans)
    if (s.start <= high + reach && s.start + s.length - 1 >= low - reach) return true;
  return false;
}

// --- the problem ---------------------------------------------------------------

struct Line {
  Bytes text;
  int textId;      // which text
  int32_t parent;  // for a typo line, its correct line; -1 for a correct line
  int low = 0, high = 0;
  double count = 1;  // how often the line stands in its text
  int family = 0;    // of a typo line: 0 dictquality's four kinds, 1 a slip
};

struct TextInfo {
  std::string path;
  double weight;
  bool tokens = false;  // a frequency list: each word a line, weighed by its count
  double thaiChars = 0, typos[2] = {0, 0};
  double faScale = 0, missScale[2] = {0, 0};  // J per span, J per missed typo of each family
};

struct Candidate {
  std::string tis;
  Letters letters;
  double rank = 0;  // the seed order
};

struct State {
  std::vector<std::vector<Span>> spans;  // of correct lines
  std::vector<uint8_t> caught;           // of typo lines
};

class Chooser {
 public:
  std::vector<TextInfo> texts;
  std::vector<Line> lines;
  std::vector<std::vector<int32_t>> typosOf;  // correct line -> its typo lines
  std::vector<Candidate> cands;
  double lambda = 0.3;
  double slipWeight = 0;
  int budget = speller::kDictTrieSize;
  int threads = 8;

  // Reads the texts and makes their typo lines; false when one cannot be read.
  bool Prepare(unsigned typoSeed) {
    for (size_t t = 0; t < texts.size(); ++t) {
      std::ifstream in(texts[t].path, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "dictchoose: cannot read %s\n", texts[t].path.c_str());
        return false;
      }
      std::mt19937 rng(typoSeed + static_cast<unsigned>(t));
      std::string s;
      while (std::getline(in, s)) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        double count = 1;
        if (texts[t].tokens) {
          // "word TAB count" in UTF-8; only words wholly of Thai letters.
          size_t tab = s.find('\t');
          if (tab == std::string::npos) continue;
          count = std::atof(s.c_str() + tab + 1);
          s = Tis(s.substr(0, tab));
          auto thai = [](char c) { return IsThai(static_cast<uint8_t>(c)); };
          if (count <= 0 || s.empty() || !std::all_of(s.begin(), s.end(), thai)) continue;
        }
        Bytes b(s.begin(), s.end());
        std::erase(b, 0);
        long thai = std::count_if(b.begin(), b.end(), IsThai);
        if (thai == 0) continue;
        texts[t].thaiChars += count * static_cast<double>(thai);
        auto id = static_cast<int32_t>(lines.size());
        lines.push_back({b, static_cast<int>(t), -1, 0, 0, count});
        typosOf.emplace_back();
        for (int k = 0; k < (slipWeight > 0 ? 5 : 4); ++k) {
          std::optional<Typo> ty = k < speller::kTypoKinds ? speller::MakeTypo(rng, b, speller::TypoKind(k)) : MakeSlip(rng, b);
          if (!ty) continue;
          int family = k < 4 ? 0 : 1;
          typosOf[static_cast<size_t>(id)].push_back(static_cast<int32_t>(lines.size()));
          lines.push_back({ty->line, static_cast<int>(t), id, ty->low, ty->high, count, family});
          typosOf.emplace_back();
          texts[t].typos[family] += count;
        }
      }
      TextInfo& ti = texts[t];
      ti.faScale = ti.weight * 1000.0 / std::max(1.0, ti.thaiChars);
      ti.missScale[0] = ti.weight * lambda * 100.0 / std::max(1.0, ti.typos[0]);
      ti.missScale[1] = ti.weight * slipWeight * 100.0 / std::max(1.0, ti.typos[1]);
    }
    return true;
  }

  // Which lines hold each prefix of the candidates: a trie of them, and for
  // each of its nodes the lines holding its letters. Candidates no correct
  // line holds are dropped (they could only let typos pass).
  struct PrefixNode {
    std::array<int32_t, 64> next;
  };
  std::vector<PrefixNode> prefixes;
  std::vector<uint32_t> occStart, occ;  // lines of node n: occ[occStart[n] .. occStart[n + 1])

  std::span<const uint32_t> LinesHolding(const Letters& w, size_t letters) const {
    int32_t n = 0;
    for (size_t i = 0; i < letters; ++i) n = prefixes[static_cast<size_t>(n)].next[w[i]];
    auto u = static_cast<size_t>(n);
    return {occ.data() + occStart[u], occStart[u + 1] - occStart[u]};
  }

  void Index() {
    prefixes.assign(1, {});
    prefixes[0].next.fill(-1);
    std::vector<uint8_t> isWord(1, 0);
    for (const Candidate& cand : cands) {
      int32_t n = 0;
      for (uint8_t k : cand.letters) {
        if (prefixes[static_cast<size_t>(n)].next[k] < 0) {
          prefixes[static_cast<size_t>(n)].next[k] = static_cast<int32_t>(prefixes.size());
          prefixes.emplace_back();
          prefixes.back().next.fill(-1);
          isWord.push_back(0);
        }
        n = prefixes[static_cast<size_t>(n)].next[k];
      }
      isWord[static_cast<size_t>(n)] = 1;
    }
    // Two passes over the lines: count, then fill.
    std::vector<uint32_t> count(prefixes.size() + 1, 0), stamp(prefixes.size(), UINT32_MAX);
    std::vector<uint32_t> fill;
    auto scan = [&](bool store) {
      for (size_t l = 0; l < lines.size(); ++l) {
        const Bytes& b = lines[l].text;
        std::vector<int> codes(b.size());
        for (size_t i = 0; i < b.size(); ++i) codes[i] = speller::LetterCode(speller::DictCode(b[i]));
        for (size_t i = 0; i < b.size(); ++i) {
          int32_t n = 0;
          for (size_t j = i; j < b.size() && codes[j] >= 0; ++j) {
            n = prefixes[static_cast<size_t>(n)].next[static_cast<size_t>(codes[j])];
            if (n < 0) break;
            auto u = static_cast<size_t>(n);
            if (stamp[u] == l) continue;
            stamp[u] = static_cast<uint32_t>(l);
            if (store)
              occ[fill[u]++] = static_cast<uint32_t>(l);
            else
              ++count[u + 1];
          }
        }
      }
    };
    scan(false);
    for (size_t u = 0; u < prefixes.size(); ++u) count[u + 1] += count[u];
    occStart = count;
    occ.assign(count.back(), 0);
    fill.assign(count.begin(), count.end() - 1);
    std::fill(stamp.begin(), stamp.end(), UINT32_MAX);
    scan(true);
    // A candidate stays when some correct line holds it.
    size_t kept = 0;
    for (size_t c = 0; c < cands.size(); ++c) {
      std::span<const uint32_t> ls = LinesHolding(cands[c].letters, cands[c].letters.size());
      bool inCorrect = std::any_of(ls.begin(), ls.end(), [&](uint32_t l) { return lines[l].parent < 0; });
      if (inCorrect) {
        if (kept != c) cands[kept] = std::move(cands[c]);
        ++kept;
      }
    }
    cands.resize(kept);
    std::fprintf(stderr, "%zu prefixes, %zu line entries\n", prefixes.size(), occ.size());
  }

  // --- evaluation ---

  struct Eval {
    double gain = 0;  // J before minus J after
    int bytes = 0;    // tree bytes the change adds (negative: frees)
    bool ok = false;
  };

  // The change of J and of the tree's bytes if candidate c went in (or out,
  // when it is in), measured on replica `tree`, which is left as it was.
  Eval Evaluate(Tree& tree, size_t c, bool in) {
    const Candidate& cand = cands[c];
    Eval e;
    int f = cand.letters[0];
    int before = tree.SubtreeBytes(f);
    size_t depth = tree.ChangedDepth(cand.letters, in);
    Tree::Undo undo;
    if (in) {
      tree.Remove(cand.letters);
    } else if (!tree.Add(cand.letters, &undo)) {
      return e;
    }
    int after = tree.SubtreeBytes(f);
    if (after >= 0 && before >= 0) {
      e.ok = true;
      e.bytes = after - before;
      e.gain = -Delta(tree, LinesHolding(cand.letters, depth), nullptr);
    }
    if (in) {
      tree.Add(cand.letters, nullptr);
    } else {
      tree.Revert(cand.letters, undo);
    }
    return e;
  }

  // J after minus J before over the given lines, walked on tree; with
  // `apply`, the new results are stored in it.
  double Delta(const Tree& tree, std::span<const uint32_t> which, State* apply) {
    std::unordered_map<int32_t, std::vector<Span>> newSpans;
    std::unordered_map<int32_t, uint8_t> newCaught;
    double d = 0;
    for (uint32_t u : which) {
      auto l = static_cast<int32_t>(u);
      const Line& line = lines[u];
      std::vector<Span> sp = Walk(tree, line.text);
      if (line.parent < 0) {
        const auto& old = state.spans[static_cast<size_t>(l)];
        bool same = sp.size() == old.size() &&
                    std::equal(sp.begin(), sp.end(), old.begin(), [](Span a, Span b) {
                      return a.start == b.start && a.length == b.length;
                    });
        if (!same) {
          d += texts[static_cast<size_t>(line.textId)].faScale * line.count *
               (static_cast<double>(sp.size()) - static_cast<double>(old.size()));
          newSpans[l] = std::move(sp);
        }
      } else {
        uint8_t c = Near(sp, line.low, line.high, 3) ? 1 : 0;
        if (c != state.caught[static_cast<size_t>(l)]) newCaught[l] = c;
      }
    }
    // Missed typos: those whose line changed and those whose correct line did.
    auto missed = [&](int32_t t, bool fresh) {
      const Line& ty = lines[static_cast<size_t>(t)];
      const std::vector<Span>* ps = &state.spans[static_cast<size_t>(ty.parent)];
      uint8_t c = state.caught[static_cast<size_t>(t)];
      if (fresh) {
        if (auto it = newSpans.find(ty.parent); it != newSpans.end()) ps = &it->second;
        if (auto it = newCaught.find(t); it != newCaught.end()) c = it->second;
      }
      bool countable = !Near(*ps, ty.low, ty.high, 4);
      return countable && !c;
    };
    auto account = [&](int32_t t) {
      const Line& ty = lines[static_cast<size_t>(t)];
      d += texts[static_cast<size_t>(ty.textId)].missScale[ty.family] * ty.count *
           (static_cast<double>(missed(t, true)) - static_cast<double>(missed(t, false)));
    };
    for (const auto& [t, c] : newCaught) {
      if (newSpans.count(lines[static_cast<size_t>(t)].parent)) continue;  // below
      account(t);
    }
    for (const auto& [l, sp] : newSpans)
      for (int32_t t : typosOf[static_cast<size_t>(l)]) account(t);
    if (apply) {
      for (auto& [l, sp] : newSpans) apply->spans[static_cast<size_t>(l)] = std::move(sp);
      for (const auto& [t, c] : newCaught) apply->caught[static_cast<size_t>(t)] = c;
    }
    return d;
  }

  // --- the whole run ---

  Tree master;
  std::vector<Tree> replicas;
  State state;
  std::vector<uint8_t> chosen;   // per candidate
  std::vector<size_t> order;     // chosen candidates, in the order taken
  int version = 0;
  std::vector<int> evaluatedAt;  // version of a candidate's last evaluation

  void ForAll(std::vector<size_t>& which, std::vector<Eval>& out, bool in) {
    out.assign(which.size(), {});
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        for (size_t i; (i = next++) < which.size();)
          out[i] = Evaluate(replicas[static_cast<size_t>(t)], which[i], in);
      });
    for (auto& th : pool) th.join();
  }

  void Apply(size_t c, bool add) {
    const Letters& w = cands[c].letters;
    std::span<const uint32_t> which = LinesHolding(w, master.ChangedDepth(w, !add));
    if (add) {
      master.Add(w, nullptr);
      for (Tree& r : replicas) r.Add(w, nullptr);
      order.push_back(c);
    } else {
      master.Remove(w);
      for (Tree& r : replicas) r.Remove(w);
      order.erase(std::find(order.begin(), order.end(), c));
    }
    chosen[c] = add;
    Delta(master, which, &state);
    ++version;
  }

  void Start() {
    replicas.resize(static_cast<size_t>(threads));
    chosen.assign(cands.size(), 0);
    evaluatedAt.assign(cands.size(), -1);
    state.spans.assign(lines.size(), {});
    state.caught.assign(lines.size(), 0);
    Recompute();
  }

  // Every line walked again on the master tree.
  void Recompute() {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&] {
        for (size_t l; (l = next++) < lines.size();) {
          std::vector<Span> sp = Walk(master, lines[l].text);
          if (lines[l].parent < 0)
            state.spans[l] = std::move(sp);
          else
            state.caught[l] = Near(sp, lines[l].low, lines[l].high, 3);
        }
      });
    for (auto& th : pool) th.join();
  }

  // Lines whose kept results differ from a fresh walk (the bookkeeping of
  // which lines a word can change must miss none).
  size_t Stale() {
    State kept = state;
    Recompute();
    size_t n = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      const auto& a = kept.spans[l];
      const auto& b = state.spans[l];
      bool same = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Span x, Span y) {
                    return x.start == y.start && x.length == y.length;
                  });
      n += !same || kept.caught[l] != state.caught[l];
    }
    return n;
  }

  struct Figures {
    double j = 0;
    std::vector<double> fa, detection, slips;
  };
  Figures Measure() const {
    Figures f;
    const size_t n = texts.size();
    std::vector<double> spans(n), counted(2 * n), missed(2 * n);
    for (size_t l = 0; l < lines.size(); ++l) {
      const Line& line = lines[l];
      auto t = static_cast<size_t>(line.textId);
      if (line.parent < 0) {
        spans[t] += line.count * static_cast<double>(state.spans[l].size());
      } else if (!Near(state.spans[static_cast<size_t>(line.parent)], line.low, line.high, 4)) {
        size_t k = 2 * t + static_cast<size_t>(line.family);
        counted[k] += line.count;
        missed[k] += state.caught[l] ? 0 : line.count;
      }
    }
    for (size_t t = 0; t < n; ++t) {
      f.fa.push_back(1000.0 * spans[t] / std::max(1.0, texts[t].thaiChars));
      f.detection.push_back(100.0 - 100.0 * missed[2 * t] / std::max(1.0, counted[2 * t]));
      f.slips.push_back(100.0 - 100.0 * missed[2 * t + 1] / std::max(1.0, counted[2 * t + 1]));
      f.j += texts[t].faScale * spans[t] + texts[t].missScale[0] * missed[2 * t] +
             texts[t].missScale[1] * missed[2 * t + 1];
    }
    return f;
  }

  void Report(const char* what) const {
    Figures f = Measure();
    std::fprintf(stderr, "%-14s words %5zu, bytes %5d, nodes %5d, J %.3f:", what, order.size(), master.TotalBytes(),
                 master.Nodes(), f.j);
    for (size_t t = 0; t < texts.size(); ++t) {
      std::fprintf(stderr, "  %.2f/%.1f%%", f.fa[t], f.detection[t]);
      if (slipWeight > 0) std::fprintf(stderr, "/%.1f%%", f.slips[t]);
    }
    std::fprintf(stderr, "\n");
  }

  void Seed(int seedBytes) {
    std::vector<size_t> byRank(cands.size());
    for (size_t i = 0; i < byRank.size(); ++i) byRank[i] = i;
    std::stable_sort(byRank.begin(), byRank.end(), [&](size_t a, size_t b) { return cands[a].rank > cands[b].rank; });
    for (size_t c : byRank) {
      if (cands[c].rank <= 0 || master.TotalBytes() >= seedBytes) break;
      Tree::Undo u;
      if (!master.Add(cands[c].letters, &u)) break;
      if (master.TotalBytes() < 0) {
        master.Revert(cands[c].letters, u);
        continue;
      }
      for (Tree& r : replicas) r.Add(cands[c].letters, nullptr);
      chosen[c] = 1;
      order.push_back(c);
    }
    Recompute();
    ++version;
  }

  static double Ratio(const Eval& e) {
    if (!e.ok) return -1e300;
    return e.gain / (std::max(e.bytes, 0) + 0.5);
  }

  // Adds the best word per byte while one fits and gains.
  void Fill() {
    using Entry = std::pair<double, size_t>;
    std::priority_queue<Entry> queue;
    std::vector<size_t> all;
    for (size_t c = 0; c < cands.size(); ++c)
      if (!chosen[c]) all.push_back(c);
    std::vector<Eval> ev;
    ForAll(all, ev, false);
    for (size_t i = 0; i < all.size(); ++i) {
      evaluatedAt[all[i]] = version;
      if (ev[i].ok && ev[i].gain > 0) queue.push({Ratio(ev[i]), all[i]});
    }
    int size = master.TotalBytes();
    int taken = 0;
    const size_t batch = static_cast<size_t>(threads) * 2;
    while (!queue.empty()) {
      auto [ratio, c] = queue.top();
      if (evaluatedAt[c] == version) {
        queue.pop();
        // Fresh: take it if it fits.
        Tree::Undo u;
        master.Add(cands[c].letters, &u);
        int now = master.TotalBytes();
        master.Revert(cands[c].letters, u);
        if (now < 0 || now > budget) continue;
        Apply(c, true);
        size = now;
        if (++taken % 500 == 0) Report("filling");
        continue;
      }
      // Measure the stale ones at the top again.
      std::vector<size_t> stale;
      while (!queue.empty() && stale.size() < batch && evaluatedAt[queue.top().second] != version) {
        stale.push_back(queue.top().second);
        queue.pop();
      }
      ForAll(stale, ev, false);
      for (size_t i = 0; i < stale.size(); ++i) {
        evaluatedAt[stale[i]] = version;
        if (ev[i].ok && ev[i].gain > 0 && size + std::max(ev[i].bytes, 0) <= budget)
          queue.push({Ratio(ev[i]), stale[i]});
      }
    }
  }

  // Takes out the words worth least per byte they hold: every one whose
  // leaving would not raise J, and at least `share` of all; the filling after
  // it takes the best words again. Returns how many went.
  size_t Prune(double share) {
    std::vector<size_t> in(order.begin(), order.end());
    std::vector<Eval> ev;
    ForAll(in, ev, true);
    // Value of keeping a word: the J its removal would add, per byte freed.
    std::vector<std::pair<double, size_t>> worth;
    size_t negative = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      if (!ev[i].ok) continue;
      double loss = -ev[i].gain;  // J rises by this when the word goes
      if (loss <= 0) ++negative;
      worth.push_back({loss / (std::max(-ev[i].bytes, 0) + 0.5), in[i]});
    }
    std::sort(worth.begin(), worth.end());
    size_t n = std::max(negative, static_cast<size_t>(share * static_cast<double>(worth.size())));
    n = std::min(n, worth.size());
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
      size_t c = worth[i].second;
      Apply(c, false);
      // Taking words out can leave more than seven lists ending at one place.
      if (master.SubtreeBytes(cands[c].letters[0]) < 0)
        Apply(c, true);
      else
        ++out;
    }
    return out;
  }
};

int32_t StepOnTree(const Dictionary&, int32_t node, bool, int k) { return tlTree->Child(node, k); }

int Usage() {
  std::fprintf(stderr,
               "usage: dictchoose COUNTS OUTPUT --text FILE WEIGHT [--tokens FILE WEIGHT]...\n"
               "                  [--lambda X] [--seed-bytes N] [--seed-mix A,B,C] [--budget BYTES]\n"
               "                  [--rounds N] [--prune SHARE] [--threads N] [--typo-seed N]\n"
               "                  [--slips Y] [--exclude FILE]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  Chooser ch;
  int seedBytes = 12000, rounds = 3;
  double mix[3] = {1, 1, 1}, prune = 0.03;
  unsigned typoSeed = 7;
  std::vector<std::string> excludePaths;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if ((a == "--text" || a == "--tokens") && i + 2 < argc) {
      std::string path = argv[++i];
      ch.texts.push_back({path, std::atof(argv[++i]), a == "--tokens"});
    } else if (a == "--lambda") {
      const char* v = value();
      if (!v) return Usage();
      ch.lambda = std::atof(v);
    } else if (a == "--exclude") {
      const char* v = value();
      if (!v) return Usage();
      excludePaths.push_back(v);
    } else if (a == "--slips") {
      const char* v = value();
      if (!v) return Usage();
      ch.slipWeight = std::atof(v);
    } else if (a == "--seed-bytes") {
      const char* v = value();
      if (!v) return Usage();
      seedBytes = std::atoi(v);
    } else if (a == "--seed-mix") {
      const char* v = value();
      if (!v || std::sscanf(v, "%lf,%lf,%lf", &mix[0], &mix[1], &mix[2]) != 3) return Usage();
    } else if (a == "--budget") {
      const char* v = value();
      if (!v) return Usage();
      ch.budget = std::atoi(v);
    } else if (a == "--rounds") {
      const char* v = value();
      if (!v) return Usage();
      rounds = std::atoi(v);
    } else if (a == "--prune") {
      const char* v = value();
      if (!v) return Usage();
      prune = std::atof(v);
    } else if (a == "--threads") {
      const char* v = value();
      if (!v) return Usage();
      ch.threads = std::max(1, std::atoi(v));
    } else if (a == "--typo-seed") {
      const char* v = value();
      if (!v) return Usage();
      typoSeed = static_cast<unsigned>(std::atoi(v));
    } else {
      return Usage();
    }
  }
  if (ch.texts.empty()) return Usage();
  gStep = StepOnTree;

  // Candidates.
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "dictchoose: cannot read %s\n", argv[1]);
    return 1;
  }
  struct Row {
    double sw, tnc, ttc;
    std::string tis;
  };
  std::vector<Row> rows;
  double total[3] = {0, 0, 0};
  for (std::string s; std::getline(in, s);) {
    std::vector<std::string> f;
    for (size_t a = 0, b; a <= s.size(); a = b + 1) {
      b = s.find('\t', a);
      if (b == std::string::npos) b = s.size();
      f.push_back(s.substr(a, b - a));
    }
    if (f.size() < 5) continue;
    std::string word = f[4];
    std::erase(word, ' ');
    // ๆ is stepped over by the matcher; a final ฯ too.
    for (size_t p; (p = word.find("\xE0\xB9\x86")) != std::string::npos;) word.erase(p, 3);
    if (word.size() >= 3 && word.compare(word.size() - 3, 3, "\xE0\xB8\xAF") == 0) word.resize(word.size() - 3);
    Row r{std::atof(f[0].c_str()), std::atof(f[2].c_str()), std::atof(f[3].c_str()), Tis(word)};
    if (r.tis.empty()) continue;
    total[0] += r.sw, total[1] += r.tnc, total[2] += r.ttc;
    rows.push_back(r);
  }
  // Words never to take: the first field of each line (UTF-8).
  std::unordered_map<std::string, size_t> seen;
  for (const std::string& path : excludePaths) {
    std::ifstream ex(path);
    if (!ex) {
      std::fprintf(stderr, "dictchoose: cannot read %s\n", path.c_str());
      return 1;
    }
    for (std::string s; std::getline(ex, s);) {
      if (s.empty() || s[0] == '#') continue;
      std::string tis = Tis(s.substr(0, s.find('\t')));
      if (!tis.empty()) seen.emplace(tis, SIZE_MAX);
    }
  }
  for (const Row& r : rows) {
    std::optional<Letters> letters = ToLetters(r.tis);
    if (!letters) continue;
    double rank = mix[0] * r.sw / std::max(1.0, total[0]) + mix[1] * r.tnc / std::max(1.0, total[1]) +
                  mix[2] * r.ttc / std::max(1.0, total[2]);
    auto [it, fresh] = seen.try_emplace(r.tis, ch.cands.size());
    if (fresh)
      ch.cands.push_back({r.tis, *letters, rank});
    else if (it->second != SIZE_MAX)
      ch.cands[it->second].rank = std::max(ch.cands[it->second].rank, rank);
  }
  std::fprintf(stderr, "%zu candidates the tree can hold\n", ch.cands.size());

  if (!ch.Prepare(typoSeed)) return 1;
  ch.Index();
  std::fprintf(stderr, "%zu lines (correct and with typos); %zu candidates occur in the texts\n", ch.lines.size(),
               ch.cands.size());
  ch.Start();
  ch.Seed(seedBytes);
  ch.Report("seed");
  ch.Fill();
  ch.Report("filled");
  if (size_t stale = ch.Stale()) {
    std::fprintf(stderr, "dictchoose: %zu lines were not walked again when they changed\n", stale);
    return 1;
  }
  double best = ch.Measure().j;
  std::vector<size_t> bestOrder = ch.order;
  for (int r = 0; r < rounds; ++r) {
    size_t out = ch.Prune(prune);
    ch.Report("pruned");
    ch.Fill();
    ch.Report("filled again");
    std::fprintf(stderr, "round %d: %zu words taken out\n", r + 1, out);
    double j = ch.Measure().j;
    if (j < best) {
      best = j;
      bestOrder = ch.order;
    }
  }
  if (size_t stale = ch.Stale()) {
    std::fprintf(stderr, "dictchoose: %zu lines were not walked again when they changed\n", stale);
    return 1;
  }

  // The list as the builder stores it: all of it, within the budget.
  std::vector<std::string> words;
  for (size_t c : bestOrder) words.push_back(ch.cands[c].tis);
  speller::BuildResult built = speller::BuildDictionary(words, {});
  if (!built.ok || !built.leftOut.empty() || built.tree.size() > static_cast<size_t>(ch.budget)) {
    std::fprintf(stderr, "dictchoose: the builder does not store the list whole (%s, %zu left out, %zu bytes)\n",
                 built.error.c_str(), built.leftOut.size(), built.tree.size());
    return 1;
  }
  // The walk on the built file must give what the choice saw.
  {
    ch.master = Tree();
    for (const std::string& w : words) ch.master.Add(*ToLetters(w), nullptr);
    auto real = std::make_unique<Dictionary>();
    std::vector<uint8_t> file = speller::DictionaryFileBytes(built);
    speller::DecodeDictIndex(file.data(), *real);
    std::copy(file.begin() + speller::kDictIndexBytes, file.end(), real->trie.begin());
    size_t differ = 0;
    for (const Line& line : ch.lines) {
      if (line.parent >= 0) continue;
      std::vector<Span> a = Walk(ch.master, line.text);
      std::vector<Span> b = speller::MeasuredSpans([&](const uint8_t* t) { return speller::MatchText(*real, t); }, line.text);
      bool same = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Span x, Span y) {
                    return x.start == y.start && x.length == y.length;
                  });
      if (!same && differ++ < 5)
        std::fprintf(stderr, "dictchoose: the walks differ on: %.*s\n", static_cast<int>(line.text.size()),
                     reinterpret_cast<const char*>(line.text.data()));
    }
    if (differ) {
      std::fprintf(stderr, "dictchoose: the walks differ on %zu lines\n", differ);
      return 1;
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  for (const std::string& w : words) out << w << '\n';
  if (!out) {
    std::fprintf(stderr, "dictchoose: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(stderr, "%zu words, %zu bytes of tree\n", words.size(), built.tree.size());
  return 0;
}

