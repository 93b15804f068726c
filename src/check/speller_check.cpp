#include "check/speller_check.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "check/checker.h"
#include "check/latin_letters.h"
#include "check/line_source.h"
#include "check/pipe_protocol.h"
#include "files/code_tables.h"
#include "text/thai_chars.h"

namespace speller {
namespace {

constexpr int kMostSuggestions = 10;

enum class Mode { Report, Json, List, Pipe };

struct Options {
  Mode mode = Mode::Report;
  bool suggest = false;
  std::optional<TextCode> code;
  CheckerSetup setup;
  std::vector<std::string> files;
  int version = 0;  // -v 1, -vv 2
  bool help = false;
};

const char kHelp[] =
    "usage: speller-check [OPTION]... [FILE]...\n"
    "Checks the Thai (and English) spelling of each FILE, or of standard input,\n"
    "with Tarnvalesk's checker engine: likely slips (one slip away from a\n"
    "frequent word) and unknown words (perhaps names or loanwords).\n"
    "\n"
    "  (default)          one line per stop: FILE:LINE:COLUMN: WORD\n"
    "      --suggest      add the suggestions after each word\n"
    "      --json         one JSON object a stop, a line each: file, line, column,\n"
    "                     length, word, kind (slip, unknown, english), suggestions\n"
    "  -l                 list each word (token) that holds a stop, one a line\n"
    "  -a                 the ispell pipe protocol, for editors\n"
    "  -e, -i CODE, --encoding=CODE\n"
    "                     read utf-8, tis-620 or kaset; by default UTF-8 when the\n"
    "                     input is UTF-8 but for a few bad bytes, TIS-620 otherwise\n"
    "      --kaset        the same as -e kaset\n"
    "      --as-editor    check exactly as the editor's F5 does (Varnix.DCT, its\n"
    "                     matcher and rules)\n"
    "      --unknown off  report likely slips only, not unknown words\n"
    "      --words FILE   the engine's word list (default: Varnix-full.dict\n"
    "                     beside the program or in its data folder)\n"
    "  -d NAME            th, th_TH or thai (what ispell's clients pass), or a\n"
    "                     Varnix.DCT file to check with as the editor does\n"
    "  -p FILE            the personal dictionary (default: PERSDICT of the\n"
    "                     current folder), shared with the editor\n"
    "      --english off  accept every Latin word; --english PATH takes another\n"
    "                     Hunspell dictionary (PATH without .aff/.dic)\n"
    "  -v, -vv            print the version line and exit\n"
    "  -m, -B, -C, -T X   accepted for ispell clients and ignored\n"
    "  -h, --help         this text\n"
    "\n"
    "The report is UTF-8 whatever the input's code; -l and -a answer in the input's.\n"
    "Exit status: 1 when something was found, 0 when not (-l and -a: 0), 2 on an error.\n";

std::string VersionLine() {
  return std::string("@(#) International Ispell Version 3.2.06 (but really speller-check ") +
         kSpellerCheckVersion + ")";
}

// false with *error for a bad command line.
bool ParseOptions(std::span<const std::string> args, Options* o, std::string* error) {
  bool filesOnly = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        *error = std::string("option ") + name + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    auto setCode = [&](const std::string& name) {
      o->code = ParseTextCode(name);
      if (!o->code) *error = "unknown encoding '" + name + "' (utf-8, tis-620 or kaset)";
      return o->code.has_value();
    };
    if (filesOnly || a == "-" || a.size() < 2 || a[0] != '-') {
      // An empty argument is what some ispell clients pass for an option
      // they leave out.
      if (!a.empty()) o->files.push_back(a);
      continue;
    }
    if (a == "--") {
      filesOnly = true;
    } else if (a == "-l") {
      o->mode = Mode::List;
    } else if (a == "-a") {
      o->mode = Mode::Pipe;
    } else if (a == "--suggest") {
      o->suggest = true;
    } else if (a == "--json") {
      o->mode = Mode::Json;
    } else if (a == "--as-editor") {
      o->setup.asEditor = true;
    } else if (a == "--unknown" || a.rfind("--unknown=", 0) == 0) {
      const auto v = a == "--unknown" ? value("--unknown") : std::optional<std::string>(a.substr(10));
      if (!v || (*v != "on" && *v != "off")) {
        *error = "--unknown takes on or off";
        return false;
      }
      o->setup.unknown = *v == "on";
    } else if (a == "--words") {
      auto v = value("--words");
      if (!v) return false;
      o->setup.words = *v;
    } else if (a == "--kaset") {
      o->code = TextCode::Kaset;
    } else if (a == "-e" || a == "-i") {
      auto v = value(a.c_str());
      if (!v || !setCode(*v)) return false;
    } else if (a.rfind("--encoding=", 0) == 0) {
      if (!setCode(a.substr(11))) return false;
    } else if (a == "--encoding") {
      auto v = value("--encoding");
      if (!v || !setCode(*v)) return false;
    } else if (a == "-d") {
      auto v = value("-d");
      if (!v) return false;
      o->setup.dictionary = *v;
      // A dictionary file is the editor's: checked as the editor checks.
      if (!IsBuiltInName(*v)) o->setup.asEditor = true;
    } else if (a == "-p") {
      auto v = value("-p");
      if (!v) return false;
      o->setup.personal = *v;
    } else if (a == "--english") {
      auto v = value("--english");
      if (!v) return false;
      o->setup.english = *v;
    } else if (a.rfind("--english=", 0) == 0) {
      o->setup.english = a.substr(10);
    } else if (a == "-v" || a == "--version") {
      o->version = std::max(o->version, 1);
    } else if (a == "-vv") {
      o->version = 2;
    } else if (a == "-m" || a == "-B" || a == "-C") {
      // ispell's options for run-together words and root forms: nothing to do.
    } else if (a == "-T") {
      if (!value("-T")) return false;
    } else if (a.rfind("-T", 0) == 0 || a.rfind("-d", 0) == 0 || a.rfind("-p", 0) == 0) {
      // The attached forms -dNAME, -pFILE, -TTYPE.
      if (a[1] == 'd') {
        o->setup.dictionary = a.substr(2);
        if (!IsBuiltInName(o->setup.dictionary)) o->setup.asEditor = true;
      }
      if (a[1] == 'p') o->setup.personal = a.substr(2);
    } else if (a == "-h" || a == "--help") {
      o->help = true;
    } else {
      *error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  return true;
}

// The output of a whole run, written in large blocks.
class Output {
 public:
  explicit Output(std::FILE* f) : f_(f) {}
  ~Output() { Flush(); }
  void Put(std::string_view s) {
    if (error_) return;
    text_.append(s);
    if (text_.size() >= (1u << 16)) Flush();
  }
  void Flush() {
    if (!error_ && !text_.empty() && std::fwrite(text_.data(), 1, text_.size(), f_) != text_.size())
      error_ = errno ? errno : EIO;
    text_.clear();
    if (!error_ && std::fflush(f_) != 0) error_ = errno ? errno : EIO;
  }
  // The first write that failed (errno), or 0: nothing is written after it.
  int error() const { return error_; }

 private:
  std::FILE* f_;
  std::string text_;
  int error_ = 0;
};

struct Run {
  Options& options;
  CheckSplit split;
  Checker& checker;
  Output out;
  std::FILE* err;
  bool found = false;
  bool failed = false;
  std::set<std::string> noted;  // messages given once a run

  void Error(const std::string& message) {
    out.Flush();
    std::fprintf(err, "speller-check: %s\n", message.c_str());
    std::fflush(err);
    failed = true;
  }
  // Whether the output can no longer be written, so there is no point in
  // going on.
  bool outputLost() const { return out.error() != 0; }
};

std::string JoinSuggestions(const std::vector<std::string>& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) out += (i ? ", " : "") + s[i];
  return out;
}

// The byte the rules see for the character at raw[at] in the input's code
// (CheckByteOf).
uint8_t TisOfRawAt(std::string_view raw, size_t at, TextCode code) {
  const auto b = uint8_t(raw[at]);
  if (code == TextCode::Kaset) return Translate(KasetToTisTable, b);
  if (code == TextCode::Tis620) return b;
  const Utf8Step step = DecodeUtf8(std::span(reinterpret_cast<const uint8_t*>(raw.data()) + at, raw.size() - at));
  return step.length > 0 ? CheckByteOf(step.codePoint) : kNoTisByte;
}

// A vowel or mark that stands on the letter before it, or SARA AM.
bool IsCellMark(uint8_t b) { return IsNonSpacingMark(b) || b == 0xD3; }

// A stop's suggestions as the report and --json give them: each token
// replacement only over the stretch [first, last) of the line that covers
// the stop and what every replacement changes.
struct ShownSuggestions {
  size_t first = 0, last = 0;
  std::vector<std::string> texts;  // in the line's code
};

ShownSuggestions SuggestionsForStop(Checker& checker, const CheckLine& line, const CheckStop& s) {
  const std::vector<Replacement> replacements = checker.Suggest(line, s, kMostSuggestions);
  if (replacements.empty()) return {};
  const size_t from = replacements[0].from, to = replacements[0].to;
  const TextCode code = line.code;
  const std::string token(line.Raw(from, to));
  std::vector<std::string> suggestions;
  for (const Replacement& r : replacements) suggestions.push_back(r.text);
  // The region in raw bytes of the token, widened to whole characters.
  size_t lo = line.RawOffset(s.start) - line.RawOffset(from);
  size_t hi = line.RawOffset(s.start + s.length) - line.RawOffset(from);
  // In UTF-8 the shared bytes end on a whole character: two Thai letters
  // share their first bytes (บ and ้ begin E0 B8, E0 B9), and a prefix cut
  // inside one left the suffix too short (ไกล้ shown in ไกล้บ).
  auto inside = [&](size_t at) { return code == TextCode::Utf8 && (uint8_t(token[at]) & 0xC0) == 0x80; };
  for (const std::string& t : suggestions) {
    size_t a = 0;
    while (a < t.size() && a < token.size() && t[a] == token[a]) ++a;
    while (a > 0 && a < token.size() && inside(a)) --a;
    size_t b = 0;
    while (b < t.size() - a && b < token.size() - a && t[t.size() - 1 - b] == token[token.size() - 1 - b]) ++b;
    while (b > 0 && inside(token.size() - b)) --b;
    lo = std::min(lo, a);
    hi = std::max(hi, token.size() - b);
  }
  size_t first = from, last = to;
  for (size_t i = from; i <= to; ++i) {
    const size_t at = line.RawOffset(i) - line.RawOffset(from);
    if (at <= lo) first = i;
    if (at >= hi && last == to) last = i;
  }
  // The stretch starts on a whole cell, so that neither it nor a
  // suggestion starts with a mark that has no letter to stand on (เรยน:
  // "รยน" and "รียน", not "ยน" and "ียน").
  const size_t start = line.RawOffset(first) - line.RawOffset(from);
  // The bytes of the token's character there (none at the token's end).
  const size_t width = first < to ? line.RawOffset(first + 1) - line.RawOffset(first) : 0;
  bool markFirst = false;
  for (const std::string& t : suggestions) {
    const bool differs = width ? t.compare(start, width, token, start, width) != 0 : start < t.size();
    if (differs && start < t.size()) markFirst = markFirst || IsCellMark(TisOfRawAt(t, start, code));
  }
  while (first > from && (markFirst || IsCellMark(line.block[first]))) {
    --first;
    markFirst = false;
  }
  lo = line.RawOffset(first) - line.RawOffset(from);
  hi = line.RawOffset(last) - line.RawOffset(from);
  ShownSuggestions shown{first, last, {}};
  for (const std::string& t : suggestions) shown.texts.push_back(t.substr(lo, t.size() - (token.size() - hi) - lo));
  return shown;
}

// The default mode's suggestions, with their stretch named where it is
// more than the word.
std::string SuggestionsForWord(Checker& checker, const CheckLine& line, const CheckStop& s) {
  const ShownSuggestions shown = SuggestionsForStop(checker, line, s);
  if (shown.texts.empty()) return {};
  std::string text;
  if (shown.first != s.start || shown.last != s.start + s.length)
    text += " (in " + std::string(line.Raw(shown.first, shown.last)) + ")";
  return text + " -> " + JoinSuggestions(shown.texts);
}

// A JSON string of UTF-8 text (a name's bytes that are not UTF-8 become
// U+FFFD).
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : ShownText(text, TextCode::Utf8)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Report text whose line numbers count from the start of its stretch of
// the input: stretches are checked on several threads before the lines
// ahead of them are counted, and each number is made whole as the text is
// written.
struct NumberedText {
  std::string text;
  std::vector<std::pair<size_t, size_t>> numbers;  // where in text, and the line's number in its stretch

