// What a file that plainly is no issue is, so that a message can say "a PNG picture" rather
// than which word of an issue's header it lacks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace pelko {

// How many of a file's first bytes tell its kind.
inline constexpr size_t kFileKindHeadSize = 512;

// The kind of a file from its first bytes (kFileKindHeadSize, or all of a shorter file) and
// its size, when it is plainly no issue: "an empty file", "a PNG picture", "a ZIP archive", "a
// program with no issue bound to it" (ELF), "a Windows program" (PE), "a text file". Empty for
// anything else, an issue file among them. Whether a trailer binds an issue to a program is
// for the caller to have looked at first.
std::string PlainFileKind(std::span<const uint8_t> head, uint64_t size);

// The same for a file by its path, and "a folder" for a folder. Empty for what cannot be read,
// for what is no regular file and for a program that carries an issue in its trailer.
std::string PlainFileKindOf(const std::filesystem::path& path);

// Whether a file's first bytes (kFileKindHeadSize) are a Windows program's: an MZ header, as
// every issue has too, whose word at 0x3C leads to the PE signature.
bool IsWindowsProgram(std::span<const uint8_t> head);

// "PATH: KIND, not an issue file".
std::string NotAnIssueFile(const std::filesystem::path& path, const std::string& kind);

}  // namespace pelko
