// The Load File screen and its name prompt with the blinking insertion bar.
#include "files/load_document.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <cstring>
#include <string>

#include "files/critical_error.h"
#include "files/document_name.h"
#include "files/file_keys.h"
#include "files/text_file.h"
#include "console/error_box.h"
#include "console/keyboard_input.h"
#include "console/console.h"
#include "files/file_state.h"
#include "text/mark_rules.h"
#include "text/thai_chars.h"
#include "text/thai_layout.h"
#include "text/tis.h"

namespace speller {
namespace {

constexpr int kVisibleCells = 28;
constexpr uint8_t kF10Scan = 0x44;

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

// The typed name in the field. A Thai vowel or tone mark joins the cell of
// the character before it, so the field counts cells: it shows the last 28,
// and the insertion column stands after the last of them.
class NameEditor {
 public:
  NameEditor(Display& d, FileNameBuffer& name) : d_(d), f_(d.profile.nameField), name_(name), column_(f_.first) {
    name_.fill('\0');
  }
  int16_t column() const { return column_; }

  // Enters one typed byte: a character, or a Thai mark placed by the
  // editor's own rules; a name never starts with a mark.
  void Enter(uint8_t b) {
    if (b >= 0xA0 && length_ > 0) {
      uint8_t* t = Bytes();
      switch (PlaceMark(b, t[length_ - 1], length_ > 1 ? t[length_ - 2] : -1)) {
        case MarkPlacement::Enter: break;
        case MarkPlacement::ReplacePrevious: t[length_ - 1] = b; return Redraw();
        case MarkPlacement::ReplaceUnderTone: t[length_ - 2] = b; return Redraw();
        case MarkPlacement::SwapUnderTone:
          if (length_ >= kMaxTypedName) return;
          t[length_] = t[length_ - 1];
          t[length_ - 1] = b;
          ++length_;
          return Redraw();
        case MarkPlacement::Refuse: return;
      }
    }
    if (length_ >= kMaxTypedName) return;
    if (IsNonSpacingMark(b)) {
      if (length_ == 0) return;
      Bytes()[length_++] = b;
      return Redraw();
    }
    Bytes()[length_++] = b;
    ++cells_;
    if (column_ == f_.last) {
      d_.ShiftFieldLeft();
      d_.DrawChar(f_.y, int16_t(f_.last - 1), f_.highlight, b);
    } else {
      d_.DrawChar(f_.y, column_, f_.highlight, b);
      ++column_;
    }
  }

  // Takes back the last byte: a mark, or a character with no mark left.
  void Backspace() {
    if (length_ == 0) return;
    const uint8_t last = Bytes()[--length_];
    Bytes()[length_] = 0;
    if (IsNonSpacingMark(last)) return Redraw();
    --cells_;
    if (cells_ >= kVisibleCells) {
      // The field shows the last 28: the cell before them comes into view.
      d_.ShiftFieldRight();
      d_.DrawText(f_.y, f_.first, f_.highlight, Tis(Cell(cells_ - kVisibleCells).c_str()));
    } else {
      --column_;
      d_.DrawChar(f_.y, column_, f_.highlight, ' ');
      d_.DrawChar(f_.y, int16_t(column_ + 1), f_.highlight, ' ');
    }
  }

 private:
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(name_.data()); }
  // Where cell k (0 for the first) starts.
  int CellStart(int k) const {
    int cell = -1;
    for (int i = 0; i < length_; ++i)
      if (IsSpacing(uint8_t(name_[size_t(i)])) && ++cell == k) return i;
    return length_;
  }
  std::string Cell(int k) const {
    const int from = CellStart(k), to = CellStart(k + 1);
    return std::string(name_.data() + from, size_t(to - from));
  }
  // The whole field drawn again, for a change inside a cell.
  void Redraw() {
    cells_ = 0;
    for (int i = 0; i < length_; ++i) cells_ += IsSpacing(uint8_t(name_[size_t(i)]));
    for (int16_t col = f_.first; col <= f_.last; ++col) d_.DrawChar(f_.y, col, f_.highlight, ' ');
    const int first = cells_ > kVisibleCells ? cells_ - kVisibleCells : 0;
    d_.DrawText(f_.y, f_.first, f_.highlight, Tis(name_.data() + CellStart(first)));
    column_ = int16_t(f_.first + std::min(cells_, kVisibleCells));
  }

