// The screenshot's folder from the XDG user directories, and names that never overwrite.
#include "emu/window/screenshot_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/shell_command.h"

namespace pelko::emu {
namespace {

TEST(PicturesFolderFromUserDirs, ReadsTheXdgLine) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr: no folder
  };
  // The passed home, /home/u, replaces $HOME, so "$HOME/Bilder" gives /home/u/Bilder. The first
  // case puts another folder's line ahead of the pictures line, and the third has the pictures
  // line only behind a #, which must not count.
  const Case cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
      {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr},  // the home folder: not set
      {"XDG_PICTURES_DIR=\"relative\"\n", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto folder = PicturesFolderFromUserDirs(c.text, "/home/u");
    if (c.expected == nullptr) {
      EXPECT_FALSE(folder) << c.text;
    } else {
      // The assertion ends the test on a missing folder, so the dereference below never meets an
      // empty result.
      ASSERT_TRUE(folder) << c.text;
      EXPECT_EQ(*folder, c.expected);
    }
  }
}

TEST(NewScreenshotPath, NamesByDateAndTimeAndNeverTakesAnExistingName) {
  const auto folder = test::FreshFolder();
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so month 11 comes out as 12 in the name.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 3;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  const auto first = NewScreenshotPath(folder, when);
  EXPECT_EQ(first, folder / "pelko-2026-12-03-090507.png");
  // The temporary stream closes at the end of this statement, leaving the first name taken on
  // disk; the same time then yields the suffix -2.
  std::ofstream(first).put('x');
  EXPECT_EQ(NewScreenshotPath(folder, when), folder / "pelko-2026-12-03-090507-2.png");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pelko::emu
