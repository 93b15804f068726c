#include "engine/word_list.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace speller {
namespace {

constexpr char kMagic[4] = {'T', 'V', 'W', 'L'};
constexpr uint32_t kVersion = 3;
constexpr int kSections = 8;
// magic, version, tree words, words, textBytes, deletes, bits, tiers, then
// the section offsets
constexpr size_t kHeaderFields = 8;
constexpr size_t kHeaderWords = kHeaderFields + kSections;
constexpr size_t kHeaderBytes = 4 * kHeaderWords;

uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Align4(std::vector<uint8_t>& out) {
  while (out.size() % 4) out.push_back(0);
}

}  // namespace

namespace {
// The u32 words of a node of the tree with `count` edges.
uint64_t NodeWords(uint64_t count) { return 1 + (count <= kNarrow ? (count + 3) / 4 : kWideWords) + count; }
}  // namespace

// The root's step, as any other node's, for the table that saves it.
int32_t WordList::RootStep(uint8_t b) const {
  const uint32_t count = tree_[0] & 0x1FF;
  const uint8_t* letters = reinterpret_cast<const uint8_t*>(tree_ + 1);
  if (count <= kNarrow) {
    for (uint32_t k = 0; k < count; ++k)
      if (letters[k] == b) return int32_t(tree_[1 + (count + 3) / 4 + k]);
    return -1;
  }
  if (!(letters[b >> 3] >> (b & 7) & 1)) return -1;
  return int32_t(tree_[1 + kWideWords + letters[32 + (b >> 3)] + kBitsSet[letters[b >> 3] & ((1u << (b & 7)) - 1)]]);
}

namespace {
constexpr uint32_t kBase = 0x01000193u;
// kBase^k for the longest key and one more.
constexpr std::array<uint32_t, kMostKeys + 1> kPower = [] {
  std::array<uint32_t, kMostKeys + 1> p{};
  p[0] = 1;
  for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * kBase;
  return p;
}();
}  // namespace

namespace {
// The filter's word for a key, and the four bits of that word it sets: all
// in one word, so that a look-up reads one place of memory. Four bits (not
// two) make a string that shares no key with any word pass the filter a
// tenth as often, and each that passes costs look-ups in the index. The
// bits come from two tables of masks of two bits each (chosen once by a
// fixed sequence), so that a look-up makes none of them; one table alone
// would give a key the mask of one in 256 others in its word.
constexpr std::array<uint64_t, 512> kFilterMasks = [] {
  std::array<uint64_t, 512> masks{};
  uint64_t state = 0x243F6A8885A308D3u;  // splitmix64
  for (uint64_t& m : masks)
    while (std::popcount(m) < 2) {
      state += 0x9E3779B97F4A7C15u;
      uint64_t z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      m |= uint64_t{1} << ((z ^ (z >> 31)) & 63);
    }
  return masks;
}();
// The keys of the index and the filters are the polynomial keys times an
// odd number (a one-to-one step that spreads them over the top bits): the
// polynomial keys of short strings are small numbers that would crowd a
// few places of the directory and of the filters.
uint32_t Mixed(uint32_t key) { return key * 0x9E3779B1u; }
// The filter of 2^bits bits has 2^(bits - 6) words (one, for six bits: a
// shift of the whole 32 bits, done on 64).
size_t FilterWord(uint32_t mixed, uint32_t bits) { return size_t(uint64_t{mixed} >> (32 - (bits - 6))); }
uint64_t FilterMask(uint32_t mixed) { return kFilterMasks[mixed & 0xFF] | kFilterMasks[256 + ((mixed >> 8) & 0xFF)]; }
}  // namespace

uint32_t DeletionKey(std::string_view bytes) {
  uint32_t h = 0;
  for (char c : bytes) h = h * kBase + uint32_t(uint8_t(c)) + 1;
  return h;
}

