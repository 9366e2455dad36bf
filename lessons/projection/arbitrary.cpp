// The stereogram of an arbitrary lattice and the comparison of projections.
// Both take the lattice parameters (a, b, c within 1..99, alpha and beta
// within 30..150 degrees, gamma within a range that follows from them) and
// a projection axis [uvw]; the frame about the axis comes from the lattice's
// metric. The arbitrary lesson draws the zone circles of the {-1, 0, 1}
// directions, the poles of the axes X, Y, Z and then plane poles; the
// comparison draws zone circles with plane poles beside plane traces with
// direction poles.
#include <algorithm>
#include <cmath>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/projection/projection.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

using arbitrary_internal::AnglesMakeACell;
using arbitrary_internal::EffectiveGammaHigh;
using arbitrary_internal::GammaBounds;
using arbitrary_internal::GammaPrompt;

namespace {

constexpr int kStereogramWindow = 3;
constexpr int kListWindow = 13;
// The two rows of the pole menu in the list window. The key handling allows for exactly these two,
// so a third choice needs more than a new constant.
constexpr int kAutomaticRow = 4;
constexpr int kDirectRow = 5;

const char kAxisPrompt[] = "Edycja wska\xa6nik\xa2w, F1 - Help, ESC - Stop";

void WriteParameterLabels(int col, int row) {
  SetColor(11);
  OutTextAtCell(col, row, "a=        alfa=");
  OutTextAtCell(col, row + 1, "b=        beta=");
  OutTextAtCell(col, row + 2, "c=       gamma=");
}

}  // namespace

// Open interval for gamma that follows from the two other angles. For alpha = beta = 90 it gives
// lo = 1.2 * 90 - 90 = 18 and hi = 180 / 1.2 = 150. It is non-empty while the larger angle is
// below five times the smaller, which holds for inputs strictly within 30..150. The result may
// still include values whose angle sum reaches 360; AnglesMakeACell sorts those out.
void arbitrary_internal::GammaBounds(double alpha, double beta, double& lo, double& hi) {
  const double larger = std::max(alpha, beta), smaller = std::min(alpha, beta);
  lo = RoundToReal48(RoundToReal48(1.2 * larger) - smaller);
  hi = RoundToReal48((alpha + beta) / 1.2);
}

// Upper bound shown after a refused gamma, with the 360 degree limit on the sum applied. For alpha
// = beta = 140, GammaBounds gives 233.3 but the sum leaves 80, so 80 is returned; for 90 and 90
// the 150 of GammaBounds stays.
double arbitrary_internal::EffectiveGammaHigh(double alpha, double beta) {
  double lo = 0, hi = 0;
  GammaBounds(alpha, beta, lo, hi);
  return std::min(hi, 360 - alpha - beta);
}

std::string arbitrary_internal::GammaPrompt(double lo, double hi) {
  return "Warto\x9e\x8d gamma z przedzia\x92u (" + StrReal(lo, 5, 1) + "," + StrReal(hi, 5, 1) +
         ")";
}

// The expression is the squared volume of a cell with unit edges, positive only if the three
// directions span space. 90, 90, 90 gives 1; 120, 120, 120 gives 1 - 0.75 - 0.25 = 0, a flat cell.
// The small threshold also refuses nearly flat cells, whose metric could hardly be inverted.
bool arbitrary_internal::AnglesMakeACell(double alpha, double beta, double gamma) {
  const double ca = std::cos(Rad(alpha)), cb = std::cos(Rad(beta)), cg = std::cos(Rad(gamma));
  return 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg > 1e-9;
}

// Repeats until the length lies in 1..99, both ends allowed. After Esc, V has not been checked, so
// callers must test EscPressed before using it.
void EditLatticeLength(int Col, int Row, double& V) {
  for (;;) {
    V = EditNumber(Col, Row, "0000", 9);
    if (EscPressed) return;
    if (V >= 1.00 && V <= 99.0) return;
    ErrorBeep();
  }
}

// Unlike the lengths, the limits themselves are refused: with 30 and 150, an entry of exactly 30
// beeps and is asked for again. Esc leaves V unchecked here too.
void EditLatticeAngle(int Col, int Row, double Lo, double Hi, double& V) {
  for (;;) {
    V = EditNumber(Col, Row, "00000", 9);
    if (EscPressed) return;
    if (V > Lo && V < Hi) return;
    ErrorBeep();
  }
}

