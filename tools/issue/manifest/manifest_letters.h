// Every letter of an issue's texts (its articles, its menus' titles and labels, its farewell text)
// that its code page lacks, found before anything is built, so that an author sees them all in
// one run rather than one a build.
#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace pelko::issue {

// The most letters told; the rest are counted.
inline constexpr size_t kMostLettersTold = 100;

// Throws IssueError with one line a letter, "file:line:column: ...", when any is missing from the
// code page numbered code_page (charset::IssueTextPage). A source that cannot be read is left to
// the build, which names it.
void RefuseLettersOutside(const toml::table& manifest, std::string_view manifest_text,
                          const std::string& where, const std::filesystem::path& folder,
                          int code_page);

}  // namespace pelko::issue
