// Views of the cell screen still to come: each leaves the screen as it is
// until its own unit takes its place.
#include "workbench/graphics/cellscreen.h"

// Filled in when the Wigner-Seitz cell lands.
void ShowWignerSeitzCell(TCellScreen&) {}
// Filled in when the reciprocal-lattice view lands.
void ShowReciprocalLattice(TCellScreen&) {}
