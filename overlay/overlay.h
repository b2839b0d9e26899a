// The Overlay: the archive in the program's own file, its directory, and loading
// an entry into the PictureBuffer.
#pragma once

#include <cstdint>
#include <string>

#include "context/overlay_state.h"

namespace pelko {

struct Magazine;

using EntryIndex = uint16_t;

// Prints "Overlay file : " and the path, opens the file, finds the issue in it (from the
// first byte, or where a bound program's trailer says), checks the test word, reads the
// directory and checks that every entry of the issue expands to its kind. Ends the program
// with its message on any failure.
void OpenOverlay(Magazine& m);

// Expands entry i into the PictureBuffer from its first byte, through the LoadBuffer.
void LoadEntry(Magazine& m, EntryIndex i);

// The program's path, from the environment block (NUL not included).
std::string GetOwnPath(Magazine& m);

}  // namespace pelko
