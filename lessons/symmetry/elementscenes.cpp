// Scenes of the centre of symmetry, the mirror plane and the rotation and
// inversion axes. Each sets up its model in window 3, draws its motifs and
// saves the screen under them, then repeats its operation until a key waits
// (the key is left for the list): restore the saved areas, move the motif
// points, trace the motion, draw the motifs again and save anew, so that the
// copies of earlier cycles stay on the screen.
#include <array>

#include "lessons/symmetry/elements.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

namespace symmetry_elements {

namespace {

// Dotted fill of the plates and glide planes.
constexpr FillPatternType kPlatePattern = {0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};

constexpr int kInversion = 2, kMirrorZ = 26, kHexagonalThreeFold = 50;

int F() { return FirstWorkPoint; }
int W() { return FirstWorkConnection; }

// Screen points of the axis line where the plates hide it: after the motifs.
int AxisPointP() { return F() + 7; }
int AxisPointQ() { return F() + 8; }

void FillCorners(int first, int count) {
  PointType poly[4];
  for (int i = 0; i < count; ++i)
    poly[i] = PointType{ScreenPoints[first + i].X, ScreenPoints[first + i].Y};
  FillPoly(count, poly);
}

// The vertical axis through the plates: solid where it shows, in the given
// style where the plate with centre `near` and the one with centre `far`
// cover it; the covered stretches end at the height of each plate's back
// corner.
void SetAxisLine(int near_centre, int near_back, int far_centre, int far_back, int hidden_style,
                 int color) {
  const int p = AxisPointP(), q = AxisPointQ(), w = W();
  ScreenPoints[p] = TScreenPoint{ScreenPoints[32].X, ScreenPoints[near_back].Y};
  ScreenPoints[q] = TScreenPoint{ScreenPoints[32].X, ScreenPoints[far_back].Y};
  SetConnection(w + 1, 32, near_centre, SolidLn, ThickWidth, color);
  SetConnection(w + 2, near_centre, p, hidden_style, ThickWidth, color);
  SetConnection(w + 3, p, far_centre, SolidLn, ThickWidth, color);
  SetConnection(w + 4, far_centre, q, hidden_style, ThickWidth, color);
  SetConnection(w + 5, q, 33, SolidLn, ThickWidth, color);
}

void DrawAxisLine() { DrawConnections(W() + 1, W() + 5); }

// Three more points: the symmetry matrix M times the motif at First.
int AddTransformedMotif(int First, int M) {
  const int n = NextWorkPoint + 1;
  if (n + 2 > kMaxPoints) return 0;
  for (int k = 0; k < 3; ++k)
    TransformVector(SymmetryMatrices[M], Points[First + k], Points[n + k]);
  NextWorkPoint = Word(n + 2);
  return n;
}

void TransformMotif(int First, int M) {
  for (int j = First; j <= First + 2; ++j)
    TransformVector(SymmetryMatrices[M], Points[j], Points[j]);
}

void ProjectFirstMotif() { ProjectPoints(pkObliqueX, MotifFirst, MotifFirst + 2); }
void UseRadii(const Array1Based<double, 3>& set) { BallRadius = set; }

}  // namespace

void SetUpSceneCamera(bool FitElementExtent) {
  SelectWindow(3);
  ClearViewPort();
  PerspFactor = 0.05;
  PerspDistance = 75;
  PerspCentreU = 3.5;
  PerspCentreV = 10;
  BallDepthFactor = 0.09;
  // Every scene builds its work points afresh.
  NextWorkPoint = FirstWorkPoint;
  NextWorkConnection = FirstWorkConnection;
  ReleaseSavedArea(SavedMotif1);
  ReleaseSavedArea(SavedMotif2);
  if (!FitElementExtent) return;
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  FitToWindow(28, 33, WindowWidth, WindowHeight, pkObliqueX, ViewOriginX, ViewOriginY, ViewScale);
}

int AddSceneMotif(int Base, double Size, Array1Based<double, 3>& Radii) {
  int first = 0;
  Radii[1] = Size;
  AddMotifPoints(Base, Size, Radii[2], Radii[3], first);
  return first;
}

void ProjectSceneMotifs() {
  ProjectPoints(pkObliqueX, MotifFirst, MotifFirst + 2);
  ProjectPoints(pkObliqueX, SecondMotifFirst, SecondMotifFirst + 2);
}

void DrawMotifAndSave(int First, bool Dashed, TSavedArea& Saved) {
  DrawMotif(First, Dashed);
  DrawMotifSaved(First, Dashed, Saved);
}

void DrawMotifsAndSave(bool Dashed) {
  DrawMotifAndSave(MotifFirst, Dashed, SavedMotif1);
  DrawMotifAndSave(SecondMotifFirst, Dashed, SavedMotif2);
}

void RestoreMotifAreas() {
  RestoreSavedArea(SavedMotif1);
  RestoreSavedArea(SavedMotif2);
}

void EndScene() {
  ReleaseSavedArea(SavedMotif1);
  ReleaseSavedArea(SavedMotif2);
  SetLineStyle(SolidLn, 0, NormWidth);
}

void FillPlate(int First, int Color) {
  SetFillPattern(kPlatePattern, Color);
  SetColor(Color);
  SetLineStyle(SolidLn, 0, NormWidth);
  FillCorners(First, 4);
}

// --- Centre of symmetry ---

namespace {

void SetUpCentreScene() {
  SetUpSceneCamera(true);
  SetColor(7);
  ProjectPoints(pkObliqueX, 41, 50);
  ProjectPoints(pkObliqueX, 1, 1);
  ProjectPoints(pkObliqueX, 28, 33);
  FillPlate(41, 7);
  FillPlate(46, 7);
  SetAxisLine(45, 41, 50, 46, DashedLn, 9);
  DrawAxisLine();
  DrawDot(ScreenPoints[1].X, ScreenPoints[1].Y, 3, 12);
  DrawDot(ScreenPoints[45].X, ScreenPoints[45].Y, 2, 7);
  DrawDot(ScreenPoints[50].X, ScreenPoints[50].Y, 2, 7);
  MotifFirst = AddSceneMotif(34, 0.25, BallRadius);
  SecondMotifFirst = AddTransformedMotif(MotifFirst, kHexagonalThreeFold);
  ProjectSceneMotifs();
  DrawMotifsAndSave(false);
  Delay(1500);
}

}  // namespace

void ShowCentreScene() {
  SetUpCentreScene();
  if (MotifFirst == 0 || SecondMotifFirst == 0) return EndScene();
  do {
    RestoreMotifAreas();
    const TScreenPoint a = ScreenPoints[MotifFirst], b = ScreenPoints[SecondMotifFirst];
    const double depth_a = Points[MotifFirst][1], depth_b = Points[SecondMotifFirst][1];
    TransformMotif(MotifFirst, kInversion);
    TransformMotif(SecondMotifFirst, kInversion);
    ProjectSceneMotifs();
    DrawTwinPathDots(MotifFirst, SecondMotifFirst, a.X, a.Y, b.X, b.Y, 11, 3, depth_a, depth_b,
                     3.0);
    DrawMotifsAndSave(false);
    Delay(1500);
  } while (!KeyPressed());
  EndScene();
}

// --- Mirror plane ---

namespace {

void SetUpMirrorScene() {
  SetUpSceneCamera(true);
  SetColor(7);
  SetFillStyle(WideDotFill, 11);
  ProjectPoints(pkObliqueX, 52, 57);
  SetLineStyle(SolidLn, 0, NormWidth);
  FillCorners(52, 4);
  DrawDot(ScreenPoints[56].X, ScreenPoints[56].Y, 3, 11);
  DrawDot(ScreenPoints[57].X, ScreenPoints[57].Y, 3, 11);
  MotifFirst = AddSceneMotif(34, 0.25, BallRadius);
  SecondMotifFirst = AddSceneMotif(51, 0.25, BallRadius);
  ProjectSceneMotifs();
  DrawMotifsAndSave(false);
  ScenePhase = false;
  Delay(1500);
}

// The line from the old to the new place of ball 1, split at the mirror: the
// half on the side of the solid motif solid, the other patterned.
void DrawMirrorPath(TScreenPoint from, TScreenPoint to) {
  const int m = (to.Y + from.Y) / 2 - 2;
  auto solid = [] { SetLineStyle(SolidLn, 0, ThickWidth); };
  auto patterned = [] { SetLineStyle(UserBitLn, 0x0002, ThickWidth); };
  ScenePhase ? solid() : patterned();
  Line(from.X, from.Y, from.X, m);
  ScenePhase ? patterned() : solid();
  Line(to.X, to.Y, to.X, m);
}

}  // namespace

void ShowMirrorScene() {
  SetUpMirrorScene();
  if (MotifFirst == 0 || SecondMotifFirst == 0) return EndScene();
  do {
    RestoreMotifAreas();
    const TScreenPoint a = ScreenPoints[MotifFirst], b = ScreenPoints[SecondMotifFirst];
    const double depth_a = Points[MotifFirst][1], depth_b = Points[SecondMotifFirst][1];
    TransformMotif(MotifFirst, kMirrorZ);
    TransformMotif(SecondMotifFirst, kMirrorZ);
    ProjectSceneMotifs();
    SetColor(12);
    ScenePhase = !ScenePhase;
    DrawMirrorPath(a, ScreenPoints[MotifFirst]);
    DrawMirrorPath(b, ScreenPoints[SecondMotifFirst]);
    DrawTwinPathDots(MotifFirst, SecondMotifFirst, a.X, a.Y, b.X, b.Y, 11, 12, depth_a, depth_b,
                     2.2);
    DrawMotifsAndSave(ScenePhase);
    Delay(1500);
  } while (!KeyPressed());
  EndScene();
}

// --- Rotation and inversion axes ---

namespace {

struct TAxisScene {
  int order = 1;
  bool inversion = false;

