// The matcher works in place on the tree with a fixed handful of variables.
// It moves between five steps: NEXT WORD, NEXT BYTE, TRIM, FAIL and RESUME.
#include "spell/matcher.h"

#include "spell/dict_code.h"
#include "spell/dict_tree.h"

namespace speller {

namespace {

// An unset position compares below every position, even the byte before
// the text (-1).
constexpr int kUnset = -0x8000;

// Far more steps than any text of 250 bytes needs; a damaged tree can make
// no walk longer, this only guarantees that every call returns.
constexpr int kStepLimit = 1 << 16;

// A word may begin at a starter: every byte up to 0xCB (consonants, every
// non-Thai byte, the terminating zero) and เ แ โ ใ ไ ๆ ฯ.
inline bool IsStarter(uint8_t b) { return b <= 0xCB || (b >= 0xD0 && b <= 0xD6); }
inline bool IsEnglishLetter(uint8_t b) {
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A);
}
inline bool IsEnglishContinuation(uint8_t b) { return b >= 0x41 && b <= 0x7A; }

constexpr uint8_t kPaiyannoi = 0xD6;  // ฯ
constexpr uint8_t kLoLing = 0xC3;     // ล
constexpr uint8_t kPhoPhan = 0xBC;    // พ
constexpr uint8_t kNoNen = 0xB1;      // ณ

// The text as the matcher sees it: the byte before it is a starter (a
// space), everything from its terminator on reads 0.
struct Text {
  const uint8_t* bytes;
  int length;
  uint8_t operator[](int p) const {
    if (p < 0) return 0x20;
    return p < length ? bytes[p] : 0;
  }
};

// Spans are kept as plain integers: positions stay within the text, so the
// 8-bit arithmetic of the stored form never wraps.
struct Span {
  int start;
  int last;
};

// The tree's own next-letter step, through the child table where the
// dictionary has one, called directly so that it inlines.
using OwnStep = TableWalk;

// Another step given from outside, for comparing steps.
struct GivenStep {
  NextLetterStep step;
  int32_t operator()(const Dictionary& d, int32_t node, bool listMode, int k) const {
    return step(d, node, listMode, k);
  }
  uint8_t Kind(const Dictionary& d, int32_t node) const { return TreeByte(d, node) & (kNodeList | kNodeEnd); }
};

// kTrackStarts: keep the word starts for MatchDetail::restart (MatchText,
// in the pass's inner loop, does without).
template <typename TreeStep, bool kTrackStarts = true>
class Matcher {
 public:
  Matcher(const Dictionary& d, const uint8_t* bytes, TreeStep next = {})
      : d_(d), next_(next), text_{bytes, 0} {
    while (text_.length < kCheckTextMax && bytes[text_.length] != 0) ++text_.length;
  }
  MatchDetail Run();

 private:
  enum class Step { NextWord, NextByte, Fail, Resume, Finish };

  Step NextWord();
  Step NextByte();
  Step Fail();
  Step Resume();
  void Trim();
  void Record(int start, int end);
  void NoteRestart();
  uint16_t Result() const;

