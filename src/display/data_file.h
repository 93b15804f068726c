// The program's data files (the font, the dictionary) are looked for in the
// current directory first, then beside the program.
#pragma once
#include <string_view>

namespace speller {

class Dos;

// Opens `name` for binary reading in the current directory, else in the
// program's own directory (its drive and directory from programPath, by the
// DOS path rules). A handle, or -1 when neither place holds the file.
int OpenDataFile(Dos& dos, std::string_view name, const char* programPath);

}  // namespace speller
