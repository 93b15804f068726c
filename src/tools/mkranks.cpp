// mkranks: the word ranks of speller-check's suggestions, most frequent
// first, as TIS-620 lines. The words of the frequency lists of written
// Thai (word TAB count, UTF-8) come first by their summed counts, then the
// dictionary's own words (TIS-620, one a line) that the lists lack, in the
// dictionary list's order. A word with a character TIS-620 lacks is left out.
//
//   mkranks OUT WORDS FREQUENCIES...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A UTF-8 word in TIS-620: ASCII as itself, U+0E01..U+0E5B as 0xA1..0xFB.
std::optional<std::string> ToTis(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(char(c));
      ++i;
      continue;
    }
    if (c != 0xE0 || i + 2 >= utf8.size()) return std::nullopt;
    const unsigned char b1 = static_cast<unsigned char>(utf8[i + 1]), b2 = static_cast<unsigned char>(utf8[i + 2]);
    if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return std::nullopt;
    const uint32_t cp = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    if (cp < 0x0E01 || cp > 0x0E5B) return std::nullopt;
    out.push_back(char(cp - 0x0E01 + 0xA1));
    i += 3;
  }
  return out;
}

bool HasThai(const std::string& tis) {
  return std::any_of(tis.begin(), tis.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xA1; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: mkranks OUT WORDS FREQUENCIES...\n");
    return 2;
  }
  std::map<std::string, uint64_t> counts;
  for (int a = 3; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "mkranks: cannot read %s\n", argv[a]);
      return 1;
    }
    std::string line;
    while (std::getline(in, line)) {
      const size_t tab = line.find('\t');
      if (tab == std::string::npos || tab == 0) continue;
      const std::optional<std::string> word = ToTis(line.substr(0, tab));
      if (!word || !HasThai(*word)) continue;
      counts[*word] += std::strtoull(line.c_str() + tab + 1, nullptr, 10);
    }
  }
  std::vector<std::pair<std::string, uint64_t>> ranked(counts.begin(), counts.end());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.second > y.second; });

  std::ifstream words(argv[2], std::ios::binary);
  if (!words) {
    std::fprintf(stderr, "mkranks: cannot read %s\n", argv[2]);
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  std::unordered_set<std::string> written;
  for (const auto& [word, count] : ranked) {
    out << word << '\n';
    written.insert(word);
  }
  std::string word;
  while (std::getline(words, word)) {
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (!word.empty() && written.insert(word).second) out << word << '\n';
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "mkranks: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
