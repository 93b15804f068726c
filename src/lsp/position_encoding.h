// Positions in a line as the client counts them: UTF-8 bytes, UTF-16 code
// units (the protocol's default) or UTF-32 code points. Lines are held as
// UTF-8; a count that falls inside a character stands for that
// character's start, and one past the line's end for its end, as the
// protocol asks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace speller::lsp {

enum class PositionEncoding : uint8_t { Utf8, Utf16, Utf32 };

// "utf-8", "utf-16", "utf-32"; nullopt for any other name.
std::optional<PositionEncoding> ParsePositionEncoding(std::string_view name);
const char* PositionEncodingName(PositionEncoding e);

// A byte that continues a UTF-8 character rather than starting one.
inline bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }
inline bool IsContinuation(char c) { return IsContinuation(static_cast<uint8_t>(c)); }

// The byte offset in `line` (valid UTF-8) of `units` units of the encoding.
size_t ByteOfUnits(std::string_view line, uint64_t units, PositionEncoding e);
// The units of the encoding in the first `bytes` bytes of the line.
uint32_t UnitsOfBytes(std::string_view line, size_t bytes, PositionEncoding e);
// The units of one character that starts with the byte `lead`.
inline uint32_t UnitsOfCharacter(uint8_t lead, PositionEncoding e) {
  const uint32_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (e == PositionEncoding::Utf8) return bytes;
  if (e == PositionEncoding::Utf16) return bytes == 4 ? 2 : 1;
  return 1;
}

}  // namespace speller::lsp
