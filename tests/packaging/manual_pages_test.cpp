// The manual pages as man renders them name every verb and every option that the programs'
// own usage defines, so that a page cannot fall behind the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"

namespace pelko {
namespace {

const std::string kBinaryDir = PELKO_BINARY_DIR;

class ManualPages : public testing::Test {
  void SetUp() override {
    if (test::kWindows)
      GTEST_SKIP() << "the manual pages are the Debian package's; Windows has no man";
  }
};

std::string Output(const std::string& command) {
  std::string out;
  EXPECT_EQ(test::RunShellCommand(test::FreshFolder(), command, &out), 0) << command << out;
  return out;
}

// The page as plain text, unhyphenated and unjustified, each paragraph on one line.
std::string RenderedPage(const std::string& name) {
  return Output("MANWIDTH=1000 man --nh --nj -l " + kBinaryDir + "/packaging/" + name + ".1.gz");
}

// The first word of each line of a CLI11 usage's section ("Options:", "Subcommands:").
std::vector<std::string> SectionWords(const std::string& usage, const std::string& section) {
  std::vector<std::string> words;
  std::istringstream lines(usage.substr(usage.find(section + ":\n") + section.size() + 2));
  for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
    std::istringstream(line) >> line;
    words.push_back(line);
  }
  return words;
}

// "-h,--help" -> -h, --help.
std::set<std::string> OptionsIn(const std::vector<std::string>& words) {
  std::set<std::string> options;
  for (const std::string& word : words) {
    std::istringstream names(word);
    for (std::string name; std::getline(names, name, ',');) options.insert(name);
  }
  return options;
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || c == '-';
}

// Whether the page holds the word with no letter or hyphen right before or after it.
bool NamesWord(const std::string& page, const std::string& word) {
  for (auto at = page.find(word); at != std::string::npos; at = page.find(word, at + 1)) {
    const auto end = at + word.size();
    if ((at == 0 || !IsWordCharacter(page[at - 1])) &&
        (end == page.size() || !IsWordCharacter(page[end])))
      return true;
  }
  return false;
}

// Each "--name" in a text, in order.
std::vector<std::string> LongOptionsIn(const std::string& text) {
  std::vector<std::string> options;
  for (auto at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    auto end = at + 2;
    if (end == text.size() || text[end] < 'a' || text[end] > 'z') continue;
    while (end < text.size() && IsWordCharacter(text[end])) ++end;
    options.push_back(text.substr(at, end - at));
    at = end - 2;
  }
  return options;
}

// The lines of a rendered page with their indentation taken off.
std::vector<std::string> TrimmedLines(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
  return lines;
}

TEST_F(ManualPages, PelkoIssueNamesEveryVerbAndOption) {
  const std::string tool = kBinaryDir + "/tools/issue/pelko-issue";
  const std::string page = RenderedPage("pelko-issue");
  const std::string usage = Output(tool + " --help");
  const std::vector<std::string> verbs = SectionWords(usage, "Subcommands");
  EXPECT_GE(verbs.size(), 6u) << usage;
  std::set<std::string> options = OptionsIn(SectionWords(usage, "Options"));
  for (const std::string& verb : verbs) {
    EXPECT_NE(page.find("pelko-issue " + verb + " "), std::string::npos) << verb;
    options.merge(OptionsIn(SectionWords(Output(tool + " " + verb + " --help"), "Options")));
  }
  EXPECT_TRUE(options.contains("--quiet") && options.contains("--program"));
  for (const std::string& option : options) EXPECT_TRUE(NamesWord(page, option)) << option;

  // The example's commands stand on lines of their own.
  const std::vector<std::string> lines = TrimmedLines(page);
  const auto on_its_own_line = [](const std::string& line, const std::string& verb) {
    return line.rfind("pelko-issue " + verb + " ", 0) == 0;
  };
  bool example = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    example |= (on_its_own_line(lines[i], "extract") || on_its_own_line(lines[i], "build")) &&
               on_its_own_line(lines[i + 1], "build");
  EXPECT_TRUE(example) << page;
}

TEST_F(ManualPages, PelkoNamesEveryOption) {
  const std::string page = RenderedPage("pelko");
  const std::string usage = Output(kBinaryDir + "/app/pelko --help");
  const std::vector<std::string> options = LongOptionsIn(usage);
  for (const std::string& option : options) EXPECT_TRUE(NamesWord(page, option)) << option;
  EXPECT_GE(options.size(), 10u) << usage;
}

}  // namespace
}  // namespace pelko
