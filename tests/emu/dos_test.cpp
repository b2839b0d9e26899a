// DOS for the program: the console teletype and its UTF-8 echo, memory accounting,
// read-only files, the PSP's tail and environment, and termination.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "charset/code_pages.h"
#include "emu/pc.h"
#include "tests/support/shell_command.h"

namespace pelko::emu {
namespace {

// Runs the DOS services of a whole Pc built from one configuration and checks their effects from
// outside. Printed text is read back from the video planes and from the console stream that echoes
// it; memory, file, environment and exit calls are judged by their return values. The fixture's Pc
// starts fresh for each test, but inside a test the order of calls matters, as cursor, allocations
// and file positions carry over. A second, fixture-free test replaces the disk with a host file
// that logs the positions it is asked for.
class DosTest : public ::testing::Test {
 protected:
  // A cell takes two addresses, its character at the even one in plane 0. On a blank row
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
  std::string Row(int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
      text +=
          static_cast<char>(pc.vga().PlaneByte(0, static_cast<uint16_t>((row * 80 + column) * 2)));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  uint8_t Attribute(int row, int column) {
    return pc.vga().PlaneByte(1, static_cast<uint16_t>((row * 80 + column) * 2));
  }
  // The joined string is a temporary that lives until the call returns.
  void Print(const std::string& text) {
    pc.dos().PrintString(reinterpret_cast<const uint8_t*>((text + "$").c_str()));
  }

  // Declared ahead of pc, which is built from the stream and the configuration: members are
  // initialised in this order.
  std::ostringstream console;
  PcConfig config{.dos_version = {5, 0},
                  .free_kb = 200,
                  .mouse_installed = true,
                  .own_path = "C:\\PELKO.EXE",
                  .command_tail = "/A x"};
  Pc pc{config, console};
};

TEST_F(DosTest, PrintIsATeletypeAtTheCursorStoppingAtTheDollar) {
  pc.vga().WriteMemory(kTextWindow + 1, 0x1F);  // a coloured cell gets 07h when written
  // The bell leaves no cell and no echo. The lone CR returns to column 0, so X overwrites c; the
  // lone LF keeps column 1, so Y lands under d.
  Print("ab\x07\r\ncd\rX\nY");
  EXPECT_EQ(Row(0), "ab");
  EXPECT_EQ(Row(1), "Xd");
  EXPECT_EQ(Row(2), " Y");
  EXPECT_EQ(Attribute(0, 0), 0x07);
  EXPECT_EQ(pc.vga().cursor_row(), 2);
  EXPECT_EQ(pc.vga().cursor_column(), 2);
  EXPECT_EQ(console.str(), "ab\ncd\nX\nY");  // CR LF, a lone CR and a lone LF: one line end each
}

TEST_F(DosTest, PrintingPastRow25ScrollsTheScreenUp) {
  // Two line ends fall on the bottom row, after Y and after Z, so A and B scroll off and Z ends on
  // row 23.
  for (int line = 0; line < 26; ++line)
    Print(std::string(1, static_cast<char>('A' + line)) + "\r\n");
  EXPECT_EQ(Row(0), "C");
  EXPECT_EQ(Row(23), "Z");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Attribute(24, 5), 0x07);
  EXPECT_EQ(pc.vga().cursor_row(), 24);
  EXPECT_EQ(pc.vga().cursor_column(), 0);
}

TEST_F(DosTest, EchoDecodesThroughTheConfiguredCodePage) {
  // Both PCs echo into the same stream, so one string shows byte 93h read as ô under 437 and as ő
  // under the default.
  PcConfig plain_dos = config;
  plain_dos.code_page = 437;
  Pc plain(plain_dos, console);
  plain.dos().PrintString(reinterpret_cast<const uint8_t*>("\x82\x93$"));
  Print("\x93\x96");  // the code page, the PC's own unless configured otherwise
  EXPECT_EQ(console.str(), "éôőű");
}

TEST_F(DosTest, MemoryBlocksComeFromWhatTheProgramBlockLeaves) {
  EXPECT_FALSE(pc.dos().Allocate(1)) << "the program starts owning all free memory";
  // A paragraph is 16 bytes, so 200 KB is 12800 of them; one more is refused.
  EXPECT_FALSE(pc.dos().ResizeProgramBlock(200 * 64 + 1));
  ASSERT_TRUE(pc.dos().ResizeProgramBlock(844));
  auto first = pc.dos().Allocate(4096);
  auto second = pc.dos().Allocate(4096);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size(), 65536u);
  EXPECT_EQ((*first)[65535], 0);
  (*first)[0] = 1;
  EXPECT_EQ((*second)[0], 0);
  // 200 KB - 844 paragraphs - 128 KB leaves 60,224 bytes: 3764 paragraphs.
  EXPECT_FALSE(pc.dos().Allocate(3765));
  auto rest = pc.dos().Allocate(3764);
  ASSERT_TRUE(rest);
  // 844 + 4096 + 4096 + 3764 is exactly 12800, so not one paragraph is left to grow into.
  EXPECT_FALSE(pc.dos().ResizeProgramBlock(845)) << "the blocks above it are taken";
  pc.dos().Free(*first);
  EXPECT_TRUE(pc.dos().Allocate(4096));
}

TEST_F(DosTest, FilesReadOnlyWithShortReadsAtTheEnd) {
  const std::filesystem::path path = test::FreshFolder() / "pelko-dos-test.bin";
  // The temporary stream closes at the end of this statement, so the bytes are written before Open
  // reads them.
  std::ofstream(path, std::ios::binary) << "0123456789";
  EXPECT_FALSE(pc.dos().Open((path.string() + ".missing")));
  const auto handle = pc.dos().Open(path.string());
  ASSERT_TRUE(handle);
  std::vector<uint8_t> bytes(4);
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 4);
  EXPECT_TRUE(pc.dos().Seek(*handle, 8));
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 2);
  EXPECT_EQ(bytes[0], '8');
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 0);
  EXPECT_TRUE(pc.dos().Seek(*handle, 1));
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 4);
  EXPECT_EQ(bytes[0], '1');
  pc.dos().Close(*handle);
  // A closed handle reads as 0 bytes, the same answer as at the end of the file.
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 0);
  std::filesystem::remove(path);
}

