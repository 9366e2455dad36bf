// The construction lessons. The user picks a projection plane (hkl); the
// model cell is turned so that its normal becomes the projection axis, and
// window 4 shows the 3D construction on a unit sphere about the cell while
// window 5 collects the stereogram:
//   stereographic: per pole the normal from the centre to the sphere, the ray
//     from there to the opposite pole, and its point on the projection plane;
//   cyclographic: per plane its trace on the sphere, eleven of its points
//     projected from the south pole, and the trace as a great circle.
// Enter adds an item to the stereogram, Space starts a new projection, Esc
// ends; the saved cell corners go back into Points[20..27] after every item.
#include <cmath>
#include <cstdlib>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/projection/projection.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

// Results passed between the drawing steps: DrawPoleProjectionRay and ShowTraceConstruction write
// the projected point, ShowPoleConstruction writes the height, and ProjectNextPole reads all three
// to plot the pole in the other window. The coordinates are in units of the sphere's radius.
double StereoPointX = 0;
double StereoPointY = 0;
double PoleHeight = 0;

namespace {

constexpr int kSceneWindow = 4;
constexpr int kStereogramWindow = 5;
constexpr int kPlaneWindow = 8;
constexpr int kItemWindow = 9;

// Below this a pole or a point counts as lying on the projection plane.
constexpr double kOnPlane = 1e-4;

const char kPlanePrompt[] = "Wpisz wska\xa6niki z zakresu <-4;4>, F1 - Help, ESC - Stop";
const char kLoopPrompt[] = "ENTER-Kolejny biegun, SPACE-Nast\x91pna projekcja, ESC-Stop";

TVector Vec(double x, double y, double z) { return TVector{{x, y, z}}; }

TVector Transformed(const TMatrix& m, const TVector& v) {
  TVector r;
  TransformVector(m, v, r);
  return r;
}

// A zero vector comes back unchanged instead of being divided by its length, so IsZero can still
// recognise it.
TVector Unit(const TVector& v) {
  const double length = std::sqrt(DotProduct(v, v));
  TVector r = v;
  if (length > 0) ScaleVector(1 / length, v, r);
  return r;
}

// The columns are the images of the three coordinate axes, so a circle (cos t, sin t, 0) is mapped
// to cos t * c1 + sin t * c2. PoleCircleMatrix and TraceMatrix rely on this column order.
TMatrix FromColumns(const TVector& c1, const TVector& c2, const TVector& c3) {
  TMatrix m;
  for (int i = 1; i <= 3; ++i) {
    m(i, 1) = c1[i];
    m(i, 2) = c2[i];
    m(i, 3) = c3[i];
  }
  return m;
}

struct TScreen {
  int x = 0, y = 0;
};

// The result depends on the view origin and scale in force at the time of the call.
TScreen Oblique(const TVector& p) {
  TScreen s;
  ProjectXYZ(p[1], p[2], p[3], s.x, s.y, pkObliqueX);
  return s;
}

void LineBetween(TScreen a, TScreen b) { Line(a.x, a.y, b.x, b.y); }

void LineBetween(const TScreenPoint& a, const TScreenPoint& b) { Line(a.X, a.Y, b.X, b.Y); }

// The horizontal u and upright w perpendicular to the unit vector n.
void PerpendicularPair(const TVector& n, TVector& u, TVector& w) {
  // r is the horizontal length of n. For n = (0.6, 0, 0.8), r = 0.6, u = (0, 1, 0) and w = (-0.48,
  // 0, 0.36), which is normalised to (-0.8, 0, 0.6). The third component of w is r * r, so in this
  // branch w points upwards; the trace drawing depends on that.
  const double r = std::sqrt(n[2] * n[2] + n[1] * n[1]);
  if (r < 1e-10) {
    // n along the axis: any horizontal u will do; w = n x u.
    u = Vec(0, 1, 0);
    w = Vec(-n[3], 0, 0);
    return;
  }
  u = Vec(-n[2] / r, n[1] / r, 0);
  w = Vec(-n[1] * n[3], -n[2] * n[3], r * r);
  const double length = std::sqrt(DotProduct(w, w));
  if (length > 1e-10) ScaleVector(1 / length, w, w);
}

// Turns the saved corners at FirstWorkPoint + 1..8 into Points[20..27]. It starts from the saved
// copy each time, so repeated calls do not add up their turns. The half axes are midpoints of
// turned corner pairs and must therefore be computed after the loop.
void TurnCellIntoFrame() {
  for (int i = 1; i <= 8; ++i)
    Points[19 + i] = Transformed(DirectionMatrix, Points[FirstWorkPoint + i]);
  const auto half = [](int a, int b) {
    TVector r;
    AddVectors(Points[a], Points[b], r);
    ScaleVector(0.5, r, r);
    return r;
  };
  CellEdgeA = half(20, 26);
  CellEdgeB = half(20, 25);
  CellEdgeC = half(20, 24);
}

// Component 1 points towards the viewer, so the sign of the sum over both ends tells whether the
// middle of an edge lies behind or in front. A sum of exactly 0 counts as back here and is
// excluded by DrawFrontCellEdges, so an edge is drawn by just one of the two.
void DrawBackCellEdges() {
  for (int i = 16; i <= 27; ++i)
    if (Points[Connections[i].FromPoint][1] + Points[Connections[i].ToPoint][1] <= 0)
      DrawConnections(i, i);
}

void DrawFrontCellEdges() {
  for (int i = 16; i <= 27; ++i)
    if (Points[Connections[i].FromPoint][1] + Points[Connections[i].ToPoint][1] > 0)
      DrawConnections(i, i);
}

// The cell's axes a, b, c through the centre, red, thick, dots at the ends.
void DrawCrystalAxes() {
  for (const TVector* e : {&CellEdgeA, &CellEdgeB, &CellEdgeC}) {
    TVector minus;
    ScaleVector(-1, *e, minus);
    const TScreen p = Oblique(*e), m = Oblique(minus);
    SetColor(4);
    SetLineStyle(SolidLn, 0, ThickWidth);
    LineBetween(p, m);
    DrawDot(p.x, p.y, 3, 4);
    DrawDot(m.x, m.y, 3, 4);
  }
}

// The label e with subscript k at (x, y) of the current justification.
void LabelAxis(int x, int y, int k, int digit_x, int digit_y) {
  OutTextXY(x, y, "e");
  PutImage(digit_x, digit_y, DigitImages[k], NormalPut);
}

// The exact comparison is enough: it is meant for the vector that ShowPoleConstruction leaves at
// zero when there is no pole, not for small computed values.
bool IsZero(const TVector& v) { return v[1] == 0 && v[2] == 0 && v[3] == 0; }

// The normal from the centre to the pole P and its foot on the projection plane.
void DrawPoleNormal(const TVector& p) {
  if (IsZero(p)) return;
  // The foot keeps the horizontal components and drops the height, so the line from pole to foot
  // is parallel to the projection axis.
  const TScreen sp = Oblique(p), foot = Oblique(Vec(p[1], p[2], 0));
  SetColor(15);
  SetLineStyle(DottedLn, 0, ThickWidth);
  LineBetween(ScreenPoints[1], TScreenPoint{int16_t(sp.x), int16_t(sp.y)});
  SetColor(10);
  SetLineStyle(DottedLn, 0, NormWidth);
  LineBetween(sp, foot);
  LineBetween(foot, TScreen{ScreenPoints[1].X, ScreenPoints[1].Y});
  DrawDot(foot.x, foot.y, 2, 14);
  DrawDot(sp.x, sp.y, 3, 14);
}

// The pole of the sphere that a pole at height z is projected from.
TVector OppositePole(double z) { return Vec(0, 0, z >= -kOnPlane ? -1 : 1); }

// The ray from the pole P to the opposite pole of the sphere and the
// stereographic point where it meets the projection plane.
void DrawPoleProjectionRay(const TVector& p) {
  if (IsZero(p)) return;
  const TScreen sp = Oblique(p);
  const TScreen o = Oblique(OppositePole(p[3]));
  // By similar triangles, the ray from (0, 0, -1) to a pole at height z crosses the plane at 1 /
  // (1 + z) of the pole's horizontal distance. A pole (0.6, 0, -0.8) is seen from (0, 0, 1) and
  // lands at 0.6 / 1.8 = 0.333.
  const double t = 1 / (1 + std::fabs(p[3]));
  StereoPointX = p[1] * t;
  StereoPointY = p[2] * t;
  const TScreen s = Oblique(Vec(StereoPointX, StereoPointY, 0));
  SetColor(15);
  SetLineStyle(DottedLn, 0, ThickWidth);
  LineBetween(sp, o);
  DrawDot(o.x, o.y, 3, 14);
  DrawDot(s.x, s.y, 3, 14);
}

void DrawSphereOutline() {
  SetColor(11);
  SetLineStyle(SolidLn, 0, NormWidth);
  Circle(ViewOriginX, ViewOriginY, int(Round(ViewScale)));
}

// Sphere and axes without the cell. The filled circle comes first because its flood fill needs an
// interior with no other lines in the same colour. The label call also leaves the scene window
// selected.
void DrawBaseSphereScene() {
  DrawSphereCircle(IdentityMatrix, 2, 11);
  DrawSphereCircle(SymmetryMatrices[16], 1, 11);
  DrawSphereOutline();
  SetColor(3);
  DrawConnections(1, 15);
  SetColor(11);
  SetTextJustify(CenterText, CenterText);
  LabelStereogramAxes(kSceneWindow);
}

// Draws the near arcs again, thick, over whatever was painted on top of them since the full
// circles.
void DrawFrontHalves() {
  DrawSphereCircle(IdentityMatrix, 0, 11);
  DrawSphereCircle(SymmetryMatrices[16], 0, 11);
}

// The e1 axis from the centre with its head.
void DrawFirstAxis() {
  SetColor(3);
  SetLineStyle(SolidLn, 0, NormWidth);
  LineBetween(ScreenPoints[1], ScreenPoints[2]);
  DrawConnections(4, 7);
}

// Five blinks of 200 ms, one second in all, during which no key is read. The symbol stays on the
// screen in its second colour: a dot for the upper hemisphere or the rim, a cross for the lower.
void BlinkPole(int x, int y, double height) {
  for (int i = 0; i < 5; ++i) {
    if (height >= -kOnPlane) {
      DrawDot(x, y, 3, 4);
      Delay(100);
      DrawDot(x, y, 3, 14);
      Delay(100);
    } else {
      DrawCross(x, y, 3, 4);
      Delay(100);
      DrawCross(x, y, 3, 12);
      Delay(100);
    }
  }
}

// One blank for each index below 10 in magnitude, two otherwise.
std::string IndexGapText(int i, int j, int l) {
  std::string s;
  // The sign does not count: (1, -10, 2) gives 1 + 2 + 1 = 4 blanks. ShowFrameAxes paints the
  // indices over this gap as graphics.
  for (int n : {i, j, l}) s += std::abs(n) < 10 ? " " : "  ";
  return s;
}

void WritePlaneChoiceTexts() {
  WriteText("c", 1, 0, 12, "WYB\xa3R PROJEKCJI", 2);
  WriteText("", 6, 2, 11,
            "P\x92"
            "aszczyzna projekcji (",
            2);
  OutTextAtCell(32, 2, ")");
}

// Shows the message three times with 200 ms gaps, 3 seconds in all. The status line still holds
// the message afterwards, so the caller has to write its prompt again.
void ShowRangeMessage() {
  const int shown_ms[3] = {800, 800, 1000};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      ShowStatus("");
      Delay(200);
    }
    ShowStatus("Wska\xa6niki poza zakresem !!!");
    Delay(Word(shown_ms[i]));
  }
}

}  // namespace

