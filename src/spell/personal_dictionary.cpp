#include "spell/personal_dictionary.h"

#include <string>

#include "shell/program.h"

namespace speller {
namespace {

bool IsWhiteSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the next word as "%s" does: white space skipped, then the bytes up
// to the next white space. A word of any length is read whole. False at the
// end of the file.
bool ReadWord(Dos& dos, int stream, std::string& word) {
  word.clear();
  int c;
  while ((c = dos.FGetC(stream)) != -1 && IsWhiteSpace(c)) {
  }
  while (c != -1 && !IsWhiteSpace(c)) {
    word.push_back(char(c));
    c = dos.FGetC(stream);
  }
  return !word.empty();
}

int CantOpen(Dos& dos) {
  dos.StdOut("\r\nCan't open PERSDICT");
  return 0;
}

}  // namespace

int OpenPersonalDictionary(Program& p) {
  Dos& dos = p.pc.dos();
  PersonalState& ps = p.personal;
  int probe = dos.Open("PERSDICT", Dos::Access::Read);
  if (probe >= 0) {
    dos.Close(probe);
  } else {
    int created = dos.FOpen("PERSDICT", "w");
    if (created == 0) return CantOpen(dos);
    dos.FPutC(' ', created);
    if (dos.FClose(created) != 0) return CantOpen(dos);
  }
  ps.personalAppendStream = dos.FOpen("persdict", "a+");
  if (ps.personalAppendStream == 0) return CantOpen(dos);

  int reader = dos.FOpen("persdict", "r");
  if (reader == 0) {
    dos.StdOut("\r\nCan't find PERSDICT");
    return 0;
  }
  // The list holds 500 words; further words of the file are read past, so a
  // long file does no harm, and stay in the file for a later cleanup. A word
  // the heap cannot take ends the reading with the words read so far.
  std::string word;
  while (ReadWord(dos, reader, word)) {
    if (ps.personalWordList.size() >= size_t(kMaxPersonalWords)) continue;
    if (!p.pc.heap().Reserve(word.size() + 1)) break;
    ps.personalWordList.push_back(word);
  }
  dos.FClose(reader);
  return 1;
}

void ClosePersonalDictionary(Program& p) {
  if (p.personal.personalAppendStream != 0) {
    p.pc.dos().FClose(p.personal.personalAppendStream);
    p.personal.personalAppendStream = 0;
  }
}

}  // namespace speller
