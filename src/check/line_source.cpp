#include "check/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "check/latin_letters.h"
#include "files/code_tables.h"

namespace speller {
namespace {

constexpr size_t kBlock = size_t(64) << 10;
// Where the input cannot be read twice, its code is told from this much.
constexpr size_t kLookAhead = size_t(1) << 20;
// A long line is cut after a non-letter found this far back from the limit.
constexpr size_t kCutSearch = 4096;
constexpr uint32_t kBadByte = 0xFFFFFFFF;
constexpr uint8_t kEndByte = 0x1A;

ssize_t ReadSome(int fd, uint8_t* to, size_t n) {
  ssize_t got;
  do got = read(fd, to, n);
  while (got < 0 && errno == EINTR);
  return got;
}

// The bytes before the first 0x1A: what follows it is not text.
std::span<const uint8_t> BeforeEndByte(std::span<const uint8_t> bytes, bool* found) {
  const auto end = std::find(bytes.begin(), bytes.end(), kEndByte);
  *found = end != bytes.end();
  return bytes.first(size_t(end - bytes.begin()));
}

}  // namespace

void CheckLine::Clear() {
  number = columnBase = length = 0;
  block.clear();
  raw.clear();
  offsets.clear();
  latinWords.clear();
}

const CharRange* CheckLine::LatinWordAt(size_t i) const {
  const auto it = std::upper_bound(latinWords.begin(), latinWords.end(), i,
                                   [](size_t at, const CharRange& w) { return at < w.from; });
  if (it == latinWords.begin() || i >= std::prev(it)->to) return nullptr;
  return &*std::prev(it);
}

void CheckLine::FinishBlock() {
  block.resize(16 * ((length + 17) / 16), 0);
  if (offsets.empty()) return;
  offsets.push_back(uint32_t(raw.size()));
  latinWords.clear();
  size_t c = 0;  // the character at a word's bytes, found walking on
  for (const LatinWordBytes& w : LatinWordsOf(raw)) {
    while (c < length && offsets[c] < w.from) ++c;
    const size_t from = c;
    while (c < length && offsets[c] < w.to) ++c;
    latinWords.push_back({from, c});
  }
}

bool IsUtf8(std::string_view bytes) {
  Utf8Validator v;
  v.Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return v.Finish();
}

void DecodeLine(std::string_view raw, TextCode code, CheckLine& line) {
  line.Clear();
  line.code = code;
  line.number = 1;
  line.raw.assign(raw);
  const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
  size_t at = 0;
  while (at < raw.size()) {
    uint8_t tis = p[at];
    size_t n = 1;
    if (code == TextCode::Kaset) {
      tis = Translate(KasetToTisTable, p[at]);
    } else if (code == TextCode::Utf8) {
      line.offsets.push_back(uint32_t(at));
      const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(p + at, raw.size() - at));
      if (step.length <= 0) {
        tis = kNoTisByte;
      } else {
        n = size_t(step.length);
        tis = CheckByteOf(step.codePoint);
      }
    }
    line.block.push_back(tis == 0 ? kNoTisByte : tis);
    ++line.length;
    at += n;
  }
  line.FinishBlock();
}

LineSource::LineSource(int fd, std::optional<TextCode> forced) : fd_(fd) { Decide(forced); }

void LineSource::Decide(std::optional<TextCode> forced) {
  // The text is looked at before it is read: for its code, unless one is
  // given, and for NUL bytes, which no text holds.
  Utf8Census census;
  auto look = [&](std::span<const uint8_t> bytes, bool* end) {
    const auto text = BeforeEndByte(bytes, end);
    if (std::find(text.begin(), text.end(), uint8_t(0)) != text.end()) binary_ = true;
    census.Feed(text);
  };
  struct stat st {};
  const off_t start = lseek(fd_, 0, SEEK_CUR);
  if (start >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    // A file is read once to be looked at and again to be checked.
    std::vector<uint8_t> block(kBlock);
    off_t at = start;
    for (bool end = false; !end && !binary_;) {
      ssize_t got;
      do got = pread(fd_, block.data(), block.size(), at);
      while (got < 0 && errno == EINTR);
      if (got <= 0) break;
      at += got;
      look(std::span<const uint8_t>(block.data(), size_t(got)), &end);
    }
    census.Finish();
  } else {
    Fill(kLookAhead);
    bool end = false;
    look(std::span<const uint8_t>(buffer_).subspan(at_), &end);
    // A character cut by the end of the look-ahead is no bad stretch.
    if (eof_ || end) census.Finish();
  }
  code_ = forced ? *forced : census.MostlyUtf8() ? TextCode::Utf8 : TextCode::Tis620;
}

