#include "check/checker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "check/builtin_data.h"
#include "check/latin_letters.h"
#include "engine/line_tokens.h"
#include "engine/thai_text.h"
#include "platform/persdict_place.h"
#include "spell/dict_tree.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

// The lower bound leaves out the Latin letters, which are token bytes too.
bool IsThaiTokenByte(uint8_t b) { return b >= 0xA1 && IsTokenByte(b); }

// The part of a line the engine reads to suggest for the stop [start, end):
// a short line whole; of a longer one the stop with kAround bytes on either
// side, an edge that falls inside a run of Thai moved in to where the
// window's own reading of that run parts two words, kSkipped words in from
// the cut (the words next to a cut may be read otherwise than in the
// line). The engine reads the stop's run whole for each replacement it
// weighs, so a stop in a long run would otherwise cost as much more as its
// run is long.
ByteRange SuggestionWindow(const Engine& engine, std::span<const uint8_t> text, size_t start, size_t end) {
  constexpr size_t kShortLine = 1024, kAround = 160;
  constexpr size_t kSkipped = 2;
  if (text.size() <= kShortLine) return {0, text.size()};
  size_t a = start > kAround ? start - kAround : 0;
  size_t b = std::min(text.size(), end + kAround);
  if (a > 0 && IsThaiWordByte(text[a - 1]) && IsThaiWordByte(text[a])) {
    size_t runEnd = a;
    while (runEnd < start && IsThaiWordByte(text[runEnd])) ++runEnd;
    const std::vector<Piece> pieces = engine.ReadRun(text.subspan(a, runEnd - a));
    if (pieces.size() > kSkipped) a += pieces[kSkipped].start;
  }
  if (b < text.size() && IsThaiWordByte(text[b - 1]) && IsThaiWordByte(text[b])) {
    size_t runStart = b;
    while (runStart > end && IsThaiWordByte(text[runStart - 1])) --runStart;
    const std::vector<Piece> pieces = engine.ReadRun(text.subspan(runStart, b - runStart));
    if (pieces.size() > kSkipped) b = runStart + pieces[pieces.size() - 1 - kSkipped].end;
  }
  return {a, b};
}

// An empty result means no English check. The environment counts only when the choice is "on" or
// empty, so an explicit path or "off" wins over it.
std::string EnglishBase(const std::string& choice) {
  if (choice == "off") return {};
  if (choice != "on" && !choice.empty()) return choice;
  // The same rule as the machine's resident checker: SPELLER_ENGLISH, or
  // Debian's en_US.
  const char* env = std::getenv("SPELLER_ENGLISH");
  if (env && *env) return std::string(env) == "off" ? std::string() : std::string(env);
  return DefaultEnglishDictionary();
}

