// The structure-factor screen: reflections typed by the user, a result
// line each (d and |F|^2), and two Argand diagrams of the last computed
// reflection: the motif sum, one phasor per atom, and the cell sum, one
// phasor per lattice node of the centring.
#pragma once

#include "platform/rtl/rtl.h"
#include "workbench/engine/structure.h"
#include "workbench/graphics/graphmenu.h"
#include "workbench/graphics/screens.h"

// Captions of the screen's button bar, 1..4.
extern const Array1Based<String<22>, 4> StructureFactorMenuCaptions;

// The result list restarts under a fresh header after this line.
inline constexpr int kReflectionPanelLines = 21;

// The state of one visit to the screen.
struct TStructureScreen {
  TGraphMenu Bar;
  // Set once the sums of a reflection were computed; the diagrams show them.
  bool HaveReflection = false;
  TStructureSums Sums;
  // The panel line written last: 1, the header, at entry.
  int PanelLine = 1;
  // The Argand frame's centre and scales (pixels per electron).
  int Cx = 0, Cy = 0;
  double Kx = 1, Ky = 1;
};

// A reflection typed, its result line, and its sums when it has them.
void ComputeReflection(TStructureScreen& screen);
// The frame, axes and ticks of an Argand diagram for the motif extents
// (Kind 1) or the cell extents (Kind 2).
void DrawArgandFrame(TStructureScreen& screen, int Kind);
// The motif chain, atom by atom, and its resultant.
void ShowMotifScattering(TStructureScreen& screen);
// The cell chain, node by node, and the structure factor.
void ShowCellScattering(TStructureScreen& screen);