// The circle drawn with this matrix passes through the pole n at t = 0 and through the horizontal
// direction u a quarter turn later.
TMatrix construction_internal::PoleCircleMatrix(const TVector& n) {
  TVector u, w;
  PerpendicularPair(n, u, w);
  return FromColumns(n, u, w);
}

// The circle drawn with this matrix lies in the plane through the centre perpendicular to n. As w
// never points downwards for a unit n, the half from t = 0 to 180 degrees is the upper one.
TMatrix construction_internal::TraceMatrix(const TVector& n) {
  TVector u, w;
  PerpendicularPair(n, u, w);
  return FromColumns(u, w, n);
}

// Draws the unit circle of the xy plane, mapped by M, in steps of 6 degrees. Mode 0 draws thick
// and only the near part, mode 1 the whole circle, mode 2 also fills it, and mode 3 adds rays from
// the centre. Mode 3 reads ScreenPoints[1], so ProjectPoints must have run before.
void DrawSphereCircle(const TMatrix& M, int Mode, int Color) {
  TVector p0 = Transformed(M, Vec(1, 0, 0));
  SetColor(Color);
  // 60 steps of 6 degrees close the circle; mode 0 goes two steps further and passes over the
  // first segments again.
  const int steps = Mode == 0 ? 62 : 60;
  SetLineStyle(SolidLn, 0, Mode == 0 ? ThickWidth : NormWidth);
  SetColor(Color);
  for (int i = 1; i <= steps; ++i) {
    const double t = i * RealPi / 30;
    const TVector p = Transformed(M, Vec(std::cos(t), std::sin(t), 0));
    const TScreen a = Oblique(p0), b = Oblique(p);
    // In mode 0 a segment needs both ends in front, so one that crosses the outline of the sphere
    // is left out.
    if (Mode != 0 || (p[1] >= 0 && p0[1] >= 0)) LineBetween(a, b);
    if (Mode == 3) {
      SetLineStyle(UserBitLn, 0x0101, NormWidth);
      LineBetween(TScreen{ScreenPoints[1].X, ScreenPoints[1].Y}, a);
      // The arc is solid, so the style has to be set back before the next segment.
      SetLineStyle(SolidLn, 0, NormWidth);
    }
    p0 = p;
  }
  if (Mode == 2) {
    SetFillPattern(FillPatternType{0, 0, 0, 0, 0x10, 0, 0, 0}, Color);
    // The fill spreads from the middle of the window until it meets this colour. The circle must
    // be closed and enclose that point, and a line of the same colour drawn inside earlier would
    // stop the fill there.
    FloodFill(WindowWidth / 2, WindowHeight / 2, Color);
  }
}