// Where the engine's word list is when none is named: beside the program,
// then in the data folder of an installed copy (share/tarnvalesk beside
// bin/), then in the current folder.
std::string FindEngineWords() {
  std::string self(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  std::vector<std::string> places;
  if (n > 0) {
    self.resize(size_t(n));
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    places.push_back(dir + kEngineDictionaryFileName);
    places.push_back(dir + "../share/tarnvalesk/" + kEngineDictionaryFileName);
  }
  places.push_back(kEngineDictionaryFileName);
  for (const std::string& p : places)
    if (access(p.c_str(), R_OK) == 0) return p;
  return places.front();
}

// Whether threads can be started: not in a web page built without workers,
// where the dictionary is loaded by the first question instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

std::string_view Chars(std::span<const uint8_t> bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The rules' question about a Latin word, asked without waiting for
// Hunspell's dictionary to load: a word only Hunspell can judge, and has
// not yet, is taken for wrong and noted. The rules walk on from a Latin
// word the same whether it is accepted or not.
class LatinWordsSoon final : public LatinWordChecker {
 public:
  LatinWordsSoon(const PersonalFile& personal, EnglishWords& english) : personal_(personal), english_(english) {}
  bool Accepts(std::span<const uint8_t> word) override {
    if (personal_.HasWord(Chars(word))) return true;
    if (const auto known = english_.Known(word)) return *known;
    noted_.push_back(word);
    return false;
  }
  // The question a stop at `at` of the rules' bytes waits for, if any.
  void Pair(std::span<const uint8_t> bytes, size_t at, size_t start, std::vector<EnglishQuestion>& questions) const {
    for (const std::span<const uint8_t>& w : noted_)
      if (w.data() == bytes.data() + at) {
        questions.push_back({start, std::string(Chars(w))});
        return;
      }
  }
  void Clear() { noted_.clear(); }

 private:
  const PersonalFile& personal_;
  EnglishWords& english_;
  std::vector<std::span<const uint8_t>> noted_;
};

}  // namespace

EnglishWords::EnglishWords(std::string dictionaryBase, EnglishAnswers& answers)
    : checker_(std::move(dictionaryBase)), answers_(answers) {
  if (checker_.present() && kThreads) {
    loader_ = std::thread([this] {
      checker_.Load();
      loaded_.store(true, std::memory_order_release);
    });
  } else {
    loaded_ = true;  // the first question loads it
  }
}

bool EnglishWords::Ask(const std::string& w) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (const auto known = answers_.Find(w)) return *known;
  Ready();
  const bool ok = checker_.CorrectUtf8(w);  // the words are ASCII or UTF-8
  answers_.Keep(w, ok);
  return ok;
}

// The resident checker's word buffer holds at most this many bytes of a
// word; past them a word is no word.
constexpr size_t kMostWordBytes = 255;

std::string AskedWord(std::span<const uint8_t> word) {
  return std::string(reinterpret_cast<const char*>(word.data()), std::min(word.size(), kMostWordBytes));
}

bool EnglishWords::Accepts(std::span<const uint8_t> word) {
  const std::string w = AskedWord(word);
  if (const auto known = answers_.Find(w)) return *known;
  return Ask(w);
}

std::optional<bool> EnglishWords::Known(std::span<const uint8_t> word) {
  const std::string w = AskedWord(word);
  if (const auto known = answers_.Find(w)) return known;
  if (!loaded()) return std::nullopt;
  return Ask(w);
}

void EnglishWords::ReadAhead(int fd, off_t from, bool latinWords, const std::atomic<bool>& stop) {
  // The Latin runs as the matcher reads them: an English letter, then any
  // bytes 0x41 to 0x7A (bytes below 0x80 are the same in the editor's
  // codes); or the English words of UTF-8 text, cut after a line's end so
  // that no word is cut.
  auto letter = [](uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); };
  auto ask = [&](const std::string& w) {
    if (!w.empty() && w.size() <= kMostWordBytes && !answers_.Find(w)) Ask(w);
  };
  std::vector<uint8_t> block(size_t(1) << 16);
  std::string word, text;
  off_t at = from;
  for (bool end = false; !end && !stop;) {
    ssize_t n;
    do n = pread(fd, block.data(), block.size(), at);
    while (n < 0 && errno == EINTR);
    end = n <= 0;
    if (n > 0) at += n;
    if (latinWords) {
      text.append(reinterpret_cast<const char*>(block.data()), size_t(std::max<ssize_t>(n, 0)));
      const size_t cut = end ? text.size() : text.rfind('\n') + 1;  // 0 without a line end
      if (cut == 0 && text.size() < (size_t(1) << 20)) continue;
      const size_t upTo = cut == 0 ? text.size() : cut;
      for (const LatinWordBytes& w : LatinWordsOf(std::string_view(text).substr(0, upTo))) {
        if (stop) return;
        ask(text.substr(w.from, w.to - w.from));
      }
      text.erase(0, upTo);
      continue;
    }
    for (ssize_t i = 0; i < n && !stop; ++i) {
      const uint8_t b = block[size_t(i)];
      if (!word.empty() ? (b >= 0x41 && b <= 0x7A) : letter(b)) {
        if (word.size() < kMostWordBytes) word.push_back(char(b));
        continue;
      }
      ask(word);
      word.clear();
    }
  }
}

