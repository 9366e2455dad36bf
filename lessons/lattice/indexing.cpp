// The indexing lesson: a menu of four parts. Planes (hkl) are drawn in the
// block of eight cells about the origin, directions [uvw] as a path from the
// origin through a 4 x 4 x 4 block of nodes; two quizzes ask for the indices
// of a random plane or direction, grade the answer and offer the solution
// from the third miss on.
#include <cstdlib>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/lattice/lattice.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

using namespace indexing_internal;

namespace {

// The menu and the dialogue have their own windows beside the drawing, so the menu stays visible
// while a part runs.
constexpr int kMenuWindow = 17;
constexpr int kDialogueWindow = 18;
constexpr int kDrawingWindow = 3;

// The limit of 3 matches the direction block, whose four nodes along an axis reach three steps
// from the origin.
bool InRange(int h, int k, int l) {
  return std::abs(h) <= 3 && std::abs(k) <= 3 && std::abs(l) <= 3;
}

// State of one run of the lesson.
struct TIndexingLesson {
  int item = 1;
  // Screen contents under the inverted menu bar, owned by this object; null when nothing is saved.
  // The two rows below tell where it belongs and how large it is.
  void* bar = nullptr;
  int bar_top = 28, bar_bottom = 52;
  // Far ends of the three axis lines, worked out in ProjectDirectionBlock while the block is
  // shifted and used later by DrawDirectionScene.
  int axis_end_x[3] = {}, axis_end_y[3] = {};

  // Run has several exits, and the destructor releases the saved bar on each of them.
  ~TIndexingLesson() { FreeBar(); }

  void FreeBar() {
    if (!bar) return;
    // The size must equal the one used for GetMem. The width is taken from window 17 itself
    // because another window may be selected when the destructor runs.
    FreeMem(bar, ImageSize(0, bar_top, WindowWidthOf(kMenuWindow), bar_bottom));
    bar = nullptr;
  }
  static int WindowWidthOf(int n) { return WindowRects[n].X2 - WindowRects[n].X1; }

  void ShowIndexingMenu();
  void SaveAndInvertBar(int top);
  void MoveMenuBar();
  void Run();

  void DrawPlaneOfIndices();
  void DrawDirectionOfIndices();
  void IndexRandomPlane();
  void IndexRandomDirection();

