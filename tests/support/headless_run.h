// Whole headless runs of the magazine from a script text, as `pelko --headless` makes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "emu/backend/click_player.h"
#include "emu/frame.h"
#include "emu/pc.h"

namespace pelko::test {

struct HeadlessResult {
  int exit_status = 0;                      // the program's, or 2/3 from the harness
  std::string console;                      // standard output
  std::string errors;                       // standard error
  std::filesystem::path shots;              // where `shot` and `text` wrote
  std::vector<emu::SeenClick> seen_clicks;  // the clicks the program took
};

// Runs the magazine with this configuration and script, which begins once the opening's clicks
// have been played (emu::ClickPlayer); shots go to a fresh temporary folder. describe: each
// screen's description goes to the console as a line, as with `--describe`.
HeadlessResult RunHeadless(const emu::PcConfig& config, const std::string& script,
                           bool describe = false, const emu::Opening& opening = std::nullopt);

emu::Frame ReadPng(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

}  // namespace pelko::test
