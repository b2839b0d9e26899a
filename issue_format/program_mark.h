// The mark that every PELKO program carries, by which bind tells one from any other executable:
// a section of its own, named kProgramMarkSection, whose bytes begin with kProgramMark. A
// section is kept by linking and stripping alike, and its name is found only in the section
// table, never in data that merely quotes the mark.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelko {

// Short enough for a PE section's eight bytes of name.
inline constexpr std::string_view kProgramMarkSection = ".pelko";
inline constexpr std::array<uint8_t, 16> kProgramMark = {'P', 'E', 'L', 'K', 'O', ' ', 'p', 'r',
                                                         'o', 'g', 'r', 'a', 'm', ' ', '1', 0};

}  // namespace pelko
