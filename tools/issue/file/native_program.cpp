// Reading just enough of an ELF or PE file's headers to find its sections, each checked to lie
// within the file, and the one that carries the program's mark.
#include "tools/issue/file/native_program.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "issue_format/file_kind.h"
#include "issue_format/little_endian.h"
#include "issue_format/program_mark.h"

namespace pelko::issue {
namespace {

// Answers with an empty string or one phrase of fault. ProgramFault tells ELF from PE by the
// opening bytes, then ElfSections or PeSections turns the headers into one list of sections with
// their places in the file, or a reason. SectionsFault checks that list against the file's length
// before it compares any byte of the mark. The magic is written as two literals because a hex
// escape takes in every hex digit after it and would swallow the E.
constexpr std::string_view kElfMagic =
    "\x7F"
    "ELF";
constexpr uint8_t kElf32 = 1, kElf64 = 2, kElfLittleEndian = 1;
constexpr uint32_t kElfNoBits = 8;  // a section that takes no bytes of the file (.bss)
constexpr size_t kPeSignatureSize = 4;
constexpr size_t kPeHeaderPositionOffset = 0x3C;
constexpr size_t kCoffHeaderSize = 20, kPeSectionHeaderSize = 40, kPeSectionNameSize = 8;

struct Section {
  std::string name;
  uint64_t offset = 0;
  uint64_t size = 0;  // in the file: 0 for one that takes no bytes of it
};

// The sections, or why the headers cannot be read.
using SectionTable = std::variant<std::vector<Section>, std::string>;

bool Within(std::span<const uint8_t> file, uint64_t offset, uint64_t size) {
  // Subtracting instead of adding keeps huge values from wrapping: in a 200-byte file, offset 100
  // and size 2^64 - 50 would add up to 50, but here the size is compared with the 100 bytes that
  // remain.
  return offset <= file.size() && size <= file.size() - offset;
}

uint64_t ReadQuadWord(std::span<const uint8_t> file, size_t at) {
  return ReadDoubleWord(file, at) | (uint64_t{ReadDoubleWord(file, at + 4)} << 32);
}

// A word of the ELF class's width: 4 bytes in ELF32, 8 in ELF64.
uint64_t ReadAddress(std::span<const uint8_t> file, size_t at, bool wide) {
  return wide ? ReadQuadWord(file, at) : ReadDoubleWord(file, at);
}

std::string NameAt(std::span<const uint8_t> file, const Section& names, uint32_t at) {
  // An offset at or past the end of the names gives an empty name. A name without its zero byte
  // ends with the section, whose range the caller has checked.
  if (at >= names.size) return {};
  const auto begin = file.begin() + names.offset + at,
             end = file.begin() + names.offset + names.size;
  return {begin, std::find(begin, end, 0)};
}

SectionTable ElfSections(std::span<const uint8_t> file) {
  const bool wide = file.size() > 4 && file[4] == kElf64;
  const size_t header_size = wide ? 64 : 52;
  if (file.size() < header_size) return "header is cut short";
  if (file[4] != kElf32 && file[4] != kElf64) return "header names no class";
  if (file[5] != kElfLittleEndian) return "words are not little-endian";
  const size_t words = wide ? 8 : 4;  // where the fields after the entry point move to
  // The entry point and both header positions are words of the class's width from byte 24 on. In
  // ELF64 that puts the positions at 32 and 40 and the 16-bit fields from 54; in ELF32 they are at
  // 28, 32 and 42.
  const uint64_t program_headers = ReadAddress(file, 24 + words, wide);
  const uint64_t section_headers = ReadAddress(file, 24 + 2 * words, wide);
  const size_t after = 24 + 3 * words + 4 + 2;  // e_flags, e_ehsize
  const uint16_t program_header_size = ReadWord(file, after);
  const uint16_t program_header_count = ReadWord(file, after + 2);
  const uint16_t section_header_size = ReadWord(file, after + 4);
  const uint16_t section_count = ReadWord(file, after + 6);
  const uint16_t names_section = ReadWord(file, after + 8);
  if (!Within(file, program_headers, uint64_t{program_header_size} * program_header_count)) {
    return "program headers lie past the end of the file";
  }
  if (section_count == 0) return "section headers are missing";
  // The exact header size matters as well as the range: the loop below reads fields at fixed
  // places, up to byte 40 of a header in ELF64 and byte 24 in ELF32.
  if (section_header_size != (wide ? 64 : 40) ||
      !Within(file, section_headers, uint64_t{section_header_size} * section_count)) {
    return "section headers lie past the end of the file";
  }
  if (names_section >= section_count) return "section names are in no section";
  std::vector<Section> sections;
  std::vector<uint32_t> name_offsets;
  for (uint16_t i = 0; i < section_count; ++i) {
    const size_t at = section_headers + size_t{i} * section_header_size;
    const uint32_t type = ReadDoubleWord(file, at + 4);
    const uint64_t offset = ReadAddress(file, at + 8 + 2 * words, wide);
    const uint64_t size = ReadAddress(file, at + 8 + 3 * words, wide);
    // With size 0 such a section passes the range check whatever size its header gives, though its
    // offset may still not exceed the file's length.
    sections.push_back({"", offset, type == kElfNoBits ? 0 : size});
    // Names wait for a second pass, since the section that holds them may come after this one and
    // its range is not checked yet.
    name_offsets.push_back(ReadDoubleWord(file, at));
  }
  const Section names = sections[names_section];
  if (!Within(file, names.offset, names.size)) return "section names lie past the end of the file";
  for (size_t i = 0; i < sections.size(); ++i) {
    sections[i].name = NameAt(file, names, name_offsets[i]);
  }
  return sections;
}

// For a file that IsWindowsProgram: its PE signature lies within it.
SectionTable PeSections(std::span<const uint8_t> file) {
  const uint64_t coff = ReadDoubleWord(file, kPeHeaderPositionOffset) + kPeSignatureSize;
  if (!Within(file, coff, kCoffHeaderSize)) return "COFF header is cut short";
  const uint16_t section_count = ReadWord(file, coff + 2);
  const uint16_t optional_header_size = ReadWord(file, coff + 16);
  const uint64_t optional_header = coff + kCoffHeaderSize;
  if (optional_header_size < 2 || !Within(file, optional_header, optional_header_size)) {
    return "optional header is cut short";
  }
  // With the signature at 128, the COFF header is at 132 and the optional header at 152; if that
  // takes 240 bytes, the table starts at 392.
  const uint64_t table = optional_header + optional_header_size;
  if (section_count == 0) return "sections are missing";
  if (!Within(file, table, uint64_t{section_count} * kPeSectionHeaderSize)) {
    return "section table lies past the end of the file";
  }
  std::vector<Section> sections;
  for (uint16_t i = 0; i < section_count; ++i) {
    const auto at = file.begin() + table + size_t{i} * kPeSectionHeaderSize;
    std::string name(at, at + kPeSectionNameSize);
    // A name shorter than 8 bytes is padded with zeros; one of exactly 8 has none, and nothing is
    // erased.
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    const size_t fields = table + size_t{i} * kPeSectionHeaderSize;
    // The size at 16 is that of the data in the file, not the size in memory, so it can be held
    // against the file's length.
    sections.push_back(
        {name, ReadDoubleWord(file, fields + 20), ReadDoubleWord(file, fields + 16)});
  }
  return sections;
}

// Why the sections do not make a PELKO program ("whose section 3 lies past the end of the
// file", "without PELKO's mark (no .pelko section)"), or nothing.
std::optional<std::string> SectionsFault(std::span<const uint8_t> file,
                                         const std::vector<Section>& sections) {
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!Within(file, sections[i].offset, sections[i].size)) {
      return "whose section " + std::to_string(i) + " lies past the end of the file";
    }
  }
  const auto mark = std::find_if(sections.begin(), sections.end(), [](const Section& section) {
    return section.name == kProgramMarkSection;
  });
  const std::string section(kProgramMarkSection);
  if (mark == sections.end()) return "without PELKO's mark (no " + section + " section)";
  // The loop above has shown that this section lies in the file, so once it is as long as the mark
  // the comparison stays within bounds. Bytes after the mark are ignored.
  if (mark->size < kProgramMark.size() ||
      !std::equal(kProgramMark.begin(), kProgramMark.end(), file.begin() + mark->offset)) {
    return "without PELKO's mark (its " + section + " section holds other bytes)";
  }
  return std::nullopt;
}

}  // namespace

std::string ProgramFault(std::span<const uint8_t> file) {
  const bool elf = file.size() >= kElfMagic.size() &&
                   std::equal(kElfMagic.begin(), kElfMagic.end(), file.begin());
  if (!elf && !IsWindowsProgram(file)) return "not a native executable";
  const std::string kind = elf ? "an ELF program" : "a Windows program";
  const SectionTable table = elf ? ElfSections(file) : PeSections(file);
  // The reasons from the header readers need a "whose" in front; those from SectionsFault bring
  // their own "whose" or "without".
  if (const auto* fault = std::get_if<std::string>(&table)) return kind + " whose " + *fault;
  const auto fault = SectionsFault(file, std::get<std::vector<Section>>(table));
  return fault ? kind + " " + *fault : std::string();
}

}  // namespace pelko::issue
