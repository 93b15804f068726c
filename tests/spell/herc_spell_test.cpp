// The F5 pass and F4 on the monochrome card: the word highlighted at the
// window's first cell (text column 6), the held pictures of the two dialogs
// copied to their places, the progress and finished boxes, and the page kept
// in page 0 that takes box and highlight away again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "spell/spell_check_pass.h"
#include "spell/store_word_dialog.h"
#include "spell_rig.h"

namespace speller::test {
namespace {

constexpr int kLines = 348, kColumns = 90;

std::string Keys(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "key " + key + "\n";
  return out;
}
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }

RigOptions Herc() {
  RigOptions o;
  o.build = Build::Hercules;
  return o;
}

// A card page as bytes by line and byte column: taken from a snapshot (lit
// pixels are white) or read from page 0 or 1.
using Page = std::vector<uint8_t>;
Page OfSnapshot(const Screen& s) {
  Page page(size_t(kLines * kColumns));
  if (s.width != 720 || s.height != kLines) return {};
  for (int y = 0; y < kLines; ++y)
    for (int col = 0; col < kColumns; ++col) {
      uint8_t b = 0;
      for (int i = 0; i < 8; ++i)
        if (s.At(8 * col + i, y) == 15) b = uint8_t(b | 0x80 >> i);
      page[size_t(y * kColumns + col)] = b;
    }
  return page;
}
Page OfCard(SpellRig& rig, int number) {
  Page page(size_t(kLines * kColumns));
  for (int y = 0; y < kLines; ++y)
    for (int col = 0; col < kColumns; ++col)
      page[size_t(y * kColumns + col)] = rig.machine->pc().Peek(
          number == 1 ? 0xB800 : 0xB000, uint16_t(HerculesCard::LineOffset(y) + uint32_t(col)));
  return page;
}

// Where two pages first differ; empty when they are the same.
std::string Difference(const Page& a, const Page& b) {
  if (a.size() != b.size()) return "no picture";
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return "line " + std::to_string(i / kColumns) + " column " + std::to_string(i % kColumns) + ": " +
             std::to_string(a[i]) + " and " + std::to_string(b[i]);
  return "";
}

// A rectangle of byte cells and what it should hold relative to the kept page.
struct Area {
  int top, lines, col0, cols;
  bool Holds(int y, int col) const { return y >= top && y < top + lines && col >= col0 && col < col0 + cols; }
};

// The first difference between `shown` and the kept page, where `picture`
// (width, height, bytes) is expected at `box` and the kept bytes inverted in
// `highlight`; empty when there is none.
std::string Mismatch(const Page& shown, const Page& kept, const std::vector<uint8_t>& picture, Area box,
                     Area highlight) {
  if (shown.empty() || kept.size() != shown.size()) return "no picture";
  if (picture.size() < 2 || picture[0] != box.cols || picture[1] != box.lines) return "wrong held picture";
  for (int y = 0; y < kLines; ++y)
    for (int col = 0; col < kColumns; ++col) {
      const uint8_t k = kept[size_t(y * kColumns + col)];
      uint8_t want = k;
      if (box.Holds(y, col))
        want = picture[2 + size_t((y - box.top) * box.cols + col - box.col0)];
      else if (highlight.Holds(y, col))
        want = uint8_t(~k);
      const uint8_t got = shown[size_t(y * kColumns + col)];
      if (got != want)
        return "line " + std::to_string(y) + " column " + std::to_string(col) + ": " + std::to_string(got) +
               " instead of " + std::to_string(want);
    }
  return "";
}

TEST(HerculesSpellCheck, TheWordIsHighlightedAndTheDialogStandsBelowUpToRow11AndAboveFrom12) {
  struct Case {
    int row;
    int boxTop;  // 20 r + 67
  };
  for (const Case& c : {Case{1, 87}, Case{11, 287}, Case{12, 207}, Case{15, 267}}) {
    SCOPED_TRACE(c.row);
    std::vector<std::string> lines(size_t(c.row - 1), T("กิน"));
    lines.push_back(T("กิน ขาว ดี"));  // the word's three cells from column 4
    SpellRig rig(lines, Herc());
    ASSERT_EQ(rig.Run(CheckSpellingCommand, "snap box\nkey Enter\n"), "");
    const EditorState& e = rig.p->editor;
    ASSERT_EQ(e.cursorRow, c.row);
    EXPECT_EQ(e.cursorColumn, 4);
    EXPECT_EQ(rig.p->editor.cursorByte, 5);
    EXPECT_EQ(rig.Dialogs(), 1);

    SetCursorShown(rig.p->console, 0);
    const Page kept = OfCard(rig, 0);
    const Area highlight{20 * c.row + 24, 20, 4 - 1 + 6, 3};
    EXPECT_EQ(Mismatch(OfSnapshot(rig.Snap("box")), kept, rig.p->display.spellImage, Area{c.boxTop, 50, 5, 79},
                       highlight),
              "");
    // Enter put the kept page back: no box, no highlight, no progress box.
    EXPECT_EQ(Difference(OfCard(rig, 1), kept), "");
  }
}

TEST(HerculesSpellCheck, DialogAnswersMoveOnOrStop) {
  struct Case {
    const char* name;
    std::string keys;
    int wantByte, dialogs;
    size_t listed;
    std::string file;
  };
  const Case cases[] = {
      {"Enter stops on the first word", "key Enter\n", 1, 1, 0, " "},
      {"Space goes on to the second", "key Space\nkey Enter\n", 5, 2, 0, " "},
      // The second ขาว is then accepted; Enter answers the finished box.
      {"Esc accepts for the run", "key Esc\nkey Enter\n", 8, 1, 1, " "},
      {"F4 stores the word and the blank after it", "key F4\nkey Right\nkey Enter\nkey Enter\n", 5, 2, 1,
       " " + T("ขาว") + " \r\n"},
      {"F4 then Esc shows the word again", "key F4\nkey Esc\nkey Enter\n", 1, 2, 0, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig({T("ขาว ขาว")}, Herc());
    ASSERT_EQ(rig.Run(CheckSpellingCommand, c.keys), "");
    EXPECT_EQ(rig.p->editor.cursorByte, c.wantByte);
    EXPECT_EQ(rig.Dialogs(), c.dialogs);
    EXPECT_EQ(rig.p->personal.personalWordList.size(), c.listed);
    EXPECT_EQ(rig.PersdictAfterClose(), c.file);
    EXPECT_EQ(rig.p->display.settings.invertPlanes, 0) << "the plane select is a VGA setting";
  }
}

TEST(HerculesSpellCheck, AWordOnTheSixteenthLineMovesTheWindowAPageOn) {
  std::vector<std::string> lines(15, T("กิน"));
  lines.push_back(T("ขาว"));
  SpellRig rig(lines, Herc());
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Enter\n"), "");
  const EditorState& e = rig.p->editor;
  EXPECT_EQ(rig.LineOf(e.currentLine), 16);
  EXPECT_EQ(e.cursorRow, 1);
  EXPECT_EQ(e.topLine, e.currentLine);
}

// The texts as the pass draws them, drawn again over what is on page 1: they
// change nothing only where they already stand.
TEST(HerculesSpellCheck, TheProgressBoxShowsWhileThePassRuns) {
  SpellRig rig(std::vector<std::string>(3000, T("กิน")), Herc());
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "snap run\nkey Esc\n"), "");
  EXPECT_EQ(rig.Tones(880, 150), 0);
  const Page run = OfSnapshot(rig.Snap("run"));
  ASSERT_FALSE(run.empty());
  for (size_t i = 0; i < run.size(); ++i)
    rig.machine->pc().Poke(0xB800, uint16_t(HerculesCard::LineOffset(int(i / kColumns)) + i % kColumns), run[i]);
  rig.p->display.DrawText(105, 35, 1, Bytes(T("ตรวจคำสะกดของบรรทัดที่")));
  EXPECT_EQ(Difference(OfCard(rig, 1), run), "");
  rig.p->display.DrawShadowBox(100, 225, 270, 60, 10);
  EXPECT_NE(OfCard(rig, 1), run) << "the box frame holds the text and the number";
}

