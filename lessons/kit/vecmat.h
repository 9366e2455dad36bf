// Vector and matrix arithmetic of the lessons: 3-vectors and row-major 3x3
// matrices whose elements are 6-byte reals. Every routine computes in double
// and rounds each stored element to the 6-byte format. Inputs are passed by
// reference and may be the result variable too (each routine copies them
// first); InvertMatrix works in place. Indexes are 1-based as in V[i], M(i, j).
#pragma once

// A 3-vector: components x, y, z as V[1], V[2], V[3].
struct TVector {
  double c[3] = {};

  double& operator[](int i) { return c[i - 1]; }
  double operator[](int i) const { return c[i - 1]; }
  bool operator==(const TVector&) const = default;
};

// A 3x3 matrix stored row by row; M(i, j) is row i, column j. It acts on a
// column vector from the left.
struct TMatrix {
  double a[3][3] = {};

  double& operator()(int i, int j) { return a[i - 1][j - 1]; }
  double operator()(int i, int j) const { return a[i - 1][j - 1]; }
  bool operator==(const TMatrix&) const = default;
};

// The origin (0, 0, 0).
extern const TVector ZeroVector;
// The 3x3 identity.
extern const TMatrix IdentityMatrix;
// The 6-byte real nearest to 3.14159265359.
extern const double RealPi;
// Degrees to radians with RealPi.
inline double Rad(double deg) { return deg * RealPi / 180; }

// C := A * B.
void MultiplyMatrices(const TMatrix& A, const TMatrix& B, TMatrix& C);
// B := A.
void CopyMatrix(const TMatrix& A, TMatrix& B);
// A := inverse of A (Gauss-Jordan with full pivoting). A matrix whose largest
// remaining pivot falls below 1e-35 is singular: A is then left unchanged.
void InvertMatrix(TMatrix& A);
// R := S * V.
void ScaleVector(double S, const TVector& V, TVector& R);
// C := A x B.
void CrossProduct(const TVector& A, const TVector& B, TVector& C);
// C := A + B.
void AddVectors(const TVector& A, const TVector& B, TVector& C);
// C := A - B.
void SubtractVectors(const TVector& A, const TVector& B, TVector& C);
// S * V, A + B and A - B as new vectors.
TVector Scaled(double S, const TVector& V);
TVector Sum(const TVector& A, const TVector& B);
TVector Difference(const TVector& A, const TVector& B);
// B := A.
void CopyVector(const TVector& A, TVector& B);
// R := M * V.
void TransformVector(const TMatrix& M, const TVector& V, TVector& R);
// True when every element of A and B differs by at most 1e-4.
bool MatricesEqual(const TMatrix& A, const TMatrix& B);
// A . B, summed from 0 in the order 1, 2, 3.
double DotProduct(const TVector& A, const TVector& B);
// The angle between A and B in degrees, 0..180. A zero vector gives 0.
double VectorAngleDeg(const TVector& A, const TVector& B);
// The arccosine of X in degrees, 0..180; X is clamped to -1..1.
double ArcCosDeg(double X);
