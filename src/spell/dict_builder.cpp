#include "spell/dict_builder.h"

#include <algorithm>
#include <set>

#include "spell/dict_code.h"
#include "spell/dictionary.h"

namespace speller {

namespace {

using Letters = std::vector<uint8_t>;

// Word order of the tree. Written out because GCC's memcmp form of vector
// comparison draws a false -Wstringop-overread in optimised builds.
struct LettersLess {
  bool operator()(const Letters& a, const Letters& b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return a[i] < b[i];
    }
    return a.size() < b.size();
  }
};

struct Candidate {
  Letters letters;
  int line;
  std::string word;
};

// Letter codes of a TIS-620 word, or the problem that keeps it out.
bool ToLetters(const std::string& word, Letters& out, WordProblem& problem) {
  out.clear();
  for (unsigned char b : word) {
    const int k = LetterCode(DictCode(b));
    if (k < 0) {
      problem = WordProblem::kNotLetter;
      return false;
    }
    out.push_back(static_cast<uint8_t>(k));
  }
  if (ForbiddenLastLetter(out.back())) {
    problem = WordProblem::kForbiddenLast;
    return false;
  }
  return true;
}

// Writes the tree of sorted, distinct words. Subtrees are written from
// ranges of the sorted list: all words of a range share their first
// depth+1 letters.
class TreeWriter {
 public:
  explicit TreeWriter(const std::vector<const Letters*>& words) : words_(words) {}

  // false when some place would need more than seven lists closed;
  // overfull() then names the word whose leaf comes just before it.
  bool Write(std::array<uint16_t, 64>& index, std::vector<uint8_t>& tree) {
    index.fill(0);
    out_ = &tree;
    tree.clear();
    size_t lo = 0;
    if (words_.empty() || (*words_[0])[0] != 0) WriteDeadFirstNode();
    while (lo < words_.size()) {
      const uint8_t first = (*words_[lo])[0];
      size_t hi = lo;
      while (hi < words_.size() && (*words_[hi])[0] == first) ++hi;
      index[first] = static_cast<uint16_t>(first == 0 ? 0 : std::min<size_t>(tree.size(), 0xFFFF));
      const int pending = Node(lo, hi, 0);
      if (!Close(pending, hi)) return false;
      lo = hi;
    }
    return true;
  }
  size_t overfull() const { return overfull_; }

 private:
  // With no word of ก, offset 0 still is ก's node: a chain of 251 letters
  // that no text of 250 bytes can reach the end of.
  void WriteDeadFirstNode() {
    out_->insert(out_->end(), kCheckTextMax, 0x00);
    out_->push_back(kNodeEnd);
  }

  // Writes the node of words [lo, hi) at letter depth; returns how many lists
  // are still open at its end (the parent writes their closing byte).
  int Node(size_t lo, size_t hi, size_t depth) {
    const Letters& w = *words_[lo];
    if (hi - lo == 1) {
      // One word: a tail that does not branch, a chain ending in a leaf.
      for (size_t i = depth; i + 1 < w.size(); ++i) out_->push_back(w[i]);
      out_->push_back(static_cast<uint8_t>(kNodeEnd | w.back()));
      return 0;
    }
    const bool ends = w.size() == depth + 1;  // the shortest word sorts first
    out_->push_back(static_cast<uint8_t>(kNodeList | (ends ? kNodeEnd : 0) | w[depth]));
    size_t child = ends ? lo + 1 : lo;
    int pending = 0;
    while (child < hi) {
      const uint8_t letter = (*words_[child])[depth + 1];
      size_t end = child;
      while (end < hi && (*words_[end])[depth + 1] == letter) ++end;
      pending = Node(child, end, depth + 1);
      if (end < hi && !Close(pending, end)) return kFailed;
      if (pending == kFailed) return kFailed;
      child = end;
    }
    return pending + 1;
  }

  // Closes n lists after the subtree that ends with word end-1.
  bool Close(int n, size_t end) {
    if (n == kFailed) return false;
    if (n == 0) return true;
    if (n > kMaxListsClosed) {
      overfull_ = end - 1;
      return false;
    }
    out_->push_back(ClosingByte(n));
    return true;
  }

