// The 64 symmetry matrices of the lessons. Numbers 1..48 are the cubic point
// operations in Cartesian axes, 49..64 the further operations of 6/mmm in
// hexagonal axes (a1, a2 at 120 degrees, c). Rotations are built from axis
// and angle (anticlockwise seen from the tip of the axis for the first of
// each pair) and rounded to the integer matrices they are.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "tools/lessons/lessondata.h"

namespace lessondata {
namespace {

using Real3 = std::array<double, 3>;
using RealMatrix = std::array<Real3, 3>;

enum class Kind { kRotation, kRotoinversion, kMirror };
enum class Axes { kCubic, kHexagonal };

struct Operation {
  Kind kind;
  Axes axes;
  Real3 axis;      // direction indices of the axis or of the mirror normal
  double degrees;  // rotation angle (not used for mirrors)
};

constexpr Axes C = Axes::kCubic, H = Axes::kHexagonal;
constexpr Kind Rot = Kind::kRotation, Inv = Kind::kRotoinversion, Mir = Kind::kMirror;

// Entry n - 1 is matrix number n.
const Operation kOperations[64] = {
    {Rot, C, {0, 0, 1}, 0},     {Inv, C, {0, 0, 1}, 0},  // 1, -1
    {Rot, C, {0, 0, 1}, 180},   {Rot, C, {0, 1, 0}, 180},    {Rot, C, {1, 0, 0}, 180},
    {Rot, C, {1, 1, 0}, 180},   {Rot, C, {1, 0, 1}, 180},    {Rot, C, {0, 1, 1}, 180},
    {Rot, C, {-1, 1, 0}, 180},  {Rot, C, {-1, 0, 1}, 180},   {Rot, C, {0, -1, 1}, 180},
    {Rot, C, {0, 0, 1}, 90},    {Rot, C, {0, 0, 1}, -90},    // 12, 13
    {Rot, C, {0, 1, 0}, 90},    {Rot, C, {0, 1, 0}, -90},    // 14, 15
    {Rot, C, {1, 0, 0}, 90},    {Rot, C, {1, 0, 0}, -90},    // 16, 17
    {Rot, C, {1, 1, 1}, 120},   {Rot, C, {1, 1, 1}, 240},    // 18, 19
    {Rot, C, {-1, 1, 1}, 120},  {Rot, C, {-1, 1, 1}, 240},   // 20, 21
    {Rot, C, {1, -1, 1}, 120},  {Rot, C, {1, -1, 1}, 240},   // 22, 23
    {Rot, C, {-1, -1, 1}, 120}, {Rot, C, {-1, -1, 1}, 240},  // 24, 25
    {Mir, C, {0, 0, 1}, 0},     {Mir, C, {0, 1, 0}, 0},      {Mir, C, {1, 0, 0}, 0},
    {Mir, C, {1, 1, 0}, 0},     {Mir, C, {1, 0, 1}, 0},      {Mir, C, {0, 1, 1}, 0},
    {Mir, C, {-1, 1, 0}, 0},    {Mir, C, {-1, 0, 1}, 0},     {Mir, C, {0, -1, 1}, 0},
    {Inv, C, {0, 0, 1}, 90},    {Inv, C, {0, 0, 1}, -90},     // 35, 36
    {Inv, C, {0, 1, 0}, 90},    {Inv, C, {0, 1, 0}, -90},     // 37, 38
    {Inv, C, {1, 0, 0}, 90},    {Inv, C, {1, 0, 0}, -90},     // 39, 40
    {Inv, C, {1, 1, 1}, 120},   {Inv, C, {1, 1, 1}, -120},    // 41, 42
    {Inv, C, {-1, 1, 1}, 120},  {Inv, C, {-1, 1, 1}, -120},   // 43, 44
    {Inv, C, {1, -1, 1}, 120},  {Inv, C, {1, -1, 1}, -120},   // 45, 46
    {Inv, C, {-1, -1, 1}, 120}, {Inv, C, {-1, -1, 1}, -120},  // 47, 48
    {Rot, H, {0, 0, 1}, 60},    {Rot, H, {0, 0, 1}, 120},     // 49, 50
    {Rot, H, {0, 0, 1}, -120},  {Rot, H, {0, 0, 1}, -60},     // 51, 52
    {Inv, H, {0, 0, 1}, 60},    {Inv, H, {0, 0, 1}, 120},     // 53, 54
    {Inv, H, {0, 0, 1}, -120},  {Inv, H, {0, 0, 1}, -60},     // 55, 56
    {Rot, H, {1, 0, 0}, 180},   {Rot, H, {2, 1, 0}, 180},     // 57, 58
    {Rot, H, {1, 2, 0}, 180},   {Rot, H, {0, 1, 0}, 180},     // 59, 60
    {Mir, H, {1, 0, 0}, 0},     {Mir, H, {1, 2, 0}, 0},       // 61, 62
    {Mir, H, {0, 1, 0}, 0},     {Mir, H, {2, 1, 0}, 0},       // 63, 64
};

// Columns a1, a2, c of the hexagonal axes in Cartesian coordinates.
RealMatrix HexagonalBasis() {
  const double s = std::sqrt(3.0) / 2;
  return {{{1, -0.5, 0}, {0, s, 0}, {0, 0, 1}}};
}

RealMatrix Multiply(const RealMatrix& a, const RealMatrix& b) {
  RealMatrix c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

RealMatrix Inverse(const RealMatrix& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  RealMatrix r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      r[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
    }
  }
  return r;
}

// Rotation by `degrees` about the unit vector k (right-handed).
RealMatrix Rotation(const Real3& k, double degrees) {
  const double t = degrees * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
  const double x = k[0], y = k[1], z = k[2];
  return {{{c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s},
           {y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s},
           {z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)}}};
}

IntMatrix Build(const Operation& op) {
  const RealMatrix basis = op.axes == Axes::kHexagonal
                               ? HexagonalBasis()
                               : RealMatrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  // Axis (or mirror normal) from direction indices to Cartesian, unit length.
  Real3 k{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) k[i] += basis[i][j] * op.axis[j];
  const double length = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
  for (double& v : k) v /= length;

  // A mirror is the 2-fold rotoinversion about its normal.
  RealMatrix cartesian = Rotation(k, op.kind == Kind::kMirror ? 180 : op.degrees);
  if (op.kind != Kind::kRotation)
    for (auto& row : cartesian)
      for (double& v : row) v = -v;
  // In crystal axes: basis^-1 * R * basis.
  const RealMatrix m = Multiply(Inverse(basis), Multiply(cartesian, basis));
  IntMatrix result{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double r = std::round(m[i][j]);
      if (std::fabs(m[i][j] - r) > 1e-9) {
        std::fprintf(stderr, "symmetry matrix is not integral\n");
        std::abort();
      }
      result[i][j] = int(r);
    }
  }
  return result;
}

}  // namespace

std::vector<IntMatrix> SymmetryMatrices() {
  std::vector<IntMatrix> matrices;
  for (const Operation& op : kOperations) matrices.push_back(Build(op));
  return matrices;
}

std::string MatsymText() {
  std::string text;
  for (const IntMatrix& m : SymmetryMatrices()) {
    char line[64];
    int n = 0;
    for (const auto& row : m)
      for (int v : row) n += std::snprintf(line + n, sizeof line - n, "%5.1f", double(v));
    text.append(line, n);
    text += "\r\n";
  }
  return text;
}

}  // namespace lessondata
