// speller-check's modes run in the process: the default report with its
// columns and exit statuses, -l, the ispell pipe of -a with its replies and
// commands, the shared PERSDICT, the English checker and the suggestions.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "check_test_util.h"
#include "check/line_source.h"
#include "check/text_codes.h"
#include "spell/typos.h"
#include "text/thai_chars.h"

namespace speller::checktest {
namespace {

// The ispell banner, with the package's version.
const std::string kBanner =
    std::string("@(#) International Ispell Version 3.2.06 (but really speller-check ") + kPackageVersion + ")";

std::vector<std::string> Base(const Scratch& s) {
  return {"-d", BuiltDictionary(), "-p", s.Path("PERSDICT"), "--english", kEnglish};
}
std::vector<std::string> With(std::vector<std::string> a, std::initializer_list<std::string> more) {
  a.insert(a.end(), more);
  return a;
}

TEST(SpellerCheck, ReportsEachStopAtItsLineAndCharacterColumn) {
  // ประเทส is cut as ประ + เท, so the stop is its last letter.
  const std::string wrong = U(T("ประเทส"));
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    std::string out;
    int status;
  } cases[] = {
      {"clean text", U(T("กินข้าว")) + " hello\n", {}, "", 0},
      {"a Thai stop", "OK.\n" + wrong + "\n", {}, "-:2:6: " + U(T("ส")) + "\n", 1},
      {"characters TIS-620 lacks count one each", "\xF0\x9F\x98\x80\xE2\x80\x9C" + wrong + "\xE2\x80\x9D\n", {},
       "-:1:8: " + U(T("ส")) + "\n", 1},
      {"a wrong English word", "hello wrold\n", {}, "-:1:7: wrold\n", 1},
      {"--english off accepts it", "hello wrold\n", {"--english", "off"}, "", 0},
      // The report is read in a terminal: UTF-8 whatever the input's code.
      {"TIS-620 in, UTF-8 out", T("ประเทส") + "\r\n", {}, "-:1:6: " + U(T("ส")) + "\n", 1},
      {"the Kaset code in, UTF-8 out", TisToCode(T("ประเทส"), TextCode::Kaset), {"--kaset"},
       "-:1:6: " + U(T("ส")) + "\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    std::vector<std::string> args = Base(s);
    args.insert(args.end(), c.options.begin(), c.options.end());
    if (std::find(c.options.begin(), c.options.end(), "off") != c.options.end()) args.erase(args.begin() + 4, args.begin() + 6);
    const Result r = RunCheck(args, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, c.status);
  }
}

// A zero width space parts words as a space does, taking one column; the
// other characters TIS-620 lacks are no letters. The same for the engine and
// for the editor's rules (where ณ between two of them is a word, as between
// spaces, and between two euro signs is not).
TEST(SpellerCheck, AZeroWidthSpacePartsWordsAndOtherCharactersAreNoLetters) {
  const std::string zw = "\xE2\x80\x8B", euro = "\xE2\x82\xAC";
  auto line = [&](const std::string& gap) {
    return U(T("ไป")) + gap + U(T("โรงเรยน")) + gap + U(T("ทุกวัน")) + "\n";
  };
  for (const bool asEditor : {false, true}) {
    SCOPED_TRACE(asEditor ? "as the editor" : "the engine");
    Scratch s;
    WriteFile(s.Path("PERSDICT"), " ");
    std::vector<std::string> args = {"-p", s.Path("PERSDICT"), "--english", "off"};
    if (asEditor) args.push_back("--as-editor");
    const Result spaced = RunCheck(args, line(" "));
    ASSERT_EQ(spaced.status, 1) << "the misspelling is found";
    EXPECT_EQ(RunCheck(args, line(zw)).out, spaced.out);
    for (const std::string& other : {euro, std::string("\xF0\x9F\x98\x80"), std::string("\xE2\x80\xA6")})
      EXPECT_EQ(RunCheck(args, line(other)).out, spaced.out) << other;
    EXPECT_EQ(RunCheck(args, U(T("ภาษา")) + "\xE2\x80\x9C" + U(T("ไทย")) + "\xE2\x80\x9D" + zw + "\n").out, "");
    if (asEditor) {
      EXPECT_EQ(RunCheck(args, zw + U(T("ณ")) + zw + "\n").out, "");
      EXPECT_EQ(RunCheck(args, euro + U(T("ณ")) + euro + "\n").out, "-:1:2: " + U(T("ณ")) + "\n");
    }
  }
}

// demo/README.md says which of CYCLING.TXT's four planted mistakes (lines
// 6, 7, 17, 18) each check finds: the word cover of F5 only the first, the
// engine all but คุ้มค้า. When a check learns more, the README is due too.
TEST(SpellerCheck, TheDemoReadmeSaysWhichPlantedMistakesEachCheckFinds) {
  const std::string file = std::string(SPELLER_SOURCE_DIR) + "/demo/CYCLING.TXT";
  auto plantedLinesFound = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--english", "off", file});
    const Result r = RunCheck(args);
    std::set<int> lines;
    std::istringstream out(r.out);
    for (std::string l; std::getline(out, l);) {
      const int line = std::stoi(l.substr(file.size() + 1));
      if (line == 6 || line == 7 || line == 17 || line == 18) lines.insert(line);
    }
    return lines;
  };
  Scratch s;
  WriteFile(s.Path("PERSDICT"), " ");
  EXPECT_EQ(plantedLinesFound({"-p", s.Path("PERSDICT"), "--as-editor"}), (std::set<int>{6}));
  EXPECT_EQ(plantedLinesFound({"-p", s.Path("PERSDICT")}), (std::set<int>{6, 7, 17, 18}));
}

TEST(SpellerCheck, AFileThatCannotBeReadIsNamedAndTheOthersAreStillChecked) {
  Scratch s;
  WriteFile(s.Path("a.txt"), "wrold\n");
  const Result r = RunCheck(With(Base(s), {s.Path("missing.txt"), s.Path("a.txt"), s.folder}));
  EXPECT_EQ(r.out, s.Path("a.txt") + ":1:1: wrold\n");
  EXPECT_NE(r.err.find(s.Path("missing.txt") + ": No such file or directory"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(s.folder + ": Is a directory"), std::string::npos) << r.err;
  EXPECT_EQ(r.status, 2);
}

TEST(SpellerCheck, BytesThatAreNotUtf8AreNamedAndTheRestIsChecked) {
  const std::string lines = U(T("ภาษาไทย\nภาษาไทย\nภาษาไทย\nภาษาไทย\nภาษาไทย\n"));
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string input, out, err;
    int status;
  } cases[] = {
      {"a stray byte leaves the text UTF-8", {}, U(T("ภาษาไทย ขอบคุน")) + "\n\xE9\n", "-:1:12: " + U(T("คุน")) + "\n",
       "speller-check: -:2:1: not UTF-8 (byte 0xE9)\n", 1},
      {"a character cut by the end is one stretch", {}, lines + "\xE0\xB8", "",
       "speller-check: -:6:1: not UTF-8 (bytes 0xE0 0xB8)\n", 0},
      {"TIS-620 is not taken for UTF-8", {}, "fine\n" + T("กิน") + "\n", "", "", 0},
      {"given UTF-8, a bad byte fails the run", {"-e", "utf-8"}, "fine\n" + T("กิน") + "\n", "",
       "speller-check: -:2:1: not UTF-8 (byte 0xA1)\n", 2},
      {"in the pipe too", {"-a", "-e", "utf-8"}, "^ok\xE9\n", "",
       "speller-check: standard input:1:4: not UTF-8 (byte 0xE9)\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    std::vector<std::string> args = Base(s);
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = RunCheck(args, c.input);
    if (c.options.empty() || c.options[0] != "-a") {
      EXPECT_EQ(r.out, c.out);
    }
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

TEST(SpellerCheck, ListsEachTokenThatHoldsAStopOncePerOccurrence) {
  Scratch s;
  // โอกาศบรรยากาส (two misspelt words written together) holds two stops;
  // it is listed once for each of its two occurrences.
  const std::string twice = U(T("โอกาศบรรยากาส"));
  const Result r = RunCheck(With(Base(s), {"-l"}), twice + " " + twice + ", wrold\n" + U(T("กินข้าว")) + "\n");
  EXPECT_EQ(r.out, twice + "\n" + twice + "\nwrold\n");
  EXPECT_EQ(r.status, 0);  // clients take any other status as a failure
}

TEST(SpellerCheck, SuggestsTheWordAWriterMeant) {
  struct Case {
    const char* typed;
    const char* meant;
    size_t within;  // among the first n suggestions
  } cases[] = {
      {"ประเทส", "ประเทศ", 1},  // ส for ศ
      {"อรอย", "อร่อย", 1},     // a tone mark left out
      {"ขอบคุน", "ขอบคุณ", 1},  // น for ณ
      {"เรยน", "เรียน", 5},      // a vowel left out
      {"คิดถีง", "คิดถึง", 5},     // ี for ึ
      {"น\u0E49\u0E4D\u0E32", "น้ำ", 1},  // SARA AM as NIKHAHIT and SARA AA
      {"น\u0E4D\u0E49\u0E32", "น้ำ", 1},  // ... with the tone between them
      {"ท\u0E4D\u0E32ไม", "ทำไม", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Scratch s;
    const Result r = RunCheck(With(Base(s), {"-a"}), "^" + std::string(c.typed) + "\n");
    const std::string reply = r.out.substr(r.out.find('\n') + 1);
    const std::string head = std::string("& ") + c.typed + " ";
    ASSERT_EQ(reply.rfind(head, 0), 0u) << reply;
    const std::string list = reply.substr(reply.find(": ") + 2);
    std::vector<std::string> words;
    for (size_t at = 0; at < list.size();) {
      size_t end = list.find_first_of(",\n", at);
      words.push_back(list.substr(at, end - at));
      at = end + 2;
      if (list[end] == '\n') break;
    }
    const auto it = std::find(words.begin(), words.end(), c.meant);
    ASSERT_NE(it, words.end()) << reply;
    EXPECT_LT(size_t(it - words.begin()), c.within) << reply;
  }
}

TEST(SpellerCheck, SpeaksTheIspellPipe) {
  Scratch s;
  const std::string wrong = U(T("ประเทส"));
  const std::string input = "^" + wrong + " hello wrold " + U(T("กินข้าว")) + "\n"  // one reply per token
                            "!\n^hello " + wrong + "\n%\n"                            // terse: no '*'
                            "\n"                                                        // an empty line
                            "@wrold\n^wrold\n"                                          // accepted for the session
                            "*" + wrong + "\n#\n^" + wrong + "\n";                      // stored in PERSDICT
  const Result r = RunCheck(With(Base(s), {"-a"}), input);
  std::vector<std::string> lines;
  for (size_t at = 0; at < r.out.size();) {
    const size_t end = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(lines.size(), 12u) << r.out;
  EXPECT_EQ(lines[0], kBanner);
  EXPECT_EQ(lines[1].rfind("& " + wrong + " 10 1: " + U(T("ประเทศ")) + ", ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "*");
  EXPECT_EQ(lines[3], "& wrold 2 14: world, wold");
  EXPECT_EQ(lines[4], "*");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6].rfind("& " + wrong + " 10 7: ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "");  // the empty line's reply
  EXPECT_EQ(lines[9], "*");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[11], "*");
  EXPECT_EQ(r.status, 0);
  // Stored as F4 stores it: the new file holds one space, then the word in
  // TIS-620 and CR LF.
  EXPECT_EQ(ReadFile(s.Path("PERSDICT")), " " + T("ประเทส") + "\r\n");
  // The editor's PERSDICT covers the word in the next run too.
  EXPECT_EQ(RunCheck(Base(s), wrong + "\n").status, 0);
}

// The words of one -a session's replies that are flagged ("& WORD ..." or
// "# WORD ...").
std::vector<std::string> FlaggedWords(const std::string& out) {
  std::vector<std::string> words;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);)
    if (l.size() > 2 && (l[0] == '&' || l[0] == '#') && l[1] == ' ') words.push_back(l.substr(2, l.find(' ', 2) - 2));
  return words;
}

TEST(SpellerCheck, APipeIsAnsweredInTheCodeItsClientSpeaks) {
  // Many TIS-620 words are valid UTF-8 too: วขรก reads as Ǣá, รถ as ö, เขต
  // as a character of another script. A client speaks one code a session.
  Scratch s;
  const std::string engine[] = {"-d", "th", "-p", s.Path("PERSDICT"), "--english", "off", "-a"};
  const std::vector<std::string> args(std::begin(engine), std::end(engine));
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> flagged;  // in the client's code
  } cases[] = {
      {"a TIS-620 word alone, first in the session", "^" + T("วขรก") + "\n", {T("วขรก")}},
      {"after a line only TIS-620 reads, with a Latin letter at it", "^" + T("ขอบคุณ") + "\n^" + T("วขรก") + "x\n",
       {T("วขรก") + "x"}},
      {"UTF-8 Latin letters", "^caf\xC3\xA9 na\xC3\xAFve\n", {}},
      {"after a line of Thai in UTF-8, ö is ö", "^" + U(T("ขอบคุณ")) + "\n^\xC3\xB6\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlaggedWords(RunCheck(args, c.input).out), c.flagged);
  }
  // A word stored by a TIS-620 client is the word it sent, not รถ read as ö
  // (which a TIS-620 PERSDICT cannot hold).
  const Result r = RunCheck(args, "^" + T("ขอบคุณ") + "\n*" + T("รถ") + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(s.Path("PERSDICT")), " " + T("รถ") + "\r\n");
}

// The words `hunspell -a -d en_US` flags among lines of one word each.
std::vector<std::string> HunspellFlags(const Scratch& s, const std::vector<std::string>& words) {
  std::string input;
  for (const std::string& w : words) input += "^" + w + "\n";
  WriteFile(s.Path("words.txt"), input);
  const std::string command = "hunspell -a -d " + std::string(kEnglish) + " < '" + s.Path("words.txt") + "'";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return FlaggedWords(out);
}

TEST(SpellerCheck, EnglishWordsOfUtf8AreAskedWholeAsHunspellDoes) {
  // Letters with accents (also written apart) and inner apostrophes are
  // parts of a word; one apostrophe at a word's edge is not.
  const std::vector<std::string> words = {
      "doesn't", "isn't",  "O'Neill", "O\u2019Neill", "doesn\u2019t", "can't",     "caf\u00e9",   "na\u00efve",
      "nai\u0308ve", "fa\u00e7ade", "r\u00e9sum\u00e9", "rock'n'roll", "wrold's", "dogs'", "'tis", "l'\u00e9t\u00e9",
      "Mcdonald", "McDonald", "\u00fcber", "hello",   "wrold"};
  Scratch s;
  const std::vector<std::string> hunspell = HunspellFlags(s, words);
  ASSERT_FALSE(hunspell.empty()) << "no hunspell (scripts/setup.sh installs it)";
  // Among Thai, in the pipe and in the report: the same verdicts, each on
  // the whole word. (The editor's rules, --as-editor, cut such words as
  // F5 does.)
  const std::vector<std::string> engine = {"-d", "th", "-p", s.Path("PERSDICT"), "--english", kEnglish};
  std::string pipe, text;
  for (const std::string& w : words) {
    pipe += "^" + U(T("ภาษา ")) + w + U(T(" ไทย")) + "\n";
    text += U(T("ภาษา")) + w + U(T("ไทย")) + "\n";
  }
  const std::vector<std::string> flagged = FlaggedWords(RunCheck(With(engine, {"-a"}), pipe).out);
  std::vector<std::string> reported;
  std::istringstream lines(RunCheck(engine, text).out);
  for (std::string l; std::getline(lines, l);) reported.push_back(l.substr(l.find(": ") + 2));
  EXPECT_EQ(flagged, hunspell);
  EXPECT_EQ(reported, hunspell);
}

TEST(SpellerCheck, PersonalWordsTakeCaseAsHunspellDoes) {
  // A word stored in small letters is also taken with a capital first and
  // in capitals; one stored with capitals as it is and in capitals.
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {
      {"wrold", true},   {"Wrold", true},   {"WROLD", true},  {"wRold", false},  // *wrold
      {"glorp", true},   {"Glorp", true},   {"GLORP", true},                     // &Glorp stores glorp
      {"McFrob", true},  {"MCFROB", true},  {"Mcfrob", false}, {"mcfrob", false},  // *McFrob
      {"ZXQV", true},    {"Zxqv", false},   {"zxqv", false},                        // *ZXQV
  };
  Scratch s;
  std::string input = "*wrold\n&Glorp\n*McFrob\n*ZXQV\n";
  for (const Case& c : cases) input += std::string("^") + c.typed + "\n";
  const Result r = RunCheck(With(Base(s), {"-a"}), input);
  const std::vector<std::string> flagged = FlaggedWords(r.out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(std::find(flagged.begin(), flagged.end(), c.typed) == flagged.end(), c.accepted) << r.out;
  }
  EXPECT_EQ(r.err, "");
}

TEST(SpellerCheck, APipeSessionSaysNothingOnStderrAndAnUnwritablePersdictOnce) {
  Scratch s;
  // Many personal words: every one is taken, the last as well, in silence.
  std::string words;
  for (int i = 0; i < 2002; ++i) words += "zq" + std::to_string(i) + "x\n";
  WriteFile(s.Path("PERSDICT"), words);
  Result r = RunCheck(With(Base(s), {"-a"}), "^zq2001x zq1x\n");
  EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "*\n*\n\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // A PERSDICT that cannot be written: named once, the words stay in use,
  // and the session ends as a good one does.
  const std::string nowhere = s.Path("no-such-folder/PERSDICT");
  r = RunCheck({"-a", "-d", BuiltDictionary(), "-p", nowhere, "--english", kEnglish},
               "*wrold\n#\n*glorp\n#\n^wrold glorp\n");
  EXPECT_EQ(r.err, "speller-check: " + nowhere + ": No such file or directory\n");
  EXPECT_TRUE(FlaggedWords(r.out).empty()) << r.out;
  EXPECT_EQ(r.status, 0);
}

TEST(SpellerCheck, AnswersIspellClientsVersionAndOptionQuestions) {
  Scratch s;
  for (const char* v : {"-v", "-vv"}) {
    const Result r = RunCheck({v});
    EXPECT_EQ(r.out, kBanner + "\n");
    EXPECT_EQ(r.status, 0);
  }
  // The options Emacs passes are taken, an empty argument too.
  const Result r = RunCheck({"-a", "-m", "-B", "-C", "", "-d", "th_TH", "-i", "utf-8", "-p", s.Path("PERSDICT"),
                             "--encoding=utf-8", "--english", kEnglish},
                            "^hello\n");
  EXPECT_EQ(r.out, kBanner + "\n*\n\n");
  EXPECT_EQ(r.status, 0);
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  } bad[] = {
      {{"-e", "latin1"}, "unknown encoding 'latin1'"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-d"}, "option -d needs a value"},
      {{"-d", s.Path("none.dct")}, s.Path("none.dct") + ": No such file or directory"},
  };
  for (const Bad& b : bad) {
    const Result e = RunCheck(b.args);
    EXPECT_NE(e.err.find(b.message), std::string::npos) << e.err;
    EXPECT_EQ(e.status, 2);
  }
  EXPECT_NE(RunCheck({"--help"}).out.find("usage: speller-check"), std::string::npos);
}

TEST(SpellerCheck, AShortDictionaryFileIsRefusedAndAShortTreeRead) {
  Scratch s;
  WriteFile(s.Path("short.dct"), std::string(127, '\0'));
  const Result r = RunCheck({"-d", s.Path("short.dct")}, "x\n");
  EXPECT_NE(r.err.find("shorter than a dictionary's index"), std::string::npos) << r.err;
  EXPECT_EQ(r.status, 2);
  // An index with an empty tree: every Thai word is a stop, as in the editor.
  WriteFile(s.Path("empty.dct"), std::string(128, '\0'));
  const Result e = RunCheck({"-d", s.Path("empty.dct"), "--english", "off", "-p", s.Path("PERSDICT")},
                            U(T("กิน")) + "\n");
  EXPECT_EQ(e.out, "-:1:1: " + U(T("กิน")) + "\n");
  EXPECT_EQ(e.status, 1);
}

TEST(SpellerCheck, AnUnreadablePersdictIsNamedAndTheTextStillChecked) {
  Scratch s;
  std::filesystem::create_directory(s.Path("PERSDICT"));
  const Result r = RunCheck({"-d", BuiltDictionary(), "-p", s.Path("PERSDICT"), "--english", kEnglish}, "wrold\n");
  EXPECT_NE(r.err.find(s.Path("PERSDICT") + ": Is a directory"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "-:1:1: wrold\n");
  EXPECT_EQ(r.status, 2);
}

TEST(SpellerCheck, JsonGivesEachStopWithItsKindAndReplacements) {
  Scratch s;
  // A TIS-620 file whose name needs escaping.
  const std::string name = s.Path("say \"hi\".txt");
  WriteFile(name, T("ประเทส") + " wrold\r\n");
  const Result r = RunCheck(With(Base(s), {"--json", name}));
  std::istringstream lines(r.out);
  std::string thai, english, more;
  std::getline(lines, thai);
  std::getline(lines, english);
  EXPECT_FALSE(std::getline(lines, more));
  const std::string file = "{\"file\":\"" + s.folder + "/say \\\"hi\\\".txt\",\"line\":1,";
  // Each suggestion replaces the stretch the report names (ทส in ประเทส).
  EXPECT_EQ(thai.rfind(file + "\"column\":6,\"length\":1,\"word\":\"" + U(T("ส")) +
                           "\",\"kind\":\"unknown\",\"suggestions\":[{\"column\":5,\"length\":2,\"text\":\"" +
                           U(T("ทศ")) + "\"},",
                       0),
            0u)
      << thai;
  EXPECT_TRUE(thai.ends_with("}]}")) << thai;
  EXPECT_EQ(english, file + "\"column\":8,\"length\":5,\"word\":\"wrold\",\"kind\":\"english\",\"suggestions\":["
                            "{\"column\":8,\"length\":5,\"text\":\"world\"},{\"column\":8,\"length\":5,\"text\":\"wold\"}]}");
  EXPECT_EQ(r.status, 1);

  // With the engine too, never over the whole run of Thai, which may be
  // the whole line: ก๋วยเตี๋ยว for ก๊วยเตี๋ยว, not the sentence.
  const Result e = RunCheck({"-d", "th", "-p", s.Path("PERSDICT"), "--english", "off", "--json"},
                            U(T("ผมชอบกินก๊วยเตี๋ยวมากครับ")) + "\n");
  EXPECT_NE(e.out.find("\"suggestions\":[{\"column\":9,\"length\":10,\"text\":\"" + U(T("ก๋วยเตี๋ยว")) + "\"},"),
            std::string::npos)
      << e.out;
}

TEST(SpellerCheck, AStopInALongLineHasTheSuggestionsItHasInItsOwnLine) {
  // Lines of real text, each given a typo; then all of them as one line.
  // The engine reads only the words around a stop of a long line for its
  // suggestions, which must be the same.
  Scratch s;
  std::istringstream text(ReadFile(std::string(SPELLER_SOURCE_DIR) + "/data/dict/heldout/informal.txt"));
  std::mt19937 rng(19);
  std::string lines, joined;
  int kind = 0;
  for (std::string line; std::getline(text, line) && joined.size() < 20000;) {
    const auto tis = Utf8ToTis(line);  // the lines with an emoji are left out
    if (!tis) continue;
    const auto typo = MakeTypo(rng, std::span(reinterpret_cast<const uint8_t*>(tis->data()), tis->size()),
                               TypoKind(kind++ % kTypoKinds));
    if (!typo) continue;
    const std::string typed = U(std::string(typo->line.begin(), typo->line.end()));
    lines += typed + "\n";
    joined += (joined.empty() ? "" : " ") + typed;
  }
  const std::vector<std::string> args = {"-d", "th", "-p", s.Path("PERSDICT"), "--english", "off", "--suggest"};
  // Each stop as the report gives it, without its place.
  auto stops = [](const std::string& out) {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) found.push_back(l.substr(l.find(' ') + 1));
    return found;
  };
  const auto alone = stops(RunCheck(args, lines).out), together = stops(RunCheck(args, joined + "\n").out);
  EXPECT_GT(alone.size(), 100u) << alone.size();
  EXPECT_EQ(together, alone);

  // -a suggests for the whole word, here a run of 1,500 characters, of
  // which each suggestion changes only a few near the stop.
  std::string run;
  for (int i = 0; i < 60; ++i) run += U(T("ผมชอบกินก๊วยเตี๋ยวมากครับ"));
  const Result a = RunCheck({"-d", "th", "-p", s.Path("PERSDICT"), "--english", "off", "-a"}, "^" + run + "\n");
  const std::string reply = a.out.substr(a.out.find('\n') + 1);
  ASSERT_EQ(reply.rfind("& " + run + " ", 0), 0u) << reply.substr(0, 200);
  const size_t first = reply.find(": ") + 2;
  const std::string suggestion = reply.substr(first, reply.find_first_of(",\n", first) - first);
  size_t same = 0;
  while (same < run.size() && same < suggestion.size() && run[same] == suggestion[same]) ++same;
  size_t tail = 0;
  while (tail < run.size() - same && tail < suggestion.size() - same &&
         run[run.size() - 1 - tail] == suggestion[suggestion.size() - 1 - tail])
    ++tail;
  EXPECT_GT(same + tail + 60, run.size()) << suggestion.substr(0, 200);
}

TEST(SpellerCheck, SuggestionsInTheReportCoverTheWord) {
  Scratch s;
  const Result r = RunCheck(With(Base(s), {"--suggest"}), "hello wrold\n" + U(T("อรอย")) + "\n");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "-:1:7: wrold -> world, wold\n");
  const std::string second = r.out.substr(r.out.find('\n') + 1);
  EXPECT_NE(second.find(" -> " + U(T("อร่อย")) + ","), std::string::npos) << second;

  // The stretch ends with the word when no suggestion changes more: in
  // UTF-8 too, where บ and ้ begin with the same bytes (ไกล for ไกล้ once
  // stretched it to ไกล้บ).
  for (const char* code : {"utf-8", "tis-620"}) {
    SCOPED_TRACE(code);
    const std::string line = T("ไกล้บ้าน");
    const Result m = RunCheck({"-d", "th", "-p", s.Path("PERSDICT"), "--english", kEnglish, "--suggest", "-e", code},
                              (code[0] == 'u' ? U(line) : line) + "\n");
    EXPECT_EQ(m.out.find("(in "), std::string::npos) << m.out;
    EXPECT_NE(m.out.find(U(T("ไกล้")) + " (slip) -> " + U(T("ใกล้")) + ", " + U(T("ไกล")) + ","), std::string::npos)
        << m.out;
  }

  // A suggestion that adds a mark is shown on the whole cell, from the
  // letter the mark stands on; none starts with a mark of its own.
  for (const char* code : {"utf-8", "tis-620"}) {
    SCOPED_TRACE(code);
    const bool utf8 = std::string(code) == "utf-8";
    const std::string line = T("ไปโรงเรยน ทําไม");
    const Result m = RunCheck(With(Base(s), {"--suggest", "-e", code}), (utf8 ? U(line) : line) + "\n");
    const std::string out = m.out;  // UTF-8 whatever the input's code
    EXPECT_NE(out.find("(in " + U(T("รยน")) + ") -> " + U(T("รียน")) + ","), std::string::npos) << out;
    std::vector<std::string> shown;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
      const size_t arrow = l.find(" -> ");
      if (arrow == std::string::npos) continue;
      const std::string list = l.substr(arrow + 4);
      for (size_t at = 0; at < list.size();) {
        const size_t end = std::min(list.find(", ", at), list.size());
        shown.push_back(list.substr(at, end - at));
        at = end + 2;
      }
    }
    EXPECT_GT(shown.size(), 10u);
    for (const std::string& w : shown) {
      const std::optional<std::string> tis = Utf8ToTis(w);
      ASSERT_TRUE(tis && !tis->empty()) << w;
      EXPECT_FALSE(IsNonSpacingMark(uint8_t((*tis)[0])) || (*tis)[0] == '\xD3') << w;
    }
  }
}

TEST(SpellerCheck, TheReportIsTheSameHoweverTheInputIsSharedOut) {
  // Real text with every kind of line end, bytes that are not UTF-8 on
  // many lines (more stretches than are named), English words right and
  // wrong (asked while Hunspell's dictionary may still be loading), a line
  // longer than some stretches, and the end byte with more behind it.
  Scratch s;
  WriteFile(s.Path("PERSDICT"), "wrold\n" + U(T("อรอย")) + "\n");
  std::istringstream text(ReadFile(std::string(SPELLER_SOURCE_DIR) + "/data/dict/tuning/informal.txt"));
  std::string utf8, tis, joined;
  const char* kEnds[] = {"\n", "\r\n", "\r", "\r\r\n", "\n\n"};
  int n = 0;
  for (std::string line; std::getline(text, line) && n < 160;) {
    const auto t = Utf8ToTis(line);
    if (!t || line.empty()) continue;
    const std::string english = n % 4 == 0 ? " hello wrold teh Unix " : n % 4 == 1 ? "qzxv " : "";
    const char* end = kEnds[n % 5];
    utf8 += (n % 2 ? line.substr(0, line.size() / 2) + "\xFF" + line.substr(line.size() / 2) : line) + english + end;
    tis += *t + english + end;
    if (n < 20) joined += line + " ";
    ++n;
  }
  utf8 += joined + "\n" + U(T("จบ")) + "\x1A" + "junk\n";
  tis += T("ท้าย") + "\r\n" + Utf8ToTis(joined).value_or("") + "\n\x1A" + T("ขยะ");
  struct Input {
    const char* name;
    std::vector<std::string> args;
    std::string bytes;
  } inputs[] = {
      {"the engine, UTF-8", {"-d", "th"}, utf8},
      {"the engine, TIS-620", {"-d", "th"}, tis},
      {"the editor's rules, UTF-8, -l", {"--as-editor", "-l"}, utf8},
      {"the engine, TIS-620, --json", {"-d", "th", "--json"}, tis},
  };
  // One line at a time on one thread: the lines as the input's reader
  // gives them, each checked alone.
  const CheckSplit lineByLine{1, 1, 1};
  const CheckSplit splits[] = {
      {1, 1, 50},    // a stretch a line, lines longer than 50 bytes read alone
      {3, 7, 300},   // a few lines a stretch
      {5, 1, 0, 1},  // each line that waits for Hunspell settled before more are checked
      {4, 1 << 16, 0},
      {16, 1, 0},
  };
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    std::vector<std::string> args = {"-p", s.Path("PERSDICT"), "--english", kEnglish};
    args.insert(args.end(), in.args.begin(), in.args.end());
    const Result expected = RunCheck(args, in.bytes, lineByLine);
    EXPECT_GT(std::count(expected.out.begin(), expected.out.end(), '\n'), 50) << expected.out;
    EXPECT_EQ(expected.out.find("junk"), std::string::npos);
    for (const bool throughPipe : {false, true})
      for (const CheckSplit& split : splits) {
        if (throughPipe && split.threads == 1) continue;  // a pipe is read as a file is, but for its look-ahead
        SCOPED_TRACE(testing::Message() << (throughPipe ? "a pipe" : "a file") << ", " << split.threads
                                        << " threads, stretches of " << split.stretchBytes << " to "
                                        << split.longestStretch << " bytes");
        const Result r = RunCheck(args, in.bytes, split, throughPipe);
        EXPECT_EQ(r.out, expected.out);
        EXPECT_EQ(r.err, expected.err);
        EXPECT_EQ(r.status, expected.status);
      }
  }
  // The bad stretches: the first hundred named with their places, then how
  // many more.
  const Result bad = RunCheck({"-d", "th", "-p", s.Path("PERSDICT"), "--english", kEnglish}, utf8, lineByLine);
  std::istringstream named(bad.err);
  std::string l;
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(std::getline(named, l));
    EXPECT_NE(l.find(": not UTF-8 (byte"), std::string::npos) << l;
  }
  ASSERT_TRUE(std::getline(named, l));
  EXPECT_EQ(l.rfind("speller-check: -: ", 0), 0u) << l;
  EXPECT_NE(l.find(" more stretches that are not UTF-8"), std::string::npos) << l;
  EXPECT_FALSE(std::getline(named, l));
}

TEST(SpellerCheck, ALineOfPiecesIsReportedAtItsLineHoweverItIsRead) {
  // A line of more than a piece, read whole in a stretch or piece by piece
  // by the input's reader: its stops keep its number and their columns,
  // and the lines after it theirs.
  Scratch s;
  std::string line;
  int wrong = 0;
  for (int i = 0; line.size() < kMaxLinePiece + 100000; ++i) {
    line += i % 5000 == 7 ? "wrold " : "word ";
    wrong += i % 5000 == 7;
  }
  const std::string input = "wrold\r\n" + line + "\r\n" + line + "\nwrold\n";
  const std::vector<std::string> args = {"-d", "th", "-p", s.Path("PERSDICT"), "--english", kEnglish, "-e", "tis-620"};
  const Result expected = RunCheck(args, input, {1, 1, 1});
  EXPECT_EQ(std::count(expected.out.begin(), expected.out.end(), '\n'), 2 + 2 * wrong) << expected.out.substr(0, 300);
  EXPECT_EQ(expected.out.substr(expected.out.rfind('\n', expected.out.size() - 2) + 1), "-:4:1: wrold\n");
  for (const CheckSplit& split : {CheckSplit{2, 1 << 16, 0}, CheckSplit{3, 1 << 16, 1 << 16}})
    EXPECT_EQ(RunCheck(args, input, split).out, expected.out) << split.longestStretch;
}

}  // namespace
}  // namespace speller::checktest
