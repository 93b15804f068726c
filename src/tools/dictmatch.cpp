// dictmatch: for each line of standard input (TIS-620; CR LF or LF ends
// stripped), prints what MatchText gives on the dictionary code of its first
// 250 bytes: "0", or the first span's start and length.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dictmatch DICTFILE < TEXT\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "dictmatch: cannot open %s\n", argv[1]);
    return 2;
  }
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (file.size() < speller::kDictIndexBytes) {
    std::fprintf(stderr, "dictmatch: %s: shorter than %d bytes\n", argv[1],
                 speller::kDictIndexBytes);
    return 2;
  }
  static speller::Dictionary d;  // 30 KB: not on the stack
  speller::DecodeDictIndex(file.data(), d);
  const size_t treeBytes =
      std::min<size_t>(file.size() - speller::kDictIndexBytes, speller::kDictTrieSize);
  std::copy_n(file.begin() + speller::kDictIndexBytes, treeBytes, d.trie.begin());
  speller::BuildChildTable(d);

  std::string line;
  std::array<uint8_t, speller::kCheckBufferSize> buffer{};
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    speller::ToDictCode(buffer, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    const uint16_t result = speller::MatchText(d, buffer.data());
    if (result == 0) {
      std::printf("0\n");
    } else {
      std::printf("%d %d\n", speller::SpanStart(result), speller::SpanLength(result));
    }
  }
  return 0;
}