bool LineSource::Fill(size_t need) {
  while (buffer_.size() - at_ < need && !eof_) {
    if (at_ > 0 && at_ >= buffer_.size() / 2) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + long(at_));
      at_ = 0;
    }
    const size_t old = buffer_.size();
    buffer_.resize(old + kBlock);
    const ssize_t got = ReadSome(fd_, buffer_.data() + old, kBlock);
    buffer_.resize(old + size_t(std::max<ssize_t>(got, 0)));
    if (got < 0) errno_ = errno;
    if (got <= 0) eof_ = true;
  }
  return buffer_.size() > at_;
}

bool LineSource::PeekChar(Char& c) {
  if (!Fill(4)) return false;
  const uint8_t b = buffer_[at_];
  c.rawLength = 1;
  if (code_ != TextCode::Utf8) {
    c.value = b;
    c.tis = code_ == TextCode::Kaset ? Translate(KasetToTisTable, b) : b;
  } else {
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(buffer_).subspan(at_));
    if (step.length <= 0) {
      c.value = kBadByte;
      c.tis = kNoTisByte;
      return true;
    }
    c.value = step.codePoint;
    c.rawLength = step.length;
    c.tis = CheckByteOf(step.codePoint);
  }
  // A zero byte would end the matcher's text: it stands apart like any
  // character the rules do not know.
  if (c.tis == 0) c.tis = kNoTisByte;
  return true;
}

void LineSource::Append(CheckLine& line, const Char& c) {
  if (c.value == kBadByte) {
    // A bad byte and the continuation bytes behind it, up to a character's
    // length, are one stretch.
    const uint8_t b = buffer_[at_];
    if (badOpen_ > 0 && (b & 0xC0) == 0x80) {
      --badOpen_;
      if (badCount_ <= kMostBadStretches) bad_.back().bytes.push_back(char(b));
    } else {
      badOpen_ = 3;
      if (++badCount_ <= kMostBadStretches)
        bad_.push_back({line.number, line.columnBase + line.length + 1, std::string(1, char(b))});
    }
  } else {
    badOpen_ = 0;
  }
  if (code_ == TextCode::Utf8) line.offsets.push_back(uint32_t(line.raw.size()));
  line.raw.append(reinterpret_cast<const char*>(buffer_.data() + at_), size_t(c.rawLength));
  line.block.push_back(c.tis);
  ++line.length;
}

size_t PieceCut(std::span<const uint8_t> piece) {
  // After the last space or tab near the end, else after any character
  // that is no letter, else at the limit.
  size_t other = 0;
  for (size_t i = piece.size(); i > 0 && piece.size() - i < kCutSearch; --i) {
    const uint8_t b = piece[i - 1];
    if (b == ' ' || b == '\t') return i;
    if (other == 0 && !IsTokenByte(b)) other = i;
  }
  return other != 0 ? other : piece.size();
}

void LineSource::CutPiece(CheckLine& line) {
  const size_t cut = PieceCut(std::span<const uint8_t>(line.block.data(), line.length));
  carry_.Clear();
  carry_.code = line.code;
  carry_.number = line.number;
  carry_.columnBase = line.columnBase + cut;
  carry_.length = line.length - cut;
  carry_.block.assign(line.block.begin() + long(cut), line.block.begin() + long(line.length));
  const size_t rawCut = line.RawOffset(cut);
  carry_.raw = line.raw.substr(rawCut);
  if (!line.offsets.empty()) {
    for (size_t i = cut; i < line.length; ++i) carry_.offsets.push_back(uint32_t(line.offsets[i] - rawCut));
    line.offsets.resize(cut);
  }
  line.raw.resize(rawCut);
  line.block.resize(cut);
  line.length = cut;
  carrying_ = true;
}

