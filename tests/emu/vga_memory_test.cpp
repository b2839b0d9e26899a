// Video memory through the VGA's addressing: chain-4 against the unchained planes, and
// mode 12h's write mode 2 with the bit mask and the latches.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <vector>

#include "emu/pc.h"

namespace pelko::emu {
namespace {

class VgaMemoryTest : public ::testing::Test {
 protected:
  void Indexed(uint16_t port, uint8_t index, uint8_t value) {
    pc.Out(port, index);
    pc.Out(static_cast<uint16_t>(port + 1), value);
  }
  void EnterUnchainedMode() {
    Indexed(0x3C4, 0x04, 0x06);
    Indexed(0x3D4, 0x17, 0xE3);
    Indexed(0x3D4, 0x14, 0x00);
  }
  uint32_t Pixel(int x, int y) {
    pc.RenderDisplay(frame, /*with_mouse_cursor=*/false);
    return frame.At(x, y);
  }
  uint32_t DacColour(uint8_t entry) {
    const Vga& vga = pc.vga();
    return (uint32_t{WidenDacLevel(vga.DacLevel(entry, 0))} << 16) |
           (uint32_t{WidenDacLevel(vga.DacLevel(entry, 1))} << 8) |
           WidenDacLevel(vga.DacLevel(entry, 2));
  }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
  Frame frame;
};

TEST_F(VgaMemoryTest, Chain4PutsByteAInPlaneAAnd3AtOffsetAWithoutItsLowBits) {
  pc.vga().SetMode(kMode320x200x256);
  pc.vga().WriteMemory(kGraphicsWindow + 0x1235, 0x77);  // 1235h: plane 1, offset 1234h
  EXPECT_EQ(pc.vga().PlaneByte(1, 0x1234), 0x77);
  for (int plane : {0, 2, 3}) EXPECT_EQ(pc.vga().PlaneByte(plane, 0x1234), 0) << plane;
  EXPECT_EQ(pc.vga().PlaneByte(1, 0x1235), 0);
  EXPECT_EQ(pc.vga().ReadMemory(kGraphicsWindow + 0x1235), 0x77);
}

TEST_F(VgaMemoryTest, LinearViewShowsByte320YPlusXAtPixelXY) {
  pc.vga().SetMode(kMode320x200x256);
  const struct {
    int x, y;
    uint8_t colour;
  } cases[] = {{0, 0, 1},   {1, 0, 2}, {3, 0, 3},    {4, 0, 4},
               {319, 0, 5}, {0, 1, 6}, {137, 99, 7}, {319, 199, 8}};
  for (const auto& c : cases) pc.vga().WriteMemory(kGraphicsWindow + 320 * c.y + c.x, c.colour);
  pc.RenderDisplay(frame, /*with_mouse_cursor=*/false);
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 200);
  for (const auto& c : cases)
    EXPECT_EQ(frame.At(c.x, c.y), DacColour(c.colour)) << c.x << "," << c.y;
  EXPECT_EQ(frame.At(2, 0), DacColour(0));
}

TEST_F(VgaMemoryTest, UnchainedViewShowsPixelXInPlaneXMod4AtByte80YPlusXDiv4) {
  pc.vga().SetMode(kMode320x200x256);
  EnterUnchainedMode();
  const struct {
    int x, y;
    uint8_t colour;
  } cases[] = {{0, 0, 1}, {1, 0, 2}, {6, 0, 3}, {319, 0, 4}, {5, 1, 5}, {318, 199, 6}};
  for (const auto& c : cases) {
    Indexed(0x3C4, 0x02, static_cast<uint8_t>(1 << (c.x % 4)));
    pc.vga().WriteMemory(kGraphicsWindow + 80 * c.y + c.x / 4, c.colour);
  }
  for (const auto& c : cases) {
    EXPECT_EQ(pc.vga().PlaneByte(c.x % 4, static_cast<uint16_t>(80 * c.y + c.x / 4)), c.colour);
    EXPECT_EQ(Pixel(c.x, c.y), DacColour(c.colour)) << c.x << "," << c.y;
  }
  // All four planes at once: one CPU byte fills four neighbouring pixels.
  Indexed(0x3C4, 0x02, 0x0F);
  pc.vga().WriteMemory(kGraphicsWindow + 80 * 10 + 2, 9);
  for (int x = 8; x < 12; ++x) EXPECT_EQ(Pixel(x, 10), DacColour(9)) << x;
  EXPECT_EQ(Pixel(12, 10), DacColour(0));
}

TEST_F(VgaMemoryTest, PictureWrittenChainedIsScrambledWhenShownUnchained) {
  // The same bytes read by the two CRTC layouts: chained byte a sits at offset a&FFFCh,
  // which the byte-mode CRTC shows at pixel 4*(a&FFFCh) of a 320-pixel line.
  pc.vga().SetMode(kMode320x200x256);
  pc.vga().WriteMemory(kGraphicsWindow + 4, 3);  // plane 0, offset 4
  EXPECT_EQ(Pixel(4, 0), DacColour(3));
  EnterUnchainedMode();
  EXPECT_EQ(Pixel(4, 0), DacColour(0));
  EXPECT_EQ(Pixel(16, 0), DacColour(3));
}

TEST_F(VgaMemoryTest, WriteMode2SetsMaskedPixelsAndKeepsTheLatchesForTheRest) {
  pc.vga().SetMode(kMode640x480x16);
  const uint32_t at = kGraphicsWindow + 80 * 3 + 5;  // pixels 40-47 of line 3
  pc.vga().WriteMemory(at, 0xFF);                    // write mode 0, all planes: colour 15
  Indexed(0x3CE, 0x05, 0x02);
  Indexed(0x3CE, 0x08, 0x0F);
  pc.vga().ReadMemory(at);         // latches: colour 15 in all eight pixels
  pc.vga().WriteMemory(at, 0x04);  // the low four pixels take colour 4
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(pc.vga().PlaneByte(plane, 80 * 3 + 5), plane == 2 ? 0xFF : 0xF0) << plane;
  }
  // Without the read the latches still hold the last byte read: another byte's colour 0.
  Indexed(0x3CE, 0x08, 0x80);
  pc.vga().ReadMemory(kGraphicsWindow);
  pc.vga().WriteMemory(at, 0x01);
  EXPECT_EQ(pc.vga().PlaneByte(0, 80 * 3 + 5), 0x80);
  EXPECT_EQ(pc.vga().PlaneByte(2, 80 * 3 + 5), 0x00);
}

