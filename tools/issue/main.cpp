// pelko-issue: build issue files from their sources, list, take apart and verify them.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "platform/command_arguments.h"
#include "platform/standard_streams.h"
#include "platform/utf8_path.h"
#include "tools/issue/edition/html_edition.h"
#include "tools/issue/edition/page_search.h"
#include "tools/issue/file/bound_file.h"
#include "tools/issue/file/issue_checks.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/manifest/extract.h"
#include "tools/issue/manifest/manifest.h"
#include "tools/issue/manifest/starting_issue.h"
#include "tools/issue/sources/files.h"

namespace {

using namespace pelko::issue;

// Exit statuses: the work done; bad input (a message naming the file and the fault); a command
// line the tool cannot follow (a message and the usage).
constexpr int kDone = 0;
// The find verb also returns this when no page holds the words, and html when the issue is
// damaged, both without an exception.
constexpr int kBadInput = 1;
constexpr int kUsageError = 2;

constexpr const char* kToolName = "pelko-issue";

// One verb: its subcommand and what it does once its arguments are parsed.
struct Verb {
  // Owned by the CLI::App it was added to, so a Verb must not outlive that app.
  CLI::App* command = nullptr;
  // Returns the exit status; bad input may also leave it as an exception, which main turns into
  // kBadInput.
  std::function<int()> run;
};

// Paths as the command line gave them, in UTF-8; Path() makes them paths.
struct Arguments {
  // One set of fields serves all verbs, and several share file, folder or output. That works
  // because a command line names exactly one verb, so no two of them fill the same field.
  std::string file, folder, manifest, output;
  std::string program;  // empty: the one FindProgram finds
  std::vector<std::string> words;
  std::string play, site;
  bool places = false;
  bool numbers = false;
  bool raw = false;
  bool strict = false;
  bool quiet = false;
};

// The one line that says what a verb wrote, unless --quiet.
void AddQuietFlag(CLI::App& verb, Arguments& a) {
  verb.add_flag("-q,--quiet", a.quiet, "say nothing on success");
}

// Called as the last step of a verb, after the work is done; a failure throws before it and prints
// no such line.
void Wrote(const Arguments& a, const std::string& what, const std::string& summary) {
  if (!a.quiet) std::cout << "wrote " << what << ": " << summary << "\n";
}

std::filesystem::path Path(const std::string& utf8) {
  return pelko::platform::Utf8Path(utf8);
}

// Asks the disk, and std::filesystem::file_size throws for a missing file, so this must come after
// the file is written.
std::string FileSize(const std::filesystem::path& file) {
  return Grouped(std::filesystem::file_size(file)) + " bytes";
}

// How many files a folder holds, how many of them are NAME.EXTENSION, and their bytes.
struct FolderCount {
  size_t files = 0, of_extension = 0, bytes = 0;
};
// Goes down into subfolders and counts regular files alone. The extension is compared with its dot
// and by exact case: ".html" matches index.html but not INDEX.HTML.
FolderCount CountFolder(const std::filesystem::path& folder, const std::string& extension) {
  FolderCount count;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    ++count.files;
    count.of_extension += file.path().extension() == extension;
    count.bytes += file.file_size();
  }
  return count;
}

// FILE is added here, before a verb adds positionals of its own, and CLI11 fills positionals in
// the order they were added. So "extract a.exe out" gives FILE a.exe and DIR out.
CLI::App* AddIssueVerb(CLI::App& app, const char* name, const char* what, Arguments& a) {
  CLI::App* verb = app.add_subcommand(name, what);
  verb->add_option("FILE", a.file, "the issue file")->required();
  return verb;
}

// An empty string still prints a line, so the top menu's empty path shows up as a blank one.
void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::cout << line << "\n";
}

Verb ListVerb(CLI::App& app, Arguments& a) {
  CLI::App* list =
      AddIssueVerb(app, "list", "one line an entry: index, offset, stored, expanded, kind", a);
  list->add_flag("--places", a.places,
                 "instead, the path of every place (menu, article page, picture), the top menu's "
                 "empty path first");
  list->add_flag("--numbers", a.numbers, "with --places: the paths of item numbers");
  // The lambda keeps a reference to the arguments, which are still empty at this point; parsing
  // fills them before run is called. The same holds for the other verbs, so the Arguments object
  // must outlive them all.
  return {list, [&a] {
            // Without --places the table is printed and --numbers has no effect.
            if (!a.places) {
              std::cout << ListIssue(ReadIssueBytes(Path(a.file)), a.file);
              return kDone;
            }
            PrintLines(PlacePaths(ReadIssuePlaces(Path(a.file)), a.numbers));
            return kDone;
          }};
}

