// The text of Markdown: everything but front matter, fenced and indented
// code blocks (in block quotes too), raw HTML blocks (script, style, pre),
// inline code, URLs,
// autolinks, link targets and reference definitions, HTML tags and
// entities. Emphasis marks, headings' hashes and the like are punctuation,
// which the checker passes over anyway.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "lsp/checked_regions.h"

namespace speller::lsp {
namespace {

enum Kind : uint8_t { kText, kFence, kYaml, kToml, kHtmlBlock };
// Flags of the state between lines.
constexpr uint8_t kDocumentStart = 1;  // no line read yet: front matter may open
constexpr uint8_t kAfterBlank = 2;     // the line before was blank (or the document starts)
constexpr uint8_t kInList = 4;         // inside a list: indented lines continue its items
constexpr uint8_t kInIndentedCode = 8;
constexpr uint8_t kQuotedFence = 16;  // the fence opened inside a block quote

// The bytes of the block quote markers a line starts with ("> ", "> > "):
// what follows them is read as a line of its own.
size_t QuoteMarkers(std::string_view line) {
  size_t end = 0;
  for (size_t i = 0;;) {
    size_t spaces = 0;
    while (i + spaces < line.size() && spaces < 4 && line[i + spaces] == ' ') ++spaces;
    if (spaces > 3 || i + spaces >= line.size() || line[i + spaces] != '>') return end;
    i += spaces + 1;
    if (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    end = i;
  }
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Columns of leading white space (a tab to the next multiple of four) and
// the bytes it takes.
size_t Indent(std::string_view line, size_t* bytes) {
  size_t col = 0, i = 0;
  for (; i < line.size() && (line[i] == ' ' || line[i] == '\t'); ++i) col = line[i] == '\t' ? (col / 4 + 1) * 4 : col + 1;
  *bytes = i;
  return col;
}

bool IsListItem(std::string_view rest) {
  if (rest.size() >= 2 && std::strchr("-*+", rest[0]) && (rest[1] == ' ' || rest[1] == '\t')) return true;
  size_t j = 0;
  while (j < rest.size() && j < 9 && std::isdigit(static_cast<unsigned char>(rest[j]))) ++j;
  return j > 0 && j + 1 < rest.size() && (rest[j] == '.' || rest[j] == ')') && (rest[j + 1] == ' ' || rest[j + 1] == '\t');
}

// An opening fence (``` or ~~~, three or more) and its length.
size_t FenceLength(std::string_view rest, char* mark) {
  if (rest.empty() || (rest[0] != '`' && rest[0] != '~')) return 0;
  size_t n = 0;
  while (n < rest.size() && rest[n] == rest[0]) ++n;
  if (n < 3) return 0;
  if (rest[0] == '`' && rest.find('`', n) != std::string_view::npos) return 0;  // an inline code span
  *mark = rest[0];
  return n;
}

bool StartsWithLetters(std::string_view s, std::string_view what) {
  if (s.size() < what.size()) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != what[i]) return false;
  return true;
}

// The raw HTML blocks whose content is no text, by their opening tag.
const char* HtmlBlockTag(std::string_view rest) {
  for (const char* tag : {"script", "style", "pre", "textarea"})
    if (rest.size() > 1 && rest[0] == '<' && StartsWithLetters(rest.substr(1), tag)) {
      const size_t after = 1 + std::strlen(tag);
      if (after == rest.size() || std::strchr(" \t>", rest[after])) return tag;
    }
  return nullptr;
}

class InlineReader {
 public:
  InlineReader(std::string_view line, size_t from, std::vector<ByteRange>& ranges)
      : line_(line), n_(line.size()), i_(from), start_(from), ranges_(ranges) {}

  void Run() {
    while (i_ < n_) {
      const size_t len = Unchecked();
      if (len == 0) {
        ++i_;
        continue;
      }
      AddRange(ranges_, start_, i_);
      i_ = std::min(n_, i_ + len);
      start_ = i_;
    }
    AddRange(ranges_, start_, n_);
  }

 private:
  char Byte(size_t i) const { return i < n_ ? line_[i] : '\0'; }
  bool IsWordByte(size_t i) const {
    const char c = Byte(i);
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  }

  // The length of what is not text at i_, or 0.
  size_t Unchecked() const {
    const char c = line_[i_];
    if (c == '\\' && i_ + 1 < n_ && std::ispunct(static_cast<unsigned char>(line_[i_ + 1]))) return 2;
    if (c == '`') return CodeSpan();
    if (c == '<') return AngleLength();
    if (c == ']' && (Byte(i_ + 1) == '(' || Byte(i_ + 1) == '[')) {
      const size_t len = Balanced(i_ + 1);
      return len ? len + 1 : 0;
    }
    if (c == '&') return EntityLength();
    if ((c == 'h' || c == 'f' || c == 'w' || c == 'm') && (i_ == 0 || !IsWordByte(i_ - 1))) return UrlLength();
    return 0;
  }

  // `code`, ``co`de``: a run of backticks closed by a run as long.
  size_t CodeSpan() const {
    size_t n = 0;
    while (i_ + n < n_ && line_[i_ + n] == '`') ++n;
    for (size_t j = i_ + n; j < n_;) {
      if (line_[j] != '`') {
        ++j;
        continue;
      }
      size_t m = 0;
      while (j + m < n_ && line_[j + m] == '`') ++m;
      if (m == n) return j + m - i_;
      j += m;
    }
    return n;  // no closing run: the backticks are plain
  }

  // (target "title") after a link's text, [label] of a reference link.
  size_t Balanced(size_t open) const {
    const char o = line_[open], c = o == '(' ? ')' : ']';
    int depth = 0;
    for (size_t j = open; j < n_; ++j) {
      if (line_[j] == '\\') {
        ++j;
        continue;
      }
      if (line_[j] == o) ++depth;
      if (line_[j] == c && --depth == 0) return j + 1 - open;
    }
    return 0;
  }

  // <https://...>, <name@host>, <tag attributes>, </tag>.
  size_t AngleLength() const {
    const size_t close = line_.find('>', i_ + 1);
    if (close == std::string_view::npos) return 0;
    const std::string_view inside = line_.substr(i_ + 1, close - i_ - 1);
    if (inside.empty()) return 0;
    const bool tag = std::isalpha(static_cast<unsigned char>(inside[0])) ||
                     (inside[0] == '/' && inside.size() > 1 && std::isalpha(static_cast<unsigned char>(inside[1])));
    const bool link = inside.find_first_of(" \t<") == std::string_view::npos &&
                      (inside.find(':') != std::string_view::npos || inside.find('@') != std::string_view::npos);
    return tag || link ? close + 1 - i_ : 0;
  }

  // &amp; &#3585; &#x0E01;
  size_t EntityLength() const {
    size_t j = i_ + 1;
    if (Byte(j) == '#') {
      ++j;
      const bool hex = Byte(j) == 'x' || Byte(j) == 'X';
      if (hex) ++j;
      const size_t from = j;
      while (j < n_ && j - from < 8 && (hex ? std::isxdigit(static_cast<unsigned char>(line_[j])) != 0
                                            : std::isdigit(static_cast<unsigned char>(line_[j])) != 0))
        ++j;
      if (j == from) return 0;
    } else {
      const size_t from = j;
      while (j < n_ && j - from < 32 && std::isalnum(static_cast<unsigned char>(line_[j]))) ++j;
      if (j - from < 2) return 0;
    }
    return Byte(j) == ';' ? j + 1 - i_ : 0;
  }

  // A bare URL runs to white space, a character outside ASCII, or a
  // bracket it did not open.
  size_t UrlLength() const {
    const std::string_view rest = line_.substr(i_);
    bool url = false;
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:", "www."})
      if (StartsWithLetters(rest, scheme)) url = true;
    if (!url) return 0;
    size_t j = 0;
    int parens = 0;
    for (; j < rest.size(); ++j) {
      const auto c = static_cast<unsigned char>(rest[j]);
      if (c <= ' ' || c >= 0x80 || std::strchr("<>\"`", c)) break;
      if (c == '(') ++parens;
      if (c == ')' && --parens < 0) break;
    }
    // A full stop or comma after a URL ends the sentence, not the URL.
    while (j > 0 && std::strchr(".,;:!?'", rest[j - 1])) --j;
    return j;
  }

  std::string_view line_;
  size_t n_;
  size_t i_;
  size_t start_;
  std::vector<ByteRange>& ranges_;
};

}  // namespace

RegionState MarkdownRanges(const RegionState& start, std::string_view whole, std::vector<ByteRange>& ranges) {
  RegionState s = start;
  const bool first = s.flags & kDocumentStart;
  s.flags &= uint8_t(~kDocumentStart);
  // Inside a block quote the blocks are read after its markers; a fence
  // opened there ends where the quote does. A fence's own lines, front
  // matter and HTML blocks keep their '>'.
  size_t quote = 0;
  if (s.kind == kText || (s.kind == kFence && (s.flags & kQuotedFence))) {
    quote = QuoteMarkers(whole);
    if (s.kind == kFence && quote == 0) s = RegionState{};
  }
  const std::string_view line = whole.substr(quote);
  const std::string_view trimmed = TrimRight(line);
  size_t indentBytes = 0;
  const size_t indent = Indent(line, &indentBytes);
  const std::string_view rest = trimmed.substr(std::min(indentBytes, trimmed.size()));
  switch (s.kind) {
    case kYaml:
    case kToml:
      if (trimmed == (s.kind == kToml ? "+++" : "---") || (s.kind == kYaml && trimmed == "...")) {
        s.kind = kText;
        s.flags |= kAfterBlank;
      }
      return s;
    case kFence: {
      char mark = 0;
      const size_t n = FenceLength(rest, &mark);
      if (n >= s.count && mark == s.word[0] && rest.find_first_not_of(mark) == std::string_view::npos) {
        s = RegionState{};
        s.flags = kAfterBlank;
      }
      return s;
    }
    case kHtmlBlock: {
      const std::string closing = std::string("</") + s.word.data();
      for (size_t i = 0; i + closing.size() <= line.size(); ++i)
        if (StartsWithLetters(line.substr(i), closing)) {
          s = RegionState{};
          break;
        }
      return s;
    }
    default:
      break;
  }
  if (first && quote == 0 && (trimmed == "---" || trimmed == "+++")) {
    s.kind = trimmed == "---" ? kYaml : kToml;
    return s;
  }
  if (rest.empty()) {
    s.flags |= kAfterBlank;
    return s;
  }
  const bool afterBlank = s.flags & kAfterBlank;
  s.flags &= uint8_t(~kAfterBlank);
  if (indent >= 4 && ((s.flags & kInIndentedCode) || (afterBlank && !(s.flags & kInList)))) {
    s.flags |= kInIndentedCode;
    return s;
  }
  s.flags &= uint8_t(~kInIndentedCode);
  if (IsListItem(rest)) {
    s.flags |= kInList;
  } else if (indent == 0 && afterBlank) {
    s.flags &= uint8_t(~kInList);
  }
  char mark = 0;
  if (const size_t n = FenceLength(rest, &mark)) {
    s.kind = kFence;
    s.count = uint16_t(std::min<size_t>(n, 0xFFFF));
    s.word[0] = mark;
    if (quote > 0) s.flags |= kQuotedFence;
    return s;
  }
  if (const char* tag = HtmlBlockTag(rest)) {
    const std::string closing = std::string("</") + tag;
    bool closed = false;
    for (size_t i = 0; i + closing.size() <= line.size() && !closed; ++i)
      closed = StartsWithLetters(line.substr(i), closing);
    if (!closed) {
      s.kind = kHtmlBlock;
      std::copy_n(tag, std::strlen(tag), s.word.begin());
    }
    return s;
  }
  // [label]: target "title", a link's definition.
  if (indent < 4 && rest[0] == '[') {
    const size_t close = rest.find("]:");
    if (close != std::string_view::npos && close > 1) return s;
  }
  InlineReader(whole, quote + indentBytes, ranges).Run();
  return s;
}

}  // namespace speller::lsp