  void DrawPlaneScene(int h, int k, int l);
  void ProjectDirectionBlock(int u, int v, int w);
  void DrawDirectionScene(int u, int v, int w);
};

// Also sets the cell edges and the perspective values that the drawings of all four parts work
// with.
void TIndexingLesson::ShowIndexingMenu() {
  ClearDevice();
  SetBkColor(1);
  SetColor(15);
  for (int n : {1, 3, kMenuWindow, kDialogueWindow}) SelectFramedWindow(n);
  // Points 117 to 143 form a 3 x 3 x 3 block with z running fastest and x slowest. The origin is
  // 130, so one step along x is 139, along y 133 and along z 131.
  CellEdgeA = Points[139];
  CellEdgeB = Points[133];
  CellEdgeC = Points[131];
  ShowStatus(ChoiceKeysHint);
  SelectWindow(kMenuWindow);
  SetFillStyle(SolidFill, 12);
  Bar(8 * CharWidth, CharHeight - 1, 14 * CharWidth, 2 * CharHeight + 1);
  WriteText("c", 1, 1, 11, "MENU", 2);
  const char* const lines[8] = {
      "RYSOWANIE P\x9c"
      "ASZCZYZNY",
      "O DANYCH WSKA\xa0NIKACH",
      "RYSOWANIE KIERUNKU",
      "O DANYCH WSKA\xa0NIKACH",
      "WSKA\xa0NIKOWANIE",
      "P\x9c"
      "ASZCZYZN",
      "WSKA\xa0NIKOWANIE",
      "KIERUNKU"};
  for (int i = 0; i < 4; ++i) {
    WriteText("c", 1, 3 * i + 3, 11, lines[2 * i], 2);
    WriteText("c", 1, 3 * i + 4, 11, lines[2 * i + 1], 2);
  }
  PerspFactor = 0.05;
  PerspDistance = 75;
  PerspCentreU = 6.5;
  PerspCentreV = 5;
}

// Saves the band of 25 rows from top across window 17 and shows it inverted.
void TIndexingLesson::SaveAndInvertBar(int top) {
  bar_top = top;
  bar_bottom = top + 24;
  GetMem(bar, ImageSize(0, bar_top, WindowWidth, bar_bottom));
  GetImage(0, bar_top, WindowWidth, bar_bottom, bar);
  PutImage(0, bar_top, bar, NotPut);
}

// Puts the old band back while bar_top still names its place, frees it, and only then saves the
// new one. Item 1 gives top row 28 and item 4 gives 118.
void TIndexingLesson::MoveMenuBar() {
  SelectWindow(kMenuWindow);
  PutImage(0, bar_top, bar, NormalPut);
  FreeBar();
  SaveAndInvertBar(30 * item - 2);
}

// The keys move the bar and Enter starts the marked part. Esc ends the lesson both here and inside
// a part, which reports it through EscPressed.
void TIndexingLesson::Run() {
  ShowIndexingMenu();
  SelectWindow(kMenuWindow);
  SaveAndInvertBar(28);
  item = 1;
  EscPressed = false;
  do {
    ShowStatus(ChoiceKeysHint);
    LastKey = GetKey();
    // Showing the status line or running a part may leave another window selected.
    SelectWindow(kMenuWindow);
    switch (LastKey) {
      case kKeyUp:
        if (item == 1) {
          ErrorBeep();
        } else {
          --item;
          MoveMenuBar();
        }
        break;
      case kKeyDown:
        if (item == 4) {
          ErrorBeep();
        } else {
          ++item;
          MoveMenuBar();
        }
        break;
      case kKeyEnter:
        switch (item) {
          case 1:
            DrawPlaneOfIndices();
            break;
          case 2:
            DrawDirectionOfIndices();
            break;
          case 3:
            IndexRandomPlane();
            break;
          default:
            IndexRandomDirection();
            break;
        }
        if (EscPressed) return;
        break;
      case kKeyF1:
        CurrentWindow = kMenuWindow;
        ShowHelp(3);
        break;
      default:
        break;
    }
  } while (LastKey != kKeyEsc);
}

// --- Planes ---

void FitIndexingCell() {
  SelectWindow(kDrawingWindow);
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  double s1 = 0, s2 = 0;
  FitToWindow(117, 143, WindowWidth, WindowHeight, pkObliqueX, ViewOriginX, ViewOriginY, s1);
  FitToWindow(2, 19, WindowWidth, WindowHeight, pkObliqueX, ViewOriginX, ViewOriginY, s2);
  ViewScale = RoundToReal48(0.9 * (s1 < s2 ? s1 : s2));
  ProjectPoints(pkObliqueX, 2, 19);
  ProjectPoints(pkObliqueX, 117, 143);
}

void DrawAxisTicks() {
  SetColor(11);
  SetLineStyle(SolidLn, 0, NormWidth);
  for (int i = 1; i <= 5; ++i) {
    for (int sign : {1, -1}) {
      // Ticks stand a quarter of an edge apart on both sides of the origin, from 0.25 to 1.25.
      const double t = sign * i / 4.0;
      int sx = 0, sy = 0;
      ProjectXYZ(t, 0, 0, sx, sy, pkObliqueX);
      Line(sx, sy - 3, sx, sy + 3);
      ProjectXYZ(0, t, 0, sx, sy, pkObliqueX);
      Line(sx, sy - 3, sx, sy + 3);
      ProjectXYZ(0, 0, t, sx, sy, pkObliqueX);
      Line(sx - 3, sy, sx + 3, sy);
    }
  }
}

void DrawAxes() {
  DrawConnections(1, 3);
  DrawConnections(4, 5);
  DrawConnections(10, 11);
  DrawConnections(14, 15);
  DrawAxisTicks();
}

// The front part of the x axis, from its tip 0.8 of the way to the cell edge a.
void DrawXAxisFront() {
  SetColor(11);
  SetLineStyle(SolidLn, 0, NormWidth);
  const TScreenPoint& tip = ScreenPoints[2];
  const TScreenPoint& a = ScreenPoints[139];
  Line(tip.X, tip.Y, tip.X + int(Round(0.8 * (a.X - tip.X))),
       tip.Y + int(Round(0.8 * (a.Y - tip.Y))));
}

// Nothing here removes hidden parts; what is drawn later covers what lies behind it. The result
// therefore depends wholly on the step order from PlaneSceneOrder.
void TIndexingLesson::DrawPlaneScene(int h, int k, int l) {
  FitIndexingCell();
  ClearViewPort();
  for (const TSceneStep& step : PlaneSceneOrder(h, k, l)) {
    switch (step.kind) {
      case TSceneStepKind::Connections:
        DrawConnections(step.first, step.last);
        break;
      case TSceneStepKind::Axes:
        DrawAxes();
        break;
      case TSceneStepKind::Balls:
        for (int i = step.first; i <= step.last; ++i) DrawShadedBall(i, 5, 4, 12);
        break;
      case TSceneStepKind::Plane:
        DrawPlaneInCell(h, k, l);
        break;
      case TSceneStepKind::XAxisToCell: {
        // Borrows the line style of connection 91 so that this piece of the axis looks like it.
        const TConnection& c = Connections[91];
        SetLineStyle(c.LineStyle, 0, c.Thickness);
        SetColor(c.Color);
        Line(ScreenPoints[2].X, ScreenPoints[2].Y, ScreenPoints[139].X, ScreenPoints[139].Y);
        break;
      }
      case TSceneStepKind::XAxisFront:
        DrawXAxisFront();
        break;
    }
  }
  SetColor(11);
  SetTextJustify(LeftText, TopText);
  OutTextXY(ScreenPoints[2].X - 9, ScreenPoints[2].Y + 3, "X");
  OutTextXY(ScreenPoints[4].X + 1, ScreenPoints[4].Y + 5, "Y");
  OutTextXY(ScreenPoints[6].X + 11, ScreenPoints[6].Y, "Z");
}

// Where the plane cuts the x axis: 1/h of a, or at infinity.
void ShowPlaneIntercept(int h, int /*k*/, int /*l*/, int row) {
  SelectWindow(kDialogueWindow);
  SetColor(11);
  WriteText("c", 1, row, 11,
            "P\x92"
            "aszczyzna przecina",
            2);
  WriteText("c", 1, row + 1, 11, "o\x9e X w punkcie:", 2);
  OutTextAtCell(6, row + 3, "X:     a");
  if (h == 0) {
    if (InfinityImage) PutImage(10 * CharWidth, (row + 3) * LineHeight, InfinityImage, NormalPut);
  } else {
    OutTextAtCell(8, row + 3, std::string(h > 0 ? " 1/" : "-1/") + StrInt(std::abs(h)));
  }
}

// The index field of parts 1 and 2 until the indices are in range; false on Esc.
bool EditIndicesInRange(const char* range_message, int& h, int& k, int& l) {
  for (;;) {
    EditIndices(9, 5, kDialogueWindow, 5, h, k, l);
    // Tested before the range, so that leaving with Esc brings no range warning. Run sees the same
    // flag and ends the lesson.
    if (EscPressed) return false;
    if (InRange(h, k, l)) return true;
    ErrorBeep();
    ShowStatus(range_message);
    Delay(200);
    ErrorBeep();
    Delay(1000);
    // Back to the dialogue window after the status message, ready for the next entry.
    SelectWindow(kDialogueWindow);
  }
}

void TIndexingLesson::DrawPlaneOfIndices() {
  SelectWindow(kDialogueWindow);
  CurrentWindow = kDialogueWindow;
  ClearViewPort();
  SetColor(11);
  WriteText("c", 1, 1, 11, "Wska\xa6niki wybranej", 2);
  WriteText("c", 1, 2, 11,
            "p\x92"
            "aszczyzny (hkl)",
            2);
  OutTextCentred(3, "z zakresu <-3;3>");
  OutTextAtCell(8, 5, "(   )");
  int h = 0, k = 0, l = 0;
  if (!EditIndicesInRange("wska\xa6niki poza zakresem!!!", h, k, l)) return;
  DrawPlaneScene(h, k, l);
  ShowPlaneIntercept(h, k, l, 7);
}

// --- Directions ---

void TIndexingLesson::ProjectDirectionBlock(int u, int v, int w) {
  ViewOriginX = 0;
  ViewOriginY = 0;
  ShiftDirectionBlock(u, v, w, +1);
  FitToWindow(144, 219, WindowWidth - 30, WindowHeight - 30, pkObliqueX, ViewOriginX, ViewOriginY,
              ViewScale);
  // Half of the 30 pixels held back in the fit, as an equal margin on each side.
  ViewOriginX += 15;
  ViewOriginY += 15;
  ProjectPoints(pkObliqueX, 144, 219);
  const TVector& x = Points[208];
  const TVector& y = Points[212];
  const TVector& z = Points[216];
  // The axis lines start two units before these points. This has to be computed before the block
  // is moved back, or the ends would not match the projected points.
  ProjectXYZ(x[1] - 2, x[2], x[3], axis_end_x[0], axis_end_y[0], pkObliqueX);
  ProjectXYZ(y[1], y[2] - 2, y[3], axis_end_x[1], axis_end_y[1], pkObliqueX);
  ProjectXYZ(z[1], z[2], z[3] - 2, axis_end_x[2], axis_end_y[2], pkObliqueX);
  ShiftDirectionBlock(u, v, w, -1);
}

// Draws the four node layers from back to front and puts each piece of the path between the two
// layers it joins, so nearer nodes and lines cover it.
void TIndexingLesson::DrawDirectionScene(int u, int v, int w) {
  SelectWindow(kDrawingWindow);
  ProjectDirectionBlock(u, v, w);
  struct TNode {
    bool set = false;
    int x = 0, y = 0;
  } nodes[4];
  const auto path = DirectionPathNodes(u, v, w);
  for (int i = 0; i < 4; ++i) {
    if (!path[size_t(i)].set) continue;
    const TVector& p = path[size_t(i)].at;
    nodes[i].set = true;
    ProjectXYZ(p[1], p[2], p[3], nodes[i].x, nodes[i].y, pkObliqueX);
  }
  int end_x = 0, end_y = 0;
  // Uses the view just set by ProjectDirectionBlock, so the end of the path lands on the pixel of
  // its node; layer_nodes compares the pixels to give that ball other colours.
  ProjectXYZ(u, v, w, end_x, end_y, pkObliqueX);
  ClearViewPort();

  SetColor(14);
  SetLineStyle(SolidLn, 0, ThickWidth);
  const int tips[3] = {208, 212, 216};
  for (int i = 0; i < 3; ++i)
    Line(ScreenPoints[tips[i]].X, ScreenPoints[tips[i]].Y, axis_end_x[i], axis_end_y[i]);

  auto layer_nodes = [&](int first, int last) {
    for (int i = first; i <= last; ++i) {
      if (ScreenPoints[i].X == end_x && ScreenPoints[i].Y == end_y)
        DrawShadedBall(i, 3, 3, 11);
      else
        DrawShadedBall(i, 3, 4, 12);
    }
  };
  auto segment = [&](int a, int b) {
    // Shorter paths leave some nodes unset: u = 1 has only nodes 0 and 1, so the later segments
    // draw nothing.
    if (!nodes[a].set || !nodes[b].set) return;
    SetColor(11);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(nodes[a].x, nodes[a].y, nodes[b].x, nodes[b].y);
  };
  DrawConnections(102, 109);
  layer_nodes(144, 159);
  segment(0, 1);
  DrawConnections(110, 133);
  layer_nodes(160, 175);
  segment(1, 2);
  DrawConnections(134, 157);
  layer_nodes(176, 191);
  segment(2, 3);
  DrawConnections(158, 181);
  layer_nodes(192, 207);
  DrawConnections(182, 190);

  SetColor(14);
  SetTextJustify(LeftText, TopText);
  OutTextXY(ScreenPoints[209].X - 10, ScreenPoints[209].Y + 2, "X");
  OutTextXY(ScreenPoints[213].X + 3, ScreenPoints[213].Y - 2, "Y");
  OutTextXY(ScreenPoints[217].X + 2, ScreenPoints[217].Y - 10, "Z");
}

void TIndexingLesson::DrawDirectionOfIndices() {
  SelectWindow(kDialogueWindow);
  CurrentWindow = kDialogueWindow;
  ClearViewPort();
  SetColor(11);
  WriteText("c", 1, 1, 11, "Wska\xa6niki wybranego", 2);
  OutTextCentred(2, "kierunku [uvw]");
  OutTextCentred(3, "z zakresu <-3;3>");
  OutTextAtCell(8, 5, "[   ]");
  int u = 0, v = 0, w = 0;
  if (!EditIndicesInRange("Wska\xa6niki poza zakresem!!!", u, v, w)) return;
  DrawDirectionScene(u, v, w);
}

// --- Quizzes ---

void AskForIndices(const char* what, const char* brackets) {
  SetColor(11);
  // The drawing has left window 3 selected.
  SelectWindow(kDialogueWindow);
  OutTextCentred(8, "Wpisz poprawne");
  WriteText("c", 1, 9, 11, what, 2);
  OutTextAtCell(8, 11, brackets);
}

// The intercept on x is shown as a hint before the question. The indices are never printed unless
// help is requested after enough misses.
void TIndexingLesson::IndexRandomPlane() {
  SelectWindow(kDialogueWindow);
  ClearViewPort();
  int h = 0, k = 0, l = 0;
  RandomIndices(h, k, l);
  ShowPlaneIntercept(h, k, l, 1);
  DrawPlaneScene(h, k, l);
  AskForIndices(
      "wska\xa6niki p\x92"
      "aszczyzny",
      "(   )");
  CheckIndexAnswer(h, k, l);
}

void TIndexingLesson::IndexRandomDirection() {
  SelectWindow(kDialogueWindow);
  ClearViewPort();
  int u = 0, v = 0, w = 0;
  RandomIndices(u, v, w);
  DrawDirectionScene(u, v, w);
  AskForIndices("wska\xa6niki kierunku", "[   ]");
  CheckIndexAnswer(u, v, w);
}

// Largest of 1..max_d dividing all three (signed remainders).
int CommonDivisor(const int (&n)[3], int max_d) {
  for (int d = max_d; d >= 2; --d)
    if (n[0] % d == 0 && n[1] % d == 0 && n[2] % d == 0) return d;
  return 1;
}

}  // namespace

