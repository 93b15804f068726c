// The personal dictionary PERSDICT: words the main dictionary lacks, kept in
// a plain text file in the current directory and in memory for the run.
#pragma once

namespace speller {

class Dos;
class Pc;
struct PersonalState;

// The exit status of a start that cannot open PERSDICT.
inline constexpr int kPersonalDictionaryStatus = 6;

// Start-up: opens PERSDICT for appending (creating it, holding one space,
// when it is missing) and reads its words into the list. false after its
// message on standard output (the program then ends with
// kPersonalDictionaryStatus).
bool OpenPersonalDictionary(Pc& pc, PersonalState& ps);
// Shutdown: closes the append stream, which writes out the stored words.
void ClosePersonalDictionary(Dos& dos, PersonalState& ps);

}  // namespace speller
