// The crystal systems lesson: panel texts, the run through the screens and the ball.
#include <array>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/lattice/lattice.h"

namespace {

class CrystalSystems : public KitFixture {};

}  // namespace

TEST(CrystalSystemsPanel, MetricMatrixOfTheMonoclinicAndTriclinicCells) {
  using crystal_systems_internal::MetricMatrixRows;
  const auto mono = MetricMatrixRows(4);
  EXPECT_EQ(mono[0], " 9.000  0.000 -4.104");
  EXPECT_EQ(mono[1], " 0.000  4.000  0.000");
  EXPECT_EQ(mono[2], "-4.104  0.000 16.000");
  const auto tri = MetricMatrixRows(5);
  EXPECT_EQ(tri[0], " 4.000  2.052 -2.736");
  const auto cubic = MetricMatrixRows(1);
  EXPECT_EQ(cubic[1], " 0.000  9.000  0.000");
}

TEST_F(CrystalSystems, EscFromTheListAndFromASystemScreen) {
  Keys({kEsc});
  RunCrystalSystemsLesson();
  EXPECT_EQ(LastKey, 27);
  EXPECT_TRUE(EscPressed);

  Keys({kUp, kEnter, kEsc});  // Up from the first system wraps to the seventh
  RunCrystalSystemsLesson();
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(CurrentWindow, 21);
}

TEST_F(CrystalSystems, EnterDrawsTheCellWithItsFaceBallsAndArrows) {
  // Monoclinic, first plane drawn; then Tab back to the list and Esc.
  Keys({kDown, kDown, kDown, kEnter, kEnter, kTab, kEsc});
  RunCrystalSystemsLesson();
  EXPECT_EQ(LastKey, 27);
  // Tab cleared the screen for the list: window 3 is empty again.
  EXPECT_EQ(CountInWindow(3, 9), 0);

  Keys({kDown, kDown, kDown, kEnter, kEnter, kEsc});
  RunCrystalSystemsLesson();
  EXPECT_GT(CountInWindow(3, 9), 2000);  // the light blue face
  EXPECT_GT(CountInWindow(3, 4), 200);   // red edges and balls
  EXPECT_GT(CountInWindow(3, 12), 50);   // light red edges and highlights
  EXPECT_GT(CountInWindow(3, 11), 50);   // axes, arc, marks and labels
  // Every work point the drawing used is inside the tables and was projected
  // into window 3.
  const int f = FirstWorkPoint;
  for (int i = f + 15; i <= f + 28; ++i) {
    EXPECT_GE(ScreenPoints[i].X, 0) << i;
    EXPECT_LE(ScreenPoints[i].X, WindowRects[3].X2 - WindowRects[3].X1) << i;
  }
  // The face of plane 1 (b, c) lies in the screen plane: depth 0.
  EXPECT_NEAR(Points[f + 17][1], 0, 1e-8);
  EXPECT_NEAR(Points[f + 18][1], 0, 1e-8);
}

TEST_F(CrystalSystems, TheBallGrowsTowardTheViewer) {
  ClearDevice();
  SelectFullScreen();
  PerspDistance = 80;
  const int f = FirstWorkPoint;
  Points[f] = TVector{{0, 0, 0}};
  Points[f + 1] = TVector{{5, 0, 0}};
  ScreenPoints[f] = TScreenPoint{100, 100};
  ScreenPoints[f + 1] = TScreenPoint{300, 100};
  DrawShadedBall(f, 3, 4, 12);
  DrawShadedBall(f + 1, 3, 4, 12);
  auto width = [](int cx) {
    int n = 0;
    for (int x = cx - 40; x <= cx + 40; ++x) n += Pixel(x, 100) != 0;
    return n;
  };
  // r = Round(6 (1 + 0.3 x (x + 80) / 80)): 6 at depth 0, 16 at depth 5.
  EXPECT_EQ(width(100), 13);
  EXPECT_EQ(width(300), 33);
  EXPECT_EQ(Pixel(100, 100), 4);
}

