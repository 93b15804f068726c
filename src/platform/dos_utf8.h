// UTF-8 text files as a drive marked for them presents them to the program:
// in TIS-620 with DOS line ends, and written back as Linux text.
//
// The characters are those of TIS-620 as ISO/IEC 8859-11 assigns them
// (Unicode's mapping table 8859-11.TXT): 0x00-0x7F ASCII, 0x80-0x9F the C1
// controls U+0080-U+009F, 0xA0 U+00A0, 0xA1-0xDA U+0E01-U+0E3A, 0xDF-0xFB
// U+0E3F-U+0E5B. The bytes 0xDB-0xDE and 0xFC-0xFF have no character.
//
// Line ends: a stored LF reads as CR LF, except after CR or U+008D (the
// soft line end 0x8D 0x0A stays as it is); written, CR LF is stored as LF
// and 0x8D LF as U+008D LF, so the soft end comes back; but a file whose
// last line end is CR LF (a Windows editor's) keeps CR LF: what is written
// to it is stored with CR LF. A 0x1A that ends what the program wrote is
// not stored (a Linux text file has no end-of-file byte). So a stored file
// reads back as the bytes that were written, but for a final 0x1A, and a
// file read and written unchanged gives back its bytes.
//
// A byte-order mark (EF BB BF) that opens a stored file is the file's
// signature, not a character: it is not seen, and a handle that writes the
// file again keeps it.
//
// A file the program makes anew takes the signature and the line ends of
// the text file it opened for reading last (the document it saves), as it
// takes that file's kept characters below, so that the save of an unedited
// document gives back its bytes; with none read, it is Linux text: no
// signature, LF.
//
// Characters TIS-620 lacks (a ZERO WIDTH SPACE from a web page, curly
// quotes, an ellipsis, é, €, an emoji) are kept, each at a byte that
// TIS-620 leaves without a character, so that the file is read whole and
// written back as it was. The table of kept characters is the file's own,
// made as it is read:
//  - the bytes given out are 0x80-0x9F but 0x8D (the reader's soft line end)
//    and any whose C1 control the file holds itself (the byte is then that
//    control), then 0xDC-0xDE and 0xFC-0xFF. Not 0xDB, which the editor
//    takes for an above mark, nor 0x7F, where the checker's text ends, nor a
//    byte below 0x20 (controls, line ends, the end byte 0x1A);
//  - ten characters have bytes of their own: those of Windows code page 874
//    (Microsoft's mapping table CP874.TXT, TIS-620 with these added): €
//    0x80, … 0x85, ‘ ’ “ ” 0x91-0x94, • 0x95, – 0x96, — 0x97; and ZERO WIDTH
//    SPACE 0x8B, a byte code page 874 leaves unassigned, which the checker
//    takes for a word boundary (kZeroWidthSpaceByte). The font draws these
//    bytes as their characters, and they are given to no other character;
//  - every other character takes the next free byte in the order above as
//    it is first met, drawn by the font as a hollow box. 28 of them fit
//    (fewer when the file holds C1 controls); a file that holds more is
//    refused, and the first character that found no byte is named with its
//    line.
// A file the program makes anew takes the table of the text file it opened
// for reading last (the document it saves), so a save of an unedited file
// gives back its bytes. A byte with no kept character in a file's table is
// stored as code page 874's character where it has one (a TIS-620 document
// from Windows saved here keeps its quotes), else as ISO 8859-11's.
#pragma once
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace speller::utf8text {

// The character of a TIS-620 byte, or nullopt for the bytes that have none.
std::optional<uint32_t> CharOfByte(uint8_t b);
// The TIS-620 byte of a character, or nullopt for one TIS-620 cannot hold.
std::optional<uint8_t> ByteOfChar(uint32_t cp);

// One UTF-8 character at s[i], i moved past it; nullopt (i unchanged) for
// bytes that are not UTF-8: a bad or cut sequence, an overlong form, a
// surrogate or a value above U+10FFFF.
std::optional<uint32_t> DecodeChar(std::span<const uint8_t> s, size_t& i);
// The UTF-8 bytes of a character, appended to out.
void EncodeChar(uint32_t cp, std::vector<uint8_t>& out);
// UTF-8 text (a host's file name) in TIS-620; nullopt when it is not UTF-8
// or holds a character TIS-620 lacks.
std::optional<std::string> TisOfUtf8(std::string_view utf8);
// TIS-620 bytes in UTF-8; a byte without a character is kept as it is.
std::string Utf8OfTis(std::string_view tis);

// Whether a text with `wide` UTF-8 characters of more than one byte and
// `bad` stretches of bytes that are not UTF-8 (a bad byte and the
// continuation bytes behind it, up to a character's length) is UTF-8 text
// with a few bad bytes: none at all, or at most one stretch for every 4
// such characters. Read as UTF-8, TIS-620 Thai has three or more bad
// stretches for each such character; single words reach one in 4. Every
// tool that tells UTF-8 from TIS-620 by the bytes asks this.
constexpr bool MostlyUtf8(size_t wide, size_t bad) { return bad == 0 || (wide > 0 && bad * 4 <= wide); }

inline constexpr uint8_t kZeroWidthSpaceByte = 0x8B;
inline constexpr uint32_t kZeroWidthSpace = 0x200B;

// One file's table of the characters TIS-620 lacks, at their bytes.
class KeptChars {
 public:
  // The character byte b stands for in the file: its kept character, the
  // file's own C1 control, code page 874's character, or ISO 8859-11's;
  // nullopt for a byte that has none.
  std::optional<uint32_t> CharOf(uint8_t b) const;
  // The byte of a character in the file: TIS-620's own or its kept byte;
  // nullopt for a character that has none.
  std::optional<uint8_t> ByteOf(uint32_t cp) const;
  // The file holds the C1 control U+0080..U+009F itself: its byte is that
  // control's and is given to no kept character.
  void HoldControl(uint32_t cp);
  // Gives a character TIS-620 lacks a byte (its own, or the next free one);
  // nullopt when none is left.
  std::optional<uint8_t> Keep(uint32_t cp);
  // Takes over from `other` the kept characters of these bytes where this
  // table has none for the byte and none for the character.
  void Adopt(const KeptChars& other, std::span<const uint8_t> bytes);
  bool operator==(const KeptChars&) const = default;

 private:
  std::optional<uint8_t> KeptByteOf(uint32_t cp) const;
  bool Free(uint8_t b) const { return kept_[b] == 0 && !(b >= 0x80 && b <= 0x9F && controls_[b - 0x80]); }
  std::array<uint32_t, 256> kept_{};  // 0: no kept character at that byte
  std::bitset<32> controls_;          // the C1 controls the file holds
};

// How a stored file is seen.
enum class Form {
  Text,     // valid UTF-8 with room for its characters: seen in TIS-620
  Other,    // not UTF-8 (TIS-620, the Kaset code), or holding a NUL byte (a data file): seen as it is
  Refused,  // valid UTF-8 with more characters TIS-620 lacks than room for them
};
struct Seen {
  Form form = Form::Other;
  std::vector<uint8_t> bytes;  // Form::Text: what the program reads
  bool signature = false;      // Form::Text: the stored file opens with a byte-order mark
  bool crlf = false;           // Form::Text: its last line end is CR LF
  KeptChars kept;              // Form::Text: its characters TIS-620 lacks
  // Form::Refused: the first character that found no byte, and its line
  // (1 for the first) as the editor counts lines.
  uint32_t unkept = 0;
  uint32_t unkeptLine = 0;
};

// The byte-order mark that may open a stored file.
inline constexpr uint8_t kSignature[3] = {0xEF, 0xBB, 0xBF};
// standIn: a character that finds no byte is read as that byte instead of
// the file being refused (Form::Text, with `unkept` and its line naming
// the first such character), for a list of words that is only ever added
// to, never written back whole.
Seen SeeStored(std::span<const uint8_t> stored, std::optional<uint8_t> standIn = std::nullopt);

// Whether bytes written after `previous` (the byte before them, -1 at the
// start of the file) can be stored as UTF-8 text: every byte has a
// character in the file's table, and every LF follows a CR or 0x8D.
bool Storable(std::span<const uint8_t> bytes, int previous, const KeptChars& kept);

// The stored form of bytes, appended to out: CR LF as LF, or as CR LF in a
// file that keeps CR LF (crlf). A CR that ends the bytes is stored as CR
// (without crlf the caller takes it back when an LF follows); a 0x1A that
// ends them is not stored (*heldCtrlZ is set, and the caller stores it when
// more bytes follow). Call only for Storable bytes.
void AppendStored(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, bool* heldCtrlZ,
                  const KeptChars& kept, bool crlf);

}  // namespace speller::utf8text
