#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/engine_test_util.h"
#include "engine/line_tokens.h"

namespace speller {
namespace {

using enginetest::Bytes;
using enginetest::RealList;
using enginetest::SmallList;
using enginetest::StopTexts;
using enginetest::Tis;
using enginetest::Utf8;
using V = std::vector<std::string>;

// How a run reads: each piece's text, unknown ones in brackets.
std::string Reading(const Engine& e, const std::string& utf8) {
  const std::string tis = Tis(utf8);
  std::string out;
  for (const Piece& p : e.ReadRun(Bytes(tis))) {
    const std::string text = Utf8(tis.substr(p.start, p.end - p.start));
    out += (out.empty() ? "" : " ") + (p.kind == PieceKind::Unknown ? "[" + text + "]" : text);
  }
  return out;
}

TEST(Cover, LeavesTheFewestBytesUnknownThenTakesTheLikeliestWords) {
  // A greedy matcher takes ตากลม's longest first word and is left with ม.
  const auto list = SmallList({{"ตาก", 800}, {"ตา", 700}, {"กลม", 900}, {"ลม", 700}, {"กิน", 700}, {"ข้าว", 700},
                               {"กินข้าว", 1000}, {"ไป", 600}, {"มา", 600}, {"ไปมา", 2500}});
  const Engine e(*list);
  const struct {
    const char* run;
    const char* reading;
  } rows[] = {
      {"ตากลม", "ตาก ลม"},        // both cuts cover it: the likelier pair (ตา กลม costs more)
      {"กินข้าว", "กินข้าว"},      // a common compound beats its parts
      {"ไปมา", "ไป มา"},          // a rare compound does not
      {"กินขาว", "กิน [ขาว]"},     // the rest is one unknown piece
      {"ข้าวกิน", "ข้าว กิน"},
      {"ิกิน", "[ิ] กิน"},          // a mark on no letter is unknown, and no word starts on one
      {"กินข้าวมากกกก", "กินข้าว มา [ก] กกก"},  // no word มาก here: one letter unknown, not five
      {"ไปๆมาๆ", "ไป ๆ มา ๆ"},
  };
  for (const auto& r : rows) EXPECT_EQ(Reading(e, r.run), r.reading) << r.run;
}

TEST(Cover, EmphasisIsReadAfterAWordAndRealWordsStillWin) {
  const auto list = SmallList({{"มาก", 600}, {"ดี", 600}, {"ค่า", 700}, {"ชื่อ", 700}, {"ออก", 700}, {"นะ", 600}});
  const Engine e(*list);
  EXPECT_EQ(Reading(e, "ดีมากกกก"), "ดี มาก กกก");
  EXPECT_EQ(Reading(e, "ค่าาาา"), "ค่า าาา");
  EXPECT_EQ(Reading(e, "ชื่อออก"), "ชื่อ ออก");  // อ three times, but two words
  EXPECT_EQ(Reading(e, "มากก"), "มาก [ก]");       // one letter more is a doubled letter, a typo
}

TEST(Engine, FixedRulesAcceptAbbreviationsLettersAndSigns) {
  // ทม and รม are words of their own, so the cover reads กทม and ครม as a
  // lone letter and a word.
  const auto list = SmallList(
      {{"ปี", 700}, {"กรุงเทพ", 900}, {"ต่าง", 800}, {"คน", 700}, {"ไป", 600}, {"ทม", 1350}, {"รม", 1140}});
  const Engine e(*list);
  const struct {
    const char* line;
    V stops;
  } rows[] = {
      {"ปี พ.ศ. 2567", {}},
      {"ไป กทม. ปี", {}},         // consonants before a full stop
      {"ไปกทม.", {}},
      {"คน ครม. ไป", {}},
      {"คน ครม ไป", {"ครม"}},     // without its full stop it is no abbreviation
      {"ข้อ ก และ ข", {"ข้อ", "และ"}},  // lone consonants are labels; the words are not listed here
      {"ณ กรุงเทพฯ", {}},
      {"คนต่าง ๆ ไป", {}},
      {"คน ฯลฯ", {}},
      {"กรุงเทพ.", {}},
      {"คนกิข.", {"กิข"}},          // a vowel in it: no abbreviation
      {"คนกขคงจฉ.", {"กขคงจฉ"}},   // six consonants are too many
  };
  for (const auto& r : rows) EXPECT_EQ(StopTexts(e, r.line), r.stops) << r.line;
}

TEST(LineTokens, WebAddressesFileNamesAndCodeAreNoProse) {
  const struct {
    const char* line;
    V skipped;
  } rows[] = {
      {"ดูที่ https://th.wikipedia.org/wiki/ภาษาไทย นะ", {"https://th.wikipedia.org/wiki/ภาษาไทย"}},
      {"ไปที่ www.example.com แล้ว", {"www.example.com"}},
      {"ส่งมาที่ somchai@example.co.th ครับ", {"somchai@example.co.th"}},
      {"เปิดไฟล์ report_2024.docx (ใหม่)", {"report_2024.docx"}},
      {"ใช้ getElementById กับ iPhone", {"getElementById", "iPhone"}},
      {"ราคา 1,500 บาท เวลา 10:30", {"1,500", "10:30"}},
      {"Hello, world. It's fine!", {}},
  };
  for (const auto& r : rows) {
    const std::string tis = Tis(r.line);
    V got;
    for (const ByteRange& t : CodeLikeTokens(Bytes(tis))) got.push_back(Utf8(tis.substr(t.start, t.end - t.start)));
    EXPECT_EQ(got, r.skipped) << r.line;
  }
  // The Thai of a web address is no run to check.
  const std::string url = Tis("ดู https://th.wikipedia.org/wiki/ภาษาไทยๆๆ");
  const auto runs = ThaiRuns(Bytes(url), CodeLikeTokens(Bytes(url)));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Utf8(url.substr(runs[0].start, runs[0].end - runs[0].start)), "ดู");
}

TEST(Engine, PersonalWordsCoverWhatTheListLacks) {
  const auto list = SmallList({{"ไป", 600}, {"บ้าน", 700}});
  const auto own = SmallList({{"ต้อม", 0}});
  Engine e(*list);
  EXPECT_EQ(StopTexts(e, "ต้อมไปบ้าน"), V{"ต้อม"});
  e.SetPersonal(own.get());
  EXPECT_EQ(StopTexts(e, "ต้อมไปบ้าน"), V{});
}

// Each suggestion for the stop of a line, as the line it makes (UTF-8).
std::vector<std::string> MendedLines(const Engine& e, const std::string& utf8) {
  const std::string tis = Tis(utf8);
  std::vector<EngineStop> stops;
  e.FindStops(Bytes(tis), stops);
  std::vector<std::string> out;
  for (const EngineStop& s : stops)
    for (const EngineSuggestion& g : e.Suggest(Bytes(tis), s, 10))
      out.push_back(Utf8(std::string(tis).replace(g.from, g.to - g.from, g.text)));
  return out;
}

// A suggestion is a word of the list, or a split into common words: เรบน
// (the rare fragment เร and บน) is no mend of เรยน, though เล่นน้ำ (two
// common words) is one of เล่น้นำ; nor is one that leaves a lone letter.
TEST(Engine, SuggestionsAreWordsOrSplitsIntoCommonWords) {
  const auto list = SmallList({{"ไป", 500}, {"เรียน", 700}, {"เร", 1500}, {"บน", 600}, {"เล่น", 700}, {"น้ำ", 700},
                               {"ขอบคุณ", 800}, {"คุณ", 700}});
  Engine e(*list);
  auto has = [](const std::vector<std::string>& v, const char* s) { return std::find(v.begin(), v.end(), s) != v.end(); };
  const std::vector<std::string> learn = MendedLines(e, "ไปเรยน");
  ASSERT_FALSE(learn.empty());
  EXPECT_EQ(learn[0], "ไปเรียน");
  EXPECT_FALSE(has(learn, "ไปเรบน"));
  EXPECT_TRUE(has(MendedLines(e, "ไปเล่น้นำ"), "ไปเล่นน้ำ"));
  for (const std::string& l : MendedLines(e, "ขอบคุน")) EXPECT_NE(l, "ขอบคุ") << l;  // ขอบ and a lone ค
  // The rare fragment is what keeps เรบน out: with looser settings, under
  // which เร is neither rare nor uncommon, it is offered.
  EngineSettings loose;
  loose.fragmentCost = 2000;
  loose.uncommonShortCost = 2000;
  e.SetSettings(loose);
  EXPECT_TRUE(has(MendedLines(e, "ไปเรยน"), "ไปเรบน"));
}

// A split with an uncommon word in it (ครอบ คัส) is offered only when it
// reads nearly as well as the best suggestion: beside ครอบครัว it is none
// of the writer's; with nothing better in the list it is the best there is.
TEST(Engine, AnUncommonSplitIsOfferedOnlyNearTheBest) {
  const auto list = SmallList({{"ครอบ", 1000}, {"คัส", 1300}, {"ตัว", 560}, {"ครอบครัว", 900}});
  EXPECT_EQ(MendedLines(Engine(*list), "ครอบคัว"), (V{"ครอบครัว", "ครอบตัว"}));
  const auto bare = SmallList({{"ครอบ", 1000}, {"คัส", 1300}});
  EXPECT_EQ(MendedLines(Engine(*bare), "ครอบคัว"), V{"ครอบคัส"});
  // The margin is what keeps it out: with a wide one it is offered.
  EngineSettings wide;
  wide.uncommonMargin = 1 << 20;
  const std::vector<std::string> all = MendedLines(Engine(*list, wide), "ครอบคัว");
  EXPECT_NE(std::find(all.begin(), all.end(), "ครอบคัส"), all.end());
}

// The slips a real session planted, and slips that cut into other words:
// each is a stop of the likely-slip kind and comes with the word meant
// first. With the word list of the build.
TEST(EngineOnItsList, SlipsComeWithTheWordMeantFirst) {
  const Engine e(RealList());
  const struct {
    const char* line;
    const char* typo;   // where the slip is
    const char* meant;  // what the first suggestion makes of it
  } rows[] = {
      {"วันนี้อากาสดีมาก", "อากาส", "อากาศ"},
      {"บ้านอยู่ไกล้โรงเรียน", "ไกล้", "ใกล้"},
      {"อาหารร้านนี้อรอยมาก", "อรอย", "อร่อย"},
      {"ครอบคัวของฉันมีสี่คน", "ครอบคัว", "ครอบครัว"},
      {"เขาเป็นนักเรยนที่ขยัน", "เรยน", "เรียน"},
      {"ฉันต้องกานความช่วยเหลือ", "ต้องกาน", "ต้องการ"},
      {"เรื่องนี้สำคันมาก", "สำคัน", "สำคัญ"},
      {"พี่เรียนที่มหาวิทยาลับ", "มหาวิทยาลับ", "มหาวิทยาลัย"},
      {"ฉันไม่เข่าใจคำถาม", "เข่าใจ", "เข้าใจ"},
  };
  for (const auto& r : rows) {
    const std::string tis = Tis(r.line);
    std::vector<EngineStop> stops;
    e.FindStops(Bytes(tis), stops);
    ASSERT_EQ(stops.size(), 1u) << r.line;
    const EngineStop& s = stops[0];
    const size_t typo = tis.find(Tis(r.typo));
    EXPECT_TRUE(s.start < typo + Tis(r.typo).size() && typo < s.start + s.length) << r.line;
    EXPECT_EQ(s.kind, EngineStopKind::Slip) << r.line;
    const auto fixes = e.Suggest(Bytes(tis), s, 5);
    ASSERT_FALSE(fixes.empty()) << r.line;
    std::string fixed = tis;
    fixed.replace(fixes[0].from, fixes[0].to - fixes[0].from, fixes[0].text);
    std::string meant = tis;
    meant.replace(typo, Tis(r.typo).size(), Tis(r.meant));
    EXPECT_EQ(Utf8(fixed), Utf8(meant)) << r.line;
  }
}

// Splits of a stop's letters into rare words and syllables of the list
// (ครอบ คัส, มา ธาร นะ, ต่าง ประ เม ส) are offered beside no far better
// word; the word meant stays first.
TEST(EngineOnItsList, NoJunkSplitBesideTheWordMeant) {
  const Engine e(RealList());
  const struct {
    const char* line;
    const char* meant;  // the line the first suggestion makes
    std::vector<const char*> junk;
  } rows[] = {
      {"ครอบคัวของฉันมีสี่คน", "ครอบครัวของฉันมีสี่คน",
       {"ครอบคัสของฉันมีสี่คน", "ครอบคังของฉันมีสี่คน", "ครอบคั่วของฉันมีสี่คน"}},
      {"ปั่นรอบสวนสาธารนะ", "ปั่นรอบสวนสาธารณะ", {"ปั่นรอบสวนมาธารนะ", "ปั่นรอบสวนยาธารนะ", "ปั่นรอบสวนสมธารนะ"}},
      {"เขาไปต่างประเทสบ่อย", "เขาไปต่างประเทศบ่อย", {"เขาไปต่างประเมสบ่อย", "เขาไปต่างกระเทสบ่อย"}},
      {"วัดอุณภูมิทุกวัน", "วัดอุณหภูมิทุกวัน", {"วัดอุรภูมิทุกวัน", "วัดอุ๊ภูมิทุกวัน"}},
      {"ฉันสังเกตุว่าเขาเงียบ", "ฉันสังเกตว่าเขาเงียบ", {"ฉันยังเกตุว่าเขาเงียบ", "ฉันวังเกตุว่าเขาเงียบ"}},
  };
  for (const auto& r : rows) {
    const std::vector<std::string> lines = MendedLines(e, r.line);
    ASSERT_FALSE(lines.empty()) << r.line;
    EXPECT_EQ(lines[0], r.meant);
    for (const char* j : r.junk) EXPECT_EQ(std::find(lines.begin(), lines.end(), j), lines.end()) << j;
  }
}

// No suggestion is what the engine itself would stop at: with it in
// place, no stop touches what it replaced (โอกาญ for โอกาศ is one slip from
// โอกาส, เร ยก คืน for เรึยกคืน reads as words but as a slip of เรียกคืน).
TEST(EngineOnItsList, NoSuggestionIsItselfAStop) {
  const Engine e(RealList());
  for (const char* utf8 : {"เรามีโอกาศดีมาก", "กดปุ่มเพื่อเรึยกคืน", "ปั่นรอบสวนสาธารนะ", "บรรยากาสริมทะเลดีมาก",
                           "แต่วิวข้างบนสวยคุ้มค้ากับความเหนื่อย", "ร้านนี้ขายราเมงอร่อย", "ฉันไม่เข่าใจคำถาม"}) {
    const std::string tis = Tis(utf8);
    std::vector<EngineStop> stops;
    e.FindStops(Bytes(tis), stops);
    ASSERT_FALSE(stops.empty()) << utf8;
    for (const EngineStop& s : stops)
      for (const EngineSuggestion& g : e.Suggest(Bytes(tis), s, 10)) {
        const std::string fixed = std::string(tis).replace(g.from, g.to - g.from, g.text);
        const size_t from = g.from, to = g.from + g.text.size();
        std::vector<EngineStop> again;
        e.FindStops(Bytes(fixed), again);
        for (const EngineStop& t : again)
          EXPECT_FALSE(t.start < to && from < t.start + t.length)
              << utf8 << ": " << Utf8(fixed) << " stops at " << Utf8(fixed.substr(t.start, t.length));
      }
  }
}

TEST(EngineOnItsList, CorrectProseOfEveryKindHasNoStop) {
  const Engine e(RealList());
  for (const char* line : {
           "การนอนหลับให้เพียงพอเป็นพื้นฐานของสุขภาพที่ดี",
           "เมื่อวานไปกินข้าวกับเพื่อนที่ร้านอาหารญี่ปุ่น อร่อยมากกกก 555",
           "กด Enter เพื่อบันทึกไฟล์ แล้วเลือกโฟลเดอร์ที่ต้องการ",
           "ประชุมวันที่ 5 ก.ค. 2567 ณ ห้องประชุมใหญ่ กรุงเทพฯ",
           "มติ ครม. วันนี้ให้ กทม. และ กปน. ดูแลน้ำประปา",
           "ดูรายละเอียดได้ที่ https://www.example.com/ข่าว ครับ",
       })
    EXPECT_EQ(StopTexts(e, line), V{}) << line;
}

TEST(EngineOnItsList, AnUnknownWordIsNoSlipWhenNoFrequentWordIsNear) {
  const Engine e(RealList());
  const std::string tis = Tis("ผมใช้อีแมกส์ทุกวัน");
  std::vector<EngineStop> stops;
  e.FindStops(Bytes(tis), stops);
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops[0].kind, EngineStopKind::Unknown);
}

}  // namespace
}  // namespace speller
