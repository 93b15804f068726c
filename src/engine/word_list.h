// The engine's word list: Thai words (TIS-620) with how often each is
// written, a letter tree to find every word that starts at a place of a
// line, and a deletion index to find the words one letter away from a
// string. One read-only file, used where it lies (mapped, or a block of
// memory such as a browser's fetch gives), checked whole before use.
//
// File layout (all integers little-endian, every section on 4 bytes):
//   header: "TVWL" magic, version, then the counts and section offsets below
//   edgeStart[nodes + 1]   u32  a node's edges are edgeStart[n]..edgeStart[n+1]
//   nodeWord[nodes]        u32  word id + 1 of the word ending at the node, or 0
//   edgeByte[edges]        u8   the letter of each edge, rising within a node
//   edgeChild[edges]       u32  the child node, always after its parent
//   wordText[words + 1]    u32  where each word's bytes start in text
//   wordCost[words]        u16  -ln(how often the word is written), in 1/100
//   wordFlags[words]       u8   kWordCounted and the rest below
//   text[textBytes]        u8   the words' bytes, in id order
//   deleteKey[deletes]     u32  the hash of a word with one letter taken out
//   deleteWord[deletes]    u32  that word's id; sorted by key, then id
//   deleteFirst[2^bits+1]  u32  where the keys with each value of their top
//                               `bits` bits begin, so a look-up reads a few
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace speller {

inline constexpr char kEngineDictionaryFileName[] = "Varnix-full.dict";

// Word flags.
inline constexpr uint8_t kWordCounted = 1;  // its frequency was measured, not guessed
inline constexpr uint8_t kWordName = 2;     // a name or loanword (kept even when rare)

// The hash the deletion index is keyed by (FNV-1a, 32 bits).
uint32_t DeletionKey(std::string_view bytes);

class WordList {
 public:
  WordList() = default;
  ~WordList();
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;
  WordList(WordList&& other) noexcept;
  WordList& operator=(WordList&& other) noexcept;

  // Takes a file's bytes, which must outlive the list (nothing is copied).
  // false with *error when the bytes are not a sound word list: every
  // offset, count and index is checked here, so that no later look-up
  // reads outside them.
  bool Adopt(std::span<const uint8_t> bytes, std::string* error);
  // Maps a file read-only and adopts it.
  bool Map(const std::string& path, std::string* error);
  // Keeps a copy of the bytes and adopts the copy.
  bool Copy(std::span<const uint8_t> bytes, std::string* error);

  bool empty() const { return words_ == 0; }
  uint32_t words() const { return words_; }
  size_t bytes() const { return data_.size(); }

  // The tree: node 0 is the root; Child gives -1 when no edge has letter b.
  int32_t Child(int32_t node, uint8_t b) const;
  // The id of the word that ends at the node, or -1.
  int32_t WordAt(int32_t node) const { return int32_t(nodeWord_[node]) - 1; }

  std::string_view Text(uint32_t id) const {
    return {reinterpret_cast<const char*>(text_ + wordText_[id]), wordText_[id + 1] - wordText_[id]};
  }
  // -ln of the word's share of written words, in hundredths.
  int Cost(uint32_t id) const { return wordCost_[id]; }
  uint8_t Flags(uint32_t id) const { return wordFlags_[id]; }
  // The least cost of any word (the most frequent word's).
  int LeastCost() const { return leastCost_; }
  // The id of a word, or -1.
  int32_t Find(std::string_view word) const;

  // Word ids whose deletion key is `key` (a hash: the caller compares the
  // words themselves).
  std::span<const uint32_t> WithDeletionKey(uint32_t key) const;

 private:
  void Release();
  std::vector<uint8_t> copy_;
  void* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  std::span<const uint8_t> data_;
  uint32_t nodes_ = 0, edges_ = 0, words_ = 0, deletes_ = 0;
  const uint32_t* edgeStart_ = nullptr;
  const uint32_t* nodeWord_ = nullptr;
  const uint8_t* edgeByte_ = nullptr;
  const uint32_t* edgeChild_ = nullptr;
  const uint32_t* wordText_ = nullptr;
  const uint16_t* wordCost_ = nullptr;
  const uint8_t* wordFlags_ = nullptr;
  const uint8_t* text_ = nullptr;
  const uint32_t* deleteKey_ = nullptr;
  const uint32_t* deleteWord_ = nullptr;
  const uint32_t* deleteFirst_ = nullptr;
  uint32_t deleteBits_ = 0;
  int leastCost_ = 0;
};

// One word for the builder: its TIS-620 bytes, its cost and flags.
struct WordEntry {
  std::string text;
  int cost = 0;  // as WordList::Cost, 0..65535
  uint8_t flags = 0;
};

// The bytes of a word list file holding the entries (repeats and empty
// words are dropped; the first of a repeat is kept). Words shorter than
// `minDeletionLength` bytes get no deletion entries (one-letter deletions
// of two-letter words match almost anything).
std::vector<uint8_t> BuildWordList(std::vector<WordEntry> entries, size_t minDeletionLength = 3);

}  // namespace speller
