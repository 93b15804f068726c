// The suggestions of stops, worked out on a thread of their own: a
// suggestion costs far more than finding the stops, so the diagnostics go
// out at once and their messages gain the suggestions when they are ready.
// A stop's suggestions depend on the text the checker read around it (its
// line, as checked) and the stop, so equal lines share their answers,
// which are kept by a 64-bit key of both.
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

// The key of a context's text, and of one stop in it.
uint64_t ContextKey(std::string_view context);
uint64_t StopKey(uint64_t contextKey, const CheckStop& stop);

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
  // The stretch every fix changes, from a whole cell on: the context's
  // characters [from, to). Many thousands of answers may be kept, so what
  // each fix makes of it is worked out when it is shown (FixedStretch).
  uint32_t from = 0, to = 0;
  // The message's part: " (in «stretch»): one, two" (the stretch named
  // where it is more than the stop), or empty for none.
  std::string shown;
};

// The stretch of an answer, as the context has it, and as fix i makes it.
std::string Stretch(std::string_view context, const SuggestionAnswer& a);
std::string FixedStretch(std::string_view context, const SuggestionAnswer& a, size_t i);

// Works the answer out now for the stop of the context (UTF-8 text as the
// checker read it); the caller holds the checker still.
SuggestionAnswer AnswerOf(Checker& checker, std::string_view context, const CheckStop& stop, int most);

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
    const SuggestionAnswer* Find(uint64_t key) const {
      const auto it = answers_.find(key);
      return it == answers_.end() ? nullptr : &it->second;
    }

   private:
    std::unique_lock<std::mutex> lock_;
    const std::unordered_map<uint64_t, SuggestionAnswer>& answers_;
  };
  View Answers() { return View(*this); }

  // Asks for the answer of a stop; urgent ones (a line just typed) go first.
  void Request(uint64_t key, std::shared_ptr<const std::string> context, const CheckStop& stop, bool urgent);
  // The answer now, worked out on the calling thread if it is not ready.
  SuggestionAnswer Get(uint64_t key, std::string_view context, const CheckStop& stop);
  // Answers arrived since the last call; and whether work is still waiting.
  bool TakeNews(bool* waiting);

 private:
  struct Job {
    uint64_t key = 0;
    std::shared_ptr<const std::string> context;
    CheckStop stop;
  };
  // The checker to ask now, with how many suggestions, and its generation.
  struct Asked {
    Checker* checker = nullptr;
    int most = 0;
    uint64_t generation = 0;
  };
  Asked Current();
  void Work();
  void Keep(uint64_t key, SuggestionAnswer answer);

  int wakeFd_;
  std::mutex checkerLock_;
  std::mutex mutex_;  // everything below
  std::condition_variable wanted_;
  Checker* checker_ = nullptr;
  int most_ = 0;
  uint64_t generation_ = 0;  // answers of an older checker are dropped
  std::deque<Job> queue_;
  std::unordered_set<uint64_t> queued_;
  std::unordered_map<uint64_t, SuggestionAnswer> answers_;
  bool news_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace speller::lsp
