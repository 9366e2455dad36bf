// Crystals the benchmarks of the workbench's graphics measure.
#pragma once

#include <string>

#include "substdb/celldata.h"
#include "workbench/engine/current.h"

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
