// The server's stops held against speller-check's on the same text: plain
// documents whole (the demo documents, random ones, a line long enough to
// be read in pieces), source code and Markdown against speller-check on
// their checked parts alone; after random changes, the stops of the
// changed document against those of the same text opened anew; the words
// a document ignores against the same words in PERSDICT.
#include "lsp/checked_document.h"

#include <gtest/gtest.h>

#include <random>

#include "lsp_test_util.h"

namespace speller::lsp {
namespace {

using test::Reported;

std::vector<Reported> ServerStops(Checker& checker, CheckMode mode, const std::string& text,
                                  const PersonalFile* ignored = nullptr) {
  CheckedDocument doc("file:///t", "t", mode);
  doc.SetText(text);
  LineReading r{checker};
  r.encoding = PositionEncoding::Utf32;
  r.ignoredWords = ignored;
  doc.Refresh(r);
  std::vector<Reported> out;
  for (size_t line = 0; line < doc.lineCount(); ++line)
    for (const LineStop& s : doc.stopsOf(line)) {
      EXPECT_EQ(s.start, s.first);  // UTF-32: characters
      EXPECT_EQ(s.end, s.first + s.length);
      out.push_back({line + 1, s.first + 1, s.word, StopKindName(s.kind)});
    }
  return out;
}

// The server runs on the checker's engine unless asked for the editor's
// stops; either way its stops are speller-check's in the same mode.
class ServerStopsInEachMode : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Modes, ServerStopsInEachMode, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AsEditor" : "Engine"; });

TEST_P(ServerStopsInEachMode, AreSpellerChecksOnPlainText) {
  const bool asEditor = GetParam();
  test::Scratch scratch;
  auto checker = test::TestChecker(scratch.folder, asEditor);
  const std::string demo = std::string(SPELLER_SOURCE_DIR) + "/demo/";
  std::vector<std::string> texts = {
      TisToCode(test::ReadFile(demo + "MARKET.TXT"), TextCode::Utf8),
      test::ReadFile(demo + "CYCLING.TXT"),
  };
  std::string letter = test::ReadFile(demo + "LETTER.CKU");
  for (char& c : letter) c = char(Translate(KasetToTisTable, uint8_t(c)));
  texts.push_back(TisToCode(letter, TextCode::Utf8));
  std::mt19937 rng(22);
  const auto words = test::ThaiWords();
  for (int i = 0; i < 4; ++i) texts.push_back(test::RandomText(rng, words, 60));
  for (size_t i = 0; i < texts.size(); ++i) {
    // speller-check stops reading at a DOS end byte; the server reads on.
    std::string text = texts[i].substr(0, texts[i].find('\x1A'));
    const auto expected = test::SpellerCheckStops(text, scratch.folder, asEditor);
    EXPECT_GT(expected.size(), 0u) << "text " << i;
    EXPECT_EQ(ServerStops(*checker, CheckMode::Text, text), expected) << "text " << i;
  }
}

TEST_P(ServerStopsInEachMode, OnALineLongerThanSpellerChecksPiecesAreItsStopsToo) {
  const bool asEditor = GetParam();
  test::Scratch scratch;
  auto checker = test::TestChecker(scratch.folder, asEditor);
  std::mt19937 rng(5);
  const auto words = test::ThaiWords();
  // Past 2^20 characters: speller-check reads it in two pieces.
  std::string line;
  while (line.size() < 3 * (size_t(1) << 20) + 300000) line += test::RandomLine(rng, words, 4000);
  const std::string text = "ก่อน\n" + line + "\nหลัง\n";
  const auto expected = test::SpellerCheckStops(text, scratch.folder, asEditor);
  const auto got = ServerStops(*checker, CheckMode::Text, text);
  EXPECT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    if (!(got[i] == expected[i])) {
      ADD_FAILURE() << "stop " << i << ": " << got[i] << " against speller-check's " << expected[i];
      break;
    }
}

// The text with what the server does not check blanked out, character by
// character, as speller-check should see it.
std::string CheckedPartsOnly(CheckMode mode, const std::string& text) {
  std::string out;
  RegionState state = FirstLineState(mode);
  for (const TextDocument::Line& l : SplitLines(text)) {
    std::vector<ByteRange> ranges;
    state = CheckedRanges(mode, state, l.text, ranges);
    size_t r = 0;
    for (size_t i = 0; i < l.text.size(); ++i) {
      if ((static_cast<unsigned char>(l.text[i]) & 0xC0) == 0x80) continue;
      while (r < ranges.size() && ranges[r].to <= i) ++r;
      size_t n = 1;
      while (i + n < l.text.size() && (static_cast<unsigned char>(l.text[i + n]) & 0xC0) == 0x80) ++n;
      out += r < ranges.size() && ranges[r].from <= i ? l.text.substr(i, n) : " ";
    }
    if (l.end != LineEnd::None) out += '\n';
  }
  return out;
}

TEST_P(ServerStopsInEachMode, InCodeAndMarkdownAreSpellerChecksOnTheCheckedPartsAlone) {
  const bool asEditor = GetParam();
  test::Scratch scratch;
  auto checker = test::TestChecker(scratch.folder, asEditor);
  std::mt19937 rng(9);
  const auto words = test::ThaiWords();
  auto thai = [&] { return test::RandomLine(rng, words, 40 + rng() % 60); };
  for (int round = 0; round < 3; ++round) {
    const std::string c = "// " + thai() + "\nint ประเทส = 1; /* " + thai() + "\n" + thai() + " */ printf(\"%s" + thai() +
                          "\\n\", x);\nchar c = 'ก'; // " + thai() + "\n";
    const std::string md = "---\ntitle: " + thai() + "\n---\n# " + thai() + "\n\n```\n" + thai() + "\n```\n" + thai() +
                           " `" + thai() + "` [" + thai() + "](http://x.y/" + thai() + ") https://a.b/c " + thai() + "\n";
    const std::string py = "def f():\n    \"\"\"" + thai() + "\n    " + thai() + "\"\"\"\n    return '" + thai() + "' # " +
                           thai() + "\n";
    for (const auto& [mode, text] : {std::pair(CheckMode::C, c), std::pair(CheckMode::Markdown, md),
                                     std::pair(CheckMode::Python, py)}) {
      const std::string parts = CheckedPartsOnly(mode, text);
      const auto expected = test::SpellerCheckStops(parts, scratch.folder, asEditor);
      EXPECT_GT(expected.size(), 0u);
      EXPECT_EQ(ServerStops(*checker, mode, text), expected) << text;
    }
  }
}

TEST_P(ServerStopsInEachMode, AfterRandomChangesAreThoseOfTheTextOpenedAnew) {
  test::Scratch scratch;
  auto checker = test::TestChecker(scratch.folder, GetParam());
  std::mt19937 rng(31);
  const auto words = test::ThaiWords(500);
  // Pieces that open and close comments and strings, so that a change
  // reaches lines far from it.
  const std::vector<std::string> marks = {"/*", "*/", "//", "\"", "\n", "```\n", "\n\n", "    ", "`", "'''"};
  for (CheckMode mode : {CheckMode::C, CheckMode::Markdown, CheckMode::Python, CheckMode::Text}) {
    CheckedDocument doc("file:///t", "t", mode);
    std::string text = test::RandomText(rng, words, 40);
    doc.SetText(text);
    LineReading r{*checker};
    for (int step = 0; step < 60; ++step) {
      const TextDocument& t = doc.text();
      const uint64_t sl = rng() % t.lineCount(), el = std::min<uint64_t>(t.lineCount() - 1, sl + rng() % 3);
      const uint64_t sc = rng() % (t.line(size_t(sl)).text.size() / 3 + 1), ec = rng() % 20;
      std::string insert = rng() % 2 ? marks[rng() % marks.size()] : test::RandomLine(rng, words, rng() % 30);
      doc.Replace({sl, sc}, {el, sl == el ? std::max(sc, ec) : ec}, insert, PositionEncoding::Utf16);
      if (step % 3 == 0) doc.Refresh(r);  // some changes are checked one by one, some together
    }
    doc.Refresh(r);
    CheckedDocument fresh("file:///t", "t", mode);
    fresh.SetText(doc.text().Text());
    fresh.Refresh(r);
    ASSERT_EQ(fresh.lineCount(), doc.lineCount());
    for (size_t line = 0; line < doc.lineCount(); ++line) {
      const auto& a = doc.stopsOf(line);
      const auto& b = fresh.stopsOf(line);
      ASSERT_EQ(a.size(), b.size()) << "line " << line << " in mode " << int(mode);
      for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].start, b[i].start);
        EXPECT_EQ(a[i].word, b[i].word);
        EXPECT_EQ(a[i].key, b[i].key);
      }
    }
  }
}

