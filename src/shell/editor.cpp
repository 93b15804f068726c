#include "shell/editor.h"

#include <memory>

#include "console/keyboard_input.h"
#include "console/window_redraw.h"
#include "display/font.h"
#include "shell/dialogs.h"
#include "shell/idle_work.h"
#include "shell/key_dispatch.h"
#include "shell/program.h"
#include "shell/status_row.h"
#include "spell/dictionary_loader.h"
#include "spell/personal_dictionary.h"

namespace speller {
namespace {

// The one exit status the start-up table leaves free: the display is no VGA.
constexpr int kNotVgaStatus = 3;

int NotEnoughMemory(Program& p) {
  p.pc.dos().StdErr("\n not enough memory to run program\n");
  return 4;
}

// The editor record and the file buffer come from the far heap like
// everything the program holds for a run.
int AllocateEditorStorage(Program& p) {
  p.keys.blinkDeadline = p.pc.TickCount();
  if (!p.pc.heap().Reserve(sizeof(EditorState))) return 0;
  if (!p.pc.heap().Reserve(kFileBufferSize)) return 0;
  p.files.fileBuffer = std::make_unique<uint8_t[]>(kFileBufferSize);
  return 1;
}

// The colours the editor starts with (the monochrome card has none).
void SetStartSettings(Program& p) {
  DrawingSettings& s = p.display.settings;
  s.textColour = 15;
  s.textBackground = 2;
  s.highlightBackground = 4;
  s.shadowColour = 0;
  s.boxFill = 0;
}

}  // namespace

int StartEditor(Program& p) {
  Dos& dos = p.pc.dos();
  SelectKeyboardServices(p.console);
  if (!LoadFont(p.display, p.programPath.c_str())) return 1;
  if (!LoadDictionary(dos, p.dictionary, p.programPath.c_str())) return 2;
  // A start that fails ends with a status that says so (the personal
  // dictionary's failure once ended with 0, as if the run had gone well).
  if (!OpenPersonalDictionary(p.pc, p.personal)) return kPersonalDictionaryStatus;
  if (!AllocateEditorStorage(p)) return NotEnoughMemory(p);
  p.display.ResetVideoMode();
  if (!p.display.DisplaySupported()) {
    dos.StdOut("\r\n\r\nNot a standard VGA driver\r\n\r\n");
    ClosePersonalDictionary(dos, p.personal);
    return kNotVgaStatus;
  }
  p.display.EnterGraphicsMode();
  if (!p.display.PrerenderDialogs()) {  // it has gone back to text mode and said why
    ClosePersonalDictionary(dos, p.personal);
    return 5;
  }
  DrawTitleBar(p);
  SetStartSettings(p);
  return -1;
}

void EditDocument(Program& p) {
  DrawEditorScreen(p);
  p.keys.cursorVisible = false;
  ClearKeyQueue(p.console);
  p.quitRequested = false;
  while (!p.quitRequested) {
    // A request to close is answered as Alt-X is: the quit prompt asks about
    // a changed document, and then the run ends.
    if (Closing(p.console)) {
      QuitPrompt(p);
    } else if (PollKeyboard(p.console)) {
      NoteKeyHandled(p.console);
      HandleKey(p);
    } else if (RedrawOwed(p.console)) {
      IdleWork(p);
    }
  }
}

void ShutDownEditor(Program& p) {
  p.display.ClearScreen(0);
  p.display.LeaveGraphicsMode();
  p.display.ResetVideoMode();
  ClosePersonalDictionary(p.pc.dos(), p.personal);
}

}  // namespace speller
