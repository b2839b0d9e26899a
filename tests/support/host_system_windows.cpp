#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/support/host_system.h"

namespace pelko::test {

namespace {

std::wstring Wide(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
  return wide;
}

}  // namespace

// Set in wide letters, as the programs read them, from UTF-8.
void SetVariable(const std::string& name, const std::string& value) {
  _wputenv_s(Wide(name).c_str(), Wide(value).c_str());
}

// An empty value removes the variable.
void UnsetVariable(const std::string& name) {
  _wputenv_s(Wide(name).c_str(), L"");
}

std::optional<std::string> EndlessFile() {
  return std::nullopt;
}

bool MakeFifo(const std::string&) {
  return false;
}

unsigned long ProcessId() {
  return GetCurrentProcessId();
}

unsigned SetFileCreationMask(unsigned) {
  return 0;
}

}  // namespace pelko::test
