// Integer 3 x 3 matrices (symmetry operations) for the tests' cross-checks.
#pragma once

#include <array>

using IntMatrix = std::array<std::array<int, 3>, 3>;
using IntVector = std::array<int, 3>;

// a b.
inline IntMatrix Product(const IntMatrix& a, const IntMatrix& b) {
  IntMatrix c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

// m v.
inline IntVector Apply(const IntMatrix& m, const IntVector& v) {
  IntVector w{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) w[i] += m[i][j] * v[j];
  return w;
}
