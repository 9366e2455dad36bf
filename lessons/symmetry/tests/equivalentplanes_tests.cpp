// The pole of the equivalent-planes lesson: angles, snapping, the 5-degree
// moves and the equivalent poles of a group.
#include <cmath>
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/symmetry/pointgroups.h"

namespace {

class EquivalentPoles : public KitFixture {
 protected:
  // The hexagonal model cell a = b = 2, c = 3.2, gamma = 120 in the group matrices.
  static void UseHexagonalCell() {
    GroupMetric = TMatrix{{{4, -2, 0}, {-2, 4, 0}, {0, 0, 10.24}}};
    GroupMetricInv = GroupMetric;
    InvertMatrix(GroupMetricInv);
    BuildGroupMatrices();
  }
};

constexpr Word kTriclinic = 1, kTetragonal = 9, kCubic = 32;

TVector V(double x, double y, double z) { return TVector{{x, y, z}}; }

void ExpectPole(const TVector& p, const TVector& q, const char* what) {
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(p[i], q[i], 1e-6) << what << " [" << i << "]";
}

double Deg(double rad) { return rad * 180 / 3.14159265358979; }

}  // namespace

TEST(PoleAngle, RightAnglesAndRoundingPastOne) {
  EXPECT_NEAR(PoleAngleDeg(V(1, 0, 0), 0, 0, 1), 90, 1e-9);
  EXPECT_NEAR(PoleAngleDeg(V(1, 1, 0), 1, 0, 0), 45, 1e-9);
  EXPECT_NEAR(PoleAngleDeg(V(0, 0, 1), 0, -1, -1), 135, 1e-9);
  // (Anti)parallel vectors whose cosine rounds past 1 still give 0 and 180.
  for (double k : {0.1, 0.3, 0.7, 1.1, 3.3}) {
    const TVector a = V(k, k, k);
    EXPECT_EQ(PoleAngleDeg(a, 1, 1, 1), PoleAngleDeg(a, 1, 1, 1)) << "NaN for " << k;
    EXPECT_NEAR(PoleAngleDeg(a, 1, 1, 1), 0, 1e-3) << k;
    EXPECT_NEAR(PoleAngleDeg(a, -1, -1, -1), 180, 1e-3) << k;
  }
}

TEST(PoleMoves, TiltsStayOnTheUpperHemisphereAndSnap) {
  const double step = 0.0872664626;
  // The start pole lies on the primitive: Down does nothing, Up moves it 5 degrees in.
  TVector p = V(1, 1, 0);
  TiltPoleDown(p, kTetragonal);
  ExpectPole(p, V(1, 1, 0), "down on the primitive");
  TiltPoleUp(p, kTetragonal);
  EXPECT_NEAR(PoleAngleDeg(p, 0, 0, 1), 85, 1e-6);
  EXPECT_NEAR(p[1], p[2], 1e-9);
  // Up near the centre snaps onto it; Up on it does nothing; Down leaves to +y.
  p = V(std::sin(4 * step / 5 * 1.5), 0, std::cos(4 * step / 5 * 1.5));
  TiltPoleUp(p, kTetragonal);
  ExpectPole(p, V(0, 0, 1), "snapped to the centre");
  TiltPoleUp(p, kTetragonal);
  ExpectPole(p, V(0, 0, 1), "up on the centre");
  TiltPoleDown(p, kTetragonal);
  ExpectPole(p, V(0, std::sin(step), std::cos(step)), "down from the centre");
  // Within 2.5 degrees of the primitive the pole is put onto it.
  p = V(1, 0, std::tan(2 * 3.14159265358979 / 180));
  SnapPole(p, kTriclinic);
  EXPECT_EQ(p[3], 0);
  // Turns go 5 degrees about the centre.
  p = V(1, 0, 0.5);
  TurnPoleLeft(p, kTetragonal);
  EXPECT_NEAR(Deg(std::atan2(p[2], p[1])), 5, 1e-6);
  TurnPoleRight(p, kTetragonal);
  TurnPoleRight(p, kTetragonal);
  EXPECT_NEAR(Deg(std::atan2(p[2], p[1])), -5, 1e-6);
  EXPECT_NEAR(p[3], 0.5, 1e-9);
}

