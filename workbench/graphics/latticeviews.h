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
// The lattice type whose extinction rule is right for the current cell:
// the letter's, but the R cell on rhombohedral axes is primitive.
int ExtinctionAnswerType();