// A file that the host hands over, as the page hands over its issue: every read asks it at the
// position DOS keeps.
class HandedFile final : public HostFile {
 public:
  uint64_t Size() override { return bytes.size(); }
  size_t ReadAt(uint64_t position, std::span<uint8_t> into) override {
    asked.push_back(position);
    // Must come before the subtraction below, which is unsigned and would wrap for a position past
    // the end.
    if (position >= bytes.size()) return 0;
    const size_t count = std::min<size_t>(into.size(), bytes.size() - position);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), count, into.begin());
    return count;
  }

  std::string bytes = "abcdefghij";
  std::vector<uint64_t> asked;
};

TEST(DosHandedFileTest, TheOwnPathOpensTheFileTheHostHandsOver) {
  HandedFile handed;
  std::ostringstream console;
  PcConfig config;
  config.own_path = "C:\\ISSUE.EXE";
  config.own_file = &handed;
  Pc pc(config, console);
  EXPECT_FALSE(pc.dos().Open("C:\\OTHER.EXE")) << "another path is looked for on the disk";
  const auto handle = pc.dos().Open("C:\\ISSUE.EXE");
  ASSERT_TRUE(handle);
  EXPECT_EQ(pc.dos().SeekToEnd(*handle), 10u);
  std::vector<uint8_t> bytes(4);
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 0) << "at the end";
  EXPECT_TRUE(pc.dos().Seek(*handle, 7));
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 3);
  EXPECT_EQ(bytes[0], 'h');
  EXPECT_TRUE(pc.dos().Seek(*handle, 1));
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 4);
  EXPECT_EQ(pc.dos().Read(*handle, bytes), 4);
  EXPECT_EQ(bytes[0], 'f');
  // Only reads reach the host, even the one at the end; seeks leave no entry. The last 5 is the
  // seek to 1 plus the 4 bytes read.
  EXPECT_EQ(handed.asked, (std::vector<uint64_t>{10, 7, 1, 5}));
}

TEST_F(DosTest, VersionTailAndEnvironmentComeFromTheConfiguration) {
  EXPECT_EQ(pc.dos().GetVersion().major, 5);
  EXPECT_EQ(pc.dos().GetVersion().minor, 0);
  const auto tail = pc.dos().CommandTail();
  EXPECT_EQ(std::string(tail.begin(), tail.end()), "/A x");
  const auto env = pc.dos().EnvironmentBlock();
  const std::string block(env.begin(), env.end());
  // The explicit length keeps both NULs; a plain literal would stop at the first and match the end
  // of any single string.
  const size_t strings_end = block.find(std::string("\0\0", 2));
  ASSERT_NE(strings_end, std::string::npos);
  // After the strings come a low-byte-first word of 1 and the program's path, 12 characters and
  // its NUL.
  EXPECT_EQ(block[strings_end + 2], 1);
  EXPECT_EQ(block[strings_end + 3], 0);
  EXPECT_EQ(block.substr(strings_end + 4), std::string("C:\\PELKO.EXE\0", 13));
  pc.dos().FreeEnvironment();
  EXPECT_TRUE(pc.dos().EnvironmentBlock().empty());
}

TEST_F(DosTest, TerminateEndsThePcWithItsCode) {
  EXPECT_FALSE(pc.ended());
  try {
    // Terminate leaves by throwing, so FAIL is reached only if it returns.
    pc.dos().Terminate(7);
    FAIL();
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 7);
  }
  EXPECT_TRUE(pc.ended());
  EXPECT_EQ(pc.exit_code(), 7);
}

}  // namespace
}  // namespace pelko::emu