  static constexpr int kFailed = -1000;
  const std::vector<const Letters*>& words_;
  std::vector<uint8_t>* out_ = nullptr;
  size_t overfull_ = 0;
};

struct TreeAttempt {
  std::array<uint16_t, 64> index{};
  std::vector<uint8_t> tree;
  std::vector<size_t> dropped;  // candidates left out for too many closings
  int stored = 0;
};

// Builds the tree of the first n candidates, leaving out each word that
// would need more than seven lists closed at one place.
TreeAttempt BuildTree(const std::vector<Candidate>& cands, size_t n) {
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return LettersLess{}(cands[a].letters, cands[b].letters); });
  TreeAttempt t;
  for (;;) {
    std::vector<const Letters*> words;
    words.reserve(order.size());
    for (size_t i : order) words.push_back(&cands[i].letters);
    TreeWriter writer(words);
    if (writer.Write(t.index, t.tree)) break;
    t.dropped.push_back(order[writer.overfull()]);
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(writer.overfull()));
  }
  t.stored = static_cast<int>(order.size());
  std::sort(t.dropped.begin(), t.dropped.end());
  return t;
}

bool Fits(const TreeAttempt& t) { return t.tree.size() <= static_cast<size_t>(kDictTrieSize); }

}  // namespace

const char* WordProblemText(WordProblem problem) {
  switch (problem) {
    case WordProblem::kNotLetter: return "holds a byte that is not a Thai letter";
    case WordProblem::kForbiddenLast: return "ends with a letter no word may end with";
    case WordProblem::kTooManyClosed: return "would need more than seven lists closed at one place";
    case WordProblem::kDoesNotFit: return "does not fit in the tree";
  }
  return "";
}

BuildResult BuildDictionary(const std::vector<std::string>& words, BuildOptions options) {
  BuildResult r;
  std::vector<Candidate> cands;
  std::set<Letters, LettersLess> seen;
  Letters letters;
  for (size_t i = 0; i < words.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    if (words[i].empty()) continue;
    WordProblem problem{};
    if (!ToLetters(words[i], letters, problem)) {
      r.leftOut.push_back({words[i], line, problem});
      continue;
    }
    if (!seen.insert(letters).second) {
      ++r.duplicates;
      continue;
    }
    cands.push_back({letters, line, words[i]});
  }

  size_t n = cands.size();
  TreeAttempt t = BuildTree(cands, n);
  if (!Fits(t)) {
    if (!options.fill) {
      r.error = "the tree would need " + std::to_string(t.tree.size()) + " bytes, more than " +
                std::to_string(kDictTrieSize) + "; use --fill to store the words that fit";
      return r;
    }
    // The longest run from the top of the list that fits: the tree only
    // grows as words are added.
    size_t lo = 0, hi = n;  // lo fits, hi does not
    while (hi - lo > 1) {
      const size_t mid = lo + (hi - lo) / 2;
      (Fits(BuildTree(cands, mid)) ? lo : hi) = mid;
    }
    n = lo;
    t = BuildTree(cands, n);
    for (size_t i = n; i < cands.size(); ++i) {
      r.leftOut.push_back({cands[i].word, cands[i].line, WordProblem::kDoesNotFit});
    }
  }
  for (size_t i : t.dropped) {
    r.leftOut.push_back({cands[i].word, cands[i].line, WordProblem::kTooManyClosed});
  }
  std::sort(r.leftOut.begin(), r.leftOut.end(),
            [](const LeftOutWord& a, const LeftOutWord& b) { return a.line < b.line; });
  r.ok = true;
  r.index = t.index;
  r.tree = std::move(t.tree);
  r.stored = t.stored;
  return r;
}

std::vector<uint8_t> DictionaryFileBytes(const BuildResult& built) {
  std::vector<uint8_t> file;
  file.reserve(kDictIndexBytes + built.tree.size());
  for (uint16_t offset : built.index) {
    file.push_back(static_cast<uint8_t>(offset & 0xFF));
    file.push_back(static_cast<uint8_t>(offset >> 8));
  }
  file.insert(file.end(), built.tree.begin(), built.tree.end());
  return file;
}

}  // namespace speller
