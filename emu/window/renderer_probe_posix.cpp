// Finding out whether OpenGL runs on hardware loads its driver, which never unloads again (LLVM
// alone holds some 55 MB), so a short-lived child process asks instead, with SDL started there;
// the parent only reads the verdict from the exit status. A child whose SDL finds no video
// driver at all has found no display either.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "emu/window/renderer_probe.h"

namespace pelko::emu {
namespace {

// What the libraries say while they look for a display (Wayland's complaint that
// XDG_RUNTIME_DIR is not set, where there is none) is the probe's business, not the user's.
void SilenceStandardError() {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0) return;
  dup2(null, STDERR_FILENO);
  close(null);
}

}  // namespace

RendererSupport ProbeOnThisSystem() {
  const pid_t child = fork();
  if (child < 0) return RendererSupport::kSoftwareOnly;
  if (child == 0) {
    SilenceStandardError();
    _exit(static_cast<int>(ProbeWithSdlStarted()));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return RendererSupport::kSoftwareOnly;
  }
  const int verdict = WEXITSTATUS(status);
  if (verdict > static_cast<int>(RendererSupport::kNoDisplay))
    return RendererSupport::kSoftwareOnly;
  return static_cast<RendererSupport>(verdict);
}

bool Direct3DRunsOnCpu(SDL_Renderer*) {
  return false;
}

}  // namespace pelko::emu
