// What the issue tool's fuzz targets share: a finding is an abort, and files go to a scratch
// folder of the process's own, removed when it ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz/scratch_folder.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue::fuzz {

inline void Expect(bool holds) {
  if (!holds) std::abort();
}

using pelko::fuzzing::Scratch;

inline std::span<const uint8_t> Input(const uint8_t* data, size_t size) {
  return {data, size};
}

}  // namespace pelko::issue::fuzz
