// Both programs on seeded random input (tools/monkey), many runs at once, each
// in its own copy of data/. A run fails on a crash, a hang, a sanitizer
// report, a run-time error or an exit status other than 0 (it quit) and 3
// (its script was used up); the failure names the seed and the command that
// replays it. A run that quits ends early, so seeds are added until enough
// runs have used up their whole script; too many quits fail too. VORD_MONKEY_RUNS,
// VORD_MONKEY_EVENTS and VORD_MONKEY_FIRST_SEED ask for a longer or another run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch.h"
#include "tools/monkey/monkey.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct MonkeyPlan {
  const char* program = "";
  int runs = VORD_MONKEY_RUNS;  // runs that must use up their script
  int events = VORD_MONKEY_EVENTS;
  uint32_t first_seed = 1;
  int max_seeds = 0;  // seeds tried at most, for programs that keep quitting
  int jobs = 1;
};

struct Run {
  uint32_t seed = 0;
  pid_t pid = 0;
  fs::path dir;
  Clock::time_point start;
};

struct Outcome {
  uint32_t seed = 0;
  int status = -1;  // exit status; -1 after a signal or a timeout
  int signal = 0;
  bool timed_out = false;
  double seconds = 0;
  std::string stderr_text;
  fs::path dir;
};

int EnvNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

MonkeyPlan PlanFor(const char* program) {
  MonkeyPlan plan;
  plan.program = program;
  plan.runs = std::max(1, EnvNumber("VORD_MONKEY_RUNS", plan.runs));
  plan.events = std::max(1, EnvNumber("VORD_MONKEY_EVENTS", plan.events));
  plan.first_seed = uint32_t(EnvNumber("VORD_MONKEY_FIRST_SEED", 1));
  plan.max_seeds = 2 * plan.runs;
  plan.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  return plan;
}

