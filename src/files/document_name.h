// The parts of the document's name, for the reader, the writer and the Load
// File screen.
#pragma once
#include <string>
#include <string_view>

namespace speller {

class Dos;
struct EditorState;

// Records the name of the file just opened: upper-cases a..z of `name` in
// place, splits it into drive, dir, fname and ext (an empty drive becomes
// the current drive), and rebuilds path from the parts. A name that gave a
// host file by its long name is recorded as the DOS path of that file
// (C:\DOCS\LONG~G39.TXT), whose parts fit the fields, so that the document
// is saved beside it as NAME.TVK under the long name's base.
void SetDocumentName(EditorState& e, Dos& dos, char* name);
// path = drive + dir + fname + ext, from the fields of EditorState.
void RebuildDocumentPath(EditorState& e);
// The document's drive, dir and fname with another extension.
std::string DocumentPathWithExtension(const EditorState& e, std::string_view ext);

}  // namespace speller
