// The ispell pipe protocol as speller-check speaks it (-a): what each input
// line asks for. The parser is pure, so that it can be fuzzed.
#pragma once
#include <cstddef>
#include <string_view>

namespace speller {

enum class PipeCommand : unsigned char {
  Check,         // check `text`; replies, then an empty line
  AddWord,       // *WORD: into the personal dictionary
  AddLowercase,  // &WORD: the same, its Latin letters made small
  AcceptWord,    // @WORD: accepted for the rest of the session
  Save,          // #: the personal dictionary is written
  Terse,         // !: correct words get no reply
  Normal,        // %: correct words get their '*' again
  Ignore,        // + - ~ $$: modes of other checkers, taken and ignored
  End,           // a line of the end byte 0x1A: the session ends
};

struct PipeRequest {
  PipeCommand command = PipeCommand::Check;
  std::string_view text;  // the text to check, or the word
  size_t offset = 0;      // bytes of the line before `text` (1 after '^')
};

// line: one input line without its line end.
PipeRequest ParsePipeLine(std::string_view line);

}  // namespace speller