Verb FindVerb(CLI::App& app, Arguments& a) {
  CLI::App* find = AddIssueVerb(
      app, "find", "the path of every article page that holds all the words (status 1: none)", a);
  find->add_option("WORDS", a.words, "the words, case and accents as you like")->required();
  find->add_flag("--numbers", a.numbers, "the paths of item numbers");
  return {find, [&a] {
            std::string words;
            // Words given as separate arguments become one search text: "find a.exe red fox"
            // searches for "red fox ", the same as the quoted form "red fox" apart from the
            // closing space.
            for (const std::string& word : a.words) words += word + " ";
            const std::vector<std::string> paths =
                PathsOfPagesHolding(ReadIssuePlaces(Path(a.file)), words, a.numbers);
            PrintLines(paths);
            // No hits is not an error message, only status 1 with nothing printed, so a script can
            // test for it.
            return paths.empty() ? kBadInput : kDone;
          }};
}

Verb ExtractVerb(CLI::App& app, Arguments& a) {
  CLI::App* extract =
      AddIssueVerb(app, "extract", "every entry as a source file, with a manifest", a);
  extract->add_option("DIR", a.folder, "the folder to write into")->required();
  extract->add_flag("--raw", a.raw, "every expanded entry as DIR/NNN.bin");
  AddQuietFlag(*extract, a);
  return {extract, [&a] {
            ExtractIssue(ReadIssueBytes(Path(a.file)), a.file, Path(a.folder), a.raw);
            const FolderCount count = CountFolder(Path(a.folder), ".toml");
            Wrote(a, a.folder,
                  "manifest.toml and " + Grouped(count.files - 1) + " sources, " +
                      Grouped(count.bytes) + " bytes");
            return kDone;
          }};
}

// verify's findings, each naming the file: the damage on stderr, the notes on standard output,
// or on stderr too when they count as faults.
void PrintFindings(const std::string& path, const Findings& findings, bool notes_are_faults) {
  for (const std::string& damage : findings.damage) std::cerr << path << ": " << damage << "\n";
  std::ostream& notes = notes_are_faults ? std::cerr : std::cout;
  for (const std::string& note : findings.notes) notes << path << ": note: " << note << "\n";
}

Verb VerifyVerb(CLI::App& app, Arguments& a) {
  CLI::App* verify = AddIssueVerb(app, "verify", "every structural and content check", a);
  verify->add_flag("--strict", a.strict,
                   "notes (where the file differs from what build writes) fail too");
  return {verify, [&a] {
            Findings findings = VerifyIssue(ReadIssueBytes(Path(a.file)));
            // The fault of the carried program, if there is one, goes in front of the damage found
            // in the issue, so it is printed first and alone is enough to fail the file.
            if (std::string program = BoundProgramFault(Path(a.file)); !program.empty()) {
              findings.damage.insert(findings.damage.begin(), std::move(program));
            }
            PrintFindings(a.file, findings, a.strict);
            // Notes fail the file only with --strict. Without it, a file with 2 notes and no
            // damage prints them, then "sound, 2 notes", and returns 0.
            if (!findings.damage.empty() || (a.strict && !findings.notes.empty())) return kBadInput;
            std::cout << a.file << ": sound";
            if (!findings.notes.empty()) std::cout << ", " << findings.notes.size() << " notes";
            std::cout << "\n";
            return kDone;
          }};
}

Verb BuildVerb(CLI::App& app, Arguments& a) {
  CLI::App* build = app.add_subcommand("build", "an issue file from its manifest");
  build->add_option("MANIFEST", a.manifest, "the TOML manifest")->required();
  build->add_option("-o", a.output, "the issue file to write")->required();
  AddQuietFlag(*build, a);
  return {build, [&a] {
            // The whole issue is made in memory before anything is written, so a manifest that
            // fails with an exception leaves the output path untouched.
            const std::vector<uint8_t> issue = BuildIssueFromManifest(Path(a.manifest));
            WriteFileAtomically(Path(a.output), issue);
            Wrote(a, a.output,
                  std::to_string(UsedSlotCount(issue)) + " entries, " + FileSize(Path(a.output)));
            return kDone;
          }};
}

