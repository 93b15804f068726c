// Registers of a software interrupt call (INT 10h, INT 16h), as the program
// loads them before the call and reads them after.
#pragma once
#include <cstdint>
#include <span>

namespace speller {

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0;
  bool zf = false;  // zero flag after the call (INT 16h 01h/11h: set = no key)
  // The bytes DS:SI points at, for calls that take a buffer (the English
  // checker's word buffer). Empty when the call takes none.
  std::span<const uint8_t> dsSi;

  uint8_t ah() const { return ax >> 8; }
  uint8_t al() const { return ax & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  void setAh(uint8_t v) { ax = uint16_t((ax & 0x00FF) | (v << 8)); }
  void setAl(uint8_t v) { ax = uint16_t((ax & 0xFF00) | v); }
  void setBh(uint8_t v) { bx = uint16_t((bx & 0x00FF) | (v << 8)); }
  void setBl(uint8_t v) { bx = uint16_t((bx & 0xFF00) | v); }
  void setCh(uint8_t v) { cx = uint16_t((cx & 0x00FF) | (v << 8)); }
  void setCl(uint8_t v) { cx = uint16_t((cx & 0xFF00) | v); }
};

}  // namespace speller
