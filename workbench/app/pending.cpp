// Start-up steps and graphics screens of the parts of the workbench still
// to come: each does nothing until its own unit takes its place.
#include "workbench/app/shell.h"

// Filled in when the LaserJet form page lands.
void ResetPrintSheet() {}
