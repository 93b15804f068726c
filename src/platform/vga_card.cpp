#include "platform/vga_card.h"

#include <algorithm>
#include <cstddef>

namespace speller {

namespace {
constexpr uint16_t kIndexPort = 0x3CE, kDataPort = 0x3CF;
constexpr uint8_t kGraphicsMode = 0x12;

uint8_t RotateRight(uint8_t v, int count) {
  count &= 7;
  if (count == 0) return v;
  return uint8_t((v >> count) | (v << (8 - count)));
}
}  // namespace

// The DAC values mode 12h starts with (6-bit 0x00/0x15/0x2A/0x3F scaled to
// 8 bits: 0x00/0x55/0xAA/0xFF); colour 6 is brown, not dark yellow.
const std::array<uint32_t, 16> VgaCard::kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

VgaCard::VgaCard() {
  for (auto& p : planes_) p.assign(kPlaneSize, 0);
  // The power-on BIOS has set a text mode: only the bit mask is not 0.
  regs_[kBitMask] = 0xFF;
}

void VgaCard::WritePort(uint16_t port, uint8_t value) {
  // The index register has four bits; the data port writes the register it
  // selects, so a word write to 0x3CE (index low, value high) lands here too.
  if (port == kIndexPort) index_ = value & 0x0F;
  else if (port == kDataPort) regs_[index_] = value;
}

uint8_t VgaCard::ReadPort(uint16_t port) const {
  if (port == kIndexPort) return index_;
  if (port == kDataPort) return regs_[index_];
  return 0xFF;
}

uint8_t VgaCard::Read(uint16_t offset) {
  ++reads_;
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  return latches_[regs_[kReadMapSelect] & 3];
}

void VgaCard::Write(uint16_t offset, uint8_t value) {
  ++writes_;
  const uint8_t setReset = regs_[kSetReset];
  const uint8_t enable = regs_[kEnableSetReset];
  const uint8_t rotate = regs_[kDataRotate];
  const uint8_t mask = regs_[kBitMask];
  const uint8_t cpu = RotateRight(value, rotate & 7);
  const int function = (rotate >> 3) & 3;
  for (int p = 0; p < 4; ++p) {
    const uint8_t bit = uint8_t(1u << p);
    uint8_t data = (enable & bit) ? ((setReset & bit) ? 0xFF : 0x00) : cpu;
    const uint8_t latch = latches_[p];
    switch (function) {
      case 1: data &= latch; break;
      case 2: data |= latch; break;
      case 3: data ^= latch; break;
      default: break;  // replace
    }
    planes_[p][offset] = uint8_t((data & mask) | (latch & ~mask));
  }
}

void VgaCard::SetMode(uint8_t mode, bool clearMemory) {
  graphics_ = mode == kGraphicsMode;
  regs_.fill(0);
  regs_[kMiscellaneous] = graphics_ ? 0x05 : 0x0E;
  regs_[kColourDontCare] = 0x0F;
  regs_[kBitMask] = 0xFF;
  index_ = 0;
  latches_.fill(0);
  if (clearMemory)
    for (auto& p : planes_) std::fill(p.begin(), p.end(), uint8_t(0));
}

uint8_t VgaCard::Pixel(int x, int y) const {
  if (!graphics_ || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  const size_t offset = size_t(y) * kBytesPerLine + size_t(x >> 3);
  const int shift = 7 - (x & 7);  // bit 7 is the leftmost pixel
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p) colour |= uint8_t(((planes_[p][offset] >> shift) & 1) << p);
  return colour;
}

std::vector<uint8_t> VgaCard::Picture() const {
  std::vector<uint8_t> picture(size_t(kWidth) * kHeight, 0);
  if (!graphics_) return picture;
  // One byte of each plane gives eight pixels; bit 7 is the leftmost.
  for (size_t offset = 0; offset < size_t(kBytesPerLine) * kHeight; ++offset) {
    const uint8_t b0 = planes_[0][offset], b1 = planes_[1][offset];
    const uint8_t b2 = planes_[2][offset], b3 = planes_[3][offset];
    uint8_t* out = &picture[offset * 8];
    for (int i = 0; i < 8; ++i) {
      const int s = 7 - i;
      out[i] = uint8_t(((b0 >> s) & 1) | (((b1 >> s) & 1) << 1) | (((b2 >> s) & 1) << 2) |
                       (((b3 >> s) & 1) << 3));
    }
  }
  return picture;
}

}  // namespace speller
