// Scrolling the Hercules file-name field (lines 82 to 101, columns 45 to 72)
// by one cell; bytes move by reading and writing.
#include "display/herc_display.h"
#include "display/herc_driver.h"

namespace speller {
namespace {

constexpr int kFieldTop = 82, kFieldLines = 20, kFieldFirst = 45, kFieldLast = 72;

void Move(Display& d, int y, int from, int to) { herc::WriteAt(d, y, to, herc::ReadAt(d, y, from)); }

}  // namespace

void HerculesDisplay::ShiftFieldLeft() {
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    for (int c = kFieldFirst; c < kFieldLast; ++c) Move(*this, y, c + 1, c);  // column 72 stays
}

void HerculesDisplay::ShiftFieldRight() {
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    for (int c = kFieldLast; c > kFieldFirst; --c) Move(*this, y, c - 1, c);
  herc::FillBytes(*this, kFieldTop, kFieldLines, kFieldFirst, kFieldFirst, 0xFF);
}

}  // namespace speller
