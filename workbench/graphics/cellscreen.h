// The cell screen's state and routines, shared by its actions: the two
// quizzes (cellscreen.cpp), the crystal-structure view and the Wigner-Seitz
// and reciprocal-lattice views (structureview.cpp, latticeviews.cpp).
#pragma once

#include <string_view>

#include "workbench/engine/current.h"
#include "workbench/graphics/graphmenu.h"

// Buttons of the cell screen's bar.
enum : int {
  cbCrystalSystem = 1,
  cbBravaisLattice = 2,
  cbCrystalStructure = 3,
  cbWignerSeitz = 4,
  cbReciprocalLattice = 5,
  cbLeave = 6,
};

extern const String<16> CellMenuCaptions[7];    // 1..6
extern const String<13> CrystalSystemNames[8];  // 1..7
extern const String<9> SystemRowLabels[8];      // 1..7
extern const Array1Based<Byte, 49> BravaisAllowed;
extern const Array1Based<String<9>, 49> BravaisCellCaptions;
// Drawing colour of species 1..10; further species take them again from the first.
extern const Array1Based<Byte, 10> SpeciesColours;

// The state one pass of the cell screen hands to the next.
struct TCellScreen {
  // The screen's button bar.
  TGraphMenu Bar;
  // The last choice: the next pass's starting button and the title of the
  // quizzes and views (ScreenTitles 1..4).
  int Choice = cbCrystalSystem;
  // Set by an action that leaves the screen (the Leave button, Esc, or a
  // view whose own bar was left).
  bool Finished = false;
  // Atom images of the last FillCellAtoms the views drew.
  int ImageCount = 0;
};

// The frame of the common layout and the button bar.
void RedrawCellScreen(TCellScreen& screen);
// The title of the choice and the cell panel.
void DrawCellScreenHeader(TCellScreen& screen);
void QuizCrystalSystem(TCellScreen& screen);
void QuizBravaisLattice(TCellScreen& screen);
void ShowCrystalStructure(TCellScreen& screen);
void ShowWignerSeitzCell(TCellScreen& screen);
void ShowReciprocalLattice(TCellScreen& screen);

// The cell of the Bravais table that is the right answer for the current
// crystal (row = crystal system, column = lattice letter).
int BravaisAnswer();
// Sets the colour and a solid fill of species Species and returns its disc
// radius in pixels; an unknown element takes the radius of 1 Angstrom.
int SetSpeciesStyle(Byte Species);
// The same for the image I of CellAtoms.
int SetCellAtomStyle(int I);
// The element symbol of species Species, "?" for an unknown element.
std::string_view SpeciesSymbol(Byte Species);