// Plain text in bulk: ASCII that ends no line, and (in UTF-8) the Thai
// block's three-byte sequences, taken without the character-by-character
// path. false when the next character needs that path.
bool LineSource::FastRun(CheckLine& line) {
  const uint8_t* p = buffer_.data();
  size_t at = at_;
  // Three bytes stay behind for the slow path to see whole sequences.
  const size_t end = buffer_.size() >= 3 ? buffer_.size() - 3 : 0;
  const size_t room = kMaxLinePiece - line.length;
  size_t taken = 0;
  const bool utf8 = code_ == TextCode::Utf8;
  const CodeTable* table = code_ == TextCode::Kaset ? &KasetToTisTable : nullptr;
  while (at < end && taken < room) {
    const uint8_t b = p[at];
    uint8_t tis;
    size_t n = 1;
    if (b == 0x0D || b == 0x0A || b == 0x1A || b == 0x8D || b == 0) break;
    if (b < 0x80) {
      tis = b;
    } else if (!utf8) {
      tis = table ? Translate(*table, b) : b;
      if (tis == 0) break;
    } else if (b == 0xE0 && (p[at + 1] == 0xB8 || p[at + 1] == 0xB9) && (p[at + 2] & 0xC0) == 0x80) {
      const int t = TisByteOf(0x0E00 + ((p[at + 1] & 3u) << 6 | (p[at + 2] & 0x3Fu)));
      tis = t < 0 ? kNoTisByte : uint8_t(t);
      n = 3;
    } else {
      break;
    }
    if (utf8) line.offsets.push_back(uint32_t(line.raw.size() + (at - at_)));
    line.block.push_back(tis);
    at += n;
    ++taken;
  }
  if (taken == 0) return false;
  badOpen_ = 0;
  line.raw.append(reinterpret_cast<const char*>(p + at_), at - at_);
  line.length += taken;
  at_ = at;
  return true;
}

bool LineSource::Next(CheckLine& line) {
  if (carrying_) {
    line = std::move(carry_);
    carry_.Clear();
    carrying_ = false;
  } else {
    line.Clear();
    if (ended_) return false;
    line.code = code_;
    line.number = ++lineNumber_;
    // A byte-order mark opening UTF-8 text is a signature of the file, not
    // a character of its first line: editors do not show it, so columns
    // are counted after it.
    if (lineNumber_ == 1 && code_ == TextCode::Utf8 && Fill(3) && buffer_.size() - at_ >= 3 &&
        buffer_[at_] == 0xEF && buffer_[at_ + 1] == 0xBB && buffer_[at_ + 2] == 0xBF)
      at_ += 3;
  }
  const bool piece = line.columnBase > 0;
  badOpen_ = 0;  // a bad stretch ends with its line
  for (;;) {
    Char c;
    if (ended_ || !PeekChar(c)) {
      ended_ = true;
      if (line.length == 0 && !piece) return false;
      line.FinishBlock();
      return true;
    }
    // The rest of the previous line's end.
    const After a = after_;
    after_ = After::Text;
    if ((a == After::Cr || a == After::Soft || a == After::SoftCr) && c.value == 0x0A) {
      Take(c);
      continue;
    }
    if (a == After::Soft && c.value == 0x0D) {
      Take(c);
      after_ = After::SoftCr;
      continue;
    }
    if (a == After::Text && FastRun(line)) {
      if (line.length >= kMaxLinePiece) {
        CutPiece(line);
        line.FinishBlock();
        return true;
      }
      continue;
    }
    switch (c.value) {
      case 0x0D:
        Take(c);
        after_ = After::Cr;
        line.FinishBlock();
        return true;
      case 0x0A:
        Take(c);
        line.FinishBlock();
        return true;
      case 0x8D:
        Take(c);
        after_ = After::Soft;
        line.FinishBlock();
        return true;
      case kEndByte:
        Take(c);
        ended_ = true;
        if (line.length == 0 && !piece) return false;
        line.FinishBlock();
        return true;
      default:
        Append(line, c);
        Take(c);
        if (line.length >= kMaxLinePiece) {
          CutPiece(line);
          line.FinishBlock();
          return true;
        }
    }
  }
}

}  // namespace speller
