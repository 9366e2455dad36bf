// pc_idle_cpu [SECONDS]: an idle KeyAvailable loop on the sdl backend; prints
// the process CPU time as a share of one core. Run with SDL_VIDEODRIVER=offscreen
// where there is no display.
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

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  pc::MachineConfig config = pc::ConfigFromEnvironment("pc_idle_cpu");
  config.display = pc::Display::Sdl;
  pc::Boot(config);
  const double cpu0 = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  long polls = 0;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() < seconds) {
    if (pc::KeyAvailable()) pc::ReadKeyStroke();
    ++polls;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = CpuSeconds() - cpu0;
  std::printf("idle KeyAvailable loop: %.2f s, %ld polls, CPU %.3f s = %.2f%% of one core\n", wall,
              polls, cpu, 100.0 * cpu / wall);
  pc::Exit(0);
}
