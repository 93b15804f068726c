/*
 * Converts Thai text between UTF-8, TIS-620 and Kaset, and judges whether bytes are UTF-8. TIS-620
 * is the hub: Kaset is reached through a byte table and Unicode through a fixed offset. DecodeUtf8
 * does the reading for the rest, telling a bad sequence (length 0) from one merely cut short
 * (negative). The two feeders rely on that difference, keeping a cut tail in carry_ until the next
 * piece arrives.
 */
#include "check/text_codes.h"

#include <algorithm>
#include <cctype>

#include "files/code_tables.h"

namespace speller {

// Case, hyphens and underscores are dropped before comparing, so "ISO-8859-11" and "iso8859_11"
// both become "iso885911". An unknown or empty name gives nullopt.
std::optional<TextCode> ParseTextCode(std::string_view name) {
  std::string n;
  for (char c : name)
    if (c != '-' && c != '_') n.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  if (n == "utf8") return TextCode::Utf8;
  if (n == "tis620" || n == "tis" || n == "iso885911" || n == "cp874" || n == "windows874") return TextCode::Tis620;
  if (n == "kaset") return TextCode::Kaset;
  return std::nullopt;
}

const char* TextCodeName(TextCode code) {
  switch (code) {
    case TextCode::Utf8: return "UTF-8";
    case TextCode::Tis620: return "TIS-620";
    case TextCode::Kaset: return "Kaset";
  }
  return "";
}

int TisByteOf(uint32_t cp) {
  if (cp <= 0xA0) return int(cp);  // ASCII, the C1 controls and the no-break space as ISO 8859-11 has them
  // The Thai block sits at a fixed distance: U+0E01 gives 0xA1 and U+0E5B gives 0xFB. Other
  // characters above U+00A0, such as U+00E9, have no byte and give -1.
  if (cp >= 0x0E01 && cp <= 0x0E5B) return int(cp - 0x0E01 + 0xA1);
  return -1;
}

uint8_t CheckByteOf(uint32_t cp) {
  // The zero-width space has no TIS byte, so it is turned into a plain space before the lookup
  // would refuse it.
  if (cp == 0x200B) return ' ';
  const int b = TisByteOf(cp);
  // NUL shares the fate of characters without a byte, hence <= and not <.
  return b <= 0 ? kNoTisByte : uint8_t(b);
}

// Gives an answer for every byte, even unassigned ones: 0xFC to 0xFF come back unchanged as U+00FC
// to U+00FF. A caller that minds must test first, as ShownText does.
uint32_t CodePointOfTis(uint8_t b) {
  if (b >= 0xA1 && b <= 0xFB) return 0x0E01 + (b - 0xA1);
  return b;
}

Utf8Step DecodeUtf8(std::span<const uint8_t> s) {
  Utf8Step r;
  if (s.empty()) return r;
  const uint8_t b0 = s[0];
  if (b0 < 0x80) return {b0, 1};
  int n;
  uint32_t cp, min;
  // 0xC0 and 0xC1 could only start overlong forms and 0xF5 upwards would pass U+10FFFF, so neither
  // is taken as a lead byte. Example: E0 B8 81 gathers 0, then 0x38, then 0xE01.
  if (b0 >= 0xC2 && b0 <= 0xDF) n = 2, cp = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF) n = 3, cp = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4) n = 4, cp = b0 & 0x07, min = 0x10000;
  else return r;
  for (int i = 1; i < n; ++i) {
    // Reached only when the bytes present could still begin a character; a wrong byte among them
    // has already returned as bad.
    if (size_t(i) >= s.size()) return {0, -1};
    if ((s[i] & 0xC0) != 0x80) return r;
    cp = cp << 6 | (s[i] & 0x3F);
    // Reject as early as the second byte tells (overlong, surrogate, too big).
    if (i == 1) {
      // Without these tests here, a hopeless start such as ED A0 at the end of a piece would be
      // reported as cut, and a feeder would wait for more.
      if (n == 3 && b0 == 0xE0 && s[1] < 0xA0) return r;
      if (n == 3 && b0 == 0xED && s[1] >= 0xA0) return r;
      if (n == 4 && b0 == 0xF0 && s[1] < 0x90) return r;
      if (n == 4 && b0 == 0xF4 && s[1] >= 0x90) return r;
    }
  }
  if (cp < min) return r;
  return {cp, n};
}

// The code point is not checked, so it must be one that UTF-8 can carry. U+0E01 becomes E0 B8 81.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | cp >> 6));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | cp >> 12));
    out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | cp >> 18));
    out.push_back(char(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

// True means only that nothing bad has been seen so far: a cut sequence may still be waiting in
// carry_. Once false, the answer stays false and later bytes are not read.
bool Utf8Validator::Feed(std::span<const uint8_t> bytes) {
  size_t i = 0;
  // A sequence cut by the previous piece is finished first.
  while (valid_ && pending_ > 0 && i < bytes.size()) {
    carry_[pending_++] = bytes[i++];
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(carry_, size_t(pending_)));
    if (step.length == 0) valid_ = false;
    if (step.length > 0) pending_ = 0;
  }
  while (valid_ && i < bytes.size()) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    // The Thai block, most of what Thai text is made of, without the
    // general decoder.
    if (bytes[i] == 0xE0 && i + 2 < bytes.size() && (bytes[i + 1] == 0xB8 || bytes[i + 1] == 0xB9) &&
        (bytes[i + 2] & 0xC0) == 0x80) {
      nonAscii_ = true;
      i += 3;
      continue;
    }
    nonAscii_ = true;
    const Utf8Step step = DecodeUtf8(bytes.subspan(i));
    if (step.length == 0) {
      valid_ = false;
    } else if (step.length < 0) {
      // At most three bytes are left here, since four always settle a sequence one way or the
      // other.
      pending_ = int(bytes.size() - i);
      std::copy(bytes.begin() + long(i), bytes.end(), carry_);
      i = bytes.size();
    } else {
      i += size_t(step.length);
    }
  }
  return valid_;
}

