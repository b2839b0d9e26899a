// Whole headless runs of the magazine for tests, and readers for what they write.
#include "tests/support/headless_run.h"

#include <png.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "emu/headless/headless.h"
#include "platform/c_file.h"
#include "shell/shell.h"
#include "tests/support/shell_command.h"

namespace pelko::test {
// The PC's console and the harness's own lines go to the same stream, so result.console keeps them
// in the order they were written. A ScriptError ends as kHeadlessUsageError with its message in
// result.errors, and seen_clicks then stays empty. Other exceptions go on to the test.
HeadlessResult RunHeadless(const emu::PcConfig& config, const std::string& script, bool describe,
                           const emu::Opening& opening) {
  HeadlessResult result;
  std::ostringstream out;
  std::ostringstream err;
  result.shots = FreshFolder();
  std::istringstream script_text(script);
  try {
    // Parsed before the PC is built, so a script that does not parse never starts the program.
    const emu::Script parsed = emu::ParseScript(script_text);
    emu::Pc pc(config, out);
    result.exit_status = emu::RunHeadless(
        pc, parsed, result.shots, [](emu::Pc& p) { RunMagazine(p); }, out, err, describe, opening);
    result.seen_clicks = pc.mouse().seen_clicks();
  } catch (const emu::ScriptError& error) {
    err << "pelko: " << error.what() << '\n';
    result.exit_status = emu::kHeadlessUsageError;
  }
  result.console = out.str();
  result.errors = err.str();
  return result;
}

emu::Frame ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const platform::CFile file = platform::OpenCFile(path, "rb");
  if (!file || !png_image_begin_read_from_stdio(&image, file.get())) {
    throw std::runtime_error("cannot read " + path.string());
  }
  // Set between the two reads: it makes libpng convert to 8-bit RGB whatever the file holds, and
  // PNG_IMAGE_SIZE below counts by it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path.string());
  }
  emu::Frame frame;
  frame.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  // Three bytes become one 0xRRGGBB value: 12h, 34h, 56h give 0x123456.
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] =
        (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  }
  return frame;
}

std::string ReadText(const std::filesystem::path& path) {
  // Binary, so that line ends reach the comparison as they were written, on Windows too.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace pelko::test
