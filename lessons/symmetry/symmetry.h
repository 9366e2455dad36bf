// The lessons of the symmetry menu group.
#pragma once

// The symmetry-elements lesson: a two-page list of the elements and, for the
// chosen one, an animated scene of three-ball motifs; runs until Esc.
void RunSymmetryElementsLesson();
// The presentation of the 32 point groups: a group chosen from a list and
// its stereogram built element by element; runs until Esc.
void RunPointGroupPresentationLesson();
// The generation quiz: elements chosen to generate a named point group.
void RunPointGroupGenerationLesson();
// The equivalent planes: a pole moved over a group's stereogram and its
// images under the group's operations.
void RunEquivalentPlanesLesson();