  Display& d_;
  const NameField& f_;
  FileNameBuffer& name_;
  int length_ = 0;  // bytes
  int cells_ = 0;
  int16_t column_;
};

// Spaces at either end are no part of a name.
void TrimSpaces(FileNameBuffer& name) {
  size_t n = strnlen(name.data(), name.size());
  while (n > 0 && name[n - 1] == ' ') name[--n] = '\0';
  size_t lead = 0;
  while (lead < n && name[lead] == ' ') ++lead;
  std::memmove(name.data(), name.data() + lead, n - lead);
  std::fill(name.begin() + std::ptrdiff_t(n - lead), name.end(), '\0');
}

// Reads the typed name into name; false for Esc. F10 switches between
// English and the Thai layout (English at first), so that a Thai name can be
// typed; a key that gives a Thai byte itself is taken as it is.
bool TypeName(Console& c, FileNameBuffer& name) {
  Display& d = c.display;
  const NameField& f = d.profile.nameField;
  NameEditor field(d, name);
  bool thai = false;
  InsertionBar bar;
  uint32_t deadline = c.pc.TickCount() + 2;
  for (;;) {
    while (!BiosKeyWaiting(c)) {
      if (Closing(c)) {  // as Esc: the program ends
        bar.Hide(d, field.column());
        return false;
      }
      const uint32_t now = c.pc.TickCount();
      if (now > deadline) {
        bar.Toggle(d, field.column());
        deadline = now + 2;
      }
    }
    const uint16_t k = BiosReadKey(c);
    const uint8_t key = uint8_t(k & 0xFF);
    if (key == kEscKey) {
      bar.Hide(d, field.column());
      return false;
    }
    if (key == kEnterKey) {
      bar.Hide(d, field.column());
      d.DrawChar(f.y, field.column(), f.highlight, ' ');
      TrimSpaces(name);
      return true;
    }
    if (key == 0 || key == 0xE0) {
      if (uint8_t(k >> 8) == kF10Scan) thai = !thai;
      continue;
    }
    if (key == kBackspaceKey) {
      bar.Hide(d, field.column());
      field.Backspace();
      continue;
    }
    LayoutBytes typed;
    if (thai && key < 0x80) typed = ThaiLayoutBytes(key);
    else if ((key >= 0x20 && key <= 0x7E) || (key >= 0xA1 && key <= 0xFB)) typed = {1, {key, 0}};
    for (uint8_t i = 0; i < typed.count; ++i) {
      if (typed.bytes[i] < 0x20 || typed.bytes[i] == 0x7F) continue;
      bar.Hide(d, field.column());
      field.Enter(typed.bytes[i]);
    }
  }
}

// A UTF-8 file with more characters TIS-620 lacks than room for them: the
// first that found no byte, by its code, and its line: "ตัวแรกที่เก็บไม่ได้
// U+1F600 บรรทัด 12" (the first that cannot be kept ... line ...).
void ShowTooManyCharacters(Console& c, const Dos::TextRefusal& why) {
  char where[96];
  std::snprintf(where, sizeof where, "%s U+%04X %s %u",
                "\xB5\xD1\xC7\xE1\xC3\xA1\xB7\xD5\xE8\xE0\xA1\xE7\xBA\xE4\xC1\xE8\xE4\xB4\xE9",
                unsigned(why.character), "\xBA\xC3\xC3\xB7\xD1\xB4", unsigned(why.line));
  c.display.DrawTooManyCharactersBox(Tis(where));
  WaitForKey(c, kEscKey);
  c.display.ClearTooManyCharacters();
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
    const std::optional<Dos::TextRefusal> refused = c.pc.dos().Refusal(handle);
    c.pc.dos().Close(handle);
    if (r == 1) return true;
    if (refused)
      ShowTooManyCharacters(c, *refused);
    else
      ShowReadFailure(c, r);
    FreeDocument(c.editor, c.pc.heap());
  }
}

}  // namespace speller
