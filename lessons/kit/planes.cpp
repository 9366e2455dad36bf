// Planes (HKL) drawn in the cell and the stereographic poles of planes and
// directions.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "lessons/kit/lessonkit.h"
#include "platform/graph/graph.h"

TVector CellEdgeA;
TVector CellEdgeB;
TVector CellEdgeC;

namespace {

const TVector& Edge(int k) { return k == 1 ? CellEdgeA : k == 2 ? CellEdgeB : CellEdgeC; }

struct TBounds {
  int x1, y1, x2, y2;
};

TBounds PolygonBounds(const std::vector<PointType>& corners) {
  TBounds b{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
  for (const PointType& p : corners) {
    if (p.X < b.x1) b.x1 = p.X;
    if (p.X > b.x2) b.x2 = p.X;
    if (p.Y < b.y1) b.y1 = p.Y;
    if (p.Y > b.y2) b.y2 = p.Y;
  }
  return b;
}

// Fills the polygon of model corners with the dotted fill, lets what lay
// under it show through (the saved box put back with OR) and outlines it.
void DrawPlanePolygon(const std::vector<TVector>& model_corners) {
  std::vector<PointType> corners;
  for (const TVector& c : model_corners) {
    int sx = 0, sy = 0;
    ProjectXYZ(c[1], c[2], c[3], sx, sy, pkObliqueX);
    corners.push_back(PointType{sx, sy});
  }
  const TBounds b = PolygonBounds(corners);
  const unsigned size = ImageSize(b.x1, b.y1, b.x2, b.y2);
  void* saved = nullptr;
  GetMem(saved, size);
  GetImage(b.x1, b.y1, b.x2, b.y2, saved);
  FillPoly(int(corners.size()), corners.data());
  PutImage(b.x1, b.y1, saved, OrPut);
  FreeMem(saved, size);
  corners.push_back(corners.front());
  DrawPoly(int(corners.size()), corners.data());
}

// The face plane parallel to E1 and E2 cutting E3 at 1/N.
void DrawFacePlane(const TVector& e1, const TVector& e2, const TVector& e3, int n) {
  const TVector s = Scaled(1.0 / n, e3);
  DrawPlanePolygon({Sum(Sum(s, e1), e2), Sum(Difference(s, e1), e2),
                    Difference(Difference(s, e1), e2), Difference(Sum(s, e1), e2)});
}

// The plane through the intercepts on two edges, parallel to the free edge.
void DrawEdgePlane(int axis1, int n1, int axis2, int n2, int free_axis) {
  const TVector i1 = Scaled(1.0 / n1, Edge(axis1));
  const TVector i2 = Scaled(1.0 / n2, Edge(axis2));
  const TVector& f = Edge(free_axis);
  DrawPlanePolygon({Sum(f, i1), Difference(i1, f), Difference(i2, f), Sum(f, i2)});
}

void DrawGeneralPlane(int h, int k, int l) {
  DrawPlanePolygon(
      {Scaled(1.0 / h, CellEdgeA), Scaled(1.0 / k, CellEdgeB), Scaled(1.0 / l, CellEdgeC)});
}

// Unit vector of M (x, y, z) and its stereographic projection from the south
// pole; false for a zero vector, which has no pole.
bool ProjectPole(const TMatrix& m, int x, int y, int z, int win, double& nz, int& sx, int& sy) {
  SelectWindow(win);
  TVector n;
  TransformVector(m, TVector{{double(x), double(y), double(z)}}, n);
  const double length = std::sqrt(DotProduct(n, n));
  if (length == 0) {
    nz = 0;
    return false;
  }
  ScaleVector(1 / length, n, n);
  nz = n[3];
  const double t = 1 / (1 + std::fabs(n[3]));
  ProjectXYZ(t * n[1], t * n[2], 0, sx, sy, pkPlan);
  return true;
}

}  // namespace

void DrawPlaneInCell(int H, int K, int L) {
  if (H == 0 && K == 0 && L == 0) return;
  SetColor(12);
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetFillStyle(CloseDotFill, 12);
  if (H == 0 && K == 0)
    DrawFacePlane(CellEdgeA, CellEdgeB, CellEdgeC, L);
  else if (H == 0 && L == 0)
    DrawFacePlane(CellEdgeA, CellEdgeC, CellEdgeB, K);
  else if (K == 0 && L == 0)
    DrawFacePlane(CellEdgeB, CellEdgeC, CellEdgeA, H);
  else if (H == 0)
    DrawEdgePlane(2, K, 3, L, 1);
  else if (K == 0)
    DrawEdgePlane(1, H, 3, L, 2);
  else if (L == 0)
    DrawEdgePlane(1, H, 2, K, 3);
  else
    DrawGeneralPlane(H, K, L);
}

void DrawPlanePole(const TMatrix& M, int H, int K, int L, int Win, double& Nz) {
  int sx = 0, sy = 0;
  if (!ProjectPole(M, H, K, L, Win, Nz, sx, sy)) return;
  if (Nz < -0.0001) return;
  DrawDot(sx, sy, 3, 4);
  DrawIndices(sx, sy, H, K, L, NormalPut, 1.0);
}

void DrawDirectionPole(const TMatrix& M, int U, int V, int W, int Win, double& Nz) {
  int sx = 0, sy = 0;
  if (!ProjectPole(M, U, V, W, Win, Nz, sx, sy)) return;
  if (Nz >= -0.0001)
    DrawDot(sx, sy, 3, 12);
  else
    DrawCross(sx, sy, 3, 12);
  SetColor(11);
  if (U == 1) OutTextXY(sx + 5, sy, "X");
  if (V == 1) OutTextXY(sx + 5, sy, "Y");
  if (W == 1) OutTextXY(sx + 5, sy, "Z");
}
