// Scenes of the screw axes and glide planes. A screw axis N sub S turns two
// motifs by 360/N degrees and then lifts them by S/N of the translation t;
// a glide plane shifts two motifs by its glide vector and then mirrors them
// in the plane. The captions name the two stages, the current one in light
// red; the motifs wrap back into view as they leave it.
#include <string>

#include "lessons/symmetry/elements.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/rtl.h"

namespace symmetry_elements {

namespace {

// Animates screw axes and glide planes by moving the motif coordinates in Points and redrawing
// them from ScreenPoints. ShowScrewScene and ShowGlideScene share one pattern: set up the camera,
// the fixed drawing and two motifs, then repeat a two-stage cycle until a key is waiting.
// MotifFirst and SecondMotifFirst hold the first of three consecutive points of each motif, and a
// zero there ends the scene early. Coordinates carry over from cycle to cycle, so LiftScrewMotif
// and WrapGlidePath bring them back into range. Changed points must be projected again before
// anything is drawn from ScreenPoints.
int RoundPx(double v) { return int(Round(v)); }

// Projects a loose point without needing an entry in Points or touching ScreenPoints.
TScreenPoint Project(const TVector& p) {
  int sx = 0, sy = 0;
  ProjectXYZ(p[1], p[2], p[3], sx, sy, pkObliqueX);
  return TScreenPoint{int16_t(sx), int16_t(sy)};
}

// The point of the z axis at the same height as the given point, where a radius line starts.
TScreenPoint AxisFoot(int Index) { return Project(TVector{{0, 0, Points[Index][3]}}); }

// Rounding after each addition keeps the stored coordinate at 48-bit real precision, through many
// small steps too.
void ShiftPoint(TVector& p, int axis, double by) { p[axis] = RoundToReal48(p[axis] + by); }

}  // namespace

// --- Screw axes ---

namespace {

// Reads ScreenPoints 1 and 60 to 63, so these have to be projected with the final ViewScale before
// the call.
void DrawScrewAxisFrame() {
  DrawConnections(30, 30);
  for (int i = 4; i <= 25; ++i) {
    const TScreenPoint p = Project(TVector{{0, 0, Points[33][3] + i / 5.0}});
    DrawDot(p.X, p.Y, 2, 10);
  }
  for (int n : {1, 62, 63}) DrawDot(ScreenPoints[n].X, ScreenPoints[n].Y, 3, 10);
  for (int n : {60, 61}) DrawDot(ScreenPoints[n].X, ScreenPoints[n].Y, 3, 14);
  SetColor(14);
  SetLineStyle(SolidLn, 0, ThickWidth);
  const int y60 = ScreenPoints[60].Y, y61 = ScreenPoints[61].Y;
  // The two short strokes meet at y60, which makes that end the head of the arrow.
  Line(30, y60, 30, y61);
  Line(30, y60, 25, y60 + 10);
  Line(30, y60, 35, y60 + 10);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetTextJustify(LeftText, CenterText);
  SetColor(11);
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(50, ScreenPoints[1].Y, "wektor");
  OutTextXY(65, ScreenPoints[1].Y, "translacji t");
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
}

// A dot at ball 1 of the motif at Index, light red and then in Color; at
// the last step of a turn (A = B) also the line from the axis to it.
void DrawScrewMark(int Index, int Radius, int Color, int A, int B) {
  // The whole motif is projected, although just ball 1 is marked, so ScreenPoints is current for
  // all three balls.
  ProjectPoints(pkObliqueX, Index, Index + 2);
  const int r = RoundPx(Radius * DepthScale(2 * BallDepthFactor, Points[Index][1]));
  const TScreenPoint& p = ScreenPoints[Index];
  DrawDot(p.X, p.Y, r, 12);
  Delay(20);
  DrawDot(p.X, p.Y, r, Color);
  if (A == B) {
    const TScreenPoint foot = AxisFoot(Index);
    SetColor(Color);
    SetLineStyle(SolidLn, 0, NormWidth);
    Line(foot.X, foot.Y, p.X, p.Y);
  }
}

void SetUpScrewScene() {
  SetUpSceneCamera(true);
  // The scale is reduced before the first projection, so everything in the scene uses the same
  // value.
  ViewScale = RoundToReal48(0.9 * ViewScale);
  ProjectPoints(pkObliqueX, 28, 33);
  SetColor(9);
  MotifFirst = AddSceneMotif(59, 0.16, BallRadius);
  SecondMotifFirst = AddSceneMotif(58, 0.16, BallRadius);
  if (MotifFirst == 0 || SecondMotifFirst == 0) return;
  ProjectPoints(pkObliqueX, 1, 1);
  ProjectPoints(pkObliqueX, 60, 63);
  DrawScrewAxisFrame();
  // Passing equal step numbers draws the radius line at once. The marks precede DrawMotifsAndSave
  // so that they belong to the background put back under the motifs.
  DrawScrewMark(MotifFirst, 3, 12, 1, 1);
  DrawScrewMark(SecondMotifFirst, 3, 12, 1, 1);
  DrawMotifsAndSave(false);
  Delay(1500);
}

// Both captions are rewritten in place at each change of stage; swapping the two colours moves the
// highlight. order must not be zero.
void WriteScrewCaptions(int order, int shift, int turn_color, int shift_color) {
  SetTextJustify(LeftText, TopText);
  SetColor(turn_color);
  OutTextXY(5, 5, "Obrot o " + StrInt(360 / order) + " stopni");
  SetColor(shift_color);
  OutTextXY(5, 15, "Translacja o wektor " + StrInt(shift) + "/" + StrInt(order) + " t");
}

}  // namespace

// One step is 1/6, and ball 1 alone decides the wrap, so the three balls keep their relative
// positions. From 2.1 the step reaches about 2.27, past 2.2, and the motif continues at about
// -1.73.
void LiftScrewMotif(int First) {
  for (int j = First; j <= First + 2; ++j) ShiftPoint(Points[j], 3, 1.0 / 6);
  if (Points[First][3] > 2.2)
    for (int j = First; j <= First + 2; ++j) ShiftPoint(Points[j], 3, -4);
}

// Shift should be at least 1, because the motifs are redrawn in the last lifting step.
void ShowScrewScene(int Order, int Shift) {
  if (Order < 1) Order = 1;
  SetUpScrewScene();
  if (MotifFirst == 0 || SecondMotifFirst == 0) return EndScene();
  do {
    RestoreMotifAreas();
    WriteScrewCaptions(Order, Shift, 12, 9);
    // 36 / Order steps make up 360 / Order degrees, 10 degrees a step: order 4 takes 9 steps. The
    // orders 1, 2, 3, 4 and 6 divide 36 exactly.
    const int c = 36 / Order;
    for (int i = 1; i <= c; ++i) {
      TurnMotifStep(MotifFirst);
      TurnMotifStep(SecondMotifFirst);
      DrawScrewMark(MotifFirst, 3, 9, i, c);
      DrawScrewMark(SecondMotifFirst, 3, 9, i, c);
    }
    WriteScrewCaptions(Order, Shift, 9, 12);
    // A full translation t is 12 steps of 1/6, or 2 units. For 6 sub 5 this gives 10 steps, a lift
    // of 10/6.
    const int s = (12 * Shift) / Order;
    for (int i = 1; i <= s; ++i) {
      LiftScrewMotif(MotifFirst);
      LiftScrewMotif(SecondMotifFirst);
      ProjectSceneMotifs();
      // Intermediate steps leave a dot for each ball 1; the full motifs appear at the last step.
      // Both dots are drawn in colour 10 before the pause and then in 9, so the motifs seem to
      // move together.
      if (i < s) {
        for (int color : {10, 9}) {
          for (int first : {MotifFirst, SecondMotifFirst}) {
            const int r = RoundPx(3 * DepthScale(2 * BallDepthFactor, Points[first][1]));
            DrawDot(ScreenPoints[first].X, ScreenPoints[first].Y, r, color);
          }
          if (color == 10) Delay(100);
        }
      } else {
        DrawAxisRadius(2);
        DrawMotifsAndSave(false);
        Delay(1500);
      }
    }
  } while (!KeyPressed());
  // The key is tested but not read, so it stays in the buffer for the caller. A cycle under way is
  // finished first.
  EndScene();
}

// --- Glide planes ---

namespace {

struct TGlideKind {
  int corners;  // first of the plane's four corners
  int mirror;   // number of the plane's mirror in SymmetryMatrices
  const char* plane_caption;
  const char* vector_caption;
  int motif_a, motif_b;  // motif bases; 0: the n glide's own work points
  // Pixel offset of the label "t" from the projected point of the glide vector.
  int label_dx, label_dy;
};

// Entry 0 is empty so that the kinds 1 to 5 index the table directly. The captions are split after
// \x92 because a hex escape would also swallow the following letter a.
const TGlideKind kGlideKinds[6] = {
    {},
    {78, 27,
     "p\x92"
     "aszczyzna (0 1 0)",
     "wektor translacji t=a/2", 109, 110, 0, 10},
    {82, 26,
     "p\x92"
     "aszczyzna (0 0 1)",
     "wektor translacji t=b/2", 111, 112, 1, -2},
    {86, 27,
     "p\x92"
     "aszczyzna (0 1 0)",
     "wektor translacji t=c/2", 113, 114, 1, -2},
    {82, 26,
     "p\x92"
     "aszczyzna (0 0 1)",
     "wektor translacji t=a/2+b/2", 0, 0, 1, -2},
    {90, 32,
     "p\x92"
     "aszczyzna (1 1 0)",
     "wektor translacji t=a/4+b/4", 115, 116, 1, 9},
};

// State of one glide scene. kind must be set before SetUp, and the translation stage has to run
// before the reflection stage, which starts from the motifs it has moved.
struct TGlideScene {
  int kind = 1;
  TVector GlideVector;
  int MirrorNumber = 27;
  TVector step;
  // Ball 1 of each motif on its way, and its last dot.
  TVector path[2];
  // Kept so that a dot drawn in colour 13 can be repainted in 9 at the same place after the pause.
  TScreenPoint dot[2];
  int dot_radius[2] = {0, 0};

