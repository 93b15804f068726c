// Which parts of a document are checked, by its kind: plain text whole;
// Markdown without its code (fenced, indented, inline), URLs, link targets,
// HTML tags and front matter; source code only in its comments and string
// literals (escapes and format placeholders left out). Each line is read
// with the state the line before left, so a change is read again only as
// far as the states it gives differ from those held.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace speller::lsp {

enum class CheckMode : uint8_t {
  Off,  // nothing is checked
  Text,
  Markdown,
  C,
  Cpp,
  JavaScript,  // and TypeScript
  Rust,
  Go,
  Python,
  Shell,
  Lua,
};

// The mode of a document's languageId, as VS Code, Neovim, Emacs (eglot)
// and Helix name languages; nullopt for one the server does not know.
std::optional<CheckMode> ModeOfLanguage(std::string_view languageId);
// A mode's name in the settings ("text", "markdown", "c", ..., "off").
std::optional<CheckMode> ParseCheckMode(std::string_view name);

// What a line starts inside of. Equal states and equal lines read alike.
struct RegionState {
  uint8_t kind = 0;   // the mode's own: code, a comment, a string, a fence, ...
  uint8_t flags = 0;  // the mode's own
  uint16_t count = 0;  // a nesting depth, a fence's length, a raw string's hashes
  std::array<char, 16> word{};  // a heredoc's word, a raw string's delimiter
  bool operator==(const RegionState&) const = default;
};

// The state before a document's first line.
RegionState FirstLineState(CheckMode mode);

struct ByteRange {
  uint32_t from = 0;
  uint32_t to = 0;
};

// Appends the checked byte ranges of `line` (in order, not touching) to
// `ranges`; returns the state the next line starts with.
RegionState CheckedRanges(CheckMode mode, const RegionState& start, std::string_view line,
                          std::vector<ByteRange>& ranges);

// The parts of each mode, for CheckedRanges.
RegionState MarkdownRanges(const RegionState& start, std::string_view line, std::vector<ByteRange>& ranges);
RegionState SourceRanges(CheckMode mode, const RegionState& start, std::string_view line,
                         std::vector<ByteRange>& ranges);

// Adds [from, to) to ranges, joined to the last range when they touch.
void AddRange(std::vector<ByteRange>& ranges, size_t from, size_t to);

}  // namespace speller::lsp