  void PutNumber(size_t n) { numbers.push_back({text.size(), n}); }
  // Writes the text with `lines` (those before the stretch) added to each number.
  void WriteTo(Output& out, size_t lines) const {
    size_t at = 0;
    for (const auto& [where, n] : numbers) {
      out.Put(std::string_view(text).substr(at, where - at));
      out.Put(std::to_string(lines + n));
      at = where;
    }
    out.Put(std::string_view(text).substr(at));
  }
};

// The report of one line's stops (or the words they are in, with -l)
// appended to out; true when it holds a stop.
bool ReportLine(Checker& checker, const Options& options, const CheckLine& line, const std::string& name,
                const std::vector<CheckStop>& stops, NumberedText& report) {
  std::string& out = report.text;
  const bool list = options.mode == Mode::List;
  size_t listedTo = 0;  // a token is listed once for all its stops
  for (const CheckStop& s : stops) {
    if (list) {
      // Every token the stop reaches into, once per occurrence.
      size_t from, to;
      for (size_t at = std::max(s.start, listedTo); at < s.start + s.length; at = std::max(at + 1, to)) {
        checker.TokenAround(line, at, &from, &to);
        if (!checker.IsWordCharacter(line, at)) continue;
        out.append(line.Raw(from, to));
        out += '\n';
        listedTo = to;
      }
      continue;
    }
    const size_t column = line.columnBase + s.start + 1;
    if (options.mode == Mode::Json) {
      out += "{\"file\":" + JsonString(name) + ",\"line\":";
      report.PutNumber(line.number);
      out += ",\"column\":" + std::to_string(column) + ",\"length\":" + std::to_string(s.length) +
             ",\"word\":" + JsonString(ShownText(line.Raw(s.start, s.start + s.length), line.code)) +
             ",\"kind\":\"" + StopKindName(s.kind) + "\",\"suggestions\":[";
      // Each over the stretch the report shows, not the whole run of
      // Thai, which may be as long as the line.
      const ShownSuggestions shown = SuggestionsForStop(checker, line, s);
      for (size_t i = 0; i < shown.texts.size(); ++i)
        out += std::string(i ? "," : "") + "{\"column\":" + std::to_string(line.columnBase + shown.first + 1) +
               ",\"length\":" + std::to_string(shown.last - shown.first) +
               ",\"text\":" + JsonString(ShownText(shown.texts[i], line.code)) + "}";
      out += "]}\n";
      continue;
    }
    // The report is read in a terminal, which today speaks UTF-8.
    out += name + ":";
    report.PutNumber(line.number);
    out += ":" + std::to_string(column) + ": ";
    out += ShownText(line.Raw(s.start, s.start + s.length), line.code);
    std::string more = options.suggest ? ShownText(SuggestionsForWord(checker, line, s), line.code) : "";
    // The engine's Thai stops say their kind, with the stretch the
    // suggestions replace when there is one: "(slip)", "(unknown; in มกส์)".
    if (!checker.asEditor() && s.kind != StopKind::English) {
      const std::string kind = std::string(" (") + StopKindName(s.kind);
      more = more.rfind(" (in ", 0) == 0 ? kind + "; in " + more.substr(5) : kind + ")" + more;
    }
    out += more;
    out += '\n';
  }
  return !stops.empty();
}

// The stretches of UTF-8 input that are not UTF-8, each named once with
// its place; the rest of the input was checked. Bytes that are not UTF-8
// fail the run only when UTF-8 was asked for.
void ReportBadStretches(Run& run, TextCode code, const std::vector<LineSource::BadStretch>& bad, size_t count,
                        const std::string& name) {
  if (code != TextCode::Utf8 || count == 0) return;
  run.out.Flush();
  for (const LineSource::BadStretch& b : bad) {
    std::string bytes;
    for (const char c : b.bytes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%s0x%02X", bytes.empty() ? "" : " ", unsigned(uint8_t(c)));
      bytes += hex;
    }
    std::fprintf(run.err, "speller-check: %s:%zu:%zu: not UTF-8 (byte%s %s)\n", name.c_str(), b.line, b.column,
                 b.bytes.size() > 1 ? "s" : "", bytes.c_str());
  }
  if (count > bad.size())
    std::fprintf(run.err, "speller-check: %s: %zu more stretches that are not UTF-8\n", name.c_str(),
                 count - bad.size());
  std::fflush(run.err);
  if (run.options.code == TextCode::Utf8) run.failed = true;
}

// A stretch of the input checked on one thread: whole lines as read, cut
// into lines there, or the pieces of a long line that the reader cut. Its
// lines are numbered from its start (0: the line begun before it).
struct Job {
  size_t index = 0;  // in the input
  size_t weight = 0;  // the bytes of input it holds, as read and as cut into lines
  std::vector<uint8_t> bytes;
  std::vector<CheckLine> lines;