// What a bound file asks of the machine it runs on: the program it carries is a program of the
// system it was built for, linked to that system's libraries.
constexpr const char* kReadersMachine =
    "A reader's machine runs the bound file as it runs the program it carries. A pelko built "
    "on Linux needs Linux on x86-64 with the shared libraries it was linked to: SDL2, libpng, "
    "zlib and the C++ runtime (on Debian and Ubuntu: libsdl2-2.0-0, libpng16-16, zlib1g, "
    "libstdc++6); a pelko.exe from the Windows zip needs Windows alone. The build leaves the "
    "program's debug information in pelko.debug beside it, so a bound file carries none.";

Verb BindVerb(CLI::App& app, Arguments& a) {
  CLI::App* bind =
      app.add_subcommand("bind", "one executable: the program with the issue after it");
  bind->add_option("ISSUE", a.file, "the issue file")->required();
  bind->add_option("-o", a.output, "the executable to write")->required();
  bind->add_option("--program", a.program,
                   "the pelko to carry it (default: the one beside this tool, else on PATH)");
  bind->footer(kReadersMachine);
  AddQuietFlag(*bind, a);
  return {bind, [&a] {
            // An explicit --program skips the search altogether; FindProgram runs only when the
            // option is absent or empty.
            const std::filesystem::path program =
                a.program.empty() ? FindProgram() : Path(a.program);
            // Must run before the summary, which reads the size of the finished executable from
            // disk.
            BindFiles(Path(a.file), program, Path(a.output));
            Wrote(a, a.output,
                  pelko::platform::Utf8Text(program) + " carrying " + a.file + ", " +
                      FileSize(Path(a.output)));
            return kDone;
          }};
}

Verb HtmlVerb(CLI::App& app, Arguments& a) {
  CLI::App* html =
      AddIssueVerb(app, "html", "a static web edition of the issue (index.html first)", a);
  html->add_option("DIR", a.folder, "the folder to make, missing or empty")->required();
  html->add_option("--play", a.play,
                   "the live magazine's page (index.html): every menu, article page and picture "
                   "links to URL#open=PATH of its place");
  html->add_option("--site", a.site,
                   "the edition's own folder on the web: every page gets its canonical address");
  AddQuietFlag(*html, a);
  return {html, [&a] {
            // A damaged file gets the findings of verify, and no edition.
            const std::vector<uint8_t> issue = ReadIssueBytes(Path(a.file));
            // The check and the edition use the same bytes, read once, so what was verified is
            // what gets written out.
            const Findings findings = VerifyIssue(issue);
            // Damage stops here before the folder is touched. Notes alone do not stop the edition,
            // and they are not printed in that case.
            if (!findings.damage.empty()) {
              PrintFindings(a.file, findings, /*notes_are_faults=*/false);
              return kBadInput;
            }
            // Both addresses are empty strings when their options were not given.
            WriteHtmlEdition(issue, Path(a.folder), {a.play, a.site});
            const FolderCount count = CountFolder(Path(a.folder), ".html");
            Wrote(a, a.folder,
                  Grouped(count.of_extension) + " pages in " + Grouped(count.files) + " files, " +
                      Grouped(count.bytes) + " bytes");
            return kDone;
          }};
}

Verb NewVerb(CLI::App& app, Arguments& a) {
  CLI::App* verb = app.add_subcommand(
      "new", "the sources of a small issue with menus of its own, to start from");
  verb->add_option("DIR", a.folder, "the folder to make, missing or empty")->required();
  AddQuietFlag(*verb, a);
  return {verb, [&a] {
            // An exception from here skips the summary, so the hint to build appears only once the
            // sources are written.
            WriteStartingIssue(Path(a.folder), StartingIssueFiles());
            Wrote(a, a.folder,
                  "manifest.toml and its sources; build it with pelko-issue build " +
                      pelko::platform::Utf8Text(Path(a.folder) / "manifest.toml") + " -o ISSUE");
            return kDone;
          }};
}

