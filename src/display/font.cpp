// LoadFont: reads Kelvaron.FON, the 256 glyphs of 8x20, into the display
// state. The file is the bare glyph bytes, so its length is the only check.
#include "display/font.h"

#include <string_view>

#include "display/data_file.h"
#include "display/display.h"

namespace speller {

namespace {

constexpr std::string_view kFontName = kFontFileName;

}  // namespace

bool LoadFont(Display& d, const char* programPath) {
  Dos& dos = d.pc.dos();
  const int handle = OpenDataFile(dos, kFontName, programPath);
  if (handle < 0) {
    dos.StdErr("\n cannot find Kelvaron.FON\n");
    return false;
  }
  // Read into a scratch copy so that a short file never leaves half a font
  // in use; bytes past the 5120th are not read.
  GlyphFont glyphs{};
  const int got = dos.Read(handle, glyphs);
  dos.Close(handle);
  if (got != static_cast<int>(glyphs.size())) {
    dos.StdErr("\n font file, Kelvaron.FON, loading fail.\n");
    return false;
  }
  d.font = glyphs;
  return true;
}

}  // namespace speller
