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

// How the default mode, --json and -l share out an input: stretches of at
// least `stretchBytes` bytes of whole lines, none longer than
// `longestStretch` (a longer line is read alone), checked on `threads`
// threads, with at most `heldBytes` of lines set aside to wait for
// Hunspell's dictionary. 0: the usual. Tests make them small so that the
// stretches' edges fall everywhere; the report is the same whatever they
// are.
struct CheckSplit {
  unsigned threads = 0;
  size_t stretchBytes = 0;
  size_t longestStretch = 0;
  size_t heldBytes = 0;
};
int RunSpellerCheck(std::span<const std::string> args, int in, std::FILE* out, std::FILE* err,
                    const CheckSplit& split);

}  // namespace speller
