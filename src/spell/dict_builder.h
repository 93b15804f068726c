// The dictionary builder behind mkdict: a word list in, the file's index
// and tree out, keeping the rules the reader relies on:
//  1. no word ends with เ แ โ ใ ไ ื ั (their leaf bytes close lists);
//  2. children in ascending letter code, every list with a child;
//  3. the node of ก at offset 0, every other first letter indexed;
//  4. everything within 30000 bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace speller {

enum class WordProblem {
  kNotLetter,       // a byte that is no letter in the dictionary code
  kForbiddenLast,   // ends with a letter whose leaf byte closes lists
  kTooManyClosed,   // would need more than seven lists closed at one place
  kDoesNotFit,      // left out by --fill: the tree would pass 30000 bytes
};

struct LeftOutWord {
  std::string word;  // as given (TIS-620)
  int line = 0;      // 1-based position in the list
  WordProblem problem = WordProblem::kNotLetter;
};

struct BuildResult {
  bool ok = false;
  std::string error;  // why nothing was built, when !ok
  std::array<uint16_t, 64> index{};
  std::vector<uint8_t> tree;
  int stored = 0;       // distinct words in the tree
  int duplicates = 0;   // repeated words, stored once
  std::vector<LeftOutWord> leftOut;
};

struct BuildOptions {
  // Store the longest run of words from the top of the list that fits,
  // instead of failing when the whole list does not.
  bool fill = false;
};

// words: one TIS-620 word each, most frequent first when fill is set.
BuildResult BuildDictionary(const std::vector<std::string>& words, BuildOptions options);

// The file: 128 bytes of index (little-endian), then the tree.
std::vector<uint8_t> DictionaryFileBytes(const BuildResult& built);

const char* WordProblemText(WordProblem problem);

}  // namespace speller