// Labels e3 at the centre, e2 at the right and e1 at the bottom, for a view along e3. The vertical
// radius is corrected by ViewAspect. Win stays selected afterwards, so callers that go on drawing
// do so in that window.
void LabelStereogramAxes(int Win) {
  SelectWindow(Win);
  const int x0 = ViewOriginX, y0 = ViewOriginY;
  const int r = int(Round(ViewScale)), rv = int(Round(ViewScale * ViewAspect));
  DrawDot(x0, y0, 2, 11);
  LabelAxis(x0 + 8, y0 - 8, 3, x0 + 12, y0 - 8);
  DrawDot(x0 + r, y0, 2, 11);
  LabelAxis(x0 + r + 8, y0 - 8, 2, x0 + r + 12, y0 - 8);
  DrawDot(x0, y0 + rv, 2, 11);
  LabelAxis(x0 + 8, y0 + rv - 8, 1, x0 + 12, y0 + rv - 8);
}

// Paints from back to front, so that later parts cover earlier ones; the order of the calls is
// what hides the far side. Indices (0, 0, 0) mean the scene without a pole: n stays zero, the
// normal and the ray skip themselves and the blinking is left out. The corners in Points[20..27]
// stay turned, and the caller restores them.
void ShowPoleConstruction(int H, int K, int L) {
  CurrentWindow = kSceneWindow;
  SelectWindow(kSceneWindow);
  TurnCellIntoFrame();
  TVector n;
  TMatrix pole_circle = IdentityMatrix;
  const bool pole = !(H == 0 && K == 0 && L == 0);
  if (pole) {
    // The direction matrix serves for a plane normal here because PrepareConstructionScreen sets
    // the metric to identity, where the normal of (hkl) is parallel to [hkl].
    n = Unit(Transformed(DirectionMatrix, Vec(H, K, L)));
    PoleHeight = n[3];
    pole_circle = construction_internal::PoleCircleMatrix(n);
  }
  ClearViewPort();
  // Has to follow TurnCellIntoFrame, which moves points 20..27, and precede the drawing below,
  // which reads ScreenPoints.
  ProjectPoints(pkObliqueX, 1, 27);

  DrawSphereCircle(IdentityMatrix, 2, 11);
  DrawSphereCircle(SymmetryMatrices[16], 1, 11);
  if (pole) DrawSphereCircle(pole_circle, 1, 11);
  DrawSphereOutline();
  SetColor(3);
  LineBetween(ScreenPoints[1], ScreenPoints[3]);
  // A pole behind the centre goes under the front of the cell.
  if (n[1] < 0) DrawPoleProjectionRay(n);
  DrawBackCellEdges();
  if (n[1] < 0) {
    DrawPoleNormal(n);
    DrawPlaneInCell(H, K, L);
  }
  DrawConnections(2, 3);
  SetColor(11);
  SetTextJustify(CenterText, CenterText);
  const TScreenPoint e2 = ScreenPoints[4], e3 = ScreenPoints[6];
  LabelAxis(e2.X + 6, e2.Y, 2, e2.X + 10, e2.Y);
  LabelAxis(e3.X, e3.Y - 6, 3, e3.X + 4, e3.Y - 6);
  DrawConnections(8, 15);
  DrawCrystalAxes();
  // For a pole on the near side, or exactly at the side, the plane, normal and ray go over the
  // back edges and the axes. The front edges follow in either case.
  if (n[1] >= 0) {
    DrawPlaneInCell(H, K, L);
    DrawPoleNormal(n);
    DrawPoleProjectionRay(n);
  }
  DrawFrontCellEdges();
  DrawFirstAxis();
  SetColor(11);
  const TScreenPoint e1 = ScreenPoints[2];
  LabelAxis(e1.X - 4, e1.Y + 4, 1, e1.X, e1.Y + 4);
  DrawFrontHalves();
  if (pole) DrawSphereCircle(pole_circle, 0, 11);

  if (!pole) return;
  // StereoPointX and StereoPointY were set by DrawPoleProjectionRay above, whichever side the pole
  // was on. The five points then blink for 6 * 2 * 150 ms = 1.8 seconds.
  const TScreen p = Oblique(n), o = Oblique(OppositePole(n[3])),
                s = Oblique(Vec(StereoPointX, StereoPointY, 0)), f = Oblique(Vec(n[1], n[2], 0));
  const TScreenPoint c = ScreenPoints[1];
  for (int i = 0; i < 6; ++i) {
    for (int phase = 0; phase < 2; ++phase) {
      const bool first = phase == 0;
      DrawDot(p.x, p.y, 3, first ? 11 : 13);
      DrawDot(c.X, c.Y, 3, first ? 11 : 13);
      DrawDot(o.x, o.y, 3, first ? 11 : 13);
      DrawDot(s.x, s.y, 3, first ? 4 : 14);
      DrawDot(f.x, f.y, 2, first ? 11 : 10);
      Delay(150);
    }
  }
}

