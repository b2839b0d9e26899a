// Frames written as PNGs: indexed while they have at most 256 colours, RGB beyond, and the
// same pixels read back either way.
#include "emu/png/frame_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/shell_command.h"

namespace pelko::emu {
namespace {

constexpr size_t kColourTypeAt = 25;  // in IHDR, after the signature, length, type and sizes
constexpr uint8_t kPaletteType = 3;
constexpr uint8_t kRgbType = 2;

// A 320x200 frame of this many colours, each a run along the rows.
Frame FrameOfColours(uint32_t colours) {
  Frame frame;
  frame.Resize(320, 200);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const uint32_t n = static_cast<uint32_t>(i * colours / frame.pixels.size());
    frame.pixels[i] = (n * 0x010305u) & 0xFFFFFFu;  // an odd factor: n apart, colours apart
  }
  return frame;
}

TEST(FramePngTest, IndexedUpTo256ColoursRgbBeyondPixelsKeptEitherWay) {
  const struct {
    uint32_t colours;
    uint8_t type;
  } cases[] = {{1, kPaletteType}, {16, kPaletteType}, {256, kPaletteType}, {257, kRgbType}};
  const std::filesystem::path folder = test::FreshFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colours);
    const Frame frame = FrameOfColours(c.colours);
    const std::filesystem::path path = folder / "frame.png";
    ASSERT_TRUE(WritePng(path, frame));
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(file), {});
    ASSERT_GT(bytes.size(), kColourTypeAt);
    EXPECT_EQ(bytes[kColourTypeAt], c.type);
    const Frame read = test::ReadPng(path);
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.pixels, frame.pixels);
  }
}

}  // namespace
}  // namespace pelko::emu
