// The video BIOS (INT 10h): mode set and get, display combination, EGA
// information. Setting a mode tells the adapters what they are to show.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/regs.h"

namespace speller {

class VgaCard;
class HerculesCard;

// What AH=12h BL=10h answers: BH 0 colour / 1 monochrome, BL memory
// (3 = 256 KiB), CL the adapter's switch settings.
struct EgaInfo {
  uint8_t bh = 0, bl = 3, cl = 9;
};

class VideoBios {
 public:
  // displayCode: what AX=1A00h answers in BL (8 = VGA with colour display);
  // nullopt models a BIOS without function 1Ah, which answers only AH=12h.
  // mode: the mode the machine starts in (3 colour text, 7 monochrome).
  VideoBios(VgaCard& vga, HerculesCard& herc, std::optional<uint8_t> displayCode,
            uint8_t mode = 3, EgaInfo ega = {});

  // AH=00h set mode, AL = mode with bit 7 set to keep video memory: 3 (VGA
  // text), 12h (VGA 640x480x16) and 7 (monochrome text on the Hercules
  // card); other modes are ignored. AH=0Fh get mode (AL = mode, AH = 80
  // columns, BH = page 0). AX=1A00h display combination (AL = 1Ah, BL = code,
  // BH = 0) when supported. AH=12h BL=10h EGA information. Others: nothing.
  void Service(Regs& r);

  uint8_t mode() const { return mode_; }
  // Number of mode sets since start (tests check "no mode change").
  int modeSets() const { return modeSets_; }

 private:
  void SetMode(uint8_t mode, bool clearMemory);
  VgaCard& vga_;
  HerculesCard& herc_;
  std::optional<uint8_t> displayCode_;
  uint8_t mode_;
  EgaInfo ega_;
  int modeSets_ = 0;
};

}  // namespace speller
