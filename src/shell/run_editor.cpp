// The editor from start to end: start-up, one document after another, and
// shutdown.
#include <memory>

#include "console/keyboard_input.h"
#include "files/load_document.h"
#include "files/text_file.h"
#include "shell/dialogs.h"
#include "shell/editor.h"
#include "shell/editor_commands.h"
#include "shell/key_dispatch.h"
#include "shell/program.h"
#include "shell/status_row.h"

namespace speller {

// The commands of the shell and of the floors below, bound to their keys.
void InstallCommands(Program& p) {
  ShellCommands c;
  c.quitPrompt = QuitPrompt;
  c.showHelp = ShowHelp;
  c.saveDocument = SaveDocumentCommand;
  c.storeWord = StorePersonalWordCommand;
  c.checkSpelling = CheckSpellingCommand;
  c.convertFromKaset = ConvertFromKasetCommand;
  c.toggleInputLanguage = ToggleInputLanguage;
  c.toggleInsertMode = ToggleInsertMode;
  c.showLineAndColumn = ShowLineAndColumn;
  RegisterCommands(p, c);
}

int RunEditor(Pc& pc, Build build, const std::string& programPath) {
  // The program's state is large (the dictionary tree alone is 30000 bytes),
  // so it lives on the heap rather than the host's stack.
  auto p = std::make_unique<Program>(pc, build);
  p->programPath = programPath;
  int status = StartEditor(*p);
  if (status >= 0) return status;
  InstallCommands(*p);
  // A request to close ends the run from wherever it comes: the Load File
  // screen gives up as Esc does, a document is left through the quit prompt.
  while (!Closing(p->console) && LoadDocument(p->console, p->files)) {
    EditDocument(*p);
    FreeDocument(p->editor, p->pc.heap());
    p->display.SetStyle({.background = 2, .fill = 0, .frame = 15, .ink = 15});
    p->display.settings.highlightBackground = 4;
  }
  ShutDownEditor(*p);
  return 0;
}

}  // namespace speller
