// The comments and string literals of source code. One small reader serves
// every language, told by a table what each language has: its line
// comment, block comments (nested or not), which quotes make strings, the
// strings that run over line ends, raw strings, templates, heredocs.
// Escapes and format placeholders inside strings are left out, since they
// are not text ("%sบาท" holds the word บาท, not "sบาท").
#include <algorithm>
#include <cstring>
#include <string>

#include "lsp/checked_regions.h"
#include "lsp/position_encoding.h"

namespace speller::lsp {
namespace {

struct Syntax {
  std::string_view lineComment;
  bool blockComments = false;   // /* */
  bool nestedComments = false;  // /* /* */ */ (Rust)
  bool singleQuotes = false;    // '...' is a string, not a character literal
  bool stringsRunOn = false;    // "..." may hold line ends (Rust, shell)
  bool tripleQuotes = false;    // """...""" and '''...''' (Python)
  bool templates = false;       // `...${expression}...` (JavaScript)
  bool backtickRaw = false;     // `...` (Go)
  bool rustRaw = false;         // r"...", r#"..."#
  bool cppRaw = false;          // R"delimiter(...)delimiter"
  bool luaLong = false;         // [[...]], [==[...]==], --[[...]]
  bool shell = false;           // # starts a comment only at a word's start; heredocs; $ expansions
  bool percent = false;         // printf's %s, %d, ...
  bool braces = false;          // {}, {0}, {name} of format strings
};

const Syntax& SyntaxOf(CheckMode mode) {
  static const Syntax c{.lineComment = "//", .blockComments = true, .percent = true};
  static const Syntax cpp{.lineComment = "//", .blockComments = true, .cppRaw = true, .percent = true,
                          .braces = true};
  static const Syntax js{.lineComment = "//", .blockComments = true, .singleQuotes = true, .templates = true,
                         .percent = true};
  static const Syntax rust{.lineComment = "//", .blockComments = true, .nestedComments = true,
                           .stringsRunOn = true, .rustRaw = true, .braces = true};
  static const Syntax go{.lineComment = "//", .blockComments = true, .backtickRaw = true, .percent = true};
  static const Syntax python{.lineComment = "#", .singleQuotes = true, .tripleQuotes = true, .percent = true,
                             .braces = true};
  static const Syntax shell{.lineComment = "#", .singleQuotes = true, .stringsRunOn = true, .shell = true,
                            .percent = true};
  static const Syntax lua{.lineComment = "--", .singleQuotes = true, .luaLong = true, .percent = true};
  switch (mode) {
    case CheckMode::Cpp:
      return cpp;
    case CheckMode::JavaScript:
      return js;
    case CheckMode::Rust:
      return rust;
    case CheckMode::Go:
      return go;
    case CheckMode::Python:
      return python;
    case CheckMode::Shell:
      return shell;
    case CheckMode::Lua:
      return lua;
    default:
      return c;
  }
}

enum Kind : uint8_t {
  kCode,
  kBlockComment,     // count: nesting depth
  kString,           // word[0]: the quote; flags: kNoEscapes, kExpansions
  kTriple,           // word[0]: the quote
  kTemplate,         // JavaScript's `...`
  kTemplateExpr,     // inside ${...}; count: brace depth
  kRaw,              // word[0]: '`' (Go), 'r' (Rust, count hashes), 'R' (C++, word+1 the delimiter of count bytes)
  kLuaLongString,    // count: the level (number of '=')
  kLuaLongComment,   // count: the level
  kHeredoc,          // word: the closing word; flags: kStripTabs, kNoExpansions
};
constexpr uint8_t kNoEscapes = 1, kExpansions = 2;
constexpr uint8_t kStripTabs = 1, kQuotedHeredoc = 2;
constexpr size_t kMaxWord = sizeof(RegionState::word) - 1;

bool IsIdent(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

class SourceReader {
 public:
  SourceReader(const Syntax& sx, const RegionState& start, std::string_view line, std::vector<ByteRange>& ranges)
      : sx_(sx), s_(start), line_(line), n_(line.size()), ranges_(ranges) {}

  RegionState Run() {
    if (s_.kind == kHeredoc) return Heredoc();
    while (i_ < n_) {
      switch (s_.kind) {
        case kCode:
          Code();
          break;
        case kBlockComment:
          BlockComment();
          break;
        case kString:
        case kTriple:
        case kTemplate:
          String();
          break;
        case kTemplateExpr:
          TemplateExpression();
          break;
        case kRaw:
        case kLuaLongString:
        case kLuaLongComment:
          Raw();
          break;
        default:
          i_ = n_;
      }
    }
    // Strings that cannot hold a line end stop at it (an unclosed quote
    // spoils no more than its line), unless a backslash carried them on.
    if (s_.kind == kString && !sx_.stringsRunOn && !carried_) s_ = RegionState{};
    if (s_.kind == kCode && pendingHeredoc_) s_ = heredoc_;
    return s_;
  }

 private:
  bool At(size_t i, std::string_view what) const { return line_.substr(i, what.size()) == what; }
  char Byte(size_t i) const { return i < n_ ? line_[i] : '\0'; }

  // The length of a long bracket [[, [=[, [==[ ... at i, and its level.
  size_t LongBracket(size_t i, uint16_t* level) const {
    if (Byte(i) != '[') return 0;
    size_t j = i + 1;
    while (Byte(j) == '=') ++j;
    if (Byte(j) != '[' || j - i - 1 > 0xFFFF) return 0;
    *level = uint16_t(j - i - 1);
    return j - i + 1;
  }

  void Enter(Kind kind) {
    s_ = RegionState{};
    s_.kind = kind;
  }

  void Code() {
    const char c = line_[i_];
    if (!sx_.lineComment.empty() && At(i_, sx_.lineComment) &&
        (!sx_.shell || i_ == 0 || std::strchr(" \t;|&()", line_[i_ - 1]))) {
      const size_t after = i_ + sx_.lineComment.size();
      uint16_t level = 0;
      if (sx_.luaLong) {
        if (const size_t len = LongBracket(after, &level)) {
          Enter(kLuaLongComment);
          s_.count = level;
          i_ = after + len;
          return;
        }
      }
      AddRange(ranges_, after, n_);
      i_ = n_;
      return;
    }
    if (sx_.blockComments && At(i_, "/*")) {
      Enter(kBlockComment);
      s_.count = 1;
      i_ += 2;
      return;
    }
    if (c == '"' || (c == '\'' && sx_.singleQuotes)) {
      if (sx_.tripleQuotes && At(i_, std::string(3, c))) {
        Enter(kTriple);
        s_.word[0] = c;
        i_ += 3;
        return;
      }
      if (c == '"' && sx_.cppRaw && i_ > 0 && line_[i_ - 1] == 'R' && (i_ < 2 || !IsIdent(line_[i_ - 2]) ||
                                                                        At(i_ - 2, "u8R") || At(i_ - 2, "LR") ||
                                                                        At(i_ - 2, "uR") || At(i_ - 2, "UR"))) {
        size_t j = i_ + 1;
        while (j < n_ && j - i_ - 1 <= kMaxWord && !std::strchr(" ()\\\t\"", line_[j])) ++j;
        if (Byte(j) == '(' && j - i_ - 1 < kMaxWord) {
          Enter(kRaw);
          s_.word[0] = 'R';
          s_.count = uint16_t(j - i_ - 1);
          std::copy(line_.begin() + long(i_ + 1), line_.begin() + long(j), s_.word.begin() + 1);
          i_ = j + 1;
          return;
        }
      }
      Enter(kString);
      s_.word[0] = c;
      if (sx_.shell && c == '\'' && !(i_ > 0 && line_[i_ - 1] == '$')) s_.flags = kNoEscapes;
      if (sx_.shell && c == '"') s_.flags = kExpansions;
      ++i_;
      return;
    }
    if (c == '\'') {
      // A character literal ('a', '\n', 'ก') is no text; a lone quote
      // (a Rust lifetime) is code.
      const size_t from = i_ + (Byte(i_ + 1) == '\\' ? 3 : 2);
      for (size_t j = from; j < std::min(n_, i_ + 12); ++j)
        if (line_[j] == '\'') {
          i_ = j + 1;
          return;
        }
      ++i_;
      return;
    }
    if (c == '`' && (sx_.templates || sx_.backtickRaw)) {
      Enter(sx_.templates ? kTemplate : kRaw);
      s_.word[0] = '`';
      ++i_;
      return;
    }
    if (sx_.rustRaw && (c == 'r' || (c == 'b' && Byte(i_ + 1) == 'r')) && (i_ == 0 || !IsIdent(line_[i_ - 1]))) {
      size_t j = i_ + (c == 'b' ? 2 : 1);
      const size_t hashes = j;
      while (Byte(j) == '#') ++j;
      if (Byte(j) == '"' && j - hashes <= 0xFFFF) {
        Enter(kRaw);
        s_.word[0] = 'r';
        s_.count = uint16_t(j - hashes);
        i_ = j + 1;
        return;
      }
    }
    uint16_t level = 0;
    if (sx_.luaLong && c == '[') {
      if (const size_t len = LongBracket(i_, &level)) {
        Enter(kLuaLongString);
        s_.count = level;
        i_ += len;
        return;
      }
    }
    if (sx_.shell && c == '\\') {
      i_ += 2;
      return;
    }
    if (sx_.shell && At(i_, "<<") && !At(i_, "<<<")) {
      ReadHeredocStart();
      return;
    }
    ++i_;
  }

  // <<WORD, <<-WORD, <<'WORD', <<"WORD": the lines after this one, up to
  // WORD alone on a line, are the heredoc's text.
  void ReadHeredocStart() {
    size_t j = i_ + 2;
    RegionState h;
    h.kind = kHeredoc;
    if (Byte(j) == '-') {
      h.flags |= kStripTabs;
      ++j;
    }
    while (Byte(j) == ' ' || Byte(j) == '\t') ++j;
    char quote = 0;
    if (Byte(j) == '\'' || Byte(j) == '"') {
      quote = line_[j++];
      h.flags |= kQuotedHeredoc;
    }
    const size_t from = j;
    while (j < n_ && IsIdent(line_[j])) ++j;
    if (j == from || j - from > kMaxWord || (quote && Byte(j) != quote)) {
      i_ = std::max(i_ + 2, j);
      return;
    }
    std::copy(line_.begin() + long(from), line_.begin() + long(j), h.word.begin());
    heredoc_ = h;
    pendingHeredoc_ = true;
    i_ = quote ? j + 1 : j;
  }

  RegionState Heredoc() {
    std::string_view body = line_;
    if (s_.flags & kStripTabs)
      while (!body.empty() && body.front() == '\t') body.remove_prefix(1);
    if (body == std::string_view(s_.word.data())) return RegionState{};
    size_t from = 0;
    for (size_t i = 0; i < n_;) {
      const size_t len = (s_.flags & kQuotedHeredoc) ? 0 : ExpansionLength(i);
      if (len == 0) {
        ++i;
        continue;
      }
      AddRange(ranges_, from, i);
      i += len;
      from = i;
    }
    AddRange(ranges_, from, n_);
    return s_;
  }

  void BlockComment() {
    size_t from = i_;
    while (i_ < n_) {
      if (At(i_, "*/")) {
        AddRange(ranges_, from, i_);
        i_ += 2;
        from = i_;
        if (!sx_.nestedComments || --s_.count == 0) {
          s_ = RegionState{};
          return;
        }
      } else if (sx_.nestedComments && At(i_, "/*")) {
        AddRange(ranges_, from, i_);
        i_ += 2;
        from = i_;
        if (s_.count < 0xFFFF) ++s_.count;
      } else {
        ++i_;
      }
    }
    AddRange(ranges_, from, n_);
  }

  // Strings with escapes: "...", '...', """...""", `...${}...`.
  void String() {
    const char q = s_.word[0];
    size_t from = i_;
    carried_ = false;
    while (i_ < n_) {
      const char c = line_[i_];
      const bool closes = s_.kind == kTriple ? At(i_, std::string(3, q)) : c == q;
      if (closes) {
        AddRange(ranges_, from, i_);
        i_ += s_.kind == kTriple ? 3 : 1;
        s_ = RegionState{};
        return;
      }
      size_t len = 0;
      if (c == '\\' && !(s_.flags & kNoEscapes)) {
        if (i_ + 1 == n_) carried_ = true;  // the string goes on on the next line
        len = EscapeLength(i_);
      } else if (s_.kind == kTemplate && At(i_, "${")) {
        AddRange(ranges_, from, i_);
        s_.kind = kTemplateExpr;
        s_.count = 1;
        i_ += 2;
        return;
      } else if (sx_.percent && c == '%') {
        len = PercentLength(i_);
      } else if (sx_.braces && c == '{') {
        len = BraceLength(i_, q);
      } else if ((s_.flags & kExpansions) && c == '$') {
        len = ExpansionLength(i_);
      }
      if (len == 0) {
        ++i_;
        continue;
      }
      AddRange(ranges_, from, i_);
      i_ = std::min(n_, i_ + len);
      from = i_;
    }
    AddRange(ranges_, from, n_);
  }

  void TemplateExpression() {
    while (i_ < n_) {
      const char c = line_[i_++];
      if (c == '{' && s_.count < 0xFFFF) ++s_.count;
      if (c == '}' && --s_.count == 0) {
        s_.kind = kTemplate;
        s_.word[0] = '`';
        return;
      }
    }
  }

  // Strings without escapes, closed by their own delimiter.
  void Raw() {
    std::string close;
    if (s_.kind == kRaw && s_.word[0] == '`') close = "`";
    if (s_.kind == kRaw && s_.word[0] == 'r') close = "\"" + std::string(s_.count, '#');
    if (s_.kind == kRaw && s_.word[0] == 'R') close = ")" + std::string(s_.word.data() + 1, s_.count) + "\"";
    if (s_.kind != kRaw) close = "]" + std::string(s_.count, '=') + "]";
    const size_t at = line_.find(close, i_);
    if (at == std::string_view::npos) {
      AddRange(ranges_, i_, n_);
      i_ = n_;
      return;
    }
    AddRange(ranges_, i_, at);
    i_ = at + close.size();
    s_ = RegionState{};
  }

  // \n, \x41, \u0E01, \u{E01}, \U00000E01, \101, \N{...}, or a backslash
  // and the character after it.
  size_t EscapeLength(size_t i) const {
    if (i + 1 >= n_) return 1;
    const char c = line_[i + 1];
    size_t j = i + 2;
    auto hex = [&](size_t most) {
      for (size_t k = 0; k < most && IsHex(Byte(j)); ++k) ++j;
    };
    if (c == 'x') {
      hex(2);
    } else if ((c == 'u' || c == 'N') && Byte(j) == '{') {
      const size_t close = line_.find('}', j);
      j = close == std::string_view::npos ? n_ : close + 1;
    } else if (c == 'u') {
      hex(4);
    } else if (c == 'U') {
      hex(8);
    } else if (c >= '0' && c <= '7') {
      for (int k = 0; k < 2 && Byte(j) >= '0' && Byte(j) <= '7'; ++k) ++j;
    } else {
      while (j < n_ && IsContinuation(line_[j])) ++j;
    }
    return j - i;
  }

  // printf's conversions: %s, %5.2f, %-10ld, %(name)s, %%.
  size_t PercentLength(size_t i) const {
    size_t j = i + 1;
    if (Byte(j) == '%') return 2;
    if (Byte(j) == '(') {
      const size_t close = line_.find(')', j);
      if (close == std::string_view::npos || close - j > 32) return 0;
      j = close + 1;
    }
    while (Byte(j) && std::strchr("-+#0'", Byte(j))) ++j;
    while (Byte(j) == '*' || (Byte(j) >= '0' && Byte(j) <= '9')) ++j;
    if (Byte(j) == '.') {
      ++j;
      while (Byte(j) == '*' || (Byte(j) >= '0' && Byte(j) <= '9')) ++j;
    }
    while (Byte(j) && std::strchr("hlLqjzt", Byte(j))) ++j;
    if (!Byte(j) || !std::strchr("diouxXeEfFgGaAcspnvTqwbU", Byte(j))) return 0;
    return j + 1 - i;
  }

  // {}, {0}, {name:>8}, {{: placeholders of format strings, ASCII only.
  size_t BraceLength(size_t i, char quote) const {
    if (Byte(i + 1) == '{') return 2;
    for (size_t j = i + 1; j < n_ && j - i <= 64; ++j) {
      const char c = line_[j];
      if (c == '}') return j + 1 - i;
      if (c == '{' || c == quote || static_cast<unsigned char>(c) >= 0x80 || c < 0x20) return 0;
    }
    return 0;
  }

  // The shell's $NAME, ${...}, $(...), $1, $@.
  size_t ExpansionLength(size_t i) const {
    if (line_[i] != '$') return 0;
    const char c = Byte(i + 1);
    if (c == '{' || c == '(') {
      const char close = c == '{' ? '}' : ')';
      int depth = 0;
      for (size_t j = i + 1; j < n_; ++j) {
        if (line_[j] == c) ++depth;
        if (line_[j] == close && --depth == 0) return j + 1 - i;
      }
      return n_ - i;
    }
    if (c && std::strchr("0123456789@*#?$!-", c)) return 2;
    size_t j = i + 1;
    while (j < n_ && IsIdent(line_[j])) ++j;
    return j > i + 1 ? j - i : 0;
  }

  const Syntax& sx_;
  RegionState s_;
  std::string_view line_;
  size_t n_;
  std::vector<ByteRange>& ranges_;
  size_t i_ = 0;
  bool carried_ = false;  // the line ended in a string's backslash
  bool pendingHeredoc_ = false;
  RegionState heredoc_;
};

}  // namespace

RegionState SourceRanges(CheckMode mode, const RegionState& start, std::string_view line,
                         std::vector<ByteRange>& ranges) {
  return SourceReader(SyntaxOf(mode), start, line, ranges).Run();
}

}  // namespace speller::lsp
