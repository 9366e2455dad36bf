// The reciprocal lattice 3D lesson: the reciprocal basis of the seven cells,
// the panel texts and runs through the steps.
#include <cmath>
#include <string>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/lattice/lattice.h"

using namespace reciprocal3d_internal;

namespace {

class Reciprocal3D : public KitFixture {};

double Length(const TVector& v) { return std::sqrt(DotProduct(v, v)); }

double AngleDeg(const TVector& u, const TVector& v) {
  return std::acos(DotProduct(u, v) / (Length(u) * Length(v))) * 180 / RealPi;
}

}  // namespace

TEST_F(Reciprocal3D, TheReciprocalBasisOfEachCell) {
  const int p = FirstWorkPoint;
  for (int system = 1; system <= 7; ++system) {
    BuildRecip3DModel(system);
    const TLatticeParams cell = Recip3DCellParams(system);
    const TVector &a = Points[p + 2], &b = Points[p + 3], &c = Points[p + 4];
    const TVector &as = Points[p + 31], &bs = Points[p + 32], &cs = Points[p + 33];
    // The real cell has the parameters of the table and is right-handed.
    EXPECT_NEAR(Length(a), cell.A, 1e-9) << system;
    EXPECT_NEAR(Length(b), cell.B, 1e-9) << system;
    EXPECT_NEAR(Length(c), cell.C, 1e-9) << system;
    EXPECT_NEAR(AngleDeg(b, c), cell.Alpha, 1e-6) << system;
    EXPECT_NEAR(AngleDeg(a, c), cell.Beta, 1e-6) << system;
    EXPECT_NEAR(AngleDeg(a, b), cell.Gamma, 1e-6) << system;
    TVector bxc;
    CrossProduct(b, c, bxc);
    EXPECT_GT(DotProduct(a, bxc), 0) << system;
    // a* . a = 1, a* . b = 0 and round.
    const TVector* real[3] = {&a, &b, &c};
    const TVector* recip[3] = {&as, &bs, &cs};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(DotProduct(*recip[i], *real[j]), i == j ? 1 : 0, 1e-9)
            << system << " " << i << j;
    // The reciprocal cell lies opposite: its corners are -a*, -b*, -c*.
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(Points[p + 23 + k][i] + Points[p + 30 + k][i], 0, 1e-12) << system;
    // The axis tips 2.7 units along a* and the ticks at 1 and 2 units.
    EXPECT_NEAR(Length(Points[p + 34]), 2.7, 1e-9) << system;
    EXPECT_NEAR(Length(Points[p + 46]), 2, 1e-9) << system;
    EXPECT_NEAR(Length(Points[p + 9]), 3, 1e-9) << system;
    // Every connection joins two of the model's points.
    for (int n = FirstWorkConnection + 1; n <= FirstWorkConnection + 36; ++n) {
      if (n >= FirstWorkConnection + 16 && n <= FirstWorkConnection + 18) continue;
      EXPECT_GE(Connections[n].FromPoint, p + 1) << n;
      EXPECT_LE(Connections[n].ToPoint, p + 48) << n;
    }
  }
}

TEST(Reciprocal3DPanel, TextsOfTheSevenCells) {
  const auto cubic = Recip3DPanelRows(1);
  EXPECT_EQ(cubic[0], "a = 1.5       =  90");
  EXPECT_EQ(cubic[3], "a = 0.667     = 90.00");
  EXPECT_EQ(cubic[5], "c = 0.667     = 90.00");
  const auto mono = Recip3DPanelRows(4);
  EXPECT_EQ(mono[1], "b = 1.2       = 110");
  EXPECT_EQ(mono[4], "b = 0.833     = 70.00");
  const auto hex = Recip3DPanelRows(6);
  EXPECT_EQ(hex[3], "a = 0.962     = 90.00");
  EXPECT_EQ(hex[4], "b = 0.962     = 90.00");
  EXPECT_EQ(hex[5], "c = 0.556     = 60.00");
  // Triclinic, against a* = sin alpha / (a V) and the cosine rules.
  const auto tri = Recip3DPanelRows(5);
  EXPECT_EQ(tri[3], "a = 1.476     = 109.22");
  EXPECT_EQ(tri[4], "b = 0.939     = 64.29");
  EXPECT_EQ(tri[5], "c = 0.626     = 115.71");
  const auto rh = Recip3DPanelRows(7);
  EXPECT_EQ(rh[2], "c = 1.4       =  70");
  EXPECT_EQ(rh[3].substr(0, 4), "a = ");
}

TEST_F(Reciprocal3D, PanelLengthsMatchTheVectorBasis) {
  const int p = FirstWorkPoint;
  for (int system = 1; system <= 7; ++system) {
    BuildRecip3DModel(system);
    const auto rows = Recip3DPanelRows(system);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(rows[size_t(3 + k)].substr(4, 5), StrReal(Length(Points[p + 31 + k]), 5, 3))
          << system << " " << k;
    // And the angles between the reciprocal vectors.
    EXPECT_EQ(rows[3].substr(16), StrReal(AngleDeg(Points[p + 32], Points[p + 33]), 5, 2))
        << system;
    EXPECT_EQ(rows[5].substr(16), StrReal(AngleDeg(Points[p + 31], Points[p + 32]), 5, 2))
        << system;
  }
}

TEST_F(Reciprocal3D, EscInTheListEndsBeforeAnythingIsDrawn) {
  Keys({kDown, kEsc});
  RunReciprocalLattice3DLesson();
  EXPECT_TRUE(EscPressed);
  EXPECT_EQ(CountInWindow(3, 12), 0);
  EXPECT_EQ(CountInWindow(3, 4), 0);
}

TEST_F(Reciprocal3D, FiveStepsForEachSystem) {
  for (int system = 1; system <= 7; ++system) {
    std::string script;
    for (int i = 1; i < system; ++i) script += "key Down\n";
    script += "key Enter\n";
    for (int step = 1; step <= 4; ++step) script += "key Enter\n";
    script += "key F1\nkey Space\nkey Enter\n";
    Replay(script);
    CurrentWindow = 21;  // as another lesson left it
    RunReciprocalLattice3DLesson();
    EXPECT_EQ(LastKey, kKeyEnter) << system;
    // Both cells: the real one in red, the reciprocal one brown with yellow
    // highlights, the reciprocal basis yellow, inside window 3.
    EXPECT_GT(CountInWindow(3, 4), 300) << system;
    EXPECT_GT(CountInWindow(3, 6), 30) << system;
    EXPECT_GT(CountInWindow(3, 14), 100) << system;
    for (int i = FirstWorkPoint + 1; i <= FirstWorkPoint + 48; ++i) {
      EXPECT_GE(ScreenPoints[i].X, 0) << system << " " << i;
      EXPECT_LE(ScreenPoints[i].X, WindowRects[3].X2 - WindowRects[3].X1) << system << " " << i;
      EXPECT_GE(ScreenPoints[i].Y, 0) << system << " " << i;
      EXPECT_LE(ScreenPoints[i].Y, WindowRects[3].Y2 - WindowRects[3].Y1) << system << " " << i;
    }
    // Help in the steps closed over the panel.
    EXPECT_EQ(CurrentWindow, 17);
  }
}
