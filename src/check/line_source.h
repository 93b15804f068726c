// Lines of an input file for speller-check, streamed: the input is read in
// blocks, its code found (or given), its characters turned into TIS-620
// bytes for the checking rules, and cut into lines at the line ends the
// editor's reader knows (CR, CR LF, 0x8D with an LF or CR LF after it, the
// end byte 0x1A) and at LF alone, which today's files end their lines with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/text_codes.h"

namespace speller {

// One line (or one piece of a line longer than kMaxLinePiece characters).
struct CheckLine {
  TextCode code = TextCode::Utf8;  // the code of raw
  size_t number = 0;      // 1-based
  size_t columnBase = 0;  // characters of the line before this piece
  size_t length = 0;      // characters in this piece
  // The characters' TIS-620 bytes, then zero bytes as in the editor's line
  // block (16 * ((length + 17) / 16) bytes in all).
  std::vector<uint8_t> block;
  std::string raw;                // the piece's bytes as read
  std::vector<uint32_t> offsets;  // where each character starts in raw (and raw's size); empty: one byte each

  size_t RawOffset(size_t i) const { return offsets.empty() ? i : offsets[i]; }
  std::string_view Raw(size_t from, size_t to) const {
    return std::string_view(raw).substr(RawOffset(from), RawOffset(to) - RawOffset(from));
  }
  void Clear();
  // Puts the zero bytes behind the text.
  void FinishBlock();
};

// A line longer than this many characters is checked in pieces, cut after
// a character that is no letter where one is near the limit.
inline constexpr size_t kMaxLinePiece = size_t(1) << 20;

// Whether a TIS-620 byte belongs to a word as the pipe's clients see one:
// Thai letters and marks (not digits, not ฿ ๏ ๚ ๛) and ASCII letters.
constexpr bool IsTokenByte(uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xA1 && b <= 0xDA) ||
         (b >= 0xE0 && b <= 0xEE);
}

// The characters of one line of bytes in a code (no line ends are looked
// for): as LineSource makes lines, with number 1 and column base 0. Bytes
// that are not UTF-8 in a UTF-8 text stand for themselves as characters
// the rules do not know.
void DecodeLine(std::string_view raw, TextCode code, CheckLine& line);
bool IsUtf8(std::string_view bytes);

class LineSource {
 public:
  // fd is read from where it stands; it is not closed. forced: the code to
  // read, or nullopt to take UTF-8 when the input is valid UTF-8 (the whole
  // input when fd can be read twice, its first MiB otherwise) and TIS-620
  // when not.
  LineSource(int fd, std::optional<TextCode> forced);

  // The next line; false at the end of the input, after the end byte 0x1A,
  // or when a read failed (then failed() and error()).
  bool Next(CheckLine& line);

  TextCode code() const { return code_; }
  bool failed() const { return errno_ != 0; }
  int error() const { return errno_; }
  // Where the first byte that is not UTF-8 stood (1-based line and column),
  // when the code is UTF-8; 0 when there was none.
  size_t badLine() const { return badLine_; }
  size_t badColumn() const { return badColumn_; }
  uint8_t badByte() const { return badByte_; }

 private:
  enum class After : uint8_t { Text, Cr, Soft, SoftCr };
  struct Char {
    uint32_t value = 0;  // code point, or the byte of a one-byte code
    uint8_t tis = 0;
    int rawLength = 0;
  };
  void Decide(std::optional<TextCode> forced);
  bool Fill(size_t need);  // at least `need` bytes buffered unless at the end
  bool PeekChar(Char& c);
  void Take(const Char& c) { at_ += size_t(c.rawLength); }
  void Append(CheckLine& line, const Char& c);
  void CutPiece(CheckLine& line);
  bool FastRun(CheckLine& line);

  int fd_;
  TextCode code_ = TextCode::Utf8;
  std::vector<uint8_t> buffer_;
  size_t at_ = 0;
  bool eof_ = false;
  bool ended_ = false;  // 0x1A seen, or the input is over
  int errno_ = 0;
  After after_ = After::Text;
  size_t lineNumber_ = 0;
  CheckLine carry_;  // the rest of a line cut into pieces
  bool carrying_ = false;
  size_t badLine_ = 0, badColumn_ = 0;
  uint8_t badByte_ = 0;
};

}  // namespace speller
