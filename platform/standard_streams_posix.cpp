/*
 * An empty body, since POSIX streams pass bytes through without translating line ends.
 */
#include "platform/standard_streams.h"

namespace pelko::platform {

void PrepareStandardStreams() {}

}  // namespace pelko::platform
