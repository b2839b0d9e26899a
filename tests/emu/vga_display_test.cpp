// What the display shows: start lines of the unchained screen, the start latched at a
// retrace, each mode's defaults after a mode set, the palette address source, text cells.
#include <gtest/gtest.h>

#include <sstream>

#include "emu/default_palettes.h"
#include "emu/pc.h"
#include "emu/pc_font.h"

namespace pelko::emu {
namespace {

// Drives an emulated PC through its ports and video memory, renders the display to a Frame and
// compares pixels with colours computed from the DAC's current levels. Each test gets a fresh Pc,
// which starts in text mode. The usual order is mode set, memory and register writes, then
// BeginRetrace where a new start address must take effect, then Shown, which renders without
// cursors. Tests of the text cursor and mouse arrow render the live view instead.
class VgaDisplayTest : public ::testing::Test {
 protected:
  // For register pairs with the index port first and the data port one above it, such as 3C4h/3C5h
  // and 3D4h/3D5h. The attribute controller takes both through 3C0h, so it can't be driven with
  // this.
  void Indexed(uint16_t port, uint8_t index, uint8_t value) {
    pc.Out(port, index);
    pc.Out(static_cast<uint16_t>(port + 1), value);
  }
  // Splits the address over CRTC registers 0Ch (high byte) and 0Dh (low byte): 195 * 80 = 3CF0h
  // goes out as 3Ch and F0h. The picture doesn't move until the next retrace.
  void SetDisplayStart(uint16_t address) {
    Indexed(0x3D4, 0x0C, static_cast<uint8_t>(address >> 8));
    Indexed(0x3D4, 0x0D, static_cast<uint8_t>(address));
  }
  // Packs an entry's three levels as 0xRRGGBB, the layout of Frame pixels. It reads the DAC at the
  // time of the call, so expectations follow palette changes made by the test.
  uint32_t DacColour(uint8_t entry) {
    const Vga& vga = pc.vga();
    return (uint32_t{WidenDacLevel(vga.DacLevel(entry, 0))} << 16) |
           (uint32_t{WidenDacLevel(vga.DacLevel(entry, 1))} << 8) |
           WidenDacLevel(vga.DacLevel(entry, 2));
  }
  // The bounce screen: unchained, picture rows 0-199 each of colour 1 + row % 200, rest clear.
  void DrawUnchainedPicture() {
    // Must come first: a mode set reloads the registers changed below, and it clears the memory
    // that the rows past 199 rely on being 0.
    pc.vga().SetMode(kMode320x200x256);
    // Turns chain-4 off in the sequencer; the next two writes put the CRTC in byte mode and end
    // double-word addressing, so a line takes 80 addresses.
    Indexed(0x3C4, 0x04, 0x06);
    Indexed(0x3D4, 0x17, 0xE3);
    Indexed(0x3D4, 0x14, 0x00);
    // Enables all four planes, so one CPU byte colours four neighbouring pixels and 80 writes fill
    // a 320-pixel row.
    Indexed(0x3C4, 0x02, 0x0F);
    for (int y = 0; y < 200; ++y) {
      for (int byte = 0; byte < 80; ++byte) {
        pc.vga().WriteMemory(kGraphicsWindow + 80 * y + byte, static_cast<uint8_t>(1 + y));
      }
    }
  }
  Frame Shown() {
    Frame frame;
    pc.RenderDisplay(frame, /*with_mouse_cursor=*/false);
    return frame;
  }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
};

TEST_F(VgaDisplayTest, StartLineShowsThePictureShiftedUpAndBlackBelowIt) {
  DrawUnchainedPicture();
  const struct {
    int start_line, screen_row;
    int picture_row;
  } cases[] = {{200, 0, -1}, {200, 199, -1}, {195, 0, 195},  {195, 4, 199}, {195, 5, -1},
               {0, 0, 0},    {0, 199, 199},  {94, 105, 199}, {94, 106, -1}};
  for (const auto& c : cases) {
    SetDisplayStart(static_cast<uint16_t>(c.start_line * 80));
    pc.BeginRetrace();
    const Frame frame = Shown();
    const uint8_t colour = c.picture_row < 0 ? 0 : static_cast<uint8_t>(1 + c.picture_row);
    // The first four pixels come from the four different planes; 160 and 319 check the middle and
    // the end of the line.
    for (int x : {0, 1, 2, 3, 160, 319}) {
      ASSERT_EQ(frame.At(x, c.screen_row), DacColour(colour))
          << "start " << c.start_line << " row " << c.screen_row << " x " << x;
    }
  }
}

TEST_F(VgaDisplayTest, DisplayStartTakesEffectAtTheNextRetrace) {
  DrawUnchainedPicture();
  SetDisplayStart(195 * 80);
  EXPECT_EQ(pc.vga().DisplayStart(), 195 * 80);
  EXPECT_EQ(pc.vga().LatchedDisplayStart(), 0);
  EXPECT_EQ(Shown().At(0, 0), DacColour(1));
  pc.BeginRetrace();
  EXPECT_EQ(pc.vga().LatchedDisplayStart(), 195 * 80);
  EXPECT_EQ(Shown().At(0, 0), DacColour(196));
}

TEST_F(VgaDisplayTest, ChainedStartAddressCountsDoubleWords) {
  pc.vga().SetMode(kMode320x200x256);
  pc.vga().WriteMemory(kGraphicsWindow + 320 * 2, 5);  // row 2, pixel 0
  // Row 2 begins at byte 640, which is 640 / 4 = 160 in double-words.
  SetDisplayStart(160);                                // two lines of 80 double-words
  pc.BeginRetrace();
  EXPECT_EQ(Shown().At(0, 0), DacColour(5));
}

TEST_F(VgaDisplayTest, ModeSetsLoadTheirPalettesAttributesAndClearTheScreen) {
  for (uint8_t mode : {kMode320x200x256, kMode640x480x16, kModeText80x25}) {
    // Dirties memory and DAC entry 0 before the mode set, so that the checks can tell a real
    // reload from leftovers. Only the window of the mode still in force takes its write.
    pc.vga().WriteMemory(kGraphicsWindow, 0x55);
    pc.vga().WriteMemory(kTextWindow, 0x55);
    pc.Out(0x3C8, 0);
    for (int i = 0; i < 3; ++i) pc.Out(0x3C9, 63);
    pc.vga().SetMode(mode);
    const DacPalette& expected =
        mode == kMode320x200x256 ? DefaultPalette256() : DefaultPalette64();
    for (int entry = 0; entry < 256; ++entry) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(pc.vga().DacLevel(static_cast<uint8_t>(entry), c), expected[entry * 3 + c]);
      }
    }
    // The 16 colours map to entries of the 64-colour palette: 6 goes to 14h (brown), 8-15 to
    // 38h-3Fh. The 256-colour mode maps each index to itself.
    const uint8_t ega[16] = {0,    1,    2,    3,    4,    5,    0x14, 7,
                             0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (uint8_t i = 0; i < 16; ++i) {
      EXPECT_EQ(pc.vga().AttributeRegister(i), mode == kMode320x200x256 ? i : ega[i]);
    }
    const Frame frame = Shown();
    for (uint32_t pixel : frame.pixels) ASSERT_EQ(pixel, 0u) << int{mode};  // colour 0, blank cells
    // In text mode plane 0 holds characters and plane 1 attributes, so a cleared cell is a blank
    // (20h) in 07h.
    EXPECT_EQ(pc.vga().PlaneByte(0, 0), mode == kModeText80x25 ? 0x20 : 0);
    EXPECT_EQ(pc.vga().PlaneByte(1, 0), mode == kModeText80x25 ? 0x07 : 0);
  }
}

TEST_F(VgaDisplayTest, DefaultPalettesHoldTheKnownColours) {
  const DacPalette& vga = DefaultPalette256();
  const DacPalette& ega = DefaultPalette64();
  const struct {
    const DacPalette& palette;
    int entry;
    uint8_t r, g, b;
  } cases[] = {{vga, 6, 42, 21, 0},    {vga, 15, 63, 63, 63},   {vga, 16, 0, 0, 0},
               {vga, 31, 63, 63, 63},  {vga, 32, 0, 0, 63},     {vga, 40, 63, 0, 0},
               {vga, 48, 0, 63, 0},    {vga, 56, 31, 31, 63},   {vga, 104, 0, 0, 28},
               {vga, 247, 11, 12, 16}, {vga, 248, 0, 0, 0},     {ega, 7, 42, 42, 42},
               {ega, 0x14, 42, 21, 0}, {ega, 0x38, 21, 21, 21}, {ega, 0x3F, 63, 63, 63},
               {ega, 64, 0, 0, 0}};
  for (const auto& c : cases) {
    // Three levels per entry, red first: entry 14h starts at 20 * 3 = 60.
    EXPECT_EQ(c.palette[c.entry * 3], c.r) << c.entry;
    EXPECT_EQ(c.palette[c.entry * 3 + 1], c.g) << c.entry;
    EXPECT_EQ(c.palette[c.entry * 3 + 2], c.b) << c.entry;
  }
}

TEST_F(VgaDisplayTest, DisplayIsBlackWhileThePaletteAddressSourceIsClear) {
  pc.vga().SetMode(kMode320x200x256);
  pc.vga().WriteMemory(kGraphicsWindow, 15);
  // Puts the flip-flop on the index, so the next write to 3C0h is surely not taken as data.
  pc.In(0x3DA);
  pc.Out(0x3C0, 0x03);  // index 3 with the source bit clear
  EXPECT_EQ(Shown().At(0, 0), 0u);
  pc.Out(0x3C0, 0x03);  // the data phase: the flip-flop moved on
  EXPECT_EQ(pc.vga().AttributeRegister(3), 3);
  // An index write with bit 5 set turns the palette address source back on, and the picture
  // returns with memory untouched.
  pc.Out(0x3C0, 0x20);
  EXPECT_EQ(Shown().At(0, 0), DacColour(15));
}

TEST_F(VgaDisplayTest, ReadingInputStatusPutsTheAttributeFlipFlopOnTheIndex) {
  pc.vga().SetMode(kMode640x480x16);
  pc.Out(0x3C0, 0x05);  // index 5; the flip-flop now expects data
  pc.In(0x3DA);
  // 27h is index 7 plus the source bit 20h, so the 09h that follows lands in register 7.
  pc.Out(0x3C0, 0x27);  // taken as an index again, not as data for register 5
  EXPECT_EQ(pc.vga().AttributeRegister(5), 5);
  pc.Out(0x3C0, 0x09);
  EXPECT_EQ(pc.vga().AttributeRegister(7), 9);
  EXPECT_EQ(pc.In(0x3C1), 9);
}

TEST_F(VgaDisplayTest, TextCellsAreGlyphsInForegroundAndBackgroundColours) {
  // A cell is two bytes, character then attribute, and 81 = 1 * 80 + 1.
  pc.vga().WriteMemory(kTextWindow + 2 * 81, 'A');       // row 1, column 1
  pc.vga().WriteMemory(kTextWindow + 2 * 81 + 1, 0x1E);  // yellow on blue
  pc.vga().WriteMemory(kTextWindow + 2 * 82, 0xC4);      // a line graphic: 9th column repeats
  pc.vga().WriteMemory(kTextWindow + 2 * 82 + 1, 0x9F);  // bit 7 blinks: background stays blue
  const Frame frame = Shown();
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 400);
  // Attribute 1Eh is foreground 14 on background 1; the attribute registers turn these into DAC
  // entries 3Eh and 01h.
  const uint32_t yellow = DacColour(0x3E);
  const uint32_t blue = DacColour(0x01);
  for (int line = 0; line < 16; ++line) {
    // Glyphs have 16 bytes, one per line, with the leftmost dot in bit 7. Cells are 9 dots wide,
    // so column 1 starts at x = 9 and row 1 at y = 16.
    const uint8_t dots = kPcFonts[0]['A' * 16 + line];
    for (int dot = 0; dot < 8; ++dot) {
      ASSERT_EQ(frame.At(9 + dot, 16 + line), (dots & (0x80 >> dot)) ? yellow : blue);
    }
    // For a letter the ninth column is plain background.
    ASSERT_EQ(frame.At(9 + 8, 16 + line), blue);
    const uint8_t rule = kPcFonts[0][0xC4 * 16 + line];
    ASSERT_EQ(frame.At(18 + 8, 16 + line), (rule & 1) ? DacColour(0x3F) : blue);
  }
}