size_t OneLetterKeys(std::string_view s, std::span<uint32_t, kMostKeys> out) {
  const size_t n = std::min(s.size(), kMostKeys - 1);
  // prefix[i]: the key of s[0..i); suffix[i]: of s[i..n); power[k]: kBase^k.
  uint32_t prefix[kMostKeys], suffix[kMostKeys], power[kMostKeys];
  prefix[0] = 0, power[0] = 1;
  for (size_t i = 0; i < n; ++i) {
    prefix[i + 1] = prefix[i] * kBase + uint32_t(uint8_t(s[i])) + 1;
    power[i + 1] = power[i] * kBase;
  }
  suffix[n] = 0;
  for (size_t i = n; i-- > 0;) suffix[i] = (uint32_t(uint8_t(s[i])) + 1) * power[n - 1 - i] + suffix[i + 1];
  size_t count = 0;
  out[count++] = prefix[n];
  for (size_t i = 0; i < n; ++i)
    if (i == 0 || s[i] != s[i - 1]) out[count++] = prefix[i] * power[n - 1 - i] + suffix[i + 1];
  return count;
}

void OneLetterKeys(std::string_view s, std::vector<uint32_t>& out) {
  std::array<uint32_t, kMostKeys> keys;
  out.assign(keys.begin(), keys.begin() + long(OneLetterKeys(s, keys)));
}

// With prefix[i] the key of line[0..i) and P = kBase: the key of line[a..b)
// is prefix[b] - prefix[a] * P^(b-a), and with line[i] taken out it is
// prefix[b] - prefix[a] * P^(b-a-1) + (prefix[i] - prefix[i+1]) * P^(b-i-1).
void LineKeys::Reset(std::string_view line) {
  line_ = line;
  prefix_.resize(line.size() + 1);
  drop_.resize(line.size());
  prefix_[0] = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    prefix_[i + 1] = prefix_[i] * kBase + uint32_t(uint8_t(line[i])) + 1;
    drop_[i] = prefix_[i] - prefix_[i + 1];
  }
}

uint32_t LineKeys::Power(size_t k) { return kPower[k]; }

size_t LineKeys::Keys(size_t a, size_t b, std::span<uint32_t, kMostKeys> out) const {
  size_t count = 0;
  AnyKey(a, b, [&](uint32_t key) {
    out[count++] = key;
    return false;
  });
  return count;
}

WordList::~WordList() { Release(); }

WordList::WordList(WordList&& other) noexcept { *this = std::move(other); }

WordList& WordList::operator=(WordList&& other) noexcept {
  if (this == &other) return *this;
  Release();
  // The views point into the copy's heap block or the mapping, neither of
  // which moves, so they stay valid in their new owner.
  copy_ = std::move(other.copy_);
  mapped_ = std::exchange(other.mapped_, nullptr);
  mappedSize_ = std::exchange(other.mappedSize_, 0);
  data_ = std::exchange(other.data_, {});
  treeWords_ = std::exchange(other.treeWords_, 0);
  words_ = std::exchange(other.words_, 0);
  deletes_ = std::exchange(other.deletes_, 0);
  tree_ = other.tree_;
  wordText_ = other.wordText_;
  wordCost_ = other.wordCost_;
  wordFlags_ = other.wordFlags_;
  text_ = other.text_;
  deletion_ = other.deletion_;
  deleteFirst_ = other.deleteFirst_;
  deleteBits_ = other.deleteBits_;
  leastCost_ = other.leastCost_;
  leastOfLength_ = other.leastOfLength_;
  rootChild_ = other.rootChild_;
  tiers_ = other.tiers_;
  tierCount_ = std::exchange(other.tierCount_, 0);
  return *this;
}

void WordList::Release() {
  if (mapped_) munmap(mapped_, mappedSize_);
  mapped_ = nullptr;
  mappedSize_ = 0;
  copy_.clear();
  data_ = {};
  treeWords_ = words_ = deletes_ = 0;
  tierCount_ = 0;
}

