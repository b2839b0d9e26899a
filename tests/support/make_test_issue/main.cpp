// Writes the default test issue once at build time, so that every test process opens the
// same file instead of encoding the whole issue again.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/test_issue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_test_issue OUT\n";
    return 2;
  }
  try {
    const pelko::test::Bytes bytes = pelko::test::BuildIssueFile(pelko::test::MakeTestEntries());
    const std::string out = argv[1], temporary = out + ".tmp";
    std::ofstream file(temporary, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw std::runtime_error("cannot write " + temporary);
    std::filesystem::rename(temporary, out);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "make_test_issue: " << error.what() << "\n";
    return 1;
  }
}
