// Lines of an input file for speller-check, streamed: the input is read in
// blocks, its code found (or given), its characters turned into TIS-620
// bytes for the checking rules, and cut into lines at the line ends the
// editor's reader knows (CR, CR LF, 0x8D with an LF or CR LF after it, the
// end byte 0x1A) and at LF alone, which today's files end their lines with.
#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/text_codes.h"

namespace speller {

// Characters [from, to) of a line.
struct CharRange {
  size_t from = 0, to = 0;
};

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
  // UTF-8 text only: its English words (LatinWordsOf), in order. The rules
  // of the pass, made for TIS-620, would cut them (doesn't, café); each is
  // checked whole instead.
  std::vector<CharRange> latinWords;

  // Where character i starts in raw; raw's size for i at or past the end.
  size_t RawOffset(size_t i) const {
    if (offsets.empty()) return std::min(i, raw.size());
    return i < offsets.size() ? offsets[i] : raw.size();
  }
  std::string_view Raw(size_t from, size_t to) const {
    return std::string_view(raw).substr(RawOffset(from), RawOffset(to) - RawOffset(from));
  }
  // The English word that holds character i, or nullptr.
  const CharRange* LatinWordAt(size_t i) const;
  void Clear();
  // Puts the zero bytes behind the text, and in UTF-8 text finds its
  // English words.
  void FinishBlock();
};

// A line longer than this many characters is checked in pieces, cut after
// a character that is no letter where one is near the limit.
inline constexpr size_t kMaxLinePiece = size_t(1) << 20;

// Where a line that has reached kMaxLinePiece characters is cut: after the
// last space or tab among its last few thousand characters, else after the
// last character there that is no letter, else at its end. `piece` holds
// its characters' TIS-620 bytes.
size_t PieceCut(std::span<const uint8_t> piece);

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
  // when not. A file is looked at on up to `threads` threads.
  LineSource(int fd, std::optional<TextCode> forced, unsigned threads = 1);
  // The lines of a stretch that NextChunk gave, in the code told there,
  // numbered from 1.
  LineSource(std::span<const uint8_t> bytes, TextCode code);

  // The next line; false at the end of the input, after the end byte 0x1A,
  // or when a read failed (then failed() and error()).
  bool Next(CheckLine& line);

  // The next stretch of whole lines as read, to be cut by a LineSource of
  // its own (so that stretches are cut on several threads): at least
  // `least` bytes unless the input ends first, up to the first end of a
  // line from there after which the next stretch can be read alone (an LF, or a CR before
  // anything but an LF), or to the end of the text. false when there is
  // none: at the end of the input, after a piece of a line whose rest is
  // still to come, or when the next line has no such end within a few
  // megabytes (`most`: kLongestChunk, or less in tests); Next then gives
  // what comes (the line, or pieces of a long line), and NextChunk may be
  // asked again after it.
  static constexpr size_t kLongestChunk = size_t(4) << 20;
  bool NextChunk(std::vector<uint8_t>& bytes, size_t least, size_t most = kLongestChunk);
  // Whether the last line Next gave is a piece whose rest is still to come.
  bool inLine() const { return carrying_; }

  TextCode code() const { return code_; }
  bool failed() const { return errno_ != 0; }
  int error() const { return errno_; }
  // The text holds a NUL byte before its end byte (in a file anywhere, in a
  // pipe in the first MiB): it is no text. Told before the first line.
  bool binary() const { return binary_; }

  // A stretch of bytes that are not UTF-8 in UTF-8 text: where it starts
  // (1-based line and column) and its bytes. The first kMostBadStretches
  // read so far are kept; badStretchCount() counts them all.
  struct BadStretch {
    size_t line = 0, column = 0;
    std::string bytes;
  };
  static constexpr size_t kMostBadStretches = 100;
  const std::vector<BadStretch>& badStretches() const { return bad_; }
  size_t badStretchCount() const { return badCount_; }
  // Moves the bad stretches noted so far into `into` and adds their count
  // to *count, so that those of the lines to come are noted apart.
  void TakeBadStretches(std::vector<BadStretch>& into, size_t* count);

 private:
  enum class After : uint8_t { Text, Cr, Soft, SoftCr };
  struct Char {
    uint32_t value = 0;  // code point, or the byte of a one-byte code
    uint8_t tis = 0;
    int rawLength = 0;
  };
  void Decide(std::optional<TextCode> forced, unsigned threads);
  bool Fill(size_t need);  // at least `need` bytes buffered unless at the end
  bool PeekChar(Char& c);
  void Take(const Char& c) { at_ += size_t(c.rawLength); }
  void Append(CheckLine& line, const Char& c);
  void CutPiece(CheckLine& line);
  bool FastRun(CheckLine& line);
  void SkipLineEndRest();
  void SkipByteOrderMark();

  int fd_;
  TextCode code_ = TextCode::Utf8;
  std::vector<uint8_t> buffer_;  // what was read of fd
  // The bytes at hand: buffer_'s, or those given.
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t at_ = 0;
  bool bomSeen_ = false;  // the input's first bytes were looked at for a byte-order mark
  bool eof_ = false;
  bool ended_ = false;  // 0x1A seen, or the input is over
  int errno_ = 0;
  After after_ = After::Text;
  size_t lineNumber_ = 0;
  CheckLine carry_;  // the rest of a line cut into pieces
  bool carrying_ = false;
  bool binary_ = false;
  std::vector<BadStretch> bad_;
  size_t badCount_ = 0;
  int badOpen_ = 0;  // continuation bytes the last bad stretch may still take
};

}  // namespace speller
