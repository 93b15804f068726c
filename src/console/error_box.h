// The error box: one of four Thai messages, shown until Esc is pressed.
#pragma once

#include <array>
#include <cstdint>

namespace speller {

struct Console;

enum ErrorMessage : int16_t {
  kNoMemory = 0,       // line allocation and growth, reading a file, storing a word
  kCannotRead = 1,     // reading a file
  kLineTooLong = 2,    // a join that reaches the line limit
  kCannotWrite = 3,    // saving
};

// The four messages as zero-terminated TIS-620 bytes.
extern const std::array<const uint8_t*, 4> ErrorMessageTable;

// Shows message n (0..3; anything else is ignored) and waits for Esc. The box
// stays on the screen; the caller repaints. The drawing settings are as
// before afterwards.
void ShowErrorBox(Console& c, int16_t n);

}  // namespace speller
