/*
 * Sets up one run from its build's profile, which also sizes the editing window, and frees the
 * document's lines when the run ends.
 */
#include "shell/program.h"

#include "files/text_file.h"

namespace speller {

Program::Program(Pc& pc, Build b)
    : ownDisplay_(Display::Create(pc, ProfileOf(b))),
      pc(pc),
      profile(ProfileOf(b)),
      display(*ownDisplay_),
      console(pc, display, editor),
      keys(console.keys) {
  editor.windowRows = profile.windowRows;
  editor.windowColumns = profile.windowColumns;
}

Program::~Program() { FreeDocument(editor, pc.heap()); }

}  // namespace speller
