// The lessons of the menu group of crystal systems and indexing, and of the
// reciprocal lattice.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lessons/kit/lessonkit.h"
#include "lessons/kit/vecmat.h"

// The crystal systems lesson; runs in graphics until Esc. LastKey is Esc on
// return from the system list, 0 from a system screen.
void RunCrystalSystemsLesson();

// Point Index of the model (projected with pkObliqueX) as a shaded ball
// whose size grows with its depth.
void DrawShadedBall(int Index, int Size, int Color, int HighlightColor);

// The indexing lesson: planes and directions of given indices and two
// quizzes; runs in graphics until Esc at its menu or in an index field.
void RunIndexingLesson();

namespace indexing_internal {
enum class TSceneStepKind { Connections, Axes, Balls, Plane, XAxisToCell, XAxisFront };
// One step of the plane scene: model connections or balls first..last.
struct TSceneStep {
  TSceneStepKind kind;
  int first = 0;
  int last = 0;
};
// The plane scene back to front: what lies behind the plane along the depth
// axis x is drawn before it.
std::vector<TSceneStep> PlaneSceneOrder(int H, int K, int L);
// Moves the direction block (Sign +1) so that it spans 0..3 along an axis of
// positive index and -3..0 otherwise, with the axes beyond it; Sign -1 moves
// it back.
void ShiftDirectionBlock(int H, int K, int L, int Sign);
// A node of the path along [UVW]: one where it crosses each integer x.
struct TPathNode {
  bool set = false;
  TVector at;
};
std::array<TPathNode, 4> DirectionPathNodes(int U, int V, int W);
// Random indices in -3..3, reduced, never (000).
void RandomIndices(int& H, int& K, int& L);
// The answer reduced by its largest common divisor equals (HKL), signs included.
bool IsRightAnswer(int H, int K, int L, int A1, int A2, int A3);
// The quiz's answer field until the answer is right (then the tune) or Esc.
void CheckIndexAnswer(int H, int K, int L);
}  // namespace indexing_internal

// --- The reciprocal lattice of a plane lattice (2D and conjugation lessons) ---

// An axis arrow in pixels of window 3: shaft from (X0, Y0) to the tip (X1, Y1),
// barb ends (X2, Y2) and (X3, Y3), and its two-character caption.
struct TLatticeArrow {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
  std::string Caption;
  int CaptionX = 0, CaptionY = 0;
};
// A right-angle arc about (X, Y); angles in degrees anticlockwise from +x.
struct TRightAngleMark {
  int X = 0, Y = 0, Radius = 0, StartAngle = 0, EndAngle = 0;
};

// The real lattice (edges a, b and the angle gamma in degrees) and its reciprocal.
extern double RealA, RealB, RealGamma;
extern double RecipA, RecipB, RecipGamma;
// Arrows of a, b, a*, b*; marks of the angles a*-b (1) and a-b* (2).
extern Array1Based<TLatticeArrow, 4> LatticeArrows;
extern Array1Based<TRightAngleMark, 2> RightAngleMarks;

// Clears the screen, frames the windows and labels the parameter window.
void ShowLattice2DScreen();
// a*, b*, gamma* and both node sets: real F+1..F+9, reciprocal F+10..F+18,
// node (i, j) = i first + j second vector, i and j from -1 to 1.
void ComputeReciprocal2D();
// Fits both node sets about the centre of window 3 and projects them.
void FitLattices2D();
// The node set after First (F the real one, F+9 the reciprocal one).
void DrawLattice2D(int First);

// The reciprocal lattice 2D lesson; returns after its last step or on Esc.
void RunReciprocalLattice2DLesson();
// The conjugation lesson: gauges of a, b and gamma move both lattices; Esc ends.
void RunLatticeConjugationLesson();

namespace reciprocal2d_internal {
// The panel texts of a*, b* and gamma*.
std::array<std::string, 3> ReciprocalTexts();
}  // namespace reciprocal2d_internal

namespace conjugation_internal {
// The chosen gauge (1 a, 2 b, 3 gamma) and the levels 1..16 of the three.
struct TGauges {
  int selected = 1;
  std::array<int, 3> levels{10, 8, 7};
};
enum class TGaugeChange { None, Selected, Raised, Lowered, AtEnd };
// One key of the lesson: Left and Right choose the gauge round the three, Up
// and Down move its level within 1..16 (AtEnd when it is already there).
TGaugeChange StepGauges(TGauges& gauges, unsigned char key);
}  // namespace conjugation_internal

// --- The reciprocal lattice in three dimensions ---

// The reciprocal lattice 3D lesson; returns after its fifth step or on Esc.
void RunReciprocalLattice3DLesson();

namespace reciprocal3d_internal {
// Edges in length units, angles in degrees.
struct TLatticeParams {
  double A = 1, B = 1, C = 1, Alpha = 90, Beta = 90, Gamma = 90;
};
// The demonstration cell of system 1..7.
TLatticeParams Recip3DCellParams(int System);
// The panel rows of system 1..7: a, b, c with their angles, then a*, b*, c*
// with theirs (the Greek letters and asterisks are images put over them).
std::array<std::string, 6> Recip3DPanelRows(int System);
// The real and reciprocal cells and axes of system 1..7 as work points
// P+1..P+48 and connections W+1..W+36.
void BuildRecip3DModel(int System);
}  // namespace reciprocal3d_internal

namespace crystal_systems_internal {
// The three rows of the metric matrix the panel of system 1..7 shows.
std::array<std::string, 3> MetricMatrixRows(int System);
}  // namespace crystal_systems_internal
