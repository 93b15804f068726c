// Helpers of the dictionary tests: Thai written as UTF-8 in the tests and
// turned into TIS-620, dictionaries built from word lists, and matching a
// text the way the pass does (translated, at most 250 bytes).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spell/dict_builder.h"
#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"

namespace speller::dicttest {

// UTF-8 with Thai (U+0E01..U+0E5B) and ASCII into TIS-620.
inline std::string Tis(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // Thai is E0 B8 xx / E0 B9 xx: U+0E00 + ((second & 3) << 6 | (third & 0x3F)).
    const auto b2 = static_cast<unsigned char>(utf8[i + 1]);
    const auto b3 = static_cast<unsigned char>(utf8[i + 2]);
    const int cp = ((b & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    EXPECT_TRUE(cp >= 0x0E01 && cp <= 0x0E5B) << "not Thai: " << cp;
    out += static_cast<char>(cp - 0x0E00 + 0xA0);
    i += 3;
  }
  return out;
}

inline std::vector<std::string> TisWords(const std::vector<std::string>& utf8Words) {
  std::vector<std::string> words;
  for (const auto& w : utf8Words) words.push_back(Tis(w));
  return words;
}

// The dictionary a file of these bytes loads as (index, then tree).
inline std::unique_ptr<Dictionary> FromFileBytes(const std::vector<uint8_t>& file) {
  auto d = std::make_unique<Dictionary>();
  std::array<uint8_t, kDictIndexBytes> index{};
  std::copy_n(file.begin(), std::min(file.size(), index.size()), index.begin());
  DecodeDictIndex(index.data(), *d);
  for (size_t i = kDictIndexBytes; i < file.size() && i - kDictIndexBytes < d->trie.size(); ++i) {
    d->trie[i - kDictIndexBytes] = file[i];
  }
  return d;
}

// A dictionary of TIS-620 words; fails the test if any word is left out.
inline std::unique_ptr<Dictionary> BuildTis(const std::vector<std::string>& tisWords) {
  const BuildResult r = BuildDictionary(tisWords, {});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.leftOut.empty()) << "left out: " << r.leftOut.size();
  return FromFileBytes(DictionaryFileBytes(r));
}
inline std::unique_ptr<Dictionary> Build(const std::vector<std::string>& utf8Words) {
  return BuildTis(TisWords(utf8Words));
}

// A TIS-620 text translated as the pass translates it.
inline std::array<uint8_t, kCheckBufferSize> Translated(std::string_view tis) {
  std::array<uint8_t, kCheckBufferSize> buffer{};
  ToDictCode(buffer, std::span(reinterpret_cast<const uint8_t*>(tis.data()), tis.size()));
  return buffer;
}

struct Span {
  int start, length;
  bool operator==(const Span&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "(" << s.start << ", " << s.length << ")";
}
inline constexpr Span kNoSpan{0, 0};

// The next-letter step read byte by byte, straight from the list rules: the
// yardstick for the tree's own step and for the matcher built on it.
inline int32_t ReferenceNext(const Dictionary& d, int32_t node, bool listMode, int k) {
  auto at = [&](int32_t i) { return TreeByte(d, i); };
  int32_t i = node + 1;
  if (!listMode) return (at(i) & 0x3F) == k ? i : kNoNode;
  for (;;) {
    const uint8_t b = at(i);
    if ((b & 0x3F) == k) return i;
    if (k < (b & 0x3F)) return kNoNode;
    if (b & 0x80) {
      int depth = 1;
      while (depth > 0) {
        if (++i >= kDictTrieSize) return kNoNode;
        const int closes = ClosingCount(at(i));
        depth += closes ? -closes : (at(i) & 0x80) ? 1 : 0;
      }
      if (depth < 0) return kNoNode;
      ++i;
      continue;
    }
    if (!(b & 0x40)) {
      do {
        if (++i >= kDictTrieSize) return kNoNode;
      } while (!(at(i) & 0x40));
    }
    ++i;
    if (ClosingCount(at(i))) return kNoNode;
  }
}

inline Span MatchTis(const Dictionary& d, std::string_view tis) {
  const auto buffer = Translated(tis);
  const uint16_t r = MatchText(d, buffer.data());
  return Span{SpanStart(r), SpanLength(r)};
}
inline Span Match(const Dictionary& d, std::string_view utf8) { return MatchTis(d, Tis(utf8)); }

}  // namespace speller::dicttest
