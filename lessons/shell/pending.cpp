// Lesson entries that do nothing yet.
#include "lessons/shell/shell.h"

void RunIndexingLesson() {}                   // indexing of directions and planes
void RunReciprocalLattice2DLesson() {}        // reciprocal lattice in two dimensions
void RunLatticeConjugationLesson() {}         // conjugate real and reciprocal lattices
void RunReciprocalLattice3DLesson() {}        // reciprocal lattice in three dimensions
void RunStereographicConstructionLesson() {}  // stereographic projection, construction
void RunCyclographicConstructionLesson() {}   // cyclographic projection, construction
void RunProjectionComparisonLesson() {}       // the projections compared
void RunArbitraryStructureLesson() {}         // stereogram of an arbitrary lattice
void RunSymmetryElementsLesson() {}           // symmetry elements
void RunPointGroupPresentationLesson() {}     // the 32 point groups
void RunPointGroupGenerationLesson() {}       // generating point groups
void RunEquivalentPlanesLesson() {}           // symmetry-equivalent planes
void RunPointDefectsLesson() {}               // point defects
void RunDislocationClimbLesson() {}           // dislocation climb
void RunDislocationSlipLesson() {}            // dislocation slip
