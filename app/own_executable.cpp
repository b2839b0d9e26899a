// Finding the program's own file and the end of its ELF image from the ELF headers.
#include "app/own_executable.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace pelko::app {
namespace {

template <typename Record>
bool ReadRecord(std::ifstream& file, uint64_t at, Record& record) {
  file.seekg(static_cast<std::streamoff>(at));
  return static_cast<bool>(file.read(reinterpret_cast<char*>(&record), sizeof record));
}

// The last byte that the ELF headers account for: the header tables and every section
// with bytes in the file. Zero when the file is not a 64-bit ELF file.
uint64_t ImageEnd(std::ifstream& file) {
  Elf64_Ehdr header{};
  if (!ReadRecord(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64) {
    return 0;
  }
  uint64_t end = std::max<uint64_t>(header.e_phoff + uint64_t{header.e_phnum} * header.e_phentsize,
                                    header.e_shoff + uint64_t{header.e_shnum} * header.e_shentsize);
  for (uint16_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section{};
    if (!ReadRecord(file, header.e_shoff + uint64_t{i} * header.e_shentsize, section)) return 0;
    if (section.sh_type != SHT_NOBITS) end = std::max(end, section.sh_offset + section.sh_size);
  }
  return end;
}

}  // namespace

std::filesystem::path OwnExecutable(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0);
}

bool CarriesAppendedBytes(const std::filesystem::path& executable) {
  std::ifstream file(executable, std::ios::binary);
  if (!file) return false;
  const uint64_t image_end = ImageEnd(file);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(executable, error);
  return !error && image_end != 0 && size > image_end;
}

}  // namespace pelko::app
