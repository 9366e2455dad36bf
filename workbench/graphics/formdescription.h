// What stands beside a drawn polyhedron: the counts of its vertices, edges
// and faces; the name of a simple form {hkl}, from the kind of its index
// triple in the current crystal system and the point group; and the
// stereographic projection of the face poles.
#pragma once

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/engine/vecmat.h"
#include "workbench/graphics/drawing.h"

inline constexpr int kFormNameCount = 55;
inline constexpr int kMaxPoles = 60;

// Polish names of the simple forms, screen-font code points.
extern const Array1Based<String<40>, kFormNameCount> FormNames;
// The FormNames number of group 1..34 and index kind 1..7; group 34 is
// named as group 33, whose rotations it shares.
extern const Array1Based<Array1Based<Byte, 7>, 34> FormNameIndex;

// The screen under each pole marker (11 x 11 pixels), its top-left corner,
// and whether the pole lies on the upper hemisphere.
extern Array1Based<void*, kMaxPoles> PoleImages;
extern Array1Based<TScreenPos, kMaxPoles> PolePositions;
extern Array1Based<bool, kMaxPoles> PoleUpper;
// Whether PoleImages[f] holds the screen saved under pole f; a new image
// holds none until a stereogram marks the pole.
extern Array1Based<bool, kMaxPoles> PoleSaved;

// One image for every pole a stereogram can mark; the screens that draw a
// stereogram hold them while they run.
void AllocatePoleImages();
void FreePoleImages();

// Three lines at (X, Y), (X, Y + 20), (X, Y + 40): the numbers of
// vertices, edges and faces, in the current colour.
void DrawFormCounts(int X, int Y, int Vertices, int Edges, int Faces);
// The kind 1..7 of HKL in the current crystal system (for cubic crystals
// also by the group: 33 and 34 are icosahedral).
int ClassifyFormIndices(TIndexTriple HKL, Byte Group);
// Mode 0: the primitive circle (with the traces of the cubic mirror planes
// when Group > 27) and the poles of the faces; Mode 1: the poles drawn
// last are wiped and drawn again for the normals turned by M.
void DrawStereogram(Byte Mode, Byte Group, const TMat3& M);
