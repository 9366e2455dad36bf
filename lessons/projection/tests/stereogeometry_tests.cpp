// Stereographic geometry: metric, frame and matrices against an independent
// Cartesian cell, and the drawing calls of great circles and of the net.
#include <cmath>
#include <string>
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/projection/stereogeometry.h"

using stereo_internal::SetCirclePen;
using stereo_internal::TCirclePen;

namespace {

struct TCell {
  double a, b, c, alpha, beta, gamma;
};

// Cartesian edge vectors of a cell, a along x and b in the xy plane.
void CartesianEdges(const TCell& p, TVector& a, TVector& b, TVector& c) {
  const double ca = std::cos(Rad(p.alpha)), cb = std::cos(Rad(p.beta)), cg = std::cos(Rad(p.gamma));
  const double sg = std::sin(Rad(p.gamma));
  a = TVector{{p.a, 0, 0}};
  b = TVector{{p.b * cg, p.b * sg, 0}};
  const double cy = (ca - cb * cg) / sg;
  c = TVector{{p.c * cb, p.c * cy, p.c * std::sqrt(1 - cb * cb - cy * cy)}};
}

TVector Combine(double u, const TVector& a, double v, const TVector& b, double w,
                const TVector& c) {
  TVector r;
  for (int i = 1; i <= 3; ++i) r[i] = u * a[i] + v * b[i] + w * c[i];
  return r;
}

double Length(const TVector& v) { return std::sqrt(DotProduct(v, v)); }

const TCell kCells[] = {
    {2, 2, 2, 90, 90, 90},        // cubic
    {2, 2, 3.2, 90, 90, 120},     // hexagonal
    {3, 4.5, 6, 90, 110, 90},     // monoclinic
    {5, 6, 7, 80, 95, 100},       // triclinic
    {1.4, 1.4, 1.4, 70, 70, 70},  // rhombohedral
};

void SetLattice(const TCell& p) {
  ComputeMetricMatrices(p.a, p.b, p.c, Rad(p.alpha), Rad(p.beta), Rad(p.gamma), LatticeMetric,
                        InverseLatticeMetric);
}

void SetAxis(int u, int v, int w) {
  FrameAxes[3] = TVector{{double(u), double(v), double(w)}};
  BuildProjectionFrame();
  BuildProjectionMatrices();
}

// One drawing call of a great circle.
struct TCall {
  char kind;  // 'C' circle, 'A' arc, 'L' line
  int v[5];
  std::string Text() const {
    std::string s(1, kind);
    const int n = kind == 'C' ? 3 : kind == 'A' ? 5 : 4;
    for (int i = 0; i < n; ++i) s += " " + std::to_string(v[i]);
    return s;
  }
};

struct TRecorder : TCirclePen {
  std::vector<TCall> calls;
  void Circle(int x, int y, int r) override { calls.push_back({'C', {x, y, r, 0, 0}}); }
  void Arc(int x, int y, int s, int e, int r) override { calls.push_back({'A', {x, y, s, e, r}}); }
  void Line(int x1, int y1, int x2, int y2) override {
    calls.push_back({'L', {x1, y1, x2, y2, 0}});
  }
  int Count(char kind) const {
    int n = 0;
    for (const TCall& c : calls) n += c.kind == kind;
    return n;
  }
};

class GreatCircles : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    SetCirclePen(&rec);
    ViewOriginX = 200;
    ViewOriginY = 200;
    ViewScale = 100;
    ViewAspect = 1;
    SetLineStyle(SolidLn, 0, NormWidth);
  }
  void TearDown() override {
    SetCirclePen(nullptr);
    KitFixture::TearDown();
  }
  std::vector<TCall> Draw(int h, int k, int l, const TMatrix& m = IdentityMatrix,
                          bool trace = false) {
    rec.calls.clear();
    if (trace)
      DrawTraceCircle(h, k, l, m);
    else
      DrawGreatCircle(h, k, l, m);
    return rec.calls;
  }
  TRecorder rec;
};

}  // namespace

