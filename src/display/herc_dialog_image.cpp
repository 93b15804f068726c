// The Hercules dialog pictures: the help screen, the misspelled-word dialog
// and the store-word dialog, drawn once at start-up on page 1 while the blank
// page 0 is shown, each taken into a heap image (width, height, then the
// rows) and later copied back to its place.
#include <iterator>

#include "display/screen_texts.h"
#include "display/herc_display.h"
#include "display/herc_driver.h"

namespace speller {
namespace {

// "ใช้       เลื่อน   กด          เมื่อจบคำ         ยกเลิกเก็บคำ": use the arrows to
// move, press Return when the word ends, Esc to give up storing.
constexpr uint8_t kPersonalHelp[] =
    "\xE3\xAA\xE9       \xE0\xC5\xD7\xE8\xCD\xB9   \xA1\xB4          "
    "\xE0\xC1\xD7\xE8\xCD\xA8\xBA\xA4\xD3         \xC2\xA1\xE0\xC5\xD4\xA1\xE0\xA1\xE7\xBA\xA4\xD3";

struct ImageArea {
  int16_t top, col, width, height;
};
constexpr ImageArea kHelpArea{80, 13, 63, 240};
constexpr ImageArea kMisspelledArea{50, 5, 79, 50};
constexpr ImageArea kPersonalArea{50, 16, 58, 50};

}  // namespace

void HerculesDisplay::DrawHelpPicture() {
  DrawBox(80, 104, 504, 240, 1, 1);
  DrawTextBold(82, 25, 1, kMaker);
  for (int16_t y : {102, 103, 296, 297}) DrawHLine(y, 104, 504, 1);
  for (size_t i = 0; i < std::size(kHelpLines); ++i) {
    const HelpLine& line = kHelpLines[i];
    DrawKeyCap(kHercHelpRows[i], 22, 1, Tis(line.key));
    DrawText(kHercHelpRows[i], 29, 1, Tis(i == kHelpF5Line ? kHercF5Text : line.text));
  }
  DrawText(297, 61, 1, kPressText);
  DrawKeyCap(297, 65, 1, Tis("Esc"));
}

// Reversed texts on a lit box.
void HerculesDisplay::DrawMisspelledWordDialog() {
  FillRect(50, 40, 632, 50, 1);
  DrawTextBold(51, 35, 1, kTitle);
  DrawHLine(71, 42, 628, 1);
  DrawOutline(51, 42, 628, 48, 1);
  DrawOutline(51, 43, 626, 48, 1);
  DrawKeyCap(75, 8, 1, Tis("Enter"));
  DrawText(75, 16, 1, kEdit);
  DrawKeyCap(75, 23, 1, Tis("SpaceBar"));
  DrawText(75, 34, 1, kSkip);
  DrawKeyCap(75, 42, 1, Tis("Esc"));
  DrawText(75, 48, 1, kAccept);
  DrawKeyCap(75, 71, 1, Tis("F4"));
  DrawText(75, 76, 1, kStore);
}

void HerculesDisplay::DrawPersonalDictionaryDialog() {
  FillRect(50, 128, 464, 50, 1);
  DrawTextBold(52, 27, 1, kPersonalTitle);
  DrawHLine(71, 130, 460, 1);
  DrawOutline(51, 130, 460, 48, 1);
  DrawOutline(51, 131, 458, 48, 1);
  DrawText(75, 18, 1, kPersonalHelp);
  DrawKeyCap(75, 37, 1, Tis("Return"));
  DrawKeyCap(75, 56, 1, Tis("Esc"));
  DrawLeftArrow(82, 21);
  DrawRightArrow(82, 24);
}

// Takes an area of page 1 as a heap image. Without the memory the image
// stays empty.
void HerculesDisplay::TakeImage(int16_t top, int16_t col, int16_t width, int16_t height,
                                std::vector<uint8_t>& image) {
  const size_t size = size_t(width) * size_t(height) + 2;
  image.clear();
  if (!pc.heap().Reserve(size)) return;  // kept to the end of the run
  image.resize(size);
  image[0] = uint8_t(width);
  image[1] = uint8_t(height);
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) image[2 + size_t(i) * size_t(width) + size_t(j)] = herc::ReadAt(*this, top + i, col + j);
}

bool HerculesDisplay::PrerenderDialogs() {
  herc::SetHerculesMode(pc, 0);  // the blank page 0 is shown while page 1 is drawn
  ForgetShown();
  DrawHelpPicture();
  TakeImage(kHelpArea.top, kHelpArea.col, kHelpArea.width, kHelpArea.height, helpImage);
  DrawMisspelledWordDialog();
  TakeImage(kMisspelledArea.top, kMisspelledArea.col, kMisspelledArea.width, kMisspelledArea.height, spellImage);
  DrawPersonalDictionaryDialog();
  TakeImage(kPersonalArea.top, kPersonalArea.col, kPersonalArea.width, kPersonalArea.height, personalImage);
  herc::ClearPages(*this);
  herc::SetHerculesMode(pc, 1);
  ForgetShown();
  if (!helpImage.empty() && !spellImage.empty() && !personalImage.empty()) return true;
  LeaveGraphicsMode();
  ResetVideoMode();
  pc.dos().StdErr("\n not enough memory to run programe\n");
  return false;
}

void HerculesDisplay::ShowDialogImage(DialogPicture image, int16_t y, int16_t col) {
  const std::vector<uint8_t>& picture = image == DialogPicture::Help             ? helpImage
                                        : image == DialogPicture::MisspelledWord ? spellImage
                                                                                 : personalImage;
  if (picture.size() < 2) return;
  const size_t width = picture[0], height = picture[1];
  if (picture.size() < width * height + 2) return;
  for (size_t i = 0; i < height; ++i)
    for (size_t j = 0; j < width; ++j) herc::WriteAt(*this, y + int(i), col + int(j), picture[2 + i * width + j]);
}

}  // namespace speller
