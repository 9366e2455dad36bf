// Stereographic projection geometry: metric, projection frame, great circles.
#include "lessons/projection/stereogeometry.h"

#include <cmath>

#include "lessons/kit/lessonkit.h"
#include "platform/graph/graph.h"

// Turns a cell's metric and a chosen axis into an orthonormal projection frame, then draws great
// circles of that frame as primitives, diameters or arcs. The globals below carry the state
// between steps, so order matters: the metric and its inverse first, then FrameAxes[3],
// BuildProjectionFrame, BuildProjectionMatrices, and only then drawing with the two matrices.
// Drawing maps indices through a matrix to a normal, finds the circle's image in units of the
// primitive's radius, and sends pixels to the current pen.
TMatrix LatticeMetric = IdentityMatrix;
TMatrix InverseLatticeMetric = IdentityMatrix;
Array1Based<TVector, 3> FrameAxes;
TMatrix DirectionMatrix = IdentityMatrix;
TMatrix PlaneMatrix = IdentityMatrix;

namespace {

struct TLibraryPen : stereo_internal::TCirclePen {
  void Circle(int x, int y, int radius) override { ::Circle(x, y, radius); }
  void Arc(int x, int y, int st_angle, int end_angle, int radius) override {
    ::Arc(x, y, st_angle, end_angle, radius);
  }
  void Line(int x1, int y1, int x2, int y2) override { ::Line(x1, y1, x2, y2); }
};

TLibraryPen library_pen;
// Shared by all circle drawing; a replacement is not owned here and must outlive its use.
stereo_internal::TCirclePen* pen = &library_pen;

// The largest radius the library's 16-bit arguments hold.
constexpr double kMaxRadiusPx = 32767;

struct TPoint2 {
  double x = 0, y = 0;
};

void ScreenOf(TPoint2 p, int& sx, int& sy) { ProjectXYZ(p.x, p.y, 0, sx, sy, pkPlan); }

void DrawPrimitive() { pen->Circle(ViewOriginX, ViewOriginY, int(Round(ViewScale))); }

// The stereographic image of the great circle perpendicular to v (frame
// coordinates): the primitive, a diameter, or an arc of the circle of
// radius R about C between the two points where it meets the primitive.
void DrawCircleOfNormal(const TVector& v, bool upper_only) {
  const double vx = v[1], vy = v[2], vz = v[3];
  const double length = std::sqrt(vx * vx + vy * vy + vz * vz);
  const double r = std::sqrt(vy * vy + vx * vx);
  // A normal along the axis, up to rounding: the plane is the projection plane.
  if (r <= 1e-9 * length || r == 0) {
    DrawPrimitive();
    return;
  }
  // Opposite normals share one circle, so the lower one is skipped. The axis case has already
  // returned, so a normal pointing straight down still draws the primitive.
  if (upper_only && vz < -0.001) return;
  // q equals r times the length of v, which makes c the image of the circle's highest point, at
  // distance |vz| / (r + length) from the centre.
  const double q = std::sqrt(r * r * r * r + vz * vz * vx * vx + vz * vz * vy * vy);
  const TPoint2 p1{vy / r, -vx / r}, p2{-p1.x, -p1.y};
  int s1x = 0, s1y = 0, s2x = 0, s2y = 0;
  ScreenOf(p1, s1x, s1y);
  ScreenOf(p2, s2x, s2y);
  const TPoint2 c{-vx * vz / (r * r + q), -vy * vz / (r * r + q)};
  const double rho = std::sqrt(c.x * c.x + c.y * c.y);
  if (rho < 0.001) {
    pen->Line(s1x, s1y, s2x, s2y);
    return;
  }
  // The circle passes through c and both ends of a diameter of the primitive, giving R = (rho^2 +
  // 1) / (2 rho). For v = (1, 0, 1), rho = 0.414, R = 1.414 and the centre is (1, 0).
  const double R = (4 * rho * rho + 4) / 8 / rho;
  const TPoint2 centre{-(R - rho) * c.x / rho, -(R - rho) * c.y / rho};
  // Frame x runs down the screen, so it is passed as DY.
  double a1 = PolarAngleDeg(p1.x - centre.x, p1.y - centre.y);
  double a2 = PolarAngleDeg(p2.x - centre.x, p2.y - centre.y);
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(s1x, s2x);
    std::swap(s1y, s2y);
  }
  // R exceeds 1, so the wanted arc is under 180 degrees; a larger difference means it passes
  // through angle 0. With 350 and 20 the span is 30, not 330.
  const bool crosses_zero = a2 - a1 > 180;
  const double span = crosses_zero ? 360 - (a2 - a1) : a2 - a1;
  // An arc too flat for whole degrees or too wide for a 16-bit radius is
  // its chord within a pixel.
  if (span < 1 || R * ViewScale > kMaxRadiusPx) {
    pen->Line(s1x, s1y, s2x, s2y);
    return;
  }
  const int rpix = int(Round(R * ViewScale));
  int scx = 0, scy = 0;
  ScreenOf(centre, scx, scy);
  // Closes the gap the whole-degree arc leaves between (x, y) and angle t.
  const auto end_gap = [&](int x, int y, int t) {
    const double rad = t * RealPi / 180;
    int ex = 0, ey = 0;
    ScreenOf({centre.x - R * std::sin(rad), centre.y + R * std::cos(rad)}, ex, ey);
    pen->Line(x, y, ex, ey);
  };
  if (!crosses_zero) {
    // Rounding inward keeps the arc between its ends, and span >= 1 guarantees start <= end.
    // Angles 10.4 and 50.7 give 11 to 50, the rest being closed by end_gap.
    const int start = int(Trunc(a1)) + 1, end = int(Trunc(a2));
    pen->Arc(scx, scy, start, end, rpix);
    end_gap(s1x, s1y, start);
    end_gap(s2x, s2y, end);
    return;
  }
  const int start = int(Trunc(a2)) + 1, end = int(Trunc(a1));
  LineSettingsType line;
  GetLineSettings(line);
  if (line.Thickness == ThickWidth) {
    pen->Arc(scx, scy, start, 360, rpix);
    pen->Arc(scx, scy, 0, end, rpix);
  } else {
    pen->Arc(scx, scy, start, end, rpix);
  }
  end_gap(s1x, s1y, end);
  end_gap(s2x, s2y, start);
}

