// The lessons of the menu group of crystal systems and indexing, and of the
// reciprocal lattice.
#pragma once

#include <array>
#include <string>
#include <vector>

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

namespace crystal_systems_internal {
// The three rows of the metric matrix the panel of system 1..7 shows.
std::array<std::string, 3> MetricMatrixRows(int System);
}  // namespace crystal_systems_internal
