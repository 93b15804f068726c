// The video BIOS (INT 10h): mode set and get, display combination, EGA
// information. Setting a mode tells the adapters what they are to show.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/regs.h"

namespace speller {

class VgaCard;
class HerculesCard;

class VideoBios {
 public:
  // displayCode: what AX=1A00h answers in BL (8 = VGA with colour display);
  // nullopt models a BIOS without function 1Ah, which answers only AH=12h.
  VideoBios(VgaCard& vga, HerculesCard& herc, std::optional<uint8_t> displayCode);

  // AH=00h set mode (AL: 3 text, 12h VGA 640x480x16, 7 monochrome text);
  // AH=0Fh get mode (AL = mode, AH = columns); AX=1A00h display combination
  // (AL = 1Ah, BL = code) when supported; AH=12h BL=10h EGA information
  // (BH = 0 colour, BL = 3 memory, CL = switches 9). Others: nothing.
  void Service(Regs& r);

  uint8_t mode() const { return mode_; }
  // Number of mode sets since start (tests check "no mode change").
  int modeSets() const { return modeSets_; }

 private:
  VgaCard& vga_;
  HerculesCard& herc_;
  std::optional<uint8_t> displayCode_;
  uint8_t mode_ = 3;
  int modeSets_ = 0;
};

}  // namespace speller