bool WordList::Adopt(std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) {
    *error = std::string("not a word list of this version: ") + why;
    return false;
  };
  if (bytes.size() < kHeaderBytes) return fail("shorter than its header");
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("no TVWL mark at its start");
  if (reinterpret_cast<uintptr_t>(bytes.data()) % 4) return fail("not aligned");
  uint32_t h[kHeaderWords];
  for (size_t i = 0; i < kHeaderWords; ++i) h[i] = ReadU32(bytes.data() + 4 * i);
  if (h[1] != kVersion) return fail("another version");
  const uint64_t treeWords = h[2], words = h[3], textBytes = h[4], deletes = h[5], bits = h[6], tiers = h[7];
  if (treeWords == 0) return fail("no root");
  if (treeWords >= (uint64_t{1} << 31)) return fail("a tree too large");
  if (words >= (uint64_t{1} << 23)) return fail("too many words");
  if (bits > 24) return fail("a deletion directory too large");
  if (tiers == 0 || tiers > kMostTiers) return fail("no sound number of key filters");
  const uint64_t directory = (uint64_t{1} << bits) + 1;
  // Each section: its offset and the bytes it must hold.
  const uint64_t sizes[kSections] = {4 * treeWords, 4 * (words + 1), 2 * words,     words,
                                     textBytes,     8 * deletes,     4 * directory, 16 * tiers};
  const uint8_t* at[kSections];
  for (int s = 0; s < kSections; ++s) {
    const uint64_t off = h[kHeaderFields + s];
    if (off % 4 || off < kHeaderBytes || off > bytes.size() || sizes[s] > bytes.size() - off)
      return fail("a section lies outside the file");
    at[s] = bytes.data() + off;
  }
  // Eight-byte words: these sections are aligned to eight in the files the
  // builder writes; any other file is refused rather than read unaligned.
  if (reinterpret_cast<uintptr_t>(at[5]) % 8) return fail("the deletion index is not aligned");
  std::array<Tier, kMostTiers> tierAt{};
  for (uint64_t t = 0; t < tiers; ++t) {
    const uint32_t* e = reinterpret_cast<const uint32_t*>(at[7]) + 4 * t;
    const uint64_t mostCost = e[0], fbits = e[1], off = e[2];
    if (t > 0 && mostCost <= uint64_t(tierAt[t - 1].mostCost)) return fail("the key filters' costs do not rise");
    if (t + 1 == tiers && mostCost < 65535) return fail("no key filter holds every word");
    if (fbits < 6 || fbits > 30) return fail("a key filter of no sound size");
    if (off % 8 || off < kHeaderBytes || off > bytes.size() || (uint64_t{1} << fbits) / 8 > bytes.size() - off ||
        reinterpret_cast<uintptr_t>(bytes.data() + off) % 8)
      return fail("a key filter lies outside the file");
    tierAt[t] = {int(mostCost), uint32_t(fbits), reinterpret_cast<const uint64_t*>(bytes.data() + off)};
  }
  // The sections are aligned, so they can be read as arrays of their type.
  auto u32 = [&](int s) { return reinterpret_cast<const uint32_t*>(at[s]); };
  const uint32_t* tree = u32(0);
  const uint32_t* wordText = u32(1);
  const Deletion* deletion = reinterpret_cast<const Deletion*>(at[5]);
  const uint32_t* deleteFirst = u32(6);
  // The tree: the nodes lie one after another from the root to the end,
  // and each child is the start of a node after its parent, so that no
  // walk comes back to where it was or reads outside the section.
  {
    std::vector<bool> starts(treeWords, false);
    for (uint64_t n = 0; n < treeWords;) {
      const uint32_t count = tree[n] & 0x1FF;
      if ((tree[n] >> 9) > words) return fail("a node names a word the list lacks");
      if (count > 256) return fail("a node with more letters than there are");
      const uint64_t size = NodeWords(count);
      if (size > treeWords - n) return fail("a node runs past the tree");
      starts[n] = true;
      n += size;
    }
    for (uint64_t n = 0; n < treeWords;) {
      const uint32_t count = tree[n] & 0x1FF;
      const uint8_t* letters = reinterpret_cast<const uint8_t*>(tree + n + 1);
      const uint32_t* children = tree + n + NodeWords(count) - count;
      if (count <= kNarrow) {
        for (uint32_t k = 1; k < count; ++k)
          if (letters[k] <= letters[k - 1]) return fail("a node's letters are out of order");
      } else {
        // The counts must be those of the bitmap, and add up to the edges.
        uint32_t before = 0;
        for (uint32_t g = 0; g < 32; ++g) {
          if (letters[32 + g] != before) return fail("a node's letters do not add up");
          before += kBitsSet[letters[g]];
        }
        if (before != count) return fail("a node's letters do not add up");
      }
      for (uint32_t k = 0; k < count; ++k)
        if (children[k] <= n || children[k] >= treeWords || !starts[children[k]])
          return fail("an edge leads outside the tree");
      n += NodeWords(count);
    }
  }
  if (wordText[0] != 0 || wordText[words] != textBytes) return fail("the words' bytes do not add up");
  for (uint64_t w = 0; w < words; ++w)
    if (wordText[w + 1] < wordText[w]) return fail("a word's bytes run backwards");
  for (uint64_t d = 0; d < deletes; ++d) {
    if (deletion[d].id >= words) return fail("the deletion index names a word the list lacks");
    if (d > 0 && deletion[d].key < deletion[d - 1].key) return fail("the deletion index is out of order");
  }
  // The directory rises from the first key to past the last, so every
  // range it gives lies inside the index.
  if (deleteFirst[0] != 0 || deleteFirst[directory - 1] != deletes) return fail("the deletion directory does not add up");
  for (uint64_t k = 0; k + 1 < directory; ++k)
    if (deleteFirst[k + 1] < deleteFirst[k]) return fail("the deletion directory runs backwards");
  data_ = bytes;
  treeWords_ = uint32_t(treeWords), words_ = uint32_t(words), deletes_ = uint32_t(deletes);
  tree_ = tree;
  wordText_ = wordText;
  wordCost_ = reinterpret_cast<const uint16_t*>(at[2]);
  wordFlags_ = at[3];
  text_ = at[4];
  deletion_ = deletion, deleteFirst_ = deleteFirst;
  deleteBits_ = uint32_t(bits);
  tiers_ = tierAt;
  tierCount_ = size_t(tiers);
  leastCost_ = words_ ? *std::min_element(wordCost_, wordCost_ + words_) : 0;
  // The root's children at once: every walk starts there.
  rootChild_.fill(-1);
  for (int b = 0; b < 256; ++b) rootChild_[size_t(b)] = RootStep(uint8_t(b));
  leastOfLength_.fill(65535);
  for (uint32_t w = 0; w < words_; ++w) {
    uint16_t& least = leastOfLength_[std::min<size_t>(wordText_[w + 1] - wordText_[w], kLengths - 1)];
    least = std::min(least, wordCost_[w]);
  }
  return true;
}

