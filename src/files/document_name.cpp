// The document's name in EditorState: the full path and its four parts.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "files/document_name.h"
#include "platform/dos.h"
#include "text/line_record.h"

namespace speller {

namespace {

// Copies text into a zero-terminated field, cut to fit.
template <size_t N>
void Store(std::array<char, N>& field, std::string_view text) {
  // One byte is kept for the terminator: a 10-character text in an 8-byte field keeps its first 7.
  // The rest is zeroed, so nothing of a longer earlier name remains.
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field.data(), text.data(), n);
  std::fill(field.begin() + std::ptrdiff_t(n), field.end(), '\0');
}

// Points into the field itself, so callers copy it before storing; strnlen stops at N even without
// a terminator.
template <size_t N>
std::string_view View(const std::array<char, N>& field) {
  return std::string_view(field.data(), strnlen(field.data(), N));
}

}  // namespace

// Must run after any change to the four parts, since path is derived from them as stored, cuts
// included.
void RebuildDocumentPath(EditorState& e) {
  PathParts parts{std::string(View(e.drive)), std::string(View(e.dir)), std::string(View(e.fname)),
                  std::string(View(e.ext))};
  Store(e.path, MergePath(parts));
}

void SetDocumentName(EditorState& e, Dos& dos, char* given) {
  std::string shortPath = dos.ShortPath(given);
  // With no short path, the capitals below are written into the caller's own buffer.
  char* name = shortPath.empty() ? given : shortPath.data();
  for (char* c = name; *c; ++c)
    if (*c >= 'a' && *c <= 'z') *c = char(*c - 'a' + 'A');
  const PathParts parts = SplitPath(name);
  Store(e.drive, parts.drive);
  Store(e.dir, parts.dir);
  Store(e.fname, parts.name);
  Store(e.ext, parts.ext);
  // A CurrentDrive() of 2 gives "C:".
  if (parts.drive.empty()) {
    const char drive[] = {char('A' + dos.CurrentDrive()), ':', '\0'};
    Store(e.drive, drive);
  }
  RebuildDocumentPath(e);
}

// Leaves e unchanged, and the result isn't cut to the size of e.path.
std::string DocumentPathWithExtension(const EditorState& e, std::string_view ext) {
  PathParts parts{std::string(View(e.drive)), std::string(View(e.dir)), std::string(View(e.fname)),
                  std::string(ext)};
  return MergePath(parts);
}

}  // namespace speller