TEST(PolarAngleDeg, TheFourQuadrantsAndTheAxes) {
  struct {
    double dy, dx, deg;
  } cases[] = {{-1, 0, 90}, {1, 0, 270},   {0, -1, 180}, {0, 1, 0},           {1, 1, 315},
               {-1, 1, 45}, {-1, -1, 135}, {1, -1, 225}, {-2, 1, 63.43494882}};
  for (const auto& c : cases)
    EXPECT_NEAR(PolarAngleDeg(c.dy, c.dx), c.deg, 1e-6) << c.dy << " " << c.dx;
  EXPECT_EQ(PolarAngleDeg(0, 0), 0);
}

TEST(ComputeMetricMatrices, HexagonalCellAndTheInverse) {
  TMatrix g, gi;
  ComputeMetricMatrices(2, 2, 3.2, Rad(90), Rad(90), Rad(120), g, gi);
  EXPECT_NEAR(g(1, 1), 4, 1e-9);
  EXPECT_NEAR(g(2, 2), 4, 1e-9);
  EXPECT_NEAR(g(1, 2), -2, 1e-9);
  EXPECT_NEAR(g(2, 1), -2, 1e-9);
  EXPECT_NEAR(g(3, 3), 10.24, 1e-9);
  for (auto [i, j] : {std::pair{1, 3}, {3, 1}, {2, 3}, {3, 2}}) EXPECT_NEAR(g(i, j), 0, 1e-9);
  TMatrix product;
  MultiplyMatrices(g, gi, product);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(product(i, j), i == j ? 1 : 0, 1e-9);
}

TEST(BuildProjectionFrame, FirstPlaneOfTheZoneAndTheRightHandedFrame) {
  LatticeMetric = InverseLatticeMetric = IdentityMatrix;
  struct {
    int axis[3];
    TVector e2, e1;
  } cases[] = {{{0, 0, 1}, {{0, 1, 0}}, {{1, 0, 0}}},
               {{1, 1, 1}, {{0, 1, -1}}, {{2, -1, -1}}},
               {{1, 0, 0}, {{0, 0, 1}}, {{0, 1, 0}}},
               {{4, 4, 3}, {{0, 3, -4}}, {{25, -16, -12}}}};
  for (const auto& c : cases) {
    SetAxis(c.axis[0], c.axis[1], c.axis[2]);
    EXPECT_EQ(FrameAxes[2], c.e2) << c.axis[0] << c.axis[1] << c.axis[2];
    EXPECT_EQ(FrameAxes[1], c.e1) << c.axis[0] << c.axis[1] << c.axis[2];
  }
  // [100]: the direction matrix is the permutation taking [100] to z.
  SetAxis(1, 0, 0);
  TVector z;
  TransformVector(DirectionMatrix, TVector{{1, 0, 0}}, z);
  EXPECT_NEAR(z[1], 0, 1e-12);
  EXPECT_NEAR(z[2], 0, 1e-12);
  EXPECT_NEAR(z[3], 1, 1e-12);
}