void DrawCircle(int h, int k, int l, const TMatrix& m, bool upper_only) {
  TVector v;
  TransformVector(m, TVector{{double(h), double(k), double(l)}}, v);
  DrawCircleOfNormal(v, upper_only);
}

// Length of a direct-lattice vector, sqrt(v G v), so LatticeMetric must be current.
double MetricLength(const TVector& v) {
  double sum = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) sum += LatticeMetric(i, j) * v[i] * v[j];
  return std::sqrt(sum);
}

}  // namespace

void stereo_internal::SetCirclePen(TCirclePen* p) { pen = p ? p : &library_pen; }

void ComputeMetricMatrices(double A, double B, double C, double Alpha, double Beta, double Gamma,
                           TMatrix& G, TMatrix& GInv) {
  G(1, 1) = RoundToReal48(A * A);
  G(1, 2) = RoundToReal48(A * B * std::cos(Gamma));
  G(1, 3) = RoundToReal48(A * C * std::cos(Beta));
  G(2, 2) = RoundToReal48(B * B);
  G(2, 3) = RoundToReal48(B * C * std::cos(Alpha));
  G(3, 3) = RoundToReal48(C * C);
  G(2, 1) = G(1, 2);
  G(3, 1) = G(1, 3);
  G(3, 2) = G(2, 3);
  // InvertMatrix works in place, hence the copy; G and GInv must be different matrices.
  CopyMatrix(G, GInv);
  InvertMatrix(GInv);
}

