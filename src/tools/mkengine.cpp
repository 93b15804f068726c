// mkengine: builds the engine's word list file from its word table.
//
//   mkengine WORDS.tsv OUT
//
// WORDS.tsv: one word a line, UTF-8: the word, a tab, its cost (hundredths
// of -ln of its share of written words), and optionally a tab and its flags
// (a number, word_list.h). Lines starting with # are notes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/word_list.h"

namespace {

// The Thai block of UTF-8 as TIS-620; false for anything else but ASCII.
bool ToTis(const std::string& utf8, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
      continue;
    }
    if (b != 0xE0 || i + 2 >= utf8.size()) return false;
    const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                        (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    if (cp < 0x0E01 || cp > 0x0E5B) return false;
    out.push_back(char(cp - 0x0E00 + 0xA0));
    i += 3;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkengine WORDS.tsv OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mkengine: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<speller::WordEntry> entries;
  std::string line, tis;
  size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word, cost, flags;
    std::getline(fields, word, '\t');
    std::getline(fields, cost, '\t');
    std::getline(fields, flags, '\t');
    char* end = nullptr;
    const long c = std::strtol(cost.c_str(), &end, 10);
    if (word.empty() || cost.empty() || *end || c < 0 || c > 65535 || !ToTis(word, tis)) {
      std::fprintf(stderr, "mkengine: %s:%zu: not a word, a tab and a cost\n", argv[1], number);
      return 1;
    }
    entries.push_back({tis, int(c), uint8_t(std::strtoul(flags.c_str(), nullptr, 10))});
  }
  const std::vector<uint8_t> bytes = speller::BuildWordList(std::move(entries));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "mkengine: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
