// libFuzzer target for very long lines through speller-check's line source
// and the stop rules. The input is a recipe: two bytes of count, one byte
// choosing the code (told from the text, UTF-8, TIS-620 or Kaset) and a unit
// of text, which is repeated 64 times the count and once more into an input
// of up to 4 MiB, so that lines run past the size at which the source cuts
// them into pieces (a million characters of UTF-8 Thai take 3 MiB). Every
// piece is walked by the stop rules as speller-check walks it (with the
// dictionary built from the project's word list), and each stop's raw bytes
// are taken as the report takes them. Pieces must keep their characters,
// raw bytes and columns in step, and every stop must lie inside its piece.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "check/line_source.h"
#include "spell/dict_builder.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/stop_finder.h"

namespace {

constexpr size_t kMaxInput = size_t(4) << 20;

speller::Dictionary* dictionary = nullptr;
std::vector<std::string> personal;

[[noreturn]] void Fail() { std::abort(); }

void CheckPiece(const speller::CheckLine& line) {
  if (line.block.size() < line.length + 2) Fail();
  for (size_t i = line.length; i < line.block.size(); ++i)
    if (line.block[i] != 0) Fail();
  if (line.length > speller::kMaxLinePiece) Fail();
  if (!line.offsets.empty()) {
    if (line.offsets.size() != line.length + 1 || line.offsets.back() != line.raw.size()) Fail();
  } else if (line.raw.size() != line.length) {
    Fail();
  }
}

// The stops of a piece, as the checker finds and reports them.
void WalkStops(const speller::CheckLine& line) {
  const speller::StopRules rules{*dictionary, personal, nullptr};
  size_t at = 0;
  speller::StopSpan stop;
  size_t next = 0;
  while (speller::NextStop(rules, line.block, at, &stop, &next)) {
    if (next <= at || stop.length < 1 || stop.start >= line.length) Fail();
    const size_t end = std::min(stop.start + size_t(stop.length), line.length);
    const std::string_view raw = line.Raw(stop.start, end);
    if (raw.empty() || raw.size() > line.raw.size()) Fail();
    at = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ifstream in(SPELLER_WORD_LIST, std::ios::binary);
  std::vector<std::string> words;
  for (std::string w; std::getline(in, w);)
    if (!w.empty()) words.push_back(w);
  const speller::BuildResult built = speller::BuildDictionary(words, {.fill = true});
  if (!built.ok) Fail();
  const std::vector<uint8_t> file = speller::DictionaryFileBytes(built);
  dictionary = new speller::Dictionary();
  speller::DecodeDictIndex(file.data(), *dictionary);
  dictionary->trie.fill(0);
  std::copy_n(file.begin() + speller::kDictIndexBytes,
              std::min(file.size() - speller::kDictIndexBytes, dictionary->trie.size()), dictionary->trie.begin());
  speller::BuildChildTable(*dictionary);
  personal = {"\xA1\xC3\xD8\xA7\xE0\xB7\xBE"};  // a personal word, so that covering is tried too
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace speller;
  if (size < 4) return 0;
  const size_t repeats = size_t(data[0] | data[1] << 8) * 64 + 1;
  const std::optional<TextCode> codes[] = {std::nullopt, TextCode::Utf8, TextCode::Tis620, TextCode::Kaset};
  const std::optional<TextCode> code = codes[data[2] % 4];
  const std::string_view unit(reinterpret_cast<const char*>(data + 3), size - 3);
  std::string input;
  input.reserve(std::min(kMaxInput, unit.size() * repeats));
  for (size_t i = 0; i < repeats && input.size() + unit.size() <= kMaxInput; ++i) input += unit;

  const int fd = memfd_create("input", 0);
  if (fd < 0) return 0;
  if (write(fd, input.data(), input.size()) != ssize_t(input.size())) Fail();
  lseek(fd, 0, SEEK_SET);
  LineSource source(fd, code);
  CheckLine line;
  size_t bytes = 0, number = 0, column = 0;
  while (source.Next(line)) {
    CheckPiece(line);
    // A piece goes on where the one before it in the same line ended.
    if (line.number == number) {
      if (line.columnBase != column) Fail();
    } else if (line.number < number || line.columnBase != 0) {
      Fail();
    }
    number = line.number;
    column = line.columnBase + line.length;
    bytes += line.raw.size();
    WalkStops(line);
  }
  if (bytes > input.size()) Fail();
  close(fd);
  return 0;
}
