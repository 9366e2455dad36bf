// The lattice entry with its bounds, the poles of the arbitrary-lattice
// stereogram and the comparison of projections, run from scripts.
#include <cmath>
#include <string>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/projection/projection.h"

using namespace arbitrary_internal;

namespace {

class Arbitrary : public KitFixture {
 protected:
  void Run(void (*lesson)(), const std::string& script) {
    Replay(script);
    lesson();
  }
  // Pixels of one red pole dot as DrawDot paints it.
  static int PixelsOfADot() {
    SelectWindow(3);
    ClearViewPort();
    DrawDot(50, 50, 3, 4);
    const int n = CountInWindow(3, 4);
    ClearViewPort();
    return n;
  }
};

std::string Typed(const std::string& value) { return "type " + value + "\nkey Enter\n"; }

// Lengths and angles typed one by one into the fields.
std::string Cell(const char* a, const char* b, const char* c, const char* alpha, const char* beta,
                 const char* gamma) {
  return Typed(a) + Typed(b) + Typed(c) + Typed(alpha) + Typed(beta) + Typed(gamma);
}

}  // namespace

TEST(GammaBounds, FromAlphaAndBetaAndThePromptText) {
  double lo = 0, hi = 0;
  GammaBounds(60, 100, lo, hi);
  EXPECT_EQ(GammaPrompt(lo, hi), "Warto\x9e\x8d gamma z przedzia\x92u ( 60.0,133.3)");
  GammaBounds(90, 90, lo, hi);
  EXPECT_EQ(GammaPrompt(lo, hi), "Warto\x9e\x8d gamma z przedzia\x92u ( 18.0,150.0)");
  GammaBounds(100, 60, lo, hi);
  EXPECT_EQ(GammaPrompt(lo, hi), "Warto\x9e\x8d gamma z przedzia\x92u ( 60.0,133.3)");
  // Up to alpha + beta of about 196 the prompt's bound holds; beyond it the
  // angle sum of 360 degrees is the effective bound.
  GammaBounds(90, 90, lo, hi);
  EXPECT_EQ(EffectiveGammaHigh(90, 90), hi);
  EXPECT_EQ(EffectiveGammaHigh(150, 140), 70);
  struct {
    double alpha, beta, gamma;
    bool cell;
  } cases[] = {{90, 90, 90, true},     {150, 140, 69.9, true}, {150, 140, 70, false},
               {150, 140, 100, false}, {60, 60, 119.9, true},  {120, 120, 119.9, true},
               {120, 120, 120, false}};
  for (const auto& c : cases)
    EXPECT_EQ(AnglesMakeACell(c.alpha, c.beta, c.gamma), c.cell)
        << c.alpha << " " << c.beta << " " << c.gamma;
}

TEST_F(Arbitrary, LatticeEntryKeepsItsBounds) {
  // The fields show their template's zeros: a number is typed to its end.
  struct {
    std::string script;
    int beeps;
  } cases[] = {
      {Cell("1.00", "99.0", "2.00", "30.10", "149.9", "149.9"), 0},
      {Typed("0.99") + Typed("99.5") + Cell("1.00", "1.00", "1.00", "90.00", "90.00", "90.00"), 40},
      {Cell("1.00", "1.00", "1.00", "30.00", "150.0", "90.00") + Typed("90.00") + Typed("90.00"),
       40},
      // alpha 60, beta 100: gamma 60 refused, 60.1 taken.
      {Cell("1.00", "1.00", "1.00", "60.00", "100.0", "60.00") + Typed("60.10"), 20},
      // alpha 149, beta 140: gamma 100 lies in the prompt's range (38.8, 240.8)
      // but spans no cell; refused, then 60 taken.
      {Cell("1.00", "1.00", "1.00", "149.0", "140.0", "100.0") + Typed("60.00"), 20},
  };
  for (const auto& c : cases) {
    Run(RunProjectionComparisonLesson, c.script + "key Esc\n");
    // The metric is that of a real cell: a positive determinant.
    const TMatrix& g = LatticeMetric;
    const double det = g(1, 1) * (g(2, 2) * g(3, 3) - g(2, 3) * g(3, 2)) -
                       g(1, 2) * (g(2, 1) * g(3, 3) - g(2, 3) * g(3, 1)) +
                       g(1, 3) * (g(2, 1) * g(3, 2) - g(2, 2) * g(3, 1));
    EXPECT_GT(det, 0) << c.script;
    EXPECT_EQ(Beeps(), c.beeps) << c.script;
  }
  // The first case: a = 1, b = 99, c = 2, alpha 30.1, beta and gamma 149.9.
  Run(RunProjectionComparisonLesson, cases[0].script + "key Esc\n");
  EXPECT_NEAR(LatticeMetric(2, 2), 99.0 * 99.0, 1e-6);
  EXPECT_NEAR(LatticeMetric(3, 3), 4, 1e-9);
  EXPECT_NEAR(LatticeMetric(1, 2), 99 * std::cos(149.9 * RealPi / 180), 1e-6);
}