// In the order the usage lists them.
std::vector<Verb> AddVerbs(CLI::App& app, Arguments& a) {
  // A braced list is evaluated from left to right, so the subcommands are added to the app in
  // exactly this order; moving a call moves its place in the usage.
  return {ListVerb(app, a),  FindVerb(app, a), ExtractVerb(app, a), VerifyVerb(app, a),
          BuildVerb(app, a), BindVerb(app, a), HtmlVerb(app, a),    NewVerb(app, a)};
}

// What went wrong with the command line, in the tool's words where CLI11's are not plain.
std::string UsageFault(const CLI::ParseError& error, const std::vector<Verb>& verbs,
                       const std::vector<std::string>& arguments) {
  // The first argument is the tool itself and the second should be the verb. "pelko-issue" alone
  // gives "no verb", "pelko-issue --frob" an unknown option and "pelko-issue frob" an unknown
  // verb. Once the verb is known, the fault lies in its own arguments and CLI11's message is kept.
  std::string names;
  bool known = false;
  for (const Verb& verb : verbs) {
    names += (names.empty() ? "" : ", ") + verb.command->get_name();
    known = known || (arguments.size() > 1 && verb.command->get_name() == arguments[1]);
  }
  if (arguments.size() < 2) return "no verb: one of " + names;
  if (known) return error.what();
  // Searching backwards from position 0 can match only the first character, so this tests for a
  // leading dash.
  if (arguments[1].rfind('-', 0) == 0) return "unknown option " + arguments[1];
  return "unknown verb " + arguments[1];
}

int UsageError(const CLI::App& app, const std::vector<Verb>& verbs, const std::string& fault) {
  std::string usage = app.help();
  for (const Verb& verb : verbs) {
    // If a verb was recognised, its own help replaces the general one; the tool's name is passed
    // in so that the usage line begins with it.
    if (verb.command->parsed()) usage = verb.command->help(kToolName);
  }
  std::cerr << kToolName << ": " << fault << "\n\n" << usage;
  return kUsageError;
}

}  // namespace

// Parsing and running have separate try blocks, because their failures end differently: a bad
// command line shows the usage and returns 2, while a failure in a verb prints its message alone
// and returns 1.
int main(int argc, char** argv) {
  pelko::platform::PrepareStandardStreams();
  const std::vector<std::string> words = pelko::platform::CommandArguments(argc, argv);
  CLI::App app{"Build, list, take apart and verify PELKO issue files.", kToolName};
  // A path such as /tmp/issue.exe is a path, not a Windows-style option, on every system.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", std::string(kToolName) + " " + PELKO_VERSION);
  // Exactly one verb is required; none or two make the parse throw.
  app.require_subcommand(1);
  Arguments arguments;
  // The verbs bind their options to fields of arguments, so this must come before the parse and
  // arguments must stay in place until the verb has run.
  const std::vector<Verb> verbs = AddVerbs(app, arguments);
  try {
    std::vector<const char*> argv_utf8;
    // These pointers lead into the strings of words, which therefore must not change or go away
    // before the parse is over.
    for (const std::string& word : words) argv_utf8.push_back(word.c_str());
    app.parse(static_cast<int>(argv_utf8.size()), argv_utf8.data());
  } catch (const CLI::Success& done) {  // --help and --version
    // CLI::Success derives from ParseError, so it has to be caught first; otherwise --help would
    // end as a usage error. The call prints the help or version text and returns its status.
    return app.exit(done);
  } catch (const CLI::ParseError& error) {
    return UsageError(app, verbs, UsageFault(error, verbs, words));
  }
  try {
    for (const Verb& verb : verbs) {
      // The first parsed verb decides the exit status, and the loop ends with it.
      if (verb.command->parsed()) return verb.run();
    }
  } catch (const std::exception& error) {
    // A message of several faults names the tool on each line.
    std::istringstream lines(error.what());
    // A message "a\nb" prints as two lines, each beginning with the tool's name.
    for (std::string line; std::getline(lines, line);)
      std::cerr << kToolName << ": " << line << "\n";
    return kBadInput;
  }
  return kDone;
}