bool ReadDictionaryFile(const std::string& path, Dictionary& d, std::string* error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  // One read may give less than asked, so this goes on until n bytes or the end of the file. A
  // short count is no error here; the callers judge it.
  auto readUpTo = [&](uint8_t* to, size_t n) -> ssize_t {
    size_t got = 0;
    while (got < n) {
      const ssize_t r = read(fd, to + got, n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return -1;
      if (r == 0) break;
      got += size_t(r);
    }
    return ssize_t(got);
  };
  std::array<uint8_t, kDictIndexBytes> index{};
  const ssize_t got = readUpTo(index.data(), index.size());
  if (got != kDictIndexBytes) {
    *error = path + (got < 0 ? std::string(": ") + std::strerror(errno) : ": shorter than a dictionary's index (128 bytes)");
    close(fd);
    return false;
  }
  DecodeDictIndex(index.data(), d);
  // Cleared before reading, so a short tree leaves no nodes of a dictionary loaded earlier into d.
  d.trie.fill(0);
  if (readUpTo(d.trie.data(), d.trie.size()) < 0) {
    *error = path + ": " + std::strerror(errno);
    close(fd);
    return false;
  }
  close(fd);
  return true;
}

void ReadBuiltInDictionary(Dictionary& d) {
  std::array<uint8_t, kDictIndexBytes> index{};
  std::copy_n(kBuiltInDictionary, std::min(kBuiltInDictionarySize, index.size()), index.begin());
  DecodeDictIndex(index.data(), d);
  d.trie.fill(0);
  if (kBuiltInDictionarySize > index.size())
    std::copy_n(kBuiltInDictionary + index.size(), std::min(kBuiltInDictionarySize - index.size(), d.trie.size()),
                d.trie.begin());
}

std::string_view BuiltInWordList() {
  return std::string_view(reinterpret_cast<const char*>(kBuiltInWordList), kBuiltInWordListSize);
}

bool IsBuiltInName(const std::string& name) {
  return name.empty() || name == "th" || name == "th_TH" || name == "thai" || name == "default";
}

bool Checker::Open(const CheckerSetup& setup, std::string* error, std::string* warning) {
  // Hunspell's dictionary takes the longest to load: its load begins first.
  const std::string base = EnglishBase(setup.english);
  if (!base.empty()) english_ = std::make_unique<EnglishWords>(base, answers_);
  const std::string& name = setup.dictionary;
  if (IsBuiltInName(name)) {
    ReadBuiltInDictionary(*dictionary_);
  } else if (!ReadDictionaryFile(name, *dictionary_, error)) {
    return false;
  }
  BuildChildTable(*dictionary_);  // the matcher's quick way to a node's children
  if (!setup.asEditor) {
    std::string why;
    const bool read = !setup.wordBytes.empty() ? engineWords_.Copy(setup.wordBytes, &why)
                                               : engineWords_.Map(setup.words.empty() ? FindEngineWords() : setup.words, &why);
    if (!read) {
      *error = why + " (the engine's word list; --as-editor checks without it)";
      return false;
    }
    engine_ = std::make_unique<Engine>(engineWords_);
    unknownShown_ = setup.unknown;
  }
  // -p names the file; otherwise it is where every front end finds it.
  std::string persdict = setup.personal;
  if (persdict.empty()) {
    const PersdictPlace place = FindPersdict([](const char* name) { return std::getenv(name); });
    persdict = place.path;
    if (place.kind == PersdictPlace::Kind::User) personal_.MakeFolderOnSave();
  }
  if (!personal_.Load(persdict, warning)) {
    // Checked without personal words; the message says why.
  }
  if (english_ && !english_->present()) {
    englishNote_ = "no English dictionary at " + base + " (.aff, .dic): Latin words are not checked";
    english_.reset();
  }
  if (english_) latin_ = std::make_unique<LatinWords>(personal_, *english_);
  return true;
}

const ThaiSuggester& Checker::thai() {
  // Made on the first suggestion: a check without them needs no ranks.
  std::call_once(thaiMade_, [this] {
    ranks_ = std::make_unique<WordRanks>(BuiltInWordList());
    thai_ = std::make_unique<ThaiSuggester>(*dictionary_, personal_.words(), *ranks_, &personal_.index());
  });
  return *thai_;
}

const WordList* Checker::PersonalList() {
  // Words are only ever added, so their number tells a changed list; the
  // lines of a check all find it unchanged without a lock.
  const std::vector<std::string>& words = personal_.words();
  if (words.size() == personalListWords_.load(std::memory_order_acquire)) return personalList_.get();
  const std::lock_guard<std::mutex> lock(personalMutex_);
  if (words.size() != personalListWords_.load(std::memory_order_relaxed)) {
    // A word longer than any the engine meets is left out: the list's
    // deletion keys cost the square of a word's length (one PERSDICT word
    // of a megabyte would take hours).
    constexpr size_t kLongestWord = 255;
    std::vector<WordEntry> entries;
    for (const std::string& w : words)
      if (!w.empty() && w.size() <= kLongestWord) entries.push_back({w, 0, 0});
    auto list = std::make_unique<WordList>();
    std::string error;
    if (entries.empty() || !list->Copy(BuildWordList(std::move(entries)), &error)) list.reset();
    personalList_ = std::move(list);
    personalListWords_.store(words.size(), std::memory_order_release);
  }
  return personalList_.get();
}

void Checker::FindStops(const CheckLine& line, std::vector<CheckStop>& stops) { FindStops(line, stops, nullptr); }

void Checker::FindStops(const CheckLine& line, std::vector<CheckStop>& stops,
                        std::vector<EnglishQuestion>* questions) {
  if (questions) questions->clear();
  if (!engine_) return EditorStops(line, stops, questions);
  stops.clear();
  // The Latin words as the editor's rules find them (Hunspell's verdict,
  // the personal words), outside web addresses, file names and code.
  std::vector<CheckStop> latin;
  const std::span<const uint8_t> text(line.block.data(), line.length);
  if (std::any_of(text.begin(), text.end(), [](uint8_t b) { return IsLatinLetter(b); }))
    LatinStops(line, latin, questions);
  const std::vector<ByteRange> skipped = latin.empty() ? std::vector<ByteRange>() : CodeLikeTokens(text);
  std::erase_if(latin, [&](const CheckStop& s) {
    return s.kind != StopKind::English || std::any_of(skipped.begin(), skipped.end(), [&](const ByteRange& r) {
             return s.start < r.end && r.start < s.start + s.length;
           });
  });
  if (questions)
    std::erase_if(*questions, [&](const EnglishQuestion& q) {
      return std::none_of(latin.begin(), latin.end(), [&](const CheckStop& s) { return s.start == q.start; });
    });
  Engine engine(*engine_);
  engine.SetPersonal(PersonalList());
  std::vector<EngineStop> thai;
  engine.FindStops(text, thai);
  size_t l = 0;
  for (const EngineStop& t : thai) {
    if (t.kind == EngineStopKind::Unknown && !unknownShown_) continue;
    while (l < latin.size() && latin[l].start < t.start) stops.push_back(latin[l++]);
    stops.push_back({t.start, t.length, t.kind == EngineStopKind::Slip ? StopKind::Slip : StopKind::Unknown});
  }
  while (l < latin.size()) stops.push_back(latin[l++]);
}

void Checker::SettleEnglish(std::vector<CheckStop>& stops, std::vector<EnglishQuestion>& questions) {
  for (const EnglishQuestion& q : questions) {
    const auto word = std::span(reinterpret_cast<const uint8_t*>(q.word.data()), q.word.size());
    if (latin_ && latin_->Accepts(word))
      std::erase_if(stops, [&](const CheckStop& s) { return s.start == q.start && s.kind == StopKind::English; });
  }
  questions.clear();
}

void Checker::LatinStops(const CheckLine& line, std::vector<CheckStop>& stops,
                         std::vector<EnglishQuestion>* questions) {
  stops.clear();
  if (line.latinWords.empty()) {
    // TIS-620 or the Kaset code: the Latin runs as the rules take them,
    // alone where that gives what the rules' walk through the line gives.
    std::optional<LatinWordsSoon> soon;
    if (questions && english_) soon.emplace(personal_, *english_);
    StopRules r = rules();
    if (soon) r.english = &*soon;
    std::vector<StopSpan> spans;
    if (!LatinStopsWithoutWalk(r, line.block, &spans)) return EditorStops(line, stops, questions);
    for (const StopSpan& s : spans) {
      stops.push_back({s.start, size_t(s.length), StopKind::English});
      if (soon) soon->Pair(line.block, s.start, s.start, *questions);
    }
    return;
  }
  // The English words of UTF-8 text, each whole; the rules see no Latin
  // letter there.
  for (const CharRange& w : line.latinWords) {
    const std::string_view word = line.Raw(w.from, w.to);
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(word.data()), word.size());
    std::optional<bool> ok = true;
    if (latin_ && word.size() > kMostWordBytes) {
      ok = false;
    } else if (latin_ && !questions) {
      ok = latin_->Accepts(bytes);
    } else if (latin_) {
      ok = personal_.HasWord(word) ? std::optional<bool>(true) : english_->Known(bytes);
    }
    if (ok == true) continue;
    stops.push_back({w.from, w.to - w.from, StopKind::English});
    if (!ok) questions->push_back({w.from, std::string(word)});
  }
}

