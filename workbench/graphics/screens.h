// Entry points of the workbench's graphics screens, called by the
// application's command dispatch.
#pragma once

#include "platform/rtl/rtl.h"

// The cell screen of the current crystal (command 117): quizzes on its
// crystal system and Bravais lattice, its structure, Wigner-Seitz cell and
// reciprocal lattice.
void RunCellGraphics();
// The crystal-form screen of the current crystal: command 119 the simple
// form of its first plane, 120 the complex form of its list of forms.
void RunFormGraphics(Integer Command);
