// The Hercules graphics adapter: 64 KiB of memory (page 0 at B000:0000, page
// 1 at B800:0000), configuration port 0x3BF, mode control 0x3B8 and the CRT
// controller 0x3B4/0x3B5.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace speller {

class HerculesCard {
 public:
  static constexpr int kWidth = 720, kHeight = 348;

  HerculesCard();

  // 0x3BF: bit 0 allows graphics, bit 1 maps page 1. 0x3B8: bit 1 graphics,
  // bit 3 video enable, bit 7 shows page 1. 0x3B4/0x3B5: CRTC index/data.
  void WritePort(uint16_t port, uint8_t value);
  uint8_t ReadPort(uint16_t port) const;  // 0x3BA status; unknown ports 0xFF

  // Memory by linear offset from B000:0000 (0 .. 0xFFFF); page 1 starts at
  // 0x8000.
  uint8_t Read(uint32_t linear) const;
  void Write(uint32_t linear, uint8_t value);

  bool graphics() const;
  int shownPage() const;
  // The shown page as 720x348 pixels, 1 lit and 0 dark, line y read at
  // 8192*(y mod 4) + 90*(y div 4) of the page. All 0 in text mode or with
  // video disabled.
  std::vector<uint8_t> Picture() const;
  uint8_t CrtcRegister(int i) const { return crtc_[i & 31]; }
  uint8_t modeControl() const { return mode_; }
  uint8_t config() const { return config_; }

 private:
  std::vector<uint8_t> memory_;
  std::array<uint8_t, 32> crtc_{};
  uint8_t crtcIndex_ = 0;
  uint8_t mode_ = 0x20;
  uint8_t config_ = 0;
};

}  // namespace speller
