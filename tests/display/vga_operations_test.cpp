// The VGA operations as the emulated hardware sees them: DAC order and wrap, planes, the
// display start, write mode 2 with the latches, the attribute palette and the text cursor.
#include "display/vga_operations.h"

#include <gtest/gtest.h>

#include <array>

#include "emu/vga.h"
#include "tests/support/test_pc.h"

namespace pelko {
namespace {

class VgaOperationsTest : public ::testing::Test {
 protected:
  test::TestPc bench_;
  Magazine& m = bench_.m;
  emu::Vga& vga() { return bench_.pc.vga(); }
};

TEST_F(VgaOperationsTest, DacIndexStepsEveryThreeBytesAndWrapsAfter255) {
  const std::array<uint8_t, 6> levels = {1, 2, 3, 4, 5, 6};
  DacWrite(m, 255, levels);
  EXPECT_EQ(vga().DacLevel(255, 0), 1);
  EXPECT_EQ(vga().DacLevel(255, 2), 3);
  EXPECT_EQ(vga().DacLevel(0, 0), 4);
  EXPECT_EQ(vga().DacLevel(0, 2), 6);

  std::array<uint8_t, 6> read{};
  DacRead(m, 255, read);
  EXPECT_EQ(read, levels);
}

TEST_F(VgaOperationsTest, UnchainedWritesReachTheMaskedPlanes) {
  SetVideoMode(m, emu::kMode320x200x256);
  EnterUnchainedMode(m);
  SetPlaneMask(m, 0b0101);
  WriteScreenByte(m, 7, 0x42);
  EXPECT_EQ(vga().PlaneByte(0, 7), 0x42);
  EXPECT_EQ(vga().PlaneByte(1, 7), 0);
  EXPECT_EQ(vga().PlaneByte(2, 7), 0x42);
  EXPECT_EQ(vga().PlaneByte(3, 7), 0);
}

TEST_F(VgaOperationsTest, DisplayStartTakesHighThenLowByte) {
  SetDisplayStart(m, 0x1234);
  EXPECT_EQ(vga().DisplayStart(), 0x1234);
}

TEST_F(VgaOperationsTest, PlanarPixelsOutsideTheMaskKeepTheirColour) {
  SetVideoMode(m, emu::kMode640x480x16);
  WritePlanarPixels(m, 10, 0xFF, 0x05);  // all eight pixels colour 5: planes 0 and 2
  WritePlanarPixels(m, 10, 0x0F, 0x0A);  // the right four colour 10: planes 1 and 3
  EXPECT_EQ(vga().PlaneByte(0, 10), 0xF0);
  EXPECT_EQ(vga().PlaneByte(1, 10), 0x0F);
  EXPECT_EQ(vga().PlaneByte(2, 10), 0xF0);
  EXPECT_EQ(vga().PlaneByte(3, 10), 0x0F);
}

TEST_F(VgaOperationsTest, AttributeIdentityMapsEachColourToItsDacEntry) {
  SetVideoMode(m, emu::kMode640x480x16);
  SetAttributeIdentity(m);
  for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(vga().AttributeRegister(i), i);
}

TEST_F(VgaOperationsTest, TextCursorAndTextCells) {
  SetVideoMode(m, emu::kModeText80x25);
  SetTextCursor(m, 10, 3);
  EXPECT_EQ(vga().cursor_row(), 10);
  EXPECT_EQ(vga().cursor_column(), 3);
  WriteTextByte(m, 160, 'A');
  EXPECT_EQ(vga().ReadMemory(emu::kTextWindow + 160), 'A');
}

}  // namespace
}  // namespace pelko
