/*
 * Wraps localtime_s, which fills the caller's own struct instead of a shared one.
 */
#include "platform/local_time.h"

namespace pelko::platform {

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace pelko::platform
