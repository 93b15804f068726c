// engineread: how the engine reads each line of its input (UTF-8 Thai, one
// line each): the pieces of the cover with their costs, then the stops.
//
//   engineread WORDLIST < TEXT
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

std::string Tis(const std::string& utf8) {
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

std::string Utf8(std::string_view tis) {
  std::string out;
  for (unsigned char b : tis) {
    if (b < 0x80) {
      out.push_back(char(b));
      continue;
    }
    const unsigned cp = 0x0E00 + (b - 0xA0);
    out.push_back(char(0xE0 | cp >> 12));
    out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: engineread WORDLIST < TEXT\n");
    return 2;
  }
  speller::WordList words;
  std::string error;
  if (!words.Map(argv[1], &error)) {
    std::fprintf(stderr, "engineread: %s\n", error.c_str());
    return 1;
  }
  const speller::Engine engine(words);
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::string tis = Tis(line);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(tis.data()), tis.size());
    for (const speller::ByteRange& run : speller::ThaiRuns(bytes, speller::CodeLikeTokens(bytes))) {
      for (const speller::Piece& p : engine.ReadRun(bytes.subspan(run.start, run.end - run.start))) {
        const std::string_view text(tis.data() + run.start + p.start, p.end - p.start);
        if (p.kind == speller::PieceKind::Word)
          std::printf("%s(%d) ", Utf8(text).c_str(), words.Cost(uint32_t(p.id)));
        else
          std::printf("%s[%s] ", Utf8(text).c_str(),
                      p.kind == speller::PieceKind::Unknown ? "?" : p.kind == speller::PieceKind::Sign ? "sign" : "own");
      }
      std::printf("| ");
    }
    std::printf("\n");
    std::vector<speller::EngineStop> stops;
    engine.FindStops(bytes, stops);
    for (const auto& s : stops) {
      std::printf("  %s %zu:%s", s.kind == speller::EngineStopKind::Slip ? "slip" : "unknown", s.start,
                  Utf8(std::string_view(tis).substr(s.start, s.length)).c_str());
      if (!s.likely.empty()) std::printf(" -> %s", Utf8(s.likely).c_str());
      std::printf(" ; suggestions:");
      for (const auto& g : engine.Suggest(bytes, s, 5)) std::printf(" %s(%d)", Utf8(g.text).c_str(), g.score);
      std::printf("\n");
    }
  }
  return 0;
}
