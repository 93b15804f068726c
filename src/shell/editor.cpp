#include "shell/editor.h"

#include <memory>

#include "display/drawing.h"
#include "display/font.h"
#include "display/video_mode.h"
#include "shell/dialogs.h"
#include "shell/idle_work.h"
#include "shell/key_dispatch.h"
#include "shell/keyboard_input.h"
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
  SelectKeyboardServices(p);
  if (!LoadFont(p, p.programPath.c_str())) return 1;
  if (!LoadDictionary(p, p.programPath.c_str())) return 2;
  if (!OpenPersonalDictionary(p)) return 0;
  if (!AllocateEditorStorage(p)) return NotEnoughMemory(p);
  ResetVideoMode(p);
  if (p.vga()) {
    int code = CheckDisplay(p);
    if (code != 7 && code != 8) {
      p.pc.dos().StdOut("\r\n\r\nNot a standard VGA driver\r\n\r\n");
      ClosePersonalDictionary(p);
      return kNotVgaStatus;
    }
  }
  EnterGraphicsMode(p);
  if (!PrerenderDialogs(p)) {  // it has gone back to text mode and said why
    ClosePersonalDictionary(p);
    return 5;
  }
  DrawTitleBar(p);
  if (p.vga()) SetStartSettings(p);
  return -1;
}

void EditDocument(Program& p) {
  DrawEditorScreen(p);
  p.keys.cursorVisible = 0;
  ClearKeyQueue(p);
  p.quitRequested = 0;
  while (p.quitRequested == 0) {
    if (PollKeyboard(p)) {
      if (p.vga()) p.redrawPending |= 1;
      HandleKey(p);
    } else if (!p.vga() || p.redrawPending != 0) {
      IdleWork(p);
    }
  }
}

void ShutDownEditor(Program& p) {
  ClearScreen(p, 0);
  LeaveGraphicsMode(p);
  ResetVideoMode(p);
  ClosePersonalDictionary(p);
}

}  // namespace speller
