/*
 * Checks structure factors of small cubic crystals against sums worked out by hand. A crystal is
 * entered as text in CellData and applied, the fixture's Sums then computes one reflection, and F
 * supplies the expected atomic factor from the same scattering table. Besides the totals, the
 * tests look at the partial sums and extents, at which outputs survive a refused reflection, and
 * at the text, axis range and complex-number helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/scratch.h"
#include "workbench/engine/scattering.h"
#include "workbench/engine/structure.h"

namespace {

// Coordinates are text because CellData holds them as typed.
struct Atom {
  const char* symbol;
  const char* x;
  const char* y;
  const char* z;
};

// A cubic crystal of lattice 0..6 (P I F A B C R) with the given atoms.
void SetCubicCrystal(const char* a, uint16_t lattice, std::initializer_list<Atom> atoms) {
  // Starting from the default crystal fills the fields not set here, such as the cell angles.
  SetDefaultCrystal();
  CellData.A = CellData.B = CellData.C = a;
  CellData.LatticeType = lattice;
  CellData.AtomCount = StrInt(int(atoms.size()));
  int i = 0;
  for (const Atom& atom : atoms) {
    // CellData.Atoms counts from 0, while the Motif array used further down counts from 1.
    CellData.Atoms[i].Symbol = atom.symbol;
    CellData.Atoms[i].X = atom.x;
    CellData.Atoms[i].Y = atom.y;
    CellData.Atoms[i].Z = atom.z;
    ++i;
  }
  // Comes last because the engine's crystal is derived from the text fields set above.
  ApplyCellDefinition();
}

// f of element z at the s of reflection hkl in a cubic cell of edge a.
double F(int z, double a, int h, int k, int l) {
  // In a cubic cell s = 1/(2d) = sqrt(h²+k²+l²)/(2a); gold 111 gives 1.732/8.158, about 0.212. The
  // call also changes the globally selected element.
  SelectScatteringElement(z);
  return ScatteringFactor(std::sqrt(double(h * h + k * k + l * l)) / (2 * a));
}

class StructureFactor : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    scratch_->CopyData({"atspln.dat"});
    LoadScatteringTable();
  }
  // The sums of reflection hkl, which must be computed.
  TStructureSums Sums(int h, int k, int l) {
    // The spacing goes into the fixture's d, so each call replaces the previous one. A result
    // other than Ok fails the test without stopping it.
    TVec3 v;
    SetVec3(float(h), float(k), float(l), v);
    TStructureSums sums;
    EXPECT_EQ(ComputeStructureFactor(v, d, sums), TReflectionResult::Ok) << h << k << l;
    return sums;
  }
  float d = 0;
};

constexpr int kAu = 79, kNa = 11, kCl = 17, kCs = 55;

TEST_F(StructureFactor, Gold) {
  SetCubicCrystal("4.079", 2, {{"Au", "0", "0", "0"}});
  TStructureSums s = Sums(1, 1, 1);
  EXPECT_NEAR(d, 4.079 / std::sqrt(3.0), 1e-5);
  EXPECT_EQ(ReflectionResultLine("111", d, TReflectionResult::Ok, s.Intensity).substr(0, 20),
            "     111        2.36");
  const double f111 = F(kAu, 4.079, 1, 1, 1);
  EXPECT_NEAR(double(s.F.Re), 4 * f111, 1e-6);
  EXPECT_NEAR(double(s.F.Im), 0, 1e-6);
  EXPECT_NEAR(double(s.Intensity), 16 * f111 * f111, 1e-3);
  // Nodes counts the lattice points beyond the origin: three for F, and 0 for the P lattice
  // further down.
  EXPECT_EQ(s.Nodes, 3);

  // 100: the node phasors 1, 1, -1, -1 take the chain F, 2F, F, 0.
  s = Sums(1, 0, 0);
  const double f100 = F(kAu, 4.079, 1, 0, 0);
  // Fc[j] is the running sum after j lattice points, starting from 0, so Fc[4] is the complete F.
  const double chain[] = {0, f100, 2 * f100, f100, 0};
  for (int j = 0; j <= 4; ++j) {
    EXPECT_NEAR(double(s.Fc[j].Re), chain[j], 1e-6) << j;
    EXPECT_NEAR(double(s.Fc[j].Im), 0, 1e-6) << j;
  }
  EXPECT_NEAR(double(s.Intensity), 0, 1e-9);
  // The extents cover the whole path, not its end point. The cell's path reaches 2f although F is
  // 0, while the motif's path, with one atom, reaches only f.
  EXPECT_NEAR(s.CellExtents.MaxRe, 2 * f100, 1e-6);
  EXPECT_NEAR(s.MotifExtents.MaxRe, f100, 1e-6);

  s = Sums(2, 0, 0);
  EXPECT_NEAR(double(s.F.Re), 4 * F(kAu, 4.079, 2, 0, 0), 1e-6);
}

TEST_F(StructureFactor, RockSaltAndCaesiumChloride) {
  SetCubicCrystal("5.640", 2, {{"Na", "0", "0", "0"}, {"Cl", "0.5", "0.5", "0.5"}});
  TStructureSums s = Sums(1, 1, 1);
  // Cl at ½,½,½ has the phase (h+k+l)/2 turns: 1.5 for 111, so it subtracts from Na, and 1 for
  // 200, so it adds.
  EXPECT_NEAR(double(s.F.Re), 4 * (F(kNa, 5.64, 1, 1, 1) - F(kCl, 5.64, 1, 1, 1)), 1e-5);
  EXPECT_NEAR(double(s.F.Im), 0, 1e-5);
  // Cl scatters more strongly than Na, so subtracting it carries the motif's path below zero.
  EXPECT_LT(s.MotifExtents.MinRe, 0);
  s = Sums(2, 0, 0);
  EXPECT_NEAR(double(s.F.Re), 4 * (F(kNa, 5.64, 2, 0, 0) + F(kCl, 5.64, 2, 0, 0)), 1e-5);
  // Mixed indices are extinct in the F lattice.
  s = Sums(1, 1, 0);
  EXPECT_NEAR(double(ComplexAbs(s.F)), 0, 1e-6);

  SetCubicCrystal("4.123", 0, {{"Cs", "0", "0", "0"}, {"Cl", "0.5", "0.5", "0.5"}});
  s = Sums(1, 0, 0);
  EXPECT_EQ(s.Nodes, 0);
  EXPECT_NEAR(double(s.F.Re), F(kCs, 4.123, 1, 0, 0) - F(kCl, 4.123, 1, 0, 0), 1e-5);
  s = Sums(1, 1, 0);
  EXPECT_NEAR(double(s.F.Re), F(kCs, 4.123, 1, 1, 0) + F(kCl, 4.123, 1, 1, 0), 1e-5);
  // With a single lattice point, the first partial sum is already the whole F.
  EXPECT_EQ(s.Fc[1].Re, s.F.Re);
}

// Coordinates beyond the cell give the phasor of their fractional part.
TEST_F(StructureFactor, PhasesOfShiftedCoordinates) {
  // x = 0.25 turns the phase of 100 by a quarter, so F is purely imaginary.
  SetCubicCrystal("4.0", 0, {{"Fe", "0.25", "0", "0"}});
  const TStructureSums inside = Sums(1, 0, 0);
  EXPECT_NEAR(double(inside.F.Re), 0, 1e-6);
  EXPECT_NEAR(double(inside.F.Im), F(26, 4.0, 1, 0, 0), 1e-6);
  for (const char* x : {"1.25", "-0.75"}) {
    SetCubicCrystal("4.0", 0, {{"Fe", x, "0", "0"}});
    const TStructureSums shifted = Sums(1, 0, 0);
    EXPECT_NEAR(double(shifted.F.Re), double(inside.F.Re), 1e-6) << x;
    EXPECT_NEAR(double(shifted.F.Im), double(inside.F.Im), 1e-6) << x;
  }
  // No atoms: F = 0.
  SetCubicCrystal("4.0", 1, {});
  // An empty motif is still an Ok result, not a refusal.
  const TStructureSums empty = Sums(1, 1, 0);
  EXPECT_EQ(empty.Atoms, 0);
  EXPECT_EQ(double(empty.F.Re), 0);
  EXPECT_EQ(double(empty.Intensity), 0);
}

TEST_F(StructureFactor, RefusedReflections) {
  SetCubicCrystal("4.079", 2, {{"Au", "0", "0", "0"}});
  const TStructureSums last = Sums(1, 1, 1);
  const float d111 = d;
  // Starts as a copy of the 111 sums, so any write by a refused call would show.
  TStructureSums sums = last;

  // 000 and an element without scattering data: nothing computed.
  EXPECT_EQ(ComputeStructureFactor(ReflectionIndices("000"), d, sums),
            TReflectionResult::ZeroReflection);
  EXPECT_EQ(d, d111);
  EXPECT_EQ(ReflectionMessage(TReflectionResult::ZeroReflection), kZeroReflectionText);
  // The element is set directly in Motif. 0 and 95 lie on either side of the table's 1 to 92.
  Motif[1].Element = 0;
  EXPECT_EQ(ComputeStructureFactor(ReflectionIndices("200"), d, sums),
            TReflectionResult::UnknownElement);
  Motif[1].Element = 95;
  EXPECT_EQ(ComputeStructureFactor(ReflectionIndices("200"), d, sums),
            TReflectionResult::UnknownElement);
  EXPECT_EQ(d, d111);
  // Restored so that the next refusal can come only from the reflection itself.
  Motif[1].Element = kAu;

  // Beyond the table: d is shown, the sums stay those of 111.
  EXPECT_EQ(ComputeStructureFactor(ReflectionIndices("999"), d, sums),
            TReflectionResult::BeyondTable);
  EXPECT_NEAR(d, 4.079 / std::sqrt(243.0), 1e-6);
  EXPECT_EQ(double(sums.F.Re), double(last.F.Re));
  EXPECT_EQ(ReflectionResultLine("999", d, TReflectionResult::BeyondTable, 0.0),
            "     999        0.26   ----");
  EXPECT_EQ(ReflectionMessage(TReflectionResult::BeyondTable), kBeyondTableText);
}

TEST(StructureFactorText, IndicesAndResultLines) {
  // The literal is split because a hex escape takes in all following hex digits; joined, the 2
  // would become part of the escape.
  const TVec3 h = ReflectionIndices(
      "1\x83"
      "2");  // 1, barred 1, 2
  EXPECT_EQ(h.X, 1);
  EXPECT_EQ(h.Y, -1);
  EXPECT_EQ(h.Z, 2);
  // Indices missing from the text read as 0.
  const TVec3 short_text = ReflectionIndices("2");
  EXPECT_EQ(short_text.X, 2);
  EXPECT_EQ(short_text.Y, 0);
  EXPECT_EQ(short_text.Z, 0);

  // The intensity fills a seven-character column with no gap after d. An eighth digit lengthens
  // the line instead of being cut off.
  EXPECT_EQ(ReflectionResultLine("200", 2.0395f, TReflectionResult::Ok, 1234567.4),
            "     200        2.041234567");
  EXPECT_EQ(ReflectionResultLine("111", 2.355f, TReflectionResult::Ok, 12345678.0),
            "     111        2.3612345678");
}

TEST(StructureFactorText, ArgandRange) {
  struct Case {
    TArgandExtents e;
    double r, tick;
  };
  // The range is a round number strictly above the largest absolute extent: 37 gives 40, but 40
  // itself gives 50. A range of 1 has no tick.
  static const Case kCases[] = {
      {{0, 37, 0, 0}, 40, 20},     {{-40, 0, 0, 0}, 50, 20},   {{0, 0, 0, 0}, 1, 0},
      {{0, 0, -3.2, 9.99}, 10, 5}, {{0, 250, 0, 0}, 300, 100}, {{0, 0, -0.5, 0}, 1, 0},
  };
  for (const Case& c : kCases) {
    double r = 0, tick = 0;
    ArgandRange(c.e, r, tick);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(tick, c.tick);
  }
}

TEST(StructureFactorText, ComplexArithmetic) {
  TComplex z, w;
  // The phase is given in whole turns, not radians: 0.25 is a quarter turn, and -0.75 ends at the
  // same place.
  PolarToComplex(2.0, 0.25, z);
  EXPECT_NEAR(double(z.Re), 0, 1e-10);
  EXPECT_NEAR(double(z.Im), 2, 1e-10);
  PolarToComplex(2.0, -0.75, w);
  EXPECT_NEAR(double(w.Re), double(z.Re), 1e-10);
  EXPECT_NEAR(double(w.Im), double(z.Im), 1e-10);
  // (1 + 2i)(3 - i) = 5 + 5i, written over an input.
  SetComplex(1.0, 2.0, z);
  SetComplex(3.0, -1.0, w);
  MulComplex(z, w, z);
  EXPECT_EQ(double(z.Re), 5);
  EXPECT_EQ(double(z.Im), 5);
  // Here the output is the second input: (5 + 5i) + (3 - i) = 8 + 4i.
  AddComplex(z, w, w);
  EXPECT_EQ(double(w.Re), 8);
  EXPECT_EQ(double(w.Im), 4);
  SetComplex(3.0, -4.0, z);
  EXPECT_EQ(double(ComplexAbs(z)), 5);
}

}  // namespace
