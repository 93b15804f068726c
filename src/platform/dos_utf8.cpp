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

Seen SeeStored(std::span<const uint8_t> stored) {
  Seen seen;
  bool unheld = false;  // a character TIS-620 cannot hold
  uint32_t previous = 0;
  std::vector<uint8_t> bytes;
  bytes.reserve(stored.size() + stored.size() / 16);
  const bool signature = stored.size() >= 3 && std::equal(stored.begin(), stored.begin() + 3, kSignature);
  for (size_t i = signature ? 3 : 0; i < stored.size();) {
    const std::optional<uint32_t> cp = NextChar(stored, i);
    if (!cp) return seen;  // not UTF-8: seen as it is
    const std::optional<uint8_t> b = ByteOfChar(*cp);
    if (!b) {
      unheld = true;  // the rest is still read, for a byte that is not UTF-8
    } else {
      if (*cp == kLF && previous != kCR && previous != kSoftCRChar) bytes.push_back(kCR);
      bytes.push_back(*b);
    }
    previous = *cp;
  }
  if (unheld) {
    seen.form = Form::Refused;
    return seen;
  }
  seen.form = Form::Text;
  seen.bytes = std::move(bytes);
  seen.signature = signature;
  return seen;
}

bool Storable(std::span<const uint8_t> bytes, int previous) {
  for (uint8_t b : bytes) {
    if (!CharOfByte(b)) return false;
    if (b == kLF && previous != kCR && previous != kSoftCR) return false;
    previous = b;
  }
  return true;
}

void AppendStored(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, bool* heldCtrlZ) {
  *heldCtrlZ = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    const bool last = i + 1 == bytes.size();
    if (b == kCR && !last && bytes[i + 1] == kLF) continue;  // CR LF is stored as LF
    if (b == kCtrlZ && last) {
      *heldCtrlZ = true;
      break;
    }
    PutChar(*CharOfByte(b), out);
  }
}

}  // namespace speller::utf8text
