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
// and 0x8D LF as U+008D LF, so the soft end comes back. A 0x1A that ends
// what the program wrote is not stored (a Linux text file has no end-of-file
// byte). So a stored file reads back as the bytes that were written, but
// for a final 0x1A, and a file with LF line ends read and written unchanged
// gives back its bytes.
//
// A byte-order mark (EF BB BF) that opens a stored file is the file's
// signature, not a character: it is not seen, a handle that writes the file
// again keeps it, and a file stored anew is stored without one (a Linux
// text file has none).
#pragma once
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

// How a stored file is seen.
enum class Form {
  Text,     // valid UTF-8, every character has a byte: seen in TIS-620
  Other,    // not UTF-8 (TIS-620, the Kaset code, binary): seen as it is
  Refused,  // valid UTF-8 with a character TIS-620 cannot hold: not read at all
};
struct Seen {
  Form form = Form::Other;
  std::vector<uint8_t> bytes;  // Form::Text: what the program reads
  bool signature = false;      // Form::Text: the stored file opens with a byte-order mark
};

// The byte-order mark that may open a stored file.
inline constexpr uint8_t kSignature[3] = {0xEF, 0xBB, 0xBF};
Seen SeeStored(std::span<const uint8_t> stored);

// Whether bytes written after `previous` (the byte before them, -1 at the
// start of the file) can be stored as UTF-8 text: every byte has a
// character, and every LF follows a CR or 0x8D.
bool Storable(std::span<const uint8_t> bytes, int previous);

// The stored form of bytes, appended to out. A CR that ends the bytes is
// stored as CR (the caller takes it back when an LF follows); a 0x1A that
// ends them is not stored (*heldCtrlZ is set, and the caller stores it when
// more bytes follow). Call only for Storable bytes.
void AppendStored(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, bool* heldCtrlZ);

}  // namespace speller::utf8text
