// The reciprocal lattice of a plane lattice: the user types a, b and gamma;
// the lesson computes a* = 1 / (a sin gamma), b* = 1 / (b sin gamma) and
// gamma* = 180 - gamma, shows the defining relations, draws both pairs of
// axes, lets each reciprocal axis blink with its right angle to the other
// real axis and draws both 3 x 3 node sets. The screen, the computation, the
// fit and the node sets serve the conjugation lesson too.
#include <cmath>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/lattice/lattice.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

// Carries one set of typed values through globals: entry fills RealA, RealB and RealGamma, the
// computation turns them into reciprocal values and 18 model points, and the fit turns those
// points into ScreenPoints. Arrows and right-angle marks are derived from both the model points
// and the screen points, so they come after the fit, and drawing comes last. The text steps end in
// a key wait that leaves its verdict in EscPressed, which the lesson routine tests before it goes
// on.
double RealA = 1, RealB = 1, RealGamma = 90;
double RecipA = 1, RecipB = 1, RecipGamma = 90;
Array1Based<TLatticeArrow, 4> LatticeArrows;
Array1Based<TRightAngleMark, 2> RightAngleMarks;

namespace {

constexpr int kDrawingWindow = 3;
constexpr int kParameterWindow = 17;
constexpr int kTextWindow = 18;

// Base of the work points. The node sets begin one past it, so F() + 5 is the real origin and F()
// + 14 the reciprocal one.
int F() { return FirstWorkPoint; }

// row0 shifts the whole block: 0 puts the labels in rows 5 to 7, 8 puts them in rows 13 to 15. The
// letter gamma is an image, skipped when it is not loaded.
void WriteLatticeLabels(int row0) {
  OutTextAtCell(7, row0 + 5, "a =");
  OutTextAtCell(7, row0 + 6, "b =");
  OutTextAtCell(9, row0 + 7, "=");
  if (GreekImages[3]) PutImage(7 * CharWidth, (row0 + 7) * LineHeight, GreekImages[3], NormalPut);
}

// The index is raised before each store, so Points[first] stays untouched and node (i, j) lands at
// first + 3i + j + 5. That gives first + 5 for the origin, first + 8 for (1, 0) and first + 6 for
// (0, 1); the arrows and the grid rely on these offsets.
void StoreLatticeNodes(const TMatrix& m, int first) {
  int k = first;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      TransformVector(m, TVector{{double(i), double(j), 0}}, Points[++k]);
}

// One field of the parameters, edited again until its value lies in lo..hi.
double EditInRange(int row, const char* templ, double lo, double hi) {
  // Esc leaves the loop with whatever the field holds, unchecked against lo and hi, so a caller
  // must look at EscPressed before it uses the value.
  for (;;) {
    const double v = EditNumber(11, row, templ, 24);
    if (EscPressed || (v >= lo && v <= hi)) return v;
  }
}

// The limits stand twice, in the window text and in the calls below, and must change together.
// They also keep the later divisions tame: sin gamma stays above 0.76, and the largest a* is 1 /
// (0.5 sin 50) = 2.61, which fits the four characters of the result field.
void EnterLattice2DParams() {
  ShowStatus(
      "Edycja liczby, ESC- Wyj\x9e"
      "cie, F1- Help");
  SelectWindow(kTextWindow);
  OutTextCentred(1, "Wpisz parametry");
  OutTextCentred(2, "dwuwymiarowej");
  OutTextCentred(3, "sieci rzeczywistej");
  OutTextCentred(4, "a,b z zakresu <0.5;2>");
  OutTextAtCell(2, 5, "z zakresu <50\xf8;130\xf8>");
  if (GreekImages[3]) PutImage(0, 5 * LineHeight, GreekImages[3], NormalPut);
  SelectWindow(kParameterWindow);
  CurrentWindow = kParameterWindow;
  RealA = EditInRange(5, "0000", 0.5, 2);
  if (EscPressed) return;
  RealB = EditInRange(6, "0000", 0.5, 2);
  if (EscPressed) return;
  RealGamma = EditInRange(7, "00000", 50, 130);
}

// Enter goes on, Esc stops (EscPressed), F1 shows the help of the lesson.
void WaitForEnter() {
  // EscPressed is cleared after each key, so an older Esc cannot end the lesson. Keys other than
  // Enter, Esc and F1 just repeat the wait.
  do {
    LastKey = 0;
    LastKey = GetKey();
    EscPressed = false;
    if (LastKey == kKeyF1) {
      ShowHelp(23);
      CurrentWindow = kTextWindow;
    } else if (LastKey == kKeyEsc) {
      EscPressed = true;
      return;
    }
  } while (LastKey != kKeyEnter);
}

void ShowReciprocalFormulas() {
  SelectWindow(kTextWindow);
  ClearViewPort();
  WriteText("c", 1, 1, 11, "Obliczanie parametr\xa2w", 5);
  WriteText("c", 1, 2, 11, "sieci odwrotnej", 5);
  WriteText("c", 1, 3, 11, "wg wzor\xa2w:", 5);
  WriteText("", 4, 5, 11, "a  a=1  b  b=1", 5);
  // The asterisks and dots of the products go into the gaps of the row above in a second pass.
  // Their heights are in pixels, so moving text row 5 or 6 means changing 61 or 74 as well.
  OutTextXY(5 * CharWidth, 61, "*.      *.");
  WriteText("", 4, 6, 11, "a  b=0  b  a=0", 5);
  OutTextXY(5 * CharWidth, 74, "*.      *.");
  WriteText("c", 1, 8, 11, "Uzyskane parametry", 5);
  WriteText("c", 1, 9, 11, "przedstawiono", 5);
  WriteText("c", 1, 10, 11, "w g\xa2rnym okienku", 5);
  Delay(600);
  SelectWindow(kParameterWindow);
  const auto texts = reciprocal2d_internal::ReciprocalTexts();
  // Rows 13 to 15 are the ones WriteLatticeLabels(8) labelled.
  for (int i = 0; i < 3; ++i) OutTextAtCell(11, 13 + i, texts[size_t(i)]);
  ShowStatus("Dalej - ENTER, Help - F1, Stop - ESC");
  SelectWindow(kTextWindow);
  SetColor(12);
  WriteText("c", 1, 12, 12, "DALEJ ->> ENTER", 5);
  SetColor(11);
  WaitForEnter();
}

// Works in pixels per model unit: (ux, uy) is one unit along the arrow, with y turned downwards.
// The shaft runs 0.35 units past the node, the caption sits at 0.47, and the barbs start at 0.2,
// offset 0.02 to each side. For an arrow along +x at scale 100 that is 35, 47, 20 and 2 pixels.
// The tip must not be the origin, as its length l is a divisor.
void ComputeLatticeArrow(int tip, int kind) {
  // The real origin serves the reciprocal arrows too, because both sets have their (0, 0) node at
  // the zero vector.
  const int o = F() + 5;
  const double s = ViewScale;
  const TScreenPoint& p = ScreenPoints[tip];
  const double dx = (Points[tip][1] - Points[o][1]) * s;
  const double dy = (Points[o][2] - Points[tip][2]) * ViewAspect * s;
  const double l = std::sqrt(Points[tip][1] * Points[tip][1] + Points[tip][2] * Points[tip][2]);
  const double ux = dx / l, uy = dy / l;
  auto r = [](double v) { return int(Round(v)); };
  TLatticeArrow& a = LatticeArrows[kind];
  a.X0 = ScreenPoints[o].X;
  a.Y0 = ScreenPoints[o].Y;
  a.X1 = p.X + r(0.35 * ux);
  a.Y1 = p.Y + r(0.35 * uy);
  a.CaptionX = p.X + r(0.47 * ux);
  a.CaptionY = p.Y + r(0.47 * uy);
  const int bx = p.X + r(0.2 * ux), by = p.Y + r(0.2 * uy);
  a.X2 = bx + r(0.02 * uy);
  a.Y2 = by - r(0.02 * ux);
  a.X3 = bx - r(0.02 * uy);
  a.Y3 = by + r(0.02 * ux);
  if (kind != 2 && kind != 4) return;

  // The right angle that ends at the direction of b (mark 1) or b* (mark 2).
  TRightAngleMark& m = RightAngleMarks[kind / 2];
  const double c = dx / std::sqrt(dx * dx + dy * dy);
  // A vertical arrow has cosine 0, which the arctangent below would divide by. This is the case
  // for b* at any gamma, and for b at gamma 90; the mark then runs from 0 to 90 degrees.
  if (std::fabs(c) < 1e-6) {
    m.StartAngle = 90;
    m.EndAngle = 0;
  } else {
    // With equal pixel scales, gamma 60 gives start 60 and end 330, the arc from a* at -30 degrees
    // up to b. For gamma 120 the arctangent yields -60, so 180 is taken off to reach -240, which
    // is 120, and the end is -330, which is 30.
    m.StartAngle = r(std::atan(std::sqrt(1 - c * c) / c) * 180 / RealPi);
    if (RealGamma > 90) {
      m.StartAngle -= 180;
      m.EndAngle = m.StartAngle - 90;
    } else {
      m.EndAngle = m.StartAngle + 270;
    }
  }
  // Different radii keep the two marks apart, since both are centred on the origin.
  m.Radius = r((kind == 2 ? 0.28 : 0.34) * s);
  m.X = ScreenPoints[o].X;
  m.Y = ScreenPoints[o].Y;
}

void ComputeLatticeArrows() {
  const int f = F();
  // Offsets 8 and 6 are nodes (1, 0) and (0, 1) of the real set; 17 and 15 are the same nodes nine
  // places on. Captions have two characters because the second is drawn separately as a
  // superscript.
  ComputeLatticeArrow(f + 8, 1);
  LatticeArrows[1].Caption = "X ";
  ComputeLatticeArrow(f + 6, 2);
  LatticeArrows[2].Caption = "Y ";
  ComputeLatticeArrow(f + 17, 3);
  LatticeArrows[3].Caption = "X*";
  ComputeLatticeArrow(f + 15, 4);
  LatticeArrows[4].Caption = "Y*";
}

// Sets no colour or window of its own: it takes those left by DrawLatticeArrow, which is why the
// mark blinks in step with its axis.
void DrawRightAngleMark(int k) {
  SetLineStyle(SolidLn, 0, NormWidth);
  SetTextJustify(LeftText, TopText);
  const TRightAngleMark& m = RightAngleMarks[k];
  // The arc routine takes the negative angles of an obtuse gamma modulo 360.
  if (RealGamma > 90) {
    Arc(m.X, m.Y, m.EndAngle, m.StartAngle, m.Radius);
  } else {
    Arc(m.X, m.Y, 0, m.StartAngle, m.Radius);
    // An arc that passes through 0 degrees is drawn in two pieces, for gamma 60 as 0 to 60 and 330
    // to 360. An end angle of 0 means the first piece was already the whole arc.
    if (m.EndAngle != 0) Arc(m.X, m.Y, m.EndAngle, 360, m.Radius);
  }
  if (k == 1)
    OutTextXY(m.X + m.Radius - 25, m.Y - 10, "90\xf8");
  else
    OutTextXY(m.X + m.Radius, m.Y - 20, "90\xf8");
}

void DrawLatticeArrow(int kind, int color) {
  SelectWindow(kDrawingWindow);
  const TLatticeArrow& a = LatticeArrows[kind];
  // The real axes ignore the color argument and come out in 14.
  if (kind <= 2) {
    SetColor(14);
    SetLineStyle(SolidLn, 0, NormWidth);
  } else {
    SetColor(color);
    SetLineStyle(DashedLn, 0, NormWidth);
  }
  Line(a.X0, a.Y0, a.X1, a.Y1);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(a.X1, a.Y1, a.X2, a.Y2);
  Line(a.X1, a.Y1, a.X3, a.Y3);
  // Leaves text centred; DrawRightAngleMark sets it back to left and top, which the node letters
  // of DrawLattice2D count on.
  SetTextJustify(CenterText, CenterText);
  OutTextXY(a.CaptionX, a.CaptionY, a.Caption.substr(0, 1));
  OutTextXY(a.CaptionX + 8, a.CaptionY - 4, a.Caption.substr(1, 1));
}

// Five blinks of a reciprocal axis with its right angle; they end light red.
void BlinkLatticeArrow(int kind) {
  // Takes kind 3 or 4, since kind - 2 picks the mark: a* goes with mark 1, b* with mark 2. It runs
  // for 3.5 seconds without reading a key.
  for (int i = 0; i < 5; ++i) {
    DrawLatticeArrow(kind, 7);
    DrawRightAngleMark(kind - 2);
    Delay(200);
    DrawLatticeArrow(kind, 12);
    DrawRightAngleMark(kind - 2);
    Delay(500);
  }
}

struct TExplanationRow {
  const char* text;
  int color;
};

// Rows are filled from 1 downwards and the prompt has row 12, so at most 11 rows fit. The caller
// reads EscPressed afterwards.
void Explain(std::initializer_list<TExplanationRow> rows) {
  SelectWindow(kTextWindow);
  ClearViewPort();
  int row = 1;
  for (const TExplanationRow& r : rows) WriteText("c", 1, row++, r.color, r.text, 5);
  WriteText("c", 1, 12, 12, "DALEJ ->> ENTER", 5);
  SetColor(11);
  WaitForEnter();
}

void ExplainReciprocalXAxis() {
  Explain({{"O\x9e X sieci odwrotnej", 11},
           {"jest zawsze", 11},
           {"prostopad\x92"
            "a",
            13},
           {"do osi Y", 11},
           {"sieci rzeczywistej", 11}});
}

void ExplainReciprocalYAxis() {
  Explain({{"O\x9e Y sieci odwrotnej", 11},
           {"jest zawsze", 11},
           {"prostopad\x92"
            "a",
            13},
           {"do osi X", 11},
           {"sieci rzeczywistej", 11}});
}

void ExplainLatticePair() {
  Explain({{"Rysunek przedstawia", 11},
           {"sie\x8d rzeczywist\x86", 14},
           {"oraz odpowiadaj\x86"
            "c\x86 jej",
            11},
           {"sie\x8d odwrotn\x86", 12}});
}

}  // namespace

