// LoadDictionary: reads Varnix.DCT once at start-up into the dictionary.
#pragma once

namespace speller {

class Dos;
struct Dictionary;

// Looks for the file in the current directory, then in the program's own
// directory. false after printing its message on standard error.
bool LoadDictionary(Dos& dos, Dictionary& dictionary, const char* programPath);

}  // namespace speller
