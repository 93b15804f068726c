// The Load File screen and its name prompt with the blinking insertion bar.
#include "files/load_document.h"

#include <cstring>

#include "display/drawing.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"
#include "files/critical_error.h"
#include "files/file_texts.h"
#include "files/text_file.h"
#include "shell/error_box.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"

namespace speller {
namespace {

// The field's first character column and the last insertion column.
struct FieldColumns {
  int16_t first, last, y;
};
constexpr FieldColumns kVgaField{39, 67, 82};
constexpr FieldColumns kHerculesField{45, 73, 82};
constexpr int kVisibleCharacters = 28;

// The insertion bar on lines 88 to 98 of the insertion cell. VGA: pixel
// column 1, drawn by exclusive-or so that drawing it twice removes it.
// Hercules: the field is lit behind the reversed text, so the bar is the
// byte with only pixel 2 dark, and removing it lights the whole byte again.
struct InsertionBar {
  bool shown = false;
  void Toggle(Program& p, int16_t column) {
    if (p.vga()) {
      vga::XorBegin(p, 0);
      vga::SetMask(p, 0x40);
      for (int y = 88; y <= 98; ++y) {
        uint16_t offset;
        if (vga::CellOffset(p, y, column, offset)) vga::XorByte(p, offset);
      }
      vga::SetMask(p, 0xFF);
      vga::XorEnd(p);
    } else {
      const uint8_t value = shown ? 0xFF : 0xDF;
      for (int y = 88; y <= 98; ++y) herc::WriteAt(p, y, column, value);
    }
    shown = !shown;
  }
  void Hide(Program& p, int16_t column) {
    if (shown) Toggle(p, column);
  }
};

void DrawLoadScreen(Program& p) {
  DrawingSettings& s = p.display.settings;
  DrawWindowBackground(p, 2);
  if (p.vga()) {
    // Two lines in colour 0 along the work area's edges. The Hercules screen
    // has none: a line there is lit, and would stay on the editor screen.
    s.textColour = 0;
    DrawHLine(p, 41, 8, 623, 0);
    DrawHLine(p, 478, 8, 623, 0);
    s.textBackground = 15;
    s.textColour = 8;
    FillRect(p, 19, 2, 636, 20, 3);
    s.textColour = 11;
    s.highlightBackground = 8;
    DrawTextBold(p, 19, 20, 1, kMakerText);
    s.textColour = 15;
    s.textBackground = 4;
    FillRect(p, 52, 80, 480, 20, 0);
    DrawTextBold(p, 52, 35, 0, kLoadFileText);
    s.highlightBackground = 12;
    s.textBackground = 2;
  } else {
    FillRect(p, 19, 2, 716, 20, 1);
    DrawTextBold(p, 19, 25, 1, kMakerText);
    FillRect(p, 52, 110, 500, 20, 0);
    DrawTextBold(p, 52, 40, 0, kLoadFileText);
  }
}

void DrawNamePrompt(Program& p) {
  DrawingSettings& s = p.display.settings;
  if (p.vga()) {
    s.textColour = 15;
    s.frameColour = 8;
    s.highlightBackground = 12;
    s.textBackground = 2;
    FillRect(p, 112, 80, 480, 2, 2);
    s.boxFill = 0;
    s.textBackground = 0;
    DrawBox(p, 72, 80, 480, 40, 0, 0);
    DrawBox(p, 114, 80, 480, 30, 0, 0);
    s.textColour = 13;
    DrawKeyCap(p, 117, 31, 0, kEscCap);
    s.textColour = 15;
    DrawText(p, 82, 11, 0, kAskNameText);
    DrawTextBold(p, 117, 37, 0, kQuitText);
    DrawOutline(p, 81, 306, 239, 22, 0);
  } else {
    DrawBox(p, 72, 110, 500, 40, 1, 1);
    DrawText(p, 82, 16, 1, kAskNameText);
    DrawOutline(p, 81, 348, 248, 22, 1);
    FillRect(p, 112, 110, 500, 2, 0);
    DrawBox(p, 114, 110, 500, 30, 1, 1);
    DrawKeyCap(p, 117, 36, 1, kEscCap);
    DrawTextBold(p, 117, 42, 1, kQuitText);
  }
}

int16_t Reversed(const Program& p) { return p.vga() ? 0 : 1; }

// Reads the typed name into name; false for Esc.
bool TypeName(Program& p, FileNameBuffer& name) {
  const FieldColumns& f = p.vga() ? kVgaField : kHerculesField;
  const int16_t rev = Reversed(p);
  int length = 0;
  int16_t column = f.first;
  name.fill('\0');
  InsertionBar bar;
  uint32_t deadline = p.pc.TickCount() + 2;
  for (;;) {
    while (!BiosKeyWaiting(p)) {
      const uint32_t now = p.pc.TickCount();
      if (now > deadline) {
        bar.Toggle(p, column);
        deadline = now + 2;
      }
    }
    const uint8_t key = uint8_t(BiosReadKey(p) & 0xFF);
    if (key == kEscKey) {
      bar.Hide(p, column);
      return false;
    }
    if (key == kEnterKey) {
      bar.Hide(p, column);
      DrawChar(p, f.y, column, rev, ' ');
      return true;
    }
    if (key == kBackspaceKey && column > f.first) {
      bar.Hide(p, column);
      if (length > kVisibleCharacters) {
        // The field shows the last 28: the one before them comes into view.
        ShiftFieldRight(p);
        DrawChar(p, f.y, f.first, rev, uint8_t(name[size_t(length - 1 - kVisibleCharacters)]));
      } else {
        --column;
        DrawChar(p, f.y, column, rev, ' ');
        DrawChar(p, f.y, int16_t(column + 1), rev, ' ');
      }
      name[size_t(--length)] = '\0';
    } else if (key >= 0x21 && key <= 0x7E && length < kMaxTypedName) {
      bar.Hide(p, column);
      name[size_t(length++)] = char(key);
      if (column == f.last) {
        ShiftFieldLeft(p);
        DrawChar(p, f.y, int16_t(f.last - 1), rev, key);
      } else {
        DrawChar(p, f.y, column, rev, key);
        ++column;
      }
    }
  }
}

void ShowReadFailure(Program& p, int result) {
  ShowErrorBox(p, result == kReadNoMemory ? kNoMemory : result == kReadLineTooLong ? kLineTooLong : kCannotRead);
  if (p.vga()) {
    // The work area's own colours, so that the box leaves no trace.
    p.display.settings.textColour = 15;
    p.display.settings.textBackground = 2;
    FillRect(p, 152, 180, 320, 90, 2);
  } else {
    FillRect(p, 152, 200, 320, 40, 2);
  }
}

}  // namespace

int AskFileName(Program& p) {
  DrawNamePrompt(p);
  FileNameBuffer name;
  if (!TypeName(p, name)) return -1;
  if (p.vga()) {
    p.display.settings.textBackground = 2;
    FillRect(p, 112, 80, 480, 32, 2);
  } else {
    FillRect(p, 112, 110, 500, 32, 2);
  }
  if (name[0] == '\0') {
    std::strcpy(name.data(), "*.*");
    if (p.vga()) p.display.settings.textBackground = 0;
    DrawText(p, 82, p.vga() ? 39 : 45, Reversed(p), TisText(name.data()));
    if (p.vga()) p.display.settings.textBackground = 2;
  }
  InstallCriticalErrorHandler(p);
  const int handle = p.pc.dos().Open(name.data(), Dos::Access::Read);
  if (handle > 0) {
    SetDocumentName(p, name.data());
    return handle;
  }
  const int r = ShowDirectoryList(p, name);
  if (r > 0) return r;
  if (r < 0) ReportOpenFailure(p);
  return 0;
}

int LoadDocument(Program& p) {
  DrawLoadScreen(p);
  for (;;) {
    const int handle = AskFileName(p);
    if (handle == 0) continue;
    if (handle < 0) return 0;
    DrawingSettings& s = p.display.settings;
    if (p.vga()) {
      s.textBackground = 6;
      s.boxFill = 6;
      s.textColour = 14;
      s.frameColour = 14;
      DrawBox(p, 162, 180, 280, 80, 0, 0);
      DrawText(p, 192, 35, 0, kReadingText);
    } else {
      DrawBox(p, 152, 200, 320, 40, 1, 1);
      DrawText(p, 162, 39, 1, kReadingText);
    }
    const int r = ReadDocument(p, handle);
    p.pc.dos().Close(handle);
    if (r == 1) return 1;
    ShowReadFailure(p, r);
    FreeDocument(p);
  }
}

}  // namespace speller
