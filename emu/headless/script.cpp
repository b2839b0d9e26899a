// Parsing of the headless script: comments, blank lines, and each command's arguments.
#include "emu/headless/script.h"

#include <charconv>
#include <map>
#include <sstream>

#include "emu/mouse_driver.h"

namespace pelko::emu {
namespace {

// Turns script text into a checked list of commands. ParseScript reads the stream a line at a
// time, Words strips comments and splits the rest, and ParseCommand looks up the first word in
// this table, checks the argument count and then converts each argument. A fault at any of these
// steps throws ScriptError with the line number, so a caller gets either the whole script or none
// of it. Lookup is by exact spelling, so command names are case-sensitive.
const std::map<std::string, ScriptVerb>& Verbs() {
  static const std::map<std::string, ScriptVerb> verbs = {
      {"idle", ScriptVerb::kIdle},       {"wait", ScriptVerb::kWait},
      {"move", ScriptVerb::kMove},       {"press", ScriptVerb::kPress},
      {"release", ScriptVerb::kRelease}, {"click", ScriptVerb::kClick},
      {"shot", ScriptVerb::kShot},       {"text", ScriptVerb::kText},
      {"frames", ScriptVerb::kFrames},   {"choose", ScriptVerb::kChoose},
      {"back", ScriptVerb::kBack}};
  return verbs;
}

std::vector<std::string> Words(const std::string& line) {
  // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word also
  // starts a comment, so "a#b" yields just "a".
  const std::string code = line.substr(0, line.find('#'));
  std::istringstream in(code);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

template <typename Number>
Number ParseNumber(const std::string& word, int line, const char* what) {
  Number value{};
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so the end check is what rejects
  // "12x". Out-of-range values, a leading '+', and a minus sign for an unsigned Number fail as
  // well.
  if (error != std::errc() || stop != end) {
    throw ScriptError(line, std::string(what) + " must be a whole number, not '" + word + "'");
  }
  return value;
}

uint16_t ParseButtons(const std::string& word, int line) {
  if (word == "left") return kMouseLeft;
  if (word == "right") return kMouseRight;
  if (word == "middle") return kMouseMiddle;
  if (word == "left+right") return kMouseLeft | kMouseRight;
  throw ScriptError(line, "unknown buttons '" + word + "' (left, right, middle or left+right)");
}

// A shot or text name is joined to the shots folder, so it must stay a plain file name there:
// no folder separator, which could lead out of the folder ("../x", "/tmp/x").
std::string ParseFileName(const std::string& word, int line) {
  // The explicit length 3 keeps the NUL in the search set; without it the string would end before
  // that byte.
  if (word.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
    throw ScriptError(line, "NAME must be a plain file name, without '/', '\\' or a NUL byte");
  }
  return word;
}

// least and most count the words after the command. words must not be empty, or the subtraction
// below wraps around.
void ExpectArguments(const std::vector<std::string>& words, size_t least, size_t most, int line,
                     const char* usage) {
  const size_t given = words.size() - 1;
  if (given < least || given > most) {
    throw ScriptError(line, "'" + words[0] + "' takes: " + usage);
  }
}

ScriptCommand ParseCommand(const std::vector<std::string>& words, int line) {
  const auto verb = Verbs().find(words[0]);
  if (verb == Verbs().end()) throw ScriptError(line, "unknown command '" + words[0] + "'");
  ScriptCommand command;
  command.verb = verb->second;
  command.line = line;
  switch (command.verb) {
    case ScriptVerb::kIdle:
    case ScriptVerb::kRelease:
    case ScriptVerb::kFrames:
      ExpectArguments(words, 0, 0, line, "nothing");
      break;
    case ScriptVerb::kWait:
      ExpectArguments(words, 1, 1, line, "N (frames)");
      command.frames = ParseNumber<uint32_t>(words[1], line, "N");
      break;
    case ScriptVerb::kMove:
      ExpectArguments(words, 2, 2, line, "X Y");
      command.x = ParseNumber<int>(words[1], line, "X");
      command.y = ParseNumber<int>(words[2], line, "Y");
      break;
    case ScriptVerb::kPress:
      ExpectArguments(words, 1, 1, line, "B (left, right, middle or left+right)");
      command.buttons = ParseButtons(words[1], line);
      break;
    case ScriptVerb::kClick:
      ExpectArguments(words, 2, 3, line, "X Y [B]");
      command.x = ParseNumber<int>(words[1], line, "X");
      command.y = ParseNumber<int>(words[2], line, "Y");
      // Four words are the command, X, Y and B; with three, the left button is used.
      command.buttons = words.size() == 4 ? ParseButtons(words[3], line) : kMouseLeft;
      break;
    case ScriptVerb::kChoose:
      // The upper bound is one more than can be given, so just the missing label is refused.
      ExpectArguments(words, 1, words.size(), line, "LABEL");
      command.buttons = kMouseLeft;
      // Words are rejoined with single spaces, so a run of blanks within a label shrinks to one.
      for (size_t i = 1; i < words.size(); ++i) command.name += (i > 1 ? " " : "") + words[i];
      break;
    case ScriptVerb::kBack:
      ExpectArguments(words, 0, 0, line, "nothing");
      command.buttons = kMouseRight;
      break;
    case ScriptVerb::kShot:
    case ScriptVerb::kText:
      ExpectArguments(words, 1, 1, line, "NAME");
      command.name = ParseFileName(words[1], line);
      break;
  }
  return command;
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}

Script ParseScript(std::istream& in) {
  Script script;
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the numbers in errors match the script's own lines.
    ++line_number;
    const std::vector<std::string> words = Words(line);
    if (!words.empty()) script.commands.push_back(ParseCommand(words, line_number));
  }
  return script;
}

}  // namespace pelko::emu
