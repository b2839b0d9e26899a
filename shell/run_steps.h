// The steps of the shell's run that stand on their own: the start-up checks, the capture of the
// text palette and the shutdown with its farewell screen.
#pragma once

#include <cstdint>

namespace pelko {

struct Magazine;

// Sets SimpleIntro when the command tail begins with "/A" or "/a".
void ReadCommandSwitch(Magazine& m);

// Shrinks the program's block and takes the PictureBuffer and the LoadBuffer, or ends the
// program with the memory message.
void TakeBuffers(Magazine& m);

// Ends the program with its message unless DOS is 3.0 or later and a mouse driver answers.
void CheckSystem(Magazine& m);

void DisableKeyboard(Magazine& m);
void EnableKeyboard(Magazine& m);

// Puts white into DAC entry 7, then reads the text palette into TargetPalette and, read a second
// time as the DAC's index wraps, into CurrentPalette.
void CaptureTextPalette(Magazine& m);

// Writes a 00h-terminated text into the text screen in bright white from row 0; 01h moves to the
// next row. Returns the row reached.
uint8_t WriteFarewellText(Magazine& m, const uint8_t* text);

// Clears the graphics screen, returns to text mode with the keyboard on, gives back the buffers
// and the Overlay, shows the farewell screen and ends the program with exit code 0.
[[noreturn]] void ShutDown(Magazine& m);

}  // namespace pelko
