// Writes the default test issue once at build time, so that every test process opens the
// same file instead of encoding the whole issue again; and, if asked, the issue whose own tree
// is 16 menus deep with 19^15 paths, for the soak, and one whose tree is cut short, for the page.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/test_issue.h"

namespace {

void WriteIssue(const pelko::test::Bytes& bytes, const std::string& out) {
  const std::string temporary = out + ".tmp";
  std::ofstream file(temporary, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + temporary);
  std::filesystem::rename(temporary, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: make_test_issue OUT [DEEP_TREE_OUT [BROKEN_TREE_OUT]]\n";
    return 2;
  }
  try {
    WriteIssue(pelko::test::BuildIssueFile(pelko::test::MakeTestEntries()), argv[1]);
    if (argc >= 3) WriteIssue(pelko::test::DeepWideTreeIssue(), argv[2]);
    if (argc == 4) WriteIssue(pelko::test::BrokenTreeIssue(), argv[3]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make_test_issue: " << error.what() << "\n";
    return 1;
  }
}
