// The lessons of the projections menu group: the stereographic and the
// cyclographic construction, the stereogram of an arbitrary lattice and the
// comparison of the two projections. The geometry they share is in
// stereogeometry.h.
#pragma once

#include <string>

#include "lessons/kit/vecmat.h"
#include "lessons/projection/stereogeometry.h"

// --- Construction lessons ---

// Each runs in graphics until Esc; Points[20..27] hold the model cell again
// on return.
void RunStereographicConstructionLesson();
void RunCyclographicConstructionLesson();

// The last stereographic point of a 3D scene (frame units) and the z of the
// last unit pole, its sign the hemisphere.
extern double StereoPointX;
extern double StereoPointY;
extern double PoleHeight;

// Kind 1 stereographic, 2 cyclographic: titles, empty windows, the identity
// frame and the saved cell corners.
void PrepareConstructionScreen(int Kind);
// Entry of the projection plane (indices -4..4); sets e3, frame and
// matrices; the empty 3D scene and the primitive.
void ChooseProjectionPlane();
// One pole: entry, 3D construction, the pole blinking on the stereogram.
void ProjectNextPole();
// One plane: entry, trace construction, the trace on the stereogram (M the
// plane matrix).
void ProjectNextPlane(const TMatrix& M);
// The 3D scene of window 4 for the pole of (H, K, L); (0, 0, 0) no pole.
void ShowPoleConstruction(int H, int K, int L);
// The 3D trace scene of the plane (H, K, L) in window 4.
void ShowTraceConstruction(int H, int K, int L);
// The circle M (cos t, sin t, 0) of the sphere in the 3D view: Mode 0 its
// front half thick, 1 whole and thin, 2 whole with a dotted disc, 3 whole
// with a fan of rays from the centre.
void DrawSphereCircle(const TMatrix& M, int Mode, int Color);
// The dots and labels of e3 (centre), e2 (right) and e1 (bottom) in window Win.
void LabelStereogramAxes(int Win);
// Window 8: the frame axes as index triples.
void ShowFrameAxes();

namespace construction_internal {
// Columns of the pole-circle matrix (n, u, w) for the unit pole n: u
// horizontal and w upright, both perpendicular to n. A pole on the axis
// takes u along y.
TMatrix PoleCircleMatrix(const TVector& n);
// Columns u, w, n: maps (cos t, sin t, 0) onto the great circle normal to n.
TMatrix TraceMatrix(const TVector& n);
}  // namespace construction_internal

// --- Arbitrary-lattice stereogram and the comparison of projections ---

// The stereogram of a lattice and projection axis the user types in: the
// net of zone circles, the crystal axes, then plane poles chosen
// automatically or one by one. Runs until Esc.
void RunArbitraryStructureLesson();
// The stereographic and the cyclographic stereogram of one lattice side by
// side; Enter asks for a new axis. Runs until Esc.
void RunProjectionComparisonLesson();

// Edits a, b, c at (Col, Row + k RowStep) and alpha, beta, gamma at
// (AngleCol, Row + k RowStep) in CurrentWindow, then sets LatticeMetric and
// InverseLatticeMetric. Esc leaves the metric as it was.
void EnterLatticeParameters(int Col, int AngleCol, int Row, int RowStep);
// One length, 1.00 <= V <= 99.0.
void EditLatticeLength(int Col, int Row, double& V);
// One angle, Lo < V < Hi.
void EditLatticeAngle(int Col, int Row, double Lo, double Hi, double& V);
// The poles of all (h, k, l) in {-1, 0, 1} but (0, 0, 0), turned by M, in window Win.
void DrawAutomaticPoles(const TMatrix& M, int Win);
void ChooseProjectionAxis();
void DrawAxisPoles();
void ProjectDirectPole();
void PrepareArbitraryScreen();
void PrepareComparisonScreen();
void ShowProjectionComparison();

namespace arbitrary_internal {
// The open range of gamma for alpha and beta (degrees), as the prompt gives it.
void GammaBounds(double alpha, double beta, double& lo, double& hi);
// The largest gamma that still gives a cell, when it is below hi.
double EffectiveGammaHigh(double alpha, double beta);
// The status text of the gamma range lo..hi.
std::string GammaPrompt(double lo, double hi);
// 1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma
// (the squared volume of the unit cell) is above rounding.
bool AnglesMakeACell(double alpha, double beta, double gamma);
}  // namespace arbitrary_internal
