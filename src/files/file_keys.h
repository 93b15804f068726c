// The keys the file screens answer to.
#pragma once
#include <cstdint>

namespace speller {

inline constexpr uint8_t kEscKey = 27;
inline constexpr uint8_t kEnterKey = 13;
inline constexpr uint8_t kBackspaceKey = 8;

}  // namespace speller
