// The font the build made (Kelvaron.FON at the top of the build folder), for
// the tests that look at its glyphs.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "display/display_state.h"

namespace speller {

inline std::optional<GlyphFont> BuiltFont() {
  std::ifstream in(std::string(SPELLER_BUILD_DIR) + "/Kelvaron.FON", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  GlyphFont font{};
  if (bytes.size() != font.size()) return std::nullopt;
  for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(bytes[i]);
  return font;
}

}  // namespace speller
