// pc_idle_cpu [SECONDS]: an idle shell's loop on the sdl backend (mouse and
// keyboard polls, a clock redrawn when the second changes); prints the
// process CPU time as a share of one core and the number of screen updates.
// Run in a window (DISPLAY), or with SDL_VIDEODRIVER=offscreen where there
// is no display (that driver cannot wait for events and polls instead).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/pc/pc.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The clock of the shell: the seconds digit at the top right, redrawn when it changes.
int DrawClock(int shown_second) {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  pc::WallTime(hour, minute, second, hundredths);
  if (second == shown_second) return shown_second;
  pc::TheMachine().video.text[(pc::kTextCols - 1) * 2] = uint8_t('0' + second % 10);
  pc::MarkVideoDirty();
  return second;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  pc::MachineConfig config = pc::ConfigFromEnvironment("pc_idle_cpu");
  config.display = pc::Display::Sdl;
  pc::Boot(config);
  pc::MouseReset();
  pc::MouseShowCursor();
  const double cpu0 = CpuSeconds();
  const uint32_t generation0 = pc::TheMachine().video.generation;
  const auto t0 = std::chrono::steady_clock::now();
  long passes = 0;
  int shown_second = -1;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() < seconds) {
    int x = 0, y = 0, buttons = 0;
    pc::MouseGetState(x, y, buttons);
    if (pc::KeyAvailable()) pc::ReadKeyStroke();
    shown_second = DrawClock(shown_second);
    pc::NoteEmptyPoll();
    ++passes;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  std::printf(
      "idle shell loop: %.2f s, %ld passes, %u screen changes, CPU %.3f s = %.2f%% of one core\n",
      wall, passes, pc::TheMachine().video.generation - generation0, cpu, 100.0 * cpu / wall);
  pc::Exit(0);
}
