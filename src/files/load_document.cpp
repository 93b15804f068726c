// The Load File screen and its name prompt with the blinking insertion bar.
#include "files/load_document.h"

#include <cstring>

#include "files/critical_error.h"
#include "files/document_name.h"
#include "files/file_keys.h"
#include "files/text_file.h"
#include "console/error_box.h"
#include "console/keyboard_input.h"
#include "console/console.h"
#include "files/file_state.h"
#include "text/tis.h"

namespace speller {
namespace {

// Width of the name field in characters; a longer name shows only its last 28.
constexpr int kVisibleCharacters = 28;

// The insertion bar of the name field, blinking while no key waits.
struct InsertionBar {
  bool shown = false;
  void Toggle(Display& d, int16_t column) {
    d.ToggleInsertionBar(column, shown);
    shown = !shown;
  }
  void Hide(Display& d, int16_t column) {
    if (shown) Toggle(d, column);
  }
};

// Reads the typed name into name; false for Esc.
bool TypeName(Console& c, FileNameBuffer& name) {
  Display& d = c.display;
  const NameField& f = d.profile.nameField;
  const int16_t rev = f.highlight;
  int length = 0;
  int16_t column = f.first;
  name.fill('\0');
  InsertionBar bar;
  uint32_t deadline = c.pc.TickCount() + 2;
  for (;;) {
    while (!BiosKeyWaiting(c)) {
      if (Closing(c)) {  // as Esc: the program ends
        bar.Hide(d, column);
        return false;
      }
      const uint32_t now = c.pc.TickCount();
      // The comparison is strict, so a deadline set at tick 100 is 102 and the bar flips at tick
      // 103 at the earliest.
      if (now > deadline) {
        bar.Toggle(d, column);
        deadline = now + 2;
      }
    }
    const uint8_t key = uint8_t(BiosReadKey(c) & 0xFF);
    if (key == kEscKey) {
      bar.Hide(d, column);
      return false;
    }
    if (key == kEnterKey) {
      bar.Hide(d, column);
      d.DrawChar(f.y, column, rev, ' ');
      return true;
    }
    // The column equals f.first only while the name is empty, which keeps length from dropping
    // below zero.
    if (key == kBackspaceKey && column > f.first) {
      bar.Hide(d, column);
      if (length > kVisibleCharacters) {
        // The field shows the last 28: the one before them comes into view.
        d.ShiftFieldRight();
        // With 30 characters typed, indexes 2 to 29 are visible; deleting the last brings index 1
        // (30 - 1 - 28) into view.
        d.DrawChar(f.y, f.first, rev, uint8_t(name[size_t(length - 1 - kVisibleCharacters)]));
      } else {
        --column;
        d.DrawChar(f.y, column, rev, ' ');
        d.DrawChar(f.y, int16_t(column + 1), rev, ' ');
      }
      // Codes from 0x21 up are accepted, so a space is ignored.
      name[size_t(--length)] = '\0';
    } else if (key >= 0x21 && key <= 0x7E && length < kMaxTypedName) {
      bar.Hide(d, column);
      name[size_t(length++)] = char(key);
      if (column == f.last) {
        d.ShiftFieldLeft();
        d.DrawChar(f.y, int16_t(f.last - 1), rev, key);
      } else {
        d.DrawChar(f.y, column, rev, key);
        ++column;
      }
    }
  }
}

void ShowReadFailure(Console& c, int result) {
  ShowErrorBox(c, result == kReadNoMemory ? kNoMemory : result == kReadLineTooLong ? kLineTooLong : kCannotRead);
  c.display.ClearReadFailure();
}

}  // namespace

int AskFileName(Console& c, FileState& f) {
  Display& d = c.display;
  d.DrawNamePrompt();
  FileNameBuffer name;
  if (!TypeName(c, name)) return -1;
  d.ClearNamePrompt();
  if (name[0] == '\0') {
    std::strcpy(name.data(), "*.*");
    d.DrawFieldText(Tis(name.data()));
  }
  Dos& dos = c.pc.dos();
  InstallCriticalErrorHandler(dos, f);
  const int handle = dos.Open(name.data(), Dos::Access::Read);
  // A name that does not open is handed to the directory list as a pattern, which is also the way
  // "*.*" goes.
  if (handle > 0) {
    SetDocumentName(c.editor, dos, name.data());
    return handle;
  }
  const int r = ShowDirectoryList(c, name);
  if (r > 0) return r;
  // A list without matches becomes 0 after the report, because a negative result would make
  // LoadDocument give up.
  if (r < 0) ReportOpenFailure(c, f);
  return 0;
}

bool LoadDocument(Console& c, FileState& f) {
  c.display.DrawLoadFileScreen();
  for (;;) {
    const int handle = AskFileName(c, f);
    if (handle == 0) continue;
    if (handle < 0) return false;
    c.display.DrawReadingBox();
    const int r = ReadDocument(c, f, handle);
    c.pc.dos().Close(handle);
    if (r == 1) return true;
    ShowReadFailure(c, r);
    // The lines stored before the failure are released here, since the next ReadDocument sets the
    // line pointers to null and would lose them.
    FreeDocument(c.editor, c.pc.heap());
  }
}

}  // namespace speller
