// The headless backend: no window, no audio; time is virtual.
#include <cstdio>

#include "platform/pc/backend.h"

namespace pc {
namespace {

// The time is the machine's clock, which only SleepMs moves.
class HeadlessBackend final : public Backend {
 public:
  void PollEvents() override {}
  void Present() override {}
  uint64_t NowMs() override { return TheMachine().clock.now_ms; }
  void SleepMs(uint32_t ms) override { TheMachine().clock.now_ms += ms; }
  void SpeakerChanged(int) override {}
  void WallTime(int& hour, int& minute, int& second, int& hundredths) override {
    const Clock& clock = TheMachine().clock;
    // Sums in milliseconds and wraps at 86400 s, so the clock runs past midnight: a start of
    // 23:59:59 (86399 s) plus 1500 ms makes 86400500 ms, read as 00:00:00 and 50 hundredths.
    uint64_t ms = uint64_t(clock.wall_start_s) * 1000 + clock.now_ms;
    uint64_t s = (ms / 1000) % 86400;
    hour = int(s / 3600);
    minute = int(s / 60 % 60);
    second = int(s % 60);
    hundredths = int(ms % 1000 / 10);
  }
  // Lets DelayMs sleep its whole span in one call, not in steps.
  bool VirtualTime() const override { return true; }
};

bool ParseClock(const std::string& text, uint32_t& seconds) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The extra %c catches trailing text: "12:30:00x" converts four items and is refused, as is
  // "12:30" with two.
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
  // Boot clears the machine before calling this, so the start time set here is kept.
  TheMachine().clock.wall_start_s = start;
  return std::make_unique<HeadlessBackend>();
}

}  // namespace pc
