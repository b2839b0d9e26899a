// A run that cannot start is told again on standard error: one plain line naming the issue
// file and giving the program's own message, decoded from the issue's code page, or what a file
// that plainly is no issue is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "issue_format/menu_records.h"
#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_issue.h"

namespace pelko {
namespace {

const std::filesystem::path kPelko = PELKO_BINARY_DIR "/app/pelko" PELKO_EXE_SUFFIX;

TEST(FailureReport, NamesTheFileAndTheFaultOnStandardError) {
  if (!std::filesystem::exists(kPelko)) GTEST_SKIP() << "pelko is not built";
  const std::string sound = test::TestIssuePath().string();
  const std::string no_issue = test::WriteTempFile(test::Bytes(64, 0x00), "plain.exe").string();
  const std::string png =
      test::WriteTempFile({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "a.png").string();
  const std::string folder = std::filesystem::path(png).parent_path().string();
  menutree::MenuRecord top = {0, 15, test::kFarSlotPicture, 8, 5, "", {{300, 40, "Wide", 0, 0}}};
  const std::string bad_tree =
      test::WriteTempFile(test::OwnTreeIssue(menutree::PackMenuRecords({top}))).string();
  struct Case {
    std::string arguments;
    std::string line;
  };
  std::vector<Case> cases = {
      {"--issue /no/such.exe", "pelko: /no/such.exe: Overlay hiba #0. (exe file cannot open)\n"},
      {"--issue " + no_issue, "pelko: " + no_issue + ": Overlay hiba #1. (test word not found)\n"},
      {"--issue " + png, "pelko: " + png + ": a PNG picture, not an issue file\n"},
      {"--issue " + folder, "pelko: " + folder + ": a folder, not an issue file\n"},
      {"--issue " + bad_tree, "pelko: " + bad_tree +
                                  ": Overlay hiba #2. (menu tree: record at 0, item 1: label runs "
                                  "past column 319)\n"},
      {"--no-mouse --issue " + sound,
       "pelko: " + sound + ": Egér (és persze egérdriver) kell a futtatáshoz.\n"},
  };
  // Opening a FIFO for reading would wait for a writer for ever.
  const std::string fifo = folder + "/a fifo";
  if (test::MakeFifo(fifo)) {
    cases.push_back(
        {"--issue \"" + fifo + "\"", "pelko: " + fifo + ": a FIFO, not an issue file\n"});
  }
  const std::filesystem::path errors = test::WriteTempFile({}, "stderr.txt");
  const std::filesystem::path output = test::WriteTempFile({}, "stdout.txt");
  const std::filesystem::path empty = test::WriteTempFile({}, "empty-script");
  for (const Case& c : cases) {
    const std::string command = kPelko.string() + " --headless --script " + empty.string() + " " +
                                c.arguments + " >" + output.string() + " 2>" + errors.string();
    const int status = test::System(command);
    std::ifstream in(errors);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(test::ExitStatus(status), 1) << c.arguments;
    EXPECT_EQ(said, c.line) << c.arguments;
  }
  std::filesystem::remove(fifo);
}

// A place that --open cannot reach is refused before the magazine starts (and before a window
// would open), in one line that names the step leading nowhere.
TEST(FailureReport, AnOpenPathThatNamesNothingIsRefusedBeforeTheRun) {
  if (!std::filesystem::exists(kPelko)) GTEST_SKIP() << "pelko is not built";
  if (test::kWindows) GTEST_SKIP() << "a POSIX shell's quoting and UTF-8 arguments";
  const std::string demo = PELKO_BINARY_DIR "/app/demo-issue.exe";
  const std::string no_issue = test::WriteTempFile(test::Bytes(64, 0x00), "plain.exe").string();
  struct Case {
    std::string arguments;
    std::string line;
  };
  const Case cases[] = {
      {"--open \"A humor rovat > Nincs ilyen\" --issue " + demo,
       "pelko: --open \"A humor rovat > Nincs ilyen\": \"Nincs ilyen\" is not in \"A humor "
       "rovat\": QOFes kis történetek, Nyelvében él a QOFzet, Régi QOFek, QOFtelen, Suliba járni "
       "QOF, de jó !\n"},
      {"--open \"Mi ez az egész ? > Anatómia - 2@2\" --issue " + demo,
       "pelko: --open \"Mi ez az egész ? > Anatómia - 2@2\": \"Anatómia - 2\" is a picture, "
       "which has no pages\n"},
      {"--open 1.4.1 --issue " + demo,
       "pelko: --open \"1.4.1\": \"K.V.\" is an article: nothing opens from it, so \"1\" leads "
       "nowhere\n"},
      {"--open 1 --issue " + no_issue,
       "pelko: --open \"1\": " + no_issue + ": no issue: test word 1995 not found\n"},
  };
  const std::filesystem::path errors = test::WriteTempFile({}, "stderr.txt");
  for (const Case& c : cases) {
    const std::string command = kPelko.string() + " --headless " + c.arguments + " </dev/null >" +
                                errors.string() + ".out 2>" + errors.string();
    const int status = test::System(command);
    std::ifstream in(errors);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(test::ExitStatus(status), 2) << c.arguments;
    EXPECT_EQ(said, c.line) << c.arguments;
  }
}

// Without a display the window cannot open: the one line is PELKO's own, with nothing from the
// libraries that looked for one (Wayland complains of a missing XDG_RUNTIME_DIR).
TEST(FailureReport, WithoutADisplayOnlyPelkosLineIsPrinted) {
  if (!std::filesystem::exists(kPelko)) GTEST_SKIP() << "pelko is not built";
  if (test::kWindows) GTEST_SKIP() << "Windows always has a display";
  const std::filesystem::path errors = test::WriteTempFile({}, "stderr.txt");
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " + kPelko.string() +
      " --issue " + test::TestIssuePath().string() + " >/dev/null 2>" + errors.string();
  const int status = test::System(command);
  std::ifstream in(errors);
  const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(test::ExitStatus(status), 1);
  EXPECT_EQ(said, "pelko: cannot open a window (no display); try --headless\n");
}

}  // namespace
}  // namespace pelko