  void SetUp();
  void TurnAxisStep();
  void RedrawAxisMotifs();
  void InvertMotif();
};

void TAxisScene::SetUp() {
  SetUpSceneCamera(true);
  ProjectPoints(pkObliqueX, 28, 33);
  SetColor(6);
  if (inversion) {
    ProjectPoints(pkObliqueX, 41, 50);
    FillPlate(41, 6);
    FillPlate(46, 6);
    SetAxisLine(45, 41, 50, 46, DottedLn, 11);
  } else {
    ProjectPoints(pkObliqueX, 36, 45);
    FillPlate(36, 6);
    FillPlate(41, 6);
    SetAxisLine(45, 41, 40, 36, DottedLn, 11);
  }
  ProjectPoints(pkObliqueX, 1, 1);
  DrawAxisLine();
  DrawDot(ScreenPoints[1].X, ScreenPoints[1].Y, 5, 11);
  MotifFirst = AddSceneMotif(34, 0.125, RadiusSetA);
  SecondMotifFirst = AddSceneMotif(35, 0.25, RadiusSetB);
  if (MotifFirst == 0 || SecondMotifFirst == 0) return;
  ProjectSceneMotifs();
  DrawAxisRadius(inversion ? 1 : 2);
  UseRadii(RadiusSetA);
  DrawMotifAndSave(MotifFirst, false, SavedMotif1);
  if (!inversion) {
    UseRadii(RadiusSetB);
    DrawMotifAndSave(SecondMotifFirst, false, SavedMotif2);
  }
  Delay(1500);
}

void TAxisScene::TurnAxisStep() {
  const int c = 36 / order;
  for (int i = 1; i <= c; ++i) {
    TurnMotifStep(MotifFirst);
    TurnMotifStep(SecondMotifFirst);
    ProjectSceneMotifs();
    if (i == c) {
      if (inversion) {
        DrawTrailMark(MotifFirst, 3, 3);
      } else {
        UseRadii(RadiusSetA);
        DrawMotif(MotifFirst, false);
        UseRadii(RadiusSetB);
        DrawMotif(SecondMotifFirst, false);
      }
    } else if (i >= 2 && i <= c - 2) {
      DrawTrailMark(MotifFirst, 3, 3);
      if (!inversion) DrawTrailMark(SecondMotifFirst, 3, 3);
    }
    Delay(10);
  }
}

// The farther motif first; a motif behind the axis gets the axis drawn over it.
void TAxisScene::RedrawAxisMotifs() {
  const bool second_first = Points[MotifFirst][1] > Points[SecondMotifFirst][1];
  struct TEntry {
    int first;
    const Array1Based<double, 3>* radii;
    TSavedArea* saved;
  };
  const TEntry one{MotifFirst, &RadiusSetA, &SavedMotif1};
  const TEntry two{SecondMotifFirst, &RadiusSetB, &SavedMotif2};
  for (const TEntry& e : second_first ? std::array{two, one} : std::array{one, two}) {
    UseRadii(*e.radii);
    DrawMotifSaved(e.first, false, *e.saved);
    if (Points[e.first][1] < 0) DrawAxisLine();
  }
}

void TAxisScene::InvertMotif() {
  const TScreenPoint old = ScreenPoints[MotifFirst];
  const double old_depth = Points[MotifFirst][1];
  TransformMotif(MotifFirst, kInversion);
  ProjectFirstMotif();
  DrawAxisRadius(1);
  DrawPathDots(MotifFirst, old.X, old.Y, 11, old_depth);
  UseRadii(RadiusSetA);
  DrawMotifAndSave(MotifFirst, false, SavedMotif1);
  Delay(1500);
}

}  // namespace

void ShowAxisScene(int Order, bool Inversion) {
  TAxisScene scene{Order < 1 ? 1 : Order, Inversion};
  scene.SetUp();
  if (MotifFirst == 0 || SecondMotifFirst == 0) return EndScene();
  for (;;) {
    RestoreSavedArea(SavedMotif1);
    if (!Inversion) RestoreSavedArea(SavedMotif2);
    scene.TurnAxisStep();
    if (KeyPressed()) break;
    if (Inversion) {
      scene.InvertMotif();
    } else {
      DrawAxisRadius(2);
      scene.RedrawAxisMotifs();
      Delay(1550);
    }
    if (KeyPressed()) break;
  }
  EndScene();
}

}  // namespace symmetry_elements
