// Running the built and installed programs as a user would, from a folder of their own: in a
// POSIX shell, or on Windows in its command interpreter.
#pragma once

#include <filesystem>
#include <string>

namespace pelko::test {

// The file in the folder that takes a command's standard output and error.
constexpr const char* kOutputName = ".command-output";

// A new empty folder in the tests' temporary folder.
std::filesystem::path FreshFolder();

// How a command line names a program in its own folder: "./NAME", or ".\\NAME" on Windows.
std::string InThisFolder(const std::string& program);

// The command line that runs command in folder with its standard output and error in the
// folder's kOutputName.
std::string InFolderWithOutputCaptured(const std::filesystem::path& folder,
                                       const std::string& command);

// A command line that runs command with PATH set to the one folder.
std::string WithSearchPath(const std::filesystem::path& folder, const std::string& command);

// std::system for a command line of UTF-8 text: on Windows through _wsystem, since std::system
// hands the text on in the ANSI code page, where Ő and Cyrillic letters are lost.
int System(const std::string& command);

// The exit status of a program that System ran; -1 when a signal ended it.
int ExitStatus(int system_status);

// Runs a command line in the folder: its exit status, its standard output and error in `out`.
int RunShellCommand(const std::filesystem::path& folder, const std::string& command,
                    std::string* out);

}  // namespace pelko::test
