// Switching the display between text and the drawing mode.
#pragma once
#include <cstdint>

namespace speller {

struct Program;

// The display combination code (7 or 8 for a VGA), or 3/4/5 from the EGA
// information when the BIOS has no function 1Ah.
int CheckDisplay(Program& p);
void EnterGraphicsMode(Program& p);
void LeaveGraphicsMode(Program& p);
void ResetVideoMode(Program& p);
// Hercules build: 0 graphics with page 0 shown, 1 graphics with page 1, 2 text.
int SetHerculesMode(Program& p, int kind);

}  // namespace speller
