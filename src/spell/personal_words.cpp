#include "spell/personal_words.h"

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/error_box.h"
#include "platform/dos.h"
#include "spell/personal_state.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

// W covers B where B occurs at m bytes into W, the m line bytes before the
// stretch equal W's first m bytes and the line from the stretch on begins
// with the rest of W. Every index stays inside the line's block.
bool Covers(std::string_view w, std::string_view b, std::span<const uint8_t> line, size_t at) {
  for (size_t m = w.find(b); m != std::string_view::npos; m = w.find(b, m + 1)) {
    if (m > at) continue;  // bytes before the line's start never match
    if (at - m + w.size() > line.size()) continue;
    bool match = true;
    for (size_t i = 0; i < w.size() && match; ++i) match = line[at - m + i] == uint8_t(w[i]);
    if (match) return true;
  }
  return false;
}

}  // namespace

bool IsPersonalWord(const PersonalState& personal, const LineRecord& line, uint16_t position, int length) {
  if (position < 1 || position > line.capacity || length <= 0) return false;
  const std::span<const uint8_t> block(line.text.get(), line.capacity);
  const size_t at = position - 1u;
  size_t n = std::min<size_t>(size_t(length), block.size() - at);
  if (n > 0 && block[at + n - 1] == 0x20) --n;
  if (n == 0) return false;  // an empty stretch is nobody's word
  const std::string_view b(reinterpret_cast<const char*>(block.data() + at), n);
  for (const std::string& w : personal.personalWordList)
    if (Covers(w, b, block, at)) return true;
  return false;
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

int AppendPersonalWord(Dos& dos, PersonalState& personal, const uint8_t* source, int size, int cells) {
  // A word starting at the line's end would put a zero byte into the file.
  if (size <= 0 || source[0] == 0 || cells <= 0) return 0;
  const int stream = personal.personalAppendStream;
  if (stream != 0 && personal.personalLineEndOwed) {
    dos.FPutC('\n', stream);  // parts the word from the file's last one
    personal.personalLineEndOwed = false;
  }
  int i = 0;
  int k = cells;
  for (;;) {
    if (stream != 0) dos.FPutC(source[i], stream);
    ++i;
    if (i >= size) break;
    if (IsNonSpacingMark(source[i])) continue;  // the mark belongs to the cell
    if (--k == 0 || source[i] == 0) break;
  }
  if (stream != 0) dos.FPutC('\n', stream);  // the text stream writes CR LF
  return i;
}

}  // namespace speller
