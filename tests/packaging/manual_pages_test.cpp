// The manual pages as man renders them name every verb and every option that the programs'
// own usage defines, so that a page cannot fall behind the command line.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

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

bool NamesWord(const std::string& page, const std::string& word) {
  return std::regex_search(page, std::regex("(^|[^a-z-])" + word + "([^a-z-]|$)"));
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
  const std::regex command_line("\n +pelko-issue (extract|build) [^\n]+\n +pelko-issue build ");
  EXPECT_TRUE(std::regex_search(page, command_line)) << page;
}

TEST_F(ManualPages, PelkoNamesEveryOption) {
  const std::string page = RenderedPage("pelko");
  const std::string usage = Output(kBinaryDir + "/app/pelko --help");
  const std::regex option("--[a-z][a-z-]*");
  int count = 0;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
       it != std::sregex_iterator(); ++it, ++count) {
    EXPECT_TRUE(NamesWord(page, it->str())) << it->str();
  }
  EXPECT_GE(count, 10) << usage;
}

}  // namespace
}  // namespace pelko
