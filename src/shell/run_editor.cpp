// The editor from start to end: start-up, one document after another, and
// shutdown.
#include <memory>

#include "files/kaset_conversion.h"
#include "files/load_document.h"
#include "files/text_file.h"
#include "shell/dialogs.h"
#include "shell/editor.h"
#include "shell/key_dispatch.h"
#include "shell/program.h"
#include "shell/status_row.h"
#include "spell/spell_check_pass.h"
#include "spell/store_word_dialog.h"

namespace speller {

// The commands of the shell and of the document files, bound to their keys.
void InstallCommands(Program& p) {
  ShellCommands c;
  c.quitPrompt = QuitPrompt;
  c.showHelp = ShowHelp;
  c.saveDocument = [](Program& q) { SaveDocument(q); };
  c.storeWord = StoreWordCommand;
  c.checkSpelling = CheckSpelling;
  c.convertFromKaset = ConvertFromKaset;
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
  while (LoadDocument(*p) == 1) {
    EditDocument(*p);
    FreeDocument(*p);
    if (p->vga()) {
      DrawingSettings& s = p->display.settings;
      s.frameColour = 15;
      s.textColour = 15;
      s.boxFill = 0;
      s.textBackground = 2;
      s.highlightBackground = 4;
    }
  }
  ShutDownEditor(*p);
  return 0;
}

}  // namespace speller