void ShowTraceConstruction(int H, int K, int L) {
  SelectWindow(kSceneWindow);
  ClearViewPort();
  TurnCellIntoFrame();
  const TVector n = Unit(Transformed(PlaneMatrix, Vec(H, K, L)));
  const TMatrix trace = construction_internal::TraceMatrix(n);
  ProjectPoints(pkObliqueX, 1, 27);
  DrawBaseSphereScene();

  DrawBackCellEdges();
  if (n[1] < 0) DrawPlaneInCell(H, K, L);
  DrawConnections(2, 3);
  DrawConnections(8, 15);
  DrawFirstAxis();
  DrawCrystalAxes();
  if (n[1] >= 0) DrawPlaneInCell(H, K, L);
  DrawFrontCellEdges();
  for (int i = 0; i < 2; ++i) DrawFirstAxis();
  SetColor(11);
  LabelStereogramAxes(kSceneWindow);
  DrawFrontHalves();
  Delay(1500);

  // The trace with its fan of rays: the plane through the centre.
  DrawSphereCircle(trace, 3, 12);
  DrawSphereCircle(trace, 0, 12);
  DrawFrontHalves();
  Delay(3000);

  ClearViewPort();
  DrawBaseSphereScene();
  DrawSphereCircle(trace, 3, 12);
  DrawSphereCircle(trace, 0, 12);
  DrawFrontHalves();

  // Eleven points of the upper half of the trace, projected from the south pole.
  PointType projected[11];
  // One projection centre serves for all eleven points, since none of them lies below the plane.
  const TScreen south = Oblique(Vec(0, 0, -1));
  for (int i = 0; i <= 10; ++i) {
    // Steps of 18 degrees from 0 to 180. For n = (0.6, 0, 0.8) the middle point, i = 5, is (-0.8,
    // 0, 0.6); tz = 1 / 1.6 takes it to (-0.5, 0).
    const double t = i * RealPi / 10;
    const TVector p = Transformed(trace, Vec(std::cos(t), std::sin(t), 0));
    const TScreen sp = Oblique(p);
    const double tz = 1 / (1 + std::fabs(p[3]));
    StereoPointX = p[1] * tz;
    StereoPointY = p[2] * tz;
    const TScreen q = Oblique(Vec(StereoPointX, StereoPointY, 0));
    SetLineStyle(DottedLn, 0, NormWidth);
    LineBetween(sp, south);
    DrawDot(sp.x, sp.y, 2, 4);
    DrawDot(south.x, south.y, 3, 14);
    DrawDot(q.x, q.y, 2, 12);
    projected[i] = PointType{q.x, q.y};
  }
  SetColor(5);
  SetLineStyle(SolidLn, 0, NormWidth);
  // The first and last points are u and -u at height 0, where tz is 1, so they project onto
  // themselves and this line is a diameter of the projection circle.
  Line(projected[0].X, projected[0].Y, projected[10].X, projected[10].Y);
  DrawFirstAxis();
  SetColor(11);
  LabelStereogramAxes(kSceneWindow);
  // The projected trace flashes for three seconds and ends in the colour of the trace on the
  // sphere.
  for (int i = 0; i < 3; ++i) {
    SetColor(14);
    DrawPoly(11, projected);
    Delay(500);
    SetColor(12);
    DrawPoly(11, projected);
    Delay(500);
  }
  DrawSphereCircle(SymmetryMatrices[16], 0, 11);
}

