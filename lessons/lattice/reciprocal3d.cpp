// The reciprocal cell of a three-dimensional cell: the user picks one of seven
// crystal systems; the lesson writes the real and reciprocal parameters,
// builds the real cell, the reciprocal basis (a* normal to (100) and so on,
// a* . a = 1), both cells and the axes of both lattices as model points and
// connections, and shows them in five Enter steps: the real cell, (100) with
// a*, (010) with b*, (001) with c*, both cells together.
#include <cmath>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/lattice/lattice.h"
#include "platform/graph/graph.h"

using reciprocal3d_internal::TLatticeParams;

namespace {

// Builds one numbered model per run and then shows selections of it. The chosen system gives a
// cell from a table; the two build routines fill 48 points and 36 connections, the second from the
// vectors and lengths of the first, and a single fit and projection follows. Every step clears the
// drawing window and redraws from the same screen points, with the order of drawing deciding what
// covers what. The numbers in the panel take a separate path through angle formulas instead of the
// model vectors. The fixed offsets of points and connections tie the build and drawing routines
// together.
constexpr int kDrawingWindow = 3;
constexpr int kPanelWindow = 17;
constexpr int kTextWindow = 18;

// Entry 0 is a filler, so the system numbers 1 to 7 index this table and the two name tables
// directly.
const TLatticeParams kRecip3DCellParams[8] = {
    {},
    {1.5, 1.5, 1.5, 90, 90, 90},
    {1.2, 1.2, 1.9, 90, 90, 90},
    {0.8, 1.2, 1.9, 90, 90, 90},
    {0.8, 1.2, 1.8, 90, 110, 90},
    {0.8, 1.2, 1.8, 80, 110, 70},
    {1.2, 1.2, 1.8, 90, 90, 120},
    {1.4, 1.4, 1.4, 70, 70, 70},
};

const char* const kListEntries[8] = {"",
                                     "Regularny",
                                     "Tetragonalny",
                                     "Rombowy",
                                     "Jednosko\x9eny",
                                     "Tr\xa2jsko\x9eny",
                                     "Heksagonalny",
                                     "Romboedryczny"};

const char* const kSystemLabels[8] = {"",
                                      "Uk\x92. regularny",
                                      "Uk\x92. tetragonalny",
                                      "Uk\x92. rombowy",
                                      "Uk\x92. jednosko\x9eny",
                                      "Uk\x92. tr\xa2jsko\x9eny",
                                      "Uk\x92. heksagonalny",
                                      "Uk\x92. romboedryczny"};

int P() { return FirstWorkPoint; }
int W() { return FirstWorkConnection; }

// The reciprocal angles and lengths of a cell.
struct TReciprocalParams {
  double alpha, beta, gamma, a, b, c;
};

// The angles come first because each length needs the sine of a reciprocal angle. For the
// hexagonal cell cos gamma* = (0 + 0.5) / 1, so gamma* = 60, and a* = 1 / (1.2 sin 90 sin 60) =
// 0.962. Angles of 0 or 180 would divide by zero.
TReciprocalParams ReciprocalParams(const TLatticeParams& p) {
  const double ca = std::cos(Rad(p.Alpha)), cb = std::cos(Rad(p.Beta)), cg = std::cos(Rad(p.Gamma));
  const double sa = std::sin(Rad(p.Alpha)), sb = std::sin(Rad(p.Beta)), sg = std::sin(Rad(p.Gamma));
  TReciprocalParams r{};
  r.alpha = ArcCosDeg((cb * cg - ca) / (sb * sg));
  r.beta = ArcCosDeg((cg * ca - cb) / (sg * sa));
  r.gamma = ArcCosDeg((ca * cb - cg) / (sa * sb));
  r.a = 1 / (p.A * sb * std::sin(Rad(r.gamma)));
  r.b = 1 / (p.B * sg * std::sin(Rad(r.alpha)));
  r.c = 1 / (p.C * sa * std::sin(Rad(r.beta)));
  return r;
}

// The lengths of a*, b*, c* found while the reciprocal basis is built.
struct TRecipLengths {
  double a = 1, b = 1, c = 1;
};

// Fills points 1 to 8 and 24 to 30 and connections 1 to 12 and 19 to 30; BuildAxisPoints fills the
// numbers between and after them. The returned lengths must go to that routine, which scales by
// them.
TRecipLengths BuildReciprocalCells(const TLatticeParams& p) {
  const int pp = P(), w = W();
  const double ca = std::cos(Rad(p.Alpha)), cb = std::cos(Rad(p.Beta)), cg = std::cos(Rad(p.Gamma)),
               sb = std::sin(Rad(p.Beta));
  // The cell volume divided by the product of the edges, 1 for a right-angled cell. The three
  // angles must be able to form a cell, or the root has a negative argument.
  const double v = std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  const TVector a{{p.A, 0, 0}};
  // a lies along x and c in the x-y plane, so b carries all the depth. With right angles b is (0,
  // 0, -B); the minus sign makes a, b, c a right-handed set.
  const TVector b{{p.B * cg, p.B * (ca - cb * cg) / sb, -p.B * v / sb}};
  const TVector c{{p.C * cb, p.C * sb, 0}};
  Points[pp + 1] = ZeroVector;
  Points[pp + 2] = a;
  Points[pp + 3] = b;
  Points[pp + 4] = c;
  // Point 5 is a + b, 6 is a + c, 7 is b + c and 8 is the far corner. The edge tables and the
  // faces filled later use these numbers.
  Points[pp + 5] = Sum(a, b);
  Points[pp + 6] = Sum(a, c);
  Points[pp + 7] = Sum(b, c);
  Points[pp + 8] = Sum(Points[pp + 5], c);
  // The three edges from the origin are kept apart from the nine dotted ones, because the axis
  // routine draws them as basis vectors.
  for (int i = 1; i <= 3; ++i) SetConnection(w + i, pp + 1, pp + 1 + i, SolidLn, ThickWidth, 12);
  const int real_edges[9][2] = {{3, 5}, {7, 8}, {3, 7}, {5, 8}, {4, 7},
                                {6, 8}, {2, 5}, {2, 6}, {4, 6}};
  for (int i = 0; i < 9; ++i)
    SetConnection(w + 4 + i, pp + real_edges[i][0], pp + real_edges[i][1], DottedLn, NormWidth, 12);

  // a* normal to b and c with a* . a = 1, and so on round.
  TRecipLengths lengths;
  // Pointers to the three lengths let one loop serve all the axes; each triple holds the edge
  // itself followed by the two edges its reciprocal vector is normal to.
  double* recip_len[3] = {&lengths.a, &lengths.b, &lengths.c};
  const TVector* triples[3][3] = {{&a, &b, &c}, {&b, &c, &a}, {&c, &a, &b}};
  for (int k = 0; k < 3; ++k) {
    TVector u;
    CrossProduct(*triples[k][1], *triples[k][2], u);
    // With u of unit length, the product of the edge and u is the spacing of the planes, and its
    // reciprocal is the length wanted. The cyclic order of the triples keeps that product
    // positive.
    u = Scaled(1 / std::sqrt(DotProduct(u, u)), u);
    *recip_len[k] = 1 / DotProduct(*triples[k][0], u);
    // Stored with the sign reversed, so the reciprocal cell stands on the other side of the origin
    // from the real one. For an orthorhombic a of 0.8 the length is 1.25 and point 24 is (-1.25,
    // 0, 0).
    Points[pp + 24 + k] = Scaled(-*recip_len[k], u);
  }
  // Sums of the reversed vectors, so these corners also lie on the reversed side; point 30 is the
  // one opposite the origin.
  Points[pp + 27] = Sum(Points[pp + 24], Points[pp + 25]);
  Points[pp + 28] = Sum(Points[pp + 24], Points[pp + 26]);
  Points[pp + 29] = Sum(Points[pp + 25], Points[pp + 26]);
  Points[pp + 30] = Sum(Points[pp + 27], Points[pp + 26]);
  for (int i = 1; i <= 3; ++i)
    SetConnection(w + 18 + i, pp + 1, pp + 23 + i, SolidLn, NormWidth, 14);
  const int recip_edges[9][2] = {{24, 28}, {28, 26}, {24, 27}, {28, 30}, {26, 29},
                                 {27, 25}, {25, 29}, {29, 30}, {30, 27}};
  for (int i = 0; i < 9; ++i)
    SetConnection(w + 22 + i, pp + recip_edges[i][0], pp + recip_edges[i][1], DottedLn, NormWidth,
                  14);
  return lengths;
}

// Must run after BuildReciprocalCells, as it reads points 2 to 4 and 24 to 26. Dividing by the
// edge length turns a basis vector into a unit one, so axes and ticks have the same length in
// every system.
void BuildAxisPoints(const TLatticeParams& p, const TRecipLengths& r) {
  const int pp = P(), w = W();
  const double real_len[3] = {p.A, p.B, p.C};
  const double recip_len[3] = {r.a, r.b, r.c};
  // n units along edge k of the real cell (k = 0, 1, 2: a, b, c).
  auto along_real = [&](double n, int k) { return Scaled(n / real_len[k], Points[pp + 2 + k]); };
  // Points are laid out in threes, one per axis: tips at 3 units, head bases at 2.7, far ends at
  // -3, then ticks at 1 and 2. DrawAxisHead and DrawModelAxis find the partner of a point by
  // adding 3, so the order of these triples matters.
  for (int k = 0; k < 3; ++k) Points[pp + 9 + k] = along_real(3, k);
  for (int k = 0; k < 3; ++k) Points[pp + 12 + k] = along_real(2.7, k);
  for (int k = 0; k < 3; ++k) Points[pp + 15 + k] = Scaled(-1, Points[pp + 9 + k]);
  for (int i = 1; i <= 2; ++i)
    for (int k = 0; k < 3; ++k) Points[pp + 15 + 3 * i + k] = along_real(i, k);
  for (int k = 0; k < 3; ++k)
    SetConnection(w + 13 + k, pp + 15 + k, pp + 9 + k, SolidLn, NormWidth, 4);

  // Turns the reversed vectors back, so the arrows at 31 to 33 are the true a*, b* and c*, while
  // the reciprocal cell keeps its reversed corners.
  for (int k = 0; k < 3; ++k) Points[pp + 31 + k] = Scaled(-1, Points[pp + 24 + k]);
  auto along_recip = [&](double n, int k) { return Scaled(n / recip_len[k], Points[pp + 31 + k]); };
  // The same layout as for the real axes, with the tips at 2.7 and the head bases at 2.4.
  for (int k = 0; k < 3; ++k) Points[pp + 34 + k] = along_recip(2.7, k);
  for (int k = 0; k < 3; ++k) Points[pp + 37 + k] = along_recip(2.4, k);
  for (int k = 0; k < 3; ++k) Points[pp + 40 + k] = Scaled(-1, Points[pp + 34 + k]);
  for (int i = 1; i <= 2; ++i)
    for (int k = 0; k < 3; ++k) Points[pp + 40 + 3 * i + k] = along_recip(i, k);
  for (int k = 0; k < 3; ++k)
    SetConnection(w + 31 + k, pp + 1, pp + 31 + k, SolidLn, NormWidth, 14);
  for (int k = 0; k < 3; ++k)
    SetConnection(w + 34 + k, pp + 34 + k, pp + 40 + k, DashedLn, NormWidth, 7);
}

// State of one run of the lesson.
struct TRecip3DLesson {
  int system = 1;
  TLatticeParams cell;
  TRecipLengths recip_len;

