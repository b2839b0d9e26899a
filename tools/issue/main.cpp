// pelko-issue: build issue files from their sources, list, take apart and verify them.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/issue/bound_file.h"
#include "tools/issue/extract.h"
#include "tools/issue/files.h"
#include "tools/issue/html_edition.h"
#include "tools/issue/issue_checks.h"
#include "tools/issue/issue_file.h"
#include "tools/issue/manifest.h"

namespace {

using namespace pelko::issue;

constexpr int kBadInput = 1;

int Verify(const std::string& path, bool say_sound = true) {
  const std::vector<std::string> problems = VerifyIssue(ReadIssueBytes(path));
  for (const std::string& problem : problems) std::cerr << path << ": " << problem << "\n";
  if (!problems.empty()) return kBadInput;
  if (say_sound) std::cout << path << ": sound\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Build, list, take apart and verify PELKO issue files."};
  app.require_subcommand(1);
  std::string file, folder, manifest, output;
  bool raw = false;

  CLI::App* list =
      app.add_subcommand("list", "one line an entry: index, offset, stored, expanded, kind");
  list->add_option("FILE", file, "the issue file")->required();
  CLI::App* extract =
      app.add_subcommand("extract", "every entry as a source file, with a manifest");
  extract->add_option("FILE", file, "the issue file")->required();
  extract->add_option("DIR", folder, "the folder to write into")->required();
  extract->add_flag("--raw", raw, "every expanded entry as DIR/NNN.bin");
  CLI::App* verify = app.add_subcommand("verify", "every structural and content check");
  verify->add_option("FILE", file, "the issue file")->required();
  CLI::App* build = app.add_subcommand("build", "an issue file from its manifest");
  build->add_option("MANIFEST", manifest, "the TOML manifest")->required();
  build->add_option("-o", output, "the issue file to write")->required();
  std::string program = ProgramBesideTool().string();
  CLI::App* bind =
      app.add_subcommand("bind", "one executable: the program with the issue after it");
  bind->add_option("ISSUE", file, "the issue file")->required();
  bind->add_option("-o", output, "the executable to write")->required();
  bind->add_option("--program", program,
                   "the pelko to carry it (default: the one beside this tool)");
  CLI::App* html =
      app.add_subcommand("html", "a static web edition of the issue (index.html first)");
  html->add_option("FILE", file, "the issue file")->required();
  html->add_option("DIR", folder, "the folder to make, missing or empty")->required();
  CLI11_PARSE(app, argc, argv);

  try {
    if (list->parsed()) std::cout << ListIssue(ReadIssueBytes(file));
    if (extract->parsed()) ExtractIssue(ReadIssueBytes(file), folder, raw);
    if (verify->parsed()) return Verify(file);
    if (build->parsed()) WriteFileAtomically(output, BuildIssue(BuildEntries(manifest)));
    if (bind->parsed()) BindFiles(file, program, output);
    // A damaged file gets the findings of verify, and no edition.
    if (html->parsed() && Verify(file, false) != 0) return kBadInput;
    if (html->parsed()) WriteHtmlEdition(ReadIssueBytes(file), folder);
  } catch (const std::exception& error) {
    std::cerr << "pelko-issue: " << error.what() << "\n";
    return kBadInput;
  }
  return 0;
}