TEST_F(VgaDisplayTest, TextCursorIsDrawnOnlyInTheLiveView) {
  pc.vga().SetCursorPosition(2, 3);
  Frame live;
  pc.RenderDisplay(live, /*with_mouse_cursor=*/true);
  const Frame shot = Shown();
  EXPECT_EQ(live.At(3 * 9, 2 * 16 + 13), DacColour(7));  // the default shape: lines 13-14
  EXPECT_EQ(live.At(3 * 9, 2 * 16 + 12), 0u);
  EXPECT_EQ(shot.At(3 * 9, 2 * 16 + 13), 0u);
}

TEST_F(VgaDisplayTest, TextCursorBlinksEveryEightFrames) {
  pc.vga().SetCursorPosition(2, 3);
  // Takes the change already pending, or frame 1 would report it.
  pc.TakeDisplayChanged();
  Frame live;
  for (int frame = 1; frame <= 16; ++frame) {
    pc.BeginRetrace();
    // Lit for frames 1-7, dark for 8-15, lit again at 16; a change is due only at the two
    // switches.
    const bool lit = (frame / 8) % 2 == 0;
    EXPECT_EQ(pc.TakeDisplayChanged(), frame % 8 == 0) << "frame " << frame;
    pc.RenderDisplay(live, /*with_mouse_cursor=*/true);
    EXPECT_EQ(live.At(3 * 9, 2 * 16 + 13), lit ? DacColour(7) : 0u) << "frame " << frame;
  }
}

