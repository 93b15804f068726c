// The VGA adapter as the program drives it: four 64 KiB planes at A000, the
// graphics controller (ports 0x3CE index, 0x3CF data) and the four latches.
// Modelled: set/reset (0), enable set/reset (1), data rotate/function select
// (3: rotate count, replace, AND, OR, XOR), read map select (4), mode (5:
// read mode 0 and write mode 0; other modes act as mode 0), bit mask (8).
// The sequencer map mask is taken as 0x0F (all planes written).
//
// A CPU write in write mode 0, for each plane p:
//   data  = enable set/reset bit p ? (set/reset bit p ? 0xFF : 0x00)
//                                  : the CPU byte rotated right
//   alu   = data (replace), data AND latch, data OR latch, data XOR latch
//   plane = (alu AND bit mask) OR (latch AND NOT bit mask)
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace speller {

class VgaCard {
 public:
  static constexpr int kWidth = 640, kHeight = 480;
  static constexpr uint32_t kPlaneSize = 65536;
  static constexpr int kBytesPerLine = kWidth / 8;

  // Graphics controller register numbers.
  enum : uint8_t {
    kSetReset = 0,
    kEnableSetReset = 1,
    kColourCompare = 2,
    kDataRotate = 3,
    kReadMapSelect = 4,
    kModeRegister = 5,
    kMiscellaneous = 6,
    kColourDontCare = 7,
    kBitMask = 8,
  };

  VgaCard();

  void WritePort(uint16_t port, uint8_t value);  // 0x3CE, 0x3CF; others ignored
  uint8_t ReadPort(uint16_t port) const;         // 0x3CE index, 0x3CF register; else 0xFF

  // CPU read of A000:offset in read mode 0: loads all four latches with the
  // byte of each plane and returns the byte of the plane read map selects.
  uint8_t Read(uint16_t offset);
  // CPU write of A000:offset in write mode 0 (see above).
  void Write(uint16_t offset, uint8_t value);

  // Mode set by the BIOS: 0x12 shows the planes; any other mode shows the
  // text screen, which this model keeps blank. The graphics controller gets
  // the BIOS's values (bit mask 0xFF, the rest 0); clearMemory clears the
  // planes (a BIOS call with AL bit 7 set keeps them).
  void SetMode(uint8_t mode, bool clearMemory = true);
  bool graphics() const { return graphics_; }

  // Colour number 0..15 of each pixel of the visible page (640x480, row by
  // row); all 0 when not in graphics mode.
  std::vector<uint8_t> Picture() const;
  // Colour of one pixel of the visible page (0..15); 0 outside the screen or
  // when not in graphics mode.
  uint8_t Pixel(int x, int y) const;
  // The standard 16-colour palette of mode 12h as 0xRRGGBB.
  static const std::array<uint32_t, 16> kPalette;

  // Direct plane access for tests and hosts: no latches, no registers.
  uint8_t PlaneByte(int plane, uint16_t offset) const { return planes_[plane & 3][offset]; }
  void SetPlaneByte(int plane, uint16_t offset, uint8_t v) { planes_[plane & 3][offset] = v; }
  uint8_t Register(int index) const { return regs_[index & 15]; }
  uint8_t Latch(int plane) const { return latches_[plane & 3]; }
  // Number of CPU writes to and reads of video memory since start
  // (benchmarks count them).
  uint64_t writes() const { return writes_; }
  uint64_t reads() const { return reads_; }

 private:
  std::array<std::vector<uint8_t>, 4> planes_;
  std::array<uint8_t, 4> latches_{};
  std::array<uint8_t, 16> regs_{};
  uint8_t index_ = 0;
  bool graphics_ = false;
  uint64_t writes_ = 0, reads_ = 0;
};

}  // namespace speller
