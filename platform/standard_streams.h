// Standard output and error as the programs write them: UTF-8 bytes, each line ending in "\n".
#pragma once

namespace pelko::platform {

// On Windows: no "\r" added to the lines, and a console that shows UTF-8. Elsewhere: nothing to do.
void PrepareStandardStreams();

// The same for a windowed program (pelko on Windows, which opens no console of its own):
// standard output and error that were given no file or pipe go to the console of the program
// that started it; with none (a double-click), what goes to std::cerr is shown in a message box
// with that title when the program ends. Elsewhere: PrepareStandardStreams.
void PrepareWindowedStreams(const char* title);

}  // namespace pelko::platform
