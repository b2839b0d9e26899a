// A whole run on the bench: the take-over of the screen, the way out of the top menu and the
// farewell screen that the program leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/code_pages.h"
#include "context/magazine.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "shell/run_steps.h"
#include "shell/shell.h"
#include "shell/texts.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko {
namespace {

const std::vector<std::string> kFarewellRows = {
    "Thanx 4 reading this stuff ...",
    "══════════════════════════════",
    "Ha bármilyen problémád van, csak írj bátran !",
    "Megprobálunk segíteni, bármiről is legyen szó, ha tudunk.",
    "(ha küldesz megcímzett válaszboritékot bélyeggel)",
    "Persze annak is örülünk, ha egy kis támogatásban részesítesz",
    "minket, ami persze lehet szellemi jellegű is, pl : egy szép",
    "képeslap bátorításul stb. Na persze a pénz sem lenne rossz :-)",
    "A címeink az újságban találhatóak meg.",
};
constexpr uint8_t kBrightWhite = 0x0F;

struct Cell {
  uint8_t character;
  uint8_t attribute;
};

Cell CellAt(emu::Vga& vga, int row, int column) {
  const uint32_t at = emu::kTextWindow + 2 * (row * kTextColumns + column);
  return {vga.ReadMemory(at), vga.ReadMemory(at + 1)};
}

bool IsBlank(Cell cell) {
  return cell.character == ' ' || cell.character == 0;
}

// Rows 0-8 carry the farewell text in bright white and nothing else; every other cell is blank.
void ExpectFarewellScreen(emu::Vga& vga) {
  for (int row = 0; row < kTextRows; ++row) {
    std::string text;
    for (int column = 0; column < kTextColumns; ++column) {
      const Cell cell = CellAt(vga, row, column);
      if (IsBlank(cell) && cell.attribute != kBrightWhite) continue;
      EXPECT_EQ(cell.attribute, kBrightWhite) << "row " << row << ", column " << column;
      text += static_cast<char>(cell.character);
    }
    const std::string expected = row < 9 ? kFarewellRows[row] : "";
    EXPECT_EQ(charset::DecodeToUtf8(text, charset::IssueCodePage()), expected) << "row " << row;
  }
}

TEST(Farewell, TextFillsRowsZeroToEightAndEndsOnRowTen) {
  test::TestPc bench;
  SetVideoMode(bench.m, emu::kModeText80x25);
  EXPECT_EQ(WriteFarewellText(bench.m, kFarewellText.data()), 10);
  ExpectFarewellScreen(bench.pc.vga());
}

// Notes the frame in which the program first waits in 320x200 mode, and what the first frame of
// the opening fade showed in DAC entry 7.
class WatchedBench : public test::TestPc {
 public:
  using TestPc::TestPc;
  void WaitForRetrace(emu::Pc& pc) override {
    if (pc.frame() == kFirstFadeFrame) entry7_in_first_fade_frame = pc.vga().DacLevel(7, 0);
    if (graphics_from_frame == 0 && pc.vga().mode() == emu::kMode320x200x256) {
      graphics_from_frame = pc.frame();
    }
    TestPc::WaitForRetrace(pc);
  }

  static constexpr uint64_t kFirstFadeFrame = 201;
  uint64_t graphics_from_frame = 0;
  int entry7_in_first_fade_frame = -1;
};

TEST(WholeRun, LeavingTheTopMenuEndsOnTheFarewellScreenWithStatus0) {
  emu::PcConfig config;
  config.own_path = test::TestIssuePath().string();
  WatchedBench bench(config);
  bool keyboard_on_in_menu = true;
  bench.QueueMouse([&](emu::MouseDriver&) { keyboard_on_in_menu = bench.pc.keyboard().enabled(); });
  bench.QueueClick(2 * 130, 178);  // on "Exit to DOS" of the top menu

  int exit_code = -1;
  try {
    RunMagazine(bench.pc);
  } catch (const emu::ProgramExit& exit) {
    exit_code = exit.code;
  }

  EXPECT_EQ(exit_code, 0);
  // 200 frames of banner, then the text fades from its brightest level, 63: 64 frames.
  EXPECT_EQ(bench.graphics_from_frame, 200u + 64u);
  // Entry 7 was made white before the capture, so grey text brightens as the fade begins.
  EXPECT_EQ(bench.entry7_in_first_fade_frame, 62);
  EXPECT_FALSE(keyboard_on_in_menu);
  EXPECT_TRUE(bench.pc.keyboard().enabled());
  EXPECT_EQ(bench.pc.vga().mode(), emu::kModeText80x25);
  EXPECT_EQ(bench.pc.vga().cursor_row(), 10);
  EXPECT_EQ(bench.pc.vga().cursor_column(), 0);
  ExpectFarewellScreen(bench.pc.vga());
  const std::string console = bench.console.str();
  EXPECT_NE(console.find("Overlay file : " + config.own_path + "\n"), std::string::npos);
  std::string farewell;
  for (const std::string& row : kFarewellRows) farewell += row + "\n";
  EXPECT_TRUE(console.ends_with(farewell + "\n")) << console;
}

}  // namespace
}  // namespace pelko