double PolarAngleDeg(double DY, double DX) {
  const double y = -DY;
  double angle = 0;
  if (DX == 0 && y > 0)
    angle = RealPi / 2;
  else if (DX == 0 && y < 0)
    angle = 3 * RealPi / 2;
  else if (DX < 0)
    angle = std::atan(y / DX) + RealPi;
  else if (DX > 0 && y >= 0)
    angle = std::atan(y / DX);
  else if (DX > 0)
    angle = std::atan(y / DX) + 2 * RealPi;
  return 180 * angle / RealPi;
}

void DrawGreatCircle(int H, int K, int L, const TMatrix& M) { DrawCircle(H, K, L, M, true); }

void DrawTraceCircle(int H, int K, int L, const TMatrix& M) { DrawCircle(H, K, L, M, false); }

void DrawStandardNet(int Which, int Win) {
  SelectWindow(Win);
  ClearViewPort();
  const TMatrix& m = Which == 1 ? DirectionMatrix : PlaneMatrix;
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(7);
  DrawPrimitive();
  // The triple (0, 0, 0) gives a zero normal, which merely draws the primitive again.
  for (int h = -1; h <= 1; ++h)
    for (int k = -1; k <= 1; ++k)
      for (int l = -1; l <= 1; ++l) DrawGreatCircle(h, k, l, m);
}

void BuildProjectionFrame() {
  const TVector& e3 = FrameAxes[3];
  // The exact comparison with zero relies on e3 holding whole-number indices.
  const auto in_zone = [&](int a, int b, int c) { return a * e3[1] + b * e3[2] + c * e3[3] == 0; };
  TVector plane{{-10, 10, 10}};
  bool found = false;
  for (int i = 0; i <= 10 && !found; ++i)
    for (int j = 0; j <= 10 && !found; ++j)
      for (int k = 0; k <= 10 && !found; ++k) {
        if (i == 0 && j == 0 && k == 0) continue;
        // These four sign patterns suffice, since negating a whole triple gives the same zone
        // condition. For e3 = [1 1 1] the first hit is (0 1 -1). Any nonzero axis with indices
        // within -10..10 finds a plane, (v -u 0) being one for [u v w], so the initial value of
        // plane stays only beyond that.
        const int candidates[4][3] = {{i, j, k}, {i, j, -k}, {i, -j, k}, {-i, j, k}};
        for (const auto& t : candidates)
          if (in_zone(t[0], t[1], t[2])) {
            plane = TVector{{double(t[0]), double(t[1]), double(t[2])}};
            found = true;
            break;
          }
      }
  TransformVector(InverseLatticeMetric, plane, FrameAxes[2]);
  TVector e2xe3;
  // The cross product of direct components yields plane-type components, so the inverse metric
  // must convert them back to a direction. With a unit metric, [0 1 -1] x [1 1 1] gives e1 = [2 -1
  // -1]. Lengths are left unnormalised here.
  CrossProduct(FrameAxes[2], e3, e2xe3);
  TransformVector(InverseLatticeMetric, e2xe3, FrameAxes[1]);
}

void BuildProjectionMatrices() {
  // The columns become unit axes, so the matrix takes frame coordinates to indices until the
  // inversion reverses it. A zero axis would divide by zero. For a cubic cell with a = 2 and axis
  // [001], DirectionMatrix is 2 and PlaneMatrix 0.5 on the diagonal.
  for (int j = 1; j <= 3; ++j) {
    const double length = MetricLength(FrameAxes[j]);
    for (int i = 1; i <= 3; ++i) DirectionMatrix(i, j) = RoundToReal48(FrameAxes[j][i] / length);
  }
  InvertMatrix(DirectionMatrix);
  MultiplyMatrices(DirectionMatrix, InverseLatticeMetric, PlaneMatrix);
}

void RestoreCellCorners() {
  // Relies on the corners having been saved in the eight slots after FirstWorkPoint and not
  // overwritten since.
  for (int i = 1; i <= 8; ++i) Points[19 + i] = Points[FirstWorkPoint + i];
}
