// What the emulated PC asks of its backend whenever the program cannot go on by itself.
#pragma once

namespace pelko::emu {

class Pc;

// The program is single-threaded and waits by polling. When a poll sees nothing new,
// the PC hands control to the host, which lets time pass or input arrive and returns;
// the poll then looks again. A host may also end the run by throwing (a backend's HostStop,
// which only the backends' run entry catches).
class Host {
 public:
  virtual ~Host() = default;
  // The program waits for a vertical retrace that has not begun. The host returns once
  // it has called Pc::BeginRetrace (or the program must otherwise be able to go on).
  virtual void WaitForRetrace(Pc& pc) = 0;
  // The program polled the mouse driver and saw nothing new since its last poll.
  virtual void WaitForMouse(Pc& pc) = 0;
};

// Thrown by the DOS terminate calls: unwinds the program back to whoever runs it.
struct ProgramExit {
  int code = 0;
};

}  // namespace pelko::emu
