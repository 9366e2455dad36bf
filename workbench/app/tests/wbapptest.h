// Helpers of the shell's tests: a headless machine and its text screen.
#pragma once

#include <string>

#include "platform/pc/pc.h"
#include "platform/tv/tv.h"
#include "tests/support/scratch.h"

namespace wbapptest {

// Boots a headless machine that reads the script.
inline void BootWith(const std::string& script, const std::string& clock = "12:00:00") {
  pc::MachineConfig config;
  config.program_name = "wbapp_tests";
  config.display = pc::Display::Headless;
  config.input_text = script.empty() ? std::string("# none\n") : script;
  config.clock = clock;
  pc::Boot(config);
}

inline uint8_t CharAt(int x, int y) { return pc::TheMachine().video.text[size_t(y * 80 + x) * 2]; }
inline uint8_t AttrAt(int x, int y) {
  return pc::TheMachine().video.text[size_t(y * 80 + x) * 2 + 1];
}
inline void PokeChar(int x, int y, char c) {
  pc::TheMachine().video.text[size_t(y * 80 + x) * 2] = uint8_t(c);
}
// Bytes of a screen row from column x, count cells.
inline std::string Cells(int x, int y, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s.push_back(char(CharAt(x + i, y)));
  return s;
}

inline TEvent Command(uint16_t command) {
  TEvent e;
  e.What = evCommand;
  e.Command = command;
  return e;
}

}  // namespace wbapptest
