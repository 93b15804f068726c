// F5 with the resident Thai checker (SPELLER_CHECKER=full): the pass asks
// it where the Thai stops are and keeps everything else as it was: the
// English checker for Latin words, PERSDICT, the dialog.
#include <gtest/gtest.h>

#include "spell/spell_check_pass.h"
#include "spell_rig.h"
#include "tools/engine_service.h"

namespace speller::test {
namespace {

// Stops where it is told to, and notes what it was asked.
class ToldStops final : public ResidentChecker {
 public:
  std::vector<std::pair<size_t, size_t>> stops;  // start, length
  std::vector<size_t> askedFrom;
  bool NextStop(std::span<const uint8_t> line, size_t from, size_t* start, size_t* length) override {
    askedFrom.push_back(from);
    for (const auto& [s, l] : stops)
      if (s + l > from && s + l <= line.size()) {
        *start = s, *length = l;
        return true;
      }
    return false;
  }
};

TEST(ResidentChecker, ThePassStopsWhereTheCheckerSaysAndSkipsOnFromThere) {
  ToldStops told;
  // Every word is listed, so the matcher alone would not stop at all.
  const std::string line = T("กินข้าวดีมากินปลา");
  told.stops = {{T("กินข้าว").size(), T("ดี").size()}, {T("กินข้าวดีมา").size(), T("กิน").size()}};
  RigOptions options;
  options.checker = &told;
  SpellRig rig({line}, options);
  rig.PutCursor(1, 1);
  // The first stop skipped with Space, the second taken for editing.
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Space\nkey Enter\n"), "");
  EXPECT_EQ(rig.Dialogs(), 2);
  EXPECT_EQ(rig.p->editor.cursorByte, int(T("กินข้าวดีมา").size()) + 1);
  ASSERT_GE(told.askedFrom.size(), 2u);
  EXPECT_EQ(told.askedFrom[0], 0u);
  EXPECT_EQ(told.askedFrom[1], T("กินข้าวดี").size());  // on from the skipped stop's end
}

TEST(ResidentChecker, LatinWordsAndPersonalWordsAreDecidedAsBefore) {
  ToldStops told;
  const std::string line = T("ต้อม") + " wrold " + T("กิน");
  told.stops = {{0, T("ต้อม").size()}};
  RigOptions options;
  options.checker = &told;
  options.persdict = T("ต้อม") + "\r\n";
  SpellRig rig({line}, options);
  rig.PutCursor(1, 1);
  // The personal word passes with the short beep; no English checker: the
  // Latin word passes too; the pass ends at the document's end.
  ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Enter\n"), "");
  EXPECT_EQ(rig.Dialogs(), 0);
  EXPECT_EQ(rig.Tones(523, 100), 1);
}

// The engine itself as the resident checker: it stops on the planted slips
// that real words cover, which the matcher passes.
TEST(ResidentChecker, TheEngineFindsTheSlipsTheMatcherPasses) {
  std::string error;
  auto engine = MakeEngineService(std::string(SPELLER_BUILD_DIR) + "/speller-vga", "", &error);
  ASSERT_TRUE(engine) << error;
  const std::string line = T("ทางชมรมขอแสดงความยินดิด้วย");
  for (ResidentChecker* checker : {static_cast<ResidentChecker*>(nullptr), engine.get()}) {
    RigOptions options;
    options.words = {"ทาง", "ชมรม", "ขอ", "แสดง", "ความ", "ยิน", "ดิ", "ด้วย"};
    options.checker = checker;
    SpellRig rig({line}, options);
    rig.PutCursor(1, 1);
    ASSERT_EQ(rig.Run(CheckSpellingCommand, "key Enter\n"), "");
    EXPECT_EQ(rig.Dialogs(), checker ? 1 : 0);
    if (checker) {
      EXPECT_EQ(rig.p->editor.cursorByte, int(T("ทางชมรมขอแสดงความ").size()) + 1);
    }
  }
}

}  // namespace
}  // namespace speller::test
