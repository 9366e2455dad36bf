/*
 * Checks the crystal geometry routines against values worked out by hand or computed here in
 * double precision. Most tests pass small tables of cells, vectors or indices straight to a
 * function and compare what it returns or writes to its last argument. MetricAngle, PeriodFactor
 * and ClassifyCrystalSystem also work through the engine's global state, so their tests fill the
 * globals first or read the result from them. Matrices are indexed from 1, while the local tables
 * here start at 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"

namespace {

// Degrees times this give radians; dividing an acos result by it goes back to degrees.
constexpr double kRad = M_PI / 180;

// Lengths come first, then angles in degrees. Lattice type 0 counts as primitive, so cases that do
// not care about centring leave it out.
TCellValues Cell(float a, float b, float c, float alpha, float beta, float gamma, int lattice = 0) {
  TCellValues cell;
  cell.A = a;
  cell.B = b;
  cell.C = c;
  cell.Alpha = alpha;
  cell.Beta = beta;
  cell.Gamma = gamma;
  cell.LatticeType = int16_t(lattice);
  return cell;
}

// An index takes one character: a digit for 0 to 9, and code 130 + n for a barred n, so -1 is 131
// and -9 is 139. A character above the digits is not rejected: ']' is 93, and 93 - 48 gives 45. A
// blank or a minus reads as 0.
TEST(Crystal, IndexCharacters) {
  struct CharCase {
    unsigned char c;
    float value;
  };
  const CharCase chars[] = {{'0', 0},  {'7', 7}, {131, -1}, {139, -9},
                            {']', 45}, {' ', 0}, {'-', 0}};
  // The codes are kept unsigned because 131 does not fit a signed char; the cast to int makes a
  // failure print the code instead of a raw byte.
  for (const CharCase& k : chars) EXPECT_EQ(IndexCharValue(char(k.c)), k.value) << int(k.c);

  struct ValueCase {
    float v;
    unsigned char c;
  };
  // Halves round to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. -0.5 becomes a
  // plain '0', not a barred zero.
  const ValueCase values[] = {{0, '0'},    {3, '3'},    {-2.4f, 132}, {0.5f, '0'},
                              {1.5f, '2'}, {2.5f, '2'}, {-1, 131},    {-0.5f, '0'}};
  for (const ValueCase& k : values) EXPECT_EQ(uint8_t(IndexValueChar(k.v)), k.c) << k.v;
}

TEST(Crystal, PlaneAndZoneSymbols) {
  // 10 has no single character and turns into '?'; 0x84 is 132, the barred 2.
  EXPECT_EQ(PlaneSymbol(TVec3{1, -2, 10}).view(), std::string_view("(1\x84?)"));
  EXPECT_EQ(PlaneSymbol(TVec3{0, 0, -9}).view(), std::string_view("(00\x8b)"));
  String<5> s;
  // The symbol is the cross product of the two vectors: (1,1,0) x (1,-1,0) = (0,0,-2).
  ZoneSymbol(TVec3{1, 1, 0}, TVec3{1, -1, 0}, 1, s);
  EXPECT_EQ(s.view(), std::string_view("[00\x84]"));  // not reduced
  // Kind 2 swaps the square brackets for round ones; (1,0,0) x (1,1,1) = (0,-1,1). The literal is
  // split because a hex escape would otherwise swallow the digit 1 after it.
  ZoneSymbol(TVec3{1, 0, 0}, TVec3{1, 1, 1}, 2, s);
  EXPECT_EQ(s.view(), std::string_view("(0\x83"
                                       "1)"));
}

// Numbers keep at most two decimals and lose zeros after the point, and a value that rounds to
// zero loses its sign. The last case would need 22 characters and is cut at 20, bracket included.
TEST(Crystal, FormatVec3) {
  struct Case {
    TVec3 v;
    const char* text;
  };
  const Case cases[] = {
      {{0.5f, 0, 0.25f}, "(0.5,0,0.25)"},
      {{1, -0.001f, 0.333f}, "(1,0,0.33)"},
      {{10, -10, 20}, "(10,-10,20)"},  // a trailing zero digit stays
      {{100, 1.5f, -0.5f}, "(100,1.5,-0.5)"},
      {{1.0f / 3, 2.0f / 3, 2.0f / 3}, "(0.33,0.67,0.67)"},
      {{-0.004f, 0, 0}, "(0,0,0)"},
      {{-10.25f, -10.25f, -10.25f}, "(-10.25,-10.25,-10.2"},  // held to 20
  };
  for (const Case& c : cases) EXPECT_EQ(FormatVec3(c.v), c.text);
}

TEST(Crystal, CartesianAngles) {
  struct Case {
    TVec3 u, v;
    float degrees;
  };
  // The (0.1,0.1,0.1) and (3,3,3) pair is parallel, where rounding can push the cosine past 1;
  // acos would then give NaN, which fails EXPECT_NEAR.
  const Case cases[] = {
      {{1, 0, 0}, {1, 1, 0}, 45},   {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 0, 0}, {0, 1, 0}, 90},   {{1, 1, 1}, {0, 0, 1}, 54.7356f},
      {{1, 0, 0}, {-1, 1, 0}, 135}, {{0.1f, 0.1f, 0.1f}, {3, 3, 3}, 0},
      {{0, 0, 0}, {1, 0, 0}, 0},  // zero vector: defined as 0
  };
  for (const Case& c : cases) EXPECT_NEAR(CartesianAngle(c.u, c.v), c.degrees, 2e-4) << c.degrees;
}

// Directions keep their sense, so antiparallel ones are 180 degrees apart. A plane and its
// opposite count as the same plane, so kind 2 gives 0 there.
TEST(Crystal, MetricAngles) {
  struct Case {
    TVec3 u, v;
    int kind;  // 1 directions, 2 planes
    float degrees;
  };
  // Parallel and antiparallel multiples in a triclinic cell: the cosine of
  // the two directions rounds past 1.
  const Case cases[] = {
      {{3, 1, 0}, {9, 3, 0}, 1, 0},
      {{3, 1, 0}, {-9, -3, 0}, 1, 180},
      {{3, 1, 0}, {9, 3, 0}, 2, 0},
      {{3, 1, 0}, {-9, -3, 0}, 2, 0},
  };
  BuildMetricMatrix(Cell(5.1f, 6.2f, 7.3f, 80, 95, 110), MetricMatrix);
  // InvertMat3 works in place, so the metric is copied first and MetricMatrix itself stays intact.
  ReciprocalMetric = MetricMatrix;
  ASSERT_TRUE(InvertMat3(ReciprocalMetric));
  for (const Case& c : cases)
    EXPECT_NEAR(MetricAngle(c.u, c.v, c.kind), c.degrees, 2e-3)
        << c.kind << " [" << c.v.X << c.v.Y << c.v.Z << "]";
}

// The metric matrix holds the dot products of the cell edges, and the direct matrix holds the
// edges as columns. The dot product of columns i and j must therefore equal g(i, j), which ties
// the two builders together.
TEST(Crystal, CellMatricesMatchTheCellVectors) {
  const TCellValues cells[] = {
      Cell(5.1f, 6.2f, 7.3f, 80, 95, 105),  // triclinic
      Cell(5, 6, 7, 90, 100, 90),           // monoclinic
      Cell(3.209f, 3.209f, 5.211f, 90, 90, 120),
      Cell(5, 5, 5, 70, 70, 70),
  };
  for (const TCellValues& cell : cells) {
    TMat3 g, a;
    BuildMetricMatrix(cell, g);
    BuildDirectMatrix(cell, a);
    const double len[3] = {cell.A, cell.B, cell.C};
    // Entry [i][j] is the cosine between edges i and j: gamma lies between a and b, beta between a
    // and c, alpha between b and c.
    const double cosine[3][3] = {
        {1, std::cos(cell.Gamma * kRad), std::cos(cell.Beta * kRad)},
        {std::cos(cell.Gamma * kRad), 1, std::cos(cell.Alpha * kRad)},
        {std::cos(cell.Beta * kRad), std::cos(cell.Alpha * kRad), 1},
    };
    // c along z, b in the y-z plane: the matrix is lower triangular.
    EXPECT_EQ(a(1, 2), 0);
    EXPECT_EQ(a(1, 3), 0);
    EXPECT_EQ(a(2, 3), 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double expected = len[i] * len[j] * cosine[i][j];
        // The cosine of 90 degrees comes out near 6e-17 instead of 0, so such products are set to
        // exact zero.
        if (std::fabs(expected) < 1e-5) expected = 0;
        EXPECT_NEAR(g(i + 1, j + 1), expected, 2e-4 * len[i] * len[j]);
        double column_dot = 0;
        for (int k = 1; k <= 3; ++k) column_dot += double(a(k, i + 1)) * a(k, j + 1);
        EXPECT_NEAR(column_dot, expected, 2e-4 * len[i] * len[j]);
      }
    EXPECT_TRUE(IsValidCell(cell));
  }
}

TEST(Crystal, ReciprocalParametersOfATriclinicCell) {
  const double a = 5.1, b = 6.2, c = 7.3, alpha = 80 * kRad, beta = 95 * kRad, gamma = 105 * kRad;
  const double ca = std::cos(alpha), cb = std::cos(beta), cg = std::cos(gamma);
  // The root is the volume of a cell with unit edges; it shrinks to 0 as the three edges fall into
  // one plane.
  const double volume = a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  const double a_star = b * c * std::sin(alpha) / volume;
  const double b_star = a * c * std::sin(beta) / volume;
  const double c_star = a * b * std::sin(gamma) / volume;
  const double alpha_star = std::acos((cb * cg - ca) / (std::sin(beta) * std::sin(gamma))) / kRad;
  const double beta_star = std::acos((ca * cg - cb) / (std::sin(alpha) * std::sin(gamma))) / kRad;
  const double gamma_star = std::acos((ca * cb - cg) / (std::sin(alpha) * std::sin(beta))) / kRad;

  TMat3 basis;
  BuildDirectMatrix(Cell(5.1f, 6.2f, 7.3f, 80, 95, 105), basis);
  // Row i of the inverse times column j of the basis is 1 for i = j and 0 otherwise, so the rows
  // are the reciprocal vectors. The transpose turns them into the columns that ReciprocalParams
  // takes.
  ASSERT_TRUE(InvertMat3(basis));
  TransposeMat3(basis);  // columns a*, b*, c*
  TVec3 len, ang;
  ReciprocalParams(basis, len, ang);
  EXPECT_NEAR(len.X, a_star, 1e-5);
  EXPECT_NEAR(len.Y, b_star, 1e-5);
  EXPECT_NEAR(len.Z, c_star, 1e-5);
  EXPECT_NEAR(ang.X, alpha_star, 1e-3);
  EXPECT_NEAR(ang.Y, beta_star, 1e-3);
  EXPECT_NEAR(ang.Z, gamma_star, 1e-3);
}

// With three angles of 120 degrees the volume term is 1 - 0.75 - 0.25 = 0, a flat cell. For 60,
// 60, 150 it is about -0.68, whose square root would be NaN. The builders must still return finite
// numbers for these.
TEST(Crystal, DegenerateCellsStayFinite) {
  const TCellValues cells[] = {
      Cell(0, 4, 4, 90, 90, 90),    Cell(4, 4, 4, 0, 90, 90),
      Cell(4, 4, 4, 90, 180, 90),   Cell(4, 4, 4, 60, 60, 150),  // angles close no cell
      Cell(4, 4, 4, 120, 120, 120), Cell(-1, 4, 4, 90, 90, 90),
      Cell(4, 4, 4, 90, 90, 0),     Cell(4, 4, 4, 90, 90, 180),
  };
  for (const TCellValues& cell : cells) {
    EXPECT_FALSE(IsValidCell(cell)) << cell.A << " " << cell.Alpha << " " << cell.Beta;
    TMat3 a, g;
    BuildDirectMatrix(cell, a);
    BuildMetricMatrix(cell, g);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_TRUE(std::isfinite(a(i, j)));
        EXPECT_TRUE(std::isfinite(g(i, j)));
      }
  }
}

// The result arrives in the global CrystalSystem. Equal edges alone decide little: 5,4,4 with
// right angles stays 3 because a and b differ, and 4,4,4 with angles 70,80,80 is 1. Lattice type 6
// moves the 120-degree cell from 6 to 5.
TEST(Crystal, ClassifyCrystalSystem) {
  struct Case {
    TCellValues cell;
    int system;
  };
  const Case cases[] = {
      {Cell(4, 4, 4, 90, 90, 90), 7},           {Cell(3, 3, 5, 90, 90, 120), 6},
      {Cell(3, 3, 5, 90, 90, 120, 6), 5},       {Cell(4, 4, 4, 80, 80, 80), 8},
      {Cell(4, 5, 6, 90, 100, 90), 2},          {Cell(5, 4, 4, 90, 90, 90), 3},
      {Cell(4, 4, 4, 70, 80, 80), 1},           {Cell(3, 3, 5, 90, 90, 90), 4},
      {Cell(5.1f, 6.2f, 7.3f, 80, 95, 105), 1},
  };
  for (const Case& c : cases) {
    ClassifyCrystalSystem(c.cell);
    EXPECT_EQ(CrystalSystem, c.system) << c.cell.A << " " << c.cell.Alpha << " " << c.cell.Gamma;
  }
  EXPECT_TRUE(IsHexagonalCell(Cell(3, 3, 5, 90, 90, 120)));
  // Three equal edges are not taken as hexagonal, even with gamma at 120.
  EXPECT_FALSE(IsHexagonalCell(Cell(3, 3, 3, 90, 90, 120)));
}

// The result is the smallest n for which n times (hkl) meets the centring condition. Type 1 needs
// h + k + l even, so (100) gives 2; type 2 needs all indices of the same parity; type 6 needs -h +
// k + l divisible by 3, so (100) gives 3 and (101) gives 1. (000) gives 1.
TEST(Crystal, CentringMultiplier) {
  struct Case {
    int lattice, h, k, l, n;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 1},
      {1, 1, 0, 0, 2},
      {1, 1, 1, 0, 1},
      {2, 1, 1, 1, 1},
      {2, 1, 0, 0, 2},
      {2, 2, 0, 0, 1},
      {2, 1, 1, 0, 2},
      {3, 0, 1, 0, 2},
      {3, 1, 0, 0, 1},
      {4, 1, 0, 0, 2},
      {4, 0, 1, 0, 1},
      {5, 0, 0, 1, 1},
      {5, 1, 0, 0, 2},
      {6, 1, 0, 0, 3},
      {6, 1, 1, 0, 1},
      {6, 0, 0, 1, 3},
      {6, -1, 0, 0, 3},
      {6, 0, 1, -1, 1},
      {6, 1, 0, 1, 1},
      {1, 0, 0, 0, 1},
      // Types outside 0..6 (possible from a database record) count as P.
      {7, 1, 0, 0, 1},
      {-1, 1, 0, 0, 1},
      {1000, 1, 1, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentringMultiplier(c.lattice, c.h, c.k, c.l), c.n)
        << c.lattice << " (" << c.h << c.k << c.l << ")";
}

TEST(Crystal, PeriodFactor) {
  struct Case {
    char letter;
    TVec3 uvw;
    bool hexagonal;
    float factor;
  };
  const float third = 1.0f / 3;
  const Case cases[] = {
      {'P', {1, 1, 1}, false, 1},     {'F', {-1, 0, 0}, false, 1},    {'F', {1, 1, 0}, false, 0.5f},
      {'F', {1, 1, 2}, false, 0.5f},  {'I', {1, -1, 1}, false, 0.5f}, {'I', {1, 1, 0}, false, 1},
      {'C', {1, 1, 0}, false, 0.5f},  {'C', {0, 0, 1}, false, 1},     {'C', {1, 1, 1}, false, 1},
      {'C', {1, 1, 2}, false, 0.5f},  {'A', {0, 1, 1}, false, 0.5f},  {'A', {1, 1, 1}, false, 1},
      {'B', {1, 0, 1}, false, 0.5f},  {'B', {1, 1, 0}, false, 1},     {'R', {2, 1, 1}, true, third},
      {'R', {-1, 1, 1}, true, third}, {'R', {1, 0, 0}, true, 1},      {'R', {2, 1, 1}, false, 1},
  };
  for (const Case& c : cases) {
    // PeriodFactor takes just the letter; the direction and the axes flag come from these globals.
    IndexValues[1] = c.uvw;
    HexagonalAxes = c.hexagonal;
    EXPECT_FLOAT_EQ(PeriodFactor(c.letter), c.factor)
        << c.letter << " [" << c.uvw.X << c.uvw.Y << c.uvw.Z << "]";
  }
  // The flag is global and would otherwise carry over into later tests.
  HexagonalAxes = false;
}

TEST(Crystal, RotationsTurnOppositeWays) {
  TMat3 r3, r_axis;
  AxisRotation(3, 90, r3);
  EXPECT_NEAR(r3(1, 2), 1, 1e-7);
  EXPECT_NEAR(r3(2, 1), -1, 1e-7);
  EXPECT_EQ(r3(3, 3), 1);
  // The axis has length 2, so this also needs AxisAngleRotation to normalise it. The transpose of
  // a rotation is its inverse, which shows that the two functions turn in opposite senses.
  AxisAngleRotation(0, 0, 2, 90, r_axis);
  TransposeMat3(r_axis);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(r_axis(i, j), r3(i, j), 1e-6);

  // A turn of 120 degrees about [111] permutes the axes.
  TMat3 r;
  AxisAngleRotation(1, 1, 1, 120, r);
  TVec3 x;
  MulMat3Vec3(r, TVec3{1, 0, 0}, x);
  EXPECT_NEAR(x.X, 0, 1e-6);
  EXPECT_NEAR(x.Y, 1, 1e-6);
  EXPECT_NEAR(x.Z, 0, 1e-6);

  AxisRotation(1, 30, r);
  EXPECT_EQ(r(1, 1), 1);
  EXPECT_NEAR(r(2, 3), 0.5, 1e-7);

  AxisAngleRotation(0, 0, 0, 45, r);  // zero axis: no turn
  TMat3 unit;
  SetIdentityMat3(unit);
  EXPECT_TRUE(SameMat3(r, unit));
}

}  // namespace
