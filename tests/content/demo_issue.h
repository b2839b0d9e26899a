// The demo issue as the normal build leaves it beside the program, read once per test program.
#pragma once

#include <filesystem>

#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/tga.h"

namespace pelko::test {

std::filesystem::path DemoIssuePath();

// The file's entries expanded; a test fails at once when the file is missing.
const issue::ReadIssue& DemoIssue();

// The English issue, with menus of its own, as the normal build leaves it beside the program.
std::filesystem::path EnglishIssuePath();
const issue::ReadIssue& EnglishIssue();

// Entry i as a picture; fails the test when it is not one.
issue::Picture DemoPicture(int entry);

}  // namespace pelko::test
