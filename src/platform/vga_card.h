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
//
// The four planes are kept side by side, one 32-bit word an offset (byte p
// of the word is plane p), so that a write works on all four at once and a
// run of writes is a block operation on the words.
#pragma once
#include <array>
#include <cstdint>
#include <span>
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

  void WritePort(uint16_t port, uint8_t value) {  // 0x3CE, 0x3CF; others ignored
    // The index register has four bits; the data port writes the register it
    // selects, so a word write to 0x3CE (index low, value high) lands here too.
    if (port == 0x3CE) index_ = value & 0x0F;
    else if (port == 0x3CF) SetRegister(index_, value);
  }
  uint8_t ReadPort(uint16_t port) const;  // 0x3CE index, 0x3CF register; else 0xFF

  // CPU read of A000:offset in read mode 0: loads all four latches with the
  // byte of each plane and returns the byte of the plane read map selects.
  uint8_t Read(uint16_t offset) {
    ++reads_;
    latches_ = words_[offset];
    return uint8_t(latches_ >> readShift_);
  }
  // CPU write of A000:offset in write mode 0 (see above).
  void Write(uint16_t offset, uint8_t value) {
    ++writes_;
    words_[offset] = Written(value);
  }

  // REP STOSB: count writes of value from offset on, the offset wrapping
  // within the 64 KiB. The latches do not change between the writes, so
  // every byte gets the same planes: one block fill, whatever the registers.
  void Fill(uint16_t offset, uint8_t value, uint32_t count);
  // REP MOVSB within A000: count times a read of `from` and a write of the
  // byte read to `to`, both stepping up (or down when backward), wrapping
  // within the 64 KiB. With the bit mask 0 (a latch copy) and a direction
  // that reads every byte before it is overwritten, a block move of the four
  // planes; otherwise the reads and writes one by one. Latches, memory and
  // counts end as the single accesses leave them.
  void Move(uint16_t from, uint16_t to, uint32_t count, bool backward);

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
  uint8_t PlaneByte(int plane, uint16_t offset) const { return uint8_t(words_[offset] >> (8 * (plane & 3))); }
  void SetPlaneByte(int plane, uint16_t offset, uint8_t v) {
    const int shift = 8 * (plane & 3);
    words_[offset] = (words_[offset] & ~(0xFFu << shift)) | (uint32_t(v) << shift);
  }
  // The planes whole, one word an offset (byte p of each word is plane p),
  // for tests that compare them at once.
  std::span<const uint32_t> Planes() const { return words_; }
  uint8_t Register(int index) const { return uint8_t(regs_[index & 15]); }
  uint8_t Latch(int plane) const { return uint8_t(latches_ >> (8 * (plane & 3))); }
  // Number of CPU writes to and reads of video memory since start
  // (benchmarks count them).
  uint64_t writes() const { return writes_; }
  uint64_t reads() const { return reads_; }
  // Changes of what the card shows since start: each memory write and each
  // mode set counts (the host redraws and the machine sees an idle program
  // by it).
  uint64_t changes() const { return writes_ + modeSets_; }

 private:
  // The write formula's parts, worked out as the register they come from is
  // written (the drawing writes the bit mask and set/reset all the time).
  void SetRegister(uint32_t index, uint8_t value) {
    regs_[index] = value;
    switch (index) {
      case kSetReset:
      case kEnableSetReset:
        enable_ = kPlaneBytes[regs_[kEnableSetReset] & 15];
        setReset_ = kPlaneBytes[regs_[kSetReset] & 15] & enable_;
        break;
      case kDataRotate:
        rotate_ = value & 7;
        function_ = (value >> 3) & 3;
        break;
      case kReadMapSelect: readShift_ = 8u * (value & 3u); break;
      case kBitMask: mask_ = uint32_t(value) * 0x01010101u; break;
      default: break;
    }
  }
  void Derive() {
    for (uint32_t i : {kSetReset, kDataRotate, kReadMapSelect, kBitMask}) SetRegister(i, uint8_t(regs_[i]));
  }
  // Four bits, one a plane, as the planes' bytes of a word.
  static constexpr std::array<uint32_t, 16> kPlaneBytes = [] {
    std::array<uint32_t, 16> t{};
    for (int bits = 0; bits < 16; ++bits)
      for (int p = 0; p < 4; ++p)
        if (bits & (1 << p)) t[size_t(bits)] |= 0xFFu << (8 * p);
    return t;
  }();
  // The four planes a CPU write of value gives with the current latches.
  uint32_t Written(uint8_t value) const {
    const uint32_t cpu = ((uint32_t(value) >> rotate_) | (uint32_t(value) << ((8 - rotate_) & 7))) & 0xFF;
    uint32_t data = (cpu * 0x01010101u & ~enable_) | setReset_;
    switch (function_) {
      case 1: data &= latches_; break;
      case 2: data |= latches_; break;
      case 3: data ^= latches_; break;
      default: break;  // replace
    }
    return (data & mask_) | (latches_ & ~mask_);
  }

  std::vector<uint32_t> words_;
  uint32_t latches_ = 0;
  // The registers and the index are kept wider than their 8 bits: a store
  // of a byte may alias anything, so the compiler would read every field
  // again after each register write of the drawing's inner loops.
  std::array<uint32_t, 16> regs_{};
  uint32_t index_ = 0;
  bool graphics_ = false;
  // Derived from the registers: the enabled planes as byte masks, set/reset
  // spread over them, the bit mask in every plane, the rotate count, the
  // function and the shift of the plane a read returns.
  uint32_t enable_ = 0, setReset_ = 0, mask_ = 0;
  uint32_t rotate_ = 0, function_ = 0, readShift_ = 0;
  uint64_t writes_ = 0, reads_ = 0, modeSets_ = 0;
};

}  // namespace speller
