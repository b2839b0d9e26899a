// The end of a PE image from its headers.
#include <windows.h>

#include <algorithm>

#include "app/native_image.h"

namespace pelko::app {
namespace {

constexpr uint32_t kCoffSymbolSize = 18;

// An unstripped program keeps a COFF symbol table after its sections, then the symbols' string
// table, which starts with its own size: both belong to the image, not to a bound issue.
uint64_t SymbolTableEnd(std::istream& file, const IMAGE_FILE_HEADER& header) {
  if (header.PointerToSymbolTable == 0) return 0;
  const uint64_t strings =
      uint64_t{header.PointerToSymbolTable} + uint64_t{header.NumberOfSymbols} * kCoffSymbolSize;
  uint32_t strings_size = 0;
  if (!ReadRecord(file, strings, strings_size)) return strings;
  return strings + strings_size;
}

}  // namespace

// The headers and every section's bytes in the file, as the loader reads them, and the symbols.
uint64_t NativeImageEnd(std::istream& file) {
  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS64 nt{};
  if (!ReadRecord(file, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE ||
      !ReadRecord(file, static_cast<uint64_t>(dos.e_lfanew), nt) ||
      nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    return 0;
  }
  uint64_t end = nt.OptionalHeader.SizeOfHeaders;
  const uint64_t sections = static_cast<uint64_t>(dos.e_lfanew) + sizeof nt.Signature +
                            sizeof nt.FileHeader + nt.FileHeader.SizeOfOptionalHeader;
  for (uint16_t i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section{};
    if (!ReadRecord(file, sections + uint64_t{i} * sizeof section, section)) return 0;
    end = std::max<uint64_t>(end, uint64_t{section.PointerToRawData} + section.SizeOfRawData);
  }
  return std::max(end, SymbolTableEnd(file, nt.FileHeader));
}

}  // namespace pelko::app