  // The report in order: a part for the lines checked in a row, and one
  // for each line set aside because its Latin words wait for Hunspell's
  // dictionary, made when they are settled.
  std::vector<NumberedText> parts;
  struct Waiting {
    CheckLine line;
    std::vector<CheckStop> stops;
    std::vector<EnglishQuestion> questions;
    size_t part = 0;
  };
  std::vector<Waiting> waiting;
  size_t held = 0;  // the bytes the lines set aside hold
  size_t begun = 0;  // lines begun in the stretch
  std::vector<LineSource::BadStretch> bad;
  size_t badCount = 0;
  bool found = false;
  bool done = false;  // checked and settled (under the work's lock)
};

// The lines of a job checked and reported, those that wait for Hunspell set
// aside while its dictionary loads.
void CheckJob(Run& run, const std::string& name, TextCode code, Job& job) {
  std::vector<CheckStop> stops;
  std::vector<EnglishQuestion> questions;
  job.parts.emplace_back();
  auto check = [&](const CheckLine& line) {
    run.checker.FindStops(line, stops, &questions);
    if (!questions.empty() && run.checker.englishLoaded()) run.checker.SettleEnglish(stops, questions);
    if (questions.empty()) {
      job.found = ReportLine(run.checker, run.options, line, name, stops, job.parts.back()) || job.found;
      return;
    }
    job.waiting.push_back({line, stops, std::move(questions), job.parts.size()});
    job.held += line.raw.size() + line.block.size() + line.offsets.size() * sizeof(uint32_t) +
                line.latinWords.size() * sizeof(CharRange) + stops.size() * sizeof(CheckStop);
    questions = {};
    job.parts.resize(job.parts.size() + 2);  // the line's, and the lines' after it
  };
  if (job.lines.empty()) {
    LineSource source(job.bytes, code);
    CheckLine line;
    while (source.Next(line)) {
      job.begun = line.number;
      check(line);
    }
    source.TakeBadStretches(job.bad, &job.badCount);
    job.bytes = {};
  }
  for (const CheckLine& line : job.lines) check(line);
  job.lines = {};
}

void SettleJob(Run& run, const std::string& name, Job& job) {
  for (Job::Waiting& w : job.waiting) {
    run.checker.SettleEnglish(w.stops, w.questions);
    job.found = ReportLine(run.checker, run.options, w.line, name, w.stops, job.parts[w.part]) || job.found;
  }
  job.waiting = {};
}

// The next job of the input: a stretch of whole lines as read, or else the
// lines the reader cuts itself (the pieces of a line of many megabytes);
// nullptr at the input's end.
std::unique_ptr<Job> ReadJob(LineSource& source, size_t bytes, size_t most) {
  auto job = std::make_unique<Job>();
  if (source.NextChunk(job->bytes, bytes, most)) {
    job->weight = job->bytes.size();
    return job;
  }
  size_t taken = 0;
  CheckLine line;
  std::vector<LineSource::BadStretch> bad;
  while (taken < bytes && source.Next(line)) {
    line.number = line.columnBase == 0 ? ++job->begun : job->begun;
    source.TakeBadStretches(bad, &job->badCount);
    for (LineSource::BadStretch& b : bad) job->bad.push_back({line.number, b.column, std::move(b.bytes)});
    bad.clear();
    taken += line.raw.size() + 1;
    job->weight += line.raw.size() + line.block.size() + line.offsets.size() * sizeof(uint32_t);
    job->lines.push_back(std::move(line));
    line = CheckLine();
    if (!source.inLine()) break;  // what follows may be read as stretches again
  }
  if (job->lines.empty()) return nullptr;
  return job;
}

// The processors this process may run on.
unsigned Processors() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// The default mode and -l on one input. The input is read on this thread
// in stretches of whole lines, which are cut into lines and checked (and
// their suggestions made) on several threads and reported in their order.
// Hunspell's dictionary takes longer to load than the Thai takes to check:
// a line with a Latin word Hunspell has yet to judge waits, set aside,
// while the lines after it are checked.
void CheckInput(Run& run, int fd, const std::string& name) {
  const unsigned threads = run.split.threads ? run.split.threads : std::min(16u, Processors());
  LineSource source(fd, run.options.code, threads);
  if (source.binary()) {
    run.Error(name + ": a binary file (it holds NUL bytes); not checked");
    return;
  }
  const TextCode code = source.code();
  const size_t jobBytes = run.split.stretchBytes ? run.split.stretchBytes : size_t(1) << 16;
  const size_t longest = run.split.longestStretch ? run.split.longestStretch : LineSource::kLongestChunk;
  // Jobs read and not yet written, and the input they hold: the memory a
  // run holds stays bounded. A line of many megabytes comes in pieces of
  // several each, as read and cut into characters; a few of them at once
  // keep the threads busy.
  constexpr size_t kMostAhead = 128;
  constexpr size_t kMostWeightAhead = size_t(48) << 20;
  // And the lines set aside while Hunspell's dictionary loads: in text
  // full of English words nearly every line, each as several times its
  // bytes.
  const size_t mostHeld = run.split.heldBytes ? run.split.heldBytes : size_t(4) << 20;
  // Hunspell, slow on words it does not know, is asked about the input's
  // Latin words ahead of the check, from the moment its dictionary is loaded.
  std::atomic<bool> stop{false};
  std::thread ahead;
  const off_t start = lseek(fd, 0, SEEK_CUR);
  if (EnglishWords* english = run.checker.english(); english && threads > 1 && start >= 0)
    ahead = std::thread([english, fd, start, words = code == TextCode::Utf8 && !run.checker.asEditor(), &stop] {
      english->ReadAhead(fd, start, words, stop);
    });

  std::mutex mutex;
  std::condition_variable work, written;
  std::deque<std::unique_ptr<Job>> jobs;  // read and not written, in order
  size_t first = 0;                       // the index of jobs.front()
  size_t next = 0;                        // the next job to check
  std::vector<Job*> unsettled;            // checked, with lines that wait for Hunspell
  bool over = false;                      // nothing more is read
  bool quit = false;                      // the output is lost
  size_t held = 0;                        // by the unsettled jobs' lines
  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      if (quit) return;
      const bool checkable = next < first + jobs.size();
      // Lines wait for Hunspell only up to a bound: past it the threads
      // settle them, waiting for the dictionary, before they check more.
      if (!unsettled.empty() && (!checkable || held >= mostHeld || run.checker.englishLoaded())) {
        // The earliest first: the writer waits for it.
        const auto it = std::min_element(unsettled.begin(), unsettled.end(),
                                          [](const Job* a, const Job* b) { return a->index < b->index; });
        Job* job = *it;
        unsettled.erase(it);
        lock.unlock();
        SettleJob(run, name, *job);
        lock.lock();
        held -= job->held;
        job->done = true;
        written.notify_one();
        continue;
      }
      if (!checkable) {
        if (over) return;
        work.wait(lock);
        continue;
      }
      Job* job = jobs[next++ - first].get();
      lock.unlock();
      CheckJob(run, name, code, *job);
      lock.lock();
      if (job->waiting.empty()) {
        job->done = true;
        written.notify_one();
      } else {
        unsettled.push_back(job);
        held += job->held;
      }
    }
  };
  std::vector<std::thread> workers;  // one more for each job read, up to `threads`

