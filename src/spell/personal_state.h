// The personal dictionary in memory: the words of PERSDICT and the stream new
// words are appended to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace speller {

inline constexpr int kMaxPersonalWords = 500;

struct PersonalState {
  std::vector<std::string> personalWordList;  // TIS-620 bytes of each word
  int personalAppendStream = 0;               // Dos stream id; 0: none
  // The file ends inside a word (its last byte is no white space): the next
  // stored word needs a line end before it, or it would be glued to that one.
  bool personalLineEndOwed = false;
};

}  // namespace speller
