// speller-check: the Thai checker of the F5 pass for files, scripts and
// editors of today. A stateless line filter: each input line's stops depend
// on that line, the dictionary and the personal words alone.
#pragma once
#include <cstdio>
#include <span>
#include <string>

#include "speller_version.h"

namespace speller {

// The package's version: speller-check is released with the editor.
inline constexpr const char* kSpellerCheckVersion = kPackageVersion;

// args: the command-line arguments after the program's name; in: the file
// descriptor of standard input, or -1 when it is closed (refused when the
// text is to be read from it). Returns the exit status: in the default
// mode 1 when a stop was found, 0 when none; 0 in -l and -a; 2 after an
// error (its message on err), whatever was found.
int RunSpellerCheck(std::span<const std::string> args, int in, std::FILE* out, std::FILE* err);

}  // namespace speller
