// The web backend: runs the program on the emulated PC in real time, drawn into the page's
// canvas, with the page's mouse and touch driving the emulated mouse.
#pragma once

#include <cstdint>

#include "emu/backend/click_player.h"
#include "emu/backend/run.h"
#include "emu/pc.h"

namespace pelko::emu {

// The status of a run that the page stopped before its end.
inline constexpr int kRunStoppedStatus = -1;

// Runs program on pc until it ends, sleeping in the page whenever it waits; the screen it
// leaves stays on the canvas. Returns the exit status, or kRunStoppedStatus.
// The run begins at the opening (ClickPlayer).
int RunInPage(Pc& pc, const Program& program, const Opening& opening);

// Ends the run in progress at its next wait, so that another can begin.
void StopRunInPage();

// The page's accessible layer chose choice index of the screen it was told of as number
// screen, or asked to go back; both wait in the run's input until the program next waits.
void ChooseInPage(uint64_t screen, int index);
void GoBackInPage();
// Skips what the program shows until it next waits for the mouse: the intro, to the top menu.
void SkipIntroInPage();

// While held, virtual time runs kFastForwardSpeed times as fast, in this run and the next.
void SetFastForwardInPage(bool held);

}  // namespace pelko::emu