// Must follow BuildProjectionFrame, because it prints all three axes, rounded to whole indices.
// The subscript image goes into the blank left after the letter e.
void ShowFrameAxes() {
  SelectWindow(kPlaneWindow);
  ClearViewPort();
  SetColor(12);
  OutTextCentred(0, "WYBRANO OSIE");
  SetColor(11);
  const int columns[3] = {4, 16, 28};
  for (int k = 1; k <= 3; ++k) {
    const int col = columns[k - 1];
    const int i = int(Round(FrameAxes[k][1])), j = int(Round(FrameAxes[k][2])),
              l = int(Round(FrameAxes[k][3]));
    OutTextAtCell(col, 2, "e =[ " + IndexGapText(i, j, l) + "]");
    PutImage(CharWidth * (col + 1), 2 * LineHeight + 4, DigitImages[k], NormalPut);
    DrawIndicesWide(CharWidth * (col + 6), 2 * LineHeight + 6, i, j, l, NormalPut);
  }
}

// Repeats the entry until the three indices lie in -4..4. Esc returns before the frame is touched.
// Otherwise it rebuilds the frame, shows the turned cell without a pole, and draws the empty
// circle in the stereogram window with the origin and scale of the scene window.
void ChooseProjectionPlane() {
  ShowStatus(kPlanePrompt);
  CurrentWindow = kPlaneWindow;
  SelectWindow(kPlaneWindow);
  ClearViewPort();
  WritePlaneChoiceTexts();
  int h = 0, k = 0, l = 0;
  for (;;) {
    EditIndices(29, 2, kPlaneWindow, 7, h, k, l);
    if (EscPressed) return;
    if (std::abs(h) <= 4 && std::abs(k) <= 4 && std::abs(l) <= 4) break;
    ErrorBeep();
    ShowRangeMessage();
    ShowStatus(kPlanePrompt);
    SelectWindow(CurrentWindow);
  }
  FrameAxes[3] = Vec(h, k, l);
  BuildProjectionFrame();
  ShowFrameAxes();
  // Needed before the scene is drawn, since TurnCellIntoFrame turns the corners with
  // DirectionMatrix.
  BuildProjectionMatrices();
  ShowPoleConstruction(0, 0, 0);
  SelectWindow(kStereogramWindow);
  SetColor(7);
  SetLineStyle(SolidLn, 0, NormWidth);
  Circle(ViewOriginX, ViewOriginY, int(Round(ViewScale)));
  LabelStereogramAxes(kStereogramWindow);
}