TEST(PoleMoves, CubicGroupsSnapOntoAxesAndMirrors) {
  struct Case {
    TVector pole;
    Word group;
    TVector snapped;
  };
  const double a = 3.14159265358979 / 180;
  const Case cases[] = {
      // within 2.5 degrees of [111] in a cubic group, not in another
      {V(1, 1, 1.05), kCubic, V(1, 1, 1)},
      {V(1, 1, 1.05), kTetragonal, V(1, 1, 1.05)},
      {V(-1, -1, 1.03), kCubic, V(-1, -1, 1)},
      // within 4.5 degrees of [100]
      {V(1, std::tan(4 * a), 0), kCubic, V(1, 0, 0)},
      // near the centre the mirror x = 0 attracts within 2.5 * A0 / 40
      {V(std::sin(0.5 * a), std::sin(10 * a), std::cos(10 * a)), kCubic,
       V(0, std::sin(10 * a), std::cos(10 * a))},
      {V(std::sin(1.0 * a), std::sin(10 * a), std::cos(10 * a)), kCubic,
       V(std::sin(1.0 * a), std::sin(10 * a), std::cos(10 * a))},
      // the mirror y = x far from the centre
      {V(1, 1.03, 0.3), kCubic, V(1, 1, 0.3)},
  };
  for (const Case& c : cases) {
    TVector p = c.pole;
    SnapPole(p, c.group);
    ExpectPole(p, c.snapped, "snap");
  }
}

TEST_F(EquivalentPoles, GroupsGiveTheirNumberOfPoles) {
  auto poles = [](Word group, const TVector& p) {
    LoadGroupRow(Byte(group));
    std::vector<TVector> distinct;
    for (int i = 1; i <= 49 && CurrentGroupOps[i] > 0; ++i) {
      TVector q = EquivalentPole(p, CurrentGroupOps[i], group);
      bool seen = false;
      for (const TVector& d : distinct)
        seen |= std::abs(d[1] - q[1]) + std::abs(d[2] - q[2]) + std::abs(d[3] - q[3]) < 1e-6;
      if (!seen) distinct.push_back(q);
    }
    return distinct;
  };
  GroupDirMatrix = IdentityMatrix;
  EXPECT_EQ(poles(1, V(1, 1, 0)).size(), 1u);
  EXPECT_EQ(poles(32, V(0.3, 0.5, 0.8)).size(), 48u);
  EXPECT_EQ(poles(32, V(0, 0, 1)).size(), 6u);
  EXPECT_EQ(poles(32, V(1, 1, 1)).size(), 8u);
  // In hexagonal axes the 3-fold axis turns a pole 120 degrees about the centre.
  UseHexagonalCell();
  const std::vector<TVector> three = poles(16, V(1, 0, 0.5));
  ASSERT_EQ(three.size(), 3u);
  for (const TVector& q : three) {
    EXPECT_NEAR(q[3], 0.5, 1e-6);
    EXPECT_NEAR(std::hypot(q[1], q[2]), 1, 1e-6);
  }
  EXPECT_NEAR(std::abs(Deg(std::atan2(three[1][2], three[1][1]))), 120, 1e-4);
  EXPECT_EQ(poles(27, V(0.3, 0.5, 0.8)).size(), 24u);
}

TEST_F(EquivalentPoles, GroupMatricesLookDownTheCAxis) {
  UseHexagonalCell();
  TVector a, b, c, n100;
  TransformVector(GroupDirMatrix, V(1, 0, 0), a);
  TransformVector(GroupDirMatrix, V(0, 1, 0), b);
  TransformVector(GroupDirMatrix, V(0, 0, 1), c);
  TransformVector(GroupPlaneMatrix, V(1, 0, 0), n100);
  EXPECT_NEAR(a[3], 0, 1e-6);
  EXPECT_NEAR(b[3], 0, 1e-6);
  EXPECT_NEAR(std::hypot(a[1], a[2]), 2, 1e-6);  // the lengths of the cell
  EXPECT_NEAR(c[3], 3.2, 1e-6);
  EXPECT_NEAR(VectorAngleDeg(a, b), 120, 1e-4);
  EXPECT_NEAR(n100[2], 0, 1e-6);  // the normal of (100) along x
  EXPECT_NEAR(n100[3], 0, 1e-6);
  EXPECT_GT(n100[1], 0);
}
