// Stereographic projection geometry of the lessons: the metric matrix of a
// cell, an orthonormal projection frame about a chosen projection axis, the
// matrices that take direction and plane indices into that frame, and the
// great circles (zone circles, plane traces) of a stereogram.
//
// Screen convention of every stereogram (pkPlan): frame x points down the
// screen, y to the right, z towards the viewer (the projection axis); the
// primitive is the unit circle of radius Round(ViewScale) pixels about
// (ViewOriginX, ViewOriginY) of the current window.
#pragma once

#include "lessons/kit/vecmat.h"
#include "platform/rtl/array1based.h"

// Metric matrix G of the lattice being projected and its inverse.
extern TMatrix LatticeMetric;
extern TMatrix InverseLatticeMetric;
// The frame e1, e2, e3 in direct-lattice components; e3 is the projection axis.
extern Array1Based<TVector, 3> FrameAxes;
// Direction indices [uvw] to frame coordinates.
extern TMatrix DirectionMatrix;
// Plane indices (hkl) to the frame coordinates of the plane normal, of
// length 1/d(hkl): DirectionMatrix times InverseLatticeMetric.
extern TMatrix PlaneMatrix;

// G and G^-1 of the cell a, b, c, Alpha, Beta, Gamma (angles in radians).
void ComputeMetricMatrices(double A, double B, double C, double Alpha, double Beta, double Gamma,
                           TMatrix& G, TMatrix& GInv);
// Direction of the screen offset (DX, DY), DY growing downward, in degrees
// 0 <= angle < 360, anticlockwise from the right; 0 for a zero offset.
double PolarAngleDeg(double DY, double DX);
// The great circle whose pole is M (H, K, L), for normals of the upper
// hemisphere only, in the current window, colour and line style.
void DrawGreatCircle(int H, int K, int L, const TMatrix& M);
// The same circle whichever way the normal points (plane traces).
void DrawTraceCircle(int H, int K, int L, const TMatrix& M);
// Clears window Win and draws the primitive and the great circles of the
// {-1, 0, 1} indices: Which 1 with DirectionMatrix, 2 with PlaneMatrix.
void DrawStandardNet(int Which, int Win);
// e2 and e1 of FrameAxes from e3 and InverseLatticeMetric: e2 the normal of
// the first plane of the zone e3, e1 completing a right-handed frame.
void BuildProjectionFrame();
// DirectionMatrix and PlaneMatrix from FrameAxes and the metric.
void BuildProjectionMatrices();
// Puts the eight saved cell corners back into Points[20..27].
void RestoreCellCorners();

namespace stereo_internal {
// What a great circle is drawn with; tests put a recorder in place.
struct TCirclePen {
  virtual ~TCirclePen() = default;
  virtual void Circle(int x, int y, int radius) = 0;
  virtual void Arc(int x, int y, int st_angle, int end_angle, int radius) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
};
// Routes the great circles to pen; nullptr: the graphics library.
void SetCirclePen(TCirclePen* pen);
}  // namespace stereo_internal