// The words a document ignores hide the stops they cover: with the
// editor's check exactly as the same words in PERSDICT do; with the
// engine, whose personal words join its dictionary, the stops of those
// words (in the case forms Hunspell takes for a personal word).
TEST_P(ServerStopsInEachMode, WordsADocumentIgnoresHideTheirStops) {
  const bool asEditor = GetParam();
  test::Scratch scratch;
  const std::string text = "ฉันไป ประเทส กับ wrold และ Wrold แต่ไม่ใช่ wROLD ขอบคุน ไหม ขอบคุนมาก\n";
  const std::vector<std::string> words = {"ประเทส", "wrold", "ขอบคุน"};
  auto checker = test::TestChecker(scratch.folder, asEditor);
  PersonalFile ignored;
  for (const std::string& w : words) ignored.Accept(w);
  const auto all = ServerStops(*checker, CheckMode::Text, text);
  const auto left = ServerStops(*checker, CheckMode::Text, text, &ignored);
  EXPECT_LT(left.size(), all.size());
  if (asEditor) {
    std::string persdict;
    for (const std::string& w : words) persdict += w + "\n";
    test::WriteFile(scratch.Path("PERSDICT"), persdict);
    EXPECT_EQ(left, test::SpellerCheckStops(text, scratch.folder, true));
  } else {
    std::vector<test::Reported> expected;
    for (const test::Reported& r : all)
      if (r.word != "ประเทส" && r.word != "wrold" && r.word != "Wrold" && r.word != "ขอบคุน") expected.push_back(r);
    EXPECT_EQ(left, expected);
  }
}

}  // namespace
}  // namespace speller::lsp