// Reads three lengths, then alpha and beta, then gamma, and stores the two metrics at the very
// end, so Esc at any point leaves the old metrics in place. The caller sets CurrentWindow to the
// window with the labels and clears EscPressed first. Parameter k is edited RowStep rows below the
// one before it.
void EnterLatticeParameters(int Col, int AngleCol, int Row, int RowStep) {
  SetColor(11);
  ShowStatus("Parametry sieci a,b,c z zakresu <1.00;99.0> !!!");
  SelectWindow(CurrentWindow);
  double length[3] = {}, angle[3] = {};
  for (int k = 0; k < 3; ++k) {
    EditLatticeLength(Col, Row + k * RowStep, length[k]);
    if (EscPressed) return;
  }
  ShowStatus(
      "Warto\x9e"
      "ci alfa i beta z przedzia\x92u (30.00;150.0) !!!");
  SelectWindow(CurrentWindow);
  // Gamma is left out of this loop because its range is known only once alpha and beta are
  // accepted.
  for (int k = 0; k < 2; ++k) {
    EditLatticeAngle(AngleCol, Row + k * RowStep, 30, 150, angle[k]);
    if (EscPressed) return;
  }
  double lo = 0, hi = 0;
  GammaBounds(angle[0], angle[1], lo, hi);
  ShowStatus(GammaPrompt(lo, hi));
  SelectWindow(CurrentWindow);
  // Gamma passes two tests: the open range, then the volume. With alpha = beta = 140, an entry of
  // 100 lies within 28..233.3 but makes a sum of 380, so it fails the second test and the prompt
  // then names 80 as the upper limit. The range passed to the editor stays the same; the volume
  // test keeps catching such values.
  for (;;) {
    EditLatticeAngle(AngleCol, Row + 2 * RowStep, lo, hi, angle[2]);
    if (EscPressed) return;
    if (AnglesMakeACell(angle[0], angle[1], angle[2])) break;
    // Three angles whose sum reaches 360 degrees span no cell.
    ErrorBeep();
    ShowStatus(GammaPrompt(lo, EffectiveGammaHigh(angle[0], angle[1])));
    SelectWindow(CurrentWindow);
  }
  ComputeMetricMatrices(length[0], length[1], length[2], Rad(angle[0]), Rad(angle[1]),
                        Rad(angle[2]), LatticeMetric, InverseLatticeMetric);
}

// Draws the 26 index triples from -1 to 1 without (000), which has no direction. Opposite triples
// such as (100) and (-100) are both drawn. The matrix decides the meaning: PlaneMatrix gives plane
// poles, DirectionMatrix direction poles.
void DrawAutomaticPoles(const TMatrix& M, int Win) {
  double nz = 0;
  for (int h = -1; h <= 1; ++h)
    for (int k = -1; k <= 1; ++k)
      for (int l = -1; l <= 1; ++l)
        if (h != 0 || k != 0 || l != 0) DrawPlanePole(M, h, k, l, Win, nz);
}

// Needs the lattice metrics from EnterLatticeParameters. The axis goes into FrameAxes[3], then the
// frame is built, then the matrices, in that order. Esc returns before any of them changes.
void ChooseProjectionAxis() {
  ShowStatus(kAxisPrompt);
  SelectWindow(12);
  int u = 0, v = 0, w = 0;
  EditIndices(9, 6, 12, 10, u, v, w);
  if (EscPressed) return;
  FrameAxes[3] = TVector{{double(u), double(v), double(w)}};
  BuildProjectionFrame();
  BuildProjectionMatrices();
}

void DrawAxisPoles() {
  SetTextJustify(LeftText, TopText);
  const char* const labels[3] = {"X", "Y", "Z"};
  const int label_dx[3] = {0, 5, 5};
  for (int i = 1; i <= 3; ++i) {
    TVector axis, v;
    // Sets one component only, so the code needs a new TVector to start at zero.
    axis[i] = 1;
    TransformVector(DirectionMatrix, axis, v);
    ScaleVector(1 / std::sqrt(DotProduct(v, v)), v, v);
    // Stereographic factor for a unit vector. (0.6, 0, 0.8) gives t = 1 / 1.8 and lands at x =
    // 0.333. The absolute value treats lower poles as seen from the opposite end, which keeps them
    // inside the unit circle.
    const double t = 1 / (1 + std::fabs(v[3]));
    int sx = 0, sy = 0;
    ProjectXYZ(t * v[1], t * v[2], 0, sx, sy, pkPlan);
    // The tolerance keeps a pole on the rim a dot when rounding makes its height slightly
    // negative; poles clearly below the plane get a cross.
    if (v[3] >= -1e-4)
      DrawDot(sx, sy, 4, 11);
    else
      DrawCross(sx, sy, 4, 11);
    OutTextXY(sx + label_dx[i - 1], sy - 15, labels[i - 1]);
  }
}

