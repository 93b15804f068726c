// Saving the document as NAME.TVK: lines with two-byte line ends, one 0x1A
// and the kept tail, through FileBuffer. The bytes go to a new file beside
// the target first; only when all of them are on disk does it take the
// target's name, in one step, so a failed save leaves every file as it was
// and a save cut short leaves the old file under its name.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/drawing.h"
#include "files/code_tables.h"
#include "files/critical_error.h"
#include "files/document_name.h"
#include "files/file_texts.h"
#include "files/text_file.h"
#include "shell/error_box.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"

namespace speller {
namespace {

constexpr char kSavedExtension[] = ".TVK";
const BusyOutline kVgaWritingOutline{167, 143, 354, 44};
const BusyOutline kHerculesWritingOutline{155, 204, 312, 34};

// Fills FileBuffer and writes it out whenever it is full.
class BufferWriter {
 public:
  BufferWriter(Program& p, int handle) : p_(p), handle_(handle), buffer_(p.files.fileBuffer.get()) {}

  bool Put(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
      const size_t n = std::min(bytes.size(), size_t(kFileBufferSize - used_));
      std::memcpy(buffer_ + used_, bytes.data(), n);
      used_ += int32_t(n);
      bytes = bytes.subspan(n);
      if (used_ == kFileBufferSize && !Flush()) return false;
    }
    return true;
  }

  // A converted document goes back to the Kaset code load by load.
  bool Flush() {
    if (used_ == 0) return true;
    const std::span<uint8_t> load(buffer_, size_t(used_));
    if (p_.editor.kasetConverted) TisBufferToKaset(load);
    const int n = p_.pc.dos().Write(handle_, load);
    used_ = 0;
    return n == int(load.size());
  }