// Chooses a back-to-front order by the sign of H, which tells where the plane cuts the x axis.
// Balls 117 to 125 are the layer x = -1, 126 to 134 the layer x = 0, and 135 to 143 the layer x =
// 1. The front part of the x axis comes last in every case.
std::vector<TSceneStep> indexing_internal::PlaneSceneOrder(int H, int K, int L) {
  using enum TSceneStepKind;
  const TSceneStep axes{Axes}, plane{Plane}, front{XAxisFront};
  auto lines = [](int first, int last) { return TSceneStep{Connections, first, last}; };
  auto balls = [](int first, int last) { return TSceneStep{Balls, first, last}; };
  // The plane is perpendicular to x and cuts it behind the origin, so the whole cell is drawn over
  // it.
  if (H < 0 && K == 0 && L == 0) return {plane, lines(65, 100), axes, balls(117, 143), front};
  if (H < 0)
    return {lines(65, 85), axes, balls(117, 125), plane, lines(86, 101), balls(126, 143), front};
  // The plane runs parallel to x. Only the lines and balls listed before it, among them the origin
  // 130 and the ball 121 behind it, are covered by it.
  if (H == 0)
    return {lines(65, 70),
            lines(75, 75),
            lines(90, 90),
            lines(84, 85),
            axes,
            balls(121, 121),
            balls(130, 130),
            plane,
            lines(71, 74),
            lines(76, 83),
            lines(86, 89),
            lines(91, 100),
            balls(117, 120),
            balls(122, 129),
            balls(131, 143),
            front};
  // The plane cuts x in front of the origin, so the two rear layers come before it and the front
  // layer after it. Connection 91 is drawn a second time to lie over the plane.
  return {lines(65, 94),  axes,          balls(117, 134),         plane,
          lines(95, 100), lines(91, 91), TSceneStep{XAxisToCell}, balls(135, 143),
          front};
}

