// One line of a document through the checker: the characters outside the
// checked ranges read as spaces, a line longer than speller-check's pieces
// cut where speller-check cuts it, the stops that a word the document
// ignores covers left out, and each stop's place given in the client's
// units.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker.h"
#include "check/line_source.h"
#include "check/personal_file.h"
#include "lsp/checked_regions.h"
#include "lsp/position_encoding.h"

namespace speller::lsp {

struct LineStop {
  uint32_t start = 0;  // in the client's units
  uint32_t end = 0;
  uint32_t first = 0;   // characters of the line
  uint32_t length = 0;  // characters
  StopKind kind = StopKind::Unknown;
  std::string word;  // the stop's text
  // What its suggestions are worked out from: the text the checker read
  // (the line, its piece, or on a long line a window around the stop),
  // shared by the stops in it.
  std::shared_ptr<const std::string> context;
  uint32_t contextBase = 0;  // the line's character where the context starts
  uint64_t key = 0;          // the context and the stop, for the answers' cache

  // The stop as the checker gave it, in its context.
  CheckStop InContext() const { return {first - contextBase, length, kind}; }
};

// What a line is checked with besides its text.
struct LineReading {
  Checker& checker;
  PositionEncoding encoding = PositionEncoding::Utf16;
  // The words the document ignores (may be null): the stops they cover
  // are none.
  const PersonalFile* ignoredWords = nullptr;
};

// Buffers reused from line to line (one per thread).
struct LineScratch {
  std::string masked;
  CheckLine line;
  CheckLine piece;
  std::vector<CheckStop> stops;
  std::vector<uint32_t> places;
  std::vector<std::pair<uint32_t, uint32_t>> placeUnits;
};

// The line with each character outside the checked ranges made a space:
// the text the checker reads, character for character.
void MaskedText(std::string_view text, std::span<const ByteRange> checked, std::string& out);

void CheckTextLine(const LineReading& r, std::string_view text, std::span<const ByteRange> checked,
                   LineScratch& scratch, std::vector<LineStop>& out);

// Lines (or pieces) of at most this many characters are their stops'
// context whole; a longer one gives its stops windows of about this size.
inline constexpr size_t kMaxContextCharacters = 4096;

}  // namespace speller::lsp
