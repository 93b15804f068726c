// The Hercules graphics adapter: 64 KiB of memory (page 0 at B000:0000, page
// 1 at B800:0000), configuration port 0x3BF, mode control 0x3B8 and the CRT
// controller 0x3B4/0x3B5.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace speller {

class HerculesCard {
 public:
  static constexpr int kWidth = 720, kHeight = 348;
  static constexpr int kBytesPerLine = kWidth / 8;
  static constexpr uint32_t kMemorySize = 0x10000, kPageSize = 0x8000;

  HerculesCard();

  // 0x3BF: bit 0 allows graphics, bit 1 maps page 1 (B800) and allows it to
  // be shown. 0x3B8: bit 1 graphics, bit 3 video enable, bit 7 shows page 1.
  // 0x3B4/0x3B5: CRTC index/data. Other ports: ignored.
  void WritePort(uint16_t port, uint8_t value);
  // 0x3BA gives a fixed status byte, 0x3B5 the selected CRTC register, 0x3B8
  // and 0x3BF the last value written; unknown ports 0xFF.
  uint8_t ReadPort(uint16_t port) const;

  // Memory by linear offset from B000:0000 (0 .. 0xFFFF); page 1 starts at
  // 0x8000. While 0x3BF bit 1 is clear the card does not answer for page 1:
  // reads give 0xFF and writes are lost, as on the card. Offsets past the
  // 64 KiB read 0xFF and are not written.
  uint8_t Read(uint32_t linear) const {
    if (linear >= kMemorySize || (linear >= kPageSize && !(config_ & kConfigFull))) return 0xFF;
    return memory_[linear];
  }
  void Write(uint32_t linear, uint8_t value) {
    if (linear >= kMemorySize || (linear >= kPageSize && !(config_ & kConfigFull))) return;
    ++writes_;
    memory_[linear] = value;
  }
  // Whether the card answers for every byte of linear .. linear + count - 1.
  bool Answers(uint32_t linear, uint32_t count) const {
    const uint32_t end = (config_ & kConfigFull) ? kMemorySize : kPageSize;
    return linear <= end && count <= end - linear;
  }
  // REP STOSB and REP MOVSB on memory the card answers for throughout
  // (Answers): one block fill or move, the same bytes and counts as the
  // writes one by one. A move that would overwrite bytes it has still to
  // read in its direction goes byte by byte, as the string operation does.
  void Fill(uint32_t linear, uint8_t value, uint32_t count);
  void Move(uint32_t from, uint32_t to, uint32_t count, bool backward);

  bool graphics() const;
  bool videoEnabled() const { return (mode_ & 0x08) != 0; }
  int shownPage() const;
  // Offset of pixel line y within a page: four banks of 8192 bytes.
  static uint32_t LineOffset(int y) { return 8192u * uint32_t(y % 4) + 90u * uint32_t(y / 4); }
  // The shown page as 720x348 pixels, 1 lit and 0 dark, row by row, line y
  // read at LineOffset(y) of the page. All 0 in text mode or with video
  // disabled.
  std::vector<uint8_t> Picture() const;
  // One pixel of the shown page as Picture() gives it; 0 outside.
  uint8_t Pixel(int x, int y) const;
  uint8_t CrtcRegister(int i) const { return crtc_[i & 31]; }
  // Both pages whole as they are stored, for tests that compare them at once.
  std::span<const uint8_t> Memory() const { return memory_; }
  uint8_t modeControl() const { return mode_; }
  uint8_t config() const { return config_; }
  uint64_t writes() const { return writes_; }
  // Changes of what the card shows since start: each memory write and each
  // port write (mode, page, CRTC) counts.
  uint64_t changes() const { return writes_ + portWrites_; }

 private:
  static constexpr uint8_t kConfigFull = 0x02;
  std::vector<uint8_t> memory_;
  std::array<uint8_t, 32> crtc_{};
  uint8_t crtcIndex_ = 0;
  uint8_t mode_ = 0x20;
  uint8_t config_ = 0;
  uint64_t writes_ = 0, portWrites_ = 0;
};

}  // namespace speller
