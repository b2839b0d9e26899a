// The issue file the page hands the program (Module.pelkoIssue): its bytes arrive over the
// network while the program runs, and a read of bytes not yet here sleeps in the page until
// they come, or until the page stops the run.
#pragma once

#include "emu/host_file.h"

namespace pelko::emu {

class PageIssue final : public HostFile {
 public:
  uint64_t Size() override;
  size_t ReadAt(uint64_t position, std::span<uint8_t> into) override;
  // Asks for every byte not yet asked for and sleeps until all have arrived; false when the
  // page stops the run first (outside the run, where nothing catches its stop).
  bool WaitForAll();
};

// The page's one issue file, which every run plays.
PageIssue& ThePageIssue();

}  // namespace pelko::emu
