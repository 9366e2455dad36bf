// Helpers of the workbench's graphics benchmarks: the headless machine in
// data/, graphics open, and the crystals they measure.
#pragma once

#include <unistd.h>

#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/pc.h"
#include "screenkit/screenkit.h"
#include "substdb/celldata.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/drawing.h"

// Boots the headless machine in data/ with the screen kit; false when data/
// cannot be entered.
inline bool BootInData() {
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  pc::Boot(config);
  if (chdir(VORD_DATA_DIR) != 0) return false;
  InitScreenKit();
  return true;
}

// Graphics open with the oblique view of the cell screen.
inline void OpenGraphics() {
  InitGraphics(0, 0, nullptr, true, true);
  EnterGraphics();
  SetObliqueView(30, 0.4f);
}

// Gold, the default crystal.
inline void DefineGold() {
  SetDefaultCrystal();
  ApplyCellDefinition();
}

// Twelve atoms of three elements in an orthorhombic cell.
inline void DefineTwelveAtoms() {
  SetDefaultCrystal();
  CellData.A = "5.1";
  CellData.B = "6.3";
  CellData.C = "7.7";
  CellData.LatticeType = 0;
  CellData.AtomCount = "12";
  const char* symbols[] = {"Ti", "O", "Ca"};
  for (int i = 0; i < 12; ++i) {
    TAtomText& atom = CellData.Atoms[i];
    atom.Symbol = symbols[i % 3];
    atom.X = std::to_string(0.08 * i);
    atom.Y = std::to_string(0.5 - 0.04 * i);
    atom.Z = std::to_string(0.07 * (11 - i));
  }
  ApplyCellDefinition();
}