// Every write mode against latches of 0x3C in each plane: the byte each plane keeps ("s/r": the
// set/reset value, on the planes it is enabled for). The plain and the mode 2 writes have direct
// paths; the rest take the general one.
TEST_F(VgaMemoryTest, EachWriteModeCombinesDataSetResetLatchAndBitMaskPerPlane) {
  struct Case {
    const char* what;
    uint8_t mode, rotate_function, set_reset, enable_set_reset, bit_mask, map_mask, data;
    std::array<uint8_t, 4> planes;
  };
  const Case cases[] = {
      {"mode 0, plain", 0x00, 0x00, 0x00, 0x00, 0xFF, 0x0F, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
      {"mode 0, map mask 0101", 0x00, 0x00, 0x00, 0x00, 0xFF, 0x05, 0xA5, {0xA5, 0x3C, 0xA5, 0x3C}},
      {"mode 0, bit mask F0", 0x00, 0x00, 0x00, 0x00, 0xF0, 0x0F, 0xA5, {0xAC, 0xAC, 0xAC, 0xAC}},
      {"mode 0, rotate 4", 0x00, 0x04, 0x00, 0x00, 0xFF, 0x0F, 0xA5, {0x5A, 0x5A, 0x5A, 0x5A}},
      {"mode 0, AND", 0x00, 0x08, 0x00, 0x00, 0xFF, 0x0F, 0xA5, {0x24, 0x24, 0x24, 0x24}},
      {"mode 0, OR", 0x00, 0x10, 0x00, 0x00, 0xFF, 0x0F, 0xA5, {0xBD, 0xBD, 0xBD, 0xBD}},
      {"mode 0, XOR", 0x00, 0x18, 0x00, 0x00, 0xFF, 0x0F, 0xA5, {0x99, 0x99, 0x99, 0x99}},
      {"mode 0, s/r 3 on 0110", 0x00, 0x00, 0x03, 0x06, 0xFF, 0x0F, 0xA5, {0xA5, 0xFF, 0x00, 0xA5}},
      {"mode 1, the latches", 0x01, 0x18, 0x00, 0x00, 0x00, 0x0F, 0xA5, {0x3C, 0x3C, 0x3C, 0x3C}},
      {"mode 2, colour 0101", 0x02, 0x00, 0x00, 0x00, 0xFF, 0x0F, 0x05, {0xFF, 0x00, 0xFF, 0x00}},
      {"mode 2, bit mask 0F", 0x02, 0x00, 0x00, 0x00, 0x0F, 0x0F, 0x05, {0x3F, 0x30, 0x3F, 0x30}},
      {"mode 2, map mask 0011", 0x02, 0x00, 0x00, 0x00, 0xFF, 0x03, 0x05, {0xFF, 0x00, 0x3C, 0x3C}},
      {"mode 2, XOR", 0x02, 0x18, 0x00, 0x00, 0xFF, 0x0F, 0x05, {0xC3, 0x3C, 0xC3, 0x3C}},
      {"mode 3, s/r 9, F0", 0x03, 0x00, 0x09, 0x00, 0xFF, 0x0F, 0xF0, {0xFC, 0x0C, 0x0C, 0xFC}},
  };
  constexpr uint16_t kOffset = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc.vga().SetMode(kMode640x480x16);
    pc.vga().WriteMemory(kGraphicsWindow + kOffset, 0x3C);
    pc.vga().ReadMemory(kGraphicsWindow + kOffset);
    Indexed(0x3CE, 0x05, c.mode);
    Indexed(0x3CE, 0x03, c.rotate_function);
    Indexed(0x3CE, 0x00, c.set_reset);
    Indexed(0x3CE, 0x01, c.enable_set_reset);
    Indexed(0x3CE, 0x08, c.bit_mask);
    Indexed(0x3C4, 0x02, c.map_mask);
    pc.vga().WriteMemory(kGraphicsWindow + kOffset, c.data);
    for (int plane = 0; plane < 4; ++plane)
      EXPECT_EQ(pc.vga().PlaneByte(plane, kOffset), c.planes[plane]) << "plane " << plane;
  }
}

