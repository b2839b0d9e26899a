// The headless script parser and the `pelko` command line.
#include "emu/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "emu/headless/command_line.h"
#include "emu/mouse_driver.h"

namespace pelko::emu {
namespace {

// Checks two parsers that take their input from memory: ParseScript for headless scripts and
// ParseCommandLine for the host's options. Parse and ParseArguments turn literals into the stream
// and the vector these need. Good input is compared field by field, and tables of bad input must
// end in ScriptError or CommandLineError. The script faults are also matched by line number and
// message, the command line faults by exception type alone.
Script Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

TEST(ScriptTest, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
  const Script script = Parse(
      "# a comment\n"
      "\n"
      "idle\n"
      "  wait 70   # one second\n"
      "move 639 -5\n"
      "press left+right\n"
      "release\n"
      "click 10 20\n"
      "click 10 20 middle\n"
      "shot menu-1\n"
      "text farewell\n"
      "frames");
  const auto& c = script.commands;
  // The comment and the blank line yield no command, and neither does the comment after "wait 70".
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].verb, ScriptVerb::kIdle);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].verb, ScriptVerb::kWait);
  EXPECT_EQ(c[1].frames, 70u);
  // A click that names no button is a left click.
  EXPECT_EQ(c[2].x, 639);
  EXPECT_EQ(c[2].y, -5);
  EXPECT_EQ(c[3].buttons, kMouseLeft | kMouseRight);
  EXPECT_EQ(c[4].verb, ScriptVerb::kRelease);
  EXPECT_EQ(c[5].buttons, kMouseLeft);
  EXPECT_EQ(c[6].buttons, kMouseMiddle);
  EXPECT_EQ(c[7].name, "menu-1");
  EXPECT_EQ(c[8].verb, ScriptVerb::kText);
  EXPECT_EQ(c[9].verb, ScriptVerb::kFrames);
  EXPECT_EQ(c[9].line, 12);
}

TEST(ScriptTest, BadLinesAreRejectedWithTheirLineNumber) {
  const struct {
    const char* text;
    int line;
    const char* mentions;
  } cases[] = {
      {"jump 1", 1, "unknown command 'jump'"},
      {"idle\nwait", 2, "'wait' takes"},
      {"wait -1", 1, "whole number"},
      {"wait 1.5", 1, "whole number"},
      {"idle\n\nmove 1", 3, "X Y"},
      {"press both", 1, "unknown buttons"},
      {"click 1 2 left extra", 1, "X Y [B]"},
      {"release now", 1, "takes"},
      {"shot", 1, "NAME"},
      {"frames 3", 1, "takes"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text);
      // Parse must throw here; reaching the next line means the bad script was accepted.
      ADD_FAILURE() << c.text;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.line)),
                std::string::npos);
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

// The list holds the arguments alone, without the program's name in front.
CommandLine ParseArguments(std::vector<std::string> arguments) {
  return ParseCommandLine(arguments);
}

TEST(CommandLineTest, HostOptionsAndTheTail) {
  // Mixes both ways to give a value, "--script=-" and "--shots out". "/A" and "-v" are not host
  // options and go to the tail; "--" ends the host's options, so "--help" goes there too.
  const CommandLine line = ParseArguments({"--issue", "x.exe", "/A", "--headless", "--script=-",
                                           "--shots", "out", "--dos-version", "2.11", "--free-kb",
                                           "100", "--no-mouse", "-v", "--", "--help"});
  EXPECT_EQ(line.issue, "x.exe");
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.script, "-");
  EXPECT_EQ(line.shots_dir, "out");
  EXPECT_EQ(line.dos_version.major, 2);
  // The part after the dot is read as a whole number: 2.11 has minor 11, not 1.
  EXPECT_EQ(line.dos_version.minor, 11);
  EXPECT_EQ(line.free_kb, 100u);
  EXPECT_FALSE(line.mouse_installed);
  EXPECT_FALSE(line.help);
  // The tail keeps the arguments' order, joined by single spaces, and drops the "--" itself.
  EXPECT_EQ(line.command_tail, "/A -v --help");
}

TEST(CommandLineTest, DefaultsAndWindowOptions) {
  const CommandLine plain = ParseArguments({});
  // Without --issue the field tests false, so a caller can tell that none was named.
  EXPECT_FALSE(plain.issue);
  EXPECT_EQ(plain.dos_version.major, 6);
  EXPECT_EQ(plain.dos_version.minor, 22);
  EXPECT_EQ(plain.free_kb, 600u);
  EXPECT_TRUE(plain.mouse_installed);
  EXPECT_EQ(plain.command_tail, "");
  const CommandLine window = ParseArguments({"--scale", "3", "--fullscreen", "--version"});
  EXPECT_EQ(window.scale, 3);
  EXPECT_TRUE(window.fullscreen);
  EXPECT_TRUE(window.version);
}

TEST(CommandLineTest, FaultsAreErrors) {
  // In order: an unknown option, a missing value, a value that is no number, a version without a
  // minor part, a scale of zero and a value on a plain switch. The last two are well formed but
  // lack --headless, which the first test gives along with them.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"}, {"--issue"},        {"--free-kb", "lots"}, {"--dos-version", "6"},
      {"--scale", "0"}, {"--headless=yes"}, {"--script", "s.txt"}, {"--shots", "out"}};
  for (const auto& arguments : cases) {
    EXPECT_THROW(ParseArguments(arguments), CommandLineError) << arguments[0];
  }
}

}  // namespace
}  // namespace pelko::emu
