// The headless backend: no window, no audio; time is virtual.
#include <cstdio>

#include "platform/pc/backend.h"

namespace pc {
namespace {

// Time stands still except in SleepMs, which adds to the counter and returns at once. The
// inherited WaitForInput also goes there, so a wait always uses up its full time.
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(uint32_t wall_start_s) : wall_start_s_(wall_start_s) {}

  void PollEvents() override {}
  void Present() override {}
  uint64_t NowMs() override { return now_ms_; }
  void SleepMs(uint32_t ms) override { now_ms_ += ms; }
  void SpeakerChanged(int) override {}
  void WallTime(int& hour, int& minute, int& second, int& hundredths) override {
    uint64_t ms = uint64_t(wall_start_s_) * 1000 + now_ms_;
    // Wraps at midnight: a start of 23:59:59 plus 1500 ms reads 00:00:00.50.
    uint64_t s = (ms / 1000) % 86400;
    hour = int(s / 3600);
    minute = int(s / 60 % 60);
    second = int(s % 60);
    hundredths = int(ms % 1000 / 10);
  }
  bool VirtualTime() const override { return true; }

 private:
  uint32_t wall_start_s_;
  uint64_t now_ms_ = 0;
};

bool ParseClock(const std::string& text, uint32_t& seconds) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The extra %c catches trailing text: "12:30:00x" converts four items, not three, and is
  // refused. Single digits such as "7:5:0" pass. On failure seconds is left alone.
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  seconds = uint32_t(h * 3600 + m * 60 + s);
  return true;
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(const MachineConfig& config, std::string& error) {
  uint32_t start = 0;
  if (!ParseClock(config.clock, start)) {
    error = "PC_CLOCK '" + config.clock + "' is not a time HH:MM:SS";
    return nullptr;
  }
  // The machine's clock gets the same start second as the backend, so both count from one time of
  // day.
  TheMachine().clock.wall_start_s = start;
  return std::make_unique<HeadlessBackend>(start);
}

}  // namespace pc