// A block written at once leaves the planes as the same bytes written one by one: chained with
// every plane or some masked off, unchained, past the window's end, and under a bit mask.
TEST_F(VgaMemoryTest, ABlockWritesWhatItsBytesOneByOneWrite) {
  struct Case {
    const char* what;
    uint8_t mode;
    uint8_t map_mask, bit_mask;
    uint32_t at;
  };
  const Case cases[] = {
      {"chained", kMode320x200x256, 0x0F, 0xFF, 0x20},
      {"chained, planes 1 and 3 masked off", kMode320x200x256, 0x05, 0xFF, 0x21},
      {"chained, past the window's end", kMode320x200x256, 0x0F, 0xFF, 0xFF80},
      {"chained, under a bit mask", kMode320x200x256, 0x0F, 0x3C, 0x20},
      {"planar", kMode640x480x16, 0x0F, 0xFF, 0x20},
  };
  std::vector<uint8_t> block(300);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream other_console;
    Pc one_by_one{PcConfig{}, other_console};
    for (Pc* p : {&pc, &one_by_one}) {
      p->vga().SetMode(c.mode);
      p->Out(0x3C4, 0x02);
      p->Out(0x3C5, c.map_mask);
      p->Out(0x3CE, 0x08);
      p->Out(0x3CF, c.bit_mask);
    }
    pc.vga().WriteMemoryBlock(kGraphicsWindow + c.at, block);
    for (size_t i = 0; i < block.size(); ++i)
      one_by_one.vga().WriteMemory(kGraphicsWindow + c.at + static_cast<uint32_t>(i), block[i]);
    for (int plane = 0; plane < 4; ++plane) {
      for (uint32_t offset = 0; offset < 0x10000; ++offset) {
        ASSERT_EQ(pc.vga().PlaneByte(plane, static_cast<uint16_t>(offset)),
                  one_by_one.vga().PlaneByte(plane, static_cast<uint16_t>(offset)))
            << "plane " << plane << " at " << offset;
      }
    }
  }
}

