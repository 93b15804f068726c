// The ispell pipe's input lines: what each asks for.
#include <gtest/gtest.h>

#include "check/pipe_protocol.h"

namespace speller {
namespace {

// Each case passes one line to ParsePipeLine and compares the command, the text left for it and
// the offset. The first character picks the command, and a line with no known prefix, even an
// empty one, is text to check.
TEST(PipeProtocol, TellsEachLineWhatItAsks) {
  struct Case {
    std::string line;
    PipeCommand command;
    std::string text;
    // Counts the bytes of the prefix only, not blanks trimmed after it: "* word \r" gives "word"
    // with offset 1, though the word starts at index 2.
    size_t offset;
  } cases[] = {
      {"hello world", PipeCommand::Check, "hello world", 0},
      {"^*star line", PipeCommand::Check, "*star line", 1},
      {"", PipeCommand::Check, "", 0},
      {"*word", PipeCommand::AddWord, "word", 1},
      {"* word \r", PipeCommand::AddWord, "word", 1},
      {"&Word", PipeCommand::AddLowercase, "Word", 1},
      {"@word", PipeCommand::AcceptWord, "word", 1},
      {"#", PipeCommand::Save, "", 1},
      {"!", PipeCommand::Terse, "", 1},
      {"%", PipeCommand::Normal, "", 1},
      {"+", PipeCommand::Ignore, "", 1},
      {"-", PipeCommand::Ignore, "", 1},
      {"~tex", PipeCommand::Ignore, "", 1},
      {"$$cr", PipeCommand::Ignore, "", 2},
      {"$5 each", PipeCommand::Check, "$5 each", 0},
      {"\x1A", PipeCommand::End, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PipeRequest r = ParsePipeLine(c.line);
    EXPECT_EQ(r.command, c.command);
    EXPECT_EQ(std::string(r.text), c.text);
    EXPECT_EQ(r.offset, c.offset);
  }
}

}  // namespace
}  // namespace speller
