// speller-check's checker: the dictionary (built in or from a file), the
// shared PERSDICT, the English checker and the suggestions, around the stop
// rules the F5 pass uses.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "check/line_source.h"
#include "check/personal_file.h"
#include "check/stop_kind.h"
#include "check/text_codes.h"
#include "check/thai_suggest.h"
#include "engine/engine.h"
#include "engine/word_list.h"
#include "platform/english_checker.h"
#include "spell/dictionary.h"
#include "spell/stop_finder.h"

namespace speller {

struct CheckerSetup {
  std::string dictionary;  // empty, th, th_TH or thai: the built-in one; otherwise a file
  std::string personal;    // PERSDICT to use; empty: where every front end finds it (platform/persdict_place.h)
  std::string english = "on";  // on (SPELLER_ENGLISH or Debian's en_US), off, or a Hunspell base path
  // The editor's F5 exactly (Varnix.DCT, the seed's matcher and slices, its
  // rules and its suggestions) instead of the engine.
  bool asEditor = false;
  bool unknown = true;  // false: no stops of the unknown kind, only likely slips
  // The engine's word list: a file (empty: Varnix-full.dict beside the
  // program, then in the installed data folder), or bytes in memory that
  // outlive the checker (a browser's fetch), which win when given.
  std::string words;
  std::span<const uint8_t> wordBytes;
};

// Latin words through Hunspell, each word asked once.
// What Hunspell said of each Latin word so far, shared by the threads.
class EnglishAnswers {
 public:
  std::optional<bool> Find(const std::string& word) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = known_.find(word);
    if (it == known_.end()) return std::nullopt;
    return it->second;
  }
  void Keep(const std::string& word, bool ok) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (known_.size() < 200000) known_.emplace(word, ok);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, bool> known_;
};

// Latin words through Hunspell, each word asked once. The dictionary is
// loaded on a thread of its own while the input is opened and read; any
// thread may ask, one at a time.
class EnglishWords final : public LatinWordChecker {
 public:
  EnglishWords(std::string dictionaryBase, EnglishAnswers& answers);
  ~EnglishWords() override { Ready(); }
  bool present() const { return checker_.present(); }
  bool Accepts(std::span<const uint8_t> word) override;
  // Whether a question is answered without waiting for the dictionary's load.
  bool loaded() const { return loaded_.load(std::memory_order_acquire); }
  // What Accepts says, when that needs no wait for the load: a word asked
  // before, or any word once the dictionary is loaded.
  std::optional<bool> Known(std::span<const uint8_t> word);
  std::vector<std::string> Suggest(std::string_view word, int most) {
    const std::lock_guard<std::mutex> lock(mutex_);
    Ready();
    return checker_.Suggest(word, most);
  }
  // Asks Hunspell about the words of the input ahead of the check, on a
  // thread of its own (a file that can be read twice only, from `from`),
  // until the input is read or `stop`: the Latin runs of the editor's
  // rules, or the English words of UTF-8 text (latinWords).
  void ReadAhead(int fd, off_t from, bool latinWords, const std::atomic<bool>& stop);

 private:
  void Ready() {
    if (loader_.joinable()) loader_.join();
  }
  bool Ask(const std::string& w);
  EnglishChecker checker_;
  std::thread loader_;
  std::atomic<bool> loaded_{false};
  std::mutex mutex_;  // one question at a time
  EnglishAnswers& answers_;
};

// The question the rules ask of a Latin word: a personal word (by
// Hunspell's rule for case) or a word Hunspell accepts.
class LatinWords final : public LatinWordChecker {
 public:
  LatinWords(const PersonalFile& personal, EnglishWords& english) : personal_(personal), english_(english) {}
  bool Accepts(std::span<const uint8_t> word) override {
    return personal_.HasWord(std::string_view(reinterpret_cast<const char*>(word.data()), word.size())) ||
           english_.Accepts(word);
  }

 private:
  const PersonalFile& personal_;
  EnglishWords& english_;
};

// Whether a -d name means the built-in dictionary rather than a file: empty,
// th, th_TH, thai or default.
bool IsBuiltInName(const std::string& name);

// Reads a dictionary file as the editor's loader does: 128 bytes of index
// at least, then up to 30000 bytes of tree (a short tree is zero behind).
bool ReadDictionaryFile(const std::string& path, Dictionary& d, std::string* error);
// The dictionary and word list built into speller-check.
void ReadBuiltInDictionary(Dictionary& d);
std::string_view BuiltInWordList();

// A stop of a line: the characters [start, start + length) of the line
// (of its piece, for a line checked in pieces) and the kind of word it is.
struct CheckStop {
  size_t start = 0;
  size_t length = 0;
  StopKind kind = StopKind::Unknown;
};

// A Latin word of a line that only Hunspell can judge, asked before its
// dictionary was loaded: the stop it is at, which stays unless Hunspell
// accepts the word, and the word's bytes as they are asked.
struct EnglishQuestion {
  size_t start = 0;  // of the stop
  std::string word;
};

// A suggestion: the characters [from, to) of the line replaced by `text`,
// which is in the line's code.
struct Replacement {
  size_t from = 0;
  size_t to = 0;
  std::string text;
};

