// What the machine asks of a backend (sdl or headless). Backends push input
// through the machine's public services (PushKey, SetMouseState, RequestQuit).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pc/pc.h"

namespace pc {

class Backend {
 public:
  virtual ~Backend() = default;
  // Moves host input into the machine.
  virtual void PollEvents() = 0;
  // Shows the machine's screen.
  virtual void Present() = 0;
  // True when the window needs showing again though video memory is unchanged
  // (cursor blink, a resized or uncovered window).
  virtual bool WantsPresent() { return false; }
  // Monotonic milliseconds since boot.
  virtual uint64_t NowMs() = 0;
  // Lets ms milliseconds pass (virtual time: the clock jumps).
  virtual void SleepMs(uint32_t ms) = 0;
  // Waits up to ms for host input.
  virtual void WaitForInput(uint32_t ms) { SleepMs(ms); }
  // The speaker's new frequency (0: off).
  virtual void SpeakerChanged(int freq_hz) = 0;
  // Time of day.
  virtual void WallTime(int& hour, int& minute, int& second, int& hundredths) = 0;
  // True when time is virtual (headless).
  virtual bool VirtualTime() const = 0;
};

// The configuration the machine was booted with.
const MachineConfig& CurrentConfig();

// A backend without window and audio, on virtual time.
std::unique_ptr<Backend> MakeHeadlessBackend(const MachineConfig& config, std::string& error);
// A window with audio; nullptr with the reason when no display can be opened.
std::unique_ptr<Backend> MakeSdlBackend(const MachineConfig& config, std::string& error);

}  // namespace pc
