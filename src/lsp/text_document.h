// The text of an open document as the client holds it: lines of UTF-8
// without their ends, each with the end it had (LF, CR LF or CR, as the
// protocol counts lines; the last line has none). Changes replace a range
// of positions with new text and say which lines they touched, so that
// only those are checked again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"

namespace speller::lsp {

enum class LineEnd : uint8_t { None, Lf, CrLf, Cr };

// A position as the client sent it; nothing about it is trusted.
struct Position {
  uint64_t line = 0;
  uint64_t character = 0;
};

// Lines [first, first + removed) were replaced by [first, first + inserted).
struct LineEdit {
  size_t first = 0;
  size_t removed = 0;
  size_t inserted = 0;
};

class TextDocument {
 public:
  struct Line {
    std::string text;
    LineEnd end = LineEnd::None;
  };

  TextDocument() { lines_.push_back({}); }
  // The whole text anew: one edit over every line.
  LineEdit SetText(std::string_view text);
  // Replaces the text between two positions. A character past a line's end
  // stands for its end; a line past the last stands for the document's end
  // and sets *outside. A range given end first is taken the right way round.
  LineEdit Replace(Position start, Position end, std::string_view text, PositionEncoding e, bool* outside);

  size_t lineCount() const { return lines_.size(); }
  const Line& line(size_t i) const { return lines_[i]; }
  // The byte offset in line `i` of a position's character (clamped).
  size_t ByteOf(size_t i, uint64_t character, PositionEncoding e) const {
    return ByteOfUnits(lines_[i].text, character, e);
  }
  std::string Text() const;

 private:
  std::vector<Line> lines_;
};

// The text cut into lines at LF, CR LF and CR; always at least one line.
std::vector<TextDocument::Line> SplitLines(std::string_view text);

}  // namespace speller::lsp
