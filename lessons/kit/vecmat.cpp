/*
 * Supplies the arithmetic on 3-vectors and 3 by 3 matrices, and the angles in degrees built on it.
 * Sums are formed in double and narrowed by RoundToReal48 when a result is stored, so results
 * carry six-byte precision. Routines that write through a reference copy their inputs first, which
 * lets the result be one of the inputs. The value forms call those routines and therefore round
 * identically.
 */
#include "lessons/kit/vecmat.h"

#include <cmath>

#include "platform/rtl/rtl.h"

const TVector ZeroVector{};
const TMatrix IdentityMatrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const double RealPi = RoundToReal48(3.14159265359);

namespace {

double R48(double x) { return RoundToReal48(x); }

// ArcTan in degrees: times 180 first, then divided by pi.
double ArcTanDeg(double t) { return std::atan(t) * 180.0 / RealPi; }

}  // namespace

void MultiplyMatrices(const TMatrix& A, const TMatrix& B, TMatrix& C) {
  const TMatrix a = A, b = B;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double sum = 0;
      for (int k = 1; k <= 3; ++k) sum += a(i, k) * b(k, j);
      C(i, j) = R48(sum);
    }
  }
}

void CopyMatrix(const TMatrix& A, TMatrix& B) { B = A; }

// Gauss-Jordan elimination in place: each pass takes the largest element left as pivot, brings it
// to the diagonal and clears the rest of its column. The inverse grows in the columns already
// finished.
void InvertMatrix(TMatrix& A) {
  // Work on a copy so that a singular matrix is left as it was.
  TMatrix m = A;
  int used[4] = {0, 0, 0, 0};
  int pivot_rows[4] = {}, pivot_cols[4] = {};
  for (int p = 1; p <= 3; ++p) {
    double big = 0;
    int row = 0, col = 0;
    for (int j = 1; j <= 3; ++j) {
      if (used[j]) continue;
      for (int k = 1; k <= 3; ++k) {
        // A row and column that have served as pivot are skipped, so each index is used once.
        if (!used[k] && std::fabs(m(j, k)) > big) {
          big = std::fabs(m(j, k));
          row = j;
          col = k;
        }
      }
    }
    // No usable pivot is left, so A stays untouched.
    if (big < 1e-35) return;
    used[col] = 1;
    pivot_rows[p] = row;
    pivot_cols[p] = col;
    if (row != col) {
      for (int l = 1; l <= 3; ++l) std::swap(m(row, l), m(col, l));
    }
    const double pivot = m(col, col);
    // The 1 stands for the identity's column, which shares this storage. Dividing the row turns it
    // into 1 / pivot; a pivot of 4 leaves 0.25 here.
    m(col, col) = 1;
    for (int l = 1; l <= 3; ++l) m(col, l) = R48(m(col, l) / pivot);
    for (int r = 1; r <= 3; ++r) {
      if (r == col) continue;
      const double factor = m(r, col);
      m(r, col) = 0;
      for (int l = 1; l <= 3; ++l) m(r, l) = R48(m(r, l) - m(col, l) * factor);
    }
  }
  // Row exchanges made on the way become column exchanges of the inverse, undone last to first.
  for (int p = 3; p >= 1; --p) {
    if (pivot_rows[p] == pivot_cols[p]) continue;
    for (int r = 1; r <= 3; ++r) std::swap(m(r, pivot_rows[p]), m(r, pivot_cols[p]));
  }
  A = m;
}

void ScaleVector(double S, const TVector& V, TVector& R) {
  const TVector v = V;
  for (int i = 1; i <= 3; ++i) R[i] = R48(S * v[i]);
}

void CrossProduct(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  C[1] = R48(a[2] * b[3] - a[3] * b[2]);
  C[2] = R48(a[3] * b[1] - a[1] * b[3]);
  C[3] = R48(a[1] * b[2] - a[2] * b[1]);
}

void AddVectors(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  for (int i = 1; i <= 3; ++i) C[i] = R48(a[i] + b[i]);
}

void SubtractVectors(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  for (int i = 1; i <= 3; ++i) C[i] = R48(a[i] - b[i]);
}

TVector Scaled(double S, const TVector& V) {
  TVector R;
  ScaleVector(S, V, R);
  return R;
}

TVector Sum(const TVector& A, const TVector& B) {
  TVector C;
  AddVectors(A, B, C);
  return C;
}

TVector Difference(const TVector& A, const TVector& B) {
  TVector C;
  SubtractVectors(A, B, C);
  return C;
}

void CopyVector(const TVector& A, TVector& B) { B = A; }

void TransformVector(const TMatrix& M, const TVector& V, TVector& R) {
  const TMatrix m = M;
  const TVector v = V;
  for (int i = 1; i <= 3; ++i) {
    double sum = 0;
    for (int j = 1; j <= 3; ++j) sum += m(i, j) * v[j];
    R[i] = R48(sum);
  }
}

bool MatricesEqual(const TMatrix& A, const TMatrix& B) {
  bool equal = true;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      if (std::fabs(A(i, j) - B(i, j)) > 1e-4) equal = false;
    }
  }
  return equal;
}

double DotProduct(const TVector& A, const TVector& B) {
  double sum = 0;
  for (int i = 1; i <= 3; ++i) sum += A[i] * B[i];
  return R48(sum);
}

double VectorAngleDeg(const TVector& A, const TVector& B) {
  double sa = 0, sb = 0, sab = 0;
  for (int i = 1; i <= 3; ++i) {
    sa += A[i] * A[i];
    sb += B[i] * B[i];
    sab += A[i] * B[i];
  }
  if (sa * sb <= 0) return 0;  // a zero vector has no direction
  double c = std::fabs(sab / std::sqrt(sa * sb));
  if (c > 1) c = 1;  // rounding may push a parallel pair just above 1
  double angle;
  // Choosing the formula by size keeps the divisor away from zero at both ends. For (1,1,0) and
  // (-1,0,0) c is about 0.707107 but just below the switch, giving 45, and the negative product
  // turns that into 135.
  if (c < 0.707107) {
    angle = 90 - ArcTanDeg(c / std::sqrt(1 - c * c));
  } else {
    angle = ArcTanDeg(std::sqrt(1 - c * c) / c);
  }
  if (sab < 0) angle = 180 - angle;
  return R48(angle);
}

double ArcCosDeg(double X) {
  if (X > 1) X = 1;
  if (X < -1) X = -1;
  // Zero is handled apart because the quotient below divides by X.
  if (X == 0) return 90;
  const double t = ArcTanDeg(std::sqrt(1 - X * X) / X);
  // For negative X the arctangent is negative: X = -0.5 gives -60, and adding 180 makes 120.
  return R48(X > 0 ? t : t + 180);
}
