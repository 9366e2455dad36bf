// The construction lessons run from scripts: the plane choice and its range,
// poles and traces on the stereogram, and the cell corners put back on every
// way out.
#include <algorithm>
#include <cmath>
#include <string>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/projection/projection.h"

namespace {

class Construction : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    for (int i = 20; i <= 27; ++i) model_corners_[size_t(i - 20)] = Points[i];
  }
  void Run(int kind, const std::string& script) {
    Replay(script);
    RegisterBGIfont(TriplexFontData, TriplexFontDataSize);
    if (kind == 1)
      RunStereographicConstructionLesson();
    else
      RunCyclographicConstructionLesson();
  }
  bool CornersAreTheModel() const {
    for (int i = 20; i <= 27; ++i)
      if (!(Points[i] == model_corners_[size_t(i - 20)])) return false;
    return true;
  }
  // Screen position of the last stereographic point in window 5.
  static void LastPoleOnScreen(int& x, int& y) {
    ProjectXYZ(StereoPointX, StereoPointY, 0, x, y, pkPlan);
    x += WindowRects[5].X1;
    y += WindowRects[5].Y1;
  }
  std::array<TVector, 8> model_corners_;
};

}  // namespace

TEST_F(Construction, CellCornersPutBackOnEveryWayOut) {
  struct {
    int kind;
    const char* script;
  } paths[] = {
      {1, "key Esc\n"},                                                       // in the plane choice
      {1, "type 001\nkey Enter\nkey Esc\n"},                                  // in the first pole
      {1, "type 111\nkey Enter\ntype 100\nkey Enter\nkey Esc\n"},             // at the loop
      {1, "type 111\nkey Enter\ntype 100\nkey Enter\nkey Enter\nkey Esc\n"},  // in a next pole
      {1, "type 011\nkey Enter\ntype 1\nkey -\ntype 10\nkey Enter\nkey Space\nkey Esc\n"},
      {1, "type 001\nkey Enter\ntype 010\nkey Enter\nkey Space\ntype 111\nkey Enter\nkey Esc\n"},
      {2, "type 001\nkey Enter\ntype 111\nkey Enter\nkey x\nkey Esc\n"},
      {2, "type 012\nkey Enter\ntype 101\nkey Enter\nkey Enter\ntype 110\nkey Enter\nkey Esc\n"},
      {2, "type 001\nkey Enter\ntype 001\nkey Enter\nkey Space\nkey Esc\n"},
  };
  for (const auto& p : paths) {
    Run(p.kind, p.script);
    EXPECT_TRUE(EscPressed || LastKey == kKeyEsc) << p.script;
    EXPECT_TRUE(CornersAreTheModel()) << p.script;
  }
}

TEST_F(Construction, ProjectionPlaneAndItsRange) {
  // (111): the frame e1 = [2 -1 -1], e2 = [0 1 -1], e3 = [1 1 1].
  Run(1, "type 111\nkey Enter\nkey Esc\n");
  EXPECT_EQ(FrameAxes[1], (TVector{{2, -1, -1}}));
  EXPECT_EQ(FrameAxes[2], (TVector{{0, 1, -1}}));
  EXPECT_EQ(FrameAxes[3], (TVector{{1, 1, 1}}));
  EXPECT_EQ(Beeps(), 0);
  // (5 1 0) is refused with one error beep and a fresh field; (4 1 0) is taken.
  Run(1, "type 510\nkey Enter\ntype 410\nkey Enter\nkey Esc\n");
  EXPECT_EQ(FrameAxes[3], (TVector{{4, 1, 0}}));
  EXPECT_EQ(Beeps(), 20);
  // (5 0 0) comes reduced to (1 0 0) and is taken.
  Run(1, "type 500\nkey Enter\nkey Esc\n");
  EXPECT_EQ(FrameAxes[3], (TVector{{1, 0, 0}}));
  EXPECT_EQ(FrameAxes[2], (TVector{{0, 0, 1}}));
}

