// The pelko-issue command itself: its verbs, its exit statuses and messages, and that a failed
// build leaves no file.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_issue.h"
#include "tools/issue/file/bound_file.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/sources/files.h"

namespace pelko {
namespace {

// What pelko-issue calls the built pelko.
const std::string kProgramKind =
    test::kWindows ? "a Windows program" : "a program with no issue bound to it";
// The path is joined from adjacent string literals, so the build must define both macros as quoted
// strings. It goes into the commands below without quotes.
const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;

// The command's exit status, its standard output and error in out.
int RunTool(const std::string& arguments, std::string* out = nullptr) {
  // The capture file gets a temporary folder of its own, apart from those holding the caller's
  // files. Tests that count what lies beside their input rely on this, since out.txt would
  // otherwise be counted too.
  const std::filesystem::path captured = test::WriteTempFile({}, "out.txt");
  // The arguments go to the shell as they stand, so a caller must quote a path that has a space in
  // it. The order of the redirections matters: 2>&1 after the > sends standard error to the same
  // file, while before it the messages would miss the capture.
  const std::string command = kTool.string() + " " + arguments + " >" + captured.string() + " 2>&1";
  const int status = test::System(command);
  if (out) {
    // Read in text mode, so that on Windows a CR LF pair arrives as the single "\n" the tests
    // compare with.
    std::ifstream in(captured);
    // The old contents are replaced, not added to, so a test can use one string for a whole run of
    // commands.
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // What the shell call returns need not be the exit code itself, so it is converted before a test
  // compares it with 0, 1 or 2.
  return test::ExitStatus(status);
}

class Cli : public testing::Test {
  // A skip raised in SetUp keeps the test's body from running. When the tool is not built, each
  // test of this fixture is skipped, and a run with nothing but skipped tests ends with the status
  // that CTest reads as skipped.
  void SetUp() override {
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "pelko-issue is not built";
  }
};

// Follows one issue through a round trip: extract writes its parts, build makes a new file from
// them, and verify accepts the result. The later steps need the files of the earlier ones, so
// their order matters.
TEST_F(Cli, VerbsAndExitStatuses) {
  const std::string issue = test::TestIssuePath().string();
  std::string out;
  EXPECT_EQ(RunTool("verify " + issue, &out), 0);
  EXPECT_EQ(out, issue + ": sound\n");
  EXPECT_EQ(RunTool("list " + issue, &out), 0);
  // One line for each of the entries 0-60. A heading or a total in the output would break this
  // count.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 61);

  // The empty file is written just to obtain a fresh folder. "parts" does not exist yet, so
  // extract has to create it.
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path() / "parts";
  EXPECT_EQ(RunTool("extract " + issue + " " + folder.string(), &out), 0);
  // rfind with position 0 can match at the very start alone, so this tests for a prefix. The rest
  // of the line, after "and", is left open.
  EXPECT_EQ(out.rfind("wrote " + folder.string() + ": manifest.toml and ", 0), 0u) << out;
  const std::filesystem::path rebuilt = folder.parent_path() / "rebuilt.exe";
  const std::string build =
      "build " + (folder / "manifest.toml").string() + " -o " + rebuilt.string();
  EXPECT_EQ(RunTool(build, &out), 0);
  EXPECT_EQ(out, "wrote " + rebuilt.string() + ": 61 entries, " +
                     issue::Grouped(std::filesystem::file_size(rebuilt)) + " bytes\n");
  // The same build again, now over the file it has just written: an existing output file is
  // replaced without complaint, and --quiet leaves both output streams empty.
  EXPECT_EQ(RunTool(build + " --quiet", &out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(RunTool("verify " + rebuilt.string()), 0);
  // An output path that is a folder gives status 1, not 2: the command line itself can be
  // followed, and the fault is in what the path names.
  EXPECT_EQ(
      RunTool("build " + (folder / "manifest.toml").string() + " -o " + folder.string(), &out), 1);
  EXPECT_EQ(out, "pelko-issue: " + folder.string() + ": is a folder\n");
  EXPECT_EQ(RunTool("--version", &out), 0);
  // Just the prefix is compared, so a new version number does not break the test.
  EXPECT_EQ(out.rfind("pelko-issue ", 0), 0u) << out;
}

// A tree whose paths cannot all be walked (16 menus deep, 19^15 paths) is checked menu by menu
// in every verb: each ends, and the tables that extract writes build the same tree again.
TEST_F(Cli, EveryVerbEndsOnATreeOfMorePathsThanCanBeWalked) {
  // 19^15 is about 1.5 x 10^19, so a verb that walked path by path would never finish in practice.
  // The test sets no time limit of its own: such a verb would show as a test that hangs, not as a
  // failed expectation.
  const std::string issue = test::WriteTempFile(test::DeepWideTreeIssue()).string();
  const std::filesystem::path folder = std::filesystem::path(issue).parent_path();
  std::string out;
  EXPECT_EQ(RunTool("verify " + issue, &out), 0) << out;
  EXPECT_EQ(RunTool("list " + issue, &out), 0) << out;
  EXPECT_EQ(RunTool("html " + issue + " " + (folder / "edition").string(), &out), 0) << out;
  EXPECT_EQ(RunTool("extract " + issue + " " + (folder / "parts").string(), &out), 0) << out;
  const std::string rebuilt = (folder / "rebuilt.exe").string();
  // ASSERT, because the verify that follows would have no file to read if this build failed.
  ASSERT_EQ(
      RunTool("build " + (folder / "parts" / "manifest.toml").string() + " -o " + rebuilt, &out), 0)
      << out;
  EXPECT_EQ(RunTool("verify " + rebuilt, &out), 0) << out;
  // Its places cannot all be listed: that is refused at once, in one line.
  EXPECT_EQ(RunTool("list --places " + issue, &out), 1);
  // The whole output is compared, so this also shows that no places were printed before the
  // refusal.
  EXPECT_EQ(out,
            "pelko-issue: the menus lead to more than 1000000 places, since they open one another "
            "on many paths: too many to walk\n");
}

// Every place's path, one a line, the top menu's empty path first; find prints the paths of the
// pages holding the words and fails when none does.
TEST_F(Cli, ListPlacesAndFindPrintPathsOfPlaces) {
  // The fixture checks for the tool but not for this file, so a missing demo issue makes the test
  // fail, not skip.
  const std::string demo = PELKO_BINARY_DIR "/app/demo-issue.exe";
  std::string out;
  ASSERT_EQ(RunTool("list --places " + demo, &out), 0) << out;
  EXPECT_EQ(out.rfind("\nMi ez az egész ?\nMi ez az egész ? > Anatómia - 1\n", 0), 0u) << out;
  // The newline at the front ties the match to a whole line; without it the tail of a longer path
  // would do as well.
  EXPECT_NE(out.find("\nA humor rovat > Régi QOFek > Graffiti@2\n"), std::string::npos);
  EXPECT_EQ(RunTool("list --places --numbers " + demo, &out), 0);
  // With --numbers the same first three places come out as positions: the empty path, then 1 for
  // the top menu's first item, then 1.1 for the first place below it.
  EXPECT_EQ(out.rfind("\n1\n1.1\n", 0), 0u) << out;
  // The words differ from the title they should lead to in case and accents: KÉPZELT for Képzelt,
  // verselemzes for verselemzés. The page must be found all the same.
  EXPECT_EQ(RunTool("find " + demo + " KÉPZELT verselemzes", &out), 0);
  EXPECT_NE(out.find("A humor rovat > Nyelvében él a QOFzet > Képzelt verselemzés\n"),
            std::string::npos)
      << out;
  // Finding nothing gives status 1 but no message. As RunTool captures both streams, the empty
  // string below means that neither was written to.
  EXPECT_EQ(RunTool("find " + demo + " qqqzzz", &out), 1);
  EXPECT_EQ(out, "");
}

// A command line the tool cannot follow: status 2, the fault, then the usage of the verb.
TEST_F(Cli, UsageErrorsShowTheUsage) {
  const struct {
    std::string arguments, fault, usage;
  } cases[] = {
      {"", "no verb: one of list, find, extract, verify, build, bind, html, new",
       "Usage: pelko-issue [OPTIONS]"},
      {"frob x.exe", "unknown verb frob", "Usage: pelko-issue [OPTIONS]"},
      {"--frob", "unknown option --frob", "Usage: pelko-issue [OPTIONS]"},
      {"list", "FILE is required", "Usage: pelko-issue list [OPTIONS] FILE"},
      {"list a.exe b.exe", "The following argument was not expected: b.exe",
       "Usage: pelko-issue list"},
      {"extract a.exe", "DIR is required", "Usage: pelko-issue extract [OPTIONS] FILE DIR"},
      {"build m.toml", "-o is required", "Usage: pelko-issue build"},
      {"bind i.exe", "-o is required", "Usage: pelko-issue bind"},
      {"html i.exe", "DIR is required", "Usage: pelko-issue html [OPTIONS] FILE DIR"},
  };
  for (const auto& [arguments, fault, usage] : cases) {
    std::string out;
    EXPECT_EQ(RunTool(arguments, &out), 2) << arguments;
    // The fault is what stands before the first blank line, and it must match in full: "frob
    // x.exe" gives "pelko-issue: unknown verb frob". The usage after it is searched for a
    // fragment, so its list of options may change freely.
    EXPECT_EQ(out.substr(0, out.find("\n\n")), "pelko-issue: " + fault) << arguments;
    EXPECT_NE(out.find(usage), std::string::npos) << arguments << "\n" << out;
  }
}

// Bad input: status 1 and one line naming the file and the fault, whatever the verb.
TEST_F(Cli, BadInputIsOneLineNamingTheFile) {
  // The space in the name is deliberate: it makes the cases below cover a quoted path, while the
  // messages must show the name without quotes.
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path() / "a folder";
  std::filesystem::create_directories(folder);
  const std::string f = "\"" + folder.string() + "\"";  // quoted alike in sh and cmd
  // The NUL between the letters matters: this file is reported as having no test word, whereas the
  // README, which is plain text, is reported as a text file.
  const std::filesystem::path text = test::WriteTempFile({'h', 0, 'i'}, "text.exe");
  // These eight bytes are the PNG signature with no picture after it, so the kind must be told
  // from the first bytes alone.
  const std::filesystem::path png =
      test::WriteTempFile({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "a.png");
  const std::filesystem::path empty = test::WriteTempFile({}, "empty.exe");
  const std::string readme = PELKO_SOURCE_DIR "/README.md";
  // Lies beside the folder, not in it, so that the two checks at the end of the test stay
  // independent of each other.
  const std::string out_file = (folder.parent_path() / "out.exe").string();
  struct Case {
    std::string arguments, message;
  };
  std::vector<Case> cases = {
      {"verify /no/such/file", "/no/such/file: cannot open"},
      {"list " + f, folder.string() + ": a folder, not an issue file"},
      {"extract " + f + " out", folder.string() + ": a folder, not an issue file"},
      {"verify " + f, folder.string() + ": a folder, not an issue file"},
      {"html " + f + " out", folder.string() + ": a folder, not an issue file"},
      {"html " + test::TestIssuePath().string() + " \"\"", ": cannot make the folder"},
      {"extract " + test::TestIssuePath().string() + " \"\"", ": cannot make the folder"},
      {"build " + f + " -o " + out_file, folder.string() + ": is a folder, not a manifest"},
      {"list " + text.string(), text.string() + ": test word not found"},
      {"extract " + text.string() + " " + f, text.string() + ": test word not found"},
      {"verify " + png.string(), png.string() + ": a PNG picture, not an issue file"},
      {"html " + empty.string() + " out", empty.string() + ": an empty file, not an issue file"},
      {"bind " + readme + " -o " + out_file, readme + ": a text file, not an issue file"},
  };
  // Nothing but a regular file is opened: a FIFO would wait for a writer for ever, a device such
  // as /dev/zero read on.
  struct Special {
    std::string path, kind;
  };
  std::vector<Special> specials;
  // Both kinds depend on the host. Where neither can be had, specials stays empty and the loop
  // below adds no cases.
  if (const std::optional<std::string> endless = test::EndlessFile()) {
    specials.push_back({*endless, "a device"});
  }
  const std::string fifo = (folder.parent_path() / "a fifo").string();
  if (test::MakeFifo(fifo)) specials.push_back({fifo, "a FIFO"});
  for (const auto& [path, kind] : specials) {
    const std::string e = "\"" + path + "\"";
    std::string manifest;
    // The manifest names each of the entries 0-60, so the refusal cannot be put down to a missing
    // one. TOML's single quotes take the path literally, backslashes included.
    for (int i = 0; i < 61; ++i) {
      manifest +=
          "[[entry]]\nindex = " + std::to_string(i) + "\nkind = \"raw\"\nsource = '" + path + "'\n";
    }
    const std::string manifest_naming_it =
        test::WriteTempFile({manifest.begin(), manifest.end()}, "special.toml").string();
    // The wording depends on the file's role: "not an issue file" where an issue is expected, "not
    // a regular file" for a program, a manifest or a source named in a manifest.
    const std::string no_issue = path + ": " + kind + ", not an issue file";
    const std::string refused = path + ": " + kind + ", not a regular file";
    cases.insert(cases.end(),
                 {{"verify " + e, no_issue},
                  {"list " + e, no_issue},
                  {"html " + e + " out", no_issue},
                  {"bind " + e + " -o " + out_file, no_issue},
                  {"bind " + test::TestIssuePath().string() + " -o " + out_file + " --program " + e,
                   refused},
                  {"build " + manifest_naming_it + " -o " + out_file, refused},
                  {"build " + e + " -o " + out_file, refused}});
  }
  // Comparing the whole output, with one newline at its end, is what holds each message to a
  // single line.
  for (const auto& [arguments, message] : cases) {
    std::string out;
    EXPECT_EQ(RunTool(arguments, &out), 1) << arguments;
    EXPECT_EQ(out, "pelko-issue: " + message + "\n") << arguments;
  }
  // Checked once after the loop, as each build and bind case names this same output. A failure
  // here therefore does not tell which case left the file.
  EXPECT_FALSE(std::filesystem::exists(out_file));
  // The folder was given both as input and as extract's DIR; neither use may have put anything
  // into it.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // remove just returns false for a path that does not exist, so this also works where no FIFO
  // could be made.
  std::filesystem::remove(fifo);
}

TEST_F(Cli, FailedBuildLeavesNothingBehind) {
  const std::filesystem::path manifest = test::WriteTempFile({'[', '[', 'e', '\n'}, "m.toml");
  const std::filesystem::path output = manifest.parent_path() / "issue.exe";
  std::string out;
  EXPECT_EQ(RunTool("build " + manifest.string() + " -o " + output.string(), &out), 1);
  EXPECT_EQ(out.rfind("pelko-issue: " + manifest.string() + ":1:", 0), 0u) << out;
  // The one entry allowed is m.toml itself. An unfinished output or a leftover working file would
  // raise the count to 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(manifest.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The bound file made first is used again further down: list and verify read it, and a later bind
// is given it as its --program, which must be refused because it already carries an issue.
TEST_F(Cli, BindCarriesTheIssueThatListAndVerifyReadBack) {
  const std::string issue = test::TestIssuePath().string();
  const std::string pelko = PELKO_BINARY_DIR "/app/pelko" PELKO_EXE_SUFFIX;
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path();
  const std::string bound = (folder / "bound").string();
  std::string out, listed;
  ASSERT_EQ(RunTool("bind " + issue + " -o " + bound + " --program " + pelko, &out), 0) << out;
  EXPECT_EQ(RunTool("list " + issue, &listed), 0);
  EXPECT_EQ(RunTool("list " + bound, &out), 0);
  EXPECT_EQ(out, listed);  // offsets counted from the issue's first byte
  EXPECT_EQ(RunTool("verify " + bound, &out), 0);
  EXPECT_EQ(out, bound + ": sound\n");

  // Two bytes, just the start of an executable header. What follows "not a sound issue: " is not
  // compared, since the refusals are matched by prefix.
  const std::string broken = test::WriteTempFile({'M', 'Z'}, "broken.exe").string();
  // A stub that only begins as an ELF program, and the issue bound to it regardless.
  const test::Bytes elf_stub = {0x7F, 'E', 'L', 'F'};
  const std::string stub = test::WriteTempFile(elf_stub, "stub").string();
  const std::string bound_to_stub =
      test::WriteTempFile(issue::BindIssue(elf_stub, test::BuildIssueFile(test::MakeTestEntries())),
                          "bound-to-stub")
          .string();
  // The binds in this table write to bound + "2", never to bound, so a single check after the loop
  // shows that no refused bind left a file.
  const struct {
    std::string arguments, message;
  } refusals[] = {
      {"bind " + broken + " -o " + bound + "2 --program " + pelko,
       broken + ": not a sound issue: "},
      {"bind " + issue + " -o " + bound + "2 --program " + issue,
       issue + ": not a native executable"},
      {"bind " + issue + " -o " + bound + "2 --program " + bound,
       bound + ": already carries an issue"},
      {"verify " + pelko, pelko + ": " + kProgramKind + ", not an issue file"},
      {"bind " + issue + " -o " + bound + "2 --program " + stub,
       stub + ": an ELF program whose header is cut short"},
  };
  for (const auto& refusal : refusals) {
    EXPECT_EQ(RunTool(refusal.arguments, &out), 1) << refusal.arguments;
    EXPECT_EQ(out.rfind("pelko-issue: " + refusal.message, 0), 0u) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(bound + "2"));
  // The issue in this file is the sound test issue, so the status 1 comes from the program in
  // front of it: verify looks at both parts.
  EXPECT_EQ(RunTool("verify " + bound_to_stub, &out), 1);
  EXPECT_EQ(out, bound_to_stub +
                     ": the program before the issue: an ELF program whose header is cut short\n");
}

// Without --program, bind takes the pelko beside the tool (here the build tree's app/), else the
// first on PATH, and says which; with none it names --program.
TEST_F(Cli, BindFindsThePelkoBesideItElseOnPath) {
  const std::string issue = test::TestIssuePath().string();
  const std::filesystem::path folder = test::FreshFolder();
  const std::filesystem::path lone = folder / "lone", on_path = folder / "on-path";
  std::filesystem::create_directories(lone);
  std::filesystem::create_directories(on_path);
  const std::string suffix = PELKO_EXE_SUFFIX;
  // A copy of the tool with no pelko next to it, so that the search beside the tool finds nothing
  // and has to go on to PATH.
  std::filesystem::copy_file(kTool, lone / ("pelko-issue" + suffix));
  const std::filesystem::path pelko = PELKO_BINARY_DIR "/app/pelko" PELKO_EXE_SUFFIX;
  const std::filesystem::path pelko_on_path = on_path / ("pelko" + suffix);
  std::filesystem::copy_file(pelko, pelko_on_path);
  const std::string bound = (folder / "bound").string();
  // The size is read when the lambda is called, so call it after bind has written the file:
  // file_size throws if the file is not there.
  const auto wrote = [&](const std::filesystem::path& program) {
    return "wrote " + bound + ": " + program.string() + " carrying " + issue + ", " +
           issue::Grouped(std::filesystem::file_size(bound)) + " bytes\n";
  };
  std::string out;
  ASSERT_EQ(RunTool("bind " + issue + " -o " + bound, &out), 0) << out;
  // The tool names the program by an absolute path without "." or ".." steps. lexically_normal
  // works on the text alone and does not resolve symbolic links.
  EXPECT_EQ(out, wrote(std::filesystem::absolute(pelko).lexically_normal()));

  const std::string alone = test::WithSearchPath(
      on_path, (lone / ("pelko-issue" + suffix)).string() + " bind " + issue + " -o " + bound);
  EXPECT_EQ(test::RunShellCommand(folder, alone, &out), 0) << out;
  EXPECT_EQ(out, wrote(pelko_on_path));
  // With the copy on PATH gone, neither place holds a pelko, and the same command must now fail.
  std::filesystem::remove(pelko_on_path);
  EXPECT_EQ(test::RunShellCommand(folder, alone, &out), 1);
  EXPECT_EQ(out, "pelko-issue: no pelko to bind: none beside pelko-issue in " + lone.string() +
                     " nor on PATH; name one with --program FILE\n");
}

// Gives the names directly inside the folder; a subfolder counts as one name. The set makes
// comparisons independent of the order in which the directory is read, which is unspecified.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(folder))
    names.insert(file.path().filename().string());
  return names;
}

TEST_F(Cli, HtmlMakesAnEditionWhoseEveryLinkLeadsToOneOfItsFiles) {
  const std::filesystem::path folder = test::WriteTempFile({}, "x").parent_path() / "edition";
  ASSERT_EQ(RunTool("html " + test::TestIssuePath().string() + " " + folder.string()), 0);
  // The sum below comes to 74 files: 1 + 4 + 16 + 44 + 1 + 6 + 1 + 1. The exact number also
  // catches a file too many, which following the links would not show.
  const std::set<std::string> files = FilesIn(folder);
  // The cover and its 4 pictures, 8 menus with their screens, 44 articles, the contents, 3
  // pictures with theirs, farewell, stylesheet.
  EXPECT_EQ(files.size(), 1u + 4 + 8 * 2 + 44 + 1 + 3 * 2 + 1 + 1);
  EXPECT_TRUE(files.contains("index.html"));
  for (const std::string& name : files) {
    if (!name.ends_with(".html")) continue;
    std::ifstream in(folder / name);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading space keeps longer attribute names that merely end in href or src from matching.
    for (const std::string attribute : {" href=\"", " src=\""}) {
      for (size_t at = page.find(attribute); at != std::string::npos;
           at = page.find(attribute, at)) {
        // Moves from the attribute to the first character of its value. This also lets the next
        // find go on from here; without it the same match would be found for ever.
        at += attribute.size();
        // The target ends at the closing quote or at a "#", whichever comes first:
        // "article-12.html#x" gives article-12.html, and "#x" gives an empty string. A link to
        // another site would fail the check, as its address is not among the files.
        const std::string target = page.substr(at, page.find_first_of("\"#", at) - at);
        if (target.empty()) continue;  // a place on the same page
        EXPECT_TRUE(files.contains(target)) << name << " links to " << target;
      }
    }
  }

  // A second run into the folder that is now full must be refused and must leave the set of file
  // names as it was.
  std::string out;
  EXPECT_EQ(RunTool("html " + test::TestIssuePath().string() + " " + folder.string(), &out), 1);
  EXPECT_EQ(out, "pelko-issue: " + folder.string() + ": exists and is not an empty folder\n");
  EXPECT_EQ(FilesIn(folder), files);
}

TEST_F(Cli, HtmlOfADamagedIssueTellsWhatVerifyTellsAndMakesNothing) {
  const std::vector<uint8_t> sound = issue::ReadIssueBytes(test::TestIssuePath());
  std::vector<uint8_t> truncated(sound.begin(), sound.begin() + sound.size() / 2);
  std::vector<uint8_t> damaged_stream = sound;
  // XOR with 0xFF flips all eight bits, so the byte is sure to change whatever it was.
  damaged_stream[sound.size() / 2] ^= 0xFF;
  for (const std::vector<uint8_t>& bytes : {truncated, damaged_stream}) {
    const std::filesystem::path issue = test::WriteTempFile(bytes, "damaged.exe");
    const std::filesystem::path folder = issue.parent_path() / "edition";
    std::string verify_out, html_out;
    EXPECT_EQ(RunTool("verify " + issue.string(), &verify_out), 1);
    EXPECT_EQ(RunTool("html " + issue.string() + " " + folder.string(), &html_out), 1);
    // The two outputs must agree to the letter, so a change to how verify words its findings has
    // to reach html as well.
    EXPECT_EQ(html_out, verify_out);
    // Not even an empty edition folder may remain: the damage has to be found before anything is
    // created.
    EXPECT_EQ(FilesIn(issue.parent_path()), std::set<std::string>{"damaged.exe"});
  }
}

// Binary mode keeps line ends as they are in the file, so a page written with CR LF would not
// match the "\n" in the expected texts. A file that cannot be opened gives an empty string, and
// the search in it then fails.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Streams and texts that build never writes but the program plays: verify notes them and
// passes (unless --strict), and every verb takes the file, the edition showing the texts as
// the reader does.
TEST_F(Cli, AnIssueMadeElsewhereIsTakenByEveryVerb) {
  const std::vector<uint8_t> made = test::BuildIssueMadeElsewhere(test::MakeEntriesMadeElsewhere());
  const std::filesystem::path issue = test::WriteTempFile(made, "elsewhere.exe");
  const std::filesystem::path folder = issue.parent_path();
  const std::string name = issue.string();
  std::string out;
  EXPECT_EQ(RunTool("verify " + name, &out), 0);
  // The text is "ab", CR, "Xcd": a and b take columns 1 and 2, so the CR stands at column 3.
  EXPECT_NE(out.find(name + ": note: entry 12: line 1, column 3: CR without an LF after it\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with(name + ": sound, 10 notes\n")) << out;
  EXPECT_EQ(RunTool("verify --strict " + name, &out), 1);
  // Under --strict the notes alone bring status 1, and the closing line that calls the file sound
  // must be gone.
  EXPECT_EQ(out.find("sound"), std::string::npos) << out;
  EXPECT_EQ(RunTool("list " + name, &out), 0);

  ASSERT_EQ(RunTool("html " + name + " " + (folder / "edition").string(), &out), 0) << out;
  // In entries 12 and 13 the character after the lone CR or LF is dropped, as if it were the other
  // half of the pair: "ab\rXcd" shows as ab and cd on two lines, without the X, and "ab\nYcd"
  // likewise loses its Y.
  for (const auto& [page, text] : {std::pair{"article-12.html", "ab\ncd\nnext"},
                                   {"article-13.html", "ab\ncd\nnext"},
                                   {"article-11.html", "<h2>into the next line.</h2>"}}) {
    EXPECT_NE(Contents(folder / "edition" / page).find(text), std::string::npos) << page;
  }
  const std::string pelko = PELKO_BINARY_DIR "/app/pelko" PELKO_EXE_SUFFIX;
  // Notes do not make an issue unsound, so bind accepts this one too.
  EXPECT_EQ(
      RunTool("bind " + name + " -o " + (folder / "bound").string() + " --program " + pelko, &out),
      0)
      << out;

  ASSERT_EQ(RunTool("extract " + name + " " + (folder / "parts").string(), &out), 0) << out;
  const std::filesystem::path rebuilt = folder / "rebuilt.exe";
  ASSERT_EQ(
      RunTool("build " + (folder / "parts" / "manifest.toml").string() + " -o " + rebuilt.string(),
              &out),
      0)
      << out;
  // Built from raw sources that break the texts' rules (a lone LF among them), it verifies.
  EXPECT_EQ(RunTool("verify " + rebuilt.string(), &out), 0) << out;
  const issue::ReadIssue back = issue::ReadIssueFile(issue::ReadIssueBytes(rebuilt));
  const issue::ReadIssue original = issue::ReadIssueFile(made);
  // The expanded bytes are compared, not the streams: build encodes the entries anew and never
  // writes streams like the original's, so those differ while the contents must be the same.
  for (int i = 0; i < 61; ++i) EXPECT_EQ(back.entries[i].expanded, original.entries[i].expanded);
}

}  // namespace
}  // namespace pelko
