// The screen of atomic scattering factors: curves f(s) of the elements the
// user types, a legend line each, and readouts of f for an argument given
// as sin(theta)/lambda, as 2theta with a wavelength or with an anode.
#pragma once

#include "platform/rtl/rtl.h"
#include "workbench/graphics/graphmenu.h"
#include "workbench/graphics/screens.h"

// Captions of the screen's button bar, 1..3.
extern const Array1Based<String<9>, 3> ScatteringMenuCaptions;

// The lower right panel holds 20 legend lines and 21 result lines.
inline constexpr int kScatteringLegendLines = 20;
inline constexpr int kScatteringResultLines = 21;

// The state of one visit to the screen.
struct TScatteringScreen {
  TGraphMenu Bar;
  // Set once an element was plotted.
  bool ElementChosen = false;
  // The panel line written last, 0 at entry.
  int PanelLine = 0;
};

// The frame and axes, an element typed, its legend line and its curve.
void PlotScatteringCurve(TScatteringScreen& screen);
// An argument typed and f of the element plotted last at it.
void ReadScatteringFactor(TScatteringScreen& screen);
