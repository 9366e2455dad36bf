// The group stereogram: axis symbols filled inside their outlines, the
// element list and the stereogram built element by element.
#include <algorithm>
#include <cmath>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/symmetry/pointgroups.h"
#include "platform/rtl/crt.h"

namespace {

class GroupStereogram : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    SetUpGroupScreen();
    SelectWindow(3);
    ClearViewPort();
  }
  static int Count(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == c;
    return n;
  }
  // Light cyan in window 3, and the part of it within `radius` of (x, y).
  static void CyanAround(int x, int y, int radius, int& inside, int& all) {
    const TWindowRect& w = WindowRects[3];
    all = Count(w.X1, w.Y1, w.X2, w.Y2, 11);
    inside = Count(w.X1 + x - radius, w.Y1 + y - radius, w.X1 + x + radius, w.Y1 + y + radius, 11);
  }
  static int At(int x, int y) { return Pixel(WindowRects[3].X1 + x, WindowRects[3].Y1 + y); }
};

}  // namespace

TEST_F(GroupStereogram, SymbolsAreFilledInsideTheirOutlines) {
  const int size = 15, r = int(Round(ViewScale));
  struct Case {
    int order, kind, dx, dy;  // symbol, kind, offset from the centre in pixels
    int min_fill;             // at least this many light cyan pixels
    int ring_dx;              // a point inside the outline left unfilled (inversion axes)
  };
  const Case cases[] = {
      {2, 2, 0, 0, 150, 0},   {2, 2, r, 0, 150, 0},
      {2, 2, 0, -r, 150, 0},  {2, 2, -r * 7 / 10, r * 7 / 10, 150, 0},
      {3, 3, 0, 0, 250, 0},   {3, 3, r / 2, r / 3, 250, 0},
      {3, -3, 0, 0, 100, 0},  {4, 4, 0, 0, 350, 0},
      {4, -4, 0, 0, 100, 8},  {6, 6, 0, 0, 500, 0},
      {6, -6, 0, 0, 200, 10},
  };
  for (const Case& c : cases) {
    ClearViewPort();
    const int x = ViewOriginX + c.dx, y = ViewOriginY + c.dy;
    switch (c.order) {
      case 2:
        DrawTwofoldSymbol(x, y, size);
        break;
      case 3:
        DrawThreefoldSymbol(x, y, c.kind, size);
        break;
      case 4:
        DrawFourfoldSymbol(x, y, c.kind, size);
        break;
      default:
        DrawSixfoldSymbol(x, y, c.kind, size);
        break;
    }
    int inside = 0, all = 0;
    CyanAround(x, y, size + 2, inside, all);
    const std::string what =
        std::to_string(c.kind) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy);
    EXPECT_EQ(all, inside) << what << ": the fill leaked";
    EXPECT_GE(inside, c.min_fill) << what;
    EXPECT_EQ(At(x, y), 11) << what;
    if (c.ring_dx > 0) {
      EXPECT_EQ(At(x + c.ring_dx, y), 0) << what << ": outer figure filled";
    }
  }
  // A 3-fold inversion axis fills only its inner circle.
  ClearViewPort();
  DrawThreefoldSymbol(ViewOriginX, ViewOriginY, -3, size);
  EXPECT_EQ(At(ViewOriginX, ViewOriginY + 10), 0);
}

