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

// What a file that exists is when it is neither a regular file nor a folder: "a FIFO", "a
// device", "a socket" or "a special file". Empty for a regular file, a folder and nothing.
// Opening such a file for reading may wait for ever (a FIFO for a writer, a terminal for a line).
std::string SpecialFileKind(const std::filesystem::file_status& status);

// The same as PlainFileKind for a file by its path, "a folder" for a folder, and the kind of a
// special file. Empty for what cannot be read and for a program that carries an issue in its
// trailer.
std::string PlainFileKindOf(const std::filesystem::path& path);

// Whether a file's first bytes (kFileKindHeadSize) are a Windows program's: an MZ header, as
// every issue has too, whose word at 0x3C leads to the PE signature.
bool IsWindowsProgram(std::span<const uint8_t> head);

// "PATH: KIND, not an issue file".
std::string NotAnIssueFile(const std::filesystem::path& path, const std::string& kind);

}  // namespace pelko