  size_t weight = 0;  // of the jobs read and not written
  size_t lines = 0;   // before the next job written
  std::vector<LineSource::BadStretch> bad;
  size_t badCount = 0;
  {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      while (!jobs.empty() && jobs.front()->done) {
        const std::unique_ptr<Job> job = std::move(jobs.front());
        jobs.pop_front();
        ++first;
        lock.unlock();
        for (const NumberedText& part : job->parts) part.WriteTo(run.out, lines);
        run.found = run.found || job->found;
        for (const LineSource::BadStretch& b : job->bad)
          if (bad.size() < LineSource::kMostBadStretches) bad.push_back({lines + b.line, b.column, b.bytes});
        badCount += job->badCount;
        lines += job->begun;
        weight -= job->weight;
        lock.lock();
      }
      if (run.outputLost()) {
        quit = true;
        work.notify_all();
        break;
      }
      if (!over && jobs.size() < kMostAhead && (jobs.empty() || weight < kMostWeightAhead)) {
        lock.unlock();
        std::unique_ptr<Job> job = ReadJob(source, jobBytes, longest);
        lock.lock();
        if (job) {
          job->index = first + jobs.size();
          weight += job->weight;
          jobs.push_back(std::move(job));
          if (workers.size() < threads && workers.size() < first + jobs.size()) workers.emplace_back(worker);
          work.notify_one();
        } else {
          over = true;
          work.notify_all();
        }
        continue;
      }
      if (over && jobs.empty()) break;
      written.wait(lock);
    }
  }
  for (std::thread& t : workers) t.join();
  stop = true;
  if (ahead.joinable()) ahead.join();
  if (source.failed()) run.Error(name + ": " + std::strerror(source.error()));
  ReportBadStretches(run, code, bad, badCount, name);
}

