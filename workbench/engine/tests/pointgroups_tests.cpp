/*
 * Checks the symmetry operations, the point groups built from them and the crystal faces they
 * generate. BuildPointOperations fills a table of 36 rotations, and numbers 37 to 72 stand for the
 * same rotations combined with the inversion. LoadPointGroups reads from pntgroup.dat which
 * numbers belong to a group, and GenerateEquivalentFaces applies them to a face and appends the
 * distinct results to FaceIndices. The tables are global, so tests that use the operations build
 * them first, and tests of the file run in a scratch folder. The icosahedral rotations are a
 * separate set of real-valued matrices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

#include "tests/support/intmatrix.h"
#include "tests/support/scratch.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/engine/tests/engine_test.h"

using namespace enginetest;

namespace {

// Copies an operation into the test's integer matrix type, which can be compared exactly and
// multiplied.
IntMatrix Matrix(const TPointOperation& op) {
  IntMatrix m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = op.m[i][j];
  return m;
}

// Operation 1..72 as an integer matrix.
IntMatrix Operation(int n) {
  // Numbers above 36 take the rotation 36 places lower and negate it: 40 uses rotation 4,
  // diag(-1,-1,1), and gives the mirror diag(1,1,-1).
  IntMatrix m = Matrix(PointOperations[n <= 36 ? n : n - 36]);
  if (n > 36)
    for (auto& row : m)
      for (int& e : row) e = -e;
  return m;
}

const IntMatrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Sets a = b and applies the cell at once, unlike the helper of the same name in enginetest, which
// only fills the texts.
void SetCell(const char* a, const char* c, const char* gamma) {
  SetDefaultCrystal();
  CellData.A = a;
  CellData.B = a;
  CellData.C = c;
  CellData.Gamma = gamma;
  // The default crystal is face-centred, so the type is set back to primitive.
  CellData.LatticeType = 0;
  ApplyCellDefinition();
}

// The operations as the rotations of the table come out, rows separated.
TEST(PointGroups, OperationTable) {
  // Entries 1 to 24 are the rotations of a cube; 25 to 36 are written in hexagonal axes. Some
  // matrices occur in both parts, such as the identity at 1 and 25 and the two-fold rotation about
  // z at 4 and 28, so a matrix alone does not tell which part it came from.
  static const IntMatrix kExpected[36] = {
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},    {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
      {{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},  {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
      {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}},   {{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}},
      {{{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}},   {{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}},
      {{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},   {{{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}},
      {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},    {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}},  {{{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}},
      {{{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}},  {{{0, -1, 0}, {0, 0, -1}, {1, 0, 0}}},
      {{{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}},  {{{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}},
      {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},   {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
      {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},   {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
      {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},   {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},    {{{1, 0, 0}, {1, -1, 0}, {0, 0, -1}}},
      {{{-1, 0, 0}, {-1, 1, 0}, {0, 0, -1}}}, {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
      {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}},   {{{1, -1, 0}, {0, -1, 0}, {0, 0, -1}}},
      {{{-1, 1, 0}, {0, 1, 0}, {0, 0, -1}}},  {{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}},
      {{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}},  {{{-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      {{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}},   {{{0, 1, 0}, {-1, 1, 0}, {0, 0, 1}}},
  };
  BuildPointOperations();
  for (int n = 1; n <= 36; ++n) EXPECT_EQ(Operation(n), kExpected[n - 1]) << "operation " << n;
  // The inversion, the mirror normal to z and -4 about z.
  EXPECT_EQ(Operation(37), IntMatrix({{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}));
  EXPECT_EQ(Operation(40), IntMatrix({{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}));
  EXPECT_EQ(Operation(59), IntMatrix({{{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}}));
}

// Two-fold axes in hexagonal axes: the one along Cartesian x is [210]; a,
// b and a + b are the axes of operations 30, 27 and 29.
TEST(PointGroups, HexagonalTwoFoldAxes) {
  BuildPointOperations();
  struct Case {
    int op;
    std::array<int, 3> axis;
  };
  static const Case kCases[] = {
      {26, {2, 1, 0}}, {27, {0, 1, 0}},  {29, {1, 1, 0}}, {30, {1, 0, 0}},
      {31, {1, 2, 0}}, {32, {1, -1, 0}}, {28, {0, 0, 1}},
  };
  // An axis is what its rotation leaves in place: operation 26 maps (2,1,0) to (2, 2 - 1, 0), the
  // same vector.
  for (const Case& c : kCases) EXPECT_EQ(Apply(Operation(c.op), c.axis), c.axis) << c.op;
  // The rotation by 120 degrees about z turned into hexagonal axes.
  TMat3 m;
  AxisAngleRotation(0, 0, 1, 120, m);
  // This must come before the rounding: the Cartesian matrix contains sin 120 = 0.866, which would
  // round to a wrong integer. In hexagonal axes the turn sends a to b and b to -a - b, so its
  // entries are whole numbers.
  ToHexagonalAxes(m);
  TPointOperation op;
  RoundToOperation(m, op);
  EXPECT_EQ(Matrix(op), Operation(33));
}

// A finite set of invertible matrices that contains the product of any two of its members is a
// group, so closure and size are enough to check here.
TEST(PointGroups, EveryRecordIsAClosedGroupOfItsOrder) {
  static const int kOrders[32] = {1, 2, 2, 2,  4, 4, 4,  8,  4,  4,  8,  8,  8,  8,  16, 3,
                                  6, 6, 6, 12, 6, 6, 12, 12, 12, 12, 24, 12, 24, 24, 24, 48};
  const ScratchFolder scratch({"pntgroup.dat"});
  BuildPointOperations();
  // Clears sets left by an earlier test, so that what is counted below comes from the file.
  PointGroupOps = {};
  LoadPointGroups();
  for (int g = 1; g <= 32; ++g) {
    // Groups 16 to 27 use the hexagonal operations, with 25 as their identity instead of 1.
    const bool hexagonal = g >= 16 && g <= 27;
    std::vector<int> ops;
    for (int n = 1; n <= 72; ++n)
      if (PointGroupOps[g].Contains(n)) ops.push_back(n);
    EXPECT_EQ(int(ops.size()), kOrders[g - 1]) << PointGroupSymbols[g].str();
    EXPECT_TRUE(PointGroupOps[g].Contains(hexagonal ? 25 : 1)) << g;
    for (int n : ops) {
      const int r = n <= 36 ? n : n - 36;
      // Because the two parts share matrices, the closure check could miss a number taken from the
      // wrong part; this one finds it.
      EXPECT_EQ(r >= 25, hexagonal) << "group " << g << " operation " << n;
    }
    for (int a : ops)
      for (int b : ops) {
        const IntMatrix p = Product(Operation(a), Operation(b));
        bool found = false;
        for (int n : ops) found = found || Operation(n) == p;
        EXPECT_TRUE(found) << "group " << g << ": " << a << " x " << b;
      }
  }
}

// Face counts that fix each group's orientation in the cell axes.
TEST(PointGroups, GroupOrientationInTheCellAxes) {
  struct Case {
    int group;
    TIndexTriple hkl;
    int faces;
  };
  // A face lying on a symmetry element has fewer images than the group has operations. In group 3
  // the two-fold axis along b leaves (010) in place, giving 1 face, but turns (100) over, giving
  // 2. The general face (321) in group 32 reaches the full 48.
  static const Case kCubicCell[] = {
      {3, {0, 1, 0}, 1},   // 2: pedion {010}
      {3, {1, 0, 0}, 2},   // 2: pinacoid {100}
      {4, {0, 1, 0}, 2},   // m: pinacoid {010}
      {7, {0, 0, 1}, 1},   // mm2: pedion {001}
      {14, {1, 0, 0}, 4},  // -4m: prism {100}
      {14, {1, 1, 1}, 4},  // -4m: tetragonal tetrahedron {111}
      {14, {1, 1, 0}, 4},  // -4m: prism {110}
      {14, {1, 0, 1}, 8},  // -4m: bipyramid {101}
      {32, {3, 2, 1}, 48},
  };
  // The indices are the three-index form of the symbols in the comments, where the third of the
  // four is -(h + k): {1, 1, 0} is {11-20}.
  static const Case kHexagonalCell[] = {
      {18, {1, 0, 0}, 6},   // 32: {10-10} hexagonal prism
      {18, {1, 1, 0}, 3},   // 32: {11-20} trigonal prism
      {19, {1, 0, 1}, 3},   // 3m: {10-11} trigonal pyramid
      {19, {1, 1, 1}, 6},   // 3m: {11-21} hexagonal pyramid
      {19, {1, 0, 0}, 3},   // 3m: {10-10} trigonal prism
      {26, {1, 0, 0}, 3},   // -6m: {10-10} trigonal prism
      {26, {1, 1, 0}, 6},   // -6m: {11-20} hexagonal prism
      {26, {1, 0, 1}, 6},   // -6m: {10-11} trigonal bipyramid
      {20, {2, 1, 0}, 12},  // -3m: {21-30} dihexagonal prism
      {27, {3, 2, 1}, 24},
  };
  const ScratchFolder scratch({"pntgroup.dat"});
  BuildPointOperations();
  LoadPointGroups();
  SetCell("4.0", "4.0", "90.0");
  for (const Case& c : kCubicCell)
    EXPECT_EQ(GenerateEquivalentFaces(c.hkl, Byte(c.group), 0), c.faces)
        << PointGroupSymbols[c.group].str() << " " << int(c.hkl.h) << int(c.hkl.k) << int(c.hkl.l);
  // Operations 25 to 36 have integer entries only in axes with a = b and gamma = 120, so the cell
  // changes before the hexagonal groups.
  SetCell("3.0", "5.0", "120.0");
  for (const Case& c : kHexagonalCell)
    EXPECT_EQ(GenerateEquivalentFaces(c.hkl, Byte(c.group), 0), c.faces)
        << PointGroupSymbols[c.group].str() << " " << int(c.hkl.h) << int(c.hkl.k) << int(c.hkl.l);
}

// The last argument is the number of FaceIndices entries already in use: new faces start one place
// after it, and the return value counts only those added.
TEST(PointGroups, EquivalentFacesAppendAfterEarlierForms) {
  BuildPointOperations();
  SetCell("4.0", "4.0", "90.0");
  // The groups are set by hand, so this part needs no data file: group 1 holds the identity, group
  // 2 the identity and the inversion.
  PointGroupOps = {};
  PointGroupOps[1].Include(1);
  PointGroupOps[2].Include(1);
  PointGroupOps[2].Include(37);
  const TIndexTriple hkl{1, 2, 3};
  EXPECT_EQ(GenerateEquivalentFaces(hkl, 1, 0), 1);
  EXPECT_EQ(FaceIndices[1], hkl);
  EXPECT_EQ(GenerateEquivalentFaces(hkl, 2, 1), 2);
  EXPECT_EQ(FaceIndices[2], hkl);
  EXPECT_EQ(FaceIndices[3], TIndexTriple({-1, -2, -3}));
  // Not compared with the faces of earlier forms.
  EXPECT_EQ(GenerateEquivalentFaces(hkl, 1, 3), 1);
  EXPECT_EQ(FaceIndices[4], hkl);
  // {000} is one face; a group without operations gives none.
  EXPECT_EQ(GenerateEquivalentFaces({0, 0, 0}, 2, 0), 1);
  // Group 5 is still empty here because the sets were cleared above.
  EXPECT_EQ(GenerateEquivalentFaces(hkl, 5, 0), 0);

  // Past entry 100 faces are dropped.
  const ScratchFolder scratch({"pntgroup.dat"});
  LoadPointGroups();
  // The form has 48 faces, but after 96 used entries only 97 to 100 are free, so 4 are stored and
  // counted.
  EXPECT_EQ(GenerateEquivalentFaces({3, 2, 1}, 32, 96), 4);
  EXPECT_EQ(GenerateEquivalentFaces({3, 2, 1}, 32, 100), 0);
}

TEST(PointGroups, ShortFileLeavesTheRestEmpty) {
  const ScratchFolder scratch;
  // A group takes 9 bytes, one bit for each of the 72 operations, with operation 1 in the lowest
  // bit of the first byte. These ten bytes hold all of group 1 and the first byte of group 2. The
  // length is given because the text contains zero bytes, and the temporary stream closes the file
  // before it is read.
  std::ofstream("pntgroup.dat", std::ios::binary)
      .write("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x01", 10);
  PointGroupOps = {};
  LoadPointGroups();
  EXPECT_TRUE(PointGroupOps[1].Contains(1));
  EXPECT_TRUE(PointGroupOps[2].Contains(1));
  EXPECT_FALSE(PointGroupOps[2].Contains(37));
  for (int n = 1; n <= 72; ++n) EXPECT_FALSE(PointGroupOps[3].Contains(n));
}

TEST(PointGroups, IcosahedralGroupAndTheStartUpLine) {
  const ScratchFolder scratch({"pntgroup.dat"});
  // The machine must be running first, since InitPointGroups writes its message to the text
  // screen.
  BootHeadless();
  InitPointGroups();
  EXPECT_EQ(TextRow(0).substr(0, 50), "Wygenerowano 60elementow symetrii grupy Ikosaedru ");
  EXPECT_EQ(TextRow(1).substr(0, 10), std::string(10, ' '));

  // A determinant of +1 shows a pure rotation; a mirror or an inversion would give -1.
  const auto det = [](const TMat3& m) {
    return m(1, 1) * (m(2, 2) * m(3, 3) - m(2, 3) * m(3, 2)) -
           m(1, 2) * (m(2, 1) * m(3, 3) - m(2, 3) * m(3, 1)) +
           m(1, 3) * (m(2, 1) * m(3, 2) - m(2, 2) * m(3, 1));
  };
  // Returns the first matching entry, or 0 if there is none. A result of i for entry i therefore
  // also proves that no earlier entry equals it.
  const auto find = [](const TMat3& m) {
    for (int i = 1; i <= kIcosahedralCount; ++i)
      if (SameMat3(m, IcosahedralMatrices[i])) return i;
    return 0;
  };
  int orders[7] = {};
  for (int i = 1; i <= kIcosahedralCount; ++i) {
    const TMat3& m = IcosahedralMatrices[i];
    EXPECT_NEAR(det(m), 1.0, 1e-5) << i;
    EXPECT_EQ(find(m), i) << "entry " << i << " repeats";
    for (int j = 1; j <= kIcosahedralCount; ++j) {
      TMat3 p;
      MulMat3(m, IcosahedralMatrices[j], p);
      // Removes the rounding remainders of the product before it is looked up.
      ChopMat3(p);
      EXPECT_NE(find(p), 0) << i << " x " << j;
    }
    // The order of each rotation, from its trace 1 + 2 cos(360/n).
    const float trace = m(1, 1) + m(2, 2) + m(3, 3);
    // The traces are 3, -1, 0 and about 1.618 for orders 1, 2, 3 and 5, far enough apart for the
    // tolerance to tell them apart.
    for (int n : {1, 2, 3, 5})
      if (std::abs(trace - (1 + 2 * std::cos(2 * std::numbers::pi / n))) < 1e-4) ++orders[n];
    // A turn by 144 degrees also has order 5, but its trace is about -0.618, so it needs a test of
    // its own.
    if (std::abs(trace - (1 + 2 * std::cos(4 * std::numbers::pi / 5))) < 1e-4) ++orders[5];
  }
  // 1 identity, 15 two-fold, 20 three-fold and 24 five-fold rotations.
  EXPECT_EQ(orders[1], 1);
  EXPECT_EQ(orders[2], 15);
  EXPECT_EQ(orders[3], 20);
  EXPECT_EQ(orders[5], 24);
}

}  // namespace