void ProjectDirectPole() {
  SelectWindow(kListWindow);
  int h = 0, k = 0, l = 0;
  EditIndices(9, 8, kListWindow, 14, h, k, l);
  if (EscPressed) return;
  double nz = 0;
  DrawPlanePole(PlaneMatrix, h, k, l, kStereogramWindow, nz);
  CurrentWindow = kListWindow;
  // DrawPlanePole hands back the height of the pole in nz; below the plane the user is told so for
  // 1.5 seconds.
  if (nz < -1e-4) {
    ShowStatus(
        "Biegun pod p\x92"
        "aszczyzn\x86 projekcji");
    Delay(1500);
  }
}

void PrepareArbitraryScreen() {
  ClearDevice();
  for (int n : {1, 3, 10, 11, 12, 13}) SelectFramedWindow(n);
  SetBkColor(1);
  SelectWindow(10);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetFillStyle(SolidFill, 12);
  Bar(2, 2, WindowWidth, WindowHeight);
  SetColor(11);
  OutTextCentred(1, "PROJEKCJA");
  OutTextCentred(3, "STEREOGRAFICZNA");
  OutTextCentred(5, "DLA DOWOLNEJ");
  OutTextCentred(7, "STRUKTURY");
  SelectWindow(11);
  SetColor(12);
  OutTextCentred(1, "PARAMETRY SIECI");
  WriteParameterLabels(1, 3);
  SelectWindow(12);
  WriteText("c", 1, 1, 11, "Wyb\xa2r kierunku", 2);
  WriteText("c", 1, 2, 11,
            "prostopad\x92"
            "ego do",
            2);
  WriteText("c", 1, 3, 11,
            "p\x92"
            "aszczyzny",
            2);
  WriteText("c", 1, 4, 11, "projekcji", 2);
  OutTextAtCell(8, 6, "[   ]");
  SelectWindow(kListWindow);
  WriteText("", 3, 1, 11, "Wyb\xa2r wska\xa6nik\xa2w", 5);
  WriteText("", 0, 2, 11,
            "rzutowanej p\x92"
            "aszczyzny",
            5);
  WriteText("", 5, kAutomaticRow, 11, "Automatyczny", 5);
  WriteText("", 5, kDirectRow, 11, "Bezpo\x9eredni", 5);
  OutTextAtCell(8, 8, "(   )");
  SelectWindow(kStereogramWindow);
  // Origin and scale are taken while the stereogram window is selected, because WindowWidth and
  // WindowHeight belong to the selected window. They must come last here, as the net and the poles
  // are drawn with them.
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  FitToWindow(2, 7, WindowWidth, WindowHeight, pkPlan, ViewOriginX, ViewOriginY, ViewScale);
  ViewScale = RoundToReal48(ViewScale * 1.5);
}

void RunArbitraryStructureLesson() {
  PrepareArbitraryScreen();
  EscPressed = false;
  CurrentWindow = 11;
  EnterLatticeParameters(3, 16, 3, 1);
  if (EscPressed) return;
  ChooseProjectionAxis();
  if (EscPressed) return;
  DrawStandardNet(1, kStereogramWindow);
  DrawAxisPoles();
  SelectWindow(kListWindow);
  int row = kAutomaticRow;
  InvertListRow(row, kListWindow);
  do {
    ShowStatus(ChoiceKeysHint);
    SelectWindow(kListWindow);
    CurrentWindow = kListWindow;
    LastKey = GetKey();
    // The marker stops at both ends: Up on the first row and Down on the second do nothing.
    // InvertListRow toggles, so it is called on the old row to clear it and on the new row to mark
    // it.
    if ((LastKey == kKeyUp && row == kDirectRow) || (LastKey == kKeyDown && row == kAutomaticRow)) {
      InvertListRow(row, kListWindow);
      row = row == kDirectRow ? kAutomaticRow : kDirectRow;
      InvertListRow(row, kListWindow);
    } else if (LastKey == kKeyEnter) {
      if (row == kAutomaticRow) {
        DrawAutomaticPoles(PlaneMatrix, kStereogramWindow);
      } else {
        ProjectDirectPole();
        // Esc while typing indices ends the whole lesson, just as Esc in the list does.
        if (EscPressed) return;
      }
    } else if (LastKey == kKeyF1) {
      ShowHelp(12);
    }
  } while (LastKey != kKeyEsc);
}