TEST_F(Arbitrary, EscInTheEntryLeavesTheMetric) {
  LatticeMetric = IdentityMatrix;
  Run(RunArbitraryStructureLesson, Typed("2.00") + Typed("2.00") + "key Esc\n");
  EXPECT_TRUE(EscPressed);
  EXPECT_EQ(LatticeMetric, IdentityMatrix);
}

TEST_F(Arbitrary, CubicStereogramAxisPolesAndAutomaticPoles) {
  const int dot = PixelsOfADot();
  ASSERT_GT(dot, 20);
  const std::string cubic = Cell("2.00", "2.00", "2.00", "90.00", "90.00", "90.00") + Typed("001");
  Run(RunArbitraryStructureLesson, cubic + "key Esc\n");
  // [001] keeps the axes: DirectionMatrix is a times the identity.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(DirectionMatrix(i, j), i == j ? 2 : 0, 1e-9);
  SelectWindow(3);
  const TWindowRect& w = WindowRects[3];
  const int cx = w.X1 + ViewOriginX, cy = w.Y1 + ViewOriginY, r = int(Round(ViewScale));
  // Z the centre, Y the right end, X the bottom end: light cyan dots.
  EXPECT_EQ(Pixel(cx + 4, cy), 11);
  EXPECT_EQ(Pixel(cx + r - 4, cy), 11);
  EXPECT_EQ(Pixel(cx, cy + r - 4), 11);
  EXPECT_EQ(CountInWindow(3, 4), 0);
  // Enter on "Automatyczny": 17 red poles, the nine with l = -1 lie below
  // (those at the left and right ends of the primitive are cut by the window).
  Run(RunArbitraryStructureLesson, cubic + "key Enter\nkey Esc\n");
  EXPECT_GT(CountInWindow(3, 4), 16 * dot);
  EXPECT_LE(CountInWindow(3, 4), 17 * dot);
  // A direct pole (0 0 -1) lies below: nothing drawn; (1 2 3) is drawn.
  Run(RunArbitraryStructureLesson,
      cubic +
          "key Down\nkey Up\nkey Down\nkey Enter\ntype 00\nkey -\ntype 1\nkey Enter\nkey Esc\n");
  EXPECT_EQ(CountInWindow(3, 4), 0);
  Run(RunArbitraryStructureLesson, cubic + "key Down\nkey Enter\ntype 123\nkey Enter\nkey Esc\n");
  EXPECT_EQ(CountInWindow(3, 4), dot);
}

TEST_F(Arbitrary, ComparisonRedrawsBothStereogramsForEachAxis) {
  const std::string start = Cell("5.00", "6.00", "7.00", "80.00", "95.00", "100.0") + Typed("111");
  Run(RunProjectionComparisonLesson, start + "key Esc\n");
  const int poles4 = CountInWindow(4, 4), poles5 = CountInWindow(5, 4);
  EXPECT_GT(poles4, 10 * 20);
  EXPECT_GT(poles5, 10 * 20);
  EXPECT_GT(CountInWindow(4, 7), 500);
  // [111] is the centre of the direction stereogram.
  SelectWindow(5);
  EXPECT_EQ(Pixel(WindowRects[5].X1 + ViewOriginX, WindowRects[5].Y1 + ViewOriginY), 4);
  // Enter and a new axis: the windows are cleared and drawn again, the
  // lattice kept.
  const TMatrix metric = LatticeMetric;
  Run(RunProjectionComparisonLesson, start + "key Enter\n" + Typed("001") + "key Esc\n");
  EXPECT_EQ(LatticeMetric, metric);
  EXPECT_EQ(FrameAxes[3], (TVector{{0, 0, 1}}));
  EXPECT_GT(CountInWindow(4, 4), 10 * 20);
  EXPECT_LT(CountInWindow(4, 4), 27 * 30);
  // The centre now holds [001] among the directions.
  EXPECT_EQ(Pixel(WindowRects[5].X1 + ViewOriginX, WindowRects[5].Y1 + ViewOriginY), 4);
}
