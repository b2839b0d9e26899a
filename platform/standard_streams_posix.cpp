/*
 * Both calls are empty, since streams here pass bytes through unchanged.
 */
#include "platform/standard_streams.h"

namespace pelko::platform {

void PrepareStandardStreams() {}

void PrepareWindowedStreams(const char*) {}

}  // namespace pelko::platform
