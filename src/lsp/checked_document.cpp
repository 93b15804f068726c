#include "lsp/checked_document.h"

#include <algorithm>
#include <thread>

namespace speller::lsp {

void CheckedDocument::SetText(std::string_view text) {
  Splice(text_.SetText(text));
  lines_[0].start = FirstLineState(mode_);
}

bool CheckedDocument::Replace(Position start, Position end, std::string_view text, PositionEncoding e) {
  bool outside = false;
  Splice(text_.Replace(start, end, text, e, &outside));
  return !outside;
}

void CheckedDocument::Splice(const LineEdit& edit) {
  const RegionState keep = edit.first < lines_.size() ? lines_[edit.first].start : RegionState{};
  if (edit.removed == edit.inserted) {
    for (size_t i = edit.first; i < edit.first + edit.inserted; ++i) lines_[i].dirty = true;
  } else {
    const auto at = lines_.begin() + long(edit.first);
    lines_.erase(at, at + long(edit.removed));
    lines_.insert(lines_.begin() + long(edit.first), edit.inserted, Line{});
  }
  // The first line replaced still starts where the line before it ends.
  lines_[edit.first].start = keep;
  dirtyFrom_ = std::min(dirtyFrom_, edit.first);
}

void CheckedDocument::Mark(size_t line) {
  lines_[line].dirty = true;
  dirtyFrom_ = std::min(dirtyFrom_, line);
}

void CheckedDocument::MarkAll() {
  for (size_t i = 0; i < lines_.size(); ++i) lines_[i].dirty = true;
  dirtyFrom_ = 0;
}

void CheckedDocument::MarkLinesHolding(std::string_view utf8) {
  // A Latin word is a personal word in its capitals too: every line may
  // hold it in some form.
  if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; })) {
    MarkAll();
    return;
  }
  for (size_t i = 0; i < lines_.size(); ++i)
    if (text_.line(i).text.find(utf8) != std::string::npos) Mark(i);
}

void CheckedDocument::SetMode(CheckMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  lines_[0].start = FirstLineState(mode_);
  MarkAll();
}

void CheckedDocument::Refresh(const LineReading& reading, std::vector<size_t>* fresh) {
  if (!dirty()) return;
  // The region states run from line to line, so the marked lines are read
  // in order first; a line whose end state differs from what the next line
  // started with marks that line too.
  std::vector<size_t> todo;
  std::vector<ByteRange> ranges;
  std::vector<size_t> rangesAt;
  for (size_t i = dirtyFrom_; i < lines_.size(); ++i) {
    if (!lines_[i].dirty) continue;
    lines_[i].dirty = false;
    rangesAt.push_back(ranges.size());
    const RegionState end = CheckedRanges(mode_, lines_[i].start, text_.line(i).text, ranges);
    if (i + 1 < lines_.size() && !(lines_[i + 1].start == end)) {
      lines_[i + 1].start = end;
      lines_[i + 1].dirty = true;
    }
    todo.push_back(i);
  }
  rangesAt.push_back(ranges.size());
  dirtyFrom_ = lines_.size();

  auto checkSome = [&](size_t from, size_t to) {
    LineScratch scratch;
    for (size_t k = from; k < to; ++k) {
      const std::span<const ByteRange> checked(ranges.data() + rangesAt[k], rangesAt[k + 1] - rangesAt[k]);
      CheckTextLine(reading, text_.line(todo[k]).text, checked, scratch, lines_[todo[k]].stops);
    }
  };
  const size_t threads =
      todo.size() < kLinesForOneThread ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  if (threads == 1) {
    checkSome(0, todo.size());
  } else {
    std::vector<std::thread> workers;
    const size_t share = (todo.size() + threads - 1) / threads;
    for (size_t from = share; from < todo.size(); from += share)
      workers.emplace_back(checkSome, from, std::min(todo.size(), from + share));
    checkSome(0, std::min(todo.size(), share));
    for (std::thread& t : workers) t.join();
  }
  if (fresh) fresh->insert(fresh->end(), todo.begin(), todo.end());
}

}  // namespace speller::lsp