bool WordList::Map(const std::string& path, std::string* error) {
  Release();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    *error = path + ": not a word list (no regular file with bytes in it)";
    close(fd);
    return false;
  }
  void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (p == MAP_FAILED) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  mapped_ = p;
  mappedSize_ = size_t(st.st_size);
  std::string why;
  if (!Adopt({static_cast<const uint8_t*>(p), mappedSize_}, &why)) {
    *error = path + ": " + why;
    Release();
    return false;
  }
  return true;
}

bool WordList::Copy(std::span<const uint8_t> bytes, std::string* error) {
  Release();
  copy_.assign(bytes.begin(), bytes.end());  // the heap block is aligned for any type
  if (Adopt(copy_, error)) return true;
  Release();
  return false;
}

int32_t WordList::Find(std::string_view word) const {
  if (words_ == 0) return -1;
  int32_t node = 0;
  for (char c : word) {
    node = Child(node, uint8_t(c));
    if (node < 0) return -1;
  }
  return WordAt(node);
}

std::span<const WordList::Deletion> WordList::WithDeletionKey(uint32_t polynomial) const {
  if (deletes_ == 0) return {};
  const uint32_t key = Mixed(polynomial);
  const uint32_t top = deleteBits_ ? key >> (32 - deleteBits_) : 0;
  // A few entries: a scan is quicker than a search.
  const Deletion* first = deletion_ + deleteFirst_[top];
  const Deletion* to = deletion_ + deleteFirst_[top + 1];
  while (first < to && first->key < key) ++first;
  const Deletion* last = first;
  while (last < to && last->key == key) ++last;
  return {first, size_t(last - first)};
}