  void SetUp();
  void SetCamera();
  void GlideTranslationStep();
  void GlideReflectionStep();
  void GlidePathStep(int motif, TVector& P);
  void MirrorPathStart(int motif, TVector& P, TVector& d);
  void MirrorPathStep(int motif, TVector& P, const TVector& d);
  int First(int motif) const { return motif == 0 ? MotifFirst : SecondMotifFirst; }
};

int PathDotRadius(const TVector& P) { return RoundPx(2.5 * DepthScale(2 * BallDepthFactor, P[1])); }

// Has to run before FitToWindow, which receives the view origin set here. Kind 5 takes the default
// branch.
void TGlideScene::SetCamera() {
  const int w = WindowWidth, h = WindowHeight;
  switch (kind) {
    case 1:
      ViewOriginX = w / 2, ViewOriginY = h / 2, PerspCentreU = 9, PerspCentreV = 6;
      break;
    case 2:
      ViewOriginX = w / 4, ViewOriginY = h / 2, PerspCentreU = 3.5, PerspCentreV = 10;
      break;
    case 3:
      ViewOriginX = w / 2, ViewOriginY = (3 * h) / 4, PerspCentreU = 10, PerspCentreV = 6;
      break;
    case 4:
      ViewOriginX = 2 * (w / 7), ViewOriginY = 2 * (h / 5), PerspCentreU = 3.5, PerspCentreV = 10;
      break;
    default:
      ViewOriginX = w / 4, ViewOriginY = (2 * h) / 5, PerspCentreU = 3.5, PerspCentreV = 10;
      break;
  }
}

void TGlideScene::SetUp() {
  SetUpSceneCamera(false);
  const int w = WindowWidth, h = WindowHeight;
  const int col = ((w / 2) - 16) / 8, row = (h - 40) / 10;
  const TGlideKind& k = kGlideKinds[kind];
  const int f = FirstWorkPoint;
  MirrorNumber = k.mirror;
  SetCamera();
  // The outline points 64 to 71 and the four plane corners are copied into one unbroken range, as
  // FitToWindow takes a first and a last index. Working on copies also lets kind 4 move two
  // corners without changing the originals.
  for (int i = 1; i <= 8; ++i) Points[f + i] = Points[63 + i];
  for (int i = 1; i <= 4; ++i) Points[f + 8 + i] = Points[k.corners + i - 1];
  if (kind == 4) Points[f + 11][1] = Points[f + 12][1] = 3.3;
  FitToWindow(f + 1, f + 12, w, h, pkObliqueX, ViewOriginX, ViewOriginY, ViewScale);
  ViewScale = RoundToReal48(0.9 * ViewScale);
  if (kind == 3) ViewScale = RoundToReal48(3.0 * ViewScale);
  if (kind == 4) ViewScale = RoundToReal48(1.1 * ViewScale);

  // Projected again here because ViewScale has changed since the fit.
  ProjectPoints(pkObliqueX, 64, 77);
  ProjectPoints(pkObliqueX, f + 9, f + 12);
  FillPlate(f + 9, 2);
  DrawConnections(32, 49);

  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  SetColor(14);
  // The fifteen blanks place the minus over the second 1 of "(1 1 0)", as the bar of a negative
  // index.
  if (kind == 5) OutTextXY(col * 8, row * 10 - 5, "               -");
  WriteText("", col, row, 14, k.plane_caption, 2);
  WriteText("", col - 1, row + 2, 14, k.vector_caption, 2);

  // Each kind owns three consecutive points, from 94 for kind 1 to 106 for kind 5; the first one
  // serves as the glide vector itself.
  const int v = 3 * kind + 91;
  GlideVector = Points[v];
  ProjectPoints(pkObliqueX, v, v + 2);
  SetColor(14);
  SetTextJustify(LeftText, BottomText);
  OutTextXY(ScreenPoints[v].X + k.label_dx, ScreenPoints[v].Y + k.label_dy, "t");
  DrawConnections(3 * kind + 47, 3 * kind + 49);

  SetTextJustify(LeftText, TopText);
  SetColor(14);
  OutTextXY(ScreenPoints[65].X - 18, ScreenPoints[65].Y, "a");
  OutTextXY(ScreenPoints[66].X + 3, ScreenPoints[66].Y - 8, "b");
  OutTextXY(ScreenPoints[68].X, ScreenPoints[68].Y - 10, "c");

  int base_a = k.motif_a, base_b = k.motif_b;
  // NextWorkPoint names the last point in use, and new motifs follow it. Kind 4 moves it past its
  // two extra base points, which the motifs would otherwise overwrite.
  NextWorkPoint = Word(f + 12);
  if (kind == 4) {
    Points[f + 13] = TVector{{0, 0, 0.5}};
    Points[f + 14] = TVector{{1, 1, 0.5}};
    base_a = f + 13;
    base_b = f + 14;
    NextWorkPoint = Word(f + 14);
  }
  MotifFirst = AddSceneMotif(base_a, 0.1, BallRadius);
  SecondMotifFirst = AddSceneMotif(base_b, 0.1, BallRadius);
  if (MotifFirst == 0 || SecondMotifFirst == 0) return;
  ProjectSceneMotifs();
  DrawMotifsAndSave(false);
  Delay(500);
  ScenePhase = false;
}

void WriteGlideCaptions(int translation_color, int reflection_color) {
  SetTextJustify(LeftText, TopText);
  SetColor(translation_color);
  OutTextXY(20, 5, "Translacja o wektor t");
  SetColor(reflection_color);
  OutTextXY(260, 5, "Zwierciadlane odbicie");
}

// Moves the path point one step and drops a dotted line to the plane. The foot is the midpoint
// between the point and its mirror image: with y = 0.5 and a mirror at y = 0, the image has y =
// -0.5 and the foot y = 0.
void TGlideScene::GlidePathStep(int motif, TVector& P) {
  const int first = First(motif);
  AddVectors(P, step, P);
  // Wrapping comes before the projection, so dot and foot line are drawn at the position after the
  // jump.
  WrapGlidePath(kind, P, first);
  TVector mirrored, foot;
  TransformVector(SymmetryMatrices[MirrorNumber], P, mirrored);
  AddVectors(mirrored, P, foot);
  ScaleVector(0.5, foot, foot);
  const TScreenPoint s = Project(P), g = Project(foot);
  const int r = PathDotRadius(P);
  SetColor(ScenePhase ? 8 : 7);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(s.X, s.Y, g.X, g.Y);
  DrawDot(s.X, s.Y, r, 13);
  DrawDot(g.X, g.Y, 2, 2);
  dot[motif] = s;
  dot_radius[motif] = r;
}

// The motifs jump to their end position at once, while path starts at the old ball 1 and walks
// there. WrapGlidePath shifts both together, so they still meet at the end.
void TGlideScene::GlideTranslationStep() {
  WriteGlideCaptions(12, 9);
  for (int motif : {0, 1}) {
    path[motif] = Points[First(motif)];
    for (int j = First(motif); j <= First(motif) + 2; ++j)
      AddVectors(Points[j], GlideVector, Points[j]);
  }
  // The vector a/4+b/4 takes 4 steps and a/2 takes 8, so the advance is a/16 per step in both
  // cases.
  const int n = kind == 5 ? 4 : 8;
  ScaleVector(1.0 / n, GlideVector, step);
  for (int i = 1; i <= n; ++i) {
    GlidePathStep(0, path[0]);
    GlidePathStep(1, path[1]);
    Delay(150);
    for (int motif : {0, 1}) DrawDot(dot[motif].X, dot[motif].Y, dot_radius[motif], 9);
  }
}

// Saves the old ball 1 in P before the motif is mirrored in place; d is then a tenth of the way to
// its image.
void TGlideScene::MirrorPathStart(int motif, TVector& P, TVector& d) {
  const int first = First(motif);
  P = Points[first];
  for (int j = first; j <= first + 2; ++j)
    TransformVector(SymmetryMatrices[MirrorNumber], Points[j], Points[j]);
  SubtractVectors(Points[first], P, d);
  ScaleVector(0.1, d, d);
}

void TGlideScene::MirrorPathStep(int motif, TVector& P, const TVector& d) {
  AddVectors(P, d, P);
  dot[motif] = Project(P);
  dot_radius[motif] = PathDotRadius(P);
  DrawDot(dot[motif].X, dot[motif].Y, dot_radius[motif], 13);
}

void TGlideScene::GlideReflectionStep() {
  WriteGlideCaptions(9, 12);
  TVector d[2];
  for (int motif : {0, 1}) MirrorPathStart(motif, path[motif], d[motif]);
  // Nine of the ten tenths are drawn, since the tenth would land on ball 1 of the mirrored motif.
  for (int i = 1; i <= 9; ++i) {
    for (int motif : {0, 1}) MirrorPathStep(motif, path[motif], d[motif]);
    Delay(20);
    for (int motif : {0, 1}) DrawDot(dot[motif].X, dot[motif].Y, dot_radius[motif], 9);
  }
}

}  // namespace

// P must be a separate copy and not one of the motif's own points, or it would be shifted twice.
void WrapGlidePath(int Kind, TVector& P, int First) {
  auto shift_back = [&](int axis) {
    ShiftPoint(P, axis, -2);
    for (int j = First; j <= First + 2; ++j) ShiftPoint(Points[j], axis, -2);
  };
  // Kinds 1 to 3 double as the axis number. Kind 1 at x = 1.9 jumps to -0.1, while 1.8 stays.
  if (Kind >= 1 && Kind <= 3) {
    if (P[Kind] > 1.85) shift_back(Kind);  // a, b, c: along x, y, z
  } else if (P[2] > 2.15) {
    // The diagonal glides test y alone but move x and y together, so (2.2, 2.2) becomes (0.2,
    // 0.2).
    shift_back(1);
    shift_back(2);
  }
}

void ShowGlideScene(int Kind) {
  // An unknown kind returns before anything is set up, so EndScene is not called either.
  if (Kind < 1 || Kind > 5) return;
  TGlideScene scene;
  scene.kind = Kind;
  scene.SetUp();
  if (MotifFirst == 0 || SecondMotifFirst == 0) return EndScene();
  do {
    RestoreMotifAreas();
    scene.GlideTranslationStep();
    scene.GlideReflectionStep();
    // Every reflection changes the handedness, so the flag alternates and is flipped before the
    // motifs are drawn with it.
    ScenePhase = !ScenePhase;
    // The two stages change Points but not the motifs' ScreenPoints, so this projection must
    // precede the drawing.
    ProjectSceneMotifs();
    DrawMotifsAndSave(ScenePhase);
    Delay(1500);
  } while (!KeyPressed());
  EndScene();
}

}  // namespace symmetry_elements