TEST_F(VgaMemoryTest, PlanarPixelsShowThroughTheAttributePaletteThenTheDac) {
  pc.vga().SetMode(kMode640x480x16);
  Indexed(0x3CE, 0x05, 0x02);
  Indexed(0x3CE, 0x08, 0x40);  // pixel 1 of the byte
  pc.vga().ReadMemory(kGraphicsWindow);
  pc.vga().WriteMemory(kGraphicsWindow, 6);
  EXPECT_EQ(Pixel(1, 0), DacColour(0x14));  // colour 6 is brown: EGA entry 14h
  EXPECT_EQ(Pixel(0, 0), DacColour(0));
  pc.In(0x3DA);
  pc.Out(0x3C0, 6);
  pc.Out(0x3C0, 6);
  pc.Out(0x3C0, 0x20);
  EXPECT_EQ(Pixel(1, 0), DacColour(6));
}

TEST_F(VgaMemoryTest, ReadMode0ReadsThePlaneThatReadMapSelectNames) {
  pc.vga().SetMode(kMode640x480x16);
  Indexed(0x3C4, 0x02, 0x04);
  pc.vga().WriteMemory(kGraphicsWindow + 7, 0x5A);
  Indexed(0x3C4, 0x02, 0x0F);
  EXPECT_EQ(pc.vga().ReadMemory(kGraphicsWindow + 7), 0x00);
  Indexed(0x3CE, 0x04, 2);
  EXPECT_EQ(pc.vga().ReadMemory(kGraphicsWindow + 7), 0x5A);
}

TEST_F(VgaMemoryTest, OnlyTheModesWindowReachesMemory) {
  pc.vga().SetMode(kMode320x200x256);
  pc.vga().WriteMemory(kTextWindow, 0x41);
  EXPECT_EQ(pc.vga().ReadMemory(kTextWindow), 0xFF);
  pc.vga().SetMode(kModeText80x25);
  pc.vga().WriteMemory(kGraphicsWindow, 0x41);
  EXPECT_EQ(pc.vga().ReadMemory(kTextWindow), 0x20);
}

// Graphics controller 06h bits 2-3 move the window while the mode stays: a write inside lands at
// its offset from the window's start (the 128 KB window wraps at 64 KB), one outside is lost.
TEST_F(VgaMemoryTest, TheMemoryMapSelectMovesTheWindow) {
  const struct {
    uint8_t miscellaneous;
    uint32_t inside, outside;
  } cases[] = {
      {0x01, 0xA0000 + 0x10005, 0xC0005},
      {0x05, 0xA0005, 0xB0005},
      {0x09, 0xB0005, 0xA0005},
      {0x0D, 0xB8005, 0xB0005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.miscellaneous);
    pc.vga().SetMode(kMode640x480x16);
    Indexed(0x3CE, 0x06, c.miscellaneous);
    pc.vga().WriteMemory(c.outside, 0x81);
    EXPECT_EQ(pc.vga().PlaneByte(0, 5), 0);
    EXPECT_EQ(pc.vga().ReadMemory(c.outside), 0xFF);
    pc.vga().WriteMemory(c.inside, 0x81);
    for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(pc.vga().PlaneByte(plane, 5), 0x81) << plane;
  }
}

}  // namespace
}  // namespace pelko::emu
