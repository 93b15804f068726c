// A resident Thai checker beside the English one: the checker's engine as
// a service of the machine, which the program asks through INT 16h as it
// asks the English checker, with AH = 0xED and BH = 0xEE:
//   BL = 0x0E  presence: AX = 1 when the checker is there.
//   BL = 0x02  next stop: DS:SI the line's bytes (TIS-620; a zero byte ends
//              them), CX the byte to look from. AX = 1 with DX the stop's
//              first byte and CX its length when the line holds a stop
//              there or after it; AX = 0 when it holds none.
// Without a checker the BIOS leaves the registers alone, so the presence
// request reads back AX = 0xED00.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/regs.h"

namespace speller {

class ResidentChecker {
 public:
  virtual ~ResidentChecker() = default;
  // The first stop of the line that ends at or after `from`: true with its
  // first byte and length, false when there is none. The line is checked
  // whole, so what comes before `from` may decide a stop after it.
  virtual bool NextStop(std::span<const uint8_t> line, size_t from, size_t* start, size_t* length) = 0;

  // Handles AH=0xED BH=0xEE as above; false (registers untouched) for any
  // other request.
  bool Service(Regs& r);
};

inline bool ResidentChecker::Service(Regs& r) {
  if (r.ah() != 0xED || r.bh() != 0xEE) return false;
  if (r.bl() == 0x0E) {
    r.ax = 1;
    return true;
  }
  if (r.bl() != 0x02) return false;
  std::span<const uint8_t> line = r.dsSi;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == 0) {
      line = line.first(i);
      break;
    }
  size_t start = 0, length = 0;
  if (r.cx <= line.size() && NextStop(line, r.cx, &start, &length) && start < 0x10000 && length < 0x10000) {
    r.ax = 1, r.dx = uint16_t(start), r.cx = uint16_t(length);
  } else {
    r.ax = 0;
  }
  return true;
}

}  // namespace speller
