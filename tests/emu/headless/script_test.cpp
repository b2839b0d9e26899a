// The headless script parser.
#include "emu/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "emu/mouse_driver.h"

namespace pelko::emu {
namespace {

// Feeds script text through ParseScript and checks what comes out. One test parses a script using
// every verb once (click twice) and inspects the commands by position; the other feeds single
// mistakes and checks the ScriptError thrown for each. Parse wraps a string in a stream, so the
// parser sees the text as it would a file.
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
      "frames\n"
      "choose  A humor   rovat # its label's words, joined by single blanks\n"
      "back");
  const auto& c = script.commands;
  // Stops the test here on a wrong count, since the checks below index up to c[11].
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[0].verb, ScriptVerb::kIdle);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].verb, ScriptVerb::kWait);
  EXPECT_EQ(c[1].frames, 70u);
  EXPECT_EQ(c[2].x, 639);
  EXPECT_EQ(c[2].y, -5);
  EXPECT_EQ(c[3].buttons, kMouseLeft | kMouseRight);
  EXPECT_EQ(c[4].verb, ScriptVerb::kRelease);
  // A click that names no button gets the left one.
  EXPECT_EQ(c[5].buttons, kMouseLeft);
  EXPECT_EQ(c[6].buttons, kMouseMiddle);
  EXPECT_EQ(c[7].name, "menu-1");
  EXPECT_EQ(c[8].verb, ScriptVerb::kText);
  EXPECT_EQ(c[9].verb, ScriptVerb::kFrames);
  EXPECT_EQ(c[9].line, 12);
  EXPECT_EQ(c[10].name, "A humor rovat");
  EXPECT_EQ(c[10].buttons, kMouseLeft);
  EXPECT_EQ(c[11].buttons, kMouseRight);
}

TEST(ScriptTest, BadLinesAreRejectedWithTheirLineNumber) {
  const struct {
    // A std::string, not a char pointer, so that the case with a NUL inside keeps all 8 of its
    // characters.
    std::string text;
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
      {"idle\nshot ../x", 2, "plain file name"},
      {"shot /tmp/x", 1, "plain file name"},
      {"text sub/x", 1, "plain file name"},
      {"text ..\\x", 1, "plain file name"},
      {std::string("shot a\0b", 8), 1, "plain file name"},
      {"frames 3", 1, "takes"},
      {"choose", 1, "LABEL"},
      {"back now", 1, "takes"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text);
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.text;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.line)),
                std::string::npos);
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace pelko::emu
