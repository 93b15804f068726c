// The codes speller-check reads and writes: UTF-8, TIS-620 and the Kaset
// code. Every character of the input becomes one byte of TIS-620 for the
// checking rules; a character TIS-620 has no byte for becomes kNoTisByte,
// which no rule ever flags and which takes one position like any other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace speller {

enum class TextCode : uint8_t { Utf8, Tis620, Kaset };

// A control byte that is neither letter nor space to the matcher and the
// fixed rules: it stands for characters without a TIS-620 byte, for NUL
// (which would end the matcher's text) and for bytes that are not UTF-8.
inline constexpr uint8_t kNoTisByte = 0x1F;

// "utf-8", "utf8", "tis-620", "tis620", "kaset" and the like, in any case.
std::optional<TextCode> ParseTextCode(std::string_view name);
const char* TextCodeName(TextCode code);

// The TIS-620 byte of a code point (ASCII, U+0080..U+00A0, the Thai block),
// or -1 when TIS-620 has none.
int TisByteOf(uint32_t codePoint);
// The code point of a TIS-620 byte (bytes TIS-620 leaves unassigned keep
// their own value).
uint32_t CodePointOfTis(uint8_t b);

// One UTF-8 sequence at the start of bytes: its code point and length, or
// length 0 when the first byte does not begin a valid sequence (overlong
// forms, surrogates and values past U+10FFFF included), or length -1 when
// bytes end inside what could still be a valid sequence.
struct Utf8Step {
  uint32_t codePoint = 0;
  int length = 0;
};
Utf8Step DecodeUtf8(std::span<const uint8_t> bytes);
void AppendUtf8(std::string& out, uint32_t codePoint);

// Checks a stream of bytes, fed in pieces, for UTF-8.
class Utf8Validator {
 public:
  // false once an invalid byte has been seen.
  bool Feed(std::span<const uint8_t> bytes);
  // At the end of the input: false also when it ends inside a sequence.
  bool Finish() const { return valid_ && pending_ == 0; }
  bool valid() const { return valid_; }
  bool sawNonAscii() const { return nonAscii_; }

 private:
  bool valid_ = true;
  bool nonAscii_ = false;
  uint8_t carry_[4] = {};
  int pending_ = 0;
};

// TIS-620 bytes written in a code: UTF-8, as they are, or through the
// Kaset table. false (out unchanged past what was written) never happens
// for these codes; bytes 0x80..0x9F go to UTF-8 as their C1 code points.
std::string TisToCode(std::string_view tis, TextCode code);
// A UTF-8 string as TIS-620; nullopt when a character has no TIS-620 byte
// or the string is not UTF-8.
std::optional<std::string> Utf8ToTis(std::string_view utf8);

}  // namespace speller
