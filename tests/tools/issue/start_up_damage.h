// What the program says at start-up about an issue file, for tests that set it beside the tool's
// findings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "context/magazine.h"
#include "emu/host.h"
#include "overlay/overlay.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko::issue {

// What the program prints opening the file, after its path line; empty when it opens it (and
// then the tree it serves in tree, if given).
inline std::string StartUpDamage(const test::Bytes& file, std::vector<uint8_t>* tree = nullptr) {
  emu::PcConfig config;
  config.own_path = test::WriteTempFile(file).string();
  test::TestPc bench(config);
  try {
    OpenOverlay(bench.m);
  } catch (const emu::ProgramExit&) {
    const std::string console = bench.console.str();
    return console.substr(console.find('\n') + 1);
  }
  if (tree) *tree = bench.m.menu.tree;
  return "";
}

}  // namespace pelko::issue
