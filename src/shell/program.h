// One run of the editor: every owner's state, held together with the machine
// it runs on. A test builds a fresh Program on a fresh machine in one line.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "console/console.h"
#include "display/build_profile.h"
#include "display/display.h"
#include "files/file_state.h"
#include "platform/pc.h"
#include "shell/key_dispatch.h"
#include "spell/dictionary.h"
#include "spell/personal_state.h"
#include "text/line_record.h"
#include "text/saved_line.h"

namespace speller {

struct Program {
 private:
  // The build's display, made once from the profile; reached as `display`.
  // Declared first: the members below are built from it.
  std::unique_ptr<Display> ownDisplay_;

 public:
  Program(Pc& pc, Build b);
  // Releases the lines of a document still open, also when a host ends the
  // run in the middle of one.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Pc& pc;  // the machine, as the program may use it
  const BuildProfile& profile;
  std::string programPath;  // argv[0], for finding the data files

  EditorState editor;
  SavedLine savedLine;
  Display& display;
  Console console;
  KeyboardState& keys;  // console.keys
  Dictionary dictionary;
  PersonalState personal;
  FileState files;
  CommandTable commands = DefaultCommandTable();
  // The quit prompt has ended the document's editing.
  bool quitRequested = false;
};

// The program's entry: runs the editor of the given build on the machine and
// returns the exit status.
int RunEditor(Pc& pc, Build build, const std::string& programPath);

}  // namespace speller
