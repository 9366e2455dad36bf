// The three-ball motif of the symmetry scenes and the marks of its motions:
// balls sized by a pseudo-perspective of their depth, highlight arcs, the
// screen saved under a motif, the 10-degree turn about z, trail marks and
// travelling dots.
#include <utility>

#include "lessons/symmetry/elements.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/rtl.h"

namespace symmetry_elements {

namespace {

constexpr int kBallColors[4] = {0, 4, 2, 6};  // red, green, brown

int RoundPx(double v) { return int(Round(v)); }

}  // namespace

// The scale is 1 at x = 0 and grows toward the viewer faster than it shrinks away from him: with k
// = 0.1 and PerspDistance 10, x = 2 gives 1.24 and x = -2 gives 0.84.
double DepthScale(double k, double x) { return 1 + k * x * (x + PerspDistance) / PerspDistance; }

void AddMotifPoints(int Index, double Size, double& Radius2, double& Radius3, int& First) {
  const int n = NextWorkPoint + 1;
  First = 0;
  // Without room for three points, or with Index out of range, First stays 0 and the radii and
  // NextWorkPoint keep their values. DrawMotif draws nothing for First 0.
  if (n < 1 || n + 2 > kMaxPoints || Index < 1 || Index > kMaxPoints) return;
  const TVector p = Points[Index];
  const double s = Size;
  const double side = RoundToReal48(0.989949495 * s);
  Points[n] = p;
  // The offsets make both balls touch a first ball of radius Size: 1.7 is 1 + 0.7, and side taken
  // along y and z gives 0.98995 * sqrt(2) = 1.4, which is 1 + 0.4.
  Points[n + 1] = TVector{{p[1], p[2], RoundToReal48(p[3] - RoundToReal48(1.7 * s))}};
  Points[n + 2] = TVector{{p[1], RoundToReal48(p[2] - side), RoundToReal48(p[3] + side)}};
  First = n;
  Radius2 = RoundToReal48(0.7 * s);
  Radius3 = RoundToReal48(0.4 * s);
  NextWorkPoint = Word(n + 2);
}

int BallPixelRadius(int First, int k) {
  const double x = Points[First + k - 1][1];
  return RoundPx(BallRadius[k] * ViewScale * DepthScale(BallDepthFactor, x));
}

void DrawBallShading(int Count, int X, int Y, int Radius, int Color, bool Dashed) {
  if (Dashed) {
    SetColor(Color);
    SetLineStyle(DashedLn, 0, NormWidth);
  } else {
    SetColor(Color + 8);
    SetLineStyle(SolidLn, 0, NormWidth);
  }
  Circle(X, Y, Radius);
  DrawBallGleam(X, Y, Radius, Count);
  SetLineStyle(SolidLn, 0, NormWidth);
}

// ScreenPoints must already hold the three projected points, because nothing here projects them.
void DrawMotif(int First, bool Dashed) {
  if (First < 1 || First + 2 > kMaxPoints) return;
  int order[3] = {1, 2, 3};
  auto depth = [First](int k) { return Points[First + k - 1][1]; };
  // Three compare-and-swap steps sort the balls by rising x, so the nearest is painted last and
  // covers the others. When all depths are equal the order stays 1, 2, 3.
  for (auto [a, b] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
    if (depth(order[b]) < depth(order[a])) std::swap(order[a], order[b]);
  for (int k : order) {
    const TScreenPoint& c = ScreenPoints[First + k - 1];
    const int r = BallPixelRadius(First, k);
    const int color = kBallColors[k];
    if (Dashed) {
      SetFillStyle(CloseDotFill, color);
      SetLineStyle(UserBitLn, 0x88, NormWidth);
    } else {
      SetFillStyle(SolidFill, color);
      SetLineStyle(SolidLn, 0, NormWidth);
    }
    SetColor(color);
    PieSlice(c.X, c.Y, 0, 360, r);
    Line(c.X, c.Y, c.X + r, c.Y);
    int count = 0;
    if (r >= 3 && r <= 5)
      count = 2;
    else if (r >= 6 && r <= 10)
      count = 3;
    else if (r >= 11 && r <= 50)
      count = 4;
    else if (r >= 51 && r <= 150)
      count = 5;
    if (count > 0) DrawBallShading(count, c.X, c.Y, r, color, Dashed);
  }
}

void DrawMotifSaved(int First, bool Dashed, TSavedArea& Saved) {
  if (First < 1 || First + 2 > kMaxPoints) return;
  // Must come before the corners change, since the size of the block to free is worked out from
  // them.
  ReleaseSavedArea(Saved);
  // Ball 2 touches ball 1, so its far edge is r1 + 2 * r2 from the centre of ball 1; 2 pixels are
  // spare. Radii 20 and 14 give 50.
  const int h = 2 * BallPixelRadius(First, 2) + BallPixelRadius(First, 1) + 2;
  const int v = RoundPx(h * ViewAspect);
  const TScreenPoint& c = ScreenPoints[First];
  Saved.X1 = c.X - h;
  Saved.Y1 = c.Y - v;
  Saved.X2 = c.X + h;
  Saved.Y2 = c.Y + v;
  GetMem(Saved.Image, ImageSize(Saved.X1, Saved.Y1, Saved.X2, Saved.Y2));
  GetImage(Saved.X1, Saved.Y1, Saved.X2, Saved.Y2, Saved.Image);
  DrawMotif(First, Dashed);
}

void RestoreSavedArea(TSavedArea& Saved) {
  if (!Saved.Image) return;
  PutAndFreeImage(Saved.X1, Saved.Y1, Saved.X2, Saved.Y2, Saved.Image);
  Saved.Image = nullptr;
}

void ReleaseSavedArea(TSavedArea& Saved) {
  if (!Saved.Image) return;
  FreeMem(Saved.Image, ImageSize(Saved.X1, Saved.Y1, Saved.X2, Saved.Y2));
  Saved.Image = nullptr;
}

// Only Points turn; ScreenPoints stay as they were until the points are projected again.
void TurnMotifStep(int First) {
  for (int j = First; j <= First + 2; ++j)
    if (j >= 1 && j <= kMaxPoints) TransformVector(StepRotation, Points[j], Points[j]);
}

void DrawTrailMark(int First, int Radius, int Color) {
  ProjectPoints(pkObliqueX, First, First + 2);
  int ax = 0, ay = 0;
  ProjectXYZ(0, 0, Points[First][3], ax, ay, pkObliqueX);
  const TScreenPoint& b = ScreenPoints[First];
  // An eighth of the way is left free at each end, so an 80-pixel radius is drawn as its middle
  // 60.
  const int dx = (b.X - ax) / 8, dy = (b.Y - ay) / 8;
  TrailRadius = RoundPx(Radius * DepthScale(2 * BallDepthFactor, Points[First][1]));
  // The mark shows in colour 12 for 10 ms, then the second pass repaints it in its lasting colour.
  for (int color : {12, Color}) {
    SetLineStyle(DottedLn, 0, NormWidth);
    SetColor(color);
    Line(ax + dx, ay + dy, b.X - dx, b.Y - dy);
    DrawDot(b.X, b.Y, TrailRadius, color);
    Delay(10);
  }
}

namespace {

// One travelling dot: from (x0, y0) at depth0 toward a projected point in
// Steps equal steps, the integer part and the remainder kept apart.
struct TDotPath {
  int x0, y0, qx, qy, steps;
  double fx, fy, depth0, e;

  TDotPath(int Index, int X0, int Y0, int Steps, double Depth0)
      : x0(X0), y0(Y0), steps(Steps), depth0(Depth0) {
    // 37 pixels in 10 steps give qx = 3 and fx = 0.7: step 3 stands at 9 + 2 = 11 and step 10 at
    // 30 + 7 = 37, exactly on the target. Steps must be at least 1, which both callers check.
    const int dx = ScreenPoints[Index].X - X0, dy = ScreenPoints[Index].Y - Y0;
    qx = dx / Steps;
    qy = dy / Steps;
    fx = double(dx - Steps * qx) / Steps;
    fy = double(dy - Steps * qy) / Steps;
    e = (Points[Index][1] - Depth0) / Steps;
  }
  int X(int i) const { return x0 + i * qx + RoundPx(i * fx); }
  int Y(int i) const { return y0 + i * qy + RoundPx(i * fy); }
  int Radius(int i, double size) const {
    return RoundPx(size * DepthScale(2 * BallDepthFactor, depth0 + i * e));
  }
};

}  // namespace

void DrawPathDots(int Index, int X0, int Y0, int Steps, double Depth0) {
  if (Steps < 1) return;
  const TDotPath path(Index, X0, Y0, Steps, Depth0);
  for (int i = 1; i <= Steps; ++i) {
    const int r = path.Radius(i, 2.8);
    // The dot shows in colour 13 for 100 ms and is then repainted in colour 3, so the path stays
    // visible behind it.
    DrawDot(path.X(i), path.Y(i), r, 13);
    Delay(100);
    DrawDot(path.X(i), path.Y(i), r, 3);
  }
}

void DrawTwinPathDots(int IndexA, int IndexB, int X0a, int Y0a, int X0b, int Y0b, int Steps,
                      int Color, double Depth0a, double Depth0b, double Size) {
  if (Steps < 1) return;
  const TDotPath a(IndexA, X0a, Y0a, Steps, Depth0a), b(IndexB, X0b, Y0b, Steps, Depth0b);
  for (int i = 1; i <= Steps; ++i) {
    const int ra = a.Radius(i, Size), rb = b.Radius(i, Size);
    DrawDot(a.X(i), a.Y(i), ra, 13);
    DrawDot(b.X(i), b.Y(i), rb, 13);
    // One delay serves both dots, so they move in step.
    Delay(100);
    DrawDot(a.X(i), a.Y(i), ra, Color);
    DrawDot(b.X(i), b.Y(i), rb, Color);
  }
}

void DrawAxisRadius(int Kind) {
  SetColor(12);
  SetLineStyle(SolidLn, 0, ThickWidth);
  for (int first : {MotifFirst, MotifFirst + 3}) {
    if (first < 1 || first > kMaxPoints) break;
    int ax = 0, ay = 0;
    ProjectXYZ(0, 0, Points[first][3], ax, ay, pkObliqueX);
    Line(ax, ay, ScreenPoints[first].X, ScreenPoints[first].Y);
    // Only a 2-fold axis gets a second radius, to the motif stored three points after the first.
    if (Kind != 2) break;
  }
  SetLineStyle(SolidLn, 0, NormWidth);
}

}  // namespace symmetry_elements
