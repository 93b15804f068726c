// The two display builds are one program; what differs between them is
// looked up here: the window's size, the screen's positions that the screens
// read, and the Display whose forms draw on the build's card (display.h).
#pragma once
#include <cstdint>

namespace speller {

enum class Build { Vga, Hercules };

// The four colour settings a box is drawn with. The monochrome card has no
// colours, so a style means nothing there.
struct Style {
  uint8_t background;  // textBackground
  uint8_t fill;        // boxFill
  uint8_t frame;       // frameColour
  uint8_t ink;         // textColour
};

struct Rect {
  int16_t y, x, width, height;
};

// A tone of the speaker; hertz 0: none.
struct BeepTone {
  uint32_t milliseconds, hertz;
};

// The file list's page: VGA fills it row by row (5 x 15), Hercules column
// by column (5 x 9), and the cursor keys move through it in that order.
struct FileListLayout {
  bool rowMajor;
  int16_t columns, rows;
  Rect panel, inner;        // the list's frame and its inside
  int16_t bandX, bandWidth;  // the prompt's band cleared before it
  int16_t barWidth;          // cells of the selection bar
  // A name's pixel line is rowStep * row + rowBase, its text column
  // columnStep * column + nameBase, the bar's columnStep * column + barBase.
  int16_t rowStep, rowBase, columnStep, nameBase, barBase;
};

// The name field of the Load File screen.
struct NameField {
  int16_t first, last, y;  // first cell and last insertion column, pixel line
  int16_t highlight;       // the flag its characters are drawn with
};

// Text columns of the status row's fields (all on pixel line 19).
struct StatusColumns {
  int16_t name, lineLabel, columnLabel, typingMode, language, code;
};

struct BuildProfile {
  Build build;
  // The BIOS video mode of the machine the build runs on at power-on: 3 on
  // a colour machine, 7 on the monochrome machine a Hercules card sits in.
  uint8_t biosVideoMode;
  int16_t windowRows;        // rows of the editing window
  int16_t windowColumns;     // cells of the editing window
  int16_t screenWidth;       // pixels
  int16_t screenHeight;      // pixel lines
  int16_t textColumns;       // 8-pixel text columns across the screen
  int16_t firstTextColumn;   // text column of the window's first cell
  int16_t markerColumn;      // text column of the end markers
  int16_t helpHintColumn;    // title column of "press F1 - HELP"
  int16_t cancelHintColumn;  // title column of the quit prompt's cancel hint
  int16_t lineNumberEnd;     // end column of the status row's line number
  int16_t columnNumberEnd;   // end column of the status row's column number
  int16_t bigUnitsColumn;    // column of the big counter's units
  // The Hercules key loop redraws the window at every idle moment; the VGA
  // loop only while a key or a redraw cut short has left rows owed.
  bool redrawsAtEveryIdle;
  StatusColumns status;
  const char* version;  // the title bar's version
  // The quit prompt's hints in the title bar, at cancelHintColumn: shown
  // while it asks, and when it is cancelled; the Hercules title bar has none
  // (nullptr).
  const char* quitAskingHint;
  const char* quitCancelledHint;
  NameField nameField;
  FileListLayout fileList;
  // The outlines that change colour while a file is read and written.
  Rect readingOutline, writingOutline;
  // The Hercules save puts its page back after a failure too; the VGA save
  // leaves the window to be repainted.
  bool saveRestoresAfterFailure;
  // The Hercules build sounds a drive whose door is open, and a second F9,
  // before it waits for Esc.
  BeepTone driveDoorTone, conversionRefusedTone;
  // The window's width as the spell check reckons with it: the Hercules
  // window shows 77 cells, but its width tests reckon with 76.
  int16_t checkColumns;
};

inline constexpr BuildProfile kVgaProfile{Build::Vga, 3, 21, 75, 640, 480, 80, 2, 78, 67, 59, 45, 57, 40, false,
                                       {2, 34, 46, 57, 66, 74}, "1.04C",
                                       " \xA1\xB4 Ctrl-U -> CANCEL", "        \xA1\xB4 F1 - HELP",
                                       {39, 67, 82, 0},
                                       {true, 5, 15, {130, 32, 576, 335}, {139, 43, 554, 317}, 80, 480, 12, 20, 126,
                                        14, -8, -8},
                                       {165, 183, 274, 74}, {167, 143, 354, 44}, false, {0, 0}, {0, 0}, 75};
inline constexpr BuildProfile kHerculesProfile{Build::Hercules, 7, 15, 77, 720, 348, 90, 6, 83, 74, 69, 55, 67, 48, true,
                                            {2, 44, 56, 67, 76, 84}, "1.04H:    12/2534", nullptr,
                                            nullptr, {45, 73, 82, 1},
                                            {false, 5, 9, {120, 16, 688, 215}, {129, 27, 666, 197}, 110, 500, 14, 20,
                                             116, 16, -9, -10},
                                            {155, 204, 312, 34}, {155, 204, 312, 34}, true, {75, 440}, {75, 440}, 76};

inline constexpr const BuildProfile& ProfileOf(Build b) {
  return b == Build::Vga ? kVgaProfile : kHerculesProfile;
}

}  // namespace speller
