// The suggestions of stops, worked out on a thread of their own: a
// suggestion costs far more than finding the stops, so the diagnostics go
// out at once and their messages gain the suggestions when they are ready.
// A stop's suggestions depend on the word that holds it and the characters
// just around it (its context), so every stop with the same context shares
// one answer, kept in a cache.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/checker.h"
#include "check/line_source.h"

namespace speller::lsp {

// Words longer than this many characters get no suggestions (their context
// would be a copy of a long run for every stop in it).
inline constexpr size_t kMaxSuggestedToken = 256;

// The context of a stop: the word the checker's suggestions replace and a
// character either side, with the stop's place in it; *base is where it
// starts in the line. Empty when the stop has no letter or its word is too
// long to be worth suggestions for.
std::string SuggestionContext(const CheckLine& line, const CheckStop& stop, uint32_t* base);

// One suggestion as an edit: the context's characters [from, to) become
// `text`. The edit always covers the whole stop, so a quick fix replaces at
// least the range the diagnostic shows.
struct Fix {
  uint32_t from = 0;
  uint32_t to = 0;
  std::string text;
};

struct SuggestionAnswer {
  std::vector<Fix> fixes;  // best first
  // How they are shown: the stretch every fix changes, from a whole cell
  // on, and what each fix makes of it.
  std::string stretch;
  std::vector<std::string> texts;
  // The message's part: " (in «stretch»): one, two" (the stretch named
  // where it is more than the stop), or empty for none.
  std::string shown;
};

// Works a context's answer out now; the caller holds checkerLock().
SuggestionAnswer AnswerOf(Checker& checker, const std::string& context, int most);

class Suggestions {
 public:
  // wakeFd: written a byte when new answers are ready (the server polls it).
  explicit Suggestions(int wakeFd);
  ~Suggestions();
  Suggestions(const Suggestions&) = delete;
  Suggestions& operator=(const Suggestions&) = delete;

  // The checker to ask and how many suggestions; the old answers go. The
  // caller holds checkerLock().
  void Reset(Checker* checker, int most);
  // The lock the thread holds while it asks the checker: the server takes
  // it before it changes the checker or its personal words.
  std::mutex& checkerLock() { return checkerLock_; }

  // The answers ready so far, held still while the view lives.
  class View {
   public:
    explicit View(Suggestions& s) : lock_(s.mutex_), answers_(s.answers_) {}
    const SuggestionAnswer* Find(const std::string& context) const {
      const auto it = answers_.find(context);
      return it == answers_.end() ? nullptr : &it->second;
    }

   private:
    std::unique_lock<std::mutex> lock_;
    const std::unordered_map<std::string, SuggestionAnswer>& answers_;
  };
  View Answers() { return View(*this); }

  // The answer for a context, if one is ready (copied out).
  bool Find(const std::string& context, SuggestionAnswer* answer);
  bool Ready(const std::string& context);
  // Asks for an answer; urgent ones (a line just typed) go first.
  void Request(const std::string& context, bool urgent);
  // The answer now, worked out on the calling thread if it is not ready.
  SuggestionAnswer Get(const std::string& context);
  // Answers arrived since the last call; and whether work is still waiting.
  bool TakeNews(bool* waiting);

 private:
  void Work();

  int wakeFd_;
  std::mutex checkerLock_;
  std::mutex mutex_;  // everything below
  std::condition_variable wanted_;
  Checker* checker_ = nullptr;
  int most_ = 0;
  uint64_t generation_ = 0;  // answers of an older checker are dropped
  std::deque<std::string> queue_;
  std::unordered_set<std::string> queued_;
  std::unordered_map<std::string, SuggestionAnswer> answers_;
  bool news_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace speller::lsp