TEST_F(CrystalSystems, ThePanelPutsTheImagesIntoTheBlanksOfTheRelationRows) {
  Keys({kDown, kDown, kDown, kEnter, kEsc});  // the monoclinic screen
  RunCrystalSystemsLesson();
  const int x1 = WindowRects[21].X1, y1 = WindowRects[21].Y1;
  // Image pixel (x, y) of a cell at text column col, row row of window 21.
  auto at = [&](int col, int row, int x, int y) {
    return Pixel(x1 + col * CharWidth + x, y1 + row * LineHeight + y);
  };
  // Not-equal (row 2: 7E) at columns 5, 9 and 13 of row 4.
  for (int col : {5, 9, 13}) {
    EXPECT_EQ(at(col, 4, 0, 2), 0) << col;
    for (int x = 1; x <= 6; ++x) EXPECT_EQ(at(col, 4, x, 2), 11) << col << " " << x;
    EXPECT_EQ(at(col, 4, 7, 0), 11) << col;  // row 0: 01
  }
  // Row 5 "  =   = 90;     90": alpha at 3, gamma at 7, beta at 15, not-equal at 17.
  EXPECT_EQ(at(3, 5, 7, 1), 11);   // alpha row 1: 01
  EXPECT_EQ(at(7, 5, 1, 1), 11);   // gamma row 1: 40
  EXPECT_EQ(at(15, 5, 2, 0), 11);  // beta row 0: 38
  EXPECT_EQ(at(17, 5, 7, 0), 11);  // not equal row 0: 01
  // Beta beside the parameter row of b.
  EXPECT_EQ(at(10, 12, 2, 0), 11);
}

TEST_F(CrystalSystems, HelpOnEitherScreenSelectsThePanelAgain) {
  auto viewport_is = [](int n) {
    ViewPortType vp;
    GetViewSettings(vp);
    const TWindowRect& w = WindowRects[n];
    return vp.X1 == w.X1 && vp.Y1 == w.Y1 && vp.X2 == w.X2 && vp.Y2 == w.Y2;
  };
  // Esc right after the help leaves the viewport where the help put it.
  Keys({kF1, Ch(' '), kEsc});
  RunCrystalSystemsLesson();
  EXPECT_EQ(CurrentWindow, 20);
  EXPECT_TRUE(viewport_is(20));
  EXPECT_EQ(LastKey, 27);

  Keys({kEnter, kF1, Ch(' '), kEsc});
  RunCrystalSystemsLesson();
  EXPECT_EQ(CurrentWindow, 21);
  EXPECT_TRUE(viewport_is(21));
  EXPECT_EQ(LastKey, 0);
}

TEST_F(CrystalSystems, ThePlaneListWrapsAndEnterTurnsTheBarredFace) {
  const int f = FirstWorkPoint;
  // Turned copies of the corners A, B, C on the axes: depth 0 in the screen plane.
  auto depths = [f] {
    return std::array<double, 3>{Points[f + 16][1], Points[f + 17][1], Points[f + 18][1]};
  };
  // Cubic cell: Up on the first plane bars the third, (a, b).
  Keys({kEnter, kUp, kEnter, kEsc});
  RunCrystalSystemsLesson();
  auto d = depths();
  EXPECT_NEAR(d[0], 0, 1e-8);
  EXPECT_NEAR(d[1], 0, 1e-8);
  EXPECT_NEAR(d[2], 3, 1e-6);
  // Down on the third goes back to the first, (b, c).
  Keys({kEnter, kUp, kDown, kEnter, kEsc});
  RunCrystalSystemsLesson();
  d = depths();
  EXPECT_NEAR(d[0], 3, 1e-6);
  EXPECT_NEAR(d[1], 0, 1e-8);
  EXPECT_NEAR(d[2], 0, 1e-8);
  // Down on the first bars the second, (c, a).
  Keys({kEnter, kDown, kEnter, kEsc});
  RunCrystalSystemsLesson();
  d = depths();
  EXPECT_NEAR(d[0], 0, 1e-8);
  EXPECT_NEAR(d[1], 3, 1e-6);
  EXPECT_NEAR(d[2], 0, 1e-8);
}