TEST_F(VgaDisplayTest, ChangesAreReportedOnce) {
  EXPECT_TRUE(pc.TakeDisplayChanged());
  EXPECT_FALSE(pc.TakeDisplayChanged());
  pc.In(0x3DA);
  EXPECT_FALSE(pc.TakeDisplayChanged());
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {{"memory", [&] { pc.vga().WriteMemory(kTextWindow, 'x'); }},
               {"dac", [&] { pc.Out(0x3C9, 1); }},
               {"cursor", [&] { pc.vga().SetCursorPosition(4, 4); }},
               {"latched start",
                [&] {
                  SetDisplayStart(80);
                  // Discards whatever the register writes reported, leaving only the latching at
                  // the retrace to be seen.
                  pc.TakeDisplayChanged();
                  pc.BeginRetrace();
                }},
               {"mouse shown",
                [&] {
                  pc.mouse().Reset();
                  pc.TakeDisplayChanged();
                  pc.mouse().ShowCursor();
                }},
               {"mouse moved", [&] { pc.mouse().HostMove(10, 10); }}};
  // The cases share one Pc and run in order: the mouse moves with its cursor already shown by the
  // case before.
  for (const auto& c : cases) {
    c.change();
    EXPECT_TRUE(pc.TakeDisplayChanged()) << c.what;
    EXPECT_FALSE(pc.TakeDisplayChanged()) << c.what;
  }
}

TEST_F(VgaDisplayTest, MouseArrowIsDrawnOverTheOutputInColours15And0) {
  pc.vga().SetMode(kMode320x200x256);
  pc.mouse().Reset();
  pc.mouse().ShowCursor();
  pc.mouse().HostMove(100, 50);  // driver x 100 is pixel 50 in 320x200
  pc.Out(0x3C8, 15);
  for (uint8_t level : {10, 20, 30}) pc.Out(0x3C9, level);  // so the cursor fades with the DAC
  Frame live;
  pc.RenderDisplay(live, /*with_mouse_cursor=*/true);
  EXPECT_EQ(live.At(50, 50), DacColour(0));   // the tip is outline
  EXPECT_EQ(live.At(51, 52), DacColour(15));  // inside
  EXPECT_EQ(pc.vga().PlaneByte(2, 50 * 320 / 4 + 12), 0);
  // The same pixel without the arrow differs, so the colour above came from the overlay.
  EXPECT_NE(live.At(51, 52), Shown().At(51, 52));
  pc.mouse().HideCursor();
  pc.RenderDisplay(live, /*with_mouse_cursor=*/true);
  EXPECT_EQ(live.At(51, 52), Shown().At(51, 52));
}

}  // namespace
}  // namespace pelko::emu
