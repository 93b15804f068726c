// The program's Thai layout in the form the script host takes it: what each
// typed key enters, from the one function the keyboard input uses too.
#pragma once
#include <cstdint>

#include "host/key_script.h"
#include "text/thai_layout.h"

namespace speller {

inline ThaiLayoutKeys HostLayoutKeys() {
  ThaiLayoutKeys keys;
  for (int a = 0x20; a <= 0x7F; ++a) {
    const LayoutBytes b = ThaiLayoutBytes(uint8_t(a));
    keys[size_t(a - 0x20)] = {b.count, b.bytes};
  }
  return keys;
}

}  // namespace speller
