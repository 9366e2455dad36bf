/*
 * Checks how the texts a user edits become the numbers the engine works with. ApplyCellDefinition
 * turns the texts in CellData into the cell values, matrices, motif, lattice nodes and cell frame.
 * ApplyIndexSymbols and ApplyFourIndexSymbols convert between three- and four-index symbols and
 * fill the numeric indices. All of this lives in globals, so tests that change it start from
 * SetDefaultCrystal or SetDefaultIndices, edit the texts, apply them and then read the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "workbench/engine/current.h"
#include "workbench/engine/tests/engine_test.h"
#include "workbench/graphics/drawing.h"

using namespace enginetest;

namespace {

constexpr double kRad = M_PI / 180;

// False as soon as one entry is infinite or NaN.
bool AllFinite(const TMat3& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (!std::isfinite(m(i, j))) return false;
  return true;
}

TEST(Current, DefaultGoldCell) {
  SetDefaultCrystal();
  ApplyCellDefinition();
  EXPECT_EQ(CellValues.Name.view(), std::string_view("Au - z\x8foto"));
  // 0x85 is 133, the character of a barred 3 in the same coding that index symbols use.
  EXPECT_EQ(CellValues.SpaceGroup.view(), std::string_view("Fm\x85m"));
  EXPECT_EQ(CellValues.StructureType.view(), "A1");
  EXPECT_EQ(CellValues.A, 4.079f);
  EXPECT_EQ(CellValues.Gamma, 90.0f);
  EXPECT_EQ(CellValues.LatticeType, 2);
  EXPECT_TRUE(CellValid);
  EXPECT_EQ(LatticePoints, 4);
  EXPECT_EQ(CrystalSystem, csCubic);
  EXPECT_FALSE(HexagonalAxes);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_FLOAT_EQ(CrystalMatrix(i, j), i == j ? 4.079f : 0.0f);
      // The exact comparison with 0 matters: cos 90 degrees leaves a tiny remainder in floating
      // point, which must be removed and not just be small.
      EXPECT_EQ(MetricMatrix(i, j) == 0, i != j);  // chopped exactly
      // For a cubic cell the inverse metric has 1/a² on its diagonal, and the reciprocal matrix
      // has 1/a.
      EXPECT_NEAR(ReciprocalMetric(i, j), i == j ? 1 / (4.079 * 4.079) : 0, 1e-7);
      EXPECT_NEAR(ReciprocalMatrix(i, j), i == j ? 1 / 4.079 : 0, 1e-7);
    }
  EXPECT_EQ(MotifCount, 1);
  EXPECT_EQ(Motif[1].Element, 79);
  EXPECT_EQ(Motif[1].Pos.X, 0);
  EXPECT_EQ(Motif[1].Pos.Z, 0);
  // 8 corners and 6 face centres. Shared between neighbouring cells they count 8/8 + 6/2 = 4, the
  // LatticePoints above.
  EXPECT_EQ(CellNodeCount, 14);
  EXPECT_EQ(CellNodes[9].Y, 0.5f);
  EXPECT_EQ(CellNodes[14].Z, 1.0f);
}

// The lookup is case-sensitive and returns 0 for an unknown or empty symbol, so 0 can never be
// taken for an element.
TEST(Current, ElementTable) {
  EXPECT_EQ(FindElement("H"), 1);
  EXPECT_EQ(FindElement("Au"), 79);
  EXPECT_EQ(FindElement("Cf"), 98);
  EXPECT_EQ(FindElement("Es"), 99);
  EXPECT_EQ(FindElement("AU"), 0);
  EXPECT_EQ(FindElement("au"), 0);
  EXPECT_EQ(FindElement(""), 0);
  EXPECT_FLOAT_EQ(AtomicMasses[79], 196.9665f);
  EXPECT_FLOAT_EQ(AtomicMasses[12], 24.305f);
  EXPECT_FLOAT_EQ(AtomicRadii[79], 1.44f);
  EXPECT_FLOAT_EQ(AtomicRadii[1], 1.0f);
  EXPECT_FLOAT_EQ(AtomicMasses[99], 252.0f);
  // Every symbol is found at its own number.
  for (int z = 1; z <= 99; ++z) EXPECT_EQ(FindElement(ElementSymbols[z].view()), z);
}

// The count is a text and may hold anything: it is limited to 0 to 12, and one that is empty or no
// number gives 0.
TEST(Current, AtomCountIsHeldToTheMotifRows) {
  struct Case {
    const char* count;
    int motif;
  };
  const Case cases[] = {{"0", 0},   {"3", 3},  {"12", 12}, {"13", 12},
                        {"99", 12}, {"-1", 0}, {"", 0},    {"x", 0}};
  for (const Case& c : cases) {
    SetDefaultCrystal();
    CellData.AtomCount = c.count;
    // All twelve rows get a known symbol, so the count text alone decides how many atoms the motif
    // has.
    for (int i = 0; i < 12; ++i) CellData.Atoms[i].Symbol = "Cu";
    ApplyCellDefinition();
    EXPECT_EQ(MotifCount, c.motif) << c.count;
  }
}

// Lattice type 6 means different things in the two axis settings. In hexagonal axes the cell holds
// 3 lattice points; with equal edges and angles of 80 degrees it is primitive and holds 1.
TEST(Current, HexagonalAndRhombohedralCells) {
  SetCell("3.000", "3.000", "5.000", "90.0", "90.0", "120.0", 0);
  ApplyCellDefinition();
  EXPECT_TRUE(HexagonalAxes);
  EXPECT_EQ(CrystalSystem, csHexagonal);
  EXPECT_EQ(LatticePoints, 1);
  // The two copies turn the cell's a and b into the prism's other edges.
  for (int i = 1; i <= 3; ++i) {
    // Column 1 holds edge a and column 2 edge b. A third of a turn sends a to b and b to -a - b;
    // the opposite turn sends a to -a - b and b to a.
    const float a = CrystalMatrix(i, 1), b = CrystalMatrix(i, 2);
    EXPECT_NEAR(HexCopyPlus(i, 1), -a - b, 1e-5) << i;
    EXPECT_NEAR(HexCopyPlus(i, 2), a, 1e-5) << i;
    EXPECT_NEAR(HexCopyMinus(i, 1), b, 1e-5) << i;
    EXPECT_NEAR(HexCopyMinus(i, 2), -a - b, 1e-5) << i;
  }

  // Only the type changes here; the 120-degree cell texts from above are still in CellData.
  CellData.LatticeType = 6;
  ApplyCellDefinition();
  EXPECT_EQ(LatticePoints, 3);
  EXPECT_EQ(CrystalSystem, csTrigonal);

  SetCell("5.000", "5.000", "5.000", "80.0", "80.0", "80.0", 6);
  ApplyCellDefinition();
  EXPECT_FALSE(HexagonalAxes);
  EXPECT_EQ(LatticePoints, 1);
  EXPECT_EQ(CrystalSystem, csRhombohedral);
  // The primitive rhombohedral cell: its corners are all its nodes.
  EXPECT_EQ(CellNodeCount, 8);
}

// Bad cells include texts that are empty or no number as well as impossible angles. Read as a
// number, 1e-30 is positive, but its square, 1e-60, is below the range of float, so the metric
// entry would become 0.
TEST(Current, DegenerateCellsAreMarkedAndStayFinite) {
  const char* bad[][6] = {
      {"0", "4", "4", "90", "90", "90"},  {"", "4", "4", "90", "90", "90"},
      {"4", "4", "4", "0", "90", "90"},   {"4", "4", "4", "90", "180", "90"},
      {"4", "4", "4", "60", "60", "150"}, {"abc", "4", "4", "90", "90", "90"},
      {"4", "4", "4", "90", "90", "-90"}, {"1e-30", "4", "4", "90", "90", "90"},
  };
  for (auto& p : bad) {
    SetCell(p[0], p[1], p[2], p[3], p[4], p[5], 2);
    ApplyCellDefinition();
    EXPECT_FALSE(CellValid) << p[0] << " " << p[3] << " " << p[4] << " " << p[5];
    EXPECT_TRUE(AllFinite(MetricMatrix));
    EXPECT_TRUE(AllFinite(ReciprocalMetric));
    EXPECT_TRUE(AllFinite(CrystalMatrix));
    // Inverting a singular matrix would divide by zero, so the inverse and reciprocal matrices
    // need the check as much as the ones they come from.
    EXPECT_TRUE(AllFinite(InverseCrystalMatrix));
    EXPECT_TRUE(AllFinite(ReciprocalMatrix));
  }
}

// A type outside 0 to 6 must not pick a centring at random: the cell keeps its 8 corners only, and
// its letter is P.
TEST(Current, UnknownLatticeTypeCountsAsPrimitive) {
  SetDefaultCrystal();
  CellData.LatticeType = 7;
  ApplyCellDefinition();
  EXPECT_EQ(LatticePoints, 1);
  EXPECT_EQ(CellNodeCount, 8);
  EXPECT_EQ(LatticeLetter(CellValues.LatticeType), 'P');
}

TEST(Current, ApplyBuildsTheCellFrame) {
  SetDefaultCrystal();
  ApplyCellDefinition();
  EXPECT_EQ(CellNodeCount, 14);
  EXPECT_EQ(PointCount, 14);
  EXPECT_EQ(SegmentCount, 12);
  // Frame points are Cartesian, so the height is the edge length 4.079, whereas the coordinates in
  // CellNodes are fractions of the cell.
  EXPECT_FLOAT_EQ(CellFramePoints[7].Z, 4.079f);
}

// The characters 2.. of a symbol as bytes.
std::string Inner(std::string_view s) { return std::string(s.substr(1, s.size() - 2)); }

// A plane gains i = -(h + k): (1 -2 1) becomes (1 -2 1 1). A direction becomes [2U-V, 2V-U,
// -(U+V), 3W], divided by a common factor: [210] gives 3, 0, -3, 0 and so [1 0 -1 0], while [001]
// gives [0001].
TEST(Current, ThreeToFourIndices) {
  SetDefaultIndices();
  IndexSymbols[1] = "[100]";
  IndexSymbols[2] = "[111]";
  IndexSymbols[3] =
      "(1\x84"
      "1)";
  IndexSymbols[4] = "(110)";
  ApplyIndexSymbols();
  EXPECT_EQ(IndexValues[3].Y, -2);
  EXPECT_EQ(FourIndexSymbols[3].view(), std::string_view("(1\x84"
                                                         "11)"));
  EXPECT_EQ(FourIndexValues[3][3], 1);
  EXPECT_EQ(FourIndexSymbols[4].view(), std::string_view("(11\x84"
                                                         "0)"));
  EXPECT_EQ(FourIndexSymbols[1].view(), std::string_view("[2\x83\x83"
                                                         "0]"));
  EXPECT_EQ(FourIndexSymbols[2].view(), std::string_view("[11\x84"
                                                         "3]"));

  // Miller-Bravais directions: u + v + t = 0 and back to the same [UVW].
  struct Case {
    const char* three;
    const char* four;
  };
  const Case cases[] = {
      {"[001]", "[0001]"},
      {"[110]",
       "[11\x84"
       "0]"},
      {"[010]",
       "[\x83"
       "2\x83"
       "0]"},
      {"[\x83"
       "00]",
       "[\x84"
       "110]"},
      {"[210]",
       "[10\x83"
       "0]"},
      {"[101]",
       "[2\x83\x83"
       "3]"},
  };
  for (const Case& c : cases) {
    IndexSymbols[1] = c.three;
    ApplyIndexSymbols();
    EXPECT_EQ(Inner(FourIndexSymbols[1].view()), Inner(c.four)) << c.three;
    float sum = FourIndexValues[1][1] + FourIndexValues[1][2] + FourIndexValues[1][3];
    EXPECT_EQ(sum, 0) << c.three;
  }
}

// Directions go back by U = u - t, V = v - t, W = w, and planes simply drop the third index. [2 -1
// -1 0] gives [300]; the factor 3 stays, so a trip from [100] through four indices comes back
// three times as long.
TEST(Current, FourToThreeIndices) {
  SetDefaultIndices();
  FourIndexSymbols[1] =
      "[2\x83\x83"
      "0]";
  FourIndexSymbols[2] =
      "[11\x84"
      "3]";
  FourIndexSymbols[3] =
      "(1\x83"
      "02)";
  FourIndexSymbols[4] =
      "(01\x83"
      "5)";
  ApplyFourIndexSymbols();
  EXPECT_EQ(IndexSymbols[1].view(), "[300]");
  EXPECT_EQ(IndexSymbols[2].view(), "[333]");
  EXPECT_EQ(IndexSymbols[3].view(), std::string_view("(1\x83"
                                                     "2)"));
  EXPECT_EQ(IndexSymbols[4].view(), "(015)");
  EXPECT_EQ(IndexValues[4].Z, 5);
  EXPECT_EQ(IndexValues[1].X, 3);
}

TEST(Current, ShortOrLargeIndexTexts) {
  SetDefaultIndices();
  // Missing characters count as 0, so an unfinished text still gives a usable direction.
  IndexSymbols[1] = "[1";
  IndexSymbols[3] = "(99)";  // i = -18 has no single character
  ApplyIndexSymbols();
  EXPECT_EQ(IndexValues[1].X, 1);
  EXPECT_EQ(IndexValues[1].Y, 0);
  EXPECT_EQ(IndexValues[1].Z, 0);
  // Only the symbol loses the value. The number stays exact in FourIndexValues, so code that needs
  // the index must read it there and not from the text.
  EXPECT_EQ(FourIndexSymbols[3][4], '?');
  EXPECT_EQ(FourIndexValues[3][3], -18);
}

// The dialogs' input lines take a typed minus as it is: before a digit it
// stands for the barred digit.
TEST(Current, TypedMinusCountsAsTheBarredDigit) {
  struct Case {
    int n;
    const char* typed;
    const char* symbol;
    TVec3 values;
  };
  // Missing brackets are added, square for entries 1 and 2 and round for 3 and 4, and missing
  // indices are filled with 0. A minus before 0 has no effect: [1-01 becomes [101].
  const Case cases[] = {
      {3,
       "(1-10",
       "(1\x83"
       "0)",
       {1, -1, 0}},
      {1,
       "-1-11",
       "[\x83\x83"
       "1]",
       {-1, -1, 1}},
      {1,
       "[-100",
       "[\x83"
       "00]",
       {-1, 0, 0}},
      {4,
       "(-2",
       "(\x84"
       "00)",
       {-2, 0, 0}},
      {2, "[1-01", "[101]", {1, 0, 1}},
      {4,
       "(1\x83"
       "0)",
       "(1\x83"
       "0)",
       {1, -1, 0}},  // no minus: as it stands
  };
  for (const Case& c : cases) {
    SetDefaultIndices();
    IndexSymbols[c.n] = c.typed;
    ApplyIndexSymbols();
    // The text itself is rewritten in place, so the entry then holds barred digits in place of the
    // typed minus signs.
    EXPECT_EQ(IndexSymbols[c.n].view(), std::string_view(c.symbol)) << c.typed;
    EXPECT_EQ(IndexValues[c.n].X, c.values.X) << c.typed;
    EXPECT_EQ(IndexValues[c.n].Y, c.values.Y) << c.typed;
    EXPECT_EQ(IndexValues[c.n].Z, c.values.Z) << c.typed;
  }
  // The plane's 4-index text follows: (1 -1 0) is (1 -1 0 0).
  SetDefaultIndices();
  IndexSymbols[3] = "(1-10";
  ApplyIndexSymbols();
  EXPECT_EQ(FourIndexSymbols[3].view(), std::string_view("(1\x83"
                                                         "00)"));

  // The 4-index texts: "2-1-10" is [2 -1 -1 0], that is [300].
  SetDefaultIndices();
  FourIndexSymbols[1] = "2-1-10";
  // Read as 1, 0, -1, 0; dropping the third index gives (100).
  FourIndexSymbols[3] = "(10-10";
  ApplyFourIndexSymbols();
  EXPECT_EQ(FourIndexSymbols[1].view(), std::string_view("[2\x83\x83"
                                                         "0]"));
  EXPECT_EQ(IndexSymbols[1].view(), "[300]");
  EXPECT_EQ(FourIndexSymbols[3].view(), std::string_view("(10\x83"
                                                         "0)"));
  EXPECT_EQ(IndexSymbols[3].view(), "(100)");
}

TEST(Current, DefaultStartState) {
  SetDefaultIndices();
  EXPECT_EQ(FormList[2].Symbol.view(), "{110}");
  EXPECT_EQ(FormList[3].Distance.view(), "0.90");
  // An unused row keeps a blank symbol within its braces instead of an empty text.
  EXPECT_EQ(FormList[10].Symbol.view(), "{   }");
  // The defaults are texts; the numeric indices and the four-index symbols checked below are
  // filled by this call.
  ApplyIndexSymbols();
  EXPECT_EQ(IndexValues[2].Z, 1);
  EXPECT_EQ(IndexValues[4].Y, 1);
  EXPECT_EQ(FourIndexSymbols[3].view(), std::string_view("(10\x83"
                                                         "0)"));
}

}  // namespace
