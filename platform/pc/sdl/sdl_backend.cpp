// The sdl backend: a window showing the machine's screen, audio for the speaker.
#include "platform/pc/backend.h"

namespace pc {

std::unique_ptr<Backend> MakeSdlBackend(const MachineConfig& config, std::string& error) {
  // Until the window exists, run headless.
  return MakeHeadlessBackend(config, error);
}

}  // namespace pc