// Generous: sanitized runs take about 2000 events a second.
std::chrono::seconds TimeBound(int events) { return std::chrono::seconds(30 + events / 40); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Run Start(const MonkeyPlan& plan, uint32_t seed) {
  Run run;
  run.seed = seed;
  // The folder stays when the run finds a fault.
  run.dir = MakeScratchFolder();
  fs::copy(VORD_DATA_DIR, run.dir, fs::copy_options::recursive);
  { std::ofstream(run.dir / "script.txt") << MonkeyScript(seed, plan.events); }
  run.start = Clock::now();
  run.pid = fork();
  if (run.pid == 0) {
    if (chdir(run.dir.c_str()) != 0) _exit(120);
    if (!freopen("stderr.txt", "w", stderr) || !freopen("stdout.txt", "w", stdout)) _exit(121);
    setenv("PC_DISPLAY", "headless", 1);
    setenv("PC_INPUT", "script.txt", 1);
    unsetenv("PC_SNAPSHOTS");
    unsetenv("PC_SOUND_LOG");
    setenv("PC_PRINTER", "LPT1.PRN", 1);
    execl(plan.program, plan.program, static_cast<char*>(nullptr));
    _exit(127);
  }
  return run;
}

// Collects the run when it has ended or is past its time bound.
bool Finished(Run& run, const MonkeyPlan& plan, Outcome& out) {
  int wstatus = 0;
  out.seed = run.seed;
  out.dir = run.dir;
  pid_t r = waitpid(run.pid, &wstatus, WNOHANG);
  if (r == 0) {
    if (Clock::now() - run.start < TimeBound(plan.events)) return false;
    kill(run.pid, SIGKILL);
    waitpid(run.pid, &wstatus, 0);
    out.timed_out = true;
  } else if (WIFEXITED(wstatus)) {
    out.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    out.signal = WTERMSIG(wstatus);
  }
  out.seconds = std::chrono::duration<double>(Clock::now() - run.start).count();
  out.stderr_text = ReadAll(run.dir / "stderr.txt");
  return true;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// What went wrong in a run, empty when nothing did.
std::string Fault(const Outcome& out) {
  if (out.timed_out) return "ran past its time bound";
  if (out.signal) return "killed by signal " + std::to_string(out.signal);
  if (Contains(out.stderr_text, "Sanitizer") || Contains(out.stderr_text, "runtime error"))
    return "sanitizer report";
  if (Contains(out.stderr_text, "Runtime error")) return "run-time error";
  if (out.status != 0 && out.status != 3) return "exit status " + std::to_string(out.status);
  return "";
}

std::string ReplayCommand(const MonkeyPlan& plan, uint32_t seed) {
  return std::string(VORD_MONKEY) + " " + std::to_string(seed) + " " + std::to_string(plan.events) +
         " > monkey.txt && cp -r " + VORD_DATA_DIR +
         " monkey-data && (cd monkey-data && PC_DISPLAY=headless PC_INPUT=../monkey.txt " +
         plan.program + ")";
}

// Runs seeds from first_seed on, jobs at a time, until plan.runs of them have
// used up their scripts (or a few have failed); returns the outcomes in the
// order they ended.
std::vector<Outcome> RunMonkey(const MonkeyPlan& plan) {
  constexpr int kEnoughFaults = 3;
  std::vector<Outcome> outcomes;
  std::vector<Run> running;
  int completed = 0, started = 0, faults = 0;
  for (;;) {
    while (int(running.size()) < plan.jobs && completed + int(running.size()) < plan.runs &&
           started < plan.max_seeds && faults < kEnoughFaults) {
      running.push_back(Start(plan, plan.first_seed + uint32_t(started++)));
      if (running.back().pid <= 0) {
        ADD_FAILURE() << "cannot start " << plan.program;
        running.pop_back();
      }
    }
    if (running.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (size_t i = 0; i < running.size();) {
      Outcome out;
      if (!Finished(running[i], plan, out)) {
        ++i;
        continue;
      }
      if (!Fault(out).empty())
        ++faults;
      else if (out.status == 3)
        ++completed;
      outcomes.push_back(std::move(out));
      running.erase(running.begin() + long(i));
    }
  }
  return outcomes;
}

void CheckMonkey(const char* program) {
  const MonkeyPlan plan = PlanFor(program);
  const auto start = Clock::now();
  const std::vector<Outcome> outcomes = RunMonkey(plan);
  const double wall_s = std::chrono::duration<double>(Clock::now() - start).count();

  int completed = 0, quit = 0, faults = 0;
  double completed_s = 0;
  for (const Outcome& out : outcomes) {
    const std::string fault = Fault(out);
    if (!fault.empty()) {
      ++faults;
      ADD_FAILURE() << fs::path(program).filename().string() << " seed " << out.seed << ": "
                    << fault << "\n"
                    << out.stderr_text.substr(0, 2000)
                    << "\nreplay: " << ReplayCommand(plan, out.seed)
                    << "\nthe run's folder: " << out.dir;
      continue;
    }
    if (out.status == 3) {
      ++completed;
      completed_s += out.seconds;
    } else {
      ++quit;
    }
    fs::remove_all(out.dir);
  }
  // Random input seldom quits; when most runs do, clicks or keys reach a quit
  // command they should not.
  if (faults == 0) {
    EXPECT_GE(completed, plan.runs) << quit << " of " << outcomes.size() << " runs quit early";
  }
  const double events_per_s = completed_s > 0 ? completed * double(plan.events) / completed_s : 0;
  std::printf("%s: %d runs of %d events used up their script, %d quit early; ",
              fs::path(program).filename().c_str(), completed, plan.events, quit);
  std::printf("%.1f s, %.0f events/s a run\n", wall_s, events_per_s);
}

}  // namespace

TEST(MonkeyRun, WorkbenchTakesRandomInput) { CheckMonkey(VORD_WORKBENCH); }

TEST(MonkeyRun, LessonsTakeRandomInput) { CheckMonkey(VORD_LESSONS); }
