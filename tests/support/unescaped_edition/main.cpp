// unescaped_edition ISSUE DIR: the web edition of ISSUE as pelko-issue html writes it, but with
// nothing escaped, for the browser test that shows the pages' Content-Security-Policy keeping an
// article's markup from running on its own.
#include <exception>
#include <iostream>

#include "tools/issue/edition/html_edition.h"
#include "tools/issue/file/bound_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: unescaped_edition ISSUE DIR\n";
    return 2;
  }
  try {
    pelko::issue::WriteHtmlEdition(pelko::issue::ReadIssueBytes(argv[1]), argv[2]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "unescaped_edition: " << error.what() << "\n";
    return 1;
  }
}
