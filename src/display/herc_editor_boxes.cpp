// The Hercules pictures of the editor's own boxes: the error box, the quit
// prompt and the help screen; reversed texts on lit boxes.
#include "display/screen_texts.h"
#include "display/herc_display.h"

namespace speller {
namespace {

constexpr uint8_t kErrorTitle[] = "Error !";

}  // namespace

void HerculesDisplay::DrawErrorBox(const uint8_t* message) {
  DrawBox(152, 200, 320, 40, 1, 1);
  DrawText(162, 28, 1, kErrorTitle);
  DrawText(162, 37, 1, message);
  DrawText(162, 53, 1, kPressText);
  DrawKeyCap(162, 57, 1, Tis("Esc"));
}

// The whole page is kept under the box; the title bar shows no hint.
void HerculesDisplay::DrawQuitPromptBox() {
  DrawShadowBox(100, 200, 320, 80, 10);
  DrawText(105, 34, 1, kChangedText);
  DrawText(125, 37, 1, kAskSaveText);
  DrawKeyCap(150, 32, 1, Tis("Enter"));
  DrawText(150, 40, 1, kSaveText);
  DrawKeyCap(150, 47, 1, Tis("Esc"));
  DrawText(150, 53, 1, kDontSaveText);
}

// A frame with a hatched shadow, around the help picture taken at start-up.
void HerculesDisplay::DrawHelpBox() {
  DrawOutline(65, 126, 504, 240, 1);
  DrawVLine(65, 127, 240, 1);
  DrawVLine(65, 628, 240, 1);
  FillRect(66, 128, 500, 14, 2);
  FillRect(80, 608, 20, 224, 2);
  ShowDialogImage(DialogPicture::Help, 80, 13);
}

}  // namespace speller
