// The `pelko` command line: host options, their defaults and faults, and the DOS tail.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelko::app {
namespace {

TEST(CommandLineTest, HostOptionsAndTheTail) {
  // "/A" and "-v" are passed on to the DOS tail even between host options, while "--" ends option
  // parsing, so the "--help" behind it is tail text and leaves help unset.
  const CommandLine line = ParseCommandLine({"--issue", "x.exe", "/A", "--headless", "--script=-",
                                             "--shots", "out", "--dos-version", "2.11", "--free-kb",
                                             "100", "--no-mouse", "-v", "--", "--help"});
  EXPECT_EQ(line.issue, "x.exe");
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.script, "-");
  EXPECT_EQ(line.shots_dir, "out");
  EXPECT_EQ(line.dos_version.major, 2);
  // The minor version is a whole number after the dot, so "2.11" gives 11.
  EXPECT_EQ(line.dos_version.minor, 11);
  EXPECT_EQ(line.free_kb, 100u);
  EXPECT_FALSE(line.mouse_installed);
  EXPECT_FALSE(line.help);
  // Tail words keep their order, joined by single spaces, and the "--" itself is dropped.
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

TEST(CommandLineTest, FaultsAreErrors) {
  // Covers an unknown option, missing or malformed values, a zero scale, and flags given a value;
  // "--script" and "--shots" are accepted beside "--headless" above but fail alone.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"},        {"--issue"},           {"--free-kb", "lots"},
      {"--dos-version", "6"},  {"--scale", "0"},      {"--headless=yes"},
      {"--integer-scale=yes"}, {"--script", "s.txt"}, {"--shots", "out"}};
  for (const auto& arguments : cases) {
    // Printing arguments[0] names the failing case, so no case may be empty.
    EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments[0];
  }
}

}  // namespace
}  // namespace pelko::app
