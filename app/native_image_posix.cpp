// The end of a 64-bit ELF image from its headers.
#include <elf.h>

#include <algorithm>
#include <cstring>

#include "app/native_image.h"

namespace pelko::app {

// The header tables and every section with bytes in the file.
uint64_t NativeImageEnd(std::istream& file) {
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

}  // namespace pelko::app
