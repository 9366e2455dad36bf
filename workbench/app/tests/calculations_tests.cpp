/*
 * Checks the text that CalculationText produces for each calculation command, over crystals from
 * cubic gold to a triclinic cell, and for cells and indices that allow no result. The crystal and
 * the indices are globals of the engine: a test fills them as typed strings, applies them, then
 * asks for a text and compares whole lines or the number read back from one. The globals outlive a
 * test, so each test sets its crystal before its first calculation. A text already fetched does
 * not follow a later change; it has to be requested again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "workbench/app/calculations.h"
#include "workbench/engine/current.h"

// Expected values are worked out here from the closed-form formulas of each
// crystal system, not through the engine.

namespace {

// Degrees to radians by multiplying, radians to degrees by dividing.
constexpr double kRad = M_PI / 180;

// The cell as a user would type it, hence strings for lengths and angles. The lattice is the
// numeric code stored in CellData.LatticeType; the cells below that are treated as primitive use
// 0.
struct CellSpec {
  const char *a, *b, *c, *alpha, *beta, *gamma;
  uint16_t lattice;
  std::vector<std::pair<const char*, const char*>> atoms;  // symbol, x
};

// The default forms and the two directions and planes as typed.
void SetIndices(const char* d1, const char* d2, const char* p1, const char* p2) {
  // Resets everything first, so the entries not assigned here hold defaults and not the previous
  // test's values. Symbols 1 and 2 are the directions, 3 and 4 the planes; the new strings are put
  // to use by ApplyIndexSymbols.
  SetDefaultIndices();
  IndexSymbols[1] = d1;
  IndexSymbols[2] = d2;
  IndexSymbols[3] = p1;
  IndexSymbols[4] = p2;
  ApplyIndexSymbols();
}

void Define(const CellSpec& spec, const char* d1, const char* d2, const char* p1, const char* p2) {
  // Starts from the default crystal so that fields the spec does not mention are known: only the
  // symbol and x of an atom are set, its other fields keep what SetDefaultCrystal leaves. Atoms is
  // indexed from 0, and AtomCount must match the list because it is a separate text field.
  SetDefaultCrystal();
  CellData.Name = "test";
  CellData.A = spec.a;
  CellData.B = spec.b;
  CellData.C = spec.c;
  CellData.Alpha = spec.alpha;
  CellData.Beta = spec.beta;
  CellData.Gamma = spec.gamma;
  CellData.LatticeType = spec.lattice;
  CellData.AtomCount = std::to_string(spec.atoms.size());
  for (size_t i = 0; i < spec.atoms.size(); ++i) {
    CellData.Atoms[i].Symbol = spec.atoms[i].first;
    CellData.Atoms[i].X = spec.atoms[i].second;
  }
  ApplyCellDefinition();
  SetIndices(d1, d2, p1, p2);
}

// The default crystal itself is the gold cell, a = 4.079 with F centring, so only the indices vary
// between callers.
void DefineGold(const char* d1 = "[100]", const char* d2 = "[111]", const char* p1 = "(100)",
                const char* p2 = "(110)") {
  SetDefaultCrystal();
  ApplyCellDefinition();
  SetIndices(d1, d2, p1, p2);
}

// Lines are counted from 1 here, as they appear in the window, while the array starts at 0.
std::string Line(const TResultText& t, int n) { return t.Lines[size_t(n - 1)].str(); }

// The number after the last '=' of a line.
double ValueAfterEquals(const std::string& line) {
  // The last '=' is taken so that nothing before the result is parsed. strtod skips the padding
  // and stops at the unit that follows. If there is no '=', the failure is recorded but the
  // function goes on: npos + 1 wraps to 0 and the line is parsed from its start.
  size_t eq = line.rfind('=');
  EXPECT_NE(eq, std::string::npos) << line;
  return std::strtod(line.c_str() + eq + 1, nullptr);
}

// The numbers of a line that starts with a five-character symbol.
std::vector<double> NumbersAfterSymbol(const std::string& line) {
  std::vector<double> out;
  // The symbol is skipped because its digits would be read as a number: "[111]" would yield 111. A
  // negative index takes a single byte, so such symbols have five characters too. The line must
  // have at least five.
  const char* p = line.c_str() + 5;
  char* end;
  while (*p) {
    double x = std::strtod(p, &end);
    // No number starts at this byte, for example at a degree sign, so step over it and try again.
    if (end == p) {
      ++p;
      continue;
    }
    out.push_back(x);
    p = end;
  }
  return out;
}

// Looks in the lines only, not in the title, for the spellings a number formatter gives to values
// that are not finite.
bool HasNaNText(const TResultText& t) {
  for (const auto& l : t.Lines) {
    std::string s = l.str();
    if (s.find("NAN") != std::string::npos || s.find("nan") != std::string::npos ||
        s.find("INF") != std::string::npos || s.find("inf") != std::string::npos)
      return true;
  }
  return false;
}

// Interplanar spacing from the reciprocal-cell parameters of a general cell.
double Spacing(double a, double b, double c, double alpha, double beta, double gamma, double h,
               double k, double l) {
  const double ca = std::cos(alpha * kRad), cb = std::cos(beta * kRad), cg = std::cos(gamma * kRad);
  // The root is real only if the three angles can close a cell; callers must pass such angles.
  const double v = a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  const double as = b * c * std::sin(alpha * kRad) / v, bs = a * c * std::sin(beta * kRad) / v,
               cs = a * b * std::sin(gamma * kRad) / v;
  const double cas = (cb * cg - ca) / (std::sin(beta * kRad) * std::sin(gamma * kRad));
  const double cbs = (ca * cg - cb) / (std::sin(alpha * kRad) * std::sin(gamma * kRad));
  const double cgs = (ca * cb - cg) / (std::sin(alpha * kRad) * std::sin(beta * kRad));
  // 1/d^2 as the squared length of h a* + k b* + l c*. With right angles the mixed terms vanish: a
  // cubic cell of edge 4 gives q = 4/16 for (200), so d = 2. All-zero indices would divide by
  // zero.
  const double q = h * h * as * as + k * k * bs * bs + l * l * cs * cs + 2 * h * k * as * bs * cgs +
                   2 * h * l * as * cs * cbs + 2 * k * l * bs * cs * cas;
  return 1 / std::sqrt(q);
}

// Length of the direction [uvw] of a general cell.
double DirectionLength(double a, double b, double c, double alpha, double beta, double gamma,
                       double u, double v, double w) {
  const double ca = std::cos(alpha * kRad), cb = std::cos(beta * kRad), cg = std::cos(gamma * kRad);
  // The square of u a + v b + w c written out: each mixed term is twice the product of two
  // components and the cosine of the angle between their axes, gamma for a and b, beta for a and
  // c, alpha for b and c.
  return std::sqrt(u * u * a * a + v * v * b * b + w * w * c * c + 2 * u * v * a * b * cg +
                   2 * u * w * a * c * cb + 2 * v * w * b * c * ca);
}

TEST(Calculations, GoldCellParametersAndTitles) {
  DefineGold();
  TResultText t = CalculationText(cmCellParameters);
  EXPECT_EQ(t.Title.view(), "Parametry");
  EXPECT_EQ(Line(t, 1), "Au - z\x8foto");
  EXPECT_EQ(Line(t, 2), "a\x9e=  4.08\x80   \xe0 = 90.00\xf8");
  EXPECT_EQ(Line(t, 3), "b\x9e=  4.08\x80   \xe1 = 90.00\xf8");
  EXPECT_EQ(Line(t, 4), "c\x9e=  4.08\x80   \xe2 = 90.00\xf8");
  EXPECT_EQ(Line(t, 5), "");
  EXPECT_EQ(CalculationText(cmPlaneAngle).Title.view(), "K\x8ct");
  EXPECT_EQ(CalculationText(cmAngularCoordinates).Title.view(), "Wsp. k\x8ctowe");
  EXPECT_EQ(CalculationText(cmZonePlane).Title.view(), "Dwa pasy");
  // A command that is no calculation gives an empty title.
  EXPECT_EQ(CalculationText(117).Title.view(), "");

  // Indexed by the distance from cmCellParameters, so the order must follow the command values,
  // which have to be consecutive up to cmAngularCoordinates. The three equal titles belong to the
  // three angle commands.
  const char* const titles[17] = {
      "Parametry",
      "Wska\x93niki",
      "Kom\x8erka odwr.",
      "Macierz A\x9e",
      "Macierz A\x9e\x81",
      "Macierz G",
      "Macierz G\x81",
      "Odl. m.w\x8dz\x8fowa",
      "Odl. m.p\x8fszcz",
      "Obj\x8dto\x91\x90",
      "G\x8dsto\x91\x90",
      "K\x8ct",
      "K\x8ct",
      "K\x8ct",
      "O\x91 pasa",
      "Dwa pasy",
      "Wsp. k\x8ctowe",
  };
  for (uint16_t cmd = cmCellParameters; cmd <= cmAngularCoordinates; ++cmd)
    EXPECT_EQ(CalculationText(cmd).Title.view(), titles[cmd - cmCellParameters]) << cmd;
}

TEST(Calculations, GoldVolumeDensitySpacings) {
  DefineGold();
  const double a = 4.079;
  EXPECT_EQ(Line(CalculationText(cmCellVolume), 3), "V =  67.87[\x80^3]");
  // Printed values are rounded to two decimals, an error of up to 0.005, so 0.006 is the tolerance
  // for numbers read back from a line: 4.079^3 = 67.868 is printed as 67.87.
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmCellVolume), 3)), a * a * a, 0.006);
  // The factor 4 is the number of lattice points of an F cell, each carrying one gold atom.
  const double rho = 4 * 196.9665 * 1.6604 / (a * a * a);
  TResultText density = CalculationText(cmDensity);
  EXPECT_EQ(Line(density, 3), " 19.28 [g/cm^3]");
  EXPECT_NEAR(std::strtod(Line(density, 3).c_str(), nullptr), rho, 0.006);

  // (100) of F: the first allowed order is 200.
  TResultText d = CalculationText(cmPlaneSpacing);
  EXPECT_EQ(d.Title.view(), std::string_view("Odl. m.p\x8fszcz"));
  EXPECT_EQ(Line(d, 2), "  dla kom\x8erki typu P");
  EXPECT_EQ(Line(d, 3), "   d (100) =   4.08\x80");
  EXPECT_EQ(Line(d, 4), "  dla kom\x8erki typu F");
  EXPECT_EQ(Line(d, 5), "   d (100) =   2.04\x80");

  DefineGold("[100]", "[111]", "(111)", "(110)");
  d = CalculationText(cmPlaneSpacing);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), a / std::sqrt(3), 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), a / std::sqrt(3), 0.006);  // 111 allowed in F

  // Lattice period: [100] odd sum, [110] halved by the face centre.
  TResultText r = CalculationText(cmNodeDistance);
  EXPECT_EQ(Line(r, 3), "   r [100] =   4.08\x80");
  EXPECT_EQ(Line(r, 5), "   r[100] =   4.08\x80");
  // Half of [110] is the vector (1/2, 1/2, 0), which ends on a face centre, so the period falls
  // from 5.77 to 2.88. Half of [100] ends on no lattice point.
  DefineGold("[110]");
  r = CalculationText(cmNodeDistance);
  EXPECT_NEAR(ValueAfterEquals(Line(r, 3)), a * std::sqrt(2), 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(r, 5)), a * std::sqrt(2) / 2, 0.006);
  EXPECT_EQ(Line(r, 5), "   r[110] =   2.88\x80");
}

TEST(Calculations, GoldAnglesZonesAndReciprocalCell) {
  DefineGold();
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionAngle), 3)),
              std::acos(1 / std::sqrt(3)) / kRad, 0.006);
  EXPECT_EQ(Line(CalculationText(cmPlaneAngle), 3), "\xe0{(100),(110)}= 45.00\xf8");
  EXPECT_EQ(Line(CalculationText(cmDirectionPlaneAngle), 3), "\xe0{[100],(100)}=  0.00\xf8");
  EXPECT_EQ(Line(CalculationText(cmZoneAxis), 5), "[001]");
  // The cross product of [100] and [111] is (0, -1, 1); the byte \x83 stands for the index -1. The
  // literal is split because a hex escape takes in every hex digit that follows, and "1" would
  // become part of it. The same holds before letters a to f.
  EXPECT_EQ(Line(CalculationText(cmZonePlane), 5),
            "(0\x83"
            "1)");
  TResultText zone = CalculationText(cmZoneAxis);
  EXPECT_EQ(Line(zone, 1), " p\x8fszcz1    p\x8fszcz2");
  EXPECT_EQ(Line(zone, 2), "   (100)     (110)");
  EXPECT_EQ(Line(zone, 3), " o\x91 pasa okre\x91lonego ");
  EXPECT_EQ(Line(zone, 4),
            "przez dwie p\x8f"
            "aszczyzny");
  zone = CalculationText(cmZonePlane);
  EXPECT_EQ(Line(zone, 1), "   pas 1     pas 2");
  EXPECT_EQ(Line(zone, 2), "   [100]     [111]");
  EXPECT_EQ(Line(zone, 3),
            "P\x8f"
            "aszczyzna wyznaczona");
  EXPECT_EQ(Line(zone, 4), "    przez dwa pasy ");

  // Opposite directions are 180 degrees apart, but (100) and its opposite are the same set of
  // planes, so their angle is given as 0.
  DefineGold("[100]",
             "[\x83"
             "00]",
             "(100)",
             "(\x83"
             "00)");
  EXPECT_EQ(Line(CalculationText(cmDirectionAngle), 3),
            "\xe0{[100],[\x83"
            "00]}=180.00\xf8");
  EXPECT_EQ(Line(CalculationText(cmPlaneAngle), 3),
            "\xe0{(100),(\x83"
            "00)}=  0.00\xf8");

  DefineGold("[100]", "[111]", "(110)",
             "(1\x83"
             "0)");
  // The cross product of (110) and (1-10) is [0 0 -2], and \x84 stands for -2. The common factor 2
  // is kept.
  EXPECT_EQ(Line(CalculationText(cmZoneAxis), 5), "[00\x84]");  // not reduced

  TResultText rec = CalculationText(cmReciprocalCell);
  EXPECT_EQ(Line(rec, 2), "a\x81= 0.25/\x80  \xe0\x81= 90.00\xf8");
  // Read from the globals because the text has only two decimals: 0.24516 appears there as 0.25.
  EXPECT_NEAR(ReciprocalLengths.Z, 1 / 4.079, 1e-6);
  EXPECT_NEAR(ReciprocalAngles.Y, 90, 1e-4);

  TResultText m = CalculationText(cmCrystalMatrix);
  EXPECT_EQ(Line(m, 1), "\xda                   \xbf");
  EXPECT_EQ(Line(m, 2), "\xb3  4.08  0.00  0.00 \xb3");
  EXPECT_EQ(Line(m, 4), "\xb3  0.00  0.00  4.08 \xb3");
  EXPECT_EQ(Line(m, 5), "\xc0                   \xd9");
  // The diagonal of the reciprocal metric is 1/a^2 = 0.0601, that of the direct one a^2 = 16.638.
  EXPECT_EQ(Line(CalculationText(cmReciprocalMetric), 3), "\xb3  0.00  0.06  0.00 \xb3");
  EXPECT_EQ(Line(CalculationText(cmMetricMatrix), 2), "\xb3 16.64  0.00  0.00 \xb3");
}

TEST(Calculations, GoldIndicesAndAngularCoordinates) {
  DefineGold("[100]", "[111]", "(100)", "(110)");
  TResultText ind = CalculationText(cmIndexSymbols);
  EXPECT_EQ(Line(ind, 1), " 3-cyfr.  i  4-cyfr.");
  // Planes get the third index -(h + k), so (110) becomes (1 1 -2 0). Directions are transformed
  // as 2u - v, 2v - u, -(u + v), 3w: [100] gives [2 -1 -1 0] and [111] gives [1 1 -2 3]. The cubic
  // cell gets these forms too.
  EXPECT_EQ(Line(ind, 2),
            "kier1 =[100]   [2\x83\x83"
            "0]");
  EXPECT_EQ(Line(ind, 3),
            "kier2 =[111]   [11\x84"
            "3]");
  EXPECT_EQ(Line(ind, 4),
            "p\x8fszcz1=(100)  (10\x83"
            "0)");
  EXPECT_EQ(Line(ind, 5),
            "p\x8fszcz2=(110)  (11\x84"
            "0)");

  TResultText ang = CalculationText(cmAngularCoordinates);
  // The first angle is measured from z, the second from y towards x: (100) therefore has 90 and
  // not 0 in the second column, and (110) has 45.
  EXPECT_EQ(Line(ang, 4), "(100)  90.00\xf8  90.00\xf8");
  EXPECT_EQ(Line(ang, 5), "(110)  90.00\xf8  45.00\xf8");
  EXPECT_EQ(Line(ang, 2), "[100]  90.00\xf8  90.00\xf8");
  std::vector<double> v = NumbersAfterSymbol(Line(ang, 3));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_NEAR(v[0], std::acos(1 / std::sqrt(3)) / kRad, 0.006);
  EXPECT_NEAR(v[1], 45, 0.006);

  // Along z phi has no value: it is given as 0; phi beyond 180 for x < 0.
  DefineGold("[001]",
             "[\x83"
             "10]",
             "(001)",
             "(\x83\x83"
             "0)");
  ang = CalculationText(cmAngularCoordinates);
  EXPECT_EQ(Line(ang, 2), "[001]   0.00\xf8   0.00\xf8");
  EXPECT_EQ(Line(ang, 4), "(001)   0.00\xf8   0.00\xf8");
  // With phi counted from y towards x, [-1 1 0] lies at -45 degrees, which is given as 315; (-1 -1
  // 0) lies at -135, given as 225.
  EXPECT_EQ(Line(ang, 3),
            "[\x83"
            "10]  90.00\xf8 315.00\xf8");
  EXPECT_EQ(Line(ang, 5),
            "(\x83\x83"
            "0)  90.00\xf8 225.00\xf8");
}

TEST(Calculations, HexagonalMagnesium) {
  const CellSpec mg{"3.209", "3.209", "5.211", "90.0",
                    "90.0",  "120.0", 0,       {{"Mg", "0.333"}, {"Mg", "0.667"}}};
  Define(mg, "[100]", "[110]", "(100)", "(010)");
  const double a = 3.209, c = 5.211;
  // A hexagonal cell's base is a rhombus of area a^2 sin 120, hence the factor sqrt(3)/2.
  const double v = std::sqrt(3) / 2 * a * a * c;
  EXPECT_TRUE(HexagonalAxes);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmCellVolume), 3)), v, 0.006);
  EXPECT_NEAR(std::strtod(Line(CalculationText(cmDensity), 3).c_str(), nullptr),
              1.6604 * 2 * 24.305 / v, 0.006);
  TResultText d = CalculationText(cmPlaneSpacing);
  // The lattice is primitive, so the spacing with centring equals the one without it.
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), a * std::sqrt(3) / 2, 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), a * std::sqrt(3) / 2, 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmPlaneAngle), 3)), 60, 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionAngle), 3)), 60, 0.006);
  EXPECT_EQ(Line(CalculationText(cmZoneAxis), 5), "[001]");
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmNodeDistance), 5)), a, 0.006);

  TResultText rec = CalculationText(cmReciprocalCell);
  EXPECT_NEAR(ReciprocalLengths.X, 2 / (a * std::sqrt(3)), 1e-5);
  EXPECT_NEAR(ReciprocalLengths.Z, 1 / c, 1e-5);
  EXPECT_NEAR(ReciprocalAngles.X, 90, 1e-3);
  // The reciprocal gamma is 180 - 120 = 60 degrees, which is also the angle between (100) and
  // (010) above.
  EXPECT_NEAR(ReciprocalAngles.Z, 60, 1e-3);
  EXPECT_EQ(Line(rec, 4), "c\x81= 0.19/\x80  \xe2\x81= 60.00\xf8");

  // The same cell is defined again with other indices, because the spacing and the node distance
  // use the first plane and the first direction only.
  Define(mg, "[001]", "[110]", "(101)", "(001)");
  d = CalculationText(cmPlaneSpacing);
  const double d101 = 1 / std::sqrt(4.0 / (3 * a * a) + 1 / (c * c));
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), d101, 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmNodeDistance), 3)), c, 0.006);
  // 4-index forms of the hexagonal directions and planes.
  TResultText ind = CalculationText(cmIndexSymbols);
  // The transformation gives [0 0 0 3] here, and the common factor 3 is divided out.
  EXPECT_EQ(Line(ind, 2), "kier1 =[001]   [0001]");
  EXPECT_EQ(Line(ind, 3),
            "kier2 =[110]   [11\x84"
            "0]");
  EXPECT_EQ(Line(ind, 4),
            "p\x8fszcz1=(101)  (10\x83"
            "1)");
}

TEST(Calculations, HexagonalAxesRhombohedralLattice) {
  // Bi-like cell on hexagonal axes, obverse R centring.
  const CellSpec bi{"4.546", "4.546", "11.86", "90.0", "90.0", "120.0", 6, {{"Bi", "0.0"}}};
  Define(bi, "[211]", "[100]", "(100)", "(101)");
  const double a = 4.546, c = 11.86;
  EXPECT_EQ(LatticePoints, 3);
  TResultText d = CalculationText(cmPlaneSpacing);
  EXPECT_EQ(Line(d, 4), "  dla kom\x8erki typu R");
  // Obverse centring requires -h + k + l to be a multiple of 3. For (100) this is -1, for 200 it
  // is -2, and 300 is the first that passes, so the spacing is a third of the primitive one.
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), a * std::sqrt(3) / 2 / 3, 0.006);  // first 300
  const double v = std::sqrt(3) / 2 * a * a * c;
  EXPECT_NEAR(std::strtod(Line(CalculationText(cmDensity), 3).c_str(), nullptr),
              1.6604 * 3 * 208.9808 / v, 0.006);
  // (2/3, 1/3, 1/3) is a lattice vector: the period along [211] is a third.
  TResultText r = CalculationText(cmNodeDistance);
  // The squared length is 4a^2 + a^2 + c^2 - 2a^2 = 3a^2 + c^2, about 202.66, so the direction is
  // 14.236 long and its period 4.745.
  const double len211 = DirectionLength(a, a, c, 90, 90, 120, 2, 1, 1);
  EXPECT_NEAR(ValueAfterEquals(Line(r, 3)), len211, 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(r, 5)), len211 / 3, 0.006);

  Define(bi, "[211]", "[100]", "(101)", "(100)");
  d = CalculationText(cmPlaneSpacing);
  // For (101) the sum -1 + 0 + 1 is 0, so the first order is allowed. Both lines then print the
  // same number, which is why the tolerance can be this small.
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), ValueAfterEquals(Line(d, 3)), 1e-9);  // 101 allowed
}

TEST(Calculations, RhombohedralAxes) {
  // The lattice code is the same 6 as for the hexagonal axes above, but equal edges and equal
  // angles other than 90 make this the small cell with one lattice point instead of three.
  const CellSpec rh{"4.750", "4.750", "4.750", "57.23", "57.23", "57.23", 6, {{"Bi", "0.0"}}};
  Define(rh, "[100]", "[111]", "(100)", "(111)");
  const double a = 4.75, ca = std::cos(57.23 * kRad);
  const double v = a * a * a * std::sqrt(1 - 3 * ca * ca + 2 * ca * ca * ca);
  EXPECT_EQ(CrystalSystem, csRhombohedral);
  EXPECT_EQ(LatticePoints, 1);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmCellVolume), 3)), v, 0.006);
  EXPECT_NEAR(std::strtod(Line(CalculationText(cmDensity), 3).c_str(), nullptr),
              1.6604 * 208.9808 / v, 0.006);
  // A primitive cell: no reflection is extinguished by the letter R.
  TResultText d = CalculationText(cmPlaneSpacing);
  const double d100 = Spacing(a, a, a, 57.23, 57.23, 57.23, 1, 0, 0);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), d100, 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), d100, 0.006);
  // [111] is the threefold axis, the normal of (111).
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionAngle), 3)),
              std::acos((1 + 2 * ca) / std::sqrt(3 + 6 * ca)) / kRad, 0.01);
  // Direction a and the normal of (100): cos = (u h) d / |a| with u h = 1.
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionPlaneAngle), 3)),
              std::acos(d100 / a) / kRad, 0.01);
}

TEST(Calculations, MonoclinicCCentred) {
  const CellSpec mono{"5.000", "6.000", "7.000", "90.0", "100.0", "90.0", 5, {{"Cu", "0.0"}}};
  const double a = 5, b = 6, c = 7, beta = 100;
  const double sb = std::sin(beta * kRad), cb = std::cos(beta * kRad);
  Define(mono, "[001]", "[110]", "(100)", "(001)");
  EXPECT_EQ(CrystalSystem, csMonoclinic);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmCellVolume), 3)), a * b * c * sb, 0.006);
  // 1/d^2 = (h^2/a^2 + k^2 sin^2 b / b^2 + l^2/c^2 - 2hl cos b/(ac)) / sin^2 b
  auto mono_d = [&](double h, double k, double l) {
    return 1 / std::sqrt((h * h / (a * a) + k * k * sb * sb / (b * b) + l * l / (c * c) -
                          2 * h * l * cb / (a * c)) /
                         (sb * sb));
  };
  TResultText d = CalculationText(cmPlaneSpacing);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), mono_d(1, 0, 0), 0.006);
  // C centring allows only even h + k, so (100) is replaced by 200 and the spacing is halved.
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), mono_d(1, 0, 0) / 2, 0.006);  // C: h + k odd
  // The normals of (100) and (001) enclose the reciprocal beta, 180 - 100 = 80 degrees.
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmPlaneAngle), 3)), 180 - beta, 0.006);
  // [001] is no half period in C; [110] is.
  TResultText r = CalculationText(cmNodeDistance);
  EXPECT_NEAR(ValueAfterEquals(Line(r, 5)), c, 0.006);
  Define(mono, "[110]", "[001]", "(10\x83)", "(001)");
  r = CalculationText(cmNodeDistance);
  // (1/2, 1/2, 0) is the centring vector of C, so half of [110] is already a period: sqrt(61) / 2
  // = 3.905.
  EXPECT_NEAR(ValueAfterEquals(Line(r, 5)), std::sqrt(a * a + b * b) / 2, 0.006);
  d = CalculationText(cmPlaneSpacing);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), mono_d(1, 0, -1), 0.006);
  // h + k = 1 is odd here as well, so the first order allowed is (2 0 -2), at half the spacing.
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), mono_d(1, 0, -1) / 2, 0.006);
  // (a + b) . c = a c cos(beta)
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionAngle), 3)),
              std::acos(a * cb / std::sqrt(a * a + b * b)) / kRad, 0.006);
  // The text is not needed; the call precedes the reads of the reciprocal globals, which are
  // compared more closely than two decimals would permit.
  CalculationText(cmReciprocalCell);
  EXPECT_NEAR(ReciprocalLengths.X, 1 / (a * sb), 1e-5);
  EXPECT_NEAR(ReciprocalLengths.Y, 1 / b, 1e-5);
  EXPECT_NEAR(ReciprocalAngles.Y, 180 - beta, 1e-3);
}

TEST(Calculations, Triclinic) {
  const CellSpec tri{"5.100", "6.200", "7.300", "80.0", "95.0", "105.0", 0, {{"Si", "0.0"}}};
  const double a = 5.1, b = 6.2, c = 7.3, al = 80, be = 95, ga = 105;
  Define(tri,
         "[1\x83"
         "2]",
         "[011]",
         "(1\x83"
         "2)",
         "(21\x83)");
  const double ca = std::cos(al * kRad), cb = std::cos(be * kRad), cg = std::cos(ga * kRad);
  const double v = a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  EXPECT_EQ(CrystalSystem, csTriclinic);
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmCellVolume), 3)), v, 0.006);
  EXPECT_NEAR(std::strtod(Line(CalculationText(cmDensity), 3).c_str(), nullptr),
              1.6604 * 28.0855 / v, 0.006);
  TResultText d = CalculationText(cmPlaneSpacing);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 3)), Spacing(a, b, c, al, be, ga, 1, -1, 2), 0.006);
  EXPECT_NEAR(ValueAfterEquals(Line(d, 5)), Spacing(a, b, c, al, be, ga, 1, -1, 2), 0.006);
  TResultText r = CalculationText(cmNodeDistance);
  EXPECT_NEAR(ValueAfterEquals(Line(r, 3)), DirectionLength(a, b, c, al, be, ga, 1, -1, 2), 0.006);

  // Angle between [1-12] and [011] from the dot product of the two directions.
  const double l1 = DirectionLength(a, b, c, al, be, ga, 1, -1, 2);
  const double l2 = DirectionLength(a, b, c, al, be, ga, 0, 1, 1);
  // Written out for (1, -1, 2) and (0, 1, 1): the squares contribute 0, -1 and 2, and each of the
  // three mixed terms has the coefficient 1.
  const double dot = 0 * a * a * 1 + (-1) * 1 * b * b + 2 * 1 * c * c +
                     (1 * 1 + 0 * -1) * a * b * cg + (1 * 1 + 2 * 0) * a * c * cb +
                     (-1 * 1 + 2 * 1) * b * c * ca;
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionAngle), 3)),
              std::acos(dot / (l1 * l2)) / kRad, 0.01);
  // The zone axis of (1-12) and (21-1) is their cross product [-1 5 3].
  EXPECT_EQ(Line(CalculationText(cmZoneAxis), 5),
            "[\x83"
            "53]");
  // The zone axis lies in plane 1: 90 degrees from its normal.
  IndexSymbols[1] =
      "[\x83"
      "53]";
  ApplyIndexSymbols();
  // A direction lies in a plane when hu + kv + lw = 0; for (1 -1 2) and [-1 5 3] this is -1 - 5 +
  // 6 = 0. Only the first direction was changed, so plane 1 is still the one set by Define.
  EXPECT_NEAR(ValueAfterEquals(Line(CalculationText(cmDirectionPlaneAngle), 3)), 90, 0.006);

  CalculationText(cmReciprocalCell);
  EXPECT_NEAR(ReciprocalLengths.X, b * c * std::sin(al * kRad) / v, 1e-5);
  EXPECT_NEAR(ReciprocalAngles.Z,
              std::acos((ca * cb - cg) / (std::sin(al * kRad) * std::sin(be * kRad))) / kRad, 1e-3);
}

TEST(Calculations, DegenerateCellShowsAMessage) {
  // A zero edge, a zero angle, a flat angle, and three angles that are valid one by one but cannot
  // close a cell: 150 exceeds 60 + 60, which makes the term under the volume's root negative.
  const char* bad[][6] = {
      {"0", "4", "4", "90", "90", "90"},
      {"4", "4", "4", "0", "90", "90"},
      {"4", "4", "4", "90", "180", "90"},
      {"4", "4", "4", "60", "60", "150"},
  };
  const std::string message =
      "B\x8f\x8d"
      "dna kom\x8erka !";
  for (auto& p : bad) {
    Define(CellSpec{p[0], p[1], p[2], p[3], p[4], p[5], 2, {{"Au", "0"}}}, "[100]", "[111]",
           "(100)", "(110)");
    for (uint16_t cmd = cmCellParameters; cmd <= cmAngularCoordinates; ++cmd) {
      TResultText t = CalculationText(cmd);
      EXPECT_FALSE(HasNaNText(t)) << cmd;
      // These four print the typed parameters or work on the indices alone, so they must not give
      // the cell message; for them the check is just that no invalid number shows.
      bool cell_free = cmd == cmCellParameters || cmd == cmIndexSymbols || cmd == cmZoneAxis ||
                       cmd == cmZonePlane;
      if (!cell_free) {
        EXPECT_EQ(Line(t, 3), message) << cmd << " " << p[0] << " " << p[3];
      }
    }
  }
}

TEST(Calculations, ZeroIndicesAndMissingMotif) {
  DefineGold("[000]", "[111]", "(000)", "(110)");
  const std::string zero = "Wska\x93nik zerowy !";
  // The first direction and the first plane are both zero, so every command in this list meets a
  // zero index whichever kind it reads.
  for (uint16_t cmd : {cmNodeDistance, cmPlaneSpacing, cmDirectionAngle, cmPlaneAngle,
                       cmDirectionPlaneAngle, cmZoneAxis, cmZonePlane}) {
    TResultText t = CalculationText(cmd);
    EXPECT_EQ(Line(t, 3), zero) << cmd;
  }
  TResultText ang = CalculationText(cmAngularCoordinates);
  EXPECT_FALSE(HasNaNText(ang));
  // Each row of the angular coordinates is judged by itself: the zero direction gets a note, and
  // the valid one below it is still listed.
  EXPECT_EQ(Line(ang, 2), "[000]  wska\x93nik zerowy");
  EXPECT_EQ(Line(ang, 3).substr(0, 5), "[111]");

  // Parallel planes have no zone axis; parallel directions no common plane.
  DefineGold("[100]", "[200]", "(110)", "(220)");
  EXPECT_EQ(Line(CalculationText(cmZoneAxis), 4),
            "p\x8f"
            "aszczyzny r\x8ewnoleg\x8f"
            "e");
  EXPECT_EQ(Line(CalculationText(cmZonePlane), 4),
            "kierunki r\x8ewnoleg\x8f"
            "e");

  SetDefaultCrystal();
  CellData.AtomCount = "0";
  ApplyCellDefinition();
  EXPECT_EQ(Line(CalculationText(cmDensity), 3), "Brak danych !");
  CellData.AtomCount = "2";
  // Index 1 is the second atom, which the count of 2 brings into the motif. The first atom remains
  // a known element, so a single unknown symbol is enough to withhold the density.
  CellData.Atoms[1].Symbol = "Xx";
  ApplyCellDefinition();
  EXPECT_EQ(Line(CalculationText(cmDensity), 3), "Nieznany pierwiastek !");
}

TEST(Calculations, WindowTextAndLineLimit) {
  SetDefaultCrystal();
  CellData.Name = "Abcdefghijklmnopqrstuvwxyz0123456789";  // cut to 34, then 23
  CellData.A = "99999";
  ApplyCellDefinition();
  TResultText t = CalculationText(cmCellParameters);
  EXPECT_EQ(Line(t, 1), "Abcdefghijklmnopqrstuvw");
  // With a number of the usual six columns this line is exactly 23 characters long. 99999.00 takes
  // eight, which would make 25, so the last two are cut off.
  EXPECT_EQ(Line(t, 2).size(), 23u);  // a wide number is written in full, the line cut
  EXPECT_EQ(Line(t, 2).substr(0, 11), "a\x9e=99999.00");

  DefineGold();
  TResultText v = CalculationText(cmCellVolume);
  // Each of the five lines, empty ones included, begins with \x03, Turbo Vision's mark for centred
  // static text, and \r stands between lines but not after the last.
  EXPECT_EQ(ResultWindowText(v), "\x03\r\x03\r\x03V =  67.87[\x80^3]\r\x03\r\x03");
}

}  // namespace
