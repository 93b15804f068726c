// engineread: how the engine reads each line of its input (UTF-8 Thai, one
// line each): the pieces of the cover with their costs, then the stops with
// their first MOST suggestions (5 unless given) and their scores; the same
// text read before and after a change to the engine shows what it changed.
//
//   engineread WORDLIST [MOST] < TEXT
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tools/text_lines.h"

namespace {

std::string Utf8(std::string_view tis) {
  return speller::Utf8(reinterpret_cast<const uint8_t*>(tis.data()), tis.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int most = argc == 3 ? std::atoi(argv[2]) : 5;
  if ((argc != 2 && argc != 3) || most <= 0) {
    std::fprintf(stderr, "usage: engineread WORDLIST [MOST] < TEXT\n");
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
    const std::string tis = speller::TisOfUtf8(line);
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
      for (const auto& g : engine.Suggest(bytes, s, most)) std::printf(" %s(%d)", Utf8(g.text).c_str(), g.score);
      std::printf("\n");
    }
  }
  return 0;
}
