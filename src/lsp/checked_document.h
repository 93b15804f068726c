// An open document with what the checker found in it, kept line by line.
// A change marks the lines it touched; Refresh reads them again, and the
// lines after them as far as the region states they start with change
// (a comment opened or closed), then checks the marked lines, on several
// threads when there are many.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "check/personal_file.h"
#include "lsp/checked_regions.h"
#include "lsp/line_check.h"
#include "lsp/text_document.h"

namespace speller::lsp {

class CheckedDocument {
 public:
  struct Line {
    RegionState start;  // the state the line starts with, once read
    bool dirty = true;
    std::vector<LineStop> stops;
  };

  CheckedDocument(std::string uri, std::string languageId, CheckMode mode)
      : uri_(std::move(uri)), languageId_(std::move(languageId)), mode_(mode) {}

  const std::string& uri() const { return uri_; }
  const std::string& languageId() const { return languageId_; }
  int64_t version = 0;
  PersonalFile ignored;  // "Ignore in this document"
  bool ignoresWords = false;
  std::string workspace;  // the workspace folder's path it belongs to, or empty

  void SetText(std::string_view text);
  // A change of the client's: a range replaced; false when a position lay
  // past the document's end (the change is still made, clamped).
  bool Replace(Position start, Position end, std::string_view text, PositionEncoding e);
  // Every line read and checked again (settings or word lists changed).
  void MarkAll();
  // The lines holding `utf8` checked again (a word added to a list).
  void MarkLinesHolding(std::string_view utf8);
  void SetMode(CheckMode mode);
  CheckMode mode() const { return mode_; }

  bool dirty() const { return dirtyFrom_ < lines_.size(); }
  // Reads and checks the marked lines; the lines whose stops were made
  // anew are `fresh` (in order) when it is given.
  void Refresh(const LineReading& reading, std::vector<size_t>* fresh = nullptr);

  const TextDocument& text() const { return text_; }
  size_t lineCount() const { return lines_.size(); }
  const std::vector<LineStop>& stopsOf(size_t line) const { return lines_[line].stops; }

 private:
  void Splice(const LineEdit& edit);
  void Mark(size_t line);

  std::string uri_;
  std::string languageId_;
  CheckMode mode_;
  TextDocument text_;
  std::vector<Line> lines_{Line{}};
  size_t dirtyFrom_ = 0;  // no line before it is dirty
};

// Lines checked at once on one thread before the work is shared out.
inline constexpr size_t kLinesForOneThread = 2000;

}  // namespace speller::lsp