void PrepareConstructionScreen(int Kind) {
  SelectWindow(kStereogramWindow);
  ClearViewPort();
  CurrentWindow = 6;
  SelectWindow(6);
  // Serves as the centre of the title texts for now; the origin for the drawings is set further
  // down from the scene window.
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  SetColor(12);
  SetTextStyle(TriplexFont, HorizDir, 2);
  SetTextJustify(CenterText, CenterText);
  SetFillStyle(SolidFill, 14);
  Bar(2, 2, WindowWidth - 2, WindowHeight - 2);
  OutTextXY(ViewOriginX, ViewOriginY, "KONSTRUKCJA");
  CurrentWindow = 7;
  SelectWindow(7);
  Bar(2, 2, WindowWidth - 2, WindowHeight - 2);
  OutTextXY(ViewOriginX, ViewOriginY, Kind == 1 ? "PROJEKCJA STEREOGRAF." : "PROJEKCJA CYKLOGRAF.");
  SetTextStyle(DefaultFont, HorizDir, 1);
  CurrentWindow = kPlaneWindow;
  SelectWindow(kPlaneWindow);
  ClearViewPort();
  WritePlaneChoiceTexts();
  SelectWindow(kItemWindow);
  ClearViewPort();
  WriteText("c", 1, 0, 12, "WYB\xa3R RZUTOWANEGO BIEGUNA", 2);
  SetColor(11);
  OutTextAtCell(15, 2, "Biegun");
  CurrentWindow = kSceneWindow;
  SelectWindow(kSceneWindow);
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  FitToWindow(2, 7, WindowWidth, WindowHeight, pkObliqueX, ViewOriginX, ViewOriginY, ViewScale);
  ViewScale = RoundToReal48(ViewScale * 0.9);
  // Saves the corners that TurnCellIntoFrame starts from. Points[20..27] must hold the unturned
  // cell at this moment; if they were still turned, the turned cell would become the new original.
  // That is why the lesson restores the corners before it calls this function again.
  for (int i = 1; i <= 8; ++i) Points[FirstWorkPoint + i] = Points[19 + i];
  // With identity metrics the axes are orthogonal and of unit length, and the frame starts about
  // [001].
  LatticeMetric = IdentityMatrix;
  InverseLatticeMetric = IdentityMatrix;
  FrameAxes[3] = Vec(0, 0, 1);
  BuildProjectionFrame();
  BuildProjectionMatrices();
  ShowPoleConstruction(0, 0, 0);
}

