#include "lsp/suggestions.h"

#include <unistd.h>

#include <algorithm>

#include "check/text_codes.h"
#include "text/thai_chars.h"

namespace speller::lsp {
namespace {

constexpr size_t kHeader = 9;  // the stop's start and length (32 bits each) and its kind
constexpr size_t kMaxAnswers = 100000;

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char(uint8_t(v >> (8 * i))));
}
uint32_t Get32(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s[at + size_t(i)])) << (8 * i);
  return v;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
size_t CharactersIn(std::string_view utf8) {
  return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

// A vowel or mark that stands on the letter before it, or SARA AM: a
// stretch that starts with one would show a mark with no letter.
bool IsCellMark(uint8_t tis) { return IsNonSpacingMark(tis) || tis == 0xD3; }

// The line a context stands for, and its stop.
bool LineOfContext(const std::string& context, CheckLine& line, CheckStop* stop) {
  if (context.size() <= kHeader) return false;
  stop->start = Get32(context, 0);
  stop->length = Get32(context, 4);
  stop->kind = StopKind(uint8_t(context[8]));
  DecodeLine(TisToCode(std::string_view(context).substr(kHeader), TextCode::Utf8), TextCode::Utf8, line);
  return stop->start + stop->length <= line.length;
}

// A replacement of the whole word cut down to what it changes, yet never
// less than the stop.
Fix Narrow(const CheckLine& line, const Replacement& r, const CheckStop& stop) {
  const std::string_view word = line.Raw(r.from, r.to);
  const std::string_view text = r.text;
  size_t a = 0;
  while (a < word.size() && a < text.size() && word[a] == text[a]) ++a;
  while (a > 0 && a < word.size() && IsContinuation(word[a])) --a;
  size_t b = 0;
  while (b < word.size() - a && b < text.size() - a && word[word.size() - 1 - b] == text[text.size() - 1 - b]) ++b;
  while (b > 0 && IsContinuation(word[word.size() - b])) --b;
  Fix f;
  f.from = uint32_t(r.from + CharactersIn(word.substr(0, a)));
  f.to = uint32_t(r.to - CharactersIn(word.substr(word.size() - b)));
  f.text.assign(text.substr(a, text.size() - a - b));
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

std::string SuggestionContext(const CheckLine& line, const CheckStop& stop, uint32_t* base) {
  size_t at = stop.start;
  const size_t end = std::min(stop.start + stop.length, line.length);
  while (at < end && !IsTokenByte(line.block[at])) ++at;
  if (at >= end) return {};
  size_t from, to;
  TokenAround(line, at, &from, &to);
  if (to - from > kMaxSuggestedToken) return {};
  size_t cs = std::min(stop.start, from);
  if (cs > 0) --cs;
  size_t ce = std::max(to, end);
  if (ce < line.length) ++ce;
  std::string context;
  context.reserve(kHeader + ce - cs);
  Put32(context, uint32_t(stop.start - cs));
  Put32(context, uint32_t(stop.length));
  context.push_back(char(stop.kind));
  context.append(reinterpret_cast<const char*>(line.block.data() + cs), ce - cs);
  *base = uint32_t(cs);
  return context;
}

SuggestionAnswer AnswerOf(Checker& checker, const std::string& context, int most) {
  SuggestionAnswer answer;
  CheckLine line;
  CheckStop stop;
  if (most <= 0 || !LineOfContext(context, line, &stop)) return answer;
  const std::vector<Replacement> replacements = checker.Suggest(line, stop, most);
  if (replacements.empty()) return answer;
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
  bool markFirst = false;
  for (const Fix& f : answer.fixes) {
    const std::string s = shownOf(f, from, to);
    const auto step = DecodeUtf8(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    const int tis = step.length > 0 ? TisByteOf(step.codePoint) : -1;
    markFirst = markFirst || (tis >= 0 && IsCellMark(uint8_t(tis)));
  }
  while (from > wordFrom && (markFirst || IsCellMark(line.block[from]))) {
    --from;
    markFirst = false;
  }
  answer.stretch = line.Raw(from, to);
  if (from != stop.start || to != stop.start + stop.length) answer.shown = " (in «" + answer.stretch + "»)";
  answer.shown += ":";
  for (const Fix& f : answer.fixes) {
    answer.texts.push_back(shownOf(f, from, to));
    answer.shown += (answer.texts.size() > 1 ? ", " : " ") + answer.texts.back();
  }
  return answer;
}

Suggestions::Suggestions(int wakeFd) : wakeFd_(wakeFd), thread_([this] { Work(); }) {}

Suggestions::~Suggestions() {
  {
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
  ++generation_;
  answers_.clear();
  queue_.clear();
  queued_.clear();
}

bool Suggestions::Find(const std::string& context, SuggestionAnswer* answer) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = answers_.find(context);
  if (it == answers_.end()) return false;
  *answer = it->second;
  return true;
}

bool Suggestions::Ready(const std::string& context) {
  const std::lock_guard<std::mutex> lock(mutex_);
  return answers_.count(context) != 0;
}

void Suggestions::Request(const std::string& context, bool urgent) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (most_ <= 0 || answers_.count(context) || !queued_.insert(context).second) return;
    if (urgent)
      queue_.push_front(context);
    else
      queue_.push_back(context);
  }
  wanted_.notify_one();
}

SuggestionAnswer Suggestions::Get(const std::string& context) {
  SuggestionAnswer answer;
  if (Find(context, &answer)) return answer;
  const std::lock_guard<std::mutex> hold(checkerLock_);
  Checker* checker;
  int most;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    checker = checker_;
    most = most_;
  }
  if (!checker) return answer;
  answer = AnswerOf(*checker, context, most);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (answers_.size() >= kMaxAnswers) answers_.clear();
  answers_.emplace(context, answer);
  return answer;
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
    std::string context;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wanted_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      context = std::move(queue_.front());
      queue_.pop_front();
      queued_.erase(context);
      if (answers_.count(context)) continue;
      busy_ = true;
    }
    SuggestionAnswer answer;
    uint64_t generation;
    {
      const std::lock_guard<std::mutex> hold(checkerLock_);
      Checker* checker;
      int most;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        checker = checker_;
        most = most_;
        generation = generation_;
      }
      if (checker) answer = AnswerOf(*checker, context, most);
    }
    bool wake = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
      if (generation == generation_) {
        if (answers_.size() >= kMaxAnswers) answers_.clear();
        answers_.emplace(std::move(context), std::move(answer));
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
