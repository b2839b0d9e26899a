// Standard output and error as the programs write them: UTF-8 bytes, each line ending in "\n".
#pragma once

namespace pelko::platform {

// On Windows: no "\r" added to the lines, and a console that shows UTF-8. Elsewhere: nothing to do.
void PrepareStandardStreams();

}  // namespace pelko::platform
