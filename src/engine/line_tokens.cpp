/*
 * Cuts a line into the stretches the engine should pass over and the Thai it should read.
 * CodeLikeTokens walks the line from one white space to the next, and within each stretch first
 * looks for a web address, then judges every ASCII run before it by its signs, digits and
 * capitals. ThaiRuns takes those ranges and collects the Thai between them. It steps through them
 * once, so they must come in order and without overlap, as CodeLikeTokens leaves them.
 */
#include "engine/line_tokens.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/thai_text.h"

namespace speller {
namespace {

// Control bytes, DEL and the no-break space (0xA0) end a token just as a blank does.
bool IsWhite(uint8_t b) { return b <= 0x20 || b == 0xA0 || b == 0x7F; }
bool IsAscii(uint8_t b) { return b > 0x20 && b < 0x7F; }
bool IsLower(uint8_t b) { return b >= 'a' && b <= 'z'; }
bool IsUpper(uint8_t b) { return b >= 'A' && b <= 'Z'; }
bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
bool IsAlnum(uint8_t b) { return IsLower(b) || IsUpper(b) || IsDigit(b); }

// Signs looked up for every byte of an ASCII token, as a table.
constexpr std::array<uint8_t, 256> SignTable(const char* signs) {
  std::array<uint8_t, 256> t{};
  for (const char* c = signs; *c; ++c) t[uint8_t(*c)] = 1;
  return t;
}
// Punctuation that closes or opens prose around a token.
constexpr auto kProsePunct = SignTable("()\"',.!?:;");
// Signs no prose word holds.
constexpr auto kCodeSign = SignTable("_/\\=<>{}[]|~^$#*+");
bool IsProsePunct(uint8_t b) { return kProsePunct[b]; }

bool StartsWith(std::span<const uint8_t> s, size_t at, std::string_view what) {
  return at + what.size() <= s.size() && std::memcmp(s.data() + at, what.data(), what.size()) == 0;
}

// Whether the ASCII token [a, b) (prose punctuation around it taken off)
// is no prose word.
bool CodeLike(std::span<const uint8_t> s, size_t a, size_t b) {
  bool digit = false;
  for (size_t i = a; i < b; ++i) {
    const uint8_t c = s[i];
    digit |= IsDigit(c);
    if (kCodeSign[c]) return true;
    // The bounds come first, so no byte outside the token is read. A dot in "a.b" counts, but none
    // of those in "wait...what" does, as each has another dot beside it.
    const bool between = i > a && i + 1 < b && IsAlnum(s[i - 1]) && IsAlnum(s[i + 1]);
    if ((c == '@' || c == '.') && between) return true;
    if (IsUpper(c) && i > a && IsLower(s[i - 1])) return true;
  }
  return digit;  // a number, or letters mixed with digits
}

}  // namespace

std::vector<ByteRange> CodeLikeTokens(std::span<const uint8_t> line) {
  std::vector<ByteRange> out;
  if (std::none_of(line.begin(), line.end(), IsAscii)) return out;
  size_t i = 0;
  while (i < line.size()) {
    if (IsWhite(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !IsWhite(line[end])) ++end;
    // A web address runs to the white space.
    size_t url = end;
    // Only the first address is sought, since it takes the rest of the stretch. It begins with its
    // whole ASCII run, an opening bracket included.
    for (size_t k = i; k < end && url == end; ++k) {
      if (!IsAscii(line[k]) || (k > i && IsAscii(line[k - 1]))) continue;  // the start of an ASCII run
      size_t r = k;
      while (r < end && IsAscii(line[r])) ++r;
      const std::string_view run(reinterpret_cast<const char*>(line.data() + k), r - k);
      if (run.find("://") != std::string_view::npos || StartsWith(line, k, "www.")) url = k;
    }
    size_t k = i;
    while (k < url) {
      if (!IsAscii(line[k])) {
        ++k;
        continue;
      }
      size_t r = k;
      while (r < url && IsAscii(line[r])) ++r;
      // "(3.5)," is trimmed to "3.5" before it is judged; a run of nothing but punctuation shrinks
      // to an empty range and is dropped.
      size_t a = k, b = r;
      while (a < b && IsProsePunct(line[a])) ++a;
      while (b > a && IsProsePunct(line[b - 1])) --b;
      if (b > a && CodeLike(line, a, b)) out.push_back({a, b});
      k = r;
    }
    if (url < end) out.push_back({url, end});
    i = end;
  }
  return out;
}

std::vector<ByteRange> ThaiRuns(std::span<const uint8_t> line, const std::vector<ByteRange>& skipped) {
  std::vector<ByteRange> out;
  ThaiRuns(line, skipped, out);
  return out;
}

// out must not be the same vector as skipped, which is still read after out is cleared.
void ThaiRuns(std::span<const uint8_t> line, const std::vector<ByteRange>& skipped, std::vector<ByteRange>& out) {
  static constexpr std::array<bool, 256> kWordByte = [] {
    std::array<bool, 256> t{};
    // The counter is an int because a uint8_t would wrap before reaching 256.
    for (int b = 0; b < 256; ++b) t[size_t(b)] = IsThaiWordByte(uint8_t(b));
    return t;
  }();
  out.clear();
  size_t next = 0;  // the next skipped range
  size_t i = 0;
  while (i < line.size()) {
    while (next < skipped.size() && skipped[next].end <= i) ++next;
    if (next < skipped.size() && skipped[next].start <= i) {
      i = skipped[next].end;
      continue;
    }
    // A run stops at the next skipped range even when Thai touches it: with nine bytes and [3, 6)
    // skipped, Thai on both sides gives [0, 3) and [6, 9).
    const size_t limit = next < skipped.size() ? skipped[next].start : line.size();
    while (i < limit && !kWordByte[line[i]]) ++i;
    if (i >= limit) continue;
    size_t end = i;
    while (end < limit && kWordByte[line[end]]) ++end;
    out.push_back({i, end});
    i = end;
  }
}

}  // namespace speller