// A word of the pipe in UTF-8, or nullopt when it is not in the code.
std::optional<std::string> PipeWordToUtf8(std::string_view word, TextCode code) {
  if (code == TextCode::Utf8) return IsUtf8(word) ? std::optional<std::string>(word) : std::nullopt;
  std::string tis(word);
  if (code == TextCode::Kaset)
    for (char& c : tis) c = char(Translate(KasetToTisTable, uint8_t(c)));
  return TisToCode(tis, TextCode::Utf8);
}

// The column (1-based, in characters) and the value of the first byte of
// raw that is not UTF-8; false when it is all UTF-8.
bool FirstBadByte(std::string_view raw, size_t* column, uint8_t* byte) {
  const auto* p = reinterpret_cast<const uint8_t*>(raw.data());
  size_t n = 1;
  for (size_t at = 0; at < raw.size(); ++n) {
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(p + at, raw.size() - at));
    if (step.length <= 0) {
      *column = n;
      *byte = p[at];
      return true;
    }
    at += size_t(step.length);
  }
  return false;
}

// One checked line of the pipe: for each space-separated token a reply per
// flagged word in it, or '*' when nothing in it is flagged (not in terse
// mode), then an empty line.
void AnswerLine(Run& run, std::string_view text, size_t offsetBytes, std::string_view whole, TextCode code,
                bool terse) {
  CheckLine line;
  DecodeLine(text, code, line);
  // Offsets count characters of the whole line, the leading '^' included.
  CheckLine head;
  DecodeLine(whole.substr(0, offsetBytes), code, head);
  const size_t base = head.length;
  std::vector<CheckStop> stops;
  run.checker.FindStops(line, stops);
  // The tokens that hold a stop, in order, each once, with the kind of the
  // stop and the first of its letters in the token.
  std::vector<std::pair<size_t, size_t>> flagged;
  std::vector<CheckStop> stopOf;
  for (const CheckStop& s : stops)
    for (size_t at = flagged.empty() ? s.start : std::max(s.start, flagged.back().second);
         at < s.start + s.length && at < line.length; ++at) {
      if (!run.checker.IsWordCharacter(line, at)) continue;
      size_t from, to;
      run.checker.TokenAround(line, at, &from, &to);
      if (flagged.empty() || flagged.back().second <= from) {
        flagged.push_back({from, to});
        stopOf.push_back({at, 1, s.kind});
      }
      at = to - 1;
    }
  std::string reply;
  size_t next = 0;  // the next flagged token
  size_t i = 0;
  while (i < line.length) {
    if (line.block[i] == ' ' || line.block[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.length && line.block[end] != ' ' && line.block[end] != '\t') ++end;
    bool any = false;
    while (next < flagged.size() && flagged[next].first < end) {
      const auto [from, to] = flagged[next];
      any = true;
      // Each for the whole word, which a replacement in a long run of Thai
      // covers only in part.
      std::vector<std::string> suggestions;
      for (const Replacement& r : run.checker.Suggest(line, stopOf[next], kMostSuggestions))
        if (r.from >= from && r.to <= to)
          suggestions.push_back(std::string(line.Raw(from, r.from)) + r.text + std::string(line.Raw(r.to, to)));
      const std::string word(line.Raw(from, to));
      const std::string offset = std::to_string(base + from);
      if (suggestions.empty())
        reply += "# " + word + " " + offset + "\n";
      else
        reply += "& " + word + " " + std::to_string(suggestions.size()) + " " + offset + ": " +
                 JoinSuggestions(suggestions) + "\n";
      ++next;
    }
    if (!any && !terse) reply += "*\n";
    i = end;
  }
  reply += "\n";
  run.out.Put(reply);
  run.out.Flush();
}

// The stored words written to PERSDICT. As with Hunspell, a failure is
// named (once, however often it recurs) and the session goes on: the words
// stay in use, and the client is not told that the checker failed.
void SavePersonal(Run& run) {
  std::string error;
  if (run.checker.personal().Save(&error) || !run.noted.insert(error).second) return;
  run.out.Flush();
  std::fprintf(run.err, "speller-check: %s\n", error.c_str());
  std::fflush(run.err);
}

// The code a pipe's client speaks, told from its lines; a client speaks one
// for the whole session. A line that is not UTF-8 (but for a few bad bytes)
// is TIS-620; one that holds a Thai character in UTF-8, or a byte TIS-620
// leaves unassigned, is UTF-8. Many a TIS-620 word is valid UTF-8 too (รถ
// reads as ö, สป as ʻ, เขต as a character of another script): such a line
// is read in the code the client has shown, and before it has shown one
// as TIS-620 when no Latin letter touches its other bytes (a TIS-620 word
// standing alone), else as UTF-8 (café).
class ClientCode {
 public:
  // A byte of a Thai character in TIS-620 (0xDB..0xDE are unassigned).
  static bool IsTisThai(uint8_t b) { return (b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB); }

  TextCode Of(std::string_view line) {
    if (!IsMostlyUtf8(line)) return *(known_ = TextCode::Tis620);
    bool nonAscii = false, touches = false;
    const auto* p = reinterpret_cast<const uint8_t*>(line.data());
    for (size_t at = 0; at < line.size();) {
      if (p[at] < 0x80) {
        ++at;
        continue;
      }
      nonAscii = true;
      const Utf8Step step = DecodeUtf8(std::span(p + at, line.size() - at));
      const size_t n = step.length > 0 ? size_t(step.length) : 1;
      if (step.length > 0 && step.codePoint >= 0x0E01 && step.codePoint <= 0x0E5B) return *(known_ = TextCode::Utf8);
      for (size_t i = at; i < at + n && i < line.size(); ++i)
        if (!IsTisThai(p[i])) return *(known_ = TextCode::Utf8);
      touches = touches || (at > 0 && IsLatinLetter(p[at - 1])) || (at + n < line.size() && IsLatinLetter(p[at + n]));
      at += n;
    }
    if (!nonAscii) return known_.value_or(TextCode::Utf8);
    if (known_) return *known_;
    return touches ? TextCode::Utf8 : TextCode::Tis620;
  }

 private:
  std::optional<TextCode> known_;
};

void RunPipe(Run& run, int fd) {
  run.out.Put(VersionLine() + "\n");
  run.out.Flush();
  bool terse = false;
  ClientCode client;
  std::string pending;
  std::vector<char> buffer(65536);
  bool end = false;
  size_t number = 0;  // of the input line
  auto handle = [&](std::string_view raw) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const PipeRequest r = ParsePipeLine(raw);
    const TextCode code = run.options.code ? *run.options.code : client.Of(raw);
    // Given UTF-8, a line that is not is named (and answered all the same,
    // since the client waits for the answer).
    size_t column = 0;
    uint8_t byte = 0;
    if (run.options.code == TextCode::Utf8 && FirstBadByte(raw, &column, &byte)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", unsigned(byte));
      run.Error("standard input:" + std::to_string(number) + ":" + std::to_string(column) + ": not UTF-8 (byte " +
                hex + ")");
    }
    switch (r.command) {
      case PipeCommand::Check:
        AnswerLine(run, r.text, r.offset, raw, code, terse);
        break;
      case PipeCommand::AddWord:
      case PipeCommand::AddLowercase:
      case PipeCommand::AcceptWord: {
        std::optional<std::string> word = PipeWordToUtf8(r.text, code);
        if (!word || word->empty()) break;
        if (r.command == PipeCommand::AddLowercase) *word = LowerLatin(*word);
        if (r.command == PipeCommand::AcceptWord)
          run.checker.personal().Accept(*word);
        else
          run.checker.personal().Add(*word);
        break;
      }
      case PipeCommand::Save:
        SavePersonal(run);
        break;
      case PipeCommand::Terse:
        terse = true;
        break;
      case PipeCommand::Normal:
        terse = false;
        break;
      case PipeCommand::Ignore:
        break;
      case PipeCommand::End:
        end = true;
        break;
    }
  };
  // Lines longer than this are answered in parts, so memory stays bounded.
  constexpr size_t kMaxPipeLine = kMaxLinePiece;
  while (!end && !run.outputLost()) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      run.Error(std::string("standard input: ") + std::strerror(errno));
      break;
    }
    if (n == 0) break;
    pending.append(buffer.data(), size_t(n));
    size_t at = 0;
    for (size_t nl; !end && (nl = pending.find('\n', at)) != std::string::npos; at = nl + 1)
      handle(std::string_view(pending).substr(at, nl - at));
    pending.erase(0, at);
    while (!end && pending.size() > kMaxPipeLine) {
      handle(std::string_view(pending).substr(0, kMaxPipeLine));
      pending.erase(0, kMaxPipeLine);
    }
  }
  if (!end && !pending.empty()) handle(pending);
  SavePersonal(run);
}

}  // namespace

