// Thai texts of the interface are TIS-620 bytes written as C string escapes.
#pragma once
#include <cstdint>

namespace speller {

inline const uint8_t* Tis(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

}  // namespace speller