const WordList::Tier* WordList::TierFor(int mostCost) const {
  for (size_t t = 0; t < tierCount_; ++t)
    if (tiers_[t].mostCost >= mostCost) return &tiers_[t];
  return tierCount_ ? &tiers_[tierCount_ - 1] : nullptr;
}

bool WordList::MayBeNear(std::string_view s, int mostCost) const {
  if (!tierCount_ || s.size() >= kMostKeys) return true;
  std::array<uint32_t, kMostKeys> keys;
  return MayBeNear(std::span(keys).first(OneLetterKeys(s, keys)), mostCost);
}

// One slip of s is near a word when the two share a key: s or s less a
// letter against the word or the word less a letter.
bool WordList::MayBeNear(const LineKeys& keys, size_t a, size_t b, int mostCost) const {
  if (!tierCount_ || b - a >= kMostKeys) return true;
  const Tier& tier = *TierFor(mostCost);
  return keys.AnyKey<false>(a, b, [&](uint32_t key) {
    const uint32_t mixed = Mixed(key);
    const uint64_t mask = FilterMask(mixed);
    return (tier.filter[FilterWord(mixed, tier.bits)] & mask) == mask;
  });
}

bool WordList::MayBeNear(std::span<const uint32_t> keys, int mostCost) const {
  if (!tierCount_) return true;
  const Tier& tier = *TierFor(mostCost);
  for (const uint32_t key : keys) {
    const uint32_t mixed = Mixed(key);
    const uint64_t mask = FilterMask(mixed);
    if ((tier.filter[FilterWord(mixed, tier.bits)] & mask) == mask) return true;
  }
  return false;
}

