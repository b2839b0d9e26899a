// Whether a file is a PELKO program that an issue may be bound to: a complete Linux (ELF) or
// Windows (PE) executable whose sections lie within it, carrying the program's mark.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelko::issue {

// Empty for a PELKO program; else why the bytes are none, as a phrase after the file's name:
// "not a native executable", "an ELF program whose section headers lie past the end of the
// file", "a Windows program without PELKO's mark (no .pelko section)".
std::string ProgramFault(std::span<const uint8_t> file);

}  // namespace pelko::issue