// For an index that is zero or negative the 64 nodes move three units down that axis; for a
// positive one the four points of that axis move three units up instead. With (2, -1, 0) the nodes
// move by (0, -3, -3) and only the X axis points move. A call with Sign -1 and the same indices
// undoes it.
void indexing_internal::ShiftDirectionBlock(int H, int K, int L, int Sign) {
  const double step = 3.0 * Sign;
  for (int i = 144; i <= 207; ++i) {
    if (H <= 0) Points[i][1] -= step;
    if (K <= 0) Points[i][2] -= step;
    if (L <= 0) Points[i][3] -= step;
  }
  if (H > 0)
    for (int i = 208; i <= 211; ++i) Points[i][1] += step;
  if (K > 0)
    for (int i = 212; i <= 215; ++i) Points[i][2] += step;
  if (L > 0)
    for (int i = 216; i <= 219; ++i) Points[i][3] += step;
}

// A node's place in the array is the number of the layer it lies in, which lets DrawDirectionScene
// draw segment i to i + 1 between two layers. U must lie within -3 to 3, since there are four
// places. For (2, 1, 0) nodes 0 to 2 are (0, 0, 0), (1, 0.5, 0) and (2, 1, 0), and node 3 stays
// unset.
std::array<TPathNode, 4> indexing_internal::DirectionPathNodes(int U, int V, int W) {
  std::array<TPathNode, 4> n{};
  auto at = [](double x, double y, double z) { return TPathNode{true, TVector{{x, y, z}}}; };
  if (U > 0) {
    n[0] = at(0, 0, 0);
    for (int i = 1; i <= U; ++i) n[size_t(i)] = at(i, double(i * V) / U, double(i * W) / U);
  } else if (U == 0) {
    // The whole path lies in the layer x = 0, which is the front one here because the block was
    // moved back. It takes a single segment, and there is no division by U.
    n[3] = at(0, 0, 0);
    n[2] = at(0, V, W);
  } else {
    // The path runs backwards from the origin in the front layer: U = -2 puts x = -1 in node 2 and
    // x = -2 in node 1.
    const int m_max = -U;
    n[3] = at(0, 0, 0);
    for (int m = 1; m <= m_max; ++m)
      n[size_t(3 - m)] = at(double(m * U) / m_max, double(m * V) / m_max, double(m * W) / m_max);
  }
  return n;
}

