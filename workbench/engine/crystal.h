// Crystallographic functions: index characters and symbols, angles through
// the metric, cell matrices, reciprocal parameters, the crystal system,
// centring rules and rotation matrices.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/rtl.h"
#include "workbench/engine/vecmat.h"

// The cell as numbers: lengths in Angstrom, angles in degrees,
// LatticeType 0..6 = P I F A B C R.
struct TCellValues {
  String<34> Name;
  String<7> SpaceGroup;
  String<7> StructureType;
  float A = 0, B = 0, C = 0;
  float Alpha = 0, Beta = 0, Gamma = 0;
  int16_t LatticeType = 0;

  // The six parameters as one array 1..6: a, b, c, alpha, beta, gamma.
  float Param(int i) const {
    switch (i) {
      case 1:
        return A;
      case 2:
        return B;
      case 3:
        return C;
      case 4:
        return Alpha;
      case 5:
        return Beta;
      default:
        return Gamma;
    }
  }
};

// Lattice letters indexed by LatticeType from 0.
inline constexpr char LatticeLetters[] = "PIFABCR";
// The letter of a lattice type; a type outside 0..6 is taken as P.
char LatticeLetter(int lattice_type);

// Value of one index character: a digit its value, a barred digit (code
// kBarredDigitBase + d) its negative; characters below '0' give 0.
float IndexCharValue(char c);
// The index character of Round(v): a digit, or a barred digit for v < 0.
char IndexValueChar(float v);
// The same, or '?' for an index beyond 9.
char IndexSymbolChar(float v);
// "(hkl)" of the rounded components; '?' for an index beyond 9.
String<5> PlaneSymbol(TVec3 v);
// s := "[uvw]" (kind 1) or "(hkl)" (any other kind) of h1 x h2, unreduced.
void ZoneSymbol(TVec3 h1, TVec3 h2, int kind, String<5>& s);
// "(x,y,z)" with short decimals, at most 20 characters.
std::string FormatVec3(TVec3 v);

// Angle in degrees 0..180 between two Cartesian vectors; 0 for a zero vector.
float CartesianAngle(TVec3 u, TVec3 v);
// Angle in degrees through the current metric: kind 1 two directions
// (0..180), 2 two plane normals (0..90), 3 direction u and the normal of
// plane v (0..90). 0 for a zero vector.
float MetricAngle(TVec3 u, TVec3 v, int kind);
// Lengths of the three columns of m and the angles between them.
void ReciprocalParams(TMat3 m, TVec3& len, TVec3& ang);

// Metric tensor G of the cell.
void BuildMetricMatrix(const TCellValues& cell, TMat3& g);
// Cartesian basis of the cell: columns a, b, c; c along z, b in the y-z plane.
void BuildDirectMatrix(const TCellValues& cell, TMat3& a);
// True for a cell that spans space: finite positive lengths, angles
// strictly between 0 and 180 that close to a cell.
bool IsValidCell(const TCellValues& cell);
// a = b <> c, alpha = beta = 90, gamma = 120 (exact comparisons).
bool IsHexagonalCell(const TCellValues& cell);
// Sets CrystalSystem from the cell (codes 1..8, see current.h).
void ClassifyCrystalSystem(const TCellValues& cell);

// Factor (1, 1/2 or 1/3) that turns the length of direction 1 into the
// lattice period along it for the centring letter.
float PeriodFactor(char letter);
// First order n >= 1 of the reflection (H K L) that the centring allows;
// a lattice type outside 0..6 is taken as P.
int CentringMultiplier(int lattice_type, int h, int k, int l);

// Rotation about coordinate axis 1..3 (not chopped).
void AxisRotation(int axis, float angle_deg, TMat3& m);
// Rotation about the axis (x, y, z), turning opposite to AxisRotation for
// the same angle; chopped. A zero axis gives the unit matrix.
void AxisAngleRotation(float x, float y, float z, float angle_deg, TMat3& m);
