// Planes in the cell and the poles of planes and directions.
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"

namespace {

class KitPlanes : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    ClearDevice();
    SelectFullScreen();
    // No perspective: a point (x, y, z) is drawn at (y, z); a along the
    // screen's x, b up, c leaning down left out of the screen.
    PerspFactor = 0;
    PerspDistance = 75;
    ViewAspect = 1;
    ViewScale = 60;
    ViewOriginX = 200;
    ViewOriginY = 200;
    CellEdgeA = TVector{{0, 1, 0}};
    CellEdgeB = TVector{{0, 0, 1}};
    CellEdgeC = TVector{{1, -0.4, -0.3}};
  }
  static int At(double u, double v) {
    return Pixel(200 + int(Round(60 * u)), 200 - int(Round(60 * v)));
  }
  // Pixels of colour c in the 7 x 7 square about (u, v).
  static int Near(double u, double v, int c) {
    const int x = 200 + int(Round(60 * u)), y = 200 - int(Round(60 * v));
    int n = 0;
    for (int j = -3; j <= 3; ++j)
      for (int i = -3; i <= 3; ++i) n += Pixel(x + i, y + j) == c;
    return n;
  }
};

struct TPlaneCase {
  int h, k, l;
  std::vector<std::pair<double, double>> corners;  // on the screen, model units
};

}  // namespace

TEST_F(KitPlanes, FaceEdgeAndGeneralPlanesHaveTheirCorners) {
  const TPlaneCase cases[] = {
      {0, 0, 1, {{0.6, 0.7}, {-1.4, 0.7}, {-1.4, -1.3}, {0.6, -1.3}}},   // at c, +-a +-b
      {0, 0, -1, {{1.4, 1.3}, {-0.6, 1.3}, {-0.6, -0.7}, {1.4, -0.7}}},  // at -c
      {0, 1, 1, {{1, 1}, {-1, 1}, {-1.4, -0.3}, {0.6, -0.3}}},           // through b and c along a
      {1, 1, 1, {{1, 0}, {0, 1}, {-0.4, -0.3}}},
      {-1, 1, 1, {{-1, 0}, {0, 1}, {-0.4, -0.3}}},
      {2, 0, 0, {{0.1, 0.7}, {0.1, -1.3}, {0.9, -0.7}, {0.9, 1.3}}},  // at a / 2, +-b +-c
  };
  for (const TPlaneCase& c : cases) {
    ClearDevice();
    DrawPlaneInCell(c.h, c.k, c.l);
    double cu = 0, cv = 0;
    for (auto [u, v] : c.corners) {
      EXPECT_EQ(At(u, v), 12) << c.h << c.k << c.l << " corner " << u << "," << v;
      cu += u / double(c.corners.size());
      cv += v / double(c.corners.size());
    }
    // Close dots inside, background between them.
    EXPECT_GT(Near(cu, cv, 12), 1) << c.h << c.k << c.l;
    EXPECT_GT(Near(cu, cv, 0), 30) << c.h << c.k << c.l;
  }
  EXPECT_EQ(GetColor(), 12);
}

TEST_F(KitPlanes, WhatLiesUnderThePlaneShowsThrough) {
  SetColor(11);
  Line(0, 200, 639, 200);  // through the middle of (001)'s square
  DrawPlaneInCell(0, 0, 1);
  int under = 0;
  for (int x = 130; x <= 220; ++x) {
    const int c = Pixel(x, 200);
    ASSERT_TRUE(c == 11 || c == 15) << x << " " << c;  // 11, or 11 or 12
    under += c == 11;
  }
  EXPECT_GT(under, 10);
  EXPECT_EQ(Pixel(20, 200), 11);
  EXPECT_EQ(Pixel(600, 200), 11);
}

TEST_F(KitPlanes, TheZeroPlaneDrawsNothingAndKeepsTheSettings) {
  SetColor(5);
  const std::vector<uint8_t> before = Screen();
  DrawPlaneInCell(0, 0, 0);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(GetColor(), 5);
}

TEST_F(KitPlanes, PolesOnTheStereogram) {
  const int x0 = WindowRects[3].X1 + 200, y0 = WindowRects[3].Y1 + 200;
  double nz = 9;
  DrawPlanePole(IdentityMatrix, 0, 0, 1, 3, nz);
  EXPECT_EQ(Pixel(x0, y0), 4);  // centre
  EXPECT_DOUBLE_EQ(nz, 1);
  DrawPlanePole(IdentityMatrix, 1, 0, 0, 3, nz);
  EXPECT_EQ(Pixel(x0, y0 + 60), 4);  // bottom of the primitive
  EXPECT_DOUBLE_EQ(nz, 0);
  DrawPlanePole(IdentityMatrix, 0, 1, 0, 3, nz);
  EXPECT_EQ(Pixel(x0 + 60, y0), 4);  // right
  // Indices below right of the pole: the digit 1 of (010) in the middle.
  EXPECT_EQ(Pixel(x0 + 60 + 2 + 8 + 4, y0 + 5), 11);

  // Just below the equator still on the primitive; further below nothing.
  const TMatrix tilt{{{1, 0, 0}, {0, 1, 0}, {-0.00005, 0, 0}}};
  ClearDevice();
  DrawPlanePole(tilt, 1, 0, 0, 3, nz);
  EXPECT_LT(nz, 0);
  EXPECT_EQ(Pixel(x0, y0 + 60), 4);
  const std::vector<uint8_t> before = Screen();
  DrawPlanePole(IdentityMatrix, 0, 0, -1, 3, nz);
  EXPECT_DOUBLE_EQ(nz, -1);
  EXPECT_EQ(Screen(), before);

  // A direction below the equator is a cross where its mirror image would be.
  ClearDevice();
  DrawDirectionPole(IdentityMatrix, 0, 0, -1, 3, nz);
  EXPECT_DOUBLE_EQ(nz, -1);
  EXPECT_EQ(Pixel(x0, y0), 12);
  EXPECT_EQ(Pixel(x0 + 3, y0 + 3), 12);
  EXPECT_EQ(Pixel(x0 + 3, y0), 0);  // a cross, not a dot
  DrawDirectionPole(IdentityMatrix, 0, 1, 0, 3, nz);
  EXPECT_EQ(Pixel(x0 + 60 + 3, y0), 12);  // a dot of radius 3
  int label = 0;                          // "Y" to its right
  for (int y = y0; y < y0 + 8; ++y)
    for (int x = x0 + 65; x < x0 + 73; ++x) label += Pixel(x, y) == 11;
  EXPECT_GT(label, 5);
}