void ShowLattice2DScreen() {
  ClearDevice();
  SetBkColor(1);
  SetColor(11);
  SetLineStyle(SolidLn, 0, NormWidth);
  for (int n : {1, kDrawingWindow, kParameterWindow, kTextWindow}) SelectFramedWindow(n);
  SelectWindow(kParameterWindow);
  OutTextCentred(1, "PARAMETRY");
  OutTextCentred(2, "SIECI RZECZYWISTEJ");
  OutTextCentred(3, "DWUWYMIAROWEJ:");
  WriteLatticeLabels(0);
  OutTextCentred(10, "PARAMETRY");
  OutTextCentred(11, "SIECI ODWROTNEJ");
  WriteLatticeLabels(8);
  // The asterisks are raised 4 pixels above the rows just labelled and need the parameter window
  // still selected.
  for (int row : {13, 14, 15}) OutTextXY(8 * CharWidth, row * LineHeight - 4, "*");
}

void ComputeReciprocal2D() {
  const double g = RealGamma * RealPi / 180;
  RecipA = 1 / (RealA * std::sin(g));
  RecipB = 1 / (RealB * std::sin(g));
  RecipGamma = 180 - RealGamma;
  // The columns are the basis vectors: a = (a, 0), b = (b cos gamma, b sin gamma), a* = (1/a, -a*
  // cos gamma), b* = (0, b*). For a = 1, b = 2, gamma = 60 this gives b = (1, 1.732) and a* = (1,
  // -0.577), whose product is 0 as required.
  TMatrix r{}, q{};
  r(1, 1) = RealA;
  r(1, 2) = RealB * std::cos(g);
  r(2, 2) = 1 / RecipB;
  r(3, 3) = 1;
  q(1, 1) = 1 / RealA;
  q(2, 1) = -RecipA * std::cos(g);
  q(2, 2) = RecipB;
  q(3, 3) = 1;
  StoreLatticeNodes(r, F());
  StoreLatticeNodes(q, F() + 9);
}

