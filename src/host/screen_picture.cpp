// The picture the machine's active adapter shows, as the hosts present it.
#include <cstddef>

#include "host/png.h"
#include "platform/machine.h"

namespace speller {

namespace {

constexpr uint32_t kHerculesLit = 0xFFFFFF;

}  // namespace

// The VGA card is asked first, so its picture wins if both cards are in graphics mode.
ScreenPicture ShownPicture(Machine& machine) {
  ScreenPicture p;
  if (machine.vga().graphics()) {
    p.width = VgaCard::kWidth;
    p.height = VgaCard::kHeight;
    const std::vector<uint8_t> colours = machine.vga().Picture();
    p.rgb.resize(colours.size());
    // The mask keeps the palette index within 0..15, so a byte 0x1F picks entry 15.
    for (size_t i = 0; i < colours.size(); ++i) p.rgb[i] = VgaCard::kPalette[colours[i] & 15];
    return p;
  }
  if (machine.hercules().graphics()) {
    p.width = HerculesCard::kWidth;
    p.height = HerculesCard::kHeight;
    const std::vector<uint8_t> lit = machine.hercules().Picture();
    p.rgb.resize(lit.size());
    for (size_t i = 0; i < lit.size(); ++i) p.rgb[i] = lit[i] ? kHerculesLit : 0;
    return p;
  }
  // With neither card in graphics mode the picture is all black but has full size, so a caller can
  // still make a window or PNG from it. Video mode 7 selects the Hercules size, any other mode the
  // VGA size.
  const bool mono = machine.videoBios().mode() == 7;
  p.width = mono ? HerculesCard::kWidth : VgaCard::kWidth;
  p.height = mono ? HerculesCard::kHeight : VgaCard::kHeight;
  p.rgb.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0);
  return p;
}

}  // namespace speller
