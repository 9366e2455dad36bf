// The lessons of the symmetry menu group.
#pragma once

// The symmetry-elements lesson: a two-page list of the elements and, for the
// chosen one, an animated scene of three-ball motifs; runs until Esc.
void RunSymmetryElementsLesson();
