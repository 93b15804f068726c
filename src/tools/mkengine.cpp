// mkengine: builds the engine's word list file from its word table.
//
//   mkengine WORDS.tsv OUT
//
// WORDS.tsv: one word a line, UTF-8: the word, a tab, its cost (hundredths
// of -ln of its share of written words), and optionally a tab and its flags
// (a number, word_list.h). Lines starting with # are notes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/word_list.h"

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
  std::ostringstream table;
  table << in.rdbuf();
  std::vector<speller::WordEntry> entries;
  std::string error;
  if (!speller::ReadWordTable(table.str(), &entries, &error)) {
    std::fprintf(stderr, "mkengine: %s: %s\n", argv[1], error.c_str());
    return 1;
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