TEST(HerculesSpellCheck, TheEndOfTheDocumentIsAnnouncedAndLeftToTheBackgroundRedraw) {
  // One line, in a row above the box, so that the cursor's move to the end
  // of the document redraws nothing under it.
  SpellRig rig({T("กินดี")}, Herc());
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Space\nkey Enter\n"), "");
  EXPECT_EQ(rig.Tones(880, 150), 1);
  EXPECT_EQ(rig.Tones(784, 75), 1);
  const EditorState& e = rig.p->editor;
  EXPECT_EQ(e.cursorColumn, 4);
  SetCursorShown(rig.p->console, 0);
  const Page shown = OfCard(rig, 1);
  rig.p->display.FillRect(101, 227, 266, 58, 1);
  rig.p->display.DrawText(105, 37, 1, Bytes(T("ตรวจคำสะกดจบแล้ว")));
  rig.p->display.DrawText(130, 39, 1, Bytes(T("กด")));
  rig.p->display.DrawKeyCap(130, 43, 1, Bytes("Enter"));
  EXPECT_EQ(Difference(OfCard(rig, 1), shown), "") << "the finished box stays after Enter";
  EXPECT_NE(OfCard(rig, 0), shown);
}

TEST(HerculesStoreWord, F4ChoosesCellsFromTheCursorAndPutsThePageBack) {
  struct Case {
    const char* name;
    int16_t column;
    std::string keys;  // up to the snapshot; Enter follows
    int cells;         // highlighted at the snapshot
    std::string file;
    int wantByte, lowBeeps;
  };
  const Case cases[] = {
      {"one cell", 2, "", 1, " " + T("กิ่") + "\r\n", 6, 0},
      {"three cells", 2, "key Right\nkey Right\n", 3, " " + T("กิ่งไ") + "\r\n", 8, 0},
      {"the left arrow takes the last cell away", 2, "key Right\nkey Right\nkey Left\n", 2, " " + T("กิ่ง") + "\r\n",
       7, 0},
      {"the left arrow at one cell only beeps", 2, "key Left\n", 1, " " + T("กิ่") + "\r\n", 6, 1},
      {"the last cells of the line", 4, "key Right\n", 2, " " + T("ไม้") + "\r\n", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpellRig rig({T("ดีกิ่งไม้")}, Herc());  // cells ดี กิ่ ง ไ ม้
    rig.PutCursor(1, c.column);
    ASSERT_EQ(rig.Run(StorePersonalWordCommand, c.keys + "snap store\nkey Enter\n"), "");
    EXPECT_EQ(rig.p->editor.cursorByte, c.wantByte);
    EXPECT_EQ(rig.Tones(440, 75), c.lowBeeps);
    EXPECT_EQ(rig.Tones(523, 100), 1);
    EXPECT_EQ(rig.PersdictAfterClose(), c.file);

    SetCursorShown(rig.p->console, 0);
    const Page kept = OfCard(rig, 0);
    EXPECT_EQ(Mismatch(OfSnapshot(rig.Snap("store")), kept, rig.p->display.personalImage,
                       Area{20 * 1 + 47, 50, 16, 58}, Area{44, 20, c.column - 1 + 6, c.cells}),
              "");
    EXPECT_EQ(Difference(OfCard(rig, 1), kept), "") << "the page put back, the line not drawn again";
  }
}

TEST(HerculesStoreWord, TheRightArrowGoesToWindowColumn77AndTheBoxStandsHigherBelowRow12) {
  struct Case {
    int16_t row;
    int boxTop;
  };
  for (const Case& c : {Case{12, 287}, Case{13, 227}}) {
    SCOPED_TRACE(c.row);
    std::vector<std::string> lines(size_t(c.row), T("ดี"));
    SpellRig rig(lines, Herc());
    rig.PutCursor(c.row, 70, c.row);
    // From window cell 70 (c = 69) the extent grows while c + k <= 76, to 8
    // cells; the eighth step only beeps.
    int k = 0;
    ASSERT_EQ(rig.Run([&](Program& p) { k = ChooseWordExtent(p.console, 1); }, Keys("Right", 8) + "snap edge\nkey Enter\n"), "");
    EXPECT_EQ(k, 8);
    EXPECT_EQ(rig.Tones(440, 75), 1);
    const Page kept = OfCard(rig, 0);
    EXPECT_EQ(Mismatch(OfSnapshot(rig.Snap("edge")), kept, rig.p->display.personalImage, Area{c.boxTop, 50, 16, 58},
                       Area{20 * c.row + 24, 20, 69 + 6, 8}),
              "");
  }
}

}  // namespace
}  // namespace speller::test