void Checker::EditorStops(const CheckLine& line, std::vector<CheckStop>& stops,
                          std::vector<EnglishQuestion>* questions) {
  stops.clear();
  std::optional<LatinWordsSoon> soon;
  if (questions && english_) soon.emplace(personal_, *english_);
  StopRules r = rules();
  if (soon) r.english = &*soon;
  const std::span<const uint8_t> block(line.block);
  size_t at = 0;
  StopSpan stop;
  while (NextStop(r, block, at, &stop, &at)) {
    // Characters the rules do not know are never part of what is shown.
    size_t start = stop.start, end = std::min(stop.start + size_t(stop.length), line.length);
    while (start < end && block[start] == kNoTisByte) ++start;
    while (end > start && block[end - 1] == kNoTisByte) --end;
    if (end > start) {
      stops.push_back({start, end - start, IsLatinLetter(block[start]) ? StopKind::English : StopKind::Unknown});
      if (soon) soon->Pair(block, stop.start, start, *questions);
    }
    if (soon) soon->Clear();
  }
}

bool Checker::IsWordCharacter(const CheckLine& line, size_t at) const {
  if (at >= line.length) return false;
  if (LatinWordAt(line, at)) return true;
  return engine_ && line.code == TextCode::Utf8 ? IsThaiTokenByte(line.block[at]) : IsTokenByte(line.block[at]);
}