std::vector<uint8_t> BuildWordList(std::vector<WordEntry> entries, size_t minDeletionLength) {
  // Ids in the order given, without repeats or empty words.
  std::vector<WordEntry> words;
  {
    std::set<std::string> seen;
    for (WordEntry& e : entries)
      if (!e.text.empty() && seen.insert(e.text).second) words.push_back(std::move(e));
  }
  if (words.size() >= (size_t{1} << 23)) words.resize((size_t{1} << 23) - 1);  // a node holds 23 bits of a word's id
  // The tree, built with maps and then laid out depth first, each node's
  // children in the order of their most frequent word (the least cost
  // below them): the walks of the frequent words read memory in order.
  struct Node {
    std::map<uint8_t, uint32_t> children;
    uint32_t word = 0;
    int least = 65536;  // the least cost of a word at or below the node
  };
  std::vector<Node> tree(1);
  for (uint32_t id = 0; id < words.size(); ++id) {
    const int cost = std::clamp(words[id].cost, 0, 65535);
    uint32_t n = 0;
    tree[0].least = std::min(tree[0].least, cost);
    for (char c : words[id].text) {
      auto it = tree[n].children.find(uint8_t(c));
      if (it == tree[n].children.end()) {
        tree.push_back({});
        it = tree[n].children.emplace(uint8_t(c), uint32_t(tree.size() - 1)).first;
      }
      n = it->second;
      tree[n].least = std::min(tree[n].least, cost);
    }
    tree[n].word = id + 1;
  }
  auto nodeSize = [&](uint32_t n) { return NodeWords(tree[n].children.size()); };
  std::vector<uint32_t> order, place(tree.size());  // nodes in file order; each node's place in the tree section
  {
    std::vector<uint32_t> stack{0};
    uint32_t at = 0;
    while (!stack.empty()) {
      const uint32_t n = stack.back();
      stack.pop_back();
      order.push_back(n);
      place[n] = at;
      at += uint32_t(nodeSize(n));
      std::vector<uint32_t> kids;
      for (const auto& [b, child] : tree[n].children) kids.push_back(child);
      std::stable_sort(kids.begin(), kids.end(), [&](uint32_t x, uint32_t y) { return tree[x].least < tree[y].least; });
      for (size_t k = kids.size(); k-- > 0;) stack.push_back(kids[k]);  // the most frequent on top
    }
  }
  std::vector<uint32_t> treeSection;
  for (uint32_t n : order) {
    const Node& node = tree[n];
    treeSection.push_back(node.word << 9 | uint32_t(node.children.size()));
    std::vector<uint8_t> letters;
    for (const auto& [b, child] : node.children) letters.push_back(b);
    if (letters.size() > kNarrow) {
      std::vector<uint8_t> wide(32 + 32, 0);  // the bitmap, then the edges before each eight letters
      for (const uint8_t b : letters) wide[b >> 3] |= uint8_t(1u << (b & 7));
      for (size_t g = 1; g < 32; ++g) wide[32 + g] = uint8_t(wide[32 + g - 1] + kBitsSet[wide[g - 1]]);
      letters = wide;
    }
    letters.resize((letters.size() + 3) / 4 * 4, 0);
    for (size_t k = 0; k < letters.size(); k += 4)
      treeSection.push_back(uint32_t(letters[k]) | uint32_t(letters[k + 1]) << 8 | uint32_t(letters[k + 2]) << 16 |
                            uint32_t(letters[k + 3]) << 24);
    for (const auto& [b, child] : node.children) treeSection.push_back(place[child]);
  }
  std::vector<std::pair<uint32_t, uint32_t>> deletes;
  for (uint32_t id = 0; id < words.size(); ++id) {
    const std::string& w = words[id].text;
    std::vector<uint32_t> keys;
    OneLetterKeys(w, keys);
    if (w.size() < minDeletionLength) keys.resize(1);  // its own key only
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (uint32_t k : keys) deletes.emplace_back(Mixed(k), id);
  }
  std::sort(deletes.begin(), deletes.end());

  // About four keys for each directory entry: a look-up reads them in one
  // or two cache lines, and the file stays small enough for a browser.
  uint32_t bits = 0;
  while (bits < 22 && (size_t{4} << bits) < deletes.size()) ++bits;
  std::vector<uint32_t> directory((size_t{1} << bits) + 1, uint32_t(deletes.size()));
  for (size_t d = deletes.size(); d-- > 0;) {
    const uint32_t top = bits ? deletes[d].first >> (32 - bits) : 0;
    directory[top] = uint32_t(d);
  }
  for (size_t k = directory.size() - 1; k-- > 0;) directory[k] = std::min(directory[k], directory[k + 1]);

  std::vector<uint8_t> out(kHeaderBytes);
  uint32_t offsets[kSections];
  int s = 0;
  auto section = [&] {
    Align4(out);
    offsets[s++] = uint32_t(out.size());
  };
  section();
  for (uint32_t v : treeSection) PutU32(out, v);
  section();
  uint32_t textAt = 0;
  PutU32(out, 0);
  for (const WordEntry& w : words) PutU32(out, textAt += uint32_t(w.text.size()));
  section();
  for (const WordEntry& w : words) {
    const int c = std::clamp(w.cost, 0, 65535);
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(c >> 8));
  }
  section();
  for (const WordEntry& w : words) out.push_back(w.flags);
  section();
  for (const WordEntry& w : words) out.insert(out.end(), w.text.begin(), w.text.end());
  Align4(out);
  if (out.size() % 8) PutU32(out, 0);  // read as pairs: on eight bytes
  offsets[s++] = uint32_t(out.size());
  for (const auto& d : deletes) {
    PutU32(out, d.first);
    PutU32(out, d.second);
  }
  section();
  for (uint32_t v : directory) PutU32(out, v);
  // The tiers of costs, each with a filter of its words' keys: 24 to 48
  // bits for each key (with four bits a key, about one key in 1000 that
  // none of them has passes). A tier that would hold no more words than the
  // one before it is that one, to a greater cost.
  struct TierPlan {
    uint32_t mostCost;
    std::vector<uint64_t> filter;
    uint32_t bits;
  };
  std::vector<TierPlan> tiers;
  {
    std::vector<uint32_t> costs(std::begin(kTierCosts), std::end(kTierCosts));
    costs.push_back(65535);
    size_t held = 0;
    for (const uint32_t most : costs) {
      size_t keys = 0;
      for (const auto& d : deletes) keys += uint32_t(std::clamp(words[d.second].cost, 0, 65535)) <= most;
      if (!tiers.empty() && keys == held) {
        tiers.back().mostCost = most;
        continue;
      }
      held = keys;
      uint32_t fbits = 6;
      while (fbits < 30 && (size_t{1} << fbits) < 24 * keys) ++fbits;
      TierPlan plan{most, std::vector<uint64_t>((size_t{1} << fbits) / 64, 0), fbits};
      for (const auto& d : deletes)
        if (uint32_t(std::clamp(words[d.second].cost, 0, 65535)) <= most)
          plan.filter[FilterWord(d.first, fbits)] |= FilterMask(d.first);
      tiers.push_back(std::move(plan));
    }
  }
  section();
  const size_t tierTable = out.size();
  out.resize(out.size() + 16 * tiers.size(), 0);
  for (size_t t = 0; t < tiers.size(); ++t) {
    Align4(out);
    if (out.size() % 8) PutU32(out, 0);
    const uint32_t at = uint32_t(out.size());
    for (uint64_t v : tiers[t].filter) {
      PutU32(out, uint32_t(v));
      PutU32(out, uint32_t(v >> 32));
    }
    const uint32_t entry[4] = {tiers[t].mostCost, tiers[t].bits, at, 0};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 4; ++i) out[tierTable + 16 * t + 4 * size_t(k) + size_t(i)] = uint8_t(entry[k] >> (8 * i));
  }
  std::vector<uint8_t> head;
  head.insert(head.end(), kMagic, kMagic + 4);
  for (uint32_t v : {kVersion, uint32_t(treeSection.size()), uint32_t(words.size()), textAt, uint32_t(deletes.size()),
                     bits, uint32_t(tiers.size())})
    PutU32(head, v);
  for (uint32_t v : offsets) PutU32(head, v);
  std::copy(head.begin(), head.end(), out.begin());
  return out;
}