// Gives three indices from -3 to 3, never all zero and without a common factor, which is the form
// IsRightAnswer compares with.
void indexing_internal::RandomIndices(int& H, int& K, int& L) {
  Randomize();
  int n[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const double r = Random();
    n[i] = Random(4);
    // Three zeros would name no plane or direction, so the last index becomes 1 before its sign is
    // chosen.
    if (i == 2 && n[0] == 0 && n[1] == 0 && n[2] == 0) n[2] = 1;
    if (r > 0.5) n[i] = -n[i];
  }
  // No index exceeds 3, so larger divisors need no test; (2, -2, 0) becomes (1, -1, 0).
  const int g = CommonDivisor(n, 3);
  H = n[0] / g;
  K = n[1] / g;
  L = n[2] / g;
}

// Accepts positive multiples, as they name the same direction: (2, 2, 0) passes for (1, 1, 0). The
// divisor is positive, so signs must agree and (-1, -1, 0) fails. Three zeros stay zero and never
// match indices from RandomIndices.
bool indexing_internal::IsRightAnswer(int H, int K, int L, int A1, int A2, int A3) {
  const int a[3] = {A1, A2, A3};
  const int g = CommonDivisor(a, 9);
  return A1 / g == H && A2 / g == K && A3 / g == L;
}