TEST(BuildProjectionMatrices, LengthsOfDirectionsAndPlaneSpacingsInEveryCell) {
  const int indices[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 1}, {2, 1, -3}};
  const int axes[][3] = {{0, 0, 1}, {1, 1, 1}, {4, 4, 3}, {1, 0, 0}};
  for (const TCell& cell : kCells) {
    SetLattice(cell);
    TVector a, b, c;
    CartesianEdges(cell, a, b, c);
    TVector bxc, cxa, axb;
    CrossProduct(b, c, bxc);
    CrossProduct(c, a, cxa);
    CrossProduct(a, b, axb);
    const double volume = DotProduct(a, bxc);
    for (const auto& axis : axes) {
      SetAxis(axis[0], axis[1], axis[2]);
      // The axis itself lies along z.
      TVector e3;
      TransformVector(DirectionMatrix, FrameAxes[3], e3);
      EXPECT_NEAR(Length(e3), e3[3], 1e-9) << cell.a << " " << axis[0] << axis[1] << axis[2];
      for (const auto& t : indices) {
        TVector v, n;
        TransformVector(DirectionMatrix, TVector{{double(t[0]), double(t[1]), double(t[2])}}, v);
        TransformVector(PlaneMatrix, TVector{{double(t[0]), double(t[1]), double(t[2])}}, n);
        const TVector direction = Combine(t[0], a, t[1], b, t[2], c);
        const TVector normal = Combine(t[0] / volume, bxc, t[1] / volume, cxa, t[2] / volume, axb);
        EXPECT_NEAR(Length(v), Length(direction), 1e-8) << cell.a << " " << t[0] << t[1] << t[2];
        EXPECT_NEAR(Length(n), Length(normal), 1e-8) << cell.a << " " << t[0] << t[1] << t[2];
        // A direction in the plane is perpendicular to its normal in the frame too.
        if (t[0] == 1 && t[1] == -1 && t[2] == 1) {
          TVector in_plane;
          TransformVector(DirectionMatrix, TVector{{1, 1, 0}}, in_plane);
          EXPECT_NEAR(DotProduct(in_plane, n), 0, 1e-8) << cell.a;
        }
      }
    }
  }
}

TEST_F(GreatCircles, PrimitiveDiameterAndArc) {
  EXPECT_EQ(Draw(0, 0, 1).size(), 1u);
  EXPECT_EQ(Draw(0, 0, 1)[0].Text(), "C 200 200 100");
  EXPECT_EQ(Draw(0, 0, -1)[0].Text(), "C 200 200 100");
  EXPECT_EQ(Draw(0, 0, 0)[0].Text(), "C 200 200 100");
  // (100): the horizontal diameter from the left to the right of the primitive.
  const auto d = Draw(1, 0, 0);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].Text(), "L 100 200 300 200");
  // (101): centre one radius below the screen centre, radius sqrt 2, the arc
  // from about 45 to 135 degrees and the two end gaps.
  const auto arc = Draw(1, 0, 1);
  ASSERT_EQ(arc.size(), 3u);
  EXPECT_EQ(arc[0].kind, 'A');
  EXPECT_EQ(arc[0].v[0], 200);
  EXPECT_EQ(arc[0].v[1], 300);
  EXPECT_NEAR(arc[0].v[2], 45.5, 0.5);
  EXPECT_NEAR(arc[0].v[3], 134.5, 0.5);
  EXPECT_EQ(arc[0].v[4], 141);
  EXPECT_EQ(arc[1].kind, 'L');
  EXPECT_EQ(arc[1].v[0], 300);  // S1, the end point at 45 degrees
  EXPECT_EQ(arc[1].v[1], 200);
  EXPECT_NEAR(arc[1].v[2], 299, 2);  // the arc's start near 45 degrees
  EXPECT_NEAR(arc[1].v[3], 199, 2);
  EXPECT_EQ(arc[2].v[0], 100);
  // (-1 0 -1) lies below: nothing; as a trace the same arc as (101).
  EXPECT_TRUE(Draw(-1, 0, -1).empty());
  const auto trace = Draw(-1, 0, -1, IdentityMatrix, true);
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].Text(), arc[0].Text());
}