void Checker::TokenAround(const CheckLine& line, size_t at, size_t* from, size_t* to) const {
  *from = at, *to = at + 1;
  if (const CharRange* w = LatinWordAt(line, at)) {
    *from = w->from, *to = w->to;
    return;
  }
  // There every Latin letter belongs to an English word of its own.
  const bool thaiOnly = engine_ && line.code == TextCode::Utf8;
  const auto in = [&](uint8_t b) { return thaiOnly ? IsThaiTokenByte(b) : IsTokenByte(b); };
  if (at >= line.length || !in(line.block[at])) return;
  while (*from > 0 && in(line.block[*from - 1])) --*from;
  while (*to < line.length && in(line.block[*to])) ++*to;
}

std::vector<Replacement> Checker::Suggest(const CheckLine& line, const CheckStop& stop, int most) {
  std::vector<Replacement> out;
  if (engine_ && stop.kind != StopKind::English) {
    // The engine's own stop that the given one lies in (a front end may
    // name it by one of its letters), for the word it is likely a slip of.
    const std::span<const uint8_t> whole(line.block.data(), line.length);
    Engine engine(*engine_);
    engine.SetPersonal(PersonalList());
    const size_t stopEnd = std::min(stop.start + std::max<size_t>(stop.length, 1), line.length);
    const ByteRange window = SuggestionWindow(engine, whole, stop.start, stopEnd);
    const std::span<const uint8_t> text = whole.subspan(window.start, window.end - window.start);
    std::vector<EngineStop> thai;
    engine.FindStops(text, thai);
    const EngineStop* found = nullptr;
    for (const EngineStop& t : thai)
      if (t.start + window.start < stopEnd && stop.start < t.start + window.start + t.length) {
        found = &t;
        break;
      }
    if (!found) return out;
    // Each replaces the whole word that holds the stop, the rest of it as
    // it was written; in a long run only what the engine read of it, so
    // that a replacement is not as long as the line.
    size_t from, to;
    TokenAround(line, found->start + window.start, &from, &to);
    from = std::max(from, window.start), to = std::min(to, window.end);
    for (const EngineSuggestion& s : engine.Suggest(text, *found, most)) {
      const size_t a = s.from + window.start, b = s.to + window.start;
      if (a < from || b > to) continue;
      out.push_back({from, to, std::string(line.Raw(from, a)) + TisToCode(s.text, line.code) + std::string(line.Raw(b, to))});
    }
    return out;
  }
  size_t at = stop.start;
  const size_t end = std::min(stop.start + stop.length, line.length);
  while (at < end && !IsWordCharacter(line, at)) ++at;
  if (at >= end) return out;
  size_t from, to;
  TokenAround(line, at, &from, &to);
  if (LatinWordAt(line, at)) {
    // An English word of UTF-8 text, whole.
    const std::string_view word = line.Raw(from, to);
    if (english_ && word.size() <= kMostWordBytes)  // as LatinStops takes it
      for (std::string& w : english_->Suggest(word, most)) out.push_back({from, to, std::move(w)});
    return out;
  }
  for (std::string& t : TokenSuggestions(line, from, to, at, most)) out.push_back({from, to, std::move(t)});
  return out;
}

