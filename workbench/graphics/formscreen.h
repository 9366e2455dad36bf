// The crystal-form screens: the simple form of the first plane of the
// current crystal, or the complex form of its list of simple forms, in a
// point group of its crystal system, drawn as a polyhedron with its face
// normals and labels or the stereogram of its poles; turned about a
// crystal direction, with an inversion for rotoinversions.
#pragma once

#include <string_view>

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/engine/vecmat.h"

extern const String<16> FormMenuCaptions[7];    // 1..6
extern const String<16> FormOptionCaptions[3];  // 1..2
// A two-fold, a three-fold and a five-fold axis of the icosahedral group
// (normalised before use).
extern const Array1Based<TVec3, 3> IcosahedralAxes;

// One line per simple form of the last complex form: "{hkl}", its
// distance, two blanks and the form's name.
extern Array1Based<String<70>, 10> FormNameTexts;
extern Byte FormNameCount;

// Appends the faces of the simple form HKL of PointGroup at Distance after
// the First faces already in Faces; returns First + the number of the
// form's faces. Faces beyond the 60 the polyhedron holds are counted, not stored.
int AddFormFaces(int First, float Distance, TIndexTriple HKL);

// A rotation typed on the form screen: "n[uvw]" or "n[uvtw]", n an order
// below 7 or an angle in degrees, barred digits in n for a rotoinversion.
struct TFormRotation {
  enum TKind { rkNone, rkZeroAxis, rkTurn };
  // rkNone: nothing happens (no number, or 0); rkZeroAxis: no direction.
  TKind Kind = rkNone;
  float Angle = 0;  // degrees
  bool Rotoinversion = false;
  // The axis along the cell axes.
  TVec3 Axis;
};
TFormRotation ParseRotation(std::string_view S);
// The animation of a turn by A degrees: about 2 degrees a step, the last
// step at A itself.
int RotationStepCount(float A);
float RotationStepAngle(float A, int Step, int Steps);
