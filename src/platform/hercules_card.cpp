/*
 * Models a Hercules card as port registers plus a block of video memory. Port writes set the mode,
 * configuration and CRTC values; Fill and Move change the memory, in bulk where the whole range
 * allows it and byte by byte otherwise. Pixel and Picture read the shown page back through those
 * registers, giving 0 throughout unless graphics is on.
 */
#include "platform/hercules_card.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace speller {

namespace {
// Bit 3 (0x08) of the mode port turns the picture on; the card shows its
// page whatever that bit says (a blanked screen is not modelled).
constexpr uint8_t kModeGraphics = 0x02, kModePage1 = 0x80;
constexpr uint8_t kConfigGraphics = 0x01;
}  // namespace

HerculesCard::HerculesCard() : memory_(kMemorySize, 0) {}

void HerculesCard::WritePort(uint16_t port, uint8_t value) {
  ++portWrites_;
  switch (port) {
    case 0x3BF: config_ = value & 0x03; break;
    case 0x3B8: mode_ = value; break;
    // Selects the register that port 0x3B5 then reads or writes, so the index must be sent first.
    case 0x3B4: crtcIndex_ = value & 31; break;
    case 0x3B5: crtc_[crtcIndex_] = value; break;
    default: break;
  }
}

uint8_t HerculesCard::ReadPort(uint16_t port) const {
  switch (port) {
    case 0x3BA: return 0x00;
    case 0x3B5: return crtc_[crtcIndex_];
    case 0x3B8: return mode_;
    case 0x3BF: return config_;
    default: return 0xFF;
  }
}

void HerculesCard::Fill(uint32_t linear, uint8_t value, uint32_t count) {
  if (!Answers(linear, count)) {
    for (uint32_t i = 0; i < count; ++i) Write(linear + i, value);
    return;
  }
  writes_ += count;
  std::fill_n(memory_.begin() + linear, count, value);
}

void HerculesCard::Move(uint32_t from, uint32_t to, uint32_t count, bool backward) {
  if (count == 0) return;
  const uint32_t span = count - 1;
  // A backward move starts at the highest address: from 10 with count 4 covers 7 to 10, so first
  // is 7.
  const uint32_t first = backward ? from - span : from, target = backward ? to - span : to;
  // The span tests come first because the unsigned subtraction above wraps when a backward move
  // would pass address 0.
  const bool inside = (backward ? from >= span && to >= span : true) && Answers(first, count) && Answers(target, count);
  // memmove keeps the source intact, but a bytewise copy that overtakes its source repeats it:
  // forward from 0 to 1 with count 4 spreads byte 0 over 1 to 4. Such overlaps must take the loop.
  const bool blockSafe = backward ? to >= from || from - to >= count : to <= from || to - from >= count;
  if (inside && blockSafe) {
    writes_ += count;
    std::memmove(&memory_[target], &memory_[first], count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    Write(to, Read(from));
    from = backward ? from - 1 : from + 1;
    to = backward ? to - 1 : to + 1;
  }
}

bool HerculesCard::graphics() const {
  return (mode_ & kModeGraphics) && (config_ & kConfigGraphics);
}

int HerculesCard::shownPage() const {
  // Page 1 needs both the mode bit and the configuration bit; otherwise page 0 is shown.
  return (mode_ & kModePage1) && (config_ & kConfigFull) ? 1 : 0;
}

uint8_t HerculesCard::Pixel(int x, int y) const {
  if (!graphics() || !videoEnabled() || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  const uint32_t at = uint32_t(shownPage()) * kPageSize + LineOffset(y) + uint32_t(x >> 3);
  // The leftmost pixel is the top bit: x = 10 reads bit 5 of the line's second byte.
  return (memory_[at] >> (7 - (x & 7))) & 1;
}

std::vector<uint8_t> HerculesCard::Picture() const {
  std::vector<uint8_t> picture(size_t(kWidth) * kHeight, 0);
  if (!graphics() || !videoEnabled()) return picture;
  const uint32_t page = uint32_t(shownPage()) * kPageSize;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* line = &memory_[page + LineOffset(y)];
    uint8_t* out = &picture[size_t(y) * kWidth];
    for (int x = 0; x < kWidth; ++x) out[x] = (line[x >> 3] >> (7 - (x & 7))) & 1;
  }
  return picture;
}

}  // namespace speller