// The construction must run first: it leaves the projected point and the height that are plotted
// here. They are then projected again in plan view for the stereogram window. On Esc nothing is
// drawn.
void ProjectNextPole() {
  ShowStatus(IndexEditHint);
  CurrentWindow = kItemWindow;
  SelectWindow(kItemWindow);
  int h = 0, k = 0, l = 0;
  EditIndices(22, 2, kItemWindow, 6, h, k, l);
  if (EscPressed) return;
  ShowPoleConstruction(h, k, l);
  int sx = 0, sy = 0;
  ProjectXYZ(StereoPointX, StereoPointY, 0, sx, sy, pkPlan);
  SelectWindow(kStereogramWindow);
  BlinkPole(sx, sy, PoleHeight);
  // The label above left of a pole of the lower hemisphere.
  DrawIndices(sx, sy, h, k, l, NormalPut, PoleHeight >= -kOnPlane ? 1 : -1);
  LabelStereogramAxes(kStereogramWindow);
}

// Plays the construction in the scene window first and then adds the finished trace to the
// stereogram, which keeps the earlier ones.
void ProjectNextPlane(const TMatrix& M) {
  ShowStatus(IndexEditHint);
  CurrentWindow = kItemWindow;
  SelectWindow(kItemWindow);
  int h = 0, k = 0, l = 0;
  EditIndices(22, 2, kItemWindow, 8, h, k, l);
  if (EscPressed) return;
  ShowTraceConstruction(h, k, l);
  SelectWindow(kStereogramWindow);
  SetLineStyle(SolidLn, 0, NormWidth);
  DrawTraceCircle(h, k, l, M);
  LabelStereogramAxes(kSceneWindow);
}