namespace {

// The Thai block of UTF-8 as TIS-620; false for anything else but ASCII.
bool ToTis(std::string_view utf8, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
      continue;
    }
    if (b != 0xE0 || i + 2 >= utf8.size()) return false;
    const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                        (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    if (cp < 0x0E01 || cp > 0x0E5B) return false;
    out.push_back(char(cp - 0x0E00 + 0xA0));
    i += 3;
  }
  return true;
}

// A field of digits as a number no greater than most; -1 otherwise.
long Number(std::string_view field, long most) {
  if (field.empty() || field.size() > 9) return -1;
  long n = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= most ? n : -1;
}

}  // namespace

bool ReadWordTable(std::string_view table, std::vector<WordEntry>* entries, std::string* error) {
  std::string tis;
  size_t number = 0;
  while (!table.empty()) {
    ++number;
    const size_t end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const std::string_view word = line.substr(0, tab);
    std::string_view rest = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    const size_t tab2 = rest.find('\t');
    const std::string_view cost = rest.substr(0, tab2);
    const std::string_view flags = tab2 == std::string_view::npos ? std::string_view() : rest.substr(tab2 + 1);
    const long c = Number(cost, 65535);
    const long f = flags.empty() ? 0 : Number(flags, 255);
    if (word.empty() || c < 0 || f < 0 || !ToTis(word, tis)) {
      *error = "line " + std::to_string(number) + ": not a word, a tab and a cost";
      return false;
    }
    entries->push_back({tis, int(c), uint8_t(f)});
  }
  return true;
}

}  // namespace speller