  const Dictionary& d_;
  TreeStep next_;
  Text text_;
  int p_ = 0;
  int wordStart = kUnset;
  int leafEnd = kUnset;
  int fallback1 = kUnset;
  int fallback2 = kUnset;
  int furthest = kUnset;
  int furthestStart = kUnset;
  int savedFurthest = kUnset;
  int englishStart = kUnset;
  bool atBoundary = false;
  int32_t node = kNoNode;
  bool listMode = false;
  Span spans_[2] = {};
  int held_ = 0;
  int steps_ = 0;
  // The starts of the last words on the walk's present path (a backward
  // restart takes back those at or after it), in a ring of 8.
  int starts_[8] = {};
  int startCount_ = 0;  // starts pushed and not taken back
  int startLow_ = 0;    // the oldest of them still in the ring
  bool readEnd_ = false;  // the walk has read the text's terminator
  int restart_ = 0;
  bool afterEnd_[2] = {};  // a span recorded or grown after that
};

template <typename TreeStep, bool kTrackStarts>
MatchDetail Matcher<TreeStep, kTrackStarts>::Run() {
  MatchDetail detail;
  Step step = Step::NextWord;
  while (step != Step::Finish) {
    switch (step) {
      case Step::NextWord: step = NextWord(); break;
      case Step::NextByte:
        if (++steps_ > kStepLimit) {
          detail.stepLimitHit = true;
          step = Step::Finish;
          break;
        }
        step = NextByte();
        break;
      case Step::Fail: step = Fail(); break;
      case Step::Resume: step = Resume(); break;
      case Step::Finish: break;
    }
  }
  detail.held = held_;
  for (int i = 0; i < held_; ++i) {
    detail.spans[i].start = static_cast<uint16_t>(spans_[i].start);
    detail.spans[i].last = static_cast<uint8_t>(spans_[i].last);
  }
  detail.steps = steps_;
  detail.result = Result();
  detail.restart = restart_;
  detail.spanAfterEnd = held_ > 0 && afterEnd_[0];
  return detail;
}

template <typename TreeStep, bool kTrackStarts>
void Matcher<TreeStep, kTrackStarts>::NoteRestart() {
  if constexpr (!kTrackStarts) return;
  // The word the walk is in as it first meets the text's end, and the one
  // before it; a word that starts at the text's end (after a leaf) is none.
  // A shorter word that may still end one of them (a fallback the end's
  // failure could go back to) moves the restart to that word's start, so
  // that a walk from there can take it.
  auto live = [&](int f) { return f != kUnset && f <= text_.length && text_.length <= f + 7; };
  int n = startCount_;
  while (n > startLow_ && starts_[(n - 1) & 7] >= text_.length) --n;
  if (n - 2 >= startLow_) --n;
  while (n - 1 > startLow_ && ((live(fallback1) && starts_[(n - 1) & 7] >= fallback1) ||
                               (live(fallback2) && starts_[(n - 1) & 7] >= fallback2)))
    --n;
  if (n - 1 >= startLow_) restart_ = starts_[(n - 1) & 7];
}

template <typename TreeStep, bool kTrackStarts>
typename Matcher<TreeStep, kTrackStarts>::Step Matcher<TreeStep, kTrackStarts>::NextWord() {
  if (held_ == 2) return Step::Finish;
  atBoundary = true;
  node = kNoNode;
  if (wordStart != kUnset && p_ <= wordStart) {
    // A backward restart.
    furthestStart = wordStart;
    savedFurthest = furthest;
  }
  wordStart = p_;
  if constexpr (!kTrackStarts) return Step::NextByte;
  while (startCount_ > startLow_ && starts_[(startCount_ - 1) & 7] >= p_) --startCount_;
  if (startCount_ - startLow_ == 8) ++startLow_;  // the oldest is written over
  starts_[startCount_++ & 7] = p_;
  return Step::NextByte;
}

template <typename TreeStep, bool kTrackStarts>
typename Matcher<TreeStep, kTrackStarts>::Step Matcher<TreeStep, kTrackStarts>::NextByte() {
  const uint8_t c = text_[p_];
  ++p_;
  if (c == 0) {
    if (!readEnd_) NoteRestart();
    readEnd_ = true;
    if (atBoundary) {
      Trim();
      return Step::Finish;
    }
    --p_;
    return Step::Fail;
  }
  if (IsEnglishLetter(c)) {
    // Recorded whatever atBoundary says: an English run replaces an
    // unfinished Thai word.
    if (englishStart == kUnset) englishStart = p_ - 1;
    if (!IsEnglishContinuation(text_[p_])) {
      --p_;
      wordStart = englishStart;
      Record(wordStart, p_);
      englishStart = kUnset;
    }
  }
  const int k = LetterCode(c);
  if (k < 0) {
    if (!atBoundary) {
      p_ -= 2;
      return Step::Fail;
    }
    // ฯลฯ and ฯพณฯ are stepped over as wholes.
    if (c == kPaiyannoi && text_[p_] == kLoLing && text_[p_ + 1] == kPaiyannoi) {
      p_ += 2;
    } else if (c == kPaiyannoi && text_[p_] == kPhoPhan && text_[p_ + 1] == kNoNen &&
               text_[p_ + 2] == kPaiyannoi) {
      p_ += 3;
    }
    if (held_ > 0) return Step::Finish;
    fallback1 = fallback2 = kUnset;
    return Step::NextWord;
  }
  node = node == kNoNode ? FirstLetterNode(d_, k) : next_(d_, node, listMode, k);
  if (node == kNoNode) {
    --p_;
    return Step::Fail;
  }
  const uint8_t b = next_.Kind(d_, node);  // only its list and end bits count
  listMode = (b & kNodeList) != 0;
  atBoundary = false;
  if ((b & (kNodeList | kNodeEnd)) == (kNodeList | kNodeEnd)) {
    // A word ends here and may go on: a fallback, if a word may begin next.
    if (IsStarter(text_[p_])) {
      atBoundary = true;
      fallback2 = fallback1;
      fallback1 = p_;
    }
    Trim();
    return Step::NextByte;
  }
  if (b & kNodeEnd) {
    // Leaf: the word ends, but only before a starter.
    if (!IsStarter(text_[p_])) return Step::Fail;
    leafEnd = p_;
    Trim();
    return Step::NextWord;
  }
  return Step::NextByte;
}

// A word of the tree ends here: the last span gives up what lies from the
// word's start on. When the word starts at or before the span's own start,
// nothing of the span is left (the 8-bit length would run below zero), so
// the span is dropped; the bytes after the word are matched again anyway.
template <typename TreeStep, bool kTrackStarts>
void Matcher<TreeStep, kTrackStarts>::Trim() {
  if (held_ == 0) return;
  Span& s = spans_[held_ - 1];
  if (s.start + s.last < wordStart) return;
  if (wordStart <= s.start) {
    --held_;
    return;
  }
  s.last = wordStart - 1 - s.start;
}

// A stretch ending before its start (reachable when the start was moved to
// a later leaf word) is recorded as the one byte at its start. Only two
// spans are held; the second only serves to stop the matcher.
template <typename TreeStep, bool kTrackStarts>
void Matcher<TreeStep, kTrackStarts>::Record(int start, int end) {
  if (held_ == 2) return;
  if constexpr (kTrackStarts) afterEnd_[held_] = readEnd_;
  spans_[held_++] = Span{start, end < start ? 0 : end - start};
}

template <typename TreeStep, bool kTrackStarts>
typename Matcher<TreeStep, kTrackStarts>::Step Matcher<TreeStep, kTrackStarts>::Fail() {
  int& p = p_;
  if (fallback1 != kUnset && (p > fallback1 + 7 || p < fallback1)) {
    fallback1 = fallback2 = kUnset;
  }
  if (fallback1 != kUnset) {
    furthest = p;
    furthestStart = wordStart;
    if (p == fallback1) {
      fallback1 = fallback2;
      fallback2 = kUnset;
    } else {
      p = fallback1;
      fallback1 = kUnset;
    }
    return Step::NextWord;
  }
  if (fallback2 != kUnset) {
    if (p >= furthest) {
      furthest = p;
      furthestStart = wordStart;
    }
    p = fallback2;
    fallback2 = kUnset;
    return Step::NextWord;
  }
  if (furthest != kUnset && p > furthest) {
    const int q = furthest;
    furthest = p;
    furthestStart = wordStart;
    p = q;
    return Step::NextWord;
  }
  // The stretch is given up.
  if (p <= furthest) {
    p = furthest;
    int w = wordStart;
    if (w <= furthestStart) {
      w = furthestStart;
      wordStart = furthestStart;
      if (savedFurthest != kUnset) p = savedFurthest;
    }
    if (w <= leafEnd) wordStart = leafEnd;
  }
  if (held_ > 0) {
    Span& s = spans_[held_ - 1];
    if (s.start + s.last + 1 >= wordStart) {
      // Joins the previous span, up to and including the next starter;
      // bytes below 0xA1 are passed over uncounted.
      if constexpr (kTrackStarts) afterEnd_[held_ - 1] = afterEnd_[held_ - 1] || readEnd_;
      p = s.start + s.last;
      do {
        ++p;
        if (text_[p] >= 0xA1) ++s.last;
      } while (!IsStarter(text_[p]));
      return Step::Resume;
    }
  }
  if (p < wordStart) p = wordStart;  // see Record
  Record(wordStart, p);
  if (p == wordStart) {
    ++p;
    return Step::NextWord;
  }
  return Step::Resume;
}

template <typename TreeStep, bool kTrackStarts>
typename Matcher<TreeStep, kTrackStarts>::Step Matcher<TreeStep, kTrackStarts>::Resume() {
  // Back to the last starter inside the stretch; the byte before the text
  // counts as one.
  int q = p_;
  while (!IsStarter(text_[q])) --q;
  if (q > wordStart) {
    p_ = q;
  } else {
    ++p_;
  }
  return Step::NextWord;
}

// The first span, cut to the text: a span that reaches over the terminator
// ends before it, one that lies wholly beyond it is no span.
template <typename TreeStep, bool kTrackStarts>
uint16_t Matcher<TreeStep, kTrackStarts>::Result() const {
  if (held_ == 0) return 0;
  int start = spans_[0].start;
  int end = start + spans_[0].last;
  if (start < 0) start = 0;
  if (end >= text_.length) end = text_.length - 1;
  if (start > end) return 0;
  return static_cast<uint16_t>(start | (end - start + 1) << 8);
}

}  // namespace

MatchDetail MatchTextDetail(const Dictionary& d, const uint8_t* text) {
  return Matcher<OwnStep>(d, text).Run();
}

uint16_t MatchText(const Dictionary& d, const uint8_t* text) {
  return Matcher<OwnStep, false>(d, text).Run().result;
}

MatchDetail MatchTextDetailWith(const Dictionary& d, const uint8_t* text, NextLetterStep step) {
  return Matcher<GivenStep>(d, text, GivenStep{step}).Run();
}

}  // namespace speller