  bool ChooseRecip3DSystem();
  void ShowRecip3DParams();
  bool WaitForEnter();
  void Run();
};

// Returns false on Esc with EscPressed set and leaves system as it was.
bool TRecip3DLesson::ChooseRecip3DSystem() {
  SelectWindow(kPanelWindow);
  ClearViewPort();
  SetColor(12);
  OutTextCentred(1, "Konstrukcja");
  OutTextCentred(2, "sieci odwrotnej");
  SetColor(11);
  WriteText("c", 1, 4, 11,
            "Wybierz uk\x92"
            "ad",
            5);
  WriteText("c", 1, 5, 11, "krystalograficzny", 5);
  for (int i = 1; i <= 7; ++i) WriteText("c", 1, i + 6, 11, kListEntries[i], 5);
  int row = 7;
  ShowStatus("Wyb\xa2r - \x18\x19 ,Akceptacja - ENTER, Help - F1, Stop - ESC");
  SelectWindow(kPanelWindow);
  EscPressed = false;
  InvertListRow(row, kPanelWindow);
  ChooseListRow(kPanelWindow, 7, 13, row, 25, "\r\x1b");
  if (LastKey == kKeyEsc) {
    EscPressed = true;
    return false;
  }
  // The entries stand in rows 7 to 13, so row 10 is system 4, the monoclinic one.
  system = row - 6;
  return true;
}

void TRecip3DLesson::ShowRecip3DParams() {
  SelectWindow(kPanelWindow);
  ClearViewPort();
  WriteText("c", 1, 1, 12, kSystemLabels[system], 2);
  SetColor(11);
  OutTextCentred(3, "Parametry sieci:");
  const auto rows = reciprocal3d_internal::Recip3DPanelRows(system);
  for (int i = 0; i < 3; ++i) {
    OutTextAtCell(1, 5 + 2 * i, rows[size_t(i)]);
    // The row texts leave a blank column where the Greek letter goes as an image; without the
    // image that place stays empty.
    if (GreekImages[i + 1])
      PutImage(12 * CharWidth, (5 + 2 * i) * LineHeight, GreekImages[i + 1], NormalPut);
  }
  WriteText("c", 1, 13, 11, "Sie\x8d odwrotna:", 2);
  for (int i = 0; i < 3; ++i) {
    const int row = 15 + 2 * i;
    OutTextAtCell(1, row, rows[size_t(3 + i)]);
    if (GreekImages[i + 1])
      PutImage(12 * CharWidth, row * LineHeight, GreekImages[i + 1], NormalPut);
    // One string puts both asterisks in place, the first behind the edge letter and the second
    // behind the Greek letter.
    OutTextXY(CharWidth, row * LineHeight, " *          *");
  }
}

// --- Drawing ---

void DrawAxisHead(int tip, int color, int mode, int axis) {
  SetColor(color);
  SetTextJustify(CenterText, CenterText);
  SetLineStyle(SolidLn, 0, NormWidth);
  const TScreenPoint& t = ScreenPoints[tip];
  // The base of the head is three points after its tip. dy is counted upwards here, against the
  // screen's y.
  const TScreenPoint& q = ScreenPoints[tip + 3];
  const int dx = t.X - q.X, dy = q.Y - t.Y;
  const double l = std::sqrt(double(dx) * dx + double(dy) * dy);
  const char* const labels[4] = {"", "X", "Y", "Z"};
  if (l == 0) {
    // Tip and base on one pixel: no direction for a head.
    OutTextXY(t.X, t.Y, labels[axis]);
    return;
  }
  // The rounded direction has components -1, 0 or 1, so the label sits 8 pixels off the tip in x,
  // in y or in both.
  int x = t.X + 8 * int(Round(dx / l)), y = t.Y + 8 * int(Round(-dy / l));
  if (mode == 1) {
    OutTextXY(x, y, labels[axis]);
  } else {
    // (dy, dx) is perpendicular to the axis on the screen, so a reciprocal label moves sideways by
    // half the head's length. A head 10 pixels long pointing right shifts it 5 pixels down.
    x += dy / 2;
    y += dx / 2;
    OutTextXY(x, y, labels[axis]);
    OutTextXY(x + 8, y - 4, "*");
  }
  // Half the width of the head, 3 pixels across the axis, whatever its length.
  const int ex = int(Round(3 * dy / l)), ey = int(Round(3 * dx / l));
  Line(q.X + ex, q.Y + ey, t.X, t.Y);
  Line(q.X - ex, q.Y - ey, t.X, t.Y);
}

// An axis line, its basis vector over it, the head and ticks at 1 and 2 units.
void DrawModelAxis(int conn1, int conn2, int tip, int tick) {
  // The long axis line goes first so that the basis vector stays visible on top of it.
  DrawConnections(conn2, conn2);
  DrawConnections(conn1, conn1);
  // Real basis vectors are connections 1 to 3 and reciprocal ones 31 to 33, so any bound between
  // them tells the two apart. The subtraction turns the tip number into axis 1 to 3.
  if (conn1 > W() + 10)
    DrawAxisHead(tip, 7, 2, tip - P() - 33);
  else
    DrawAxisHead(tip, 4, 1, tip - P() - 8);
  Circle(ScreenPoints[tick].X, ScreenPoints[tick].Y, 1);
  Circle(ScreenPoints[tick + 3].X, ScreenPoints[tick + 3].Y, 1);
}

// For i = 1 these are connections 1 and 13, tip 9 and first tick 18.
void DrawRealAxis(int i) { DrawModelAxis(W() + i, W() + 12 + i, P() + 8 + i, P() + 17 + i); }

void DrawReciprocalAxis(int i) {
  // For i = 1 these are connections 31 and 34, tip 34 and first tick 43.
  DrawModelAxis(W() + 30 + i, W() + 33 + i, P() + 33 + i, P() + 42 + i);
}

void DrawRealAxes() {
  for (int i = 1; i <= 3; ++i) DrawRealAxis(i);
}

// A ball whose size grows with its depth z; mode 'R' solid, 'O' dotted.
void DrawDepthBall(int index, int size, int color, int highlight_color, char mode) {
  const double z = Points[index][3];
  // At depth 0 a ball of size 3 has radius 6; at z = -1.2 with distance 80 the factor is 0.645 and
  // the radius 4. PerspDistance is a divisor, so it must be set before any ball is drawn.
  const int r = int(Round(2 * size * (1 + 0.3 * z * (z + PerspDistance) / PerspDistance)));
  const TScreenPoint& s = ScreenPoints[index];
  SetFillStyle(mode == 'R' ? SolidFill : CloseDotFill, color);
  SetColor(color);
  Circle(s.X, s.Y, r);
  FloodFill(s.X, s.Y, color);
  if (mode == 'O') {
    // The outline is redrawn in colour 1 after the fill, which needed it in the fill colour as its
    // border.
    SetColor(1);
    Circle(s.X, s.Y, r);
    SetLineStyle(DottedLn, 0, NormWidth);
  }
  SetColor(highlight_color);
  DrawBallGleam(s.X, s.Y, r);
}

void DrawRealCell() {
  // Leaves out connections 1 to 3, which the axes draw. The balls come last and cover the line
  // ends.
  DrawConnections(W() + 4, W() + 12);
  for (int i = 1; i <= 8; ++i) DrawDepthBall(P() + i, 3, 4, 12, 'R');
}

void DrawReciprocalCell() {
  DrawConnections(W() + 19, W() + 30);
  for (int i = 1; i <= 7; ++i) DrawDepthBall(P() + 23 + i, 3, 6, 14, 'O');
  // The eighth corner is the origin shared with the real cell. Its smaller ball, radius 4 against
  // 6, is drawn inside the real one and leaves a rim of it showing.
  DrawDepthBall(P() + 1, 2, 6, 14, 'O');
}

void FillCellFace(int p1, int p2, int p3, int p4) {
  // The corners must be passed in order round the face, as in 0, b, b + c, c for (100); a diagonal
  // order would give a crossed figure. The fifth point closes the outline.
  PointType corners[5];
  const int points[5] = {p1, p2, p3, p4, p1};
  for (int i = 0; i < 5; ++i)
    corners[i] = PointType{ScreenPoints[points[i]].X, ScreenPoints[points[i]].Y};
  SetLineStyle(DottedLn, 0, NormWidth);
  SetColor(4);
  SetFillStyle(WideDotFill, 7);
  FillPoly(5, corners);
}

void DrawBasisLegend() {
  // The sample lines repeat the colours and widths given to the basis connections, so a change
  // there must be made here too.
  SetColor(11);
  OutTextAtCell(5, 1, " - wektory bazowe sieci rzeczywistej");
  OutTextAtCell(5, 2, " - wektory bazowe sieci odwrotnej");
  SetColor(12);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(5, LineHeight + 3, 5 * CharWidth, LineHeight + 3);
  SetColor(14);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(5, 2 * LineHeight + 3, 5 * CharWidth, 2 * LineHeight + 3);
}

void StartStep() {
  SelectWindow(kDrawingWindow);
  ClearViewPort();
}

void ShowCellStep() {
  StartStep();
  DrawRealAxes();
  DrawRealCell();
}

void ShowPlane100Step() {
  StartStep();
  const int p = P();
  DrawBasisLegend();
  // The face goes down before axes and balls, which would otherwise be covered by its fill.
  FillCellFace(p + 1, p + 3, p + 7, p + 4);
  DrawRealAxes();
  DrawReciprocalAxis(1);
  DrawRealCell();
}

void ShowPlane010Step(const TLatticeParams& cell) {
  StartStep();
  const int p = P();
  DrawBasisLegend();
  FillCellFace(p + 1, p + 2, p + 6, p + 4);
  DrawRealAxis(2);
  // In the table's cells with gamma 90, a* lies in the plane of a and c and is drawn over those
  // axes. In the others it leaves that plane and is drawn beneath them. The exact comparison works
  // because gamma is a table value, not a computed one.
  if (cell.Gamma != 90) DrawReciprocalAxis(1);
  DrawRealAxis(1);
  DrawRealAxis(3);
  if (cell.Gamma == 90) DrawReciprocalAxis(1);
  DrawReciprocalAxis(2);
  DrawRealCell();
}

void ShowPlane001Step() {
  StartStep();
  const int p = P();
  DrawBasisLegend();
  FillCellFace(p + 1, p + 2, p + 5, p + 3);
  DrawReciprocalAxis(1);
  DrawReciprocalAxis(2);
  DrawRealAxes();
  DrawRealCell();
  // c* is drawn last, over the finished cell, while a* and b* go under the real axes.
  DrawReciprocalAxis(3);
}

void ShowBothCellsStep() {
  StartStep();
  DrawBasisLegend();
  DrawRealAxes();
  for (int i = 1; i <= 3; ++i) DrawReciprocalAxis(i);
  // The real cell must precede the reciprocal one, whose small ball at the origin goes on top of
  // it.
  DrawRealCell();
  DrawReciprocalCell();
}

// --- Texts ---

struct TStepRow {
  int row;
  const char* text;
};

void WriteStepText(std::initializer_list<TStepRow> rows) {
  SelectWindow(kTextWindow);
  ClearViewPort();
  for (const TStepRow& r : rows) WriteText("c", 1, r.row, 11, r.text, 5);
}

// Row 15 is kept for this prompt, so step texts stay above it. WriteStepText clears the window, so
// the prompt is written afterwards.
void WriteDalej() { WriteText("c", 1, 15, 12, "Dalej - ENTER", 5); }

void ExplainRealCell3D() {
  WriteStepText({{2, "Kom\xa2rka elementarna"},
                 {4, "sieci rzeczywistej"},
                 {6, "wraz z osiami"},
                 {8, "krystalograficznymi"}});
  WriteDalej();
}

// Axis k (1 a*, 2 b*, 3 c*) normal to the plane of the real cell, with the
// formula of its length.
void ExplainReciprocalAxis3D(int k) {
  static const char* const kAxisRows[4] = {"", "O\x9e X  sieci odwrotnej",
                                           "O\x9e Y  sieci odwrotnej", "O\x9e Z  sieci odwrotnej"};
  static const char* const kPlaneRows[4] = {"",
                                            "do p\x92"
                                            "aszczyzny (100)",
                                            "do p\x92"
                                            "aszczyzny (010)",
                                            "do p\x92"
                                            "aszczyzny (001)"};
  static const char* const kFormulas[4] = {"", "a = 1/ a", "b = 1/ b", "c = 1/ c"};
  // Image numbers of the angle in the first sine and the reciprocal angle in the second, matching
  // ReciprocalParams: beta and gamma* for a*, gamma and alpha* for b*, alpha and beta* for c*.
  static const int kGreek[4][2] = {{0, 0}, {2, 3}, {3, 1}, {1, 2}};
  SelectWindow(kTextWindow);
  ClearViewPort();
  WriteText("", 1, 2, 11, kAxisRows[k], 5);
  OutTextXY(5 * CharWidth, 22, "*");
  WriteText("c", 1, 4, 11,
            "jest prostopad\x92"
            "a",
            5);
  WriteText("c", 1, 6, 11, kPlaneRows[k], 5);
  WriteText("c", 1, 8, 11, "sieci rzeczywistej", 5);
  WriteText("c", 1, 10, 11, "(zakropkowanej)", 5);
  // Row 12 is put together in two passes: the bracket with the sines here, the coloured left part
  // later. The gap after "1/" in that part is where the bracket stands.
  WriteText("", 1, 12, 11, "      (  sin  sin  )", 5);
  OutTextXY(19 * CharWidth, 152, "*");
  for (int i = 0; i < 2; ++i)
    if (GreekImages[kGreek[k][i]])
      PutImage((i == 0 ? 13 : 18) * CharWidth, 156, GreekImages[kGreek[k][i]], NormalPut);
  WriteText("", 1, 12, 14, kFormulas[k], 5);
  SetColor(14);
  OutTextXY(CharWidth, 152, " *");
  WriteDalej();
}

void ExplainCellComparison() {
  WriteStepText({{2, "Kszta\x92t i wymiary"},
                 {4, "kom\xa2rki elementarnej"},
                 {6, "sieci odwrotnej"},
                 {8, "w por\xa2wnaniu"},
                 {10, "z kom\xa2rk\x86 elementarn\x86"},
                 {12, "sieci rzeczywistej"}});
  WriteDalej();
}

// Enter goes on; Esc ends the lesson (false); F1 shows the lesson's help.
bool TRecip3DLesson::WaitForEnter() {
  // Esc is reported through the result; EscPressed is not changed here. Other keys are ignored.
  LastKey = 0;
  do {
    LastKey = GetKey();
    if (LastKey == kKeyF1) ShowHelp(26);
    if (LastKey == kKeyEsc) return false;
  } while (LastKey != kKeyEnter);
  return true;
}

void TRecip3DLesson::Run() {
  SetLineStyle(SolidLn, 0, NormWidth);
  for (int n : {1, kDrawingWindow, kPanelWindow, kTextWindow}) SelectFramedWindow(n);
  SetBkColor(1);
  // Help during the steps closes over the panel.
  CurrentWindow = kPanelWindow;
  if (!ChooseRecip3DSystem()) return;
  cell = kRecip3DCellParams[system];
  recip_len = BuildReciprocalCells(cell);
  BuildAxisPoints(cell, recip_len);

  SelectWindow(kDrawingWindow);
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  // The projection settings must stand before the fit and the projection, and DrawDepthBall reads
  // PerspDistance again for the radii.
  PerspFactor = 0.04;
  PerspDistance = 80;
  PerspCentreU = 7;
  PerspCentreV = 10;
  // All 48 points take part, so the scale holds for every step and the two cells can be compared
  // in the last one.
  FitToWindow(P() + 1, P() + 48, WindowWidth, WindowHeight, pkObliqueZ, ViewOriginX, ViewOriginY,
              ViewScale);
  // Reduced before projecting, so that labels and balls reaching past the points have room.
  ViewScale = RoundToReal48(0.8 * ViewScale);
  ProjectPoints(pkObliqueZ, P() + 1, P() + 48);
  ShowRecip3DParams();

  ShowCellStep();
  ExplainRealCell3D();
  ShowStatus("Dalej - ENTER, Help - F1, Stop - ESC");
  if (!WaitForEnter()) return;
  ShowPlane100Step();
  ExplainReciprocalAxis3D(1);
  if (!WaitForEnter()) return;
  ShowPlane010Step(cell);
  ExplainReciprocalAxis3D(2);
  if (!WaitForEnter()) return;
  ShowPlane001Step();
  ExplainReciprocalAxis3D(3);
  if (!WaitForEnter()) return;
  ShowBothCellsStep();
  ExplainCellComparison();
  // The result is not needed, since both keys end the lesson here.
  WaitForEnter();
}

}  // namespace

