/*
 * Holds a document as lines with their own ends and applies client edits to them. A replace joins
 * the kept head and tail of the touched lines around the new text, cuts that with SplitLines and
 * splices the result over the old lines. Text() puts the same lines and ends back together, so
 * mixed line ends survive.
 */
#include "lsp/text_document.h"

#include <algorithm>
#include <iterator>

namespace speller::lsp {
namespace {

std::string_view EndBytes(LineEnd e) {
  switch (e) {
    case LineEnd::Lf:
      return "\n";
    case LineEnd::CrLf:
      return "\r\n";
    case LineEnd::Cr:
      return "\r";
    case LineEnd::None:
      break;
  }
  return {};
}

}  // namespace

std::vector<TextDocument::Line> SplitLines(std::string_view text) {
  std::vector<TextDocument::Line> lines;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find_first_of("\r\n", from);
    if (at == std::string_view::npos) {
      // What follows the last line end is a line even when empty: "a\n" gives "a" with Lf, then ""
      // with None.
      lines.push_back({std::string(text.substr(from)), LineEnd::None});
      return lines;
    }
    LineEnd end = text[at] == '\n' ? LineEnd::Lf : LineEnd::Cr;
    size_t next = at + 1;
    if (end == LineEnd::Cr && next < text.size() && text[next] == '\n') {
      end = LineEnd::CrLf;
      ++next;
    }
    lines.push_back({std::string(text.substr(from, at - from)), end});
    from = next;
  }
}

LineEdit TextDocument::SetText(std::string_view text) {
  const size_t removed = lines_.size();
  lines_ = SplitLines(text);
  return {0, removed, lines_.size()};
}

LineEdit TextDocument::Replace(Position start, Position end, std::string_view text, PositionEncoding e,
                               bool* outside) {
  // This cannot wrap below zero, since the constructor and SplitLines both leave at least one
  // line.
  const size_t last = lines_.size() - 1;
  // A position as (line, byte), clamped into the document.
  auto resolve = [&](Position p) {
    if (p.line > last) {
      *outside = true;
      return std::pair<size_t, size_t>(last, lines_[last].text.size());
    }
    return std::pair<size_t, size_t>(size_t(p.line), ByteOf(size_t(p.line), p.character, e));
  };
  auto [sl, sb] = resolve(start);
  auto [el, eb] = resolve(end);
  if (std::pair(el, eb) < std::pair(sl, sb)) {
    std::swap(sl, el);
    std::swap(sb, eb);
  }
  std::string joined = lines_[sl].text.substr(0, sb);
  joined.append(text);
  joined.append(std::string_view(lines_[el].text).substr(eb));
  // The old end goes in before the split, so new text ending in CR right before a kept LF yields
  // one CR LF, not two ends.
  joined.append(EndBytes(lines_[el].end));
  size_t first = sl;
  // A CR that ended the line before now meets an LF: one line end, as the
  // client sees it.
  if (sb == 0 && sl > 0 && !joined.empty() && joined[0] == '\n' && lines_[sl - 1].end == LineEnd::Cr) {
    // The line before joins the edit so that the split sees its CR and the LF together; the
    // returned range then starts one line earlier.
    first = sl - 1;
    joined.insert(0, lines_[first].text + "\r");
  }
  std::vector<Line> made = SplitLines(joined);
  // The joined text ends with the last replaced line's end; the empty line
  // after it is the next line of the document, already there.
  if (el < last) made.pop_back();
  const size_t removed = el - first + 1;
  // Lines are overwritten in place as far as both counts reach: three lines becoming one overwrite
  // the first and erase the other two.
  const size_t common = std::min(removed, made.size());
  std::move(made.begin(), made.begin() + long(common), lines_.begin() + long(first));
  if (made.size() > removed) {
    lines_.insert(lines_.begin() + long(first + removed), std::make_move_iterator(made.begin() + long(common)),
                  std::make_move_iterator(made.end()));
  } else if (made.size() < removed) {
    lines_.erase(lines_.begin() + long(first + common), lines_.begin() + long(first + removed));
  }
  return {first, removed, made.size()};
}

std::string TextDocument::Text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.text;
    out += EndBytes(l.end);
  }
  return out;
}

}  // namespace speller::lsp
