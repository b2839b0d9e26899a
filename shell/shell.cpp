// The program's whole run, from the banner to the farewell screen.
#include "shell/shell.h"

#include <cstring>
#include <vector>

#include "context/magazine.h"
#include "display/palette.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "input/mouse.h"
#include "issue_format/built_in_issue.h"
#include "overlay/issue_banner.h"
#include "overlay/overlay.h"
#include "present/describe.h"
#include "present/intro.h"
#include "present/menu.h"
#include "shell/run_steps.h"
#include "shell/texts.h"

namespace pelko {
namespace {

constexpr uint16_t kBannerFrames = 200;  // long enough to read the banner
constexpr EntryIndex kFontEntry = 3;

// Everything up to the switch to graphics: the greeting, the checks and the fade of the text.
void StartUp(Magazine& m) {
  const IssueWords words = ReadOwnWords(m);
  m.text_code_page = words.code_page;
  // The program's own texts in the issue's page; the Overlay's farewell text takes the place of
  // this one.
  m.menu.farewell_text = ProgramTextIn(kFarewellText, words.code_page);
  const std::vector<uint8_t> own_banner = BannerToPrint(words);
  const std::vector<uint8_t> program_banner = ProgramTextIn(kStartBanner, words.code_page);
  const uint8_t* banner = own_banner.empty() ? program_banner.data() : own_banner.data();
  m.pc.dos().PrintString(banner);
  DescribeStart(m, banner);
  WaitFrames(m, kBannerFrames);
  ReadCommandSwitch(m);
  OpenOverlay(m);
  TakeBuffers(m);
  CheckSystem(m);
  DisableKeyboard(m);  // the mouse is the only input from here to the farewell screen
  CaptureTextPalette(m);
  FadeOut(m);
  SetVideoMode(m, emu::kMode320x200x256);
  ResetMouse(m);
}

void LoadFont(Magazine& m) {
  LoadEntry(m, kFontEntry);
  std::memcpy(m.draw.font.data(), m.picture_buffer.data(), kFontBytes);
}

}  // namespace

void RunMagazine(emu::Pc& pc) {
  Magazine m(pc);
  RunMagazineIn(m);
}

void RunMagazineIn(Magazine& m) {
  StartUp(m);
  Intro(m);
  LoadFont(m);
  RunMenu(m, kTopMenuPosition);
  ShutDown(m);
}

}  // namespace pelko
