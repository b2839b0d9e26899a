// The local calendar time of a moment, thread-safely.
#pragma once

#include <ctime>

namespace pelko::platform {

std::tm LocalTime(std::time_t moment);

}  // namespace pelko::platform
