/*
 * Turns a language id or a settings name into a CheckMode, and sends each line to the range reader
 * of that mode. FirstLineState gives the state to start from. After that CheckedRanges takes the
 * state a line starts with, appends the ranges to check and returns the state for the next line,
 * so no state is kept here between calls.
 */
#include "lsp/checked_regions.h"

#include <array>
#include <utility>

namespace speller::lsp {
namespace {

// The lookup is exact and case-sensitive. The size is written out: more entries than it says do
// not compile, while too large a size would leave entries with an empty name and mode Off.
constexpr std::array<std::pair<std::string_view, CheckMode>, 36> kLanguages = {{
    {"plaintext", CheckMode::Text},      {"text", CheckMode::Text},
    {"txt", CheckMode::Text},            {"markdown", CheckMode::Markdown},
    {"gfm", CheckMode::Markdown},        {"c", CheckMode::C},
    {"cpp", CheckMode::Cpp},             {"c++", CheckMode::Cpp},
    {"cuda", CheckMode::Cpp},            {"objc", CheckMode::C},
    {"javascript", CheckMode::JavaScript}, {"javascriptreact", CheckMode::JavaScript},
    {"js", CheckMode::JavaScript},       {"jsx", CheckMode::JavaScript},
    {"typescript", CheckMode::JavaScript}, {"typescriptreact", CheckMode::JavaScript},
    {"ts", CheckMode::JavaScript},       {"tsx", CheckMode::JavaScript},
    {"rust", CheckMode::Rust},           {"go", CheckMode::Go},
    {"python", CheckMode::Python},       {"python3", CheckMode::Python},
    {"shellscript", CheckMode::Shell},   {"shell", CheckMode::Shell},
    {"sh", CheckMode::Shell},            {"bash", CheckMode::Shell},
    {"zsh", CheckMode::Shell},           {"ksh", CheckMode::Shell},
    {"dash", CheckMode::Shell},          {"lua", CheckMode::Lua},
    {"c-ts", CheckMode::C},              {"c++-ts", CheckMode::Cpp},
    {"python-ts", CheckMode::Python},    {"rust-ts", CheckMode::Rust},
    {"go-ts", CheckMode::Go},            {"bash-ts", CheckMode::Shell},
}};

constexpr std::array<std::pair<std::string_view, CheckMode>, 12> kModeNames = {{
    {"off", CheckMode::Off},
    {"text", CheckMode::Text},
    {"markdown", CheckMode::Markdown},
    {"c", CheckMode::C},
    {"cpp", CheckMode::Cpp},
    {"javascript", CheckMode::JavaScript},
    {"typescript", CheckMode::JavaScript},
    {"rust", CheckMode::Rust},
    {"go", CheckMode::Go},
    {"python", CheckMode::Python},
    {"shell", CheckMode::Shell},
    {"lua", CheckMode::Lua},
}};

}  // namespace

std::optional<CheckMode> ModeOfLanguage(std::string_view languageId) {
  for (const auto& [name, mode] : kLanguages)
    if (name == languageId) return mode;
  return std::nullopt;
}

// Settings names are tried first, then language ids, so "tsx" gives JavaScript through the second
// table. "off" gives a mode, CheckMode::Off, which differs from the nullopt of an unknown name.
std::optional<CheckMode> ParseCheckMode(std::string_view name) {
  for (const auto& [n, mode] : kModeNames)
    if (n == name) return mode;
  return ModeOfLanguage(name);
}

RegionState FirstLineState(CheckMode mode) {
  RegionState s;
  if (mode == CheckMode::Markdown) s.flags = 1;  // the document's start, where front matter may open
  return s;
}

void AddRange(std::vector<ByteRange>& ranges, size_t from, size_t to) {
  // An empty stretch adds nothing: an empty line in Text mode leaves no range, and CheckTextLine
  // then returns with no stops.
  if (to <= from) return;
  if (!ranges.empty() && ranges.back().to == from) {
    ranges.back().to = uint32_t(to);
    return;
  }
  ranges.push_back({uint32_t(from), uint32_t(to)});
}

RegionState CheckedRanges(CheckMode mode, const RegionState& start, std::string_view line,
                          std::vector<ByteRange>& ranges) {
  switch (mode) {
    case CheckMode::Off:
      return start;
    // The state passes through unchanged, so in this mode a changed line does not cause the line
    // after it to be read again.
    case CheckMode::Text:
      AddRange(ranges, 0, line.size());
      return start;
    case CheckMode::Markdown:
      return MarkdownRanges(start, line, ranges);
    // A mode added to the enum without a case of its own lands in SourceRanges.
    default:
      return SourceRanges(mode, start, line, ranges);
  }
}

}  // namespace speller::lsp