void FitLattices2D() {
  SelectWindow(kDrawingWindow);
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  // Both sets are fitted in one call and share one scale, so their sizes can be compared on the
  // screen.
  FitToWindow(F() + 1, F() + 18, WindowWidth, WindowHeight, pkFlat, ViewOriginX, ViewOriginY,
              ViewScale);
  // The reduction leaves room for arrows and captions beyond the outer nodes. It must come before
  // the projection, or the arrow lengths would not match the node positions.
  ViewScale = RoundToReal48(0.65 * ViewScale);
  ProjectPoints(pkFlat, F() + 1, F() + 18);
}

// Draws in whichever window is selected, so the caller selects the drawing window first.
void DrawLattice2D(int First) {
  const bool real_set = First < F() + 1;
  const int c = real_set ? 6 : 4;
  SetFillStyle(SolidFill, c);
  SetColor(c);
  SetLineStyle(SolidLn, 0, NormWidth);
  for (int n = 1; n <= 9; ++n) {
    const TScreenPoint& p = ScreenPoints[First + n];
    Circle(p.X, p.Y, 4);
    // The fill stops at colour c, so the circle must be drawn in that same colour first. The lines
    // come after all discs, or the fills would paint over them.
    FloodFill(p.X, p.Y, c);
  }
  SetColor(c + 8);
  auto node_line = [First](int p, int q, int style) {
    SetLineStyle(style, 0, NormWidth);
    const TScreenPoint& a = ScreenPoints[First + p];
    const TScreenPoint& b = ScreenPoints[First + q];
    Line(a.X, a.Y, b.X, b.Y);
  };
  // The grid lines through the nodes, then the two axis vectors from the origin.
  const int grid[6][2] = {{1, 3}, {6, 4}, {7, 9}, {3, 9}, {2, 8}, {1, 7}};
  // The first three pairs join nodes of equal i, the last three nodes of equal j, by the numbering
  // 3i + j + 5.
  for (const auto& g : grid) node_line(g[0], g[1], DottedLn);
  node_line(5, 8, SolidLn);
  node_line(5, 6, SolidLn);
  const TScreenPoint& a = ScreenPoints[First + 8];
  const TScreenPoint& b = ScreenPoints[First + 6];
  OutTextXY(a.X + 10, a.Y + 3, "a");
  OutTextXY(b.X + 5, b.Y - 13, "b");
  if (!real_set) {
    OutTextXY(a.X + 18, a.Y - 1, "*");
    OutTextXY(b.X + 13, b.Y - 17, "*");
  }
}

