// The texts the measuring tools read (dictquality, enginechoose): a file's
// lines as TIS-620, and TIS-620 back into UTF-8 for what they write.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace speller {

// A file's lines as TIS-620. A file that decodes as UTF-8 throughout and has
// a character beyond ASCII is taken as UTF-8: its Thai (U+0E01 to U+0E5B)
// becomes TIS-620 and any other character a space. CR and zero bytes are
// dropped (a zero would end the matcher's text early).
struct Text {
  std::vector<std::vector<uint8_t>> lines;
  bool utf8 = false;
};

inline bool DecodeUtf8(const std::vector<uint8_t>& bytes, std::vector<uint32_t>& out) {
  for (size_t i = 0; i < bytes.size();) {
    uint8_t b = bytes[i];
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || bytes.size() - i <= static_cast<size_t>(extra)) return false;  // cut short
    uint32_t cp = extra == 0 ? b : static_cast<uint32_t>(b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      uint8_t c = bytes[i + static_cast<size_t>(k)];
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

inline std::optional<Text> ReadText(const char* path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), std::fclose);
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (int c; (c = std::fgetc(f.get())) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  if (std::ferror(f.get())) return std::nullopt;
  Text text;
  std::vector<uint32_t> chars;
  text.utf8 = std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b >= 0x80; }) &&
              DecodeUtf8(bytes, chars);
  if (text.utf8) {
    bytes.clear();
    for (uint32_t cp : chars)
      bytes.push_back(cp < 0x80                        ? static_cast<uint8_t>(cp)
                      : cp >= 0x0E01 && cp <= 0x0E5B ? static_cast<uint8_t>(cp - 0x0E00 + 0xA0)
                                                     : ' ');
  }
  std::vector<uint8_t> line;
  for (uint8_t c : bytes) {
    if (c == '\n') {
      text.lines.push_back(line);
      line.clear();
    } else if (c != '\r' && c != 0) {
      line.push_back(c);
    }
  }
  if (!line.empty()) text.lines.push_back(line);
  return text;
}

// TIS-620 into UTF-8, for the spans file.
inline std::string Utf8(const uint8_t* bytes, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = bytes[i];
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (b >= 0xA1 && b <= 0xFB) {
      uint32_t cp = 0x0E00 + (b - 0xA0);
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += '?';
    }
  }
  return out;
}

// UTF-8 of Thai and ASCII as TIS-620; any other character becomes a space.
inline std::string TisOfUtf8(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b == 0xE0 && i + 2 < utf8.size()) {
      const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
      out.push_back(cp >= 0x0E01 && cp <= 0x0E5B ? char(cp - 0x0E00 + 0xA0) : ' ');
      i += 3;
    } else {
      out.push_back(b < 0x80 ? char(b) : ' ');
      ++i;
    }
  }
  return out;
}

}  // namespace speller
