// A tone on the PC speaker, the way the whole program sounds one.
#pragma once
#include <cstdint>

namespace speller {

class Pc;

// Sounds hertz for milliseconds through timer channel 2 and port 0x61, at
// least 75 ms; hertz 0 only waits the time given (no minimum). Returns when
// the time has passed.
void Beep(Pc& pc, uint32_t milliseconds, uint32_t hertz);

}  // namespace speller
