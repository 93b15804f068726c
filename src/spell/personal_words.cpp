#include "spell/personal_words.h"

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/error_box.h"
#include "platform/dos.h"
#include "spell/personal_state.h"
#include "spell/stop_finder.h"
#include "text/line_record.h"
#include "text/thai_chars.h"

namespace speller {
bool IsPersonalWord(const PersonalState& personal, const LineRecord& line, uint16_t position, int length) {
  if (position < 1) return false;
  return PersonalWordCovers(personal.personalWordList, std::span<const uint8_t>(line.text.get(), line.capacity),
                            position - 1u, length);
}

int AddPersonalWord(Console& c, PersonalState& personal, const uint8_t* source, int length, int index) {
  std::vector<std::string>& list = personal.personalWordList;
  if (length <= 0 || index != int(list.size()) || index >= kMaxPersonalWords) return 0;
  if (!c.pc.heap().Reserve(size_t(length) + 1)) {
    c.display.SaveScreenBand(150, 45);
    ShowErrorBox(c, kNoMemory);
    c.display.RestoreScreenBand();
    return 0;
  }
  list.emplace_back(reinterpret_cast<const char*>(source), size_t(length));
  return length;
}

int AppendPersonalWord(Dos& dos, PersonalState& personal, const uint8_t* source, int size, int cells,
                       bool* stored) {
  if (stored) *stored = true;
  // A word starting at the line's end would put a zero byte into the file.
  if (size <= 0 || source[0] == 0 || cells <= 0) return 0;
  const int stream = personal.personalAppendStream;
  bool ok = stream != 0;
  if (stream != 0 && personal.personalLineEndOwed) {
    ok = dos.FPutC('\n', stream) >= 0;  // parts the word from the file's last one
    personal.personalLineEndOwed = !ok;
  }
  int i = 0;
  int k = cells;
  for (;;) {
    if (stream != 0) ok = dos.FPutC(source[i], stream) >= 0 && ok;
    ++i;
    if (i >= size) break;
    if (IsNonSpacingMark(source[i])) continue;  // the mark belongs to the cell
    if (--k == 0 || source[i] == 0) break;
  }
  // The text stream writes CR LF, and the whole line at once: its failure
  // is the word's.
  if (stream != 0) ok = dos.FPutC('\n', stream) >= 0 && ok;
  if (stored) *stored = ok;
  return i;
}

void ReportUnstoredWord(Console& c) {
  c.display.SaveScreenBand(150, 45);
  ShowErrorBox(c, kCannotWrite);
  c.display.RestoreScreenBand();
}

}  // namespace speller