TEST_F(GroupStereogram, TurnedSymbolsLieAcrossTheRadius) {
  // The 2-fold lens is long across the radius (upright at the centre, turned
  // by 0); the triangle points one vertex at the centre (up at the centre).
  const int size = 15, r = int(Round(ViewScale));
  struct Case {
    int order, dx, dy;   // symbol and its offset from the centre in pixels
    bool upright;        // lens: taller than wide
    int tip_dx, tip_dy;  // triangle: the unit step from the symbol to its tip
  };
  const Case cases[] = {
      {2, 0, 0, true, 0, 0},           {2, r, 0, true, 0, 0},   {2, 0, -r, false, 0, 0},
      {2, 0, r * 2 / 3, false, 0, 0},  {3, 0, 0, false, 0, -1}, {3, r * 2 / 3, 0, false, -1, 0},
      {3, 0, -r * 2 / 3, false, 0, 1},
  };
  for (const Case& c : cases) {
    ClearViewPort();
    const int x = ViewOriginX + c.dx, y = ViewOriginY + c.dy;
    if (c.order == 2)
      DrawTwofoldSymbol(x, y, size);
    else
      DrawThreefoldSymbol(x, y, 3, size);
    int x1 = x, x2 = x, y1 = y, y2 = y;
    for (int v = y - size - 3; v <= y + size + 3; ++v)
      for (int u = x - size - 3; u <= x + size + 3; ++u)
        if (At(u, v) == 11) {
          x1 = std::min(x1, u), x2 = std::max(x2, u);
          y1 = std::min(y1, v), y2 = std::max(y2, v);
        }
    const std::string what =
        std::to_string(c.order) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy);
    if (c.order == 2) {
      const int along = c.upright ? y2 - y1 : x2 - x1, across = c.upright ? x2 - x1 : y2 - y1;
      EXPECT_GE(along, 2 * size - 2) << what;
      EXPECT_LE(across, size) << what;
    } else {
      // The tip is the one extreme pixel on its side, on the line through the
      // symbol's centre.
      const int tip_x = c.tip_dx < 0 ? x1 : c.tip_dx > 0 ? x2 : x;
      const int tip_y = c.tip_dy < 0 ? y1 : c.tip_dy > 0 ? y2 : y;
      EXPECT_EQ(At(tip_x, tip_y), 11) << what;
      EXPECT_EQ(c.tip_dx != 0 ? std::abs(tip_x - x) : std::abs(tip_y - y), size) << what;
    }
  }
}

TEST_F(GroupStereogram, AxesInThePlaneAreDiametersWithTwoSymbols) {
  // 222: the axes [100] and [010] lie in the plane, [001] stands at the centre.
  LoadGroupRow(6);
  ShowGroupStereogram(6, 1, 18);
  const int r = int(Round(ViewScale));
  EXPECT_EQ(At(ViewOriginX, ViewOriginY), 11);      // [001]
  EXPECT_EQ(At(ViewOriginX + r, ViewOriginY), 11);  // [010] at both ends
  EXPECT_EQ(At(ViewOriginX - r, ViewOriginY), 11);
  EXPECT_EQ(At(ViewOriginX, ViewOriginY + r), 11);  // [100] at both ends
  EXPECT_EQ(At(ViewOriginX, ViewOriginY - r), 11);
  // The dashed diameter between them is cyan.
  EXPECT_GT(Count(WindowRects[3].X1 + ViewOriginX - r + 20, WindowRects[3].Y1 + ViewOriginY,
                  WindowRects[3].X1 + ViewOriginX - 20, WindowRects[3].Y1 + ViewOriginY, 3),
            20);
  // The list shows three lines of 2-fold axes.
  const TWindowRect& list = WindowRects[2];
  for (int row = 3; row <= 5; ++row)
    EXPECT_GT(Count(list.X1, list.Y1 + 13 * row, list.X2, list.Y1 + 13 * row + 8, 11), 10) << row;
  EXPECT_EQ(Count(list.X1, list.Y1 + 13 * 6, list.X2, list.Y1 + 13 * 6 + 8, 11), 0);
}

TEST_F(GroupStereogram, GroupOneShowsOnlyThePrimitive) {
  LoadGroupRow(1);
  ShowGroupStereogram(1, 1, 16);
  const TWindowRect& w = WindowRects[3];
  const int r = int(Round(ViewScale));
  // Nothing inside the primitive but the title's row above it.
  EXPECT_EQ(Count(w.X1 + ViewOriginX - r + 3, w.Y1 + ViewOriginY - r / 2,
                  w.X1 + ViewOriginX + r - 3, w.Y1 + ViewOriginY + r / 2, 11),
            0);
  EXPECT_GT(Count(w.X1 + ViewOriginX - r - 1, w.Y1 + ViewOriginY - 1, w.X1 + ViewOriginX - r + 1,
                  w.Y1 + ViewOriginY + 1, 12),
            0);
}
