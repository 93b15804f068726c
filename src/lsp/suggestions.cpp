/*
 * Works out the replacements for a stop and the text that shows them, and keeps the answers by
 * key. Request queues a job, Work computes it on the object's own thread, and Get computes at once
 * on the caller's thread when no answer is kept. checkerLock_ lets one of the two use the checker
 * at a time, while mutex_ guards the queue, the answers and the flags. Where both are held,
 * checkerLock_ is taken first; the opposite order could deadlock.
 */
#include "lsp/suggestions.h"

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "check/text_codes.h"
#include "lsp/position_encoding.h"
#include "text/thai_chars.h"

namespace speller::lsp {
namespace {

constexpr size_t kMaxAnswers = 100000;

// Positions in lines, stops and fixes count code points, not bytes: "กา" is 6 bytes but 2
// positions.
size_t CharactersIn(std::string_view utf8) { return UnitsOfBytes(utf8, utf8.size(), PositionEncoding::Utf32); }

// A vowel or mark that stands on the letter before it, or SARA AM: a
// stretch that starts with one would show a mark with no letter.
bool IsCellMark(uint8_t tis) { return IsNonSpacingMark(tis) || tis == 0xD3; }

// A replacement cut down to what it changes, yet never less than the stop.
Fix Narrow(const CheckLine& line, const Replacement& r, const CheckStop& stop) {
  // The common start and end are compared as bytes, then each is drawn back to a character
  // boundary, since Thai letters share their leading UTF-8 bytes. "recieve" to "receive" shares
  // "rec" and "ve", which leaves "ei" for positions 3 to 5.
  const std::string_view word = line.Raw(r.from, r.to);
  const std::string_view text = r.text;
  size_t a = 0;
  while (a < word.size() && a < text.size() && word[a] == text[a]) ++a;
  while (a > 0 && a < word.size() && IsContinuation(word[a])) --a;
  // The end may not reach into the start already matched: for "aa" to "aaa" the start takes both
  // letters, so b stays 0 and the fix inserts one "a".
  size_t b = 0;
  while (b < word.size() - a && b < text.size() - a && word[word.size() - 1 - b] == text[text.size() - 1 - b]) ++b;
  while (b > 0 && IsContinuation(word[word.size() - b])) --b;
  Fix f;
  f.from = uint32_t(r.from + CharactersIn(word.substr(0, a)));
  f.to = uint32_t(r.to - CharactersIn(word.substr(word.size() - b)));
  f.text.assign(text.substr(a, text.size() - a - b));
  // Where the cut went inside the stop, the unchanged characters are put back on both sides. With
  // a stop over all of "recieve", "ei" grows to "receive" again.
  const size_t stopEnd = stop.start + stop.length;
  if (f.from > stop.start) {
    f.text.insert(0, line.Raw(stop.start, f.from));
    f.from = uint32_t(stop.start);
  }
  if (f.to < stopEnd) {
    f.text.append(line.Raw(f.to, stopEnd));
    f.to = uint32_t(stopEnd);
  }
  return f;
}

}  // namespace

// std::hash promises equal values only within one run of the program, so keys are not for storing.
uint64_t ContextKey(std::string_view context) { return std::hash<std::string_view>()(context); }

uint64_t StopKey(uint64_t contextKey, const CheckStop& stop) {
  uint64_t k = contextKey ^ 0x9E3779B97F4A7C15ull;
  // The rounds depend on their order, so start 2, length 3 is mixed differently from start 3,
  // length 2.
  for (const uint64_t v : {uint64_t(stop.start), uint64_t(stop.length), uint64_t(stop.kind)}) {
    k ^= v + 0x9E3779B97F4A7C15ull + (k << 6) + (k >> 2);
    k *= 0xFF51AFD7ED558CCDull;
  }
  return k;
}

SuggestionAnswer AnswerOf(Checker& checker, std::string_view context, const CheckStop& stop, int most) {
  SuggestionAnswer answer;
  CheckLine line;
  DecodeLine(context, TextCode::Utf8, line);
  // A stop that runs past the decoded line gets an empty answer before the checker is asked.
  if (most <= 0 || stop.start + stop.length > line.length) return answer;
  const std::vector<Replacement> replacements = checker.Suggest(line, stop, most);
  if (replacements.empty()) return answer;
  // The leftmost start of a replaced word, which bounds how far the shown stretch may grow to the
  // left.
  size_t wordFrom = line.length;
  for (const Replacement& r : replacements) {
    answer.fixes.push_back(Narrow(line, r, stop));
    wordFrom = std::min(wordFrom, r.from);
  }
  // The stretch the message shows: what every suggestion changes, from a
  // whole cell on.
  size_t from = answer.fixes[0].from, to = answer.fixes[0].to;
  for (const Fix& f : answer.fixes) from = std::min<size_t>(from, f.from), to = std::max<size_t>(to, f.to);
  auto shownOf = [&](const Fix& f, size_t a, size_t b) {
    return std::string(line.Raw(a, f.from)) + f.text + std::string(line.Raw(f.to, b));
  };
  // A fix can begin with a mark even where the line itself does not, so the texts to be shown are
  // tested as well as the line.
  bool markFirst = false;
  for (const Fix& f : answer.fixes) {
    const std::string s = shownOf(f, from, to);
    const auto step = DecodeUtf8(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    const int tis = step.length > 0 ? TisByteOf(step.codePoint) : -1;
    markFirst = markFirst || (tis >= 0 && IsCellMark(uint8_t(tis)));
  }
  // After one step left, every shown text begins with the line's own character at from, so
  // markFirst has done its work and line.block alone decides whether to go on.
  while (from > wordFrom && (markFirst || IsCellMark(line.block[from]))) {
    --from;
    markFirst = false;
  }
  answer.from = uint32_t(from);
  answer.to = uint32_t(to);
  // The stretch is named only when it differs from the stop.
  if (from != stop.start || to != stop.start + stop.length)
    answer.shown = " (in «" + std::string(line.Raw(from, to)) + "»)";
  answer.shown += ":";
  for (size_t i = 0; i < answer.fixes.size(); ++i) answer.shown += (i ? ", " : " ") + shownOf(answer.fixes[i], from, to);
  return answer;
}

namespace {

std::string_view Characters(std::string_view utf8, size_t from, size_t to) {
  const size_t a = ByteOfUnits(utf8, from, PositionEncoding::Utf32), b = ByteOfUnits(utf8, to, PositionEncoding::Utf32);
  return utf8.substr(a, b - a);
}

}  // namespace

std::string Stretch(std::string_view context, const SuggestionAnswer& a) {
  return std::string(Characters(context, a.from, a.to));
}

// i must be below fixes.size(), and context must be the text the answer was made from, since the
// positions are counted in it anew.
std::string FixedStretch(std::string_view context, const SuggestionAnswer& a, size_t i) {
  const Fix& f = a.fixes[i];
  return std::string(Characters(context, a.from, f.from)) + f.text + std::string(Characters(context, f.to, a.to));
}

// The thread may run Work before the constructor ends, so the members Work uses must be declared
// ahead of thread_.
Suggestions::Suggestions(int wakeFd) : wakeFd_(wakeFd), thread_([this] { Work(); }) {}

Suggestions::~Suggestions() {
  {
    // Set under the mutex, or the worker could test stop_, miss the notification and sleep on. The
    // lock is released before join, because the worker needs it to finish.
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wanted_.notify_all();
  thread_.join();
}

void Suggestions::Reset(Checker* checker, int most) {
  const std::lock_guard<std::mutex> lock(mutex_);
  checker_ = checker;
  most_ = most;
  // An answer still being computed by Work carries the old number and is dropped there. This takes
  // mutex_ alone and does not wait for that computation.
  ++generation_;
  answers_.clear();
  queue_.clear();
  queued_.clear();
}

void Suggestions::Request(uint64_t key, std::shared_ptr<const std::string> context, const CheckStop& stop,
                          bool urgent) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The insert into queued_ comes last, so a key is marked only if its job is really queued. A
    // key already waiting keeps its place, even if asked again as urgent.
    if (most_ <= 0 || !context || answers_.count(key) || !queued_.insert(key).second) return;
    Job job{key, std::move(context), stop};
    if (urgent)
      queue_.push_front(std::move(job));
    else
      queue_.push_back(std::move(job));
  }
  wanted_.notify_one();
}

// The caller holds mutex_. A full store is emptied whole, and later requests fill it again.
void Suggestions::Keep(uint64_t key, SuggestionAnswer answer) {
  if (answers_.size() >= kMaxAnswers) answers_.clear();
  answers_.insert_or_assign(key, std::move(answer));
}

SuggestionAnswer Suggestions::Get(uint64_t key, std::string_view context, const CheckStop& stop) {
  {
    const View view(*this);
    if (const SuggestionAnswer* a = view.Find(key)) return *a;
  }
  // This may wait for the job Work is computing. Without a checker the empty answer is returned
  // but not kept.
  const std::lock_guard<std::mutex> hold(checkerLock_);
  const Asked asked = Current();
  SuggestionAnswer answer;
  if (!asked.checker) return answer;
  answer = AnswerOf(*asked.checker, context, stop, asked.most);
  const std::lock_guard<std::mutex> lock(mutex_);
  Keep(key, answer);
  return answer;
}

Suggestions::Asked Suggestions::Current() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return {checker_, most_, generation_};
}

bool Suggestions::TakeNews(bool* waiting) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const bool news = news_;
  news_ = false;
  *waiting = busy_ || !queue_.empty();
  return news;
}

void Suggestions::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wanted_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      queued_.erase(job.key);
      // Get may have answered this key while the job waited in the queue.
      if (answers_.count(job.key)) continue;
      busy_ = true;
    }
    SuggestionAnswer answer;
    Asked asked;
    {
      const std::lock_guard<std::mutex> hold(checkerLock_);
      asked = Current();
      if (asked.checker) answer = AnswerOf(*asked.checker, *job.context, job.stop, asked.most);
    }
    bool wake = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
      // If Reset came after Current, say generation 3 against 4 now, the answer belongs to the old
      // checker or limit and is thrown away.
      if (asked.generation == generation_) {
        Keep(job.key, std::move(answer));
        // One byte serves all answers until TakeNews clears news_; only the first of them writes
        // to the descriptor.
        wake = !news_;
        news_ = true;
      }
    }
    if (wake && wakeFd_ >= 0) {
      const char byte = 1;
      [[maybe_unused]] const ssize_t n = write(wakeFd_, &byte, 1);  // a full pipe has a wake-up in it already
    }
  }
}

}  // namespace speller::lsp
