#include "spell/personal_dictionary.h"

#include <string>

#include "platform/pc.h"
#include "spell/personal_state.h"

namespace speller {
namespace {

bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the next word as "%s" does: white space skipped, then the bytes up
// to the next white space. A word of any length is read whole. False at the
// end of the file. *last is the last byte read, -1 while there was none.
bool ReadWord(Dos& dos, int stream, std::string& word, int* last) {
  word.clear();
  auto next = [&] {
    const int c = dos.FGetC(stream);
    if (c != -1) *last = c;
    return c;
  };
  int c;
  while ((c = next()) != -1 && IsWhiteSpace(c)) {
  }
  while (c != -1 && !IsWhiteSpace(c)) {
    word.push_back(char(c));
    c = next();
  }
  return !word.empty();
}

// The messages end their line: a start that fails says so on a line of
// its own, not run into the shell's prompt.
bool CantOpen(Dos& dos) {
  dos.StdOut("\r\nCan't open PERSDICT\r\n");
  return false;
}

}  // namespace

bool OpenPersonalDictionary(Pc& pc, PersonalState& ps) {
  Dos& dos = pc.dos();
  int probe = dos.Open("PERSDICT", Dos::Access::Read);
  if (probe >= 0) {
    dos.Close(probe);
  } else {
    // Made only as a new file: another writer that made it a moment ago
    // (an editor started at the same time) may have stored words in it
    // already, which creating over it would empty. The new file is in use
    // until it holds its space, so no writer appends to it before.
    const int created = dos.CreateNew("PERSDICT");
    if (created < 0 && dos.error() != kDosFileExists) return CantOpen(dos);
    if (created >= 0) {
      const uint8_t space[] = {' '};
      const bool written = dos.Write(created, space) == 1;
      if (dos.Close(created) != 0 || !written) return CantOpen(dos);
    }
  }
  ps.personalAppendStream = dos.FOpen("persdict", "a+");
  if (ps.personalAppendStream == 0) return CantOpen(dos);

  int reader = dos.FOpen("persdict", "r");
  if (reader == 0) {
    dos.StdOut("\r\nCan't find PERSDICT\r\n");
    return false;
  }
  // The list holds 500 words; further words of the file are read past, so a
  // long file does no harm, and stay in the file for a later cleanup. A word
  // the heap cannot take ends the reading with the words read so far.
  std::string word;
  int last = -1;
  while (ReadWord(dos, reader, word, &last)) {
    if (ps.personalWordList.size() >= size_t(kMaxPersonalWords)) continue;
    if (!pc.heap().Reserve(word.size() + 1)) break;
    ps.personalWordList.push_back(word);
  }
  // A file written by hand may stop right after its last word; a stored word
  // appended there would join it, and both would be lost at the next start.
  // The rest of a file whose reading the heap cut short is read past to
  // learn its last byte.
  for (int c; (c = dos.FGetC(reader)) != -1;) last = c;
  ps.personalLineEndOwed = last != -1 && !IsWhiteSpace(last);
  dos.FClose(reader);
  return true;
}

void ClosePersonalDictionary(Dos& dos, PersonalState& ps) {
  if (ps.personalAppendStream != 0) {
    dos.FClose(ps.personalAppendStream);
    ps.personalAppendStream = 0;
  }
}

}  // namespace speller
