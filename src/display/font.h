// The glyph font Kelvaron.FON and the pictures the program carries itself.
#pragma once
#include <array>
#include <cstdint>

namespace speller {

class Display;

// The font's file name, looked for as the data files are (data_file.h).
inline constexpr char kFontFileName[] = "Kelvaron.FON";

// Reads the 5120-byte font into the display state: the current directory
// first, then the program's directory. false after its message.
bool LoadFont(Display& d, const char* programPath);

// The big digits 0..9, 16x18, stored complemented (a 0 bit is ink).
extern const std::array<std::array<uint16_t, 18>, 10> DigitBitmaps;
// The left and right arrows, 16x9, 1 = ink.
extern const std::array<std::array<uint16_t, 9>, 2> ArrowBitmaps;
// The logo at the top left of the title bar, 80x13, 10 bytes a line.
extern const std::array<uint8_t, 130> LogoBitmap;

}  // namespace speller
