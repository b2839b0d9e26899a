// `cmake --install` into a temporary prefix gives a program that finds its installed issue,
// a menu entry that opens the file it is given, metainfo and icons that the desktop's validators
// accept, manual pages, and a pelko-issue that binds the installed issue to the installed program.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/headless_run.h"
#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_issue.h"

namespace pelko {
namespace {

// The `shot menu` step leaves the menu.png that the first test reads from the folder each run
// started in.
constexpr const char* kMenuAndLeave = "idle\nshot menu\nclick 260 178 left\nidle\n";
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Eight signature bytes, the chunk's four-byte length and its four-byte type come first: 8 + 4 + 4
// = 16.
constexpr size_t kPngWidthAt = 16;  // in the IHDR chunk, behind the signature

// A file shorter than 20 bytes gives 0, which equals none of kIconSizes, so a cut icon fails its
// check instead of being read past its end.
uint32_t PngWidth(const std::filesystem::path& path) {
  const std::string bytes = test::ReadText(path);
  if (bytes.size() < kPngWidthAt + 4) return 0;
  uint32_t width = 0;
  // The width is stored high byte first: 00 00 01 00 gives 256. The cast matters from 128 up,
  // since a signed char of 80h would widen to FFFFFF80h and spoil the upper bits.
  for (size_t i = 0; i < 4; ++i) width = width << 8 | static_cast<uint8_t>(bytes[kPngWidthAt + i]);
  return width;
}

// One install serves the whole suite: SetUpTestSuite runs it and keeps its status and output, and
// SetUp judges them before each test. The tests share the prefix, so they write their scripts and
// pictures into fresh folders of their own.
class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // prefix_ stays null here, which is why SetUp has to skip before a test body can call Path.
    if (test::kWindows) return;
    prefix_ = new std::filesystem::path(test::FreshFolder() / "prefix");
    std::string out;
    // The status is only stored here; asserting it in SetUp makes each test fail with the
    // install's output. The quotes keep a path with spaces in one argument.
    install_status_ = test::RunShellCommand(
        prefix_->parent_path(),
        "cmake --install '" PELKO_BINARY_DIR "' --prefix '" + prefix_->string() + "'", &out);
    install_output_ = new std::string(out);
  }
  void SetUp() override {
    if (test::kWindows) {
      GTEST_SKIP() << "the Windows build installs into the one folder of its zip, which the "
                      "windows preset's packaging test runs";
    }
    ASSERT_EQ(install_status_, 0) << *install_output_;
  }

  // Needs prefix_ set, so it is for use after SetUp has passed.
  static std::filesystem::path Path(const std::string& relative) { return *prefix_ / relative; }

  // Allocated once and kept until the process ends, so no destructor runs at exit. The status
  // starts at -1 so that it cannot pass for a successful install.
  static inline std::filesystem::path* prefix_ = nullptr;
  static inline std::string* install_output_ = nullptr;
  static inline int install_status_ = -1;
};

TEST_F(Installed, RunsOnItsInstalledIssueFromAnyFolder) {
  // A folder apart from the prefix, so the issue cannot be found through the working directory.
  const std::filesystem::path elsewhere = test::FreshFolder();
  std::ofstream(elsewhere / "script") << kMenuAndLeave;
  std::string out;
  ASSERT_EQ(test::RunShellCommand(elsewhere,
                                  Path("bin/pelko").string() + " --headless --script script", &out),
            0)
      << out;
  // The closing newline makes the whole path match, not just the beginning of a longer one.
  EXPECT_NE(out.find("Overlay file : " + Path("share/pelko/demo-issue.exe").string() + "\n"),
            std::string::npos)
      << out;

  // The friend's copy: one file, made by the installed tool from the installed program.
  const std::filesystem::path friend_folder = test::FreshFolder();
  std::ofstream(friend_folder / "script") << kMenuAndLeave;
  ASSERT_EQ(
      test::RunShellCommand(friend_folder,
                            Path("bin/pelko-issue").string() + " bind " +
                                Path("share/pelko/demo-issue.exe").string() + " -o pelko-demo",
                            &out),
      0)
      << out;
  // No issue is named on the command line, so the copy has to run on the one bound into it.
  ASSERT_EQ(test::RunShellCommand(friend_folder, "./pelko-demo --headless --script script", &out),
            0)
      << out;
  // Equal bytes of the two pictures show that the bound copy draws the same menu as the installed
  // program.
  EXPECT_EQ(test::ReadText(friend_folder / "menu.png"), test::ReadText(elsewhere / "menu.png"));
}

// The file manager's "Open with PELKO": the entry's command line, with %f the chosen file.
TEST_F(Installed, TheMenuEntryOpensTheFileItIsGiven) {
  const std::string entry = test::ReadText(Path("share/applications/org.example.pelko.desktop"));
  // The leading newline ties the match to the start of a line, so a key that merely ends in Exec,
  // such as TryExec, is passed over.
  const size_t exec = entry.find("\nExec=");
  ASSERT_NE(exec, std::string::npos) << entry;
  // The value starts six characters on, behind "\nExec=", and the search for its end starts at
  // exec + 1 to pass the newline already matched. With exec at 10 and the next newline at 30, it
  // takes 30 - 10 - 6 = 14 characters from 16.
  std::string command = entry.substr(exec + 6, entry.find('\n', exec + 1) - exec - 6);
  const size_t file = command.find("%f");
  ASSERT_NE(file, std::string::npos) << command;
  command.replace(file, 2, "'" + test::TestIssuePath().string() + "'");
  const std::filesystem::path folder = test::FreshFolder();
  std::ofstream(folder / "script") << kMenuAndLeave;
  std::string out;
  // The installed bin folder goes on the search path so that a bare program name in the entry can
  // be found.
  ASSERT_EQ(
      test::RunShellCommand(
          folder, test::WithSearchPath(Path("bin"), command + " --headless --script script"), &out),
      0)
      << out;
  // It must be the chosen file's path, not that of the installed issue the program finds by
  // itself.
  EXPECT_NE(out.find("Overlay file : " + test::TestIssuePath().string() + "\n"), std::string::npos)
      << out;
}

TEST_F(Installed, DesktopFilesPassTheirValidatorsAndIconsHaveTheirSizes) {
  std::string out;
  EXPECT_EQ(
      test::RunShellCommand(
          *prefix_, "desktop-file-validate share/applications/org.example.pelko.desktop", &out),
      0)
      << out;
  EXPECT_EQ(test::RunShellCommand(*prefix_,
                                  "appstreamcli validate --no-net --pedantic "
                                  "share/metainfo/org.example.pelko.metainfo.xml",
                                  &out),
            0)
      << out;
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngWidth(Path("share/icons/hicolor/" + folder + "/apps/pelko.png")), size) << folder;
  }
  for (const char* page : {"pelko", "pelko-issue"}) {
    // A pipeline's status is that of its last command, so grep decides: a page that man cannot
    // show lacks the heading and fails too.
    EXPECT_EQ(
        test::RunShellCommand(
            *prefix_,
            std::string("man -l share/man/man1/") + page + ".1.gz | grep -q '^EXIT STATUS'", &out),
        0)
        << page << out;
  }
}

}  // namespace
}  // namespace pelko