int RunSpellerCheck(std::span<const std::string> args, int in, std::FILE* out, std::FILE* err) {
  return RunSpellerCheck(args, in, out, err, CheckSplit{});
}

int RunSpellerCheck(std::span<const std::string> args, int in, std::FILE* out, std::FILE* err,
                    const CheckSplit& split) {
  Options options;
  std::string error;
  if (!ParseOptions(args, &options, &error)) {
    std::fprintf(err, "speller-check: %s\n", error.c_str());
    return 2;
  }
  if (options.help || options.version) {
    const std::string text = options.help ? std::string(kHelp) : VersionLine() + "\n";
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
      std::fprintf(err, "speller-check: write error: %s\n", std::strerror(errno));
      return 2;
    }
    return 0;
  }
  if (options.mode == Mode::Pipe && !options.files.empty()) {
    std::fprintf(err, "speller-check: -a reads its text from standard input; %s is not read\n",
                 options.files[0].c_str());
    return 2;
  }
  if (options.files.empty()) options.files.push_back("-");
  const bool readsInput =
      options.mode == Mode::Pipe || std::find(options.files.begin(), options.files.end(), "-") != options.files.end();
  if (in < 0 && readsInput) {
    std::fprintf(err, "speller-check: standard input is closed\n");
    return 2;
  }
  Checker checker;
  std::string warning;
  if (!checker.Open(options.setup, &error, &warning)) {
    std::fprintf(err, "speller-check: %s\n", error.c_str());
    return 2;
  }
  Run run{options, split, checker, Output(out), err, false, false, {}};
  if (!warning.empty()) {
    // A PERSDICT that cannot be read is an error.
    std::fprintf(err, "speller-check: %s\n", warning.c_str());
    run.failed = true;
  }
  // A missing English dictionary is only a notice, and the pipe's clients
  // take anything on the pipe but its answers for a failure.
  if (!checker.englishNote().empty() && options.mode != Mode::Pipe)
    std::fprintf(err, "speller-check: %s\n", checker.englishNote().c_str());

  if (options.mode == Mode::Pipe) {
    RunPipe(run, in);
  } else {
    for (const std::string& name : options.files) {
      if (run.outputLost()) break;
      if (name == "-") {
        CheckInput(run, in, "-");
        continue;
      }
      const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        run.Error(name + ": " + std::strerror(errno));
        continue;
      }
      CheckInput(run, fd, name);
      close(fd);
    }
  }
  run.out.Flush();
  // As grep does: a report that could not be written is a failure.
  if (run.outputLost()) {
    std::fprintf(err, "speller-check: write error: %s\n", std::strerror(run.out.error()));
    return 2;
  }
  if (run.failed) return 2;
  if (options.mode == Mode::List || options.mode == Mode::Pipe) return 0;
  return run.found ? 1 : 0;
}

}  // namespace speller
