// LoadDictionary: reads Varnix.DCT once at start-up into p.dictionary.
#pragma once

namespace speller {

struct Program;

// Looks for the file in the current directory, then in the program's own
// directory. 1 on success; 0 after printing its message on standard error.
int LoadDictionary(Program& p, const char* programPath);

}  // namespace speller