void PrepareComparisonScreen() {
  for (int n : {1, 4, 5, 6, 7, 8, 9}) SelectFramedWindow(n);
  const char* const titles[2] = {"STEREOGRAFICZNA", "CYKLOGRAFICZNA"};
  for (int i = 0; i < 2; ++i) {
    SelectWindow(6 + i);
    SetBkColor(1);
    SetColor(12);
    // Borrowed as the text centre of the title window; the real origin is set at the end of the
    // function.
    ViewOriginX = WindowWidth / 2;
    SetFillStyle(SolidFill, 14);
    Bar(2, 2, WindowWidth - 2, WindowHeight - 2);
    SetTextJustify(CenterText, TopText);
    SetTextStyle(DefaultFont, HorizDir, 1);
    OutTextXY(ViewOriginX, 5, "PROJEKCJA");
    OutTextXY(ViewOriginX, 17, titles[i]);
  }
  SelectWindow(8);
  WriteText("", 3, 0, 12, "WYB\xa3R", 2);
  WriteText("", 1, 1, 12, "PARAMETROW", 2);
  WriteText("", 3, 2, 12, "SIECI", 2);
  WriteParameterLabels(16, 0);
  SelectWindow(9);
  WriteText("c", 1, 0, 12, "WYB\xa3R PROJEKCJI", 2);
  WriteText("c", 1, 1, 11,
            "Kierunek prostopad\x92"
            "y do",
            2);
  WriteText("", 6, 2, 11,
            "p\x92"
            "aszczyzny projekcji [",
            2);
  OutTextAtCell(32, 2, "]");
  SelectWindow(4);
  // One origin and scale, measured in window 4, are set up here for the drawings in both window 4
  // and window 5.
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  FitToWindow(2, 7, WindowWidth, WindowHeight, pkPlan, ViewOriginX, ViewOriginY, ViewScale);
}

// Shows the same frame twice: plane poles in window 4 and direction poles in window 5. The frame
// and matrices must be rebuilt before the nets and poles are drawn. Esc during the index entry
// leaves the drawing as it was.
void ShowProjectionComparison() {
  ShowStatus(kAxisPrompt);
  SelectWindow(9);
  CurrentWindow = 9;
  int u = 0, v = 0, w = 0;
  EditIndices(29, 2, 9, 10, u, v, w);
  if (EscPressed) return;
  FrameAxes[3] = TVector{{double(u), double(v), double(w)}};
  BuildProjectionFrame();
  BuildProjectionMatrices();
  DrawStandardNet(1, 4);
  DrawStandardNet(2, 5);
  DrawAutomaticPoles(PlaneMatrix, 4);
  DrawAutomaticPoles(DirectionMatrix, 5);
  SelectWindow(4);
  WriteText("c", 1, (WindowHeight - 5) / 10, 11,
            "Wska\xa7niki opisuj\x86 bieguny p\x92"
            "aszczyzn",
            2);
  SelectWindow(5);
  WriteText("c", 1, (WindowHeight - 5) / 10, 11, "Wska\xa7niki opisuj\x86 bieguny kierunk\xa2w", 2);
}

// The lattice is entered once; Enter in the loop asks for a new axis of that same lattice. Esc
// ends the lesson both in the loop and during an entry.
void RunProjectionComparisonLesson() {
  PrepareComparisonScreen();
  EscPressed = false;
  CurrentWindow = 8;
  EnterLatticeParameters(19, 32, 0, 1);
  if (EscPressed) return;
  ShowProjectionComparison();
  if (EscPressed) return;
  const char kLoopPrompt[] = "Wyb\xa2r - ENTER, Help - F1, Stop - ESC";
  ShowStatus(kLoopPrompt);
  do {
    LastKey = GetKey();
    if (LastKey == kKeyEnter) {
      ShowProjectionComparison();
      if (EscPressed) return;
      ShowStatus(kLoopPrompt);
    } else if (LastKey == kKeyF1) {
      ShowHelp(11);
    }
  } while (LastKey != kKeyEsc);
}
