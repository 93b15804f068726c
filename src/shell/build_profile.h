// The two display builds are one program; what differs between them is looked
// up here.
#pragma once
#include <cstdint>

namespace speller {

enum class Build { Vga, Hercules };

struct BuildProfile {
  Build build;
  int16_t windowRows;     // rows of the editing window
  int16_t windowColumns;  // cells of the editing window
  int16_t screenWidth;    // pixels
  int16_t screenHeight;   // pixel lines
  int16_t textColumns;    // 8-pixel text columns across the screen
  int16_t firstTextColumn;  // text column of the window's first cell
  int16_t markerColumn;     // text column of the end markers
  int16_t helpHintColumn;   // title column of "press F1 - HELP"
  int16_t cancelHintColumn; // title column of the quit prompt's cancel hint
  int16_t lineNumberEnd;    // end column of the status row's line number
  int16_t columnNumberEnd;  // end column of the status row's column number
};

inline constexpr BuildProfile kVgaProfile{Build::Vga, 21, 75, 640, 480, 80, 2, 78, 67, 59, 45, 57};
inline constexpr BuildProfile kHerculesProfile{Build::Hercules, 15, 77, 720, 348, 90, 6, 83, 74, 69, 55, 67};

inline constexpr const BuildProfile& ProfileOf(Build b) {
  return b == Build::Vga ? kVgaProfile : kHerculesProfile;
}

}  // namespace speller
