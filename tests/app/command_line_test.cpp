// The `pelko` command line: host options, their defaults and faults, the issue file given
// alone (as "Open with" gives it) and the DOS tail after "--".
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/utf8_path.h"
#include "tests/support/shell_command.h"

namespace pelko::app {
namespace {

// Host options end at the bare "--". The words after it are joined with single spaces into the DOS
// tail, so the "--help" there leaves the help flag false. A value may follow its option as the
// next word or after "=", as in "--script=-".
TEST(CommandLineTest, HostOptionsAndTheTail) {
  const CommandLine line = ParseCommandLine({"--issue", "x.exe", "--headless", "--script=-",
                                             "--shots", "out", "--dos-version", "2.11", "--free-kb",
                                             "100", "--no-mouse", "--", "/A", "-v", "--help"});
  EXPECT_EQ(line.issue, "x.exe");
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.script, "-");
  EXPECT_EQ(line.shots_dir, "out");
  // The version is split at its dot into two whole numbers, so "2.11" gives minor 11.
  EXPECT_EQ(line.dos_version.major, 2);
  EXPECT_EQ(line.dos_version.minor, 11);
  EXPECT_EQ(line.free_kb, 100u);
  EXPECT_FALSE(line.mouse_installed);
  EXPECT_FALSE(line.help);
  EXPECT_EQ(line.command_tail, "/A -v --help");
}

TEST(CommandLineTest, DefaultsAndWindowOptions) {
  const CommandLine plain = ParseCommandLine({});
  EXPECT_FALSE(plain.issue);
  EXPECT_EQ(plain.dos_version.major, 6);
  EXPECT_EQ(plain.dos_version.minor, 22);
  EXPECT_EQ(plain.free_kb, 600u);
  EXPECT_TRUE(plain.mouse_installed);
  EXPECT_EQ(plain.command_tail, "");
  EXPECT_FALSE(plain.integer_scale);
  const CommandLine window =
      ParseCommandLine({"--scale", "3", "--fullscreen", "--integer-scale", "--version"});
  EXPECT_EQ(window.scale, 3);
  EXPECT_TRUE(window.fullscreen);
  EXPECT_TRUE(window.integer_scale);
  EXPECT_TRUE(window.version);
}

// A file named in the letters of no ANSI code page, as a Hungarian reader's folders are.
std::string NewIssueFile() {
  const std::string path =
      platform::Utf8Text(test::FreshFolder()) + "/\u0150szi sz\u00e1m \u03a9 \u041f.exe";
  // The temporary stream closes at the end of this statement, so the file is on disk before a test
  // passes its path to the parser, which takes a lone word as the issue only if it names a file.
  std::ofstream(platform::Utf8Path(path)) << "MZ";
  return path;
}

TEST(CommandLineTest, AFileAloneIsTheIssueWhereverItStands) {
  const std::string file = NewIssueFile();
  const std::vector<std::vector<std::string>> cases = {
      {file}, {"--headless", file, "--script", "-"}, {"--no-mouse", file, "--", "/A"}};
  for (const auto& arguments : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.issue, file) << arguments.size();
    // Only the third case ends in "/A" and has a tail; the other two must leave it empty.
    EXPECT_EQ(line.command_tail, arguments.back() == "/A" ? "/A" : "") << arguments.size();
  }
  // After "--" even the path of an existing file is tail text.
  EXPECT_EQ(ParseCommandLine({"--", file}).command_tail, file);
}

TEST(CommandLineTest, AWordThatNamesNoFileOrASecondIssueIsAnError) {
  const std::string file = NewIssueFile();
  const std::string folder = platform::Utf8Text(test::FreshFolder());
  // The folder exists but is not a file. The last three cases name two issues: the same file
  // twice, then the option and a lone file in either order.
  const std::vector<std::vector<std::string>> cases = {
      {"/A"}, {"-v"}, {folder}, {file, file}, {"--issue", "x.exe", file}, {file, "--issue=x.exe"}};
  for (const auto& arguments : cases) {
    EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments[0];
  }
  // This block would pass if nothing were thrown; the loop above has already required "/A" to
  // throw.
  try {
    ParseCommandLine({"/A"});
  } catch (const CommandLineError& error) {
    EXPECT_STREQ(error.what(), "'/A' is no file to open (the DOS command tail goes after \"--\")");
  }
}

TEST(CommandLineTest, FaultsAreErrors) {
  // "--script" and "--shots" have good values here but lack the "--headless" that accompanies them
  // in the first test. "6" has no minor part, and the two "=yes" cases give a value to a plain
  // switch.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"},        {"--issue"},           {"--free-kb", "lots"},
      {"--dos-version", "6"},  {"--scale", "0"},      {"--headless=yes"},
      {"--integer-scale=yes"}, {"--script", "s.txt"}, {"--shots", "out"}};
  for (const auto& arguments : cases) {
    EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments[0];
  }
}

}  // namespace
}  // namespace pelko::app
