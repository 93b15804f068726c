// Helpers of the language server's tests (beside speller-check's own,
// whose scratch folders and runs of speller-check they use): the checker
// opened as the server opens it, texts of real Thai words with slips,
// English and characters outside the BMP, and speller-check's stops of a
// text, to hold the server's stops against.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <cctype>
#include <string>
#include <vector>

#include "../check/check_test_util.h"
#include "check/checker.h"
#include "check/text_codes.h"
#include "files/code_tables.h"

namespace speller::lsp::test {

namespace fs = std::filesystem;

using checktest::kEnglish;
using checktest::ReadFile;
using checktest::Scratch;
using checktest::WriteFile;

// The checker as the server opens it (the engine, or the editor's check),
// with Debian's en_US and the PERSDICT of `folder`.
inline std::unique_ptr<Checker> TestChecker(const std::string& folder, bool asEditor = false) {
  auto c = std::make_unique<Checker>();
  CheckerSetup setup;
  setup.asEditor = asEditor;
  setup.english = kEnglish;
  setup.personal = folder + "/PERSDICT";
  std::string error, warning;
  EXPECT_TRUE(c->Open(setup, &error, &warning)) << error;
  return c;
}

inline std::vector<std::string> ThaiWords(size_t most = 2000) {
  std::vector<std::string> words;
  std::istringstream list(ReadFile(std::string(SPELLER_SOURCE_DIR) + "/data/dict/words.txt"));
  for (std::string w; std::getline(list, w) && words.size() < most;) {
    if (!w.empty() && w.back() == '\r') w.pop_back();
    if (!w.empty()) words.push_back(TisToCode(w, TextCode::Utf8));
  }
  return words;
}

// A line of frequent words, some with a letter changed or dropped, with
// English (some misspelt), punctuation, digits and now and then an emoji.
inline std::string RandomLine(std::mt19937& rng, const std::vector<std::string>& words, size_t length) {
  static const std::vector<std::string> english = {"hello", "world", "the", "qick", "brown", "foks", "Bangkok", "teh"};
  static const std::vector<std::string> other = {" ", " ", " ", ".", ",", "(", ")", "-", "!", "\"", "1,200", "๑๒", "ๆ",
                                                 "😀", "\t"};
  auto pick = [&](const auto& v) { return v[rng() % v.size()]; };
  std::string line;
  while (line.size() < length) {
    const int kind = int(rng() % 10);
    if (kind < 6) {
      std::string w = pick(words);
      if (rng() % 5 == 0) {
        // A slip: a Thai letter of the word dropped or replaced, as whole
        // three-byte characters.
        const size_t at = 3 * (rng() % (w.size() / 3));
        if (rng() % 2)
          w.erase(at, 3);
        else
          w.replace(at, 3, TisToCode(std::string(1, char(0xA1 + rng() % 46)), TextCode::Utf8));
      }
      line += w;
    } else if (kind < 9) {
      line += pick(other);
    } else {
      line += " " + pick(english) + " ";
    }
  }
  return line;
}

inline std::string RandomText(std::mt19937& rng, const std::vector<std::string>& words, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += RandomLine(rng, words, rng() % 8 == 0 ? 300 + rng() % 400 : rng() % 120) + "\n";
  return text;
}

// A stop as both tell it: 1-based line and character column, and its text.
struct Reported {
  size_t line = 0, column = 0;
  std::string word;
  std::string kind;  // slip, unknown, english
  bool operator==(const Reported&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Reported& r) {
  return o << r.line << ":" << r.column << ": " << r.word << " (" << r.kind << ")";
}

// speller-check's stops of a UTF-8 text, with PERSDICT of `folder`.
inline std::vector<Reported> SpellerCheckStops(const std::string& text, const std::string& folder,
                                               bool asEditor = false) {
  const std::string file = folder + "/speller-check-input.txt";
  WriteFile(file, text);
  std::vector<std::string> args = {"--english", kEnglish, "-p", folder + "/PERSDICT", "-e", "utf-8", file};
  if (asEditor) args.insert(args.begin(), "--as-editor");
  const std::string report = checktest::RunCheck(args).out;
  std::vector<Reported> stops;
  std::istringstream lines(report);
  for (std::string l; std::getline(lines, l);) {
    // FILE:LINE:COLUMN: WORD, and the kind of an engine's Thai stop: (slip)
    size_t at = file.size() + 1;
    const size_t c1 = l.find(':', at), c2 = l.find(':', c1 + 1);
    if (l.compare(0, file.size(), file) != 0 || c1 == std::string::npos || c2 == std::string::npos) {
      ADD_FAILURE() << "speller-check said: " << l;
      continue;
    }
    // The report names the kind of an engine's Thai stop; the others are
    // English words, or with the editor's rules a Latin word's stop is
    // English and any other unknown.
    std::string word = l.substr(c2 + 2), kind;
    for (const char* k : {"slip", "unknown"}) {
      const std::string named = std::string(" (") + k + ")";
      if (word.size() > named.size() && word.compare(word.size() - named.size(), std::string::npos, named) == 0) {
        word.resize(word.size() - named.size());
        kind = k;
      }
    }
    if (kind.empty()) kind = !asEditor || std::isalpha(static_cast<unsigned char>(word[0])) ? "english" : "unknown";
    stops.push_back({std::stoul(l.substr(at, c1 - at)), std::stoul(l.substr(c1 + 1, c2 - c1 - 1)), word, kind});
  }
  return stops;
}

}  // namespace speller::lsp::test
