#include "check/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "check/latin_letters.h"
#include "files/code_tables.h"

namespace speller {
namespace {

constexpr size_t kBlock = size_t(64) << 10;
// Where the input cannot be read twice, its code is told from this much.
constexpr size_t kLookAhead = size_t(1) << 20;
// A long line is cut after a non-letter found this far back from the limit.
constexpr size_t kCutSearch = 4096;
// A file is looked at on another thread for each this many bytes.
constexpr size_t kLookPart = size_t(1) << 20;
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

// What a look at part of a file found: its count of UTF-8 characters and
// bad stretches, and where it met the first NUL and the first end byte.
struct PartLook {
  Utf8Census census;
  off_t nul = -1, end = -1;
};

// Looks at the bytes of a file from `from` to `to` as one look at the whole
// file would count them. A character or bad stretch never reaches over an
// ASCII byte, after which the count starts afresh, so a part other than
// the first begins at its first ASCII byte, and each part counts on past
// `to` through the first ASCII byte there (where the next part begins).
// The look stops at the first NUL or end byte.
void LookAtPart(int fd, off_t from, off_t to, bool first, PartLook& look) {
  std::vector<uint8_t> block(kBlock);
  bool started = first;
  for (off_t at = from;;) {
    ssize_t got;
    do got = pread(fd, block.data(), block.size(), at);
    while (got < 0 && errno == EINTR);
    if (got <= 0) break;  // the file's end (a read error is met again when the text is read)
    const uint8_t* bytes = block.data();
    const size_t n = size_t(got);
    size_t i = 0;
    if (!started) {
      while (i < n && bytes[i] >= 0x80) ++i;
      if (i == n) {
        at += got;
        continue;
      }
      if (at + off_t(i) >= to) return;  // the next part begins there: nothing is this part's
      started = true;
    }
    size_t stop = n;
    bool last = false;
    for (size_t j = at + off_t(n) > to ? std::max(i, size_t(std::max<off_t>(to - at, 0))) : n; j < n; ++j)
      if (bytes[j] < 0x80) {
        stop = j + 1;
        last = true;
        break;
      }
    const auto* nul = static_cast<const uint8_t*>(std::memchr(bytes + i, 0, stop - i));
    const auto* end = static_cast<const uint8_t*>(std::memchr(bytes + i, kEndByte, stop - i));
    if (nul || end) {
      const uint8_t* first = nul && (!end || nul < end) ? nul : end;
      look.census.Feed(std::span<const uint8_t>(bytes + i, size_t(first - bytes) - i));
      look.census.Finish();
      (first == nul ? look.nul : look.end) = at + (first - bytes);
      return;
    }
    look.census.Feed(std::span<const uint8_t>(bytes + i, stop - i));
    if (last) return;
    at += got;
  }
  look.census.Finish();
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

LineSource::LineSource(int fd, std::optional<TextCode> forced, unsigned threads) : fd_(fd) {
  Decide(forced, threads);
}

LineSource::LineSource(std::span<const uint8_t> bytes, TextCode code)
    : fd_(-1), code_(code), data_(bytes.data()), size_(bytes.size()), bomSeen_(true), eof_(true) {}

void LineSource::Decide(std::optional<TextCode> forced, unsigned threads) {
  // The text is looked at before it is read: for its code, unless one is
  // given, and for NUL bytes, which no text holds.
  size_t wide = 0, bad = 0;
  struct stat st {};
  const off_t start = lseek(fd_, 0, SEEK_CUR);
  if (start >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    // A file is read once to be looked at (in parts, on several threads)
    // and again to be checked.
    const off_t size = std::max<off_t>(st.st_size - start, 0);
    const size_t parts = std::clamp<size_t>(size_t(size) / kLookPart, 1, std::max(1u, threads));
    std::vector<PartLook> looks(parts);
    auto part = [&](size_t k) {
      LookAtPart(fd_, start + off_t(size_t(size) * k / parts), start + off_t(size_t(size) * (k + 1) / parts), k == 0,
                 looks[k]);
    };
    std::vector<std::thread> others;
    for (size_t k = 1; k < parts; ++k) others.emplace_back(part, k);
    part(0);
    for (std::thread& t : others) t.join();
    // The text ends at the first end byte; the parts after it do not count.
    off_t end = -1;
    for (const PartLook& l : looks)
      if (l.end >= 0 && (end < 0 || l.end < end)) end = l.end;
    for (const PartLook& l : looks) {
      if (l.nul >= 0 && (end < 0 || l.nul < end)) binary_ = true;
      wide += l.census.wide();
      bad += l.census.bad();
      if (l.end >= 0 && l.end == end) break;
    }
  } else {
    Fill(kLookAhead);
    bool end = false;
    const auto text = BeforeEndByte(std::span<const uint8_t>(buffer_).subspan(at_), &end);
    if (std::find(text.begin(), text.end(), uint8_t(0)) != text.end()) binary_ = true;
    Utf8Census census;
    census.Feed(text);
    // A character cut by the end of the look-ahead is no bad stretch.
    if (eof_ || end) census.Finish();
    wide = census.wide();
    bad = census.bad();
  }
  code_ = forced ? *forced : utf8text::MostlyUtf8(wide, bad) ? TextCode::Utf8 : TextCode::Tis620;
}

bool LineSource::Fill(size_t need) {
  while (size_ - at_ < need && !eof_) {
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
    data_ = buffer_.data();
    size_ = buffer_.size();
  }
  return size_ > at_;
}

bool LineSource::PeekChar(Char& c) {
  if (!Fill(4)) return false;
  const uint8_t b = data_[at_];
  c.rawLength = 1;
  if (code_ != TextCode::Utf8) {
    c.value = b;
    c.tis = code_ == TextCode::Kaset ? Translate(KasetToTisTable, b) : b;
  } else {
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(data_ + at_, size_ - at_));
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
    const uint8_t b = data_[at_];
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
  line.raw.append(reinterpret_cast<const char*>(data_ + at_), size_t(c.rawLength));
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
  const uint8_t* p = data_;
  size_t at = at_;
  // Three bytes stay behind for the slow path to see whole sequences.
  const size_t end = size_ >= 3 ? size_ - 3 : 0;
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

void LineSource::SkipByteOrderMark() {
  // A byte-order mark opening UTF-8 text is a signature of the file, not
  // a character of its first line: editors do not show it, so columns
  // are counted after it.
  if (bomSeen_) return;
  bomSeen_ = true;
  if (code_ == TextCode::Utf8 && Fill(3) && size_ - at_ >= 3 && data_[at_] == 0xEF && data_[at_ + 1] == 0xBB &&
      data_[at_ + 2] == 0xBF)
    at_ += 3;
}

void LineSource::SkipLineEndRest() {
  // The LF of a CR LF, of a soft return's LF or CR LF, as Next takes them.
  while (after_ != After::Text && Fill(1)) {
    const uint8_t b = data_[at_];
    if (b == 0x0A) {
      ++at_;
      after_ = After::Text;
    } else if (after_ == After::Soft && b == 0x0D) {
      ++at_;
      after_ = After::SoftCr;
    } else {
      after_ = After::Text;
    }
  }
  after_ = After::Text;
}

bool LineSource::NextChunk(std::vector<uint8_t>& bytes, size_t least, size_t most) {
  bytes.clear();
  if (carrying_ || ended_) return false;
  SkipLineEndRest();
  SkipByteOrderMark();
  least = std::clamp<size_t>(least, 1, most = std::max<size_t>(most, 1));
  for (size_t want = least;; want = std::min(2 * want, most)) {
    Fill(want);
    const uint8_t* from = data_ + at_;
    const size_t have = size_ - at_;
    const auto* endByte = static_cast<const uint8_t*>(std::memchr(from, kEndByte, have));
    const size_t limit = endByte ? size_t(endByte - from) : have;
    // Up to the first line end from `least` bytes on after which the text
    // is read as if from its start (not a CR before an LF, which ends the
    // same line); when more cannot be read, else the last line end before,
    // else all that is left of the text; never more than `most` bytes.
    auto cutAfter = [&](size_t c) {
      return from[c - 1] == 0x0A || (from[c - 1] == 0x0D && c < limit && from[c] != 0x0A);
    };
    const size_t upTo = std::min(limit, most);
    size_t cut = 0;
    for (size_t c = least; cut == 0 && c <= upTo; ++c)
      if (cutAfter(c)) cut = c;
    const bool full = endByte || eof_ || have >= most;
    for (size_t c = std::min(least, upTo + 1); full && cut == 0 && c-- > 1;)
      if (cutAfter(c)) cut = c;
    if (full && cut == 0 && limit <= most) cut = limit;
    if (cut > 0) {
      bytes.assign(from, from + cut);
      at_ += cut;
      return true;
    }
    if (full) return false;
  }
}

void LineSource::TakeBadStretches(std::vector<BadStretch>& into, size_t* count) {
  for (BadStretch& b : bad_) into.push_back(std::move(b));
  bad_.clear();
  *count += badCount_;
  badCount_ = 0;
  badOpen_ = 0;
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
    SkipByteOrderMark();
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
