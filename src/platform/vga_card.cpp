#include "platform/vga_card.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace speller {

namespace {
constexpr uint8_t kGraphicsMode = 0x12;

}  // namespace

// The DAC values mode 12h starts with (6-bit 0x00/0x15/0x2A/0x3F scaled to
// 8 bits: 0x00/0x55/0xAA/0xFF); colour 6 is brown, not dark yellow.
const std::array<uint32_t, 16> VgaCard::kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

VgaCard::VgaCard() : words_(kPlaneSize, 0) {
  // The power-on BIOS has set a text mode: only the bit mask is not 0.
  regs_[kBitMask] = 0xFF;
  Derive();
}

uint8_t VgaCard::ReadPort(uint16_t port) const {
  if (port == 0x3CE) return uint8_t(index_);
  if (port == 0x3CF) return uint8_t(regs_[index_]);
  return 0xFF;
}

void VgaCard::Fill(uint16_t offset, uint8_t value, uint32_t count) {
  if (count == 0) return;
  writes_ += count;
  const uint32_t word = Written(value);
  while (count > 0) {
    const uint32_t run = std::min<uint32_t>(count, kPlaneSize - offset);
    std::fill_n(words_.begin() + offset, run, word);
    count -= run;
    offset = uint16_t(offset + run);
  }
}

void VgaCard::Move(uint16_t from, uint16_t to, uint32_t count, bool backward) {
  if (count == 0) return;
  // The first and the one past the last offset of each run, if no run wraps.
  const uint32_t span = count - 1;
  const bool wraps = backward ? (from < span || to < span) : (from + span >= kPlaneSize || to + span >= kPlaneSize);
  // A block move reads every byte before any write reaches it only when the
  // copy runs away from the bytes it overwrites.
  const bool blockSafe = backward ? to >= from || uint32_t(from - to) >= count
                                  : to <= from || uint32_t(to - from) >= count;
  if (regs_[kBitMask] == 0 && !wraps && blockSafe && count <= kPlaneSize) {
    reads_ += count;
    writes_ += count;
    const uint32_t first = backward ? from - span : from;
    const uint32_t target = backward ? to - span : to;
    const uint16_t lastRead = backward ? uint16_t(from - span) : uint16_t(from + span);
    latches_ = words_[lastRead];
    std::memmove(&words_[target], &words_[first], size_t(count) * sizeof(uint32_t));
    return;
  }
  const int step = backward ? -1 : 1;
  for (uint32_t i = 0; i < count; ++i) {
    Write(to, Read(from));
    from = uint16_t(from + step);
    to = uint16_t(to + step);
  }
}

void VgaCard::SetMode(uint8_t mode, bool clearMemory) {
  ++modeSets_;
  graphics_ = mode == kGraphicsMode;
  regs_.fill(0u);
  regs_[kMiscellaneous] = graphics_ ? 0x05 : 0x0E;
  regs_[kColourDontCare] = 0x0F;
  regs_[kBitMask] = 0xFF;
  index_ = 0;
  latches_ = 0;
  Derive();
  if (clearMemory) std::fill(words_.begin(), words_.end(), 0u);
}

uint8_t VgaCard::Pixel(int x, int y) const {
  if (!graphics_ || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  const size_t offset = size_t(y) * kBytesPerLine + size_t(x >> 3);
  const int shift = 7 - (x & 7);  // bit 7 is the leftmost pixel
  const uint32_t w = words_[offset] >> shift;
  return uint8_t((w & 1) | ((w >> 7) & 2) | ((w >> 14) & 4) | ((w >> 21) & 8));
}

std::vector<uint8_t> VgaCard::Picture() const {
  std::vector<uint8_t> picture(size_t(kWidth) * kHeight, 0);
  if (!graphics_) return picture;
  // One byte of each plane gives eight pixels; bit 7 is the leftmost.
  for (size_t offset = 0; offset < size_t(kBytesPerLine) * kHeight; ++offset) {
    const uint32_t w = words_[offset];
    uint8_t* out = &picture[offset * 8];
    for (int i = 0; i < 8; ++i) {
      const uint32_t s = w >> (7 - i);
      out[i] = uint8_t((s & 1) | ((s >> 7) & 2) | ((s >> 14) & 4) | ((s >> 21) & 8));
    }
  }
  return picture;
}

}  // namespace speller