 private:
  Program& p_;
  int handle_;
  uint8_t* buffer_;
  int32_t used_ = 0;
};

LineRecord* FirstLine(LineRecord* line) {
  while (line && line->prev) line = line->prev;
  return line;
}

// The bytes of a line's text, up to its terminator and never past its block.
std::span<const uint8_t> LineText(const LineRecord& line) {
  if (!line.text || line.capacity == 0) return {};
  const uint8_t* t = line.text.get();
  return {t, strnlen(reinterpret_cast<const char*>(t), line.capacity)};
}

bool WriteDocument(Program& p, int handle) {
  BufferWriter out(p, handle);
  const BusyOutline& outline = p.vga() ? kVgaWritingOutline : kHerculesWritingOutline;
  static constexpr uint8_t kHardEnd[] = {0x0D, 0x0A};
  static constexpr uint8_t kSoftEndBytes[] = {0x8D, 0x0A};
  static constexpr uint8_t kEof[] = {0x1A};
  for (const LineRecord* line = FirstLine(p.editor.currentLine); line; line = line->next) {
    if (!out.Put(LineText(*line))) return false;
    if (line->next && !out.Put((line->flags & kSoftEnd) ? kSoftEndBytes : kHardEnd)) return false;
    ServeBusyOutline(p, outline);
  }
  if (!out.Put(kEof) || !out.Flush()) return false;
  // The tail is written as it was read, never converted.
  const std::vector<uint8_t>& tail = p.files.documentTail;
  if (tail.empty()) return true;
  return p.pc.dos().Write(handle, tail) == int(tail.size());
}

// The temporary names of a save: the document's name with ".$" and two
// base-36 digits as its extension. A save takes the first that DOS lets it
// create as a new file, so no two saves ever share one.
constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kTemporaryNames = 36 * 36;

bool IsDigit36(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

bool IsTemporaryExtension(std::string_view ext) {
  return ext.size() == 4 && ext[0] == '.' && ext[1] == '$' && IsDigit36(ext[2]) && IsDigit36(ext[3]);
}

// Removes what killed saves left beside the target: files under the
// temporary names that no save holds open. A save in progress holds its
// file open for writing, and DOS refuses to delete a file in use, so it is
// left alone. Other files are never touched, whatever their names.
void ClearLeftovers(Program& p) {
  Dos& dos = p.pc.dos();
  std::vector<std::string> leftovers;
  FindData d;
  for (int r = dos.FindFirst(DocumentPathWithExtension(p, ".$??"), 0, d); r == 0; r = dos.FindNext(d)) {
    const std::string_view name(d.name);
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos && IsTemporaryExtension(name.substr(dot)))
      leftovers.push_back(DocumentPathWithExtension(p, name.substr(dot)));
  }
  for (const std::string& path : leftovers) dos.Delete(path);
}

// A new file beside the target under a temporary name, so that nothing is
// overwritten before the whole document is on disk; -1 when none can be made.
int CreateTemporary(Program& p, std::string* name) {
  Dos& dos = p.pc.dos();
  for (int i = 0; i < kTemporaryNames; ++i) {
    const char ext[] = {'.', '$', kDigits[i / 36], kDigits[i % 36], 0};
    std::string candidate = DocumentPathWithExtension(p, ext);
    const int handle = dos.CreateNew(candidate);
    if (handle >= 0) {
      *name = std::move(candidate);
      return handle;
    }
    if (dos.error() != kDosFileExists) return -1;
  }
  return -1;
}

// Writes the document into a new file and lets it take the target's name.
// Every byte is on the disk before the file takes the name, which it does in
// one step: at every moment the target is the old file or the new one, and a
// failed save leaves it as it was. The file stays open until then, so that
// no other save takes it for a leftover. A read-only or folder target is
// refused, as creating it would be.
bool SaveToTarget(Program& p, const std::string& target, void (*drawWritingBox)(Program&)) {
  Dos& dos = p.pc.dos();
  InstallCriticalErrorHandler(p);
  ClearLeftovers(p);
  std::string temp;
  const int handle = CreateTemporary(p, &temp);
  if (handle < 0) return false;
  drawWritingBox(p);
  const bool replaced = WriteDocument(p, handle) && dos.Commit(handle) == 0 && dos.Replace(temp, target) == 0;
  // Once committed the bytes are on the disk: a close that fails afterwards
  // loses none of them.
  dos.Close(handle);
  if (!replaced) dos.Delete(temp);
  return replaced;
}

void DrawVgaSaveBox(Program& p) {
  DrawingSettings& s = p.display.settings;
  s.boxFill |= 5;
  s.textBackground |= 5;
  s.textColour |= 11;
  s.frameColour |= 11;
  FillRect(p, 82, 70, 500, 20, 0);
  DrawTextBold(p, 82, 35, 0, kSaveFileText);
  DrawOutline(p, 82, 70, 500, 62, 0);
  FillRect(p, 104, 71, 498, 39, 0);
  DrawText(p, 112, 12, 0, kSavedNameText);
  DrawOutline(p, 84, 72, 496, 19, 0);
  DrawOutline(p, 103, 72, 496, 39, 0);
  DrawOutline(p, 111, 308, 248, 22, 0);
  FillRect(p, 112, 309, 246, 20, 0);
}

void DrawVgaWritingBox(Program& p) {
  DrawBox(p, 164, 140, 360, 50, 0, 0);
  DrawOutline(p, 163, 139, 362, 52, 0);
  DrawText(p, 179, 34, 0, kWritingText);
}

void DrawHerculesSaveBox(Program& p) {
  FillRect(p, 70, 110, 500, 20, 0);
  DrawTextBold(p, 70, 40, 0, kSaveFileText);
  DrawOutline(p, 70, 110, 500, 22, 0);
  FillRect(p, 92, 110, 500, 40, 1);
  DrawText(p, 100, 17, 1, kSavedNameText);
  DrawOutline(p, 69, 109, 502, 64, 1);
  DrawOutline(p, 68, 108, 504, 66, 1);
  DrawOutline(p, 99, 348, 248, 22, 1);
  FillRect(p, 100, 349, 246, 20, 1);
}

void DrawHerculesWritingBox(Program& p) {
  DrawBox(p, 152, 200, 320, 40, 1, 1);
  DrawOutline(p, 151, 199, 322, 42, 1);
  DrawOutline(p, 150, 198, 324, 44, 1);
  DrawText(p, 162, 39, 1, kWritingText);
}

// The name fields as they were before a save: the document names the saved
// file only once the save has succeeded, so that after a failure the status
// row shows the file that is really behind the text.
struct SavedName {
  explicit SavedName(const Program& p) : ext(p.editor.ext), path(p.editor.path) {}
  void Restore(Program& p) const {
    p.editor.ext = ext;
    p.editor.path = path;
  }
  decltype(EditorState::ext) ext;
  decltype(EditorState::path) path;
};

// The last 28 characters of path at most: what the name field can show.
const uint8_t* FieldTail(const Program& p) {
  const char* path = p.editor.path.data();
  const size_t n = strnlen(path, p.editor.path.size());
  return TisText(path + (n > 28 ? n - 28 : 0));
}

int SaveVga(Program& p) {
  SetCursorShown(p, 0);
  SaveScreenBand(p, 80, 140);
  SaveDrawingSettings(p);
  const SavedName before(p);
  const std::string target = DocumentPathWithExtension(p, kSavedExtension);
  std::strcpy(p.editor.ext.data(), kSavedExtension);
  RebuildDocumentPath(p);
  DrawVgaSaveBox(p);
  DrawTextBold(p, 112, 40, 0, FieldTail(p));
  if (!SaveToTarget(p, target, DrawVgaWritingBox)) {
    before.Restore(p);
    RestoreDrawingSettings(p);
    ShowErrorBox(p, kCannotWrite);
    return 0;
  }
  RestoreScreenBand(p);
  RestoreDrawingSettings(p);
  p.display.settings.textBackground = 1;
  p.editor.modified = false;
  SetCursorShown(p, 1);
  return 1;
}

// The whole page is kept in page 0 under the boxes and put back after a
// failure too, so the window shows every row as before, the cursor's own
// row among them (the background redraw leaves that row to the commands).
int SaveHercules(Program& p) {
  SetCursorShown(p, 0);
  SaveScreenPage(p);
  const SavedName before(p);
  const std::string target = DocumentPathWithExtension(p, kSavedExtension);
  std::strcpy(p.editor.ext.data(), kSavedExtension);
  RebuildDocumentPath(p);
  DrawHerculesSaveBox(p);
  DrawTextBold(p, 100, 45, 1, FieldTail(p));
  const bool saved = SaveToTarget(p, target, DrawHerculesWritingBox);
  if (!saved) {
    before.Restore(p);
    ShowErrorBox(p, kCannotWrite);
  }
  RestoreScreenPage(p);
  if (saved) p.editor.modified = false;
  SetCursorShown(p, 1);
  return saved ? 1 : 0;
}

}  // namespace

int SaveDocument(Program& p) {
  if (!p.files.fileBuffer || !p.editor.currentLine) return 0;
  return p.vga() ? SaveVga(p) : SaveHercules(p);
}

}  // namespace speller
