// A whole headless session of the workbench: start, every calculation of
// the "Obliczenia" menu, all seven tables, quit. Reports the time of one
// session and the peak resident memory of the program.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

std::string SessionScript() {
  std::string s = "key Enter\n";
  auto downs = [](int n) {
    std::string d;
    for (int i = 0; i < n; ++i) d += "key Down\n";
    return d;
  };
  for (int i = 0; i < 17; ++i) s += "key Alt+O\n" + downs(i) + "key Enter\n";
  for (int i = 0; i < 7; ++i) s += "key Alt+T\n" + downs(i) + "key Enter\n";
  return s + "key Alt+W\n";
}

// Runs one session; returns the exit status and the child's peak RSS in KiB.
int RunSession(const fs::path& dir, long& max_rss_kib) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(121);
    setenv("PC_DISPLAY", "headless", 1);
    setenv("PC_INPUT", (dir / "session.txt").c_str(), 1);
    execl(VORD_PROGRAM, VORD_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  max_rss_kib = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_WorkbenchSession(benchmark::State& state) {
  // A scratch copy of data/ with the script.
  const ScratchFolder scratch(EnterFolder::No);
  const fs::path& dir = scratch.Path();
  fs::copy(VORD_DATA_DIR, dir, fs::copy_options::recursive);
  scratch.Put("session.txt", SessionScript());
  long peak_kib = 0;
  for (auto _ : state) {
    long rss = 0;
    int status = RunSession(dir, rss);
    if (status != 0) {
      state.SkipWithError("the session did not end with exit code 0");
      break;
    }
    if (rss > peak_kib) peak_kib = rss;
  }
  state.counters["peak_rss_MiB"] = double(peak_kib) / 1024.0;
}
BENCHMARK(BM_WorkbenchSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
