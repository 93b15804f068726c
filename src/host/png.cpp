// PNG output through libpng. libpng reports errors by longjmp; everything
// allocated before setjmp is released on both paths, and no C++ object with a
// destructor lives between setjmp and the writes.
#include "host/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace speller {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes every row; returns false when libpng signals an error.
bool WriteRows(std::FILE* f, int width, int height, const uint32_t* rgb, int scale,
               png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width * scale),
               static_cast<png_uint_32>(height * scale), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = rgb + static_cast<size_t>(y) * static_cast<size_t>(width);
    png_byte* out = row;
    for (int x = 0; x < width; ++x) {
      for (int s = 0; s < scale; ++s) {
        *out++ = static_cast<png_byte>(src[x] >> 16);
        *out++ = static_cast<png_byte>(src[x] >> 8);
        *out++ = static_cast<png_byte>(src[x]);
      }
    }
    for (int s = 0; s < scale; ++s) png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const uint32_t> rgb,
              int scale) {
  // Bounds: a picture larger than any adapter mode or a short pixel buffer is
  // refused rather than read past its end.
  if (width <= 0 || height <= 0 || scale <= 0 || width > 4096 || height > 4096 || scale > 16)
    return false;
  if (rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  std::vector<png_byte> row(static_cast<size_t>(width) * static_cast<size_t>(scale) * 3);
  bool ok = WriteRows(f.get(), width, height, rgb.data(), scale, row.data());
  if (std::fflush(f.get()) != 0) ok = false;
  if (std::fclose(f.release()) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace speller
