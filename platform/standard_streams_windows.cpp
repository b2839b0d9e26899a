/*
 * Gives a windowed program somewhere to write, then sets the streams to binary and the console to
 * UTF-8. Missing streams are reopened on the parent's console; failing that, std::cerr fills a
 * buffer that an exit handler shows in a message box.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/standard_streams.h"

namespace pelko::platform {
namespace {

bool HasStream(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

std::wstring Wide(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  // The first call has no output buffer and only returns the number of UTF-16 units needed; the
  // second fills them in.
  std::wstring wide(
      static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// What std::cerr was told in a run with no console, and the message box's title.
std::stringbuf collected_errors;
std::string message_box_title;

void ShowCollectedErrors() {
  const std::string text = collected_errors.str();
  if (text.empty()) return;
  MessageBoxW(nullptr, Wide(text).c_str(), Wide(message_box_title).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
}

void PrepareWindowedStreams(const char* title) {
  const bool has_output = HasStream(STD_OUTPUT_HANDLE);
  const bool has_error = HasStream(STD_ERROR_HANDLE);
  if ((!has_output || !has_error) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!has_output) std::freopen("CONOUT$", "w", stdout);
    if (!has_error) std::freopen("CONOUT$", "w", stderr);
  } else if (!has_error) {
    message_box_title = title;
    std::cerr.rdbuf(&collected_errors);
    // Registered after the buffer and title were constructed, so at exit it runs before they are
    // destroyed.
    std::atexit(ShowCollectedErrors);
  }
  // Comes last because freopen with "w" puts a stream back into text mode.
  PrepareStandardStreams();
}

}  // namespace pelko::platform
