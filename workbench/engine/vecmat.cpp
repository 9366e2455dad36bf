/*
 * Implements the small vector and matrix routines on 4-byte floats, with intermediate products
 * taken in long double and rounded to float when stored. Results are built in a local or in a
 * by-value copy and assigned at the end, which is what lets an output double as an input.
 * MetricDot also depends on the current crystal, through the global metric matrices.
 */
#include "workbench/engine/vecmat.h"

#include <cmath>

#include "workbench/engine/current.h"

namespace {

using Ext = long double;  // the coprocessor's precision

}  // namespace

void SetVec3(float x, float y, float z, TVec3& v) { v = TVec3{x, y, z}; }

void CopyVec3(TVec3 src, TVec3& dst) { dst = src; }

void AddVec3(TVec3 u, TVec3 v, TVec3& w) {
  w = TVec3{float(Ext(u.X) + v.X), float(Ext(u.Y) + v.Y), float(Ext(u.Z) + v.Z)};
}

void SubVec3(TVec3 u, TVec3 v, TVec3& w) {
  w = TVec3{float(Ext(u.X) - v.X), float(Ext(u.Y) - v.Y), float(Ext(u.Z) - v.Z)};
}

void ScaleVec3(float s, TVec3 v, TVec3& w) {
  w = TVec3{float(Ext(s) * v.X), float(Ext(s) * v.Y), float(Ext(s) * v.Z)};
}

void CrossVec3(TVec3 u, TVec3 v, TVec3& w) {
  w = TVec3{float(Ext(u.Y) * v.Z - Ext(u.Z) * v.Y), float(Ext(u.Z) * v.X - Ext(u.X) * v.Z),
            float(Ext(u.X) * v.Y - Ext(u.Y) * v.X)};
}

float DotVec3(TVec3 u, TVec3 v) {
  // The running sum is rounded to float after each term. Summing in one long double expression
  // could give different last bits.
  float s = float(Ext(u.X) * v.X);
  s = float(s + Ext(u.Y) * v.Y);
  s = float(s + Ext(u.Z) * v.Z);
  return s;
}

void NormalizeVec3(TVec3& v) {
  Ext s = Ext(v.X) * v.X + Ext(v.Y) * v.Y + Ext(v.Z) * v.Z;
  // The test is on the squared length, which avoids a square root and leaves nearly unit vectors
  // free of new rounding.
  if (s >= 0.99999L && s <= 1.00001L) return;
  if (s == 0) return;  // the zero vector has no direction
  Ext l = std::sqrt(s);
  v = TVec3{float(v.X / l), float(v.Y / l), float(v.Z / l)};
}

bool SameVec3(TVec3 u, TVec3 v) {
  bool same = true;
  for (int i = 1; i <= 3; ++i)
    if (std::fabs(Ext(u[i]) - v[i]) > 0.05L) same = false;
  return same;
}

float MetricDot(TVec3 u, TVec3 v, int kind) {
  TVec3 w = v;
  // Any kind other than 1 or 2 keeps w = v, the plain dot product.
  if (kind == 1)
    MulMat3Vec3(MetricMatrix, v, w);
  else if (kind == 2)
    MulMat3Vec3(ReciprocalMetric, v, w);
  float r = DotVec3(u, w);
  if (std::fabs(r) < 0.000001L) r = 0;
  return r;
}

void MulMat3Vec3(TMat3 m, TVec3 v, TVec3& w) {
  TVec3 r;
  for (int i = 1; i <= 3; ++i) {
    float s = 0;
    // As in DotVec3, the sum returns to float precision after each product.
    for (int j = 1; j <= 3; ++j) s = float(s + Ext(m(i, j)) * v[j]);
    r[i] = s;
  }
  w = r;
}

void MulMat3(TMat3 a, TMat3 b, TMat3& c) {
  TMat3 r;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      float s = 0;
      for (int k = 1; k <= 3; ++k) s = float(s + Ext(a(i, k)) * b(k, j));
      r(i, j) = s;
    }
  c = r;
}

void CopyMat3(TMat3 src, TMat3& dst) { dst = src; }

void ClearMat3(TMat3& m) { m = TMat3{}; }

void SetIdentityMat3(TMat3& m) {
  m = TMat3{};
  m(1, 1) = m(2, 2) = m(3, 3) = 1;
}

void ScaleMat3(float s, TMat3 a, TMat3& b) {
  // a is the routine's own copy, so it can serve as the work space.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a(i, j) = float(Ext(s) * a(i, j));
  b = a;
}

void TransposeMat3(TMat3& m) {
  // j starts above i so that each pair is swapped once; a full loop would swap it back.
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 3; ++j) {
      float t = m(i, j);
      m(i, j) = m(j, i);
      m(j, i) = t;
    }
}

bool InvertMat3(TMat3& m) {
  // Keeps the original elements, since m is overwritten at the end.
  const TMat3 a = m;
  TMat3 cof;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      // Takes the next two indices cyclically: 1 gives 2, 3 and 2 gives 3, 1.
      int i1 = i % 3 + 1, i2 = i1 % 3 + 1;
      int j1 = j % 3 + 1, j2 = j1 % 3 + 1;
      // Cyclic minors carry the cofactor's sign themselves.
      cof(i, j) = float(Ext(a(i1, j1)) * a(i2, j2) - Ext(a(i1, j2)) * a(i2, j1));
    }
  // Expands along the first row, reusing its cofactors.
  float d = float(Ext(a(1, 1)) * cof(1, 1) + Ext(a(1, 2)) * cof(1, 2) + Ext(a(1, 3)) * cof(1, 3));
  // A tiny determinant can be nonzero and still have a reciprocal too large for a float: 1e-40
  // would give infinity, which the next line rejects.
  float inv_d = d == 0 ? 0.0f : float(1 / Ext(d));
  bool ok = d != 0 && std::isfinite(inv_d);
  TMat3 r;
  for (int i = 1; i <= 3 && ok; ++i)
    for (int j = 1; j <= 3; ++j) {
      // The indices of cof are exchanged because the inverse is the transposed cofactor matrix
      // divided by the determinant.
      r(i, j) = float(Ext(cof(j, i)) * inv_d);
      if (!std::isfinite(r(i, j))) ok = false;
    }
  // m is written only here, as either the full inverse or zeros, never a half-finished result.
  m = ok ? r : TMat3{};
  return ok;
}

void ChopMat3(TMat3& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (std::fabs(Ext(m(i, j))) < 0.00001L) m(i, j) = 0;
}

bool SameMat3(TMat3 a, TMat3 b) {
  bool same = true;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (std::fabs(Ext(a(i, j)) - b(i, j)) > 0.000001L) same = false;
  return same;
}

// Compares with 0 because the remainder of a negative odd number is -1.
bool IsOdd(int n) { return n % 2 != 0; }

bool IsEven(int n) { return n % 2 == 0; }
