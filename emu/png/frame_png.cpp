// PNG writing with libpng: 8-bit RGB, row 0 first.
#include "emu/png/frame_png.h"

#include <png.h>

#include <vector>

#include "platform/c_file.h"

namespace pelko::emu {
namespace {

// Flattens a frame's packed pixels into a byte buffer and feeds it to libpng one row at a time.
// The buffer is complete before libpng starts, so the writing stage only points into it. Failures
// at opening, set-up or writing all end in a false result.
std::vector<png_byte> RgbBytes(const Frame& frame) {
  std::vector<png_byte> bytes;
  bytes.reserve(frame.pixels.size() * 3);
  for (const uint32_t pixel : frame.pixels) {
    // Red sits in bits 16-23, green in 8-15 and blue in 0-7; the casts drop the rest, so 123456h
    // yields 12h, 34h, 56h.
    bytes.push_back(static_cast<png_byte>(pixel >> 16));
    bytes.push_back(static_cast<png_byte>(pixel >> 8));
    bytes.push_back(static_cast<png_byte>(pixel));
  }
  return bytes;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Frame& frame) {
  // Everything with a destructor exists before setjmp: libpng's errors jump back past none.
  std::vector<png_byte> rgb = RgbBytes(frame);
  const platform::CFile file = platform::OpenCFile(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null png leaves info null too, so one test covers both failures.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in any call below resumes here with a nonzero result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    png_write_row(png, &rgb[static_cast<size_t>(y) * frame.width * 3]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace pelko::emu
