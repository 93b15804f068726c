// One run of the editor: every owner's state, held together with the machine
// it runs on. A test builds a fresh Program on a fresh machine in one line.
#pragma once
#include <cstdint>
#include <string>

#include "display/display_state.h"
#include "files/file_state.h"
#include "platform/pc.h"
#include "shell/build_profile.h"
#include "shell/keyboard_state.h"
#include "spell/dictionary.h"
#include "spell/personal_state.h"
#include "text/line_record.h"
#include "text/saved_line.h"

namespace speller {

struct Program {
  Program(Pc& pc, Build b) : pc(pc), profile(ProfileOf(b)) {}
  // Releases the lines of a document still open, also when a host ends the
  // run in the middle of one.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Pc& pc;  // the machine, as the program may use it
  const BuildProfile& profile;
  std::string programPath;  // argv[0], for finding the data files

  // The editor's globals.
  uint16_t quitRequested = 0;
  uint8_t redrawPending = 0;  // VGA only: bit 0 key handled, bit 1 redraw cut short

  EditorState editor;
  SavedLine savedLine;
  KeyboardState keys;
  DisplayState display;
  Dictionary dictionary;
  PersonalState personal;
  FileState files;

  bool vga() const { return profile.build == Build::Vga; }
};

// The program's entry: runs the editor of the given build on the machine and
// returns the exit status.
int RunEditor(Pc& pc, Build build, const std::string& programPath);

}  // namespace speller
