// One line of a document through the checker: the characters outside the
// checked ranges read as spaces, a line longer than speller-check's pieces
// cut where speller-check cuts it, the stops that a word of the
// document's own lists covers left out, and each stop's place given in the
// client's units.
#pragma once
#include <cstdint>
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
  std::string word;     // the stop's text
  std::string context;  // what its suggestions depend on (see SuggestionContext); empty: none
  uint32_t contextBase = 0;  // the line's character where the context starts
};

// What a line is checked with besides its text.
struct LineReading {
  Checker& checker;
  PositionEncoding encoding = PositionEncoding::Utf16;
  // Words of the document's and the workspace's own lists (either may be
  // null): the stops they cover are none.
  const PersonalFile* documentWords = nullptr;
  const PersonalFile* workspaceWords = nullptr;
};

// Buffers reused from line to line (one per thread).
struct LineScratch {
  CheckLine line;
  CheckLine piece;
  std::vector<CheckStop> stops;
};

void CheckTextLine(const LineReading& r, std::string_view text, std::span<const ByteRange> checked,
                   LineScratch& scratch, std::vector<LineStop>& out);

}  // namespace speller::lsp