void Utf8Census::Feed(std::span<const uint8_t> bytes) {
  size_t i = 0;
  // A sequence cut by the previous piece is finished first.
  while (pending_ > 0 && i < bytes.size()) {
    carry_[pending_++] = bytes[i++];
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(carry_, size_t(pending_)));
    if (step.length > 0) {
      ++wide_;
      pending_ = 0;
    } else if (step.length == 0) {
      // Not a character after all: the bytes before the last one, a lead
      // and continuation bytes, are a bad stretch; the last is looked at
      // again.
      ++bad_;
      // The rejected stretch is a lead and pending_ - 2 continuation bytes, and up to three may
      // follow a lead, so 5 - pending_ more may still belong to it. With F0 90 80 and then 41,
      // pending_ is 4 and one is left.
      continuing_ = std::max(0, 5 - pending_);
      pending_ = 0;
      --i;
    }
  }
  while (i < bytes.size()) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      continuing_ = 0;
      ++i;
      continue;
    }
    // Continuation bytes trailing a bad lead belong to the stretch already counted, so they don't
    // raise bad_ again.
    if (continuing_ > 0 && (b & 0xC0) == 0x80) {
      --continuing_;
      ++i;
      continue;
    }
    const Utf8Step step = DecodeUtf8(bytes.subspan(i));
    if (step.length > 0) {
      ++wide_;
      continuing_ = 0;
      i += size_t(step.length);
    } else if (step.length < 0) {
      pending_ = int(bytes.size() - i);
      std::copy(bytes.begin() + long(i), bytes.end(), carry_);
      i = bytes.size();
    } else {
      ++bad_;
      continuing_ = 3;
      ++i;
    }
  }
}

// Call once after the last piece: a sequence still cut then can never be completed and counts as
// one bad stretch.
void Utf8Census::Finish() {
  if (pending_ > 0) ++bad_;
  pending_ = 0;
}

bool IsMostlyUtf8(std::string_view bytes) {
  Utf8Census c;
  c.Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  c.Finish();
  return c.MostlyUtf8();
}

std::string TisToCode(std::string_view tis, TextCode code) {
  std::string out;
  if (code == TextCode::Tis620) return std::string(tis);
  if (code == TextCode::Kaset) {
    out.reserve(tis.size());
    for (char c : tis) out.push_back(char(Translate(TisToKasetTable, uint8_t(c))));
    return out;
  }
  // No TIS byte needs more than three bytes of UTF-8, so this room suffices.
  out.reserve(tis.size() * 3);
  for (char c : tis) AppendUtf8(out, CodePointOfTis(uint8_t(c)));
  return out;
}

// Makes text fit to display: controls, tabs and line ends included, and whatever can't be decoded
// become U+FFFD.
std::string ShownText(std::string_view text, TextCode code) {
  constexpr uint32_t kReplacement = 0xFFFD;
  auto control = [](uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); };
  std::string out;
  out.reserve(text.size() * (code == TextCode::Utf8 ? 1 : 3));
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t at = 0; at < text.size();) {
    uint32_t c;
    if (code == TextCode::Utf8) {
      const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(p + at, text.size() - at));
      c = step.length > 0 ? step.codePoint : kReplacement;
      // A bad or cut sequence advances by one byte, which keeps the loop moving and gives a mark
      // for each byte: a final E0 B8 shows two.
      at += step.length > 0 ? size_t(step.length) : 1;
    } else {
      const uint8_t b = code == TextCode::Kaset ? Translate(KasetToTisTable, p[at]) : p[at];
      ++at;
      // TIS-620 leaves 0xDB..0xDE and 0xFC..0xFF unassigned.
      const bool assigned = b <= 0xDA || (b >= 0xDF && b <= 0xFB);
      c = assigned ? CodePointOfTis(b) : kReplacement;
    }
    AppendUtf8(out, control(c) ? kReplacement : c);
  }
  return out;
}

// All or nothing: one malformed sequence or one character without a TIS byte, U+200B included,
// gives nullopt. Empty input gives an empty string, and NUL is kept as a byte.
std::optional<std::string> Utf8ToTis(std::string_view utf8) {
  std::string out;
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  std::span<const uint8_t> rest(p, utf8.size());
  while (!rest.empty()) {
    const Utf8Step step = DecodeUtf8(rest);
    if (step.length <= 0) return std::nullopt;
    const int b = TisByteOf(step.codePoint);
    if (b < 0) return std::nullopt;
    out.push_back(char(b));
    rest = rest.subspan(size_t(step.length));
  }
  return out;
}

}  // namespace speller
