// The misspelled-word dialog: drawn once at start-up into video memory past
// the visible screen, by the ordinary operations with RowTable pointed there,
// and later only copied onto the screen.
#include "display/drawing.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"
#include "display/video_mode.h"
#include "shell/dialogs.h"

namespace speller {
namespace {

// "พ บ ค ํา ส ะ ก ด ผิ ด": misspelled word found.
constexpr uint8_t kTitle[] = {0xBE, 0x20, 0xBA, 0x20, 0xA4, 0x20, 0xED, 0xD2, 0x20, 0xCA, 0x20,
                              0xD0, 0x20, 0xA1, 0x20, 0xB4, 0x20, 0xBC, 0xD4, 0x20, 0xB4, 0x00};
// "แก้ไข": correct it.
constexpr uint8_t kEdit[] = {0xE1, 0xA1, 0xE9, 0xE4, 0xA2, 0x00};
// "ข้ามไปและถือว่าคำนี้ถูกต้อง": skip and regard this word as correct.
constexpr uint8_t kAccept[] = {0xA2, 0xE9, 0xD2, 0xC1, 0xE4, 0xBB, 0xE1, 0xC5, 0xD0, 0xB6,
                               0xD7, 0xCD, 0xC7, 0xE8, 0xD2, 0xA4, 0xD3, 0xB9, 0xD5, 0xE9,
                               0xB6, 0xD9, 0xA1, 0xB5, 0xE9, 0xCD, 0xA7, 0x00};
// "ข้ามไป": skip.
constexpr uint8_t kSkip[] = {0xA2, 0xE9, 0xD2, 0xC1, 0xE4, 0xBB, 0x00};
// "เก็บคำ": store the word.
constexpr uint8_t kStore[] = {0xE0, 0xA1, 0xE7, 0xBA, 0xA4, 0xD3, 0x00};

const uint8_t* Ascii(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

void DrawMisspelledWordDialog(Program& p) {
  DrawingSettings& s = p.display.settings;
  s.textBackground = 3;
  s.boxFill = 3;
  s.frameColour = 15;
  SetTextColour(p, 15);
  FillRect(p, 46, 16, 608, 58, 0);
  DrawTextBold(p, 51, 30, 0, kTitle);
  DrawHLine(p, 71, 10, 614, 0);
  DrawOutline(p, 46, 16, 608, 58, 0);
  DrawOutline(p, 48, 18, 604, 54, 0);
  DrawText(p, 75, 12, 0, kEdit);
  DrawText(p, 75, 43, 0, kAccept);
  DrawText(p, 75, 29, 0, kSkip);
  DrawText(p, 75, 70, 0, kStore);
  SetTextColour(p, 4);
  DrawKeyCap(p, 75, 4, 0, Ascii("Enter"));
  DrawKeyCap(p, 75, 18, 0, Ascii("SpaceBar"));
  DrawKeyCap(p, 75, 37, 0, Ascii("Esc"));
  DrawKeyCap(p, 75, 65, 0, Ascii("F4"));
}

// Hercules: the misspelled-word picture, reversed texts on a lit box.
void DrawHercMisspelledWordDialog(Program& p) {
  FillRect(p, 50, 40, 632, 50, 1);
  DrawTextBold(p, 51, 35, 1, kTitle);
  DrawHLine(p, 71, 42, 628, 1);
  DrawOutline(p, 51, 42, 628, 48, 1);
  DrawOutline(p, 51, 43, 626, 48, 1);
  DrawKeyCap(p, 75, 8, 1, Ascii("Enter"));
  DrawText(p, 75, 16, 1, kEdit);
  DrawKeyCap(p, 75, 23, 1, Ascii("SpaceBar"));
  DrawText(p, 75, 34, 1, kSkip);
  DrawKeyCap(p, 75, 42, 1, Ascii("Esc"));
  DrawText(p, 75, 48, 1, kAccept);
  DrawKeyCap(p, 75, 71, 1, Ascii("F4"));
  DrawText(p, 75, 76, 1, kStore);
}

// "เ ก็ บ ค ํา เ ข้ า Personal Dictionary": store the word in the personal dictionary.
constexpr uint8_t kPersonalTitle[] = "\xE0 \xA1\xE7 \xBA \xA4 \xED\xD2 \xE0 \xA2\xE9 \xD2 Personal Dictionary";
// "ใช้       เลื่อน   กด          เมื่อจบคำ         ยกเลิกเก็บคำ": use the arrows to
// move, press Return when the word ends, Esc to give up storing.
constexpr uint8_t kPersonalHelp[] =
    "\xE3\xAA\xE9       \xE0\xC5\xD7\xE8\xCD\xB9   \xA1\xB4          "
    "\xE0\xC1\xD7\xE8\xCD\xA8\xBA\xA4\xD3         \xC2\xA1\xE0\xC5\xD4\xA1\xE0\xA1\xE7\xBA\xA4\xD3";

void DrawHercPersonalDictionaryDialog(Program& p) {
  FillRect(p, 50, 128, 464, 50, 1);
  DrawTextBold(p, 52, 27, 1, kPersonalTitle);
  DrawHLine(p, 71, 130, 460, 1);
  DrawOutline(p, 51, 130, 460, 48, 1);
  DrawOutline(p, 51, 131, 458, 48, 1);
  DrawText(p, 75, 18, 1, kPersonalHelp);
  DrawKeyCap(p, 75, 37, 1, Ascii("Return"));
  DrawKeyCap(p, 75, 56, 1, Ascii("Esc"));
  DrawLeftArrow(p, 82, 21);
  DrawRightArrow(p, 82, 24);
}

struct ImageArea {
  int16_t top, col, width, height;
};
constexpr ImageArea kHelpArea{80, 13, 63, 240};
constexpr ImageArea kMisspelledArea{50, 5, 79, 50};
constexpr ImageArea kPersonalArea{50, 16, 58, 50};

// Takes an area of page 1 as a heap image: width, height, then the rows.
// Without the memory the image stays empty.
void TakeImage(Program& p, const ImageArea& a, std::vector<uint8_t>& image) {
  const size_t size = size_t(a.width) * size_t(a.height) + 2;
  image.clear();
  if (!p.pc.heap().Reserve(size)) return;  // kept to the end of the run
  image.resize(size);
  image[0] = uint8_t(a.width);
  image[1] = uint8_t(a.height);
  for (int i = 0; i < a.height; ++i)
    for (int j = 0; j < a.width; ++j)
      image[2 + size_t(i) * size_t(a.width) + size_t(j)] = herc::ReadAt(p, a.top + i, a.col + j);
}

int PrerenderHercules(Program& p) {
  DisplayState& d = p.display;
  SetHerculesMode(p, 0);  // the blank page 0 is shown while page 1 is drawn
  DrawHelpPicture(p);
  TakeImage(p, kHelpArea, d.helpImage);
  DrawHercMisspelledWordDialog(p);
  TakeImage(p, kMisspelledArea, d.spellImage);
  DrawHercPersonalDictionaryDialog(p);
  TakeImage(p, kPersonalArea, d.personalImage);
  herc::ClearScreen(p);
  SetHerculesMode(p, 1);
  if (!d.helpImage.empty() && !d.spellImage.empty() && !d.personalImage.empty()) return 1;
  LeaveGraphicsMode(p);
  ResetVideoMode(p);
  p.pc.dos().StdErr("\n not enough memory to run programe\n");
  return 0;
}

}  // namespace

int PrerenderDialogs(Program& p) {
  if (!p.vga()) return PrerenderHercules(p);
  PointRowTableOffScreen(p);
  DrawMisspelledWordDialog(p);  // lands at 56000 + 80*y, lines 46 to 103
  FillWindowRowTable(p);
  PointRowTableAtScreen(p);
  ClearScreen(p, 0);
  return 1;
}

void ShowDialogImage(Program& p, DialogPicture image, int16_t y, int16_t col) {
  if (p.vga()) {
    if (image == DialogPicture::MisspelledWord) ShowDialogImage(p, y, col);
    return;  // the VGA build keeps no other picture
  }
  const DisplayState& d = p.display;
  const std::vector<uint8_t>& picture = image == DialogPicture::Help             ? d.helpImage
                                        : image == DialogPicture::MisspelledWord ? d.spellImage
                                                                                 : d.personalImage;
  if (picture.size() < 2) return;
  const size_t width = picture[0], height = picture[1];
  if (picture.size() < width * height + 2) return;
  for (size_t i = 0; i < height; ++i)
    for (size_t j = 0; j < width; ++j)
      herc::WriteAt(p, y + int(i), col + int(j), picture[2 + i * width + j]);
}

void ShowDialogImage(Program& p, int16_t y, int16_t col) {
  if (!p.vga()) return ShowDialogImage(p, DialogPicture::MisspelledWord, y, col);
  vga::CopyBegin(p);
  for (int i = 0; i < vga::kDialogLines; ++i) {
    for (int j = 0; j < vga::kDialogBytes; ++j) {
      uint16_t target;
      if (!vga::CellOffset(p, y + i, col + j, target)) continue;
      vga::CopyByte(p, uint16_t(vga::kDialogImage + vga::kBytesPerLine * i + j), target);
    }
  }
  vga::SetMask(p, 0xFF);
}

}  // namespace speller
