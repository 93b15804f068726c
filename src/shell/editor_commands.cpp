#include "shell/editor_commands.h"

#include "console/beep.h"
#include "console/error_box.h"
#include "console/keyboard_input.h"
#include "console/window_redraw.h"
#include "files/kaset_conversion.h"
#include "files/text_file.h"
#include "shell/program.h"
#include "spell/spell_check_pass.h"
#include "spell/store_word_dialog.h"
#include "text/cursor_movement.h"
#include "text/editing.h"

namespace speller {
namespace {

using MoveOperation = MoveResult (*)(EditorState&);

void RunMove(Program& p, MoveOperation move) {
  SetCursorShown(p.console, false);
  ShowMove(p.console, move(p.editor));
  SetCursorShown(p.console, true);
}

// The tone or the box an edit asks for. A join refused for length keeps the
// band under its box.
void Report(Program& p, EditOutcome outcome) {
  switch (outcome) {
    case EditOutcome::Done:
      return;
    case EditOutcome::Refused:
      Beep(p.pc, 75, 220);  // the low tone of a refused mark
      return;
    case EditOutcome::NoMemory:
      ShowErrorBox(p.console, kNoMemory);
      return;
    case EditOutcome::LineTooLong:
      p.display.SaveScreenBand(150, 45);
      ShowErrorBox(p.console, kLineTooLong);
      p.display.RestoreScreenBand();
      return;
  }
}

// Every editing command but typing: the bar hidden, the edit, its report,
// the line redrawn and the bar shown again.
template <typename Edit>
void RunEdit(Program& p, Edit edit) {
  SetCursorShown(p.console, false);
  Report(p, edit());
  DrawCurrentLine(p.console);
  SetCursorShown(p.console, true);
}

}  // namespace

void CursorLeftCommand(Program& p) { RunMove(p, CursorLeft); }
void CursorRightCommand(Program& p) { RunMove(p, CursorRight); }
void CursorUpCommand(Program& p) { RunMove(p, CursorUp); }
void CursorDownCommand(Program& p) { RunMove(p, CursorDown); }
void LineStartCommand(Program& p) { RunMove(p, LineStart); }
void LineEndCommand(Program& p) { RunMove(p, LineEnd); }
void DocumentStartCommand(Program& p) { RunMove(p, DocumentStart); }
void DocumentEndCommand(Program& p) { RunMove(p, DocumentEnd); }
void PageUpCommand(Program& p) { RunMove(p, PageUp); }
void PageDownCommand(Program& p) { RunMove(p, PageDown); }
void WordLeftCommand(Program& p) { RunMove(p, WordLeft); }
void WordRightCommand(Program& p) { RunMove(p, WordRight); }

void InsertCharCommand(Program& p, unsigned char b) {
  Report(p, InsertChar(p.editor, p.pc.heap(), b));
  DrawCurrentLine(p.console);
  p.keys.cursorVisible = false;  // the redraw painted over the bar
}

void BackspaceCommand(Program& p) {
  RunEdit(p, [&] { return Backspace(p.editor, p.pc.heap()); });
}

void DeleteCharCommand(Program& p) {
  RunEdit(p, [&] { return DeleteChar(p.editor, p.pc.heap()); });
}

void BreakLineCommand(Program& p, BreakKind kind) {
  RunEdit(p, [&] { return BreakLine(p.editor, p.pc.heap(), kind); });
}

void BreakLineHardCommand(Program& p) { BreakLineCommand(p, BreakKind::Hard); }
void BreakLineSoftCommand(Program& p) { BreakLineCommand(p, BreakKind::Soft); }

void DeleteLineCommand(Program& p) {
  RunEdit(p, [&] { return DeleteLine(p.editor, p.pc.heap(), p.savedLine); });
}

void RestoreLineCommand(Program& p) {
  if (p.savedLine.length == 0 || !p.savedLine.block) return;
  EditOutcome outcome = EditOutcome::Done;
  RunEdit(p, [&] {
    if (p.editor.currentLine == p.editor.topLine) {
      outcome = RestoreLineAtTop(p.editor, p.pc.heap(), p.savedLine);
    } else {
      // The cursor goes up first, as the Up key takes it, and the line comes
      // back below that line.
      CursorUpCommand(p);
      outcome = RestoreLineBelow(p.editor, p.pc.heap(), p.savedLine);
    }
    return outcome;
  });
  if (outcome == EditOutcome::Done) RedrawWindowDeferred(p.console);
}

void SaveDocumentCommand(Program& p) { SaveDocument(p.console, p.files); }
void StorePersonalWordCommand(Program& p) { StoreWordCommand(p.console, p.personal); }
void CheckSpellingCommand(Program& p) { CheckSpelling(p.console, p.dictionary, p.personal); }
void ConvertFromKasetCommand(Program& p) { ConvertFromKaset(p.console); }

}  // namespace speller
