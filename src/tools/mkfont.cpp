// mkfont: compiles the readable glyph source (data/font/glyphs.txt) into
// Kelvaron.FON, the 5120 bytes of 256 glyphs of 8x20 the editor loads.
//
//   mkfont GLYPHS.TXT KELVARON.FON
//
// Source: lines starting with ';' are comments, blank lines separate blocks.
// A block is a header "0xNN name" and 20 rows of 8 characters, '#' for ink
// and '.' for none, top row first. Every byte value appears exactly once;
// anything else is refused with the line number, and no output is written.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 8;
constexpr int kRows = 20;
constexpr int kGlyphs = 256;

using Font = std::array<uint8_t, kGlyphs * kRows>;

int Fail(const char* path, int line, const std::string& why) {
  std::fprintf(stderr, "mkfont: %s:%d: %s\n", path, line, why.c_str());
  return 0;
}

// "0xNN" at the start of a header line, or -1.
int HeaderCode(const std::string& line) {
  if (line.size() < 4 || line[0] != '0' || (line[1] != 'x' && line[1] != 'X')) return -1;
  if (line.size() > 4 && line[4] != ' ') return -1;
  int value = 0;
  for (int i = 2; i < 4; ++i) {
    const char c = line[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

// One row of 8 pixels, bit 7 leftmost, or -1 for a malformed row.
int RowBits(const std::string& line) {
  if (line.size() != kWidth) return -1;
  int bits = 0;
  for (int x = 0; x < kWidth; ++x) {
    if (line[x] == '#')
      bits |= 0x80 >> x;
    else if (line[x] != '.')
      return -1;
  }
  return bits;
}

// 1 when the whole source parsed into font; 0 after a message.
int ParseSource(const char* path, Font& font) {
  std::ifstream in(path);
  if (!in) return Fail(path, 0, "cannot open");
  std::array<bool, kGlyphs> seen{};
  std::string line;
  int lineNo = 0;
  int code = -1;  // glyph being read
  int row = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (code >= 0) {
      const int bits = RowBits(line);
      if (bits < 0) return Fail(path, lineNo, "expected a row of 8 '#' or '.'");
      font[code * kRows + row] = static_cast<uint8_t>(bits);
      if (++row == kRows) code = -1;
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    code = HeaderCode(line);
    if (code < 0) return Fail(path, lineNo, "expected a header '0xNN name'");
    if (seen[code]) return Fail(path, lineNo, "glyph defined twice");
    seen[code] = true;
    row = 0;
  }
  if (code >= 0) return Fail(path, lineNo, "glyph cut short at the end of the file");
  for (int c = 0; c < kGlyphs; ++c) {
    if (!seen[c]) {
      char msg[40];
      std::snprintf(msg, sizeof msg, "no glyph for 0x%02X", c);
      return Fail(path, lineNo, msg);
    }
  }
  return 1;
}

int WriteFont(const char* path, const Font& font) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "mkfont: cannot write %s\n", path);
    std::remove(path);  // never leave a short font behind
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkfont GLYPHS.TXT KELVARON.FON\n");
    return 2;
  }
  Font font{};
  if (!ParseSource(argv[1], font)) return 1;
  return WriteFont(argv[2], font) ? 0 : 1;
}
