/*
 * Converts between a client's column counts and byte offsets in a UTF-8 line, and between
 * encodings and their protocol names. Both conversions walk the line from its start, except for
 * UTF-8, where units are bytes.
 */
#include "lsp/position_encoding.h"

namespace speller::lsp {
std::optional<PositionEncoding> ParsePositionEncoding(std::string_view name) {
  if (name == "utf-8") return PositionEncoding::Utf8;
  if (name == "utf-16") return PositionEncoding::Utf16;
  if (name == "utf-32") return PositionEncoding::Utf32;
  return std::nullopt;
}

const char* PositionEncodingName(PositionEncoding e) {
  switch (e) {
    case PositionEncoding::Utf8:
      return "utf-8";
    case PositionEncoding::Utf16:
      return "utf-16";
    case PositionEncoding::Utf32:
      break;
  }
  return "utf-32";
}

// In UTF-16, 2 units into "a😀b" fall inside the emoji: 1 + 2 exceeds 2, so the walk stops at byte
// 1, its start.
size_t ByteOfUnits(std::string_view line, uint64_t units, PositionEncoding e) {
  const auto* p = reinterpret_cast<const uint8_t*>(line.data());
  if (e == PositionEncoding::Utf8) {
    size_t at = units < line.size() ? size_t(units) : line.size();
    while (at > 0 && at < line.size() && IsContinuation(p[at])) --at;
    return at;
  }
  size_t at = 0;
  uint64_t counted = 0;
  while (at < line.size()) {
    const uint32_t n = UnitsOfCharacter(p[at], e);
    if (counted + n > units) break;  // inside this character, or at its start
    counted += n;
    ++at;
    while (at < line.size() && IsContinuation(p[at])) ++at;
  }
  return at;
}

// Counts the characters whose first byte lies in the range, so outside UTF-8 an offset inside a
// character counts all of it: "a😀" gives 3 UTF-16 units for 2 bytes as for 5.
uint32_t UnitsOfBytes(std::string_view line, size_t bytes, PositionEncoding e) {
  if (bytes > line.size()) bytes = line.size();
  if (e == PositionEncoding::Utf8) return uint32_t(bytes);
  const auto* p = reinterpret_cast<const uint8_t*>(line.data());
  uint32_t units = 0;
  for (size_t at = 0; at < bytes; ++at)
    if (!IsContinuation(p[at])) units += UnitsOfCharacter(p[at], e);
  return units;
}

}  // namespace speller::lsp
