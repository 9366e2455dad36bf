// The pole of the equivalent-planes lesson: its angles, the snapping onto
// special positions, the 5-degree moves and its images under the group.
#include <cmath>

#include "lessons/symmetry/pointgroups.h"

namespace {

constexpr double kStepRad = 0.0872664626;  // 5 degrees
constexpr double kSnapDeg = 2.5;
constexpr double kCubicAxisSnapDeg = 4.5;

bool IsCubic(Word group) { return group > 27; }
bool IsHexagonalAxes(Word group) { return group >= 16 && group <= 27; }

void SetVectorXYZ(TVector& v, double x, double y, double z) { v = TVector{{x, y, z}}; }

void TurnAboutZ(TVector& p, double sin_step) {
  const double c = std::cos(kStepRad);
  const TMatrix turn{{{c, -sin_step, 0}, {sin_step, c, 0}, {0, 0, 1}}};
  TransformVector(turn, p, p);
}

// The cubic mirror planes: their normal, the 3-fold poles lying in them
// (excluded), and the coordinate that puts a pole into the plane.
struct TCubicMirror {
  double nx, ny, nz;
  int keep_away_a, keep_away_b;  // 1..4: A1..A4; 0 none
  void (*put)(TVector&);
};

const TCubicMirror kCubicMirrors[] = {
    {0, 1, 1, 3, 4, [](TVector& p) { p[2] = -p[3]; }},
    {0, -1, 1, 1, 2, [](TVector& p) { p[2] = p[3]; }},
    {1, 0, 1, 2, 4, [](TVector& p) { p[1] = -p[3]; }},
    {-1, 0, 1, 1, 3, [](TVector& p) { p[1] = p[3]; }},
    {1, 0, 0, 0, 0, [](TVector& p) { p[1] = 0; }},
    {0, 1, 0, 0, 0, [](TVector& p) { p[2] = 0; }},
    {1, 1, 0, 0, 0, [](TVector& p) { p[2] = -p[1]; }},
    {-1, 1, 0, 0, 0, [](TVector& p) { p[2] = p[1]; }},
};

}  // namespace

double PoleAngleDeg(const TVector& A, double X, double Y, double Z) {
  const TVector b{{X, Y, Z}};
  double c = DotProduct(A, b) / (std::sqrt(DotProduct(A, A)) * std::sqrt(DotProduct(b, b)));
  // Rounding can take the cosine of (anti)parallel vectors past 1.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  const double s = std::sqrt(1 - c * c);
  double angle = 0;
  if (std::abs(c) <= 1e-6)
    angle = RealPi / 2;
  else if (c < -1e-6)
    angle = std::atan(s / c) + RealPi;
  else
    angle = std::atan(s / c);
  return angle * 180 / RealPi;
}

void SnapPole(TVector& P, Word Group) {
  const double a0 = PoleAngleDeg(P, 0, 0, 1);
  if (a0 < kSnapDeg) SetVectorXYZ(P, 0, 0, 1);
  if (std::abs(a0 - 90) < kSnapDeg) P[3] = 0;
  if (!IsCubic(Group)) return;

  const double a[5] = {0, PoleAngleDeg(P, 1, 1, 1), PoleAngleDeg(P, -1, 1, 1),
                       PoleAngleDeg(P, 1, -1, 1), PoleAngleDeg(P, -1, -1, 1)};
  // Planes through the centre attract less and less toward it.
  const double t = a0 < 40 ? kSnapDeg * a0 / 40 : kSnapDeg;
  if (a[1] < kSnapDeg) SetVectorXYZ(P, 1, 1, 1);
  if (a[2] < kSnapDeg) SetVectorXYZ(P, -1, 1, 1);
  if (a[3] < kSnapDeg) SetVectorXYZ(P, 1, -1, 1);
  if (a[4] < kSnapDeg) SetVectorXYZ(P, -1, -1, 1);
  if (PoleAngleDeg(P, 1, 0, 0) < kCubicAxisSnapDeg) SetVectorXYZ(P, 1, 0, 0);
  if (PoleAngleDeg(P, 0, 1, 0) < kCubicAxisSnapDeg) SetVectorXYZ(P, 0, 1, 0);
  for (const TCubicMirror& m : kCubicMirrors) {
    if (m.keep_away_a > 0 && (a[m.keep_away_a] <= 5 || a[m.keep_away_b] <= 5)) continue;
    if (std::abs(PoleAngleDeg(P, m.nx, m.ny, m.nz) - 90) < t) m.put(P);
  }
}

void TiltPoleUp(TVector& P, Word Group) {
  if (std::abs(P[1]) <= 0.001 && std::abs(P[2]) <= 0.001) return;
  const double c = std::cos(kStepRad), s = std::sin(kStepRad);
  const double r = std::sqrt(P[1] * P[1] + P[2] * P[2]);
  const double z = r * s + P[3] * c, r2 = r * c - P[3] * s;
  SetVectorXYZ(P, P[1] * r2 / r, P[2] * r2 / r, z);
  SnapPole(P, Group);
}

void TiltPoleDown(TVector& P, Word Group) {
  const double c = std::cos(kStepRad), s = std::sin(kStepRad);
  const double r = std::sqrt(P[1] * P[1] + P[2] * P[2]);
  const double z = P[3] * c - r * s;
  if (z <= -0.01) return;  // never below the primitive
  const double r2 = r * c + P[3] * s;
  if (r < 0.0001)
    SetVectorXYZ(P, 0, r2, z);
  else
    SetVectorXYZ(P, P[1] * r2 / r, P[2] * r2 / r, z);
  SnapPole(P, Group);
}

void TurnPoleLeft(TVector& P, Word Group) {
  TurnAboutZ(P, std::sin(kStepRad));
  SnapPole(P, Group);
}

void TurnPoleRight(TVector& P, Word Group) {
  TurnAboutZ(P, -std::sin(kStepRad));
  SnapPole(P, Group);
}

TVector EquivalentPole(const TVector& P, int Op, Word Group) {
  const TMatrix& s = SymmetryMatrices[Op];
  TVector q;
  if (!IsHexagonalAxes(Group)) {
    TransformVector(s, P, q);
    return q;
  }
  // The operation is written in hexagonal axes: carry it into the stereogram frame.
  TMatrix d_inv = GroupDirMatrix, sd, dsd;
  InvertMatrix(d_inv);
  MultiplyMatrices(s, d_inv, sd);
  MultiplyMatrices(GroupDirMatrix, sd, dsd);
  TransformVector(dsd, P, q);
  return q;
}