// The checker the front ends share (speller-check's modes, the language
// server, the browser's page). Open it once; then FindStops and Suggest
// may be called for any line, on several threads at once. The personal
// words change (personal().Add, Accept) only while neither runs.
class Checker {
 public:
  // false with *error when the dictionary cannot be read. A PERSDICT that
  // cannot be read leaves *warning set and no personal words. Without the
  // English dictionary every Latin word passes, and englishNote() says so.
  bool Open(const CheckerSetup& setup, std::string* error, std::string* warning);
  const std::string& englishNote() const { return englishNote_; }

  // Every stop of a line, in order: the engine's (likely slips and unknown
  // Thai words, the Latin words Hunspell rejects outside web addresses,
  // file names and code), or with asEditor those the editor's F5 pass
  // would stop on with each dialog answered with Space. Characters without
  // a TIS-620 byte are never part of a stop.
  void FindStops(const CheckLine& line, std::vector<CheckStop>& stops);
  // The same without waiting for Hunspell's dictionary to load: a Latin
  // word only Hunspell can judge stays a stop, with its question in
  // *questions, until SettleEnglish. The rules walk the line the same
  // whatever Hunspell says, so the stops settled are FindStops's.
  void FindStops(const CheckLine& line, std::vector<CheckStop>& stops, std::vector<EnglishQuestion>* questions);
  // Asks Hunspell the questions (waiting for its dictionary) and takes out
  // the stops of the words it accepts; none are left in `questions`.
  void SettleEnglish(std::vector<CheckStop>& stops, std::vector<EnglishQuestion>& questions);
  // Whether Hunspell's dictionary is loaded (or there is none), so that
  // FindStops leaves no questions.
  bool englishLoaded() const { return !english_ || english_->loaded(); }

  // Suggestions for a stop, best first, at most `most`, each replacing the
  // whole word that holds the stop (its first character that is a letter),
  // a run of Thai letters and marks and Latin letters. A Thai stop of the
  // engine gets the engine's replacements of the stop and the letters
  // around it, worked out from the words near it, so that they cost the
  // same in a long line; there, where the run is longer than what the
  // engine read, each replaces only that part of it. All of a stop's
  // replacements replace the same stretch. None when the stop holds no
  // letter or nothing is found.
  std::vector<Replacement> Suggest(const CheckLine& line, const CheckStop& stop, int most);
  bool asEditor() const { return engine_ == nullptr; }

  // The token around position `at` of the line: [*from, *to). A token is a
  // run of Thai letters and marks and Latin letters, as the editor's rules
  // take one; but with the engine, in UTF-8 text, an English word is a
  // token of its own (CheckLine::latinWords) and the other runs hold Thai
  // alone. A position outside any token gives the position alone.
  void TokenAround(const CheckLine& line, size_t at, size_t* from, size_t* to) const;
  // Whether character `at` of the line belongs to a token.
  bool IsWordCharacter(const CheckLine& line, size_t at) const;

  PersonalFile& personal() { return personal_; }
  StopRules rules() { return StopRules{*dictionary_, personal_.words(), latin_.get(), nullptr, &personal_.index()}; }
  EnglishWords* english() { return english_.get(); }
  bool englishPresent() const { return english_ != nullptr; }
  const ThaiSuggester& thai();

 private:
  // Replacements for the token [from, to) of the line, which holds the
  // letter at `at`, as whole tokens in the code of the line.
  std::vector<std::string> TokenSuggestions(const CheckLine& line, size_t from, size_t to, size_t at, int most);
  // The English word of UTF-8 text that holds character `at`, where the
  // engine checks such words whole (the editor's rules cut them).
  const CharRange* LatinWordAt(const CheckLine& line, size_t at) const {
    return engine_ ? line.LatinWordAt(at) : nullptr;
  }

  std::unique_ptr<Dictionary> dictionary_ = std::make_unique<Dictionary>();
  PersonalFile personal_;
  EnglishAnswers answers_;
  std::unique_ptr<EnglishWords> english_;
  std::unique_ptr<LatinWords> latin_;
  std::string englishNote_;  // none without Hunspell: every Latin word passes

  // The stops of the editor's F5 pass (TIS-620 rules: the English words
  // of UTF-8 text are cut as the pass cuts them).
  void EditorStops(const CheckLine& line, std::vector<CheckStop>& stops, std::vector<EnglishQuestion>* questions);
  // The engine's stops on the Latin words of a line (kind English, before
  // those in web addresses, file names and code are taken out).
  void LatinStops(const CheckLine& line, std::vector<CheckStop>& stops, std::vector<EnglishQuestion>* questions);
  // The list stays as it is until the personal words change, which happens
  // only while no line is being checked.
  const WordList* PersonalList();
  // The engine, unless asEditor; its personal words are a word list made
  // from PERSDICT's, made again when those change.
  WordList engineWords_;
  std::unique_ptr<Engine> engine_;
  bool unknownShown_ = true;
  std::mutex personalMutex_;
  std::unique_ptr<WordList> personalList_;
  std::atomic<size_t> personalListWords_{size_t(-1)};

  std::once_flag thaiMade_;
  std::unique_ptr<WordRanks> ranks_;
  std::unique_ptr<ThaiSuggester> thai_;
};


}  // namespace speller