namespace {

void ProjectNextItem(int kind) {
  if (kind == 1)
    ProjectNextPole();
  else
    ProjectNextPlane(PlaneMatrix);
}

// Shared by both lessons; kind 1 adds poles, any other value plane traces. The first plane and the
// first item are asked for before the loop starts. Esc ends the lesson during an entry as well as
// at the prompt.
void RunConstructionLesson(int kind) {
  PerspFactor = 0.05;
  PerspDistance = 75;
  PerspCentreU = 3.5;
  PerspCentreV = 5;
  EscPressed = false;
  for (int n : {4, 5, 6, 7, 8, 9, 1}) SelectFramedWindow(n);
  SetBkColor(1);
  PrepareConstructionScreen(kind);
  ChooseProjectionPlane();
  if (!EscPressed) ProjectNextItem(kind);
  // Comes before the Esc test so that the corners are put back on the way out too.
  RestoreCellCorners();
  if (EscPressed) return;
  do {
    ShowStatus(kLoopPrompt);
    LastKey = GetKey();
    if (LastKey == kKeyEnter) {
      ProjectNextItem(kind);
      RestoreCellCorners();
      if (EscPressed) return;
    } else if (LastKey == ' ') {
      // Order matters: the corners go back first because PrepareConstructionScreen copies them as
      // the untouched cell. It also clears the stereogram, so a new projection starts empty.
      RestoreCellCorners();
      DirectionMatrix = IdentityMatrix;
      PrepareConstructionScreen(kind);
      ChooseProjectionPlane();
      if (!EscPressed) ProjectNextItem(kind);
      RestoreCellCorners();
      if (EscPressed) return;
    } else if (LastKey == kKeyEsc) {
      RestoreCellCorners();
    }
  } while (LastKey != kKeyEsc);
}

}  // namespace

void RunStereographicConstructionLesson() { RunConstructionLesson(1); }

void RunCyclographicConstructionLesson() { RunConstructionLesson(2); }
