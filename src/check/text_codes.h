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

#include "platform/dos_utf8.h"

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
// The byte the checking rules see for a character of the input: its
// TIS-620 byte; a space for ZERO WIDTH SPACE, which parts words (Thai text
// from web pages and word processors marks word ends with it); kNoTisByte
// for any other character TIS-620 lacks, which is no letter.
uint8_t CheckByteOf(uint32_t codePoint);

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

// Counts, in a stream of bytes fed in pieces, the UTF-8 characters of more
// than one byte and the stretches that are not UTF-8 (a bad byte and the
// continuation bytes behind it, up to a character's length: a character
// cut in half is one stretch), as toku counts them.
class Utf8Census {
 public:
  void Feed(std::span<const uint8_t> bytes);
  // At the end of the input: a character cut by the end is a bad stretch.
  void Finish();
  // UTF-8 text, but for a few bad stretches (utf8text::MostlyUtf8).
  bool MostlyUtf8() const { return utf8text::MostlyUtf8(wide_, bad_); }
  size_t wide() const { return wide_; }
  size_t bad() const { return bad_; }

 private:
  size_t wide_ = 0, bad_ = 0;
  uint8_t carry_[4] = {};
  int pending_ = 0;      // bytes of a sequence cut by the last piece
  int continuing_ = 0;   // continuation bytes a bad stretch may still take
};
// The same for bytes at hand.
bool IsMostlyUtf8(std::string_view bytes);

// TIS-620 bytes written in a code: UTF-8, as they are, or through the
// Kaset table. false (out unchanged past what was written) never happens
// for these codes; bytes 0x80..0x9F go to UTF-8 as their C1 code points.
std::string TisToCode(std::string_view tis, TextCode code);
// Text in a code as a terminal or a JSON reader is shown it: UTF-8, with
// U+FFFD for what is no character there (bytes that are not UTF-8, bytes
// TIS-620 leaves unassigned) and for control characters, which would
// steer a terminal.
std::string ShownText(std::string_view text, TextCode code);
// A UTF-8 string as TIS-620; nullopt when a character has no TIS-620 byte
// or the string is not UTF-8.
std::optional<std::string> Utf8ToTis(std::string_view utf8);

}  // namespace speller