std::array<std::string, 3> reciprocal2d_internal::ReciprocalTexts() {
  return {StrReal(RecipA, 4, 2), StrReal(RecipB, 4, 2),
          RecipGamma < 100 ? StrReal(RecipGamma, 4, 1) : StrReal(RecipGamma, 5, 1)};
}

void RunReciprocalLattice2DLesson() {
  // The 18 work points must fit behind the model.
  if (FirstWorkPoint + 18 > kMaxPoints) return;
  ShowLattice2DScreen();
  EnterLattice2DParams();
  if (EscPressed) return;
  ComputeReciprocal2D();
  FitLattices2D();
  ShowReciprocalFormulas();
  if (EscPressed) return;
  ComputeLatticeArrows();
  DrawLatticeArrow(1, 14);
  DrawLatticeArrow(2, 14);
  BlinkLatticeArrow(3);
  ExplainReciprocalXAxis();
  if (EscPressed) return;
  BlinkLatticeArrow(4);
  ExplainReciprocalYAxis();
  if (EscPressed) return;
  // The explanation left the text window selected, and DrawLattice2D does not choose a window
  // itself.
  SelectWindow(kDrawingWindow);
  DrawLattice2D(F());
  Delay(700);
  DrawLattice2D(F() + 9);
  ExplainLatticePair();
}
