// The benchmarks' real text: the sample documents of demo/ (MARKET.TXT in
// TIS-620 and LETTER.CKU turned from the Kaset code into TIS-620, both
// written for this project), line after line and again from the start until
// the size asked for, so every line is a line of real Thai text with its own
// length (0 to 125 bytes, 48 in the middle) and its blank lines between
// paragraphs. $SPELLER_BENCH_TEXT names another file (TIS-620, one line a
// line) to take the lines from instead.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "files/code_tables.h"

namespace speller::bench {

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The lines the text is made of, and where they come from.
inline const std::vector<std::string>& SourceLines(std::string* from = nullptr) {
  static std::string source;
  static const std::vector<std::string> lines = [] {
    if (const char* env = std::getenv("SPELLER_BENCH_TEXT")) {
      source = env;
      return ReadLines(env);
    }
    std::vector<std::string> v = ReadLines(SPELLER_SOURCE_DIR "/demo/MARKET.TXT");
    for (std::string line : ReadLines(SPELLER_SOURCE_DIR "/demo/LETTER.CKU")) {
      KasetLineToTis(reinterpret_cast<uint8_t*>(line.data()));
      v.push_back(line);
    }
    source = "demo/MARKET.TXT + demo/LETTER.CKU (in TIS-620)";
    return v;
  }();
  if (lines.empty()) {
    std::fprintf(stderr, "no bench text: %s\n", source.c_str());
    std::exit(1);
  }
  if (from) *from = source;
  return lines;
}

// Lines of real text, about `bytes` of them counting a CR LF after each.
inline std::vector<std::string> RealLines(size_t bytes) {
  const std::vector<std::string>& source = SourceLines();
  std::vector<std::string> out;
  for (size_t total = 0, i = 0; total < bytes; ++i) {
    out.push_back(source[i % source.size()]);
    total += out.back().size() + 2;
  }
  return out;
}

// The same as one text file: CR LF after every line but the last.
inline std::string AsFile(const std::vector<std::string>& lines) {
  std::string file;
  for (size_t i = 0; i < lines.size(); ++i) {
    file += lines[i];
    if (i + 1 < lines.size()) file += "\r\n";
  }
  return file;
}

// TIS-620 as UTF-8 (U+0E01..U+0E5B for 0xA1..0xFB; other high bytes as they
// are in Latin-1), for the peers that read UTF-8.
inline std::string Utf8(const std::string& tis) {
  std::string out;
  for (unsigned char b : tis) {
    if (b < 0x80) {
      out += char(b);
    } else if (b >= 0xA1 && b <= 0xFB) {
      const unsigned cp = 0x0E00 + (b - 0xA0);
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xC0 | (b >> 6));
      out += char(0x80 | (b & 0x3F));
    }
  }
  return out;
}

inline constexpr size_t kFiveMB = size_t(5) << 20;

}  // namespace speller::bench