TEST_F(GreatCircles, ArcAcrossZeroIsTwoArcsOnlyWhenThick) {
  // (0 -1 1): centre left of the screen centre, the inside arc from about
  // 315 across 0 to 45 degrees.
  const auto thin = Draw(0, -1, 1);
  ASSERT_EQ(thin.size(), 3u);
  EXPECT_EQ(thin[0].kind, 'A');
  EXPECT_NEAR(thin[0].v[2], 315.5, 0.5);
  EXPECT_NEAR(thin[0].v[3], 44.5, 0.5);
  SetLineStyle(SolidLn, 0, ThickWidth);
  const auto thick = Draw(0, -1, 1);
  ASSERT_EQ(thick.size(), 4u);
  EXPECT_EQ(thick[0].v[2], thin[0].v[2]);
  EXPECT_EQ(thick[0].v[3], 360);
  EXPECT_EQ(thick[1].v[2], 0);
  EXPECT_EQ(thick[1].v[3], thin[0].v[3]);
  // The gaps join S1 (at 45 degrees, the upper end) to the end angle and S2 to the start.
  EXPECT_EQ(thick[2].kind, 'L');
  EXPECT_LT(thick[2].v[1], 200);
  EXPECT_GT(thick[3].v[1], 200);
}

TEST_F(GreatCircles, NearlyFlatAndNearlyAxialNormals) {
  // A normal just off the equatorial plane: R is hundreds of radii.
  TMatrix flat = IdentityMatrix;
  flat(3, 3) = 0.003;
  const auto wide = Draw(1, 0, 1, flat);  // R * ViewScale beyond 16 bits
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].Text(), "L 300 200 100 200");
  ViewScale = 10;  // fits 16 bits, but spans a third of a degree
  const auto narrow = Draw(1, 0, 1, flat);
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(narrow[0].Text(), "L 210 200 190 200");
  ViewScale = 1000;  // spans over a degree, but a radius of 100000 pixels
  flat(3, 3) = 0.01;
  const auto big = Draw(1, 0, 1, flat);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].Text(), "L 1200 200 -800 200");
  ViewScale = 100;
  // A normal below the plane by less than the tolerance is drawn.
  TMatrix low = IdentityMatrix;
  low(3, 3) = -0.0005;
  EXPECT_EQ(Draw(1, 0, 1, low).size(), 1u);
  // A normal along the axis up to rounding is the primitive, not a stray arc.
  TMatrix axial{{{1e-13, 0, 0}, {0, -1e-13, 0}, {0, 0, 1.7}}};
  const auto primitive = Draw(1, 1, 1, axial);
  ASSERT_EQ(primitive.size(), 1u);
  EXPECT_EQ(primitive[0].Text(), "C 200 200 100");
}

TEST_F(GreatCircles, StandardNetOfTheIdentityFrame) {
  LatticeMetric = InverseLatticeMetric = IdentityMatrix;
  SetAxis(0, 0, 1);
  SelectWindow(5);
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  ViewScale = 120;
  for (int which : {1, 2}) {
    rec.calls.clear();
    DrawStandardNet(which, 5);
    // The primitive four times, four diameters twice, eight arcs with their gaps.
    EXPECT_EQ(rec.Count('C'), 4) << which;
    EXPECT_EQ(rec.Count('A'), 8) << which;
    EXPECT_EQ(rec.Count('L'), 8 + 16) << which;
  }
  // Drawn in light grey inside window 5.
  SetCirclePen(nullptr);
  DrawStandardNet(1, 5);
  const TWindowRect& w = WindowRects[5];
  EXPECT_EQ(Pixel(w.X1 + ViewOriginX, w.Y1 + ViewOriginY), 7);
  EXPECT_EQ(Pixel(w.X1 + ViewOriginX + 120, w.Y1 + ViewOriginY), 7);
  EXPECT_EQ(Pixel(w.X1 + ViewOriginX + 60, w.Y1 + ViewOriginY - 30), 0);
}

TEST_F(GreatCircles, RestoreCellCornersPutsTheSavedCornersBack) {
  for (int i = 1; i <= 8; ++i) Points[FirstWorkPoint + i] = Points[19 + i];
  const TVector saved = Points[20];
  for (int i = 20; i <= 27; ++i) Points[i] = TVector{{9, 9, 9}};
  RestoreCellCorners();
  EXPECT_EQ(Points[20], saved);
  EXPECT_EQ(Points[27], Points[FirstWorkPoint + 8]);
}
