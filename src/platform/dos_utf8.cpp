#include "platform/dos_utf8.h"

#include <algorithm>
#include <array>

namespace speller::utf8text {

namespace {

constexpr uint8_t kCR = 0x0D, kLF = 0x0A, kSoftCR = 0x8D, kCtrlZ = 0x1A;
constexpr uint32_t kSoftCRChar = 0x8D;

// Decodes one UTF-8 character at s[i], advancing i; nullopt for bad UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
std::optional<uint32_t> NextChar(std::span<const uint8_t> s, size_t& i) {
  const uint8_t lead = s[i];
  size_t extra = 0;
  uint32_t cp = 0;
  if (lead < 0x80) cp = lead;
  else if ((lead & 0xE0) == 0xC0) extra = 1, cp = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) extra = 2, cp = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) extra = 3, cp = lead & 0x07;
  else return std::nullopt;
  if (s.size() - i <= extra) return std::nullopt;  // cut short
  for (size_t k = 1; k <= extra; ++k) {
    const uint8_t c = s[i + k];
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr std::array<uint32_t, 4> kMin{0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
  i += extra + 1;
  return cp;
}

void PutChar(uint32_t cp, std::vector<uint8_t>& out) {
  if (cp < 0x80) {
    out.push_back(uint8_t(cp));
  } else if (cp < 0x800) {
    out.push_back(uint8_t(0xC0 | (cp >> 6)));
    out.push_back(uint8_t(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(uint8_t(0xE0 | (cp >> 12)));
    out.push_back(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(uint8_t(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(uint8_t(0xF0 | (cp >> 18)));
    out.push_back(uint8_t(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(uint8_t(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::optional<uint32_t> DecodeChar(std::span<const uint8_t> s, size_t& i) {
  return i < s.size() ? NextChar(s, i) : std::nullopt;
}

void EncodeChar(uint32_t cp, std::vector<uint8_t>& out) { PutChar(cp, out); }

std::optional<uint32_t> CharOfByte(uint8_t b) {
  if (b <= 0xA0) return b;  // ASCII, the C1 controls and the no-break space keep their values
  if (b <= 0xDA) return 0x0E01 + (b - 0xA1);
  if (b >= 0xDF && b <= 0xFB) return 0x0E3F + (b - 0xDF);
  return std::nullopt;
}

std::optional<uint8_t> ByteOfChar(uint32_t cp) {
  if (cp <= 0xA0) return uint8_t(cp);
  if (cp >= 0x0E01 && cp <= 0x0E3A) return uint8_t(0xA1 + (cp - 0x0E01));
  if (cp >= 0x0E3F && cp <= 0x0E5B) return uint8_t(0xDF + (cp - 0x0E3F));
  return std::nullopt;
}

std::optional<std::string> TisOfUtf8(std::string_view utf8) {
  const std::span<const uint8_t> s(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const std::optional<uint32_t> cp = NextChar(s, i);
    if (!cp) return std::nullopt;
    const std::optional<uint8_t> b = ByteOfChar(*cp);
    if (!b) return std::nullopt;
    out.push_back(char(*b));
  }
  return out;
}

std::string Utf8OfTis(std::string_view tis) {
  std::vector<uint8_t> out;
  for (char c : tis) {
    const std::optional<uint32_t> cp = CharOfByte(uint8_t(c));
    if (cp)
      PutChar(*cp, out);
    else
      out.push_back(uint8_t(c));
  }
  return std::string(out.begin(), out.end());
}

namespace {

// The characters with bytes of their own (code page 874's, and the zero
// width space), and the order the other bytes are given out in.
struct OwnByte {
  uint32_t cp;
  uint8_t byte;
};
constexpr std::array<OwnByte, 10> kOwnBytes = {{
    {0x20AC, 0x80}, {0x2026, 0x85}, {kZeroWidthSpace, kZeroWidthSpaceByte}, {0x2018, 0x91}, {0x2019, 0x92},
    {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
}};

std::optional<uint8_t> OwnByteOf(uint32_t cp) {
  for (const OwnByte& o : kOwnBytes)
    if (o.cp == cp) return o.byte;
  return std::nullopt;
}
std::optional<uint32_t> OwnCharOf(uint8_t b) {
  for (const OwnByte& o : kOwnBytes)
    if (o.byte == b) return o.cp;
  return std::nullopt;
}

constexpr auto kFreeBytes = [] {
  std::array<uint8_t, 28> order{};
  size_t n = 0;
  for (int b = 0x80; b <= 0x9F; ++b) {
    bool own = b == 0x8D;
    for (const OwnByte& o : kOwnBytes) own = own || o.byte == b;
    if (!own) order[n++] = uint8_t(b);
  }
  for (int b : {0xDC, 0xDD, 0xDE, 0xFC, 0xFD, 0xFE, 0xFF}) order[n++] = uint8_t(b);
  return order;
}();

}  // namespace

std::optional<uint32_t> KeptChars::CharOf(uint8_t b) const {
  if (kept_[b] != 0) return kept_[b];
  if (b >= 0x80 && b <= 0x9F && controls_[b - 0x80]) return b;
  if (const std::optional<uint32_t> own = OwnCharOf(b)) return own;
  return CharOfByte(b);
}

std::optional<uint8_t> KeptChars::KeptByteOf(uint32_t cp) const {
  if (cp == 0) return std::nullopt;
  for (size_t b = 0x80; b < kept_.size(); ++b)
    if (kept_[b] == cp) return uint8_t(b);
  return std::nullopt;
}

std::optional<uint8_t> KeptChars::ByteOf(uint32_t cp) const {
  if (const std::optional<uint8_t> b = ByteOfChar(cp)) return b;
  return KeptByteOf(cp);
}

void KeptChars::HoldControl(uint32_t cp) {
  if (cp >= 0x80 && cp <= 0x9F) controls_[cp - 0x80] = true;
}

std::optional<uint8_t> KeptChars::Keep(uint32_t cp) {
  if (const std::optional<uint8_t> b = ByteOf(cp)) return b;
  if (const std::optional<uint8_t> own = OwnByteOf(cp); own && Free(*own)) {
    kept_[*own] = cp;
    return own;
  }
  for (uint8_t b : kFreeBytes)
    if (Free(b)) {
      kept_[b] = cp;
      return b;
    }
  return std::nullopt;
}

void KeptChars::Adopt(const KeptChars& other, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes)
    if (other.kept_[b] != 0 && Free(b) && !KeptByteOf(other.kept_[b])) kept_[b] = other.kept_[b];
}

Seen SeeStored(std::span<const uint8_t> stored, std::optional<uint8_t> standIn) {
  Seen seen;
  const bool signature = stored.size() >= 3 && std::equal(stored.begin(), stored.begin() + 3, kSignature);
  const size_t from = signature ? 3 : 0;
  // First the file's own C1 controls, whose bytes no kept character may
  // take, and whether it is UTF-8 at all.
  KeptChars kept;
  for (size_t i = from; i < stored.size();) {
    const std::optional<uint32_t> cp = NextChar(stored, i);
    if (!cp) return seen;  // not UTF-8: seen as it is
    // A NUL byte is no text's: a font, a dictionary or another data file
    // that happens to be valid UTF-8 is read as it is stored.
    if (*cp == 0) return seen;
    kept.HoldControl(*cp);
  }
  // Then the characters TIS-620 lacks take their bytes as they come, with
  // the lines counted as the reader cuts them (at CR, at 0x8D, at an LF
  // after neither), to name the first one that finds none.
  std::vector<uint8_t> bytes;
  bytes.reserve(stored.size() + stored.size() / 16);
  uint32_t previous = 0, line = 1;
  for (size_t i = from; i < stored.size();) {
    const uint32_t cp = *NextChar(stored, i);
    // The last line end tells (a soft line end's LF tells nothing).
    if (cp == kLF && previous != kSoftCRChar) seen.crlf = previous == kCR;
    std::optional<uint8_t> b = ByteOfChar(cp);
    if (!b) b = kept.Keep(cp);
    if (!b) {
      if (!seen.unkept) {
        seen.unkept = cp;
        seen.unkeptLine = line;
      }
      if (!standIn) {
        seen.form = Form::Refused;
        return seen;
      }
      b = standIn;
    }
    if (cp == kLF && previous != kCR && previous != kSoftCRChar) bytes.push_back(kCR);
    bytes.push_back(*b);
    if (cp == kSoftCRChar || (cp == kCR && previous != kSoftCRChar) ||
        (cp == kLF && previous != kCR && previous != kSoftCRChar))
      ++line;
    previous = cp;
  }
  seen.form = Form::Text;
  seen.bytes = std::move(bytes);
  seen.signature = signature;
  seen.kept = kept;
  return seen;
}

bool Storable(std::span<const uint8_t> bytes, int previous, const KeptChars& kept) {
  for (uint8_t b : bytes) {
    if (!kept.CharOf(b)) return false;
    if (b == kLF && previous != kCR && previous != kSoftCR) return false;
    previous = b;
  }
  return true;
}

void AppendStored(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, bool* heldCtrlZ,
                  const KeptChars& kept, bool crlf) {
  *heldCtrlZ = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    const bool last = i + 1 == bytes.size();
    if (!crlf && b == kCR && !last && bytes[i + 1] == kLF) continue;  // CR LF is stored as LF
    if (b == kCtrlZ && last) {
      *heldCtrlZ = true;
      break;
    }
    PutChar(*kept.CharOf(b), out);
  }
}

}  // namespace speller::utf8text