TLatticeParams reciprocal3d_internal::Recip3DCellParams(int System) {
  // A number outside 1 to 7 gives the default cell, edges 1 and angles 90, and does not reach the
  // table.
  return System >= 1 && System <= 7 ? kRecip3DCellParams[System] : TLatticeParams{};
}

std::array<std::string, 6> reciprocal3d_internal::Recip3DPanelRows(int System) {
  const TLatticeParams p = Recip3DCellParams(System);
  const TReciprocalParams r = ReciprocalParams(p);
  // Seven blanks after a number 3 wide and five after one 5 wide put the second equals sign in the
  // same column of all six rows, so one image position serves them all.
  return {"a = " + StrReal(p.A, 3, 1) + "       = " + StrReal(p.Alpha, 3, 0),
          "b = " + StrReal(p.B, 3, 1) + "       = " + StrReal(p.Beta, 3, 0),
          "c = " + StrReal(p.C, 3, 1) + "       = " + StrReal(p.Gamma, 3, 0),
          "a = " + StrReal(r.a, 5, 3) + "     = " + StrReal(r.alpha, 5, 2),
          "b = " + StrReal(r.b, 5, 3) + "     = " + StrReal(r.beta, 5, 2),
          "c = " + StrReal(r.c, 5, 3) + "     = " + StrReal(r.gamma, 5, 2)};
}

void reciprocal3d_internal::BuildRecip3DModel(int System) {
  const TLatticeParams p = Recip3DCellParams(System);
  // The inner call finishes before BuildAxisPoints starts, which gives the order the points need.
  // Nothing is projected or checked for room here, so the caller sees to both.
  BuildAxisPoints(p, BuildReciprocalCells(p));
}

void RunReciprocalLattice3DLesson() {
  // The 48 work points and 36 connections must fit behind the model.
  if (FirstWorkPoint + 48 > kMaxPoints || FirstWorkConnection + 36 > kMaxConnections) return;
  TRecip3DLesson lesson;
  lesson.Run();
}
