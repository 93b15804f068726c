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

#include "files/code_tables.h"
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

constexpr char kSavedExtension[] = ".TVK";

// Fills FileBuffer and writes it out whenever it is full.
class BufferWriter {
 public:
  BufferWriter(Console& c, FileState& f, int handle) : c_(c), handle_(handle), buffer_(f.fileBuffer.get()) {}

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
    if (c_.editor.kasetConverted) TisBufferToKaset(load);
    const int n = c_.pc.dos().Write(handle_, load);
    used_ = 0;
    return n == int(load.size());
  }

 private:
  Console& c_;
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

bool WriteDocument(Console& c, FileState& f, int handle) {
  BufferWriter out(c, f, handle);
  const Rect& outline = c.display.profile.writingOutline;
  static constexpr uint8_t kHardEnd[] = {0x0D, 0x0A};
  static constexpr uint8_t kSoftEndBytes[] = {0x8D, 0x0A};
  static constexpr uint8_t kEof[] = {0x1A};
  for (const LineRecord* line = FirstLine(c.editor.currentLine); line; line = line->next) {
    const std::span<const uint8_t> text = LineText(*line);
    if (!out.Put(text)) return false;
    // The last line has no line end of its own; text typed into the empty
    // line that followed a file's final line end keeps that end after it.
    const bool end = line->next || (f.finalLineEnd && !text.empty());
    if (end && !out.Put((line->next && (line->flags & kSoftEnd)) ? kSoftEndBytes : kHardEnd)) return false;
    ServeBusyOutline(c, f, outline);
  }
  if (!out.Put(kEof) || !out.Flush()) return false;
  // The tail is written as it was read, never converted.
  const std::vector<uint8_t>& tail = f.documentTail;
  if (tail.empty()) return true;
  return c.pc.dos().Write(handle, tail) == int(tail.size());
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
void ClearLeftovers(Dos& dos, const EditorState& e) {
  std::vector<std::string> leftovers;
  FindData d;
  for (int r = dos.FindFirst(DocumentPathWithExtension(e, ".$??"), 0, d); r == 0; r = dos.FindNext(d)) {
    const std::string_view name(d.name);
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos && IsTemporaryExtension(name.substr(dot)))
      leftovers.push_back(DocumentPathWithExtension(e, name.substr(dot)));
  }
  for (const std::string& path : leftovers) dos.Delete(path);
}

// A new file beside the target under a temporary name, so that nothing is
// overwritten before the whole document is on disk; -1 when none can be made.
// It takes the permissions of the first of `likes` there is, so that a
// private document never becomes readable by others through its save.
int CreateTemporary(Dos& dos, const EditorState& e, std::span<const std::string> likes, std::string* name) {
  for (int i = 0; i < kTemporaryNames; ++i) {
    const char ext[] = {'.', '$', kDigits[i / 36], kDigits[i % 36], 0};
    std::string candidate = DocumentPathWithExtension(e, ext);
    const int handle = dos.CreateNew(candidate, likes);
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
// refused, as creating it would be. The new file has the permissions of the
// file it replaces or, on a first save, of the document read (`source`).
bool SaveToTarget(Console& c, FileState& f, const std::string& target, const std::string& source) {
  Dos& dos = c.pc.dos();
  InstallCriticalErrorHandler(dos, f);
  ClearLeftovers(dos, c.editor);
  std::string temp;
  const std::string likes[] = {target, source};
  const int handle = CreateTemporary(dos, c.editor, likes, &temp);
  if (handle < 0) return false;
  c.display.DrawWritingBox();
  const bool replaced = WriteDocument(c, f, handle) && dos.Commit(handle) == 0 && dos.Replace(temp, target) == 0;
  // Once committed the bytes are on the disk: a close that fails afterwards
  // loses none of them. A failed save removes its file from the folder it
  // made it in, even when the document's folder has been swapped since.
  if (replaced) dos.Close(handle);
  else dos.Discard(handle);
  return replaced;
}

// The name fields as they were before a save: the document names the saved
// file only once the save has succeeded, so that after a failure the status
// row shows the file that is really behind the text.
struct SavedName {
  explicit SavedName(const EditorState& e) : ext(e.ext), path(e.path) {}
  void Restore(EditorState& e) const {
    e.ext = ext;
    e.path = path;
  }
  decltype(EditorState::ext) ext;
  decltype(EditorState::path) path;
};

// The last 28 characters of path at most: what the name field can show.
const uint8_t* FieldTail(const EditorState& e) {
  const char* path = e.path.data();
  const size_t n = strnlen(path, e.path.size());
  return Tis(path + (n > 28 ? n - 28 : 0));
}

}  // namespace

bool SaveDocument(Console& c, FileState& f) {
  if (!f.fileBuffer || !c.editor.currentLine) return false;
  Display& d = c.display;
  SetCursorShown(c, false);
  // The VGA keeps the band under the boxes, the Hercules card the whole page.
  d.SaveScreenBand(80, 140);
  d.SaveDrawingSettings();
  const SavedName before(c.editor);
  const std::string target = DocumentPathWithExtension(c.editor, kSavedExtension);
  std::strcpy(c.editor.ext.data(), kSavedExtension);
  RebuildDocumentPath(c.editor);
  d.DrawSaveBox(FieldTail(c.editor));
  const std::string source(before.path.data(), strnlen(before.path.data(), before.path.size()));
  if (!SaveToTarget(c, f, target, source)) {
    before.Restore(c.editor);
    d.RestoreDrawingSettings();
    ShowErrorBox(c, kCannotWrite);
    if (d.profile.saveRestoresAfterFailure) {
      // The window shows every row as before, the cursor's own row among
      // them (the background redraw leaves that row to the commands).
      d.RestoreScreenBand();
      SetCursorShown(c, true);
    }
    return false;
  }
  d.RestoreScreenBand();
  d.RestoreDrawingSettings();
  d.settings.textBackground = 1;
  c.editor.modified = false;
  SetCursorShown(c, true);
  return true;
}

}  // namespace speller
