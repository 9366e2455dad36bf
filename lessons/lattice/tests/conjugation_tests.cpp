// The lattice conjugation lesson: the gauge keys and a run through them.
#include <cmath>
#include <string>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/lattice/lattice.h"

using conjugation_internal::StepGauges;
using conjugation_internal::TGaugeChange;
using conjugation_internal::TGauges;

TEST(ConjugationKeys, GaugesWrapAndLevelsStayWithinOneToSixteen) {
  TGauges g;
  EXPECT_EQ(StepGauges(g, kKeyLeft), TGaugeChange::Selected);
  EXPECT_EQ(g.selected, 3);
  EXPECT_EQ(StepGauges(g, kKeyRight), TGaugeChange::Selected);
  EXPECT_EQ(g.selected, 1);
  StepGauges(g, kKeyRight);
  StepGauges(g, kKeyRight);
  StepGauges(g, kKeyRight);
  EXPECT_EQ(g.selected, 1);
  // a from level 10: six steps up to 16, then the top holds.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(StepGauges(g, kKeyUp), TGaugeChange::Raised);
  EXPECT_EQ(StepGauges(g, kKeyUp), TGaugeChange::AtEnd);
  EXPECT_EQ(g.levels[0], 16);
  // gamma from level 7 down to 1, then the bottom holds; b is untouched.
  StepGauges(g, kKeyLeft);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(StepGauges(g, kKeyDown), TGaugeChange::Lowered);
  EXPECT_EQ(StepGauges(g, kKeyDown), TGaugeChange::AtEnd);
  EXPECT_EQ(g.levels[2], 1);
  EXPECT_EQ(g.levels[1], 8);
  EXPECT_EQ(StepGauges(g, 'x'), TGaugeChange::None);
  EXPECT_EQ(StepGauges(g, kKeyF1), TGaugeChange::None);
}

namespace {

class Conjugation : public KitFixture {
 protected:
  static std::string Keys(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "key " + key + "\n";
    return s;
  }
  // Pixel (x, y) of window 18.
  static int Gauge(int x, int y) { return Pixel(WindowRects[18].X1 + x, WindowRects[18].Y1 + y); }
};

}  // namespace

TEST_F(Conjugation, KeysMoveTheValuesAndTheGauges) {
  // gamma from 85 up to 90: a* along a, b* along b.
  Replay(Keys("Left", 1) + Keys("Up", 1) + "key Esc\n");
  RunLatticeConjugationLesson();
  EXPECT_EQ(LastKey, kKeyEsc);
  EXPECT_DOUBLE_EQ(RealA, 1.4);
  EXPECT_DOUBLE_EQ(RealB, 1.2);
  EXPECT_NEAR(RealGamma, 90, 1e-9);
  EXPECT_EQ(reciprocal2d_internal::ReciprocalTexts()[2], "90.0");
  const int f = FirstWorkPoint;
  EXPECT_NEAR(Points[f + 17][2], 0, 1e-9);  // a* has no y
  EXPECT_NEAR(Points[f + 15][1], 0, 1e-9);  // b* has no x
  // The chosen gamma gauge is inverted, with its eighth bar light red; the
  // a gauge is back to normal colours.
  EXPECT_EQ(Gauge(140, 176 - 8 * 8 + 4), 12);
  EXPECT_EQ(Gauge(140, 176 - 8 * 9 + 4), 15);
  EXPECT_EQ(Gauge(40, 176 - 8 * 10 + 4), 3);
  EXPECT_EQ(Gauge(40, 176 - 8 * 11 + 4), 0);

  // gamma up to 130, then beyond: the top holds; a and b to the top as well.
  Replay(Keys("Left", 1) + Keys("Up", 12) + Keys("Right", 1) + Keys("Up", 8) + Keys("Right", 1) +
         Keys("Up", 9) + "key Esc\n");
  RunLatticeConjugationLesson();
  EXPECT_NEAR(RealGamma, 130, 1e-9);
  EXPECT_NEAR(RealA, 2, 1e-9);
  EXPECT_NEAR(RealB, 2, 1e-9);
  EXPECT_EQ(reciprocal2d_internal::ReciprocalTexts()[2], "50.0");
  EXPECT_EQ(reciprocal2d_internal::ReciprocalTexts()[0],
            StrReal(1 / (2 * std::sin(130 * RealPi / 180)), 4, 2));
  // The scale of a = b = 2, gamma = 90 stays: the real node a lies 2 units right.
  EXPECT_EQ(ScreenPoints[f + 8].X - ScreenPoints[f + 5].X, int(Round(2 * ViewScale)));
}

TEST_F(Conjugation, DownToTheBottomPaintsTheBarsAway) {
  Replay(Keys("Down", 10) + "key F1\nkey Space\nkey Esc\n");
  CurrentWindow = 21;  // as another lesson left it
  RunLatticeConjugationLesson();
  EXPECT_NEAR(RealA, 0.5, 1e-9);
  EXPECT_EQ(Gauge(40, 176 - 8 * 1 + 4), 12);
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(Gauge(40, 176 - 8 * n + 4), 15) << n;
  // Help closed over the gauges' window, not the other lesson's.
  EXPECT_EQ(CurrentWindow, 18);
}
