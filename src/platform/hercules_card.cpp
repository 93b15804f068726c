#include "platform/hercules_card.h"

#include <cstddef>

namespace speller {

namespace {
constexpr uint8_t kModeGraphics = 0x02, kModeVideoOn = 0x08, kModePage1 = 0x80;
constexpr uint8_t kConfigGraphics = 0x01, kConfigFull = 0x02;
}  // namespace

HerculesCard::HerculesCard() : memory_(kMemorySize, 0) {}

void HerculesCard::WritePort(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3BF: config_ = value & 0x03; break;
    case 0x3B8: mode_ = value; break;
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

uint8_t HerculesCard::Read(uint32_t linear) const {
  if (linear >= kMemorySize) return 0xFF;
  if (linear >= kPageSize && !(config_ & kConfigFull)) return 0xFF;
  return memory_[linear];
}

void HerculesCard::Write(uint32_t linear, uint8_t value) {
  if (linear >= kMemorySize) return;
  if (linear >= kPageSize && !(config_ & kConfigFull)) return;
  ++writes_;
  memory_[linear] = value;
}

bool HerculesCard::graphics() const {
  return (mode_ & kModeGraphics) && (config_ & kConfigGraphics);
}

int HerculesCard::shownPage() const {
  return (mode_ & kModePage1) && (config_ & kConfigFull) ? 1 : 0;
}

uint8_t HerculesCard::Pixel(int x, int y) const {
  if (!graphics() || !videoEnabled() || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  const uint32_t at = uint32_t(shownPage()) * kPageSize + LineOffset(y) + uint32_t(x >> 3);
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
