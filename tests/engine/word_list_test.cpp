#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "engine/edits.h"
#include "engine/engine_test_util.h"

namespace speller {
namespace {

using enginetest::Bytes;
using enginetest::SmallList;
using enginetest::Tis;
using enginetest::Utf8;

TEST(WordList, FindsItsWordsWithTheirCostsAndNothingElse) {
  const auto list = SmallList({{"กิน", 700}, {"กินข้าว", 1200}, {"ข้าว", 800}, {"กิน", 5}, {"", 3}});
  EXPECT_EQ(list->words(), 3u);  // the repeat and the empty word dropped
  const struct {
    const char* word;
    int cost;  // -1: not a word
  } rows[] = {{"กิน", 700}, {"กินข้าว", 1200}, {"ข้าว", 800}, {"กินข้", -1}, {"ก", -1}, {"ข้าวกิน", -1}, {"", -1}};
  for (const auto& r : rows) {
    const int32_t id = list->Find(Tis(r.word));
    if (r.cost < 0) {
      EXPECT_LT(id, 0) << r.word;
    } else {
      ASSERT_GE(id, 0) << r.word;
      EXPECT_EQ(list->Cost(uint32_t(id)), r.cost) << r.word;
      EXPECT_EQ(Utf8(list->Text(uint32_t(id))), r.word);
    }
  }
  EXPECT_EQ(list->LeastCost(), 700);
}

TEST(WordList, NearWordsAreTheWordsOneOrTwoSlipsAway) {
  const auto list = SmallList({{"ใกล้", 800}, {"ไกล", 800}, {"ครอบครัว", 900}, {"อร่อย", 900}, {"นักเรียน", 900},
                               {"เรียน", 900}});
  auto near = [&](const char* s, int edits) {
    std::vector<std::string> out;
    for (const NearWord& n : NearWords(*list, Tis(s), edits, 2 * kPlainEdit)) out.push_back(Utf8(list->Text(n.id)));
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(near("ไกล้", 1), (V{"ใกล้", "ไกล"}));  // ใ for ไ; a tone mark too many
  EXPECT_EQ(near("ครอบคัว", 1), V{"ครอบครัว"});    // a letter left out
  EXPECT_EQ(near("อรอย", 1), V{"อร่อย"});          // a tone mark left out
  EXPECT_EQ(near("นักเรยน", 1), V{"นักเรียน"});
  EXPECT_EQ(near("รเียน", 1), V{"เรียน"});          // two neighbours swapped
  EXPECT_EQ(near("นักเรีียนน", 1), V{});            // two letters too many
  EXPECT_EQ(near("นักเรีียนน", 2), V{"นักเรียน"});
  EXPECT_EQ(near("เรียน", 1), V{});                 // the word itself is no other word
}

// The keys of every stretch of a line, worked out from the line's sums, are
// the keys of the stretch itself (runs of equal letters, stretches cut at
// the longest key and empty ones included).
TEST(WordList, TheKeysOfAStretchOfALineAreItsOwnKeys) {
  std::mt19937 rng(5);
  for (const std::string& line : {Tis("ไปกินข้าวที่โรงเรียนใกล้บ้านไกลมากกกก ครอบคัว"), std::string(150, '\xA1'),
                                  std::string("ab\x00\xFF\xFF" "cd", 7)}) {
    const LineKeys keys(line);
    for (int round = 0; round < 2000; ++round) {
      const size_t a = rng() % (line.size() + 1), b = a + rng() % (line.size() + 1 - a);
      std::array<uint32_t, kMostKeys> got, want;
      const size_t n = keys.Keys(a, b, got), m = OneLetterKeys(std::string_view(line).substr(a, b - a), want);
      ASSERT_EQ(std::vector(got.begin(), got.begin() + long(n)), std::vector(want.begin(), want.begin() + long(m)))
          << a << ".." << b;
    }
  }
}

TEST(SlipCost, SlipsWritersMakeCostLess) {
  const struct {
    const char* meant;
    const char* typed;
    int cost;
  } rows[] = {
      {"ใกล้", "ไกล้", kLikeliestEdit},           // ใ for ไ
      {"อร่อย", "อรอย", kCheapEdit},               // a tone mark left out
      {"ค่ะ", "ค้ะ", kCheapEdit},                  // a tone mark for another
      {"อากาศ", "อากาส", kCheapEdit},              // a letter that sounds the same
      {"ครอบครัว", "ครอบคัว", kPlainEdit},         // a letter left out
      {"กิน", "กนิ", (kCheapEdit + kPlainEdit) / 2},  // two neighbours swapped
      {"ที่", "ที่", 0},
      {"กี่", "กี้", kCheapEdit},
  };
  for (const auto& r : rows)
    EXPECT_EQ(SlipCost(Tis(r.meant), Tis(r.typed), 1, 2 * kPlainEdit), r.cost) << r.meant << " typed as " << r.typed;
  EXPECT_EQ(SlipCost(Tis("ครอบครัว"), Tis("คอบคัว"), 1, 2 * kPlainEdit), -1);
  EXPECT_EQ(SlipCost(Tis("ครอบครัว"), Tis("คอบคัว"), 2, 2 * kPlainEdit), 2 * kPlainEdit);
}

TEST(WordList, SaraAmInTwoCharactersIsJoined) {
  int changes = 0;
  EXPECT_EQ(Utf8(JoinSaraAm(Tis("น\xE0\xB9\x89\xE0\xB9\x8D\xE0\xB8\xB2 ทําไม"), &changes)), "น้ำ ทำไม");
  EXPECT_EQ(changes, 2);
}

// Every file of the build refuses to be taken when it is cut short, and a
// file with bytes changed at random is either refused or read only inside
// its bytes (the sanitizers watch every look-up).
TEST(WordList, ADamagedFileIsRefusedOrReadInsideItsBytes) {
  std::vector<WordEntry> entries;
  for (const char* w : {"กิน", "กินข้าว", "ข้าว", "น้ำ", "ไป", "มา", "โรงเรียน", "เรียน", "ใกล้", "ไกล"})
    entries.push_back({Tis(w), 700, 1});
  const std::vector<uint8_t> good = BuildWordList(entries);
  std::string error;
  for (size_t n = 0; n < good.size(); n += 1 + n / 16) {
    WordList l;
    EXPECT_FALSE(l.Copy(std::span(good).first(n), &error)) << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
  std::mt19937 rng(21);
  const std::string line = Tis("ไปกินข้าวที่โรงเรียนใกล้บ้านไกลมากกกก ครอบคัว");
  int taken = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bad = good;
    for (int k = 0; k < 1 + int(rng() % 4); ++k) bad[rng() % bad.size()] = uint8_t(rng());
    WordList l;
    if (!l.Copy(bad, &error)) continue;
    ++taken;
    const Engine e(l);
    std::vector<EngineStop> stops;
    e.FindStops(Bytes(line), stops);
    for (const EngineStop& s : stops) e.Suggest(Bytes(line), s, 5);
  }
  EXPECT_GT(taken, 0);  // some changes leave a sound list (a cost, a flag), which must read as well
}

// A list whose words are all rarer than the least tier of its filters has
// that tier empty, as small as a filter is: it is asked as any other (and
// says no word that frequent is near), and the rarer words are still found.
TEST(WordList, AnEmptyTierOfTheFiltersIsAskedAsAnyOther) {
  const auto list = SmallList({{"กินข้าว", 1900}, {"ข้าวเหนียว", 1900}});
  EXPECT_FALSE(list->MayBeNear(Tis("กินข้าว"), 500));
  EXPECT_TRUE(list->MayBeNear(Tis("กินข้าว"), 1900));
  EXPECT_TRUE(list->MayBeNear(Tis("กินข้าา"), 1900));  // one letter changed
  const Engine e(*list);
  std::vector<EngineStop> stops;
  const std::string line = Tis("กินข้าวข้าวเหนียว กินข้าา");
  e.FindStops(Bytes(line), stops);
  EXPECT_FALSE(stops.empty());
}

TEST(WordList, AFileThatIsNoWordListIsNamedWithTheReason) {
  char dir[] = "/tmp/wordlist-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string empty = std::string(dir) + "/empty", text = std::string(dir) + "/text";
  close(open(empty.c_str(), O_CREAT | O_WRONLY, 0644));
  const int fd = open(text.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_EQ(write(fd, "not a word list at all, but long enough to hold a header of one\n", 65), 65);
  close(fd);
  for (const std::string& path : {std::string(dir) + "/missing", empty, text, std::string(dir)}) {
    WordList l;
    std::string error;
    EXPECT_FALSE(l.Map(path, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  unlink(empty.c_str());
  unlink(text.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace speller
