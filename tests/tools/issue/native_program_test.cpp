// Which executables an issue may be bound to: the built pelko, stripped or not, and no other
// program, stub or cut-short file; each refusal says what the file is and what it lacks.
#include "tools/issue/file/native_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "issue_format/little_endian.h"
#include "issue_format/program_mark.h"
#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_issue.h"

namespace pelko::test {
namespace {

using issue::ProgramFault;

const std::filesystem::path kPelko = PELKO_BINARY_DIR "/app/pelko" PELKO_EXE_SUFFIX;
const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;

Bytes Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a byte string first lies in the file.
size_t Find(const Bytes& file, std::string_view text) {
  const auto at = std::search(file.begin(), file.end(), text.begin(), text.end());
  return static_cast<size_t>(at - file.begin());
}

// A Windows program of one section, ".pelko", holding the mark: the DOS header, the PE
// signature at 40h, the COFF header, an optional header of F0h bytes, the section table, then
// the section's bytes at raw_at.
Bytes WindowsProgram(uint32_t raw_at = 0x188) {
  Bytes file(0x188 + kProgramMark.size(), 0);
  file[0] = 'M', file[1] = 'Z';
  PutDoubleWord(file, 0x3C, 0x40);
  std::copy_n("PE\0\0", 4, file.begin() + 0x40);
  PutWord(file, 0x44, 0x8664);  // the machine: x86-64
  PutWord(file, 0x46, 1);       // one section
  PutWord(file, 0x54, 0xF0);    // the optional header's size
  PutWord(file, 0x58, 0x20B);   // its magic: PE32+
  const size_t section = 0x58 + 0xF0;
  std::copy(kProgramMarkSection.begin(), kProgramMarkSection.end(), file.begin() + section);
  PutDoubleWord(file, section + 16, kProgramMark.size());  // its size in the file
  PutDoubleWord(file, section + 20, raw_at);
  std::copy(kProgramMark.begin(), kProgramMark.end(), file.begin() + 0x188);
  return file;
}

TEST(ProgramFault, OnlyAPelkoProgramIsOne) {
  if (!std::filesystem::exists(kPelko)) GTEST_SKIP() << "pelko is not built";
  const Bytes pelko = Read(kPelko);
  const std::string kind = kWindows ? "a Windows program" : "an ELF program";
  EXPECT_EQ(ProgramFault(pelko), "");
  EXPECT_EQ(ProgramFault(WindowsProgram()), "");

  Bytes unmarked = pelko, other_bytes = pelko;
  unmarked[Find(unmarked, std::string(kProgramMarkSection) + '\0') + 1] = 'x';  // ".xelko"
  other_bytes[Find(other_bytes, "PELKO program")] = 'p';
  Bytes pe_stub(512, 0);
  pe_stub[0] = 'M', pe_stub[1] = 'Z', pe_stub[0x3C] = 0x40;
  std::copy_n("PE\0\0", 4, pe_stub.begin() + 0x40);
  struct Case {
    const char* what;
    Bytes file;
    std::string fault;
  };
  const Case cases[] = {
      {"a text", {'h', 'i', '\n'}, "not a native executable"},
      {"a DOS program", {'M', 'Z', 0, 0}, "not a native executable"},
      {"the ELF magic alone", {0x7F, 'E', 'L', 'F'}, "an ELF program whose header is cut short"},
      {"MZ, e_lfanew and PE\\0\\0 in 512 bytes", pe_stub,
       "a Windows program whose optional header is cut short"},
      {"a section past the end", WindowsProgram(0x10000),
       "a Windows program whose section 0 lies past the end of the file"},
      {"pelko's first KB", Bytes(pelko.begin(), pelko.begin() + 1024),
       kind + (kWindows ? " whose section 0 lies past the end of the file"
                        : " whose section headers lie past the end of the file")},
      {"pelko without its section", unmarked, kind + " without PELKO's mark (no .pelko section)"},
      {"pelko with other bytes there", other_bytes,
       kind + " without PELKO's mark (its .pelko section holds other bytes)"},
      {"pelko-issue", Read(kTool), kind + " without PELKO's mark (no .pelko section)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFault(c.file), c.fault) << c.what;
}

// Stripping keeps the section, so a packaged pelko binds as the build's does.
TEST(ProgramFault, AStrippedPelkoIsOneToo) {
  if (kWindows || !std::filesystem::exists(kPelko)) GTEST_SKIP() << "no pelko to strip here";
  const std::filesystem::path stripped = WriteTempFile(Read(kPelko), "stripped");
  ASSERT_EQ(ExitStatus(std::system(("strip --strip-all " + stripped.string()).c_str())), 0);
  const Bytes file = Read(stripped);
  ASSERT_LT(file.size(), std::filesystem::file_size(kPelko));
  EXPECT_EQ(ProgramFault(file), "");
}

}  // namespace
}  // namespace pelko::test
