// The reciprocal lattice 2D lesson: the reciprocal values, the right-angle
// marks, the input bounds and a run through its steps.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/lattice/lattice.h"

namespace {

class Reciprocal2D : public KitFixture {
 protected:
  // Script keys typing the three parameters, each ended with Enter.
  static std::string Params(const std::string& a, const std::string& b, const std::string& g) {
    return "type " + a + "\nkey Enter\ntype " + b + "\nkey Enter\ntype " + g + "\nkey Enter\n";
  }
  // Degrees an arc mark covers, its angles taken modulo 360.
  static int Span(const TRightAngleMark& m) {
    if (RealGamma > 90) return ((m.StartAngle - m.EndAngle) % 360 + 360) % 360;
    return m.StartAngle + (m.EndAngle != 0 ? 360 - m.EndAngle : 0);
  }
};

double Dot(const TVector& a, const TVector& b) { return DotProduct(a, b); }

}  // namespace

TEST_F(Reciprocal2D, ReciprocalValuesAndTheirTexts) {
  const struct {
    double gamma;
    const char* gamma_star;
  } cases[] = {{50, "130.0"}, {60, "120.0"}, {90, "90.0"}, {120, "60.0"}, {130, "50.0"}};
  const int f = FirstWorkPoint;
  for (const auto& c : cases) {
    RealA = 1.5;
    RealB = 1.2;
    RealGamma = c.gamma;
    ComputeReciprocal2D();
    const double s = std::sin(c.gamma * RealPi / 180);
    EXPECT_NEAR(RecipA, 1 / (1.5 * s), 1e-9) << c.gamma;
    EXPECT_NEAR(RecipB, 1 / (1.2 * s), 1e-9) << c.gamma;
    const auto texts = reciprocal2d_internal::ReciprocalTexts();
    EXPECT_EQ(texts[0], StrReal(1 / (1.5 * s), 4, 2)) << c.gamma;
    EXPECT_EQ(texts[2], c.gamma_star);
    // Nodes: a = F+8, b = F+6, a* = F+17, b* = F+15, the origins F+5 and F+14.
    const TVector &a = Points[f + 8], &b = Points[f + 6], &as = Points[f + 17],
                  &bs = Points[f + 15];
    EXPECT_NEAR(Dot(as, a), 1, 1e-9) << c.gamma;
    EXPECT_NEAR(Dot(bs, b), 1, 1e-9) << c.gamma;
    EXPECT_NEAR(Dot(as, b), 0, 1e-9) << c.gamma;
    EXPECT_NEAR(Dot(bs, a), 0, 1e-9) << c.gamma;
    EXPECT_NEAR(std::sqrt(Dot(as, as)), RecipA, 1e-9);
    EXPECT_NEAR(std::acos(Dot(as, bs) / (RecipA * RecipB)) * 180 / RealPi, 180 - c.gamma, 1e-6);
    EXPECT_EQ(Points[f + 5], ZeroVector);
    EXPECT_EQ(Points[f + 14], ZeroVector);
  }
  RealA = 1.5;
  RealB = 1.2;
  RealGamma = 90;
  ComputeReciprocal2D();
  EXPECT_EQ(reciprocal2d_internal::ReciprocalTexts()[0], "0.67");
  EXPECT_EQ(reciprocal2d_internal::ReciprocalTexts()[1], "0.83");
}

TEST_F(Reciprocal2D, BothMarksSpanARightAngleEndingOnBAndBStar) {
  for (const char* gamma : {"50.", "60.", "90.", "120.", "130."}) {
    // Esc at the first explanation, after the arrows are computed.
    Replay(Params("1.5", "1.2", gamma) + "key Enter\nkey Esc\n");
    RunReciprocalLattice2DLesson();
    ASSERT_TRUE(EscPressed) << gamma;
    const double g = std::atof(gamma);
    ASSERT_EQ(RealGamma, g);
    const TRightAngleMark& m1 = RightAngleMarks[1];
    const TRightAngleMark& m2 = RightAngleMarks[2];
    EXPECT_EQ(Span(m1), 90) << gamma;
    // Mark 1 ends on b, whose direction is gamma.
    const int end1 = RealGamma > 90 ? m1.StartAngle + 360 : m1.StartAngle;
    EXPECT_EQ(end1, int(g)) << gamma;
    EXPECT_EQ(m2.StartAngle, 90) << gamma;
    EXPECT_EQ(m2.EndAngle, 0) << gamma;
    EXPECT_EQ(m1.Radius, int(Round(0.28 * ViewScale)));
    EXPECT_EQ(m2.Radius, int(Round(0.34 * ViewScale)));
    // The reciprocal axes end their blinking light red; the real ones are yellow.
    EXPECT_GT(CountInWindow(3, 12), 50) << gamma;
    EXPECT_GT(CountInWindow(3, 14), 50) << gamma;
  }
}

TEST_F(Reciprocal2D, ValuesOutsideTheRangesAreAskedForAgain) {
  struct Case {
    std::string script;
    double a, b, gamma;
  };
  const Case cases[] = {
      {"type 0.49\nkey Enter\ntype 0.5\nkey Enter\n" + Params("2.01", "2.", "49.9") +
           "type 50.\nkey Enter\nkey Esc\n",
       0.5, 2, 50},
      {Params("2.", "0.5", "130.1") + "type 130.\nkey Enter\nkey Esc\n", 2, 0.5, 130},
      // Text that is no number beeps and stays in the field.
      {"type ..\nkey Enter\nkey Left\nkey Left\ntype 1.\nkey Enter\ntype 1.\nkey Enter\ntype "
       "90.\nkey Enter\nkey Esc\n",
       1, 1, 90},
  };
  for (const Case& c : cases) {
    Replay(c.script);
    RunReciprocalLattice2DLesson();
    EXPECT_TRUE(EscPressed);
    EXPECT_DOUBLE_EQ(RealA, c.a);
    EXPECT_DOUBLE_EQ(RealB, c.b);
    EXPECT_DOUBLE_EQ(RealGamma, c.gamma);
  }
}

TEST_F(Reciprocal2D, EscInAFieldEndsBeforeAnythingIsDrawn) {
  Replay("type 1.\nkey Enter\nkey Esc\n");
  RunReciprocalLattice2DLesson();
  EXPECT_TRUE(EscPressed);
  EXPECT_EQ(CountInWindow(3, 14), 0);
  EXPECT_EQ(CountInWindow(3, 6), 0);
}

TEST_F(Reciprocal2D, ThroughAllStepsBothLatticesAreDrawn) {
  Replay(Params("1.", "1.", "90.") +
         "key F1\nkey Space\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n");
  RunReciprocalLattice2DLesson();
  EXPECT_FALSE(EscPressed);
  EXPECT_EQ(LastKey, kKeyEnter);
  // With a = b = 1 and gamma = 90 both node sets coincide: the reciprocal
  // discs (red) lie over the real ones (brown).
  const int f = FirstWorkPoint;
  for (int n = 1; n <= 9; ++n) {
    const TScreenPoint& real = ScreenPoints[f + n];
    const TScreenPoint& recip = ScreenPoints[f + 9 + n];
    EXPECT_EQ(real.X, recip.X);
    EXPECT_EQ(real.Y, recip.Y);
  }
  EXPECT_GT(CountInWindow(3, 4), 9 * 30);
  EXPECT_EQ(CountInWindow(3, 6), 0);
  // The help of the formulas closed over the text window.
  EXPECT_EQ(CurrentWindow, 18);
}
