// Where the native program image of this system ends in its file: ELF here, PE on Windows.
#pragma once

#include <cstdint>
#include <istream>

namespace pelko::app {

// The last byte that the image's headers account for; zero when the file holds no such image.
uint64_t NativeImageEnd(std::istream& file);

// A record of the image's headers read from the file at a byte offset.
template <typename Record>
bool ReadRecord(std::istream& file, uint64_t at, Record& record) {
  file.seekg(static_cast<std::streamoff>(at));
  return static_cast<bool>(file.read(reinterpret_cast<char*>(&record), sizeof record));
}

}  // namespace pelko::app
