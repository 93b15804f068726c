#include "platform/video_bios.h"

#include "platform/hercules_card.h"
#include "platform/vga_card.h"

namespace speller {

namespace {
constexpr uint8_t kColourText = 0x03, kMonoText = 0x07, kVgaGraphics = 0x12;
// The 6845 values of 80x25 monochrome text, as the BIOS loads them.
constexpr uint8_t kMonoCrtc[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                   0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};
}  // namespace

VideoBios::VideoBios(VgaCard& vga, HerculesCard& herc, std::optional<uint8_t> displayCode,
                     uint8_t mode, EgaInfo ega)
    : vga_(vga), herc_(herc), displayCode_(displayCode), mode_(mode), ega_(ega) {}

void VideoBios::SetMode(uint8_t mode, bool clearMemory) {
  if (mode == kColourText || mode == kVgaGraphics) {
    vga_.SetMode(mode, clearMemory);
  } else if (mode == kMonoText) {
    herc_.WritePort(0x3B8, 0x21);  // display off while the CRTC is loaded
    for (uint8_t i = 0; i < 12; ++i) {
      herc_.WritePort(0x3B4, i);
      herc_.WritePort(0x3B5, kMonoCrtc[i]);
    }
    if (clearMemory)  // blanks with attribute 7 over the text page
      for (uint32_t i = 0; i < 4000; i += 2) {
        herc_.Write(i, 0x20);
        herc_.Write(i + 1, 0x07);
      }
    herc_.WritePort(0x3B8, 0x29);
  } else {
    return;  // a mode this BIOS does not know: nothing changes
  }
  mode_ = mode;
  ++modeSets_;
}

void VideoBios::Service(Regs& r) {
  switch (r.ah()) {
    case 0x00:
      SetMode(r.al() & 0x7F, (r.al() & 0x80) == 0);
      return;
    case 0x0F:
      r.setAl(mode_);
      r.setAh(80);
      r.setBh(0);
      return;
    case 0x1A:
      if (r.al() == 0x00 && displayCode_) {
        r.setAl(0x1A);
        r.setBl(*displayCode_);
        r.setBh(0);
      }
      return;
    case 0x12:
      if (r.bl() == 0x10) {
        r.setBh(ega_.bh);
        r.setBl(ega_.bl);
        r.setCh(0);
        r.setCl(ega_.cl);
      }
      return;
    default:
      return;
  }
}

}  // namespace speller
