// Start-up steps and graphics screens of the parts of the workbench still
// to come: each does nothing until its own unit takes its place.
#include "workbench/app/shell.h"

// Filled in when the LaserJet form page lands.
void ResetPrintSheet() {}
// Filled in when the lattice symmetry screen lands.
void RunLatticeSymmetry() {}
// Filled in when the atomic scattering factor screen lands.
void RunScatteringFactor() {}
// Filled in when the structure factor screen lands.
void RunStructureFactor() {}
