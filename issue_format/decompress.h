// The LZ91 entry decoder: one forward pass from the source into the output buffer.
#pragma once

#include <cstdint>
#include <span>

namespace pelko {

enum class DecompressStatus {
  kOk,
  kSourceOverrun,         // the stream runs past the bytes available
  kOutputOverflow,        // the expansion would pass the end of the output area
  kReferenceBeforeStart,  // a match reaches before the first output byte
};

struct DecompressResult {
  DecompressStatus status = DecompressStatus::kOk;
  uint32_t output_size = 0;  // bytes written
  uint32_t source_size = 0;  // bytes read, through the end code
};

// Never reads or writes outside the two spans; on a fault it stops and says which.
DecompressResult Decompress(std::span<const uint8_t> source, std::span<uint8_t> output);

}  // namespace pelko
