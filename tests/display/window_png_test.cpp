// A window full of composed Thai in the built font, written as a picture for
// people to look at (test-output/window.png at twice the size), and the
// misspelled-word dialog over it (test-output/dialog.png).
#include <filesystem>
#include <fstream>
#include <string>

#include "console/keyboard_input.h"
#include "platform/machine.h"
#include "display_fixture.h"
#include "host/png.h"

namespace speller::test {
namespace {

// UTF-8 Thai and ASCII to TIS-620: U+0E01..U+0E5B are 0xA1..0xFB.
std::vector<uint8_t> Tis(const std::string& utf8) {
  // The input may hold only ASCII and complete three-byte Thai sequences, since any byte from 0x80
  // up is taken as the lead of three. The result ends with a zero, as the line records built from
  // it need.
  std::vector<uint8_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = uint8_t(utf8[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
    } else {
      // Joins 4, 6 and 6 payload bits. For ก, the bytes E0 B8 81 give 0x38 << 6 | 0x01 = 0xE01,
      // and the next line turns that into 0xA1.
      const uint32_t u = ((c & 0x0F) << 12) | ((uint8_t(utf8[i + 1]) & 0x3F) << 6) | (uint8_t(utf8[i + 2]) & 0x3F);
      out.push_back(uint8_t(u - 0x0E00 + 0xA0));
      i += 3;
    }
  }
  out.push_back(0);
  return out;
}

const char* const kSample[] = {
    "ภาษาไทยเป็นภาษาที่มีวรรณยุกต์ เขียนติดกันโดยไม่เว้นวรรคระหว่างคำ",
    "โปรแกรมตรวจคำสะกดจึงต้องตัดคำเองจากพจนานุกรม แล้วแสดงคำที่ไม่รู้จัก",
    "น้ำใจของคนไทยเป็นสิ่งที่ดีงาม ผู้ใหญ่ลีตีกลองประชุม",
    "กรุงเทพมหานครเป็นเมืองหลวงของประเทศไทย มีแม่น้ำเจ้าพระยาไหลผ่าน",
    "สวัสดีครับ ยินดีต้อนรับ Thai and English mixed in one line ๑๒๓๔",
    "ก่อนเที่ยงฝนตกหนัก ถนนหลายสายน้ำท่วมขัง รถติดยาวเหยียดไปจนถึงสะพานข้ามแม่น้ำ",
    "เด็กๆ วิ่งเล่นอยู่ในสนามหญ้า ส่วนผู้ใหญ่นั่งคุยกันใต้ต้นไม้",
    "ฤดูร้อนปีนี้อากาศร้อนจัด อุณหภูมิสูงกว่าสี่สิบองศา",
    "ข้าวเหนียวมะม่วงเป็นของหวานที่นักท่องเที่ยวชื่นชอบ",
    "ปู่ย่าตายายเล่านิทานให้หลานฟังก่อนนอนทุกคืน",
};

TEST_F(DisplayTest, WindowOfComposedThaiAsAPicture) {
  const std::string fontPath = std::string(SPELLER_BUILD_DIR) + "/Kelvaron.FON";
  std::ifstream in(fontPath, std::ios::binary);
  // The font is a product of another build target, so its absence skips the test rather than
  // failing it.
  if (!in) GTEST_SKIP() << fontPath << " is not built yet (target kelvaron_font)";
  in.read(reinterpret_cast<char*>(p.display.font.data()), std::streamsize(p.display.font.size()));
  // A file shorter than the font buffer would leave old glyphs in its tail, so a short read ends
  // the test here.
  ASSERT_EQ(in.gcount(), std::streamsize(p.display.font.size()));

  p.display.SetTextColour(15);
  p.display.settings.textBackground = 1;
  p.display.DrawWindowBackground(0);
  std::vector<std::unique_ptr<LineRecord>> lines;
  // The ten samples repeat over 19 rows: row 11 takes index 10 % 10 = 0 again. Every fourth row
  // has the next sample appended for a longer line, and every third gets a soft end. The records
  // stay in the vector because the dialog picture draws them a second time.
  for (int row = 1; row <= 19; ++row) {
    std::string text = kSample[size_t(row - 1) % std::size(kSample)];
    if (row % 4 == 0) text += std::string(" ") + kSample[size_t(row) % std::size(kSample)];
    lines.push_back(MakeLine(Tis(text), row % 3 == 0 ? kSoftEnd : 0));
    p.display.DrawDocumentLine(lines.back().get(), int16_t(row), p.editor.leftColumn);
  }
  p.display.DrawEmptyRow(20);
  p.display.DrawEmptyRow(21);
  p.editor.cursorRow = 2;
  p.editor.cursorColumn = 5;
  p.keys.cursorTop = 4;
  p.keys.cursorHeight = 12;
  // The bar turns background 1 into 1 ^ 15 = 14, so it adds nothing to the count of colour 15
  // below.
  ToggleCursor(p.console);
  // Every text row has ink; the empty rows only their dot.
  for (int row = 1; row <= 21; ++row) {
    int ink = 0;
    for (int y = 44 + 20 * (row - 1); y < 64 + 20 * (row - 1); ++y)
      for (int x = 16; x < 616; ++x) ink += Pixel(x, y) == 15;
    if (row <= 19)
      EXPECT_GT(ink, 300) << "row " << row;
    else
      EXPECT_EQ(ink, 0) << "row " << row;
  }

  const std::filesystem::path dir = std::filesystem::path(SPELLER_BUILD_DIR) / "test-output";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name) {
    const std::vector<uint8_t> picture = card().Picture();
    std::vector<uint32_t> rgb(picture.size());
    // Picture bytes are colour numbers; the mask keeps the index within the 16 palette entries.
    for (size_t i = 0; i < picture.size(); ++i) rgb[i] = VgaCard::kPalette[picture[i] & 15];
    return WritePng((dir / name).string(), VgaCard::kWidth, VgaCard::kHeight, rgb, 2);
  };
  EXPECT_TRUE(write("window.png"));

  // The dialog drawn off screen at start-up, shown under row 8 as the pass does.
  p.display.PrerenderDialogs();
  // Colours, background and text are set up afresh, so the second picture does not depend on what
  // prerendering left behind.
  p.display.SetTextColour(15);
  p.display.settings.textBackground = 1;
  p.display.DrawWindowBackground(0);
  for (int row = 1; row <= 19; ++row) p.display.DrawDocumentLine(lines[size_t(row - 1)].get(), int16_t(row), p.editor.leftColumn);
  p.display.settings.invertPlanes = 0;
  // 20 * 8 + 24 = 184 is the top line of row 8, from 44 + 20 * 7.
  p.display.InvertCells(20 * 8 + 24, 10, 6);
  p.display.SaveScreenBand(20 * 8 + 47, 84);
  p.display.ShowDialogImage(DialogPicture::MisspelledWord, 20 * 8 + 53, 2);
  EXPECT_TRUE(write("dialog.png"));
  // The screen is put back only after the picture is written, and inverting the same six cells
  // again cancels the first inversion.
  p.display.RestoreScreenBand();
  p.display.InvertCells(20 * 8 + 24, 10, 6);
}

}  // namespace
}  // namespace speller::test
