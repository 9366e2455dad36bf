// The Wigner-Seitz cell and the reciprocal lattice of the current cell,
// two views of the cell screen; the reciprocal one asks which extinction
// rule belongs to the cell's lattice type.
#pragma once

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"
#include "workbench/graphics/cellscreen.h"

inline constexpr int kMaxReciprocalPoints = 64;  // the box 0..3 cubed

extern const String<5> LatticeLetterCaptions[7];  // 0..6 = P I F A B C R
extern const Array1Based<String<22>, 7> ExtinctionRules;

// Neighbour vectors in sixths of the cell edges: row 0 the axis vectors
// (a + b last, for hexagonal axes), rows 1..6 the centring vectors of
// I F A B C R; and how many of them each centring has.
extern const int WignerSeitzVectors[7][6][3];
extern const Array1Based<Byte, 7> WignerSeitzCounts;  // by lattice type + 1
// Fractional centre of the drawn Wigner-Seitz cell by lattice type.
extern const TVec3 WignerSeitzOffsets[7];

struct TWignerSeitzCounts {
  int Vertices = 0, Edges = 0, Faces = 0;
};

// The Wigner-Seitz cell of the current lattice into the polyhedron tables:
// the planes bisecting the vectors to the nearest lattice points. Returns
// its counts and, in centre, the Cartesian point it is drawn about.
TWignerSeitzCounts BuildWignerSeitzCell(TVec3& centre);

// One reciprocal lattice point h k l.
struct TReciprocalPoint {
  int h = 0, k = 0, l = 0;
};

// The allowed reflections of the box 0..q x 0..r x 0..s, (q, r, s) the first
// allowed order along each reciprocal axis (Mult): the box corners as
// points 1..8 in the order of the cell frame's corners, then the others;
// Points3D takes them in the reciprocal basis. Returns their number.
int BuildReciprocalLattice(int lattice_type, Array1Based<int, 3>& Mult,
                           Array1Based<TReciprocalPoint, kMaxReciprocalPoints>& points);
// The lattice type of the current cell's real lattice: the letter's, but
// the R cell on rhombohedral axes is primitive. Its extinction rule is the
// right answer of the quiz, and its centring vectors bound the
// Wigner-Seitz cell.
int ExtinctionAnswerType();
