// Programs that carry an issue: binding one, and finding the issue in a bound file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pelko::issue {

// The issue in a file: the whole of an issue file, or the bytes a bound program's trailer
// names. Throws IssueError naming the file when it cannot be read or its trailer is damaged.
std::vector<uint8_t> ReadIssueBytes(const std::filesystem::path& path);

// Why the program that a bound file's issue is bound to is no PELKO program ("the program
// before the issue: an ELF program whose header is cut short"); empty for a PELKO program and
// for a file that binds no issue.
std::string BoundProgramFault(const std::filesystem::path& path);

// The program's bytes, the issue's, then the trailer that says where the issue starts.
std::vector<uint8_t> BindIssue(std::span<const uint8_t> program, std::span<const uint8_t> issue);

// Writes PROGRAM with ISSUE bound to it as an executable OUTPUT. The issue must be sound and
// the program a PELKO program (ProgramFault) that carries no issue yet. Throws IssueError.
void BindFiles(const std::filesystem::path& issue, const std::filesystem::path& program,
               const std::filesystem::path& output);

// The `pelko` to bind: the one beside this tool's own executable (installed, the same folder;
// in the build tree, app/ beside tools/), else the first on PATH. Throws IssueError when there
// is none, naming --program.
std::filesystem::path FindProgram();

}  // namespace pelko::issue