// Repeats until the answer is right or Esc is pressed in the entry field. Asking for the solution
// does not end the question; it still has to be typed in.
void indexing_internal::CheckIndexAnswer(int H, int K, int L) {
  int misses = 0;
  CurrentWindow = kDialogueWindow;
  const char* const try_again =
      "Spr\xa2"
      "buj ponownie";
  for (;;) {
    int a1 = 0, a2 = 0, a3 = 0;
    EditIndices(9, 11, kDialogueWindow, 4, a1, a2, a3);
    if (EscPressed) return;
    // Colour 1 matches the background set for the lesson, so writing a text again in it wipes that
    // text.
    WriteText("", 3, 13, 1, try_again, 2);
    if (IsRightAnswer(H, K, L, a1, a2, a3)) break;
    ++misses;
    SetColor(12);
    OutTextAtCell(5, 13, "NIEDOBRZE!!!");
    ErrorBeep();
    ErrorBeep();
    SetColor(1);
    OutTextAtCell(5, 13, "NIEDOBRZE!!!");
    WriteText("", 3, 13, 12, try_again, 2);
    // True from the third miss on, and again after each later one.
    if (misses > 2) {
      ShowStatus("Je\x9eli chcesz podpowiedzi naci\x9enij F2, je\x9eli nie ENTER");
      LastKey = GetKey();
      SelectWindow(kDialogueWindow);
      if (LastKey == kKeyF2) {
        WriteText("", 1, 15, 11, "Podpowied\xa6:", 2);
        DrawIndices(12 * CharWidth, WindowHeight - 3 * CharHeight - 5, H, K, L, NormalPut, 1.0);
      } else {
        // Any key other than F2, Esc included, merely declines the help, and the quiz goes on.
        LastKey = 0;
      }
    }
  }
  SetColor(12);
  OutTextCentred(13, "DOBRZE!!!");
  PlaySuccessTune();
}

void RunIndexingLesson() {
  TIndexingLesson lesson;
  lesson.Run();
}
