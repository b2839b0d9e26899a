// The environment's paths arrive with their letters, whatever the system's narrow code page.
#include "platform/environment.h"

#include <gtest/gtest.h>

#include "platform/utf8_path.h"
#include "tests/support/host_system.h"

namespace pelko::platform {
namespace {

#ifdef _WIN32
// Sets a process environment variable, reads it back through the platform helpers and compares the
// result with paths built from UTF-8 text.
constexpr char kSeparator = ';';
#else
constexpr char kSeparator = ':';
#endif

TEST(Environment, PathFoldersKeepTheirLettersAndOrderWithoutTheEmptyOnes) {
  const std::string first = "/tmp/Józsi Ő/bin";
  const std::string second = "/opt/Пелько";
  const std::filesystem::path old_path = EnvironmentPath("PATH");
  // The string holds a doubled separator after the first folder and one at the end, so the split
  // meets an empty entry in the middle and another last.
  test::SetVariable("PATH", first + kSeparator + kSeparator + second + kSeparator);
  const std::vector<std::filesystem::path> folders = SearchPathFolders();
  // PATH goes back before the assertions, since a failing ASSERT_EQ leaves the test at once.
  test::SetVariable("PATH", Utf8Text(old_path));
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], Utf8Path(first));
  EXPECT_EQ(folders[1], Utf8Path(second));
}

TEST(Environment, AVariableThatIsUnsetOrEmptyGivesNoPath) {
  test::SetVariable("PELKO_ENVIRONMENT_TEST", "/tmp/Ő.png");
  EXPECT_EQ(EnvironmentPath("PELKO_ENVIRONMENT_TEST"), Utf8Path("/tmp/Ő.png"));
  test::UnsetVariable("PELKO_ENVIRONMENT_TEST");
  EXPECT_TRUE(EnvironmentPath("PELKO_ENVIRONMENT_TEST").empty());
}

}  // namespace
}  // namespace pelko::platform
