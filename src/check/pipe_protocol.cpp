/*
 * Sorts one input line by its first byte into a command and its operand; the text is a view into
 * the caller's line, so a request must not outlive it.
 */
#include "check/pipe_protocol.h"

namespace speller {
namespace {

// A word of a command: what follows the command byte, without the white
// space around it.
std::string_view Word(std::string_view rest) {
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
  return rest;
}

}  // namespace

PipeRequest ParsePipeLine(std::string_view line) {
  PipeRequest r;
  // Every path that returns r unchanged, the empty line included, asks for a check of the whole
  // line at offset 0.
  r.text = line;
  if (line.empty()) return r;
  const std::string_view rest = line.substr(1);
  switch (line.front()) {
    case '^':
      r.text = rest;
      // Keeps reported offsets true to the full line: in "^abc" the word at index 0 is answered as
      // 1.
      r.offset = 1;
      return r;
    case '*':
      return {PipeCommand::AddWord, Word(rest), 1};
    case '&':
      return {PipeCommand::AddLowercase, Word(rest), 1};
    case '@':
      return {PipeCommand::AcceptWord, Word(rest), 1};
    case '#':
      return {PipeCommand::Save, {}, 1};
    case '!':
      return {PipeCommand::Terse, {}, 1};
    case '%':
      return {PipeCommand::Normal, {}, 1};
    case '+':
    case '-':
    case '~':
      return {PipeCommand::Ignore, {}, 1};
    case '$':
      // A single '$', as in "$5", is ordinary text and is checked whole.
      if (!rest.empty() && rest.front() == '$') return {PipeCommand::Ignore, {}, 2};
      return r;
    case 0x1A:
      return {PipeCommand::End, {}, 1};
    default:
      return r;
  }
}

}  // namespace speller
