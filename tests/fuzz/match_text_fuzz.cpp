// libFuzzer target for MatchText. The input is a text and a dictionary
// file: the first byte gives the text's length (up to 255, so the 250-byte
// cut is crossed too), the text follows, and the rest is read as the file
// (index, then tree, zero beyond what is given).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "spell/dict_code.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace speller;
  if (size == 0) return 0;
  const size_t textLength = std::min<size_t>(data[0], size - 1);
  // The text in a block of its exact size, so that a read past its zero is
  // caught.
  auto text = std::make_unique<uint8_t[]>(textLength + 1);
  std::copy_n(data + 1, textLength, text.get());
  text[textLength] = 0;

  static auto d = std::make_unique<Dictionary>();
  d->index.fill(0);
  d->trie.fill(0);
  const uint8_t* file = data + 1 + textLength;
  const size_t fileSize = size - 1 - textLength;
  uint8_t index[kDictIndexBytes] = {};
  std::copy_n(file, std::min<size_t>(fileSize, kDictIndexBytes), index);
  DecodeDictIndex(index, *d);
  if (fileSize > kDictIndexBytes) {
    std::copy_n(file + kDictIndexBytes, std::min<size_t>(fileSize - kDictIndexBytes, kDictTrieSize),
                d->trie.begin());
  }

  const MatchDetail m = MatchTextDetail(*d, text.get());
  const size_t length = std::min<size_t>(std::find(text.get(), text.get() + textLength, 0) - text.get(),
                                         kCheckTextMax);
  if (m.stepLimitHit) std::abort();
  if (m.result != 0) {
    const int start = SpanStart(m.result), len = SpanLength(m.result);
    if (len < 1 || static_cast<size_t>(start + len) > length) std::abort();
  }
  return 0;
}