TEST_F(Construction, PolesOnTheAxisBelowAndOnThePrimitive) {
  const TWindowRect& w = WindowRects[5];
  // The pole of the projection plane itself: a yellow dot at the centre.
  Run(1, "type 001\nkey Enter\ntype 001\nkey Enter\nkey Esc\n");
  EXPECT_NEAR(PoleHeight, 1, 1e-9);
  int x = 0, y = 0;
  LastPoleOnScreen(x, y);
  EXPECT_EQ(x, w.X1 + ViewOriginX);
  EXPECT_EQ(y, w.Y1 + ViewOriginY);
  EXPECT_EQ(Pixel(x + 3, y), 14);
  // The opposite pole: a light red cross there, its indices above left.
  Run(1, "type 001\nkey Enter\ntype 00\nkey -\ntype 1\nkey Enter\nkey Esc\n");
  EXPECT_NEAR(PoleHeight, -1, 1e-9);
  LastPoleOnScreen(x, y);
  EXPECT_EQ(Pixel(x - 3, y - 3), 12);
  EXPECT_EQ(Pixel(x + 3, y), 0);
  int above_left = 0, below_right = 0;
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 24; ++dx) {
      above_left += Pixel(x - 26 + dx, y - 13 + dy) == 11;
      below_right += Pixel(x + 2 + dx, y + 5 + dy) == 11;
    }
  EXPECT_GT(above_left, 10);
  EXPECT_EQ(below_right, 0);
  // (1-10) for the axis [111] lies on the primitive: a dot, labelled below right.
  Run(1, "type 111\nkey Enter\ntype 1\nkey -\ntype 10\nkey Enter\nkey Esc\n");
  EXPECT_NEAR(PoleHeight, 0, 1e-9);
  LastPoleOnScreen(x, y);
  EXPECT_EQ(Pixel(x + 3, y), 14);
  EXPECT_NE(Pixel(x - 3, y - 3), 12);
}

TEST_F(Construction, TracesOnTheSphereAndTheStereogram) {
  // (111) for the axis [001]: an arc on the stereogram in light cyan.
  Run(2, "type 001\nkey Enter\ntype 111\nkey Enter\nkey Esc\n");
  EXPECT_GT(CountInWindow(5, 11, 20), 150);
  // A plane parallel to the projection plane: its trace is the equator of
  // the sphere, light red round the whole 3D view, and the primitive.
  Run(2, "type 001\nkey Enter\ntype 001\nkey Enter\nkey Esc\n");
  SelectWindow(4);
  const TWindowRect& w4 = WindowRects[4];
  int far_from_centre = 0;
  for (int y = w4.Y1; y <= w4.Y2; ++y)
    for (int x = w4.X1; x <= w4.X2; ++x)
      if (Pixel(x, y) == 12 && std::abs(x - (w4.X1 + ViewOriginX)) > ViewScale / 2)
        ++far_from_centre;
  EXPECT_GT(far_from_centre, 100);
  const TWindowRect& w5 = WindowRects[5];
  EXPECT_EQ(Pixel(w5.X1 + ViewOriginX, w5.Y1 + ViewOriginY - int(Round(ViewScale))), 11);
}

TEST_F(Construction, PoleSceneBlinksTheProjectionPole) {
  // The pole (101) for the axis [001] lies above the projection plane: its
  // ray runs to the south pole, which blinks with the pole, the centre, the
  // stereographic point and the foot, and ends magenta.
  Run(1, "type 001\nkey Enter\ntype 101\nkey Enter\nkey Esc\n");
  const TWindowRect& w = WindowRects[4];
  const auto at = [&](double x, double y, double z) {
    int sx = 0, sy = 0;
    ProjectXYZ(x, y, z, sx, sy, pkObliqueX);
    return Pixel(w.X1 + sx, w.Y1 + sy);
  };
  EXPECT_EQ(at(0, 0, -1), 13);
  const double s = std::sqrt(0.5);
  EXPECT_EQ(at(s, 0, s), 13);
  EXPECT_NE(at(-s, 0, -s), 13);
}
