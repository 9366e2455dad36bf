// Entry points of the workbench's graphics screens, called by the
// application's command dispatch.
#pragma once

#include "platform/rtl/rtl.h"

// The cell screen of the current crystal (command 117): quizzes on its
// crystal system and Bravais lattice, its structure, Wigner-Seitz cell and
// reciprocal lattice.
void RunCellGraphics();
// The lattice symmetry screen (command 118): point operations typed by the
// user animated on the lattice of the current cell.
void RunLatticeSymmetry();
// Atomic scattering factors (command 150): curves f(s) and readouts of f.
void RunScatteringFactor();
// Structure factor (command 151): reflections of the current crystal and
// their Argand diagrams.
void RunStructureFactor();
// The crystal-form screen of the current crystal: command 119 the simple
// form of its first plane, 120 the complex form of its list of forms.
void RunFormGraphics(Integer Command);
