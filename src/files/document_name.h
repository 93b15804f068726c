// The parts of the document's name, for the reader, the writer and the Load
// File screen.
#pragma once
#include <string>
#include <string_view>

namespace speller {

struct Program;

// path = drive + dir + fname + ext, from the fields of EditorState.
void RebuildDocumentPath(Program& p);
// The document's drive, dir and fname with another extension.
std::string DocumentPathWithExtension(const Program& p, std::string_view ext);

}  // namespace speller
