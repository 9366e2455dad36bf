// 3-vectors and 3x3 matrices of 4-byte floats. Every routine takes its
// inputs by value, so an output may be one of the inputs (MulMat3(r, m, r)).
// Arithmetic runs in extended precision; each stored result is a float.
#pragma once

// A vector of three floats, also indexed 1..3.
struct TVec3 {
  float X = 0, Y = 0, Z = 0;

  float& operator[](int i) { return i == 1 ? X : i == 2 ? Y : Z; }
  float operator[](int i) const { return i == 1 ? X : i == 2 ? Y : Z; }
};

// A row-major 3x3 matrix; M(i, j) is row i, column j, 1-based.
struct TMat3 {
  float m[3][3] = {};

  float& operator()(int i, int j) { return m[i - 1][j - 1]; }
  float operator()(int i, int j) const { return m[i - 1][j - 1]; }
};

static_assert(sizeof(TVec3) == 12 && sizeof(TMat3) == 36);

// v := (x, y, z)
void SetVec3(float x, float y, float z, TVec3& v);
// dst := src
void CopyVec3(TVec3 src, TVec3& dst);
// w := u + v
void AddVec3(TVec3 u, TVec3 v, TVec3& w);
// w := u - v
void SubVec3(TVec3 u, TVec3 v, TVec3& w);
// w := s v
void ScaleVec3(float s, TVec3 v, TVec3& w);
// w := u x v
void CrossVec3(TVec3 u, TVec3 v, TVec3& w);
// u . v, the sum kept in a float.
float DotVec3(TVec3 u, TVec3 v);
// Scales v to unit length; a vector within 0.00001 of unit length, and the
// zero vector, are left as they are.
void NormalizeVec3(TVec3& v);
// True when every component differs by at most 0.05.
bool SameVec3(TVec3 u, TVec3 v);
// Kind 0: u . v; 1: u . G v (two directions); 2: u . G* v (two plane
// normals), with the current crystal's metric. Below 0.000001 gives 0.
float MetricDot(TVec3 u, TVec3 v, int kind);
// w := m v
void MulMat3Vec3(TMat3 m, TVec3 v, TVec3& w);
// c := a b
void MulMat3(TMat3 a, TMat3 b, TMat3& c);
// dst := src
void CopyMat3(TMat3 src, TMat3& dst);
// All nine elements 0.
void ClearMat3(TMat3& m);
// The unit matrix.
void SetIdentityMat3(TMat3& m);
// b := s a
void ScaleMat3(float s, TMat3 a, TMat3& b);
// Transposes m in place.
void TransposeMat3(TMat3& m);
// Inverts m in place by cofactors. A singular matrix (determinant 0, or an
// inverse that is not finite) becomes the zero matrix and gives false.
bool InvertMat3(TMat3& m);
// Elements with abs below 0.00001 become 0.
void ChopMat3(TMat3& m);
// True when every element differs by at most 0.000001.
bool SameMat3(TMat3 a, TMat3 b);
// n is odd (also for negative n).
bool IsOdd(int n);
// n mod 2 = 0.
bool IsEven(int n);