std::vector<std::string> Checker::TokenSuggestions(const CheckLine& line, size_t from, size_t to, size_t at,
                                                   int most) {
  std::vector<std::string> out;
  const TextCode code = line.code;
  const uint8_t b = line.block[at];
  // The part of the token the letter lies in: its Latin word or its Thai run.
  const bool latin = IsLatinLetter(b);
  auto same = [&](uint8_t c) { return latin ? IsLatinLetter(c) != 0 : IsThaiTokenByte(c); };
  if (!latin && !IsThaiTokenByte(b)) return out;
  size_t s = at, e = at + 1;
  while (s > from && same(line.block[s - 1])) --s;
  while (e < to && same(line.block[e])) ++e;
  // Suggestions are made for a word or a run of words, not for a stretch
  // longer than one of the pass's slices (or than the English checker's
  // word): their cost grows with its length.
  if (e - s > size_t(kCheckTextMax)) return out;
  const std::string prefix(line.Raw(from, s)), suffix(line.Raw(e, to));
  const std::string part(reinterpret_cast<const char*>(line.block.data() + s), e - s);
  if (latin) {
    if (!english_) return out;
    for (const std::string& w : english_->Suggest(part, most)) {
      std::string coded = w;
      if (code != TextCode::Utf8) {
        const auto tis = Utf8ToTis(w);
        if (!tis) continue;  // the file's code has no byte for it
        coded = TisToCode(*tis, code);
      }
      out.push_back(prefix + coded + suffix);
    }
    return out;
  }
  const uint8_t before = s > 0 ? line.block[s - 1] : 0;
  const uint8_t after = line.block[e];
  for (const ThaiSuggestion& t : thai().Suggest(part, before, after, most))
    out.push_back(prefix + TisToCode(t.text, code) + suffix);
  return out;
}

}  // namespace speller
