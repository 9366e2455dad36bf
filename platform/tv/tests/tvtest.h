// Helpers of the framework's tests: a headless machine with a script.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/tv/tv.h"
#include "tests/support/codepage.h"

namespace tvtest {

// Boots a headless machine that reads the script.
inline void BootWith(const std::string& script) {
  pc::MachineConfig config;
  config.program_name = "tvtest";
  config.display = pc::Display::Headless;
  config.input_text = script.empty() ? std::string("# none\n") : script;
  config.program_code_page = PolishTestCodePage();
  pc::Boot(config);
}

// Character and attribute of a screen cell.
inline uint8_t CharAt(int x, int y) { return pc::TheMachine().video.text[size_t(y * 80 + x) * 2]; }
inline uint8_t AttrAt(int x, int y) {
  return pc::TheMachine().video.text[size_t(y * 80 + x) * 2 + 1];
}
// The text of a screen row (bytes).
inline std::string Row(int y) {
  std::string s;
  for (int x = 0; x < 80; ++x) s.push_back(char(CharAt(x, y)));
  return s;
}

// An application that records the commands reaching its own dispatch.
class RecordingApp : public TApplication {
 public:
  std::vector<uint16_t> commands;
  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    if (event.What == evCommand) {
      commands.push_back(event.Command);
      ClearEvent(event);
    }
  }
};

// Pixel coordinates of a text cell's centre for mouse script lines (the
// 640x400 of a text snapshot).
inline std::string CellPx(int x, int y) {
  return std::to_string(x * 8 + 4) + " " + std::to_string(y * 16 + 8);
}

}  // namespace tvtest
