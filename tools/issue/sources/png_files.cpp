// PNG through libpng: reading any PNG into indices or RGBA, writing 8-bit indexed images.
#include "tools/issue/sources/png_files.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// The PNG's bytes, handed to libpng as it asks for them.
struct PngReader {
  // Decodes PNG bytes in memory to palette indices or RGBA, and encodes indexed pictures, with
  // libpng reading and writing through callbacks. The callbacks find their state, a PngReader or
  // the output vector, through libpng's io pointer. An error inside libpng does not return but
  // jumps to the setjmp point of the running function, which frees the libpng structs and throws
  // IssueError.
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// libpng's own handlers print to stderr; the tool's message says it all.
[[noreturn]] void StopReading(png_structp png, png_const_charp) {
  // libpng requires that an error handler never returns; this lands in the setjmp branch of
  // DecodePng.
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  // at never passes the size, so the subtraction cannot wrap, and comparing with what is left
  // avoids an overflow in at + length.
  if (length > reader->bytes.size() - reader->at) png_error(png, "the file ends early");
  std::copy_n(reader->bytes.begin() + reader->at, length, data);
  reader->at += length;
}

// Only registers conversions, which libpng applies as it reads rows. Palette images keep one index
// a byte; all others become four bytes, R, G, B, A.
void ExpandToRgbaOrIndices(png_structp png, png_infop info) {
  const int colour_type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);  // 1, 2 and 4 bits a pixel become one byte each
    // Leaves before the transparency step, which would turn the indices into colours.
    return;
  }
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  // Images without an alpha channel get an opaque one, placed after blue.
  if (!(colour_type & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// The entries are copied because the array belongs to libpng's structs, which DecodePng destroys
// before it returns.
void ReadPalette(png_structp png, png_infop info, PngImage& image) {
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i)
    image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

PngImage DecodePng(std::span<const uint8_t> bytes, const std::string& name, const PngSize& size) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopReading, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  // These objects are declared before setjmp, so a jump back does not skip their construction or
  // destruction, and the throw below releases them normally.
  PngReader reader{bytes};
  PngImage image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw IssueError(name + ": not a readable PNG file");
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  // Checked from the header, before the pixel buffer is sized, so a file cannot make it larger
  // than the expected picture needs.
  if (image.width != size.width || image.height != size.height) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw IssueError(name + ": " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + " pixels, " + size.role + " must be " +
                     std::to_string(size.width) + "x" + std::to_string(size.height));
  }
  image.indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  if (image.indexed) ReadPalette(png, info, image);
  ExpandToRgbaOrIndices(png, info);
  // Needed before the row size is asked for, so that it counts the converted pixels: a row of 320
  // is 320 bytes as indices and 1,280 as RGBA.
  png_read_update_info(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  image.pixels.resize(row_bytes * image.height);
  // The rows point into image.pixels, which must not be resized until png_read_image has filled
  // them.
  for (int y = 0; y < image.height; ++y) rows.push_back(&image.pixels[y * row_bytes]);
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// Expects one index per byte, width * height of them without padding, and writes the whole
// palette, used or not.
std::vector<uint8_t> EncodeIndexedPng(const Picture& picture) {
  std::vector<uint8_t> out;
  std::vector<png_color> colours;
  for (const Rgb& c : picture.palette) colours.push_back({c.r, c.g, c.b});
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No handlers were given, so libpng's default one prints the error and then jumps here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw IssueError("cannot encode a PNG picture");
  }
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, &picture.pixels[static_cast<size_t>(y) * picture.width]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace pelko::issue
