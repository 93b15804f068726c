// Parking the six colour settings in their upper four bits and bringing them
// back. While parked each draws as colour 0 until a caller ORs a colour in.
#include <array>

#include "display/drawing.h"
#include "shell/program.h"

namespace speller {
namespace {

std::array<uint8_t*, 6> Colours(DrawingSettings& s) {
  return {&s.textColour, &s.textBackground, &s.highlightBackground, &s.frameColour, &s.boxFill, &s.shadowColour};
}

}  // namespace

void SaveDrawingSettings(Program& p) {
  for (uint8_t* c : Colours(p.display.settings)) *c = uint8_t(*c << 4);
}

void RestoreDrawingSettings(Program& p) {
  for (uint8_t* c : Colours(p.display.settings)) *c = uint8_t(*c >> 4);
}

}  // namespace speller
