// Helpers of the engine's tests (and the graphics tests built on them): the
// headless machine, its text screen and the cell of the current crystal.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/pc.h"
#include "substdb/celldata.h"
#include "workbench/engine/current.h"

namespace enginetest {

// Boots the headless machine with no input.
inline void BootHeadless() {
  pc::MachineConfig config;
  config.program_name = "wbengine_tests";
  config.display = pc::Display::Headless;
  config.input_text = "# none\n";
  pc::Boot(config);
}

// The characters of text row y.
inline std::string TextRow(int y) {
  std::string s;
  for (int x = 0; x < 80; ++x) s += char(pc::TheMachine().video.text[size_t(y * 80 + x) * 2]);
  return s;
}

// The default crystal with the cell's texts and lattice type in CellData.
inline void SetCell(const char* a, const char* b, const char* c, const char* alpha,
                    const char* beta, const char* gamma, int lattice) {
  SetDefaultCrystal();
  CellData.A = a;
  CellData.B = b;
  CellData.C = c;
  CellData.Alpha = alpha;
  CellData.Beta = beta;
  CellData.Gamma = gamma;
  CellData.LatticeType = uint16_t(lattice);
}

}  // namespace enginetest
