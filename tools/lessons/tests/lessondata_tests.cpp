/*
 * Holds the lessons' data files to two standards: the generators must reproduce the committed
 * bytes exactly, and the committed numbers must mean what the lessons take them to mean. Matrices
 * and model travel from DataFile through Lines and Numbers into CommittedMatrices or
 * CommittedModel, and the tests then check geometry, group structure and connections against
 * tables written out here. Numbers in those tables count from 1, so lookups subtract one, and
 * tests assert the sizes before they index. The help tests also feed made-up sources to the
 * converter to pin down its output and its refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

#include "tests/support/files.h"
#include "tests/support/intmatrix.h"
#include "tools/lessons/lessondata.h"

namespace {

// Splits a file into its CR LF terminated lines; fails on a lone CR or LF.
std::vector<std::string> Lines(const std::string& bytes) {
  // Empty lines are kept: "a\r\n\r\n" gives "a" and "". A missing terminator records a failure and
  // ends the scan with the lines found so far. EXPECT is used because the ASSERT macros need a
  // function returning void.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos);
    EXPECT_NE(std::string::npos, end) << "last line without CR LF";
    if (end == std::string::npos) break;
    std::string line = bytes.substr(pos, end - pos);
    // The search for CR LF skips over a lone CR or LF, which would then be hidden inside the line.
    // The printed number is size() + 1 because this line is not stored yet.
    EXPECT_EQ(std::string::npos, line.find_first_of("\r\n")) << "line " << lines.size() + 1;
    lines.push_back(line);
    pos = end + 2;
  }
  return lines;
}

// Reads the blank-separated numbers of a line; fails on anything else.
std::vector<double> Numbers(const std::string& line) {
  // A line of blanks gives an empty vector. A minus sign separates numbers as well as a blank
  // does, since strtod stops in front of it: "1.5-2" reads as 1.5 and -2.
  std::vector<double> numbers;
  const char* p = line.c_str();
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    char* end = nullptr;
    numbers.push_back(std::strtod(p, &end));
    EXPECT_NE(p, end) << "not a number: " << line;
    // When strtod consumes nothing it leaves end at p, and without this break the loop would never
    // advance. The 0 it returned is already in the list, but the failure has been recorded.
    if (p == end) break;
    p = end;
  }
  return numbers;
}

int Determinant(const IntMatrix& m) {
  // Expansion along the first row. Everything stays in integers, so callers can compare the result
  // with 1 or -1 exactly.
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The symmetry matrices as the lessons read them from the committed file.
std::vector<IntMatrix> CommittedMatrices() {
  // Matrix number n ends up at index n - 1. A malformed line is skipped and would shift the
  // numbers after it, which is why the tests assert a count of 64 before they look anything up.
  std::vector<IntMatrix> matrices;
  for (const std::string& line : Lines(DataFile("MATSYM.QEL"))) {
    const std::vector<double> v = Numbers(line);
    EXPECT_EQ(9u, v.size()) << line;
    if (v.size() != 9) continue;
    IntMatrix m{};
    for (int k = 0; k < 9; ++k) {
      // Checked before the conversion, because int() would quietly turn 0.5 into 0.
      EXPECT_EQ(v[k], std::round(v[k])) << line;
      // The nine numbers run row by row: k = 5 goes to row 1, column 2.
      m[k / 3][k % 3] = int(v[k]);
    }
    matrices.push_back(m);
  }
  return matrices;
}

TEST(Matsym, ToolReproducesCommittedFile) {
  // A comparison of whole files, so order, spacing and line ends count as well as values. A change
  // to the generator needs the data file regenerated with it.
  EXPECT_EQ(lessondata::MatsymText(), DataFile("MATSYM.QEL"));
  const std::vector<IntMatrix> matrices = CommittedMatrices();
  ASSERT_EQ(64u, matrices.size());
  // All distinct, so that a product names exactly one number.
  std::set<IntMatrix> distinct(matrices.begin(), matrices.end());
  EXPECT_EQ(64u, distinct.size());
}

// What each number means: a rotation (det 1) or an improper operation
// (det -1: -R) of the given order about [uvw], in cubic or hexagonal axes;
// `turn` is the signed angle of R in degrees, anticlockwise positive.
struct Meaning {
  // The matrix number as the lessons use it, counted from 1.
  int number;
  // Selects the basis used to reach Cartesian axes: a and b at 120 degrees when true, the unit
  // axes when false.
  bool hexagonal;
  int det;
  // Indices in the matrix's own axes, not Cartesian ones, and not of unit length.
  std::array<int, 3> axis;
  // Describes R, not the matrix itself. Mirror 26 has det -1 and turn 180: R is diag(-1, -1, 1),
  // and minus R is diag(1, 1, -1), which reverses z.
  int turn;
};

// Numbers 1 to 48 are stated in cubic axes and 49 to 64 in hexagonal ones. For 1 and 2 the turn is
// 0, so the axis given there is just one of the many that R leaves fixed.
const Meaning kMeanings[] = {
    {1, false, 1, {0, 0, 1}, 0},
    {2, false, -1, {0, 0, 1}, 0},
    {3, false, 1, {0, 0, 1}, 180},
    {4, false, 1, {0, 1, 0}, 180},
    {5, false, 1, {1, 0, 0}, 180},
    {6, false, 1, {1, 1, 0}, 180},
    {7, false, 1, {1, 0, 1}, 180},
    {8, false, 1, {0, 1, 1}, 180},
    {9, false, 1, {-1, 1, 0}, 180},
    {10, false, 1, {-1, 0, 1}, 180},
    {11, false, 1, {0, -1, 1}, 180},
    {12, false, 1, {0, 0, 1}, 90},
    {13, false, 1, {0, 0, 1}, -90},
    {14, false, 1, {0, 1, 0}, 90},
    {15, false, 1, {0, 1, 0}, -90},
    {16, false, 1, {1, 0, 0}, 90},
    {17, false, 1, {1, 0, 0}, -90},
    {18, false, 1, {1, 1, 1}, 120},
    {19, false, 1, {1, 1, 1}, -120},
    {20, false, 1, {-1, 1, 1}, 120},
    {21, false, 1, {-1, 1, 1}, -120},
    {22, false, 1, {1, -1, 1}, 120},
    {23, false, 1, {1, -1, 1}, -120},
    {24, false, 1, {-1, -1, 1}, 120},
    {25, false, 1, {-1, -1, 1}, -120},
    // Mirrors: minus the 2-fold rotation about the normal.
    {26, false, -1, {0, 0, 1}, 180},
    {27, false, -1, {0, 1, 0}, 180},
    {28, false, -1, {1, 0, 0}, 180},
    {29, false, -1, {1, 1, 0}, 180},
    {30, false, -1, {1, 0, 1}, 180},
    {31, false, -1, {0, 1, 1}, 180},
    {32, false, -1, {-1, 1, 0}, 180},
    {33, false, -1, {-1, 0, 1}, 180},
    {34, false, -1, {0, -1, 1}, 180},
    {35, false, -1, {0, 0, 1}, 90},
    {36, false, -1, {0, 0, 1}, -90},
    {37, false, -1, {0, 1, 0}, 90},
    {38, false, -1, {0, 1, 0}, -90},
    {39, false, -1, {1, 0, 0}, 90},
    {40, false, -1, {1, 0, 0}, -90},
    {41, false, -1, {1, 1, 1}, 120},
    {42, false, -1, {1, 1, 1}, -120},
    {43, false, -1, {-1, 1, 1}, 120},
    {44, false, -1, {-1, 1, 1}, -120},
    {45, false, -1, {1, -1, 1}, 120},
    {46, false, -1, {1, -1, 1}, -120},
    {47, false, -1, {-1, -1, 1}, 120},
    {48, false, -1, {-1, -1, 1}, -120},
    {49, true, 1, {0, 0, 1}, 60},
    {50, true, 1, {0, 0, 1}, 120},
    {51, true, 1, {0, 0, 1}, -120},
    {52, true, 1, {0, 0, 1}, -60},
    {53, true, -1, {0, 0, 1}, 60},
    {54, true, -1, {0, 0, 1}, 120},
    {55, true, -1, {0, 0, 1}, -120},
    {56, true, -1, {0, 0, 1}, -60},
    {57, true, 1, {1, 0, 0}, 180},
    {58, true, 1, {2, 1, 0}, 180},
    {59, true, 1, {1, 2, 0}, 180},
    {60, true, 1, {0, 1, 0}, 180},
    {61, true, -1, {1, 0, 0}, 180},
    {62, true, -1, {1, 2, 0}, 180},
    {63, true, -1, {0, 1, 0}, 180},
    {64, true, -1, {2, 1, 0}, 180},
};

TEST(Matsym, EachNumberIsItsOperation) {
  const std::vector<IntMatrix> matrices = CommittedMatrices();
  ASSERT_EQ(64u, matrices.size());
  // The y component of the hexagonal b axis, which is (-1/2, sqrt(3)/2) when a is (1, 0).
  const double h = std::sqrt(3.0) / 2;
  for (const Meaning& m : kMeanings) {
    SCOPED_TRACE(m.number);
    const IntMatrix& s = matrices[m.number - 1];
    // The sign must be right before it is used below to strip the inversion; with a wrong one, the
    // later failures would only mislead.
    ASSERT_EQ(m.det, Determinant(s));
    // Negating a 3 x 3 matrix flips its determinant, so multiplying by det = -1 leaves a matrix of
    // determinant 1.
    IntMatrix r = s;  // the proper rotation part
    for (auto& row : r)
      for (int& v : row) v *= m.det;
    // Fixing a direction does not depend on the choice of axes, so this can be tested on the
    // integer matrix, exactly and without the change of basis.
    EXPECT_EQ(m.axis, Apply(r, m.axis)) << "axis not fixed";
    // In Cartesian axes the rotation part is orthogonal with trace
    // 1 + 2 cos(turn) and axial vector along sin(turn) * axis.
    const double b[3][3] = {{1, m.hexagonal ? -0.5 : 0, 0}, {0, m.hexagonal ? h : 1, 0}, {0, 0, 1}};
    // The inverse of b, written out by hand; change the two together. In the hexagonal case its
    // upper entry is 0.5 / h = 1 / sqrt(3).
    double binv[3][3] = {
        {1, m.hexagonal ? 1 / std::sqrt(3.0) : 0, 0}, {0, m.hexagonal ? 1 / h : 1, 0}, {0, 0, 1}};
    double q[3][3] = {};
    // Forms q = b r binv: binv takes Cartesian components to lattice ones, r acts on them, and b
    // takes the result back. For cubic axes both are the identity and q equals r.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < 3; ++l) q[i][j] += b[i][k] * r[k][l] * binv[l][j];
    // Columns must be unit vectors at right angles. A hexagonal matrix passes only after the
    // change of basis: the integer matrix for number 50 is not orthogonal itself.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        double dot = 0;
        for (int k = 0; k < 3; ++k) dot += q[k][i] * q[k][j];
        EXPECT_NEAR(i == j ? 1 : 0, dot, 1e-12) << "not orthogonal";
      }
    }
    const double turn = m.turn * std::numbers::pi / 180;
    // The trace gives the size of the angle but not its sign: 120 and -120 both give 1 + 2 (-1/2)
    // = 0. The axial vector below settles the sign.
    EXPECT_NEAR(1 + 2 * std::cos(turn), q[0][0] + q[1][1] + q[2][2], 1e-12);
    double axis[3] = {};
    // Takes the axis to Cartesian components. Hexagonal [120] becomes (1 - 2/2, 2 h, 0) = (0,
    // sqrt(3), 0).
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) axis[i] += b[i][j] * m.axis[j];
    const double axial[3] = {q[2][1] - q[1][2], q[0][2] - q[2][0], q[1][0] - q[0][1]};
    // Divides by the length because the indices are not normalised; [111] has length sqrt(3). For
    // a turn of 120 the result is about 1.732, for -120 about -1.732, and for 180 it is zero up to
    // rounding.
    const double along = (axial[0] * axis[0] + axial[1] * axis[1] + axial[2] * axis[2]) /
                         std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    EXPECT_NEAR(2 * std::sin(turn), along, 1e-12) << "wrong sense";
  }
}

// The point groups as lists of matrix numbers, with their orders.
struct GroupRow {
  // Used to name the failing group in the trace; no lookup depends on it.
  const char* symbol;
  // Stated apart from the list, so that a number dropped from or added to ops is noticed.
  int order;
  // Matrix numbers counted from 1. Their order is of no consequence, since the test collects the
  // matrices in a set.
  std::vector<int> ops;
};

std::vector<GroupRow> PointGroupRows() {
  // The largest cubic group is the whole run 1 to 48, so it is generated. The trigonal and
  // hexagonal rows combine 49 to 64 with earlier numbers such as 3 and 6, whose integer matrices
  // serve in hexagonal axes too.
  std::vector<int> m3m;
  for (int i = 1; i <= 48; ++i) m3m.push_back(i);
  return {
      {"1", 1, {1}},
      {"-1", 2, {1, 2}},
      {"2", 2, {1, 3}},
      {"m", 2, {1, 26}},
      {"2/m", 4, {1, 2, 3, 26}},
      {"222", 4, {1, 3, 4, 5}},
      {"mm2", 4, {1, 3, 27, 28}},
      {"mmm", 8, {1, 2, 3, 4, 5, 26, 27, 28}},
      {"4", 4, {1, 3, 12, 13}},
      {"-4", 4, {1, 3, 35, 36}},
      {"4/m", 8, {1, 2, 3, 12, 13, 26, 35, 36}},
      {"422", 8, {1, 3, 4, 5, 6, 9, 12, 13}},
      {"4mm", 8, {1, 3, 12, 13, 27, 28, 29, 32}},
      {"-42m", 8, {1, 3, 4, 5, 29, 32, 35, 36}},
      {"4/mmm", 16, {1, 2, 3, 4, 5, 6, 9, 12, 13, 26, 27, 28, 29, 32, 35, 36}},
      {"3", 3, {1, 50, 51}},
      {"-3", 6, {1, 2, 50, 51, 54, 55}},
      {"3m", 6, {1, 29, 50, 51, 61, 63}},
      {"32", 6, {1, 6, 50, 51, 57, 60}},
      {"-3m", 12, {1, 2, 6, 29, 50, 51, 54, 55, 57, 60, 61, 63}},
      {"6", 6, {1, 3, 49, 50, 51, 52}},
      {"-6", 6, {1, 26, 50, 51, 53, 56}},
      {"6/m", 12, {1, 2, 3, 26, 49, 50, 51, 52, 53, 54, 55, 56}},
      {"6mm", 12, {1, 3, 29, 32, 49, 50, 51, 52, 61, 62, 63, 64}},
      {"-6m2", 12, {1, 6, 26, 32, 50, 51, 53, 56, 57, 60, 62, 64}},
      {"622", 12, {1, 3, 6, 9, 49, 50, 51, 52, 57, 58, 59, 60}},
      {"6/mmm", 24, {1,  2,  3,  6,  9,  26, 29, 32, 49, 50, 51, 52,
                     53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64}},
      {"23", 12, {1, 3, 4, 5, 18, 19, 20, 21, 22, 23, 24, 25}},
      {"m3", 24, {1,  2,  3,  4,  5,  18, 19, 20, 21, 22, 23, 24,
                  25, 26, 27, 28, 41, 42, 43, 44, 45, 46, 47, 48}},
      {"-43m", 24, {1,  3,  4,  5,  18, 19, 20, 21, 22, 23, 24, 25,
                    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}},
      {"432", 24, {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
      {"m3m", 48, m3m},
  };
}

TEST(Matsym, PointGroupRowsAreClosedWithTheirOrder) {
  const std::vector<IntMatrix> matrices = CommittedMatrices();
  ASSERT_EQ(64u, matrices.size());
  for (const GroupRow& row : PointGroupRows()) {
    SCOPED_TRACE(row.symbol);
    std::set<IntMatrix> group;
    // The set drops repeats, so a number listed twice gives the right ops.size() but too small a
    // group, and the second size check below catches it.
    for (int n : row.ops) group.insert(matrices[n - 1]);
    EXPECT_EQ(size_t(row.order), row.ops.size());
    EXPECT_EQ(size_t(row.order), group.size());
    EXPECT_TRUE(group.count(matrices[0])) << "no identity";
    // Closure is enough for a group here: in a finite set of invertible matrices closed under
    // products, the inverses are powers of the members. The largest row takes 48 x 48 = 2304
    // products.
    for (const IntMatrix& a : group)
      for (const IntMatrix& b : group) EXPECT_TRUE(group.count(Product(a, b))) << "not closed";
  }
}

// The symmetry elements the point-group lessons show for the matrices, as
// kind and indices: 0 the centre; n > 0 an n-fold axis [uvw]; -n the -n
// axis [uvw]; 7 the mirror plane (hkl).
struct Element {
  // For kind 7 the three indices are those of the plane, not of a direction, which matters in
  // hexagonal axes.
  int kind, u, v, w;
};
// Rows are counted from 1 in the choice pairs. Matrix 61, minus the 2-fold rotation about
// hexagonal [100], belongs to row 41, the plane (-2 1 0): it holds [120], which is perpendicular
// to [100].
const Element kElementRows[42] = {
    {0, 0, 0, 0},  {1, 0, 0, 1},   {2, 0, 0, 1},   {2, 0, 1, 0},    {2, 1, 0, 0},  {2, 1, 1, 0},
    {2, 1, 0, 1},  {2, 0, 1, 1},   {2, -1, 1, 0},  {2, -1, 0, 1},   {2, 0, -1, 1}, {4, 0, 0, 1},
    {4, 0, 1, 0},  {4, 1, 0, 0},   {3, 1, 1, 1},   {3, -1, 1, 1},   {3, 1, -1, 1}, {3, -1, -1, 1},
    {7, 0, 0, 1},  {7, 0, 1, 0},   {7, 1, 0, 0},   {7, 1, 1, 0},    {7, 1, 0, 1},  {7, 0, 1, 1},
    {7, -1, 1, 0}, {7, -1, 0, 1},  {7, 0, -1, 1},  {-4, 0, 0, 1},   {-4, 0, 1, 0}, {-4, 1, 0, 0},
    {-3, 1, 1, 1}, {-3, -1, 1, 1}, {-3, 1, -1, 1}, {-3, -1, -1, 1}, {3, 0, 0, 1},  {6, 0, 0, 1},
    {-3, 0, 0, 1}, {-6, 0, 0, 1},  {2, 2, 1, 0},   {2, 1, 2, 0},    {7, -2, 1, 0}, {7, 1, -2, 0},
};

// The generation lesson's choice lists: (matrix number, element row) pairs.
const std::pair<int, int> kChoicePairs[] = {
    {1, 2},   {3, 3},   {50, 35}, {54, 37}, {12, 12}, {35, 28}, {49, 36}, {53, 38}, {2, 1},
    {26, 19}, {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11},
    {14, 13}, {16, 14}, {18, 15}, {20, 16}, {22, 17}, {24, 18}, {41, 31}, {43, 32}, {45, 33},
    {47, 34}, {27, 20}, {28, 21}, {29, 22}, {30, 23}, {31, 24}, {32, 25}, {33, 26}, {34, 27},
    {57, 5},  {60, 4},  {61, 41}, {63, 42}, {58, 39}, {59, 40}, {64, 21}, {62, 20},
};

// Finds the smallest n up to 6 for which the nth power is the identity, and returns 0 if there is
// none. Matrix 12, a quarter turn, gives 4 and a mirror gives 2.
int RotationOrder(const IntMatrix& m) {
  const IntMatrix identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  IntMatrix power = m;
  for (int n = 1; n <= 6; ++n) {
    // At this point power holds the nth power of m, so the identity itself returns 1.
    if (power == identity) return n;
    power = Product(power, m);
  }
  return 0;
}

TEST(Matsym, ChoiceListsOfferTheElementsTheyShow) {
  const std::vector<IntMatrix> matrices = CommittedMatrices();
  ASSERT_EQ(64u, matrices.size());
  for (const auto& [number, row] : kChoicePairs) {
    SCOPED_TRACE(testing::Message() << "matrix " << number << ", element " << row);
    const IntMatrix& s = matrices[number - 1];
    const Element& e = kElementRows[row - 1];
    const std::array<int, 3> uvw{e.u, e.v, e.w};
    // An element of kind -n is minus an n-fold rotation, so the order has to be taken from the
    // negated matrix. Minus a 3-fold rotation has order 6 itself, not 3.
    IntMatrix minus = s;
    for (auto& r : minus)
      for (int& v : r) v = -v;
    if (e.kind == 0) {
      // Order 1 means that the negated matrix is the identity, so the matrix is the inversion in
      // the centre.
      EXPECT_EQ(1, RotationOrder(minus));
    } else if (e.kind > 0 && e.kind < 7) {
      EXPECT_EQ(1, Determinant(s));
      // The identity comes through this branch as well: its element has kind 1, and its order is
      // 1.
      EXPECT_EQ(e.kind, RotationOrder(s));
      EXPECT_EQ(uvw, Apply(s, uvw));
    } else if (e.kind < 0) {
      EXPECT_EQ(-1, Determinant(s));
      // For matrix 35, shown as a -4 axis, the negated matrix is the quarter turn about [001],
      // with order 4.
      EXPECT_EQ(-e.kind, RotationOrder(minus));
      EXPECT_EQ(uvw, Apply(minus, uvw));
    } else {
      // A mirror fixes every direction of its plane (hu + kv + lw = 0).
      EXPECT_EQ(-1, Determinant(s));
      // Determinant -1 and order 2 leave two possibilities, a mirror or the centre. The fixed
      // directions below rule out the centre, which fixes nothing but the origin.
      EXPECT_EQ(2, RotationOrder(s));
      int fixed = 0;
      for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b)
          for (int c = -2; c <= 2; ++c) {
            const std::array<int, 3> d{a, b, c};
            // Skips directions outside the plane. The integer test is exact, and it holds in
            // hexagonal axes too, because plane and direction indices refer to the same basis.
            if (e.u * a + e.v * b + e.w * c != 0) continue;
            EXPECT_EQ(d, Apply(s, d));
            ++fixed;
          }
      // Makes sure the loop really tested a plane. The origin counts as well: (001) has 5 x 5 = 25
      // directions in the range, and (-2 1 0) has 3 x 5 = 15.
      EXPECT_GT(fixed, 3);
    }
  }
}

// --- Model ---

struct ModelFiles {
  std::vector<std::array<double, 3>> points;  // index 0 is point 1
  // From point, to point, line style, thickness and colour, in the order of the file. Index 0 is
  // connection 1, and the two point numbers also count from 1.
  std::vector<std::array<int, 5>> connections;
};

// Reads the files back instead of calling the generator, so the tests below judge the data the
// lessons load. Malformed lines are reported and left out, which would shift the later numbers.
ModelFiles CommittedModel() {
  ModelFiles model;
  for (const std::string& line : Lines(DataFile("XYZPNT.QEL"))) {
    const std::vector<double> v = Numbers(line);
    EXPECT_EQ(3u, v.size()) << line;
    if (v.size() == 3) model.points.push_back({v[0], v[1], v[2]});
  }
  for (const std::string& line : Lines(DataFile("XYZCON.QEL"))) {
    const std::vector<double> v = Numbers(line);
    EXPECT_EQ(5u, v.size()) << line;
    if (v.size() != 5) continue;
    std::array<int, 5> c{};
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(v[k], std::round(v[k])) << "not an integer: " << line;
      c[k] = int(v[k]);
    }
    model.connections.push_back(c);
  }
  return model;
}

TEST(Model, ToolReproducesCommittedFiles) {
  // Coordinates are compared as printed text with four decimals, so the width and rounding of the
  // format are part of what must match.
  EXPECT_EQ(lessondata::ModelPointsText(), DataFile("XYZPNT.QEL"));
  EXPECT_EQ(lessondata::ModelConnectionsText(), DataFile("XYZCON.QEL"));
}

TEST(Model, RangesExistAndLeaveRoomForTheLessons) {
  const ModelFiles model = CommittedModel();
  const int points = int(model.points.size()), connections = int(model.connections.size());
  // Highest numbers the lessons address.
  EXPECT_GE(points, 219);
  // A floor, not an exact count: entries may be appended after these, within the limits checked
  // below, but the existing numbers have to stay.
  EXPECT_GE(connections, 190);
  // Tables of 500; work entries follow the loaded ones. The largest need is
  // the 3D reciprocal lattice: 48 points and 36 connections.
  const int first_work_point = points + 1, first_work_connection = connections + 1;
  // With 219 points loaded the work entries start at 220, and 220 + 48 = 268 leaves ample room.
  // Points added to the model use up this margin.
  EXPECT_LE(first_work_point + 48, 500);
  EXPECT_LE(first_work_connection + 36, 500);
}

TEST(Model, ConnectionsNameExistingPoints) {
  const ModelFiles model = CommittedModel();
  for (size_t i = 0; i < model.connections.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const auto& c = model.connections[i];
    // Point numbers count from 1, so 0 is as wrong as a number beyond the last point.
    EXPECT_GE(c[0], 1);
    EXPECT_LE(c[0], int(model.points.size()));
    EXPECT_GE(c[1], 1);
    EXPECT_LE(c[1], int(model.points.size()));
    // A connection from a point to itself would have no length and draw no line.
    EXPECT_NE(c[0], c[1]);
    EXPECT_TRUE(c[2] >= 0 && c[2] <= 4) << "line style";
    EXPECT_TRUE(c[3] == 1 || c[3] == 3) << "thickness";
    EXPECT_TRUE(c[4] >= 0 && c[4] <= 15) << "colour";
  }
}

using P3 = std::array<double, 3>;

// Point n is at index n - 1. The at() call throws for a number out of range, including 0, instead
// of reading beyond the vector.
P3 Pt(const ModelFiles& m, int n) { return m.points.at(n - 1); }
P3 Mid(const P3& a, const P3& b) {
  return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}

TEST(Model, PointsHaveTheirRoles) {
  const ModelFiles m = CommittedModel();
  // Stops the test here if points are missing, since the lookups below go up to number 219.
  ASSERT_GE(m.points.size(), 219u);
  EXPECT_EQ((P3{0, 0, 0}), Pt(m, 1));
  // Axis tips 2, 4, 6 and ends 3, 5, 7 reach at least 1.2 (the stereogram
  // windows are fitted to them).
  for (int axis = 0; axis < 3; ++axis) {
    // Tips are the even numbers and ends the odd ones after them: axis 0 uses 2 and 3, axis 1 uses
    // 4 and 5, axis 2 uses 6 and 7.
    const P3 tip = Pt(m, 2 + 2 * axis), end = Pt(m, 3 + 2 * axis);
    EXPECT_GE(tip[axis], 1.2);
    EXPECT_LE(end[axis], -1.2);
    for (int k = 0; k < 3; ++k) {
      if (k != axis) {
        EXPECT_EQ(0, tip[k] + end[k]);
      }
    }
  }
  // Construction cell: a cube about the origin inside the unit sphere, with
  // the half edges along x, y, z from (20 + 26) / 2, (20 + 25) / 2, (20 + 24) / 2.
  const P3 a = Mid(Pt(m, 20), Pt(m, 26)), b = Mid(Pt(m, 20), Pt(m, 25)),
           c = Mid(Pt(m, 20), Pt(m, 24));
  // From here a[0] stands for the half edge, 0.5 in the model. Halves are exact in binary, so the
  // comparisons with b, c and the corners need no tolerance.
  EXPECT_GT(a[0], 0);
  EXPECT_EQ(0, a[1]);
  EXPECT_EQ(0, a[2]);
  EXPECT_EQ((P3{0, a[0], 0}), b);
  EXPECT_EQ((P3{0, 0, a[0]}), c);
  std::set<P3> corners;
  for (int n = 20; n <= 27; ++n) {
    const P3 p = Pt(m, n);
    corners.insert(p);
    for (double v : p) EXPECT_EQ(a[0], std::fabs(v));
    // The squared distance of a corner from the origin, 3 x 0.25 = 0.75, has to stay below 1 to
    // keep the cube inside the unit sphere.
    EXPECT_LT(3 * a[0] * a[0], 1);
  }
  // Together with the test on the absolute values this proves a complete cube: there are eight
  // ways to choose three signs, and all eight points differ.
  EXPECT_EQ(8u, corners.size());
  // Element scenes: the vertical axis, plates pierced at their centres.
  EXPECT_EQ(0, Pt(m, 32)[0] + Pt(m, 32)[1]);
  EXPECT_LT(Pt(m, 32)[2], 0);
  EXPECT_EQ((P3{0, 0, -Pt(m, 32)[2]}), Pt(m, 33));
  // First numbers of the three plates. Four corners are followed by the centre, so the fifth point
  // must be their mean and lie on the z axis at the height of the plate.
  for (int first : {36, 41, 46}) {
    P3 mean{};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 3; ++i) mean[i] += Pt(m, first + k)[i] / 4;
    EXPECT_EQ(mean, Pt(m, first + 4)) << first;
    EXPECT_EQ((P3{0, 0, Pt(m, first)[2]}), Pt(m, first + 4)) << first;
  }
  // Mirror scene: corners and marks in z = 0, the marks under the motifs.
  for (int n = 52; n <= 57; ++n) EXPECT_EQ(0, Pt(m, n)[2]) << n;
  // Point 56 is the foot of motif base 34, and 57 that of 51. Moving a base in x or y means moving
  // its foot too.
  EXPECT_EQ((P3{Pt(m, 34)[0], Pt(m, 34)[1], 0}), Pt(m, 56));
  EXPECT_EQ((P3{Pt(m, 51)[0], Pt(m, 51)[1], 0}), Pt(m, 57));
  // Glide cell: 64 the origin, 65, 66, 68 the ends of a, b, c.
  EXPECT_EQ((P3{0, 0, 0}), Pt(m, 64));
  EXPECT_GT(Pt(m, 65)[0], 0);
  EXPECT_GT(Pt(m, 66)[1], 0);
  EXPECT_GT(Pt(m, 68)[2], 0);
  // Indexing block: 27 nodes, the edge ends a, b, c at 139, 133, 131.
  EXPECT_EQ((P3{1, 0, 0}), Pt(m, 139));
  EXPECT_EQ((P3{0, 1, 0}), Pt(m, 133));
  EXPECT_EQ((P3{0, 0, 1}), Pt(m, 131));
  std::set<P3> block;
  for (int n = 117; n <= 143; ++n) block.insert(Pt(m, n));
  EXPECT_EQ(27u, block.size());
  // Direction block: the integer nodes 0..3, layers of 16 ordered by x.
  std::set<P3> nodes;
  for (int n = 144; n <= 207; ++n) {
    const P3 p = Pt(m, n);
    nodes.insert(p);
    // Integer division gives the layer: 144 to 159 are x = 0, and 160 starts x = 1.
    EXPECT_EQ((n - 144) / 16, p[0]) << n;
    for (double v : p) EXPECT_TRUE(v == 0 || v == 1 || v == 2 || v == 3) << n;
  }
  // The coordinates can take 4 x 4 x 4 = 64 combinations, so 64 different points mean that no node
  // is missing.
  EXPECT_EQ(64u, nodes.size());
  // Its four auxiliary points per axis lie near that axis.
  for (int axis = 0; axis < 3; ++axis) {
    for (int n = 208 + 4 * axis; n < 212 + 4 * axis; ++n) EXPECT_GT(Pt(m, n)[axis], 0) << n;
    // Just the tip must lie exactly on its axis; the remainder picks the two other coordinates.
    // The barbs stand a little to the side, so for them the loop above asks no more than a
    // positive component.
    EXPECT_EQ(0, Pt(m, 208 + 4 * axis)[(axis + 1) % 3]);
    EXPECT_EQ(0, Pt(m, 208 + 4 * axis)[(axis + 2) % 3]);
  }
}

TEST(Model, GlidePlanesAndVectorsLieInTheirMirrors) {
  const ModelFiles m = CommittedModel();
  const std::vector<IntMatrix> matrices = CommittedMatrices();
  ASSERT_EQ(64u, matrices.size());
  ASSERT_GE(m.points.size(), 116u);
  // Tells whether the matrix leaves the point where it is, that is, whether the point lies in the
  // mirror. The small tolerance allows for rounding in the sum.
  const auto fixed = [&](int matrix, const P3& p) {
    const IntMatrix& s = matrices[matrix - 1];
    for (int i = 0; i < 3; ++i) {
      double v = 0;
      for (int j = 0; j < 3; ++j) v += s[i][j] * p[j];
      if (std::fabs(v - p[i]) > 1e-12) return false;
    }
    return true;
  };
  struct Glide {
    // The first of four corner points, the number of the mirror matrix, and the glide kind, which
    // gives the vector's point: kind 5 uses 3 x 5 + 91 = 106.
    int corners, mirror, kind;
  };
  // Kinds 2 and 4 share the plane at 82 and the mirror z = 0; they differ in the vector, point 97
  // against point 103.
  for (const Glide g :
       {Glide{78, 27, 1}, Glide{82, 26, 2}, Glide{86, 27, 3}, Glide{82, 26, 4}, Glide{90, 32, 5}}) {
    SCOPED_TRACE(g.kind);
    for (int n = g.corners; n < g.corners + 4; ++n) EXPECT_TRUE(fixed(g.mirror, Pt(m, n))) << n;
    EXPECT_TRUE(fixed(g.mirror, Pt(m, 3 * g.kind + 91))) << "glide vector off the plane";
  }
  // The mirror scene's mirror is matrix 26.
  for (int n = 52; n <= 57; ++n) EXPECT_TRUE(fixed(26, Pt(m, n))) << n;
}

TEST(Model, ConnectionGroupsDrawTheirFigures) {
  const ModelFiles m = CommittedModel();
  // The conn lookup below indexes without a range check, so the test must stop here if connections
  // are missing.
  ASSERT_GE(m.connections.size(), 190u);
  const auto conn = [&](int n) { return m.connections[n - 1]; };
  const auto length = [&](int n) {
    const P3 a = Pt(m, conn(n)[0]), b = Pt(m, conn(n)[1]);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  };
  // 1..3 the axes from end to tip; 4..15 the barbs at the tips.
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ((std::array<int, 2>{1 + 2 * n, 2 * n}), (std::array<int, 2>{conn(n)[0], conn(n)[1]}));
  // Barbs come in fours per tip: 4 to 7 start at point 2, 8 to 11 at point 4, and 12 to 15 at
  // point 6.
  for (int n = 4; n <= 15; ++n) EXPECT_EQ(2 + 2 * ((n - 4) / 4), conn(n)[0]) << n;
  // 16..27 the twelve edges of the construction cube.
  std::set<std::pair<int, int>> edges;
  for (int n = 16; n <= 27; ++n) {
    const auto c = conn(n);
    EXPECT_TRUE(c[0] >= 20 && c[0] <= 27 && c[1] >= 20 && c[1] <= 27) << n;
    // Twice the half edge, which is 1. A face diagonal between two corners would measure about
    // 1.414 and fail.
    EXPECT_DOUBLE_EQ(2 * Pt(m, 20)[0], length(n)) << n;
    // The smaller number goes first so that an edge drawn twice in opposite directions counts
    // once. Twelve different pairs of edge length are then all the edges of the cube.
    edges.insert({std::min(c[0], c[1]), std::max(c[0], c[1])});
  }
  EXPECT_EQ(12u, edges.size());
  // 65..101 within the indexing block, 102..181 within the direction block.
  for (int n = 65; n <= 101; ++n)
    for (int k : {0, 1}) EXPECT_TRUE(conn(n)[k] >= 117 && conn(n)[k] <= 143) << n;
  for (int n = 102; n <= 181; ++n)
    for (int k : {0, 1}) EXPECT_TRUE(conn(n)[k] >= 144 && conn(n)[k] <= 207) << n;
  // Three lines for each of the three arrow heads: two barbs from the tip and the line that joins
  // the barb ends.
  for (int n = 182; n <= 190; ++n)
    for (int k : {0, 1}) EXPECT_TRUE(conn(n)[k] >= 208 && conn(n)[k] <= 219) << n;
  // 50..64: three per glide kind, the first from the cell origin to t.
  for (int kind = 1; kind <= 5; ++kind) {
    // Kind 1 has its shaft at connection 50, from 64 to point 94; kind 5 has it at 62, from 64 to
    // point 106.
    EXPECT_EQ(64, conn(3 * kind + 47)[0]);
    EXPECT_EQ(3 * kind + 91, conn(3 * kind + 47)[1]);
  }
}

// --- Help ---

TEST(Help, ToolReproducesCommittedFile) {
  std::string error;
  // The converter reports trouble through error and returns the bytes, so both are checked: no
  // message, and the same bytes as the committed file.
  const std::string bytes = lessondata::HelpFileBytes(ReadFile(VORD_HELP_SOURCE), error);
  EXPECT_EQ("", error);
  EXPECT_EQ(bytes, DataFile("HELP.QEL"));
}

TEST(Help, FileHoldsAllTopicsInShowableLines) {
  const std::vector<std::string> lines = Lines(DataFile("HELP.QEL"));
  int total = 0;
  for (int count : lessondata::kHelpLineCounts) total += count;
  // The total is stated as well as summed, so a change in the line count of one topic shows up
  // here even if file and table still agree.
  EXPECT_EQ(251, total);
  EXPECT_EQ(size_t(total), lines.size());
  // The same 18 bytes that the conversion test below expects for the Polish letters, small ones
  // first; a letter added to one list belongs in the other.
  const std::set<uint8_t> polish = {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                    0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x88, 0xA0, 0xA1};
  for (size_t i = 0; i < lines.size(); ++i) {
    // Counts bytes, which here equals characters, because the converted text uses one byte for
    // each.
    EXPECT_LE(lines[i].size(), 34u) << "line " << i + 1;
    for (char ch : lines[i]) {
      // Where char is signed, a byte such as 0x86 would be negative and fail the range tests,
      // hence the cast.
      const uint8_t b = uint8_t(ch);
      // Never Ctrl-Z (0x1A): the lessons' reader would stop there.
      EXPECT_TRUE((b >= 0x20 && b < 0x7F) || b == 0x10 || b == 0x11 || b == 0x18 || b == 0x19 ||
                  polish.count(b))
          << "line " << i + 1 << " byte " << int(b);
    }
  }
}

// A source of 31 topics with the right line counts; `first` is line 1 of
// topic 0.
std::string HelpSource(const std::string& first, int extra_lines_in_topic_5 = 0) {
  // The leading remark and the blank line after every text line must not count as help text; the
  // sources built here pass the line count check with them in place.
  std::string s = "# test\n";
  for (int t = 0; t < 31; ++t) {
    s += "@topic " + std::to_string(t) + "\n";
    // The extra lines may be negative: 1 gives topic 5 a line too many and -1 one too few, both of
    // which the converter has to refuse.
    const int lines = lessondata::kHelpLineCounts[t] + (t == 5 ? extra_lines_in_topic_5 : 0);
    for (int i = 0; i < lines; ++i) s += (t == 0 && i == 0 ? first : "tekst") + "\n\n";
  }
  return s;
}

TEST(Help, ConversionWritesMazoviaAndRefusesFaults) {
  std::string error;
  const std::string bytes =
      lessondata::HelpFileBytes(HelpSource("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ ↑↓→← ~"), error);
  ASSERT_EQ("", error);
  const std::string expected =
      "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7 \x8F\x95\x90\x9C\xA5\xA3\x88\xA0\xA1 "
      "\x18\x19\x10\x11 ~\r\n";
  // Just the beginning is compared, since the rest is filler. The "~" inside a longer line is kept
  // as it is.
  EXPECT_EQ(expected, bytes.substr(0, expected.size()));
  // "~" alone is an empty line; trailing blanks are dropped.
  EXPECT_EQ("\r\n", lessondata::HelpFileBytes(HelpSource("~"), error).substr(0, 2));
  EXPECT_EQ("ab\r\n", lessondata::HelpFileBytes(HelpSource("ab   "), error).substr(0, 4));

  // Sources the converter must refuse, one fault in each. The last one is cut off before topic 30,
  // leaving topics 0 to 29 intact.
  const struct {
    std::string source;
    const char* why;
  } faults[] = {
      {HelpSource(std::string(35, 'x')), "line too long"},
      {HelpSource("é"), "letter outside the code page"},
      {HelpSource("\xC5"), "broken UTF-8"},
      {HelpSource("x", 1), "wrong line count"},
      {HelpSource("x", -1), "wrong line count"},
      {"@topic 1\nx\n", "topic out of order"},
      {"x\n", "text before the first topic"},
      {HelpSource("x").substr(0, HelpSource("x").find("@topic 30")), "topic missing"},
  };
  for (const auto& f : faults) {
    // On a fault the result must be empty, so that no partly converted file can be taken for a
    // good one.
    EXPECT_EQ("", lessondata::HelpFileBytes(f.source, error)) << f.why;
    EXPECT_NE("", error) << f.why;
  }
  // Within 34 characters a Polish letter counts as one.
  EXPECT_NE("", lessondata::HelpFileBytes(HelpSource(std::string(34, 'x')), error));
  // The loop above leaves a message in error, so this also requires a successful conversion to
  // clear it.
  EXPECT_EQ("", error);
  // In UTF-8 this line has 35 bytes, 33 for the x's and two for the last letter, but it is 34
  // characters long and so must be accepted.
  EXPECT_NE("", lessondata::HelpFileBytes(HelpSource(std::string(33, 'x') + "ż"), error));
  EXPECT_EQ("", error);
}

}  // namespace
