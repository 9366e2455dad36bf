// The conjugation of the real and reciprocal plane lattices: three gauges
// stand for a, b and gamma; Left and Right choose one, Up and Down move its
// level by 0.1 (a, b) or 5 degrees (gamma), and both lattices are drawn again
// at one fixed scale after every such key.
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/lattice/lattice.h"
#include "platform/graph/graph.h"

using conjugation_internal::TGaugeChange;
using conjugation_internal::TGauges;

namespace {

// Window 18 holds the three gauges and their labels; the numeric values go to window 17 and the
// lattices to window 3.
constexpr int kGaugeWindow = 18;

// Left edge of gauge k, which runs from 1 to 3: 30, 80 and 130.
int GaugeX(int k) { return 50 * (k - 1) + 30; }

// The bar reaches 8 rows below y, so neighbouring levels share a border row.
void DrawGaugeBar(int x, int y, int fill, int color) {
  SetColor(color);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(SolidFill, fill);
  const PointType corners[4] = {{x, y}, {x + 20, y}, {x + 20, y + 8}, {x, y + 8}};
  FillPoly(4, corners);
}

// With y = 45 the frame spans rows 45 to 179 and encloses all 16 levels, whose bars fill rows 48
// to 176.
void DrawGaugeFrame(int x, int y) {
  SetColor(3);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(x - 2, y, x + 22, y);
  Line(x + 22, y, x + 22, y + 134);
  Line(x + 22, y + 134, x - 2, y + 134);
  Line(x - 2, y + 134, x - 2, y);
  SetLineStyle(SolidLn, 0, NormWidth);
}

// Level 1 has its top at row 168 and level 16 at row 48. The colours must suit an inverted gauge,
// because the selected one is shown that way.
void DrawGaugeLevel(int k, int level, int fill, int color) {
  SelectWindow(kGaugeWindow);
  DrawGaugeBar(GaugeX(k), 176 - 8 * level, fill, color);
}

// Shows gauge K inverted (every colour v as 15 - v); twice restores it.
void InvertGauge(int k) {
  // The viewport takes in the frame with its thick lines, 27 columns by 137 rows, hence the far
  // corner (26, 136) below. It stays set afterwards, so later drawing has to select its window
  // again.
  const int x = GaugeX(k);
  const TWindowRect& w = WindowRects[kGaugeWindow];
  SetViewPort(w.X1 + x - 3, w.Y1 + 44, w.X1 + x + 23, w.Y1 + 180, ClipOn);
  const int x2 = 26, y2 = 136;
  void* p = nullptr;
  GetMem(p, ImageSize(0, 0, x2, y2));
  GetImage(0, 0, x2, y2, p);
  PutImage(0, 0, p, NotPut);
  FreeMem(p, ImageSize(0, 0, x2, y2));
}

// Blanks count + 1 cells, because the loop includes count itself.
void BlankCells(int col, int row, int count) {
  for (int i = 0; i <= count; ++i)
    if (BlankCellImage)
      PutImage(CharWidth * (col + i), row * LineHeight, BlankCellImage, NormalPut);
}

// 85 gives "85.0" and 105 gives "105.0", so the field grows only when a third digit is needed.
std::string AngleText(double degrees) {
  return degrees < 100 ? StrReal(degrees, 4, 1) : StrReal(degrees, 5, 1);
}

// Fits the lattices with a = b = 2 and gamma = 90 first, then sets the starting cell 1.4, 1.2, 85.
// The fitted scale is kept while the values change, so a longer edge really looks longer. The
// gauge levels are reset together with the values, and from then on the two move in step.
void ShowConjugationGauges(TGauges& gauges) {
  RealA = 2;
  RealB = 2;
  RealGamma = 90;
  ComputeReciprocal2D();
  FitLattices2D();
  RealA = 1.4;
  RealB = 1.2;
  RealGamma = 85;
  gauges = TGauges{};

  SelectWindow(kGaugeWindow);
  ClearViewPort();
  SetColor(11);
  WriteText("c", 1, 1, 11, "ZMIANY PARAMETR\xa3W", 2);
  SetColor(12);
  for (int k = 1; k <= 3; ++k)
    for (int n = 1; n <= gauges.levels[size_t(k - 1)]; ++n)
      DrawGaugeBar(GaugeX(k), 176 - 8 * n, 3, 11);
  for (int k = 1; k <= 3; ++k) DrawGaugeFrame(GaugeX(k), 45);
  SetColor(11);
  OutTextXY(37, 195, "a");
  OutTextXY(87, 195, "b");
  if (GreekImages[3]) PutImage(137, 195, GreekImages[3], NormalPut);
  OutTextXY(62, 90, "\x18");
  OutTextXY(112, 90, "\x18");
  OutTextXY(62, 130, "\x19");
  OutTextXY(112, 130, "\x19");
  OutTextXY(73, 34, "\x1b");
  OutTextXY(102, 34, "\x1a");
}

// Recomputes the reciprocal cell from RealA, RealB and RealGamma before anything is printed or
// drawn. The 18 work points form two groups of nine, one for each DrawLattice2D call.
void RedrawConjugation() {
  ComputeReciprocal2D();
  const int f = FirstWorkPoint;
  ProjectPoints(pkFlat, f + 1, f + 18);
  SelectWindow(17);
  SetColor(11);
  const struct {
    int row, count;
    std::string text;
  } values[6] = {{5, 4, StrReal(RealA, 4, 2)},   {6, 4, StrReal(RealB, 4, 2)},
                 {7, 5, AngleText(RealGamma)},   {13, 4, StrReal(RecipA, 4, 2)},
                 {14, 4, StrReal(RecipB, 4, 2)}, {15, 5, AngleText(RecipGamma)}};
  for (const auto& v : values) {
    BlankCells(11, v.row, v.count);
    OutTextAtCell(11, v.row, v.text);
  }
  SelectWindow(3);
  ClearViewPort();
  DrawLattice2D(f);
  DrawLattice2D(f + 9);
  WriteText("", 1, 1, 11,
            "Wzajemne sprz\x91\xa7"
            "enie",
            5);
  WriteText("", 1, 2, 14, "sieci rzeczywistej", 5);
  WriteText("", 1, 3, 12, "i sieci odwrotnej", 5);
  SetColor(11);
}

}  // namespace

// Changes only the gauge state; the caller updates the cell and the screen from the returned
// value. The selection wraps round at both ends, while a level stays within 1 to 16.
TGaugeChange conjugation_internal::StepGauges(TGauges& gauges, unsigned char key) {
  // Bound to the gauge selected on entry; selected must be 1 to 3 here.
  int& level = gauges.levels[size_t(gauges.selected - 1)];
  switch (key) {
    case kKeyRight:
      gauges.selected = gauges.selected == 3 ? 1 : gauges.selected + 1;
      return TGaugeChange::Selected;
    case kKeyLeft:
      gauges.selected = gauges.selected == 1 ? 3 : gauges.selected - 1;
      return TGaugeChange::Selected;
    case kKeyUp:
      if (level >= 16) return TGaugeChange::AtEnd;
      ++level;
      return TGaugeChange::Raised;
    case kKeyDown:
      if (level <= 1) return TGaugeChange::AtEnd;
      --level;
      return TGaugeChange::Lowered;
    default:
      return TGaugeChange::None;
  }
}

void RunLatticeConjugationLesson() {
  // Index FirstWorkPoint + 18 is the highest one that RedrawConjugation projects.
  if (FirstWorkPoint + 18 > kMaxPoints) return;
  // Help closes over the gauges.
  CurrentWindow = kGaugeWindow;
  TGauges gauges;
  ShowLattice2DScreen();
  ShowConjugationGauges(gauges);
  ShowStatus("Zmiany parametr\xa2w \x18\x19\x1a\x1b , Help -F1, Stop - ESC");
  InvertGauge(gauges.selected);
  RedrawConjugation();
  const double steps[3] = {0.1, 0.1, 5};
  double* values[3] = {&RealA, &RealB, &RealGamma};
  do {
    LastKey = GetKey();
    // Kept before the step, since a selection change must also restore the gauge being left.
    const int old = gauges.selected;
    const TGaugeChange change = conjugation_internal::StepGauges(gauges, LastKey);
    const int k = gauges.selected;
    const int level = gauges.levels[size_t(k - 1)];
    switch (change) {
      case TGaugeChange::Selected:
        InvertGauge(old);
        InvertGauge(k);
        break;
      case TGaugeChange::Raised:
        // An inverted gauge shows fill 3 as 12 and border 11 as 4, so the new bar is drawn
        // directly in those colours.
        DrawGaugeLevel(k, level, 12, 4);
        *values[k - 1] = RoundToReal48(*values[k - 1] + steps[k - 1]);
        RedrawConjugation();
        break;
      case TGaugeChange::Lowered:
        // The level is already lowered, so the bar to remove is the one above it: going from 8 to
        // 7 clears bar 8. Colour 15 is the inverted form of background 0.
        DrawGaugeLevel(k, level + 1, 15, 15);
        *values[k - 1] = RoundToReal48(*values[k - 1] - steps[k - 1]);
        RedrawConjugation();
        break;
      case TGaugeChange::AtEnd:
        RedrawConjugation();
        break;
      case TGaugeChange::None:
        if (LastKey == kKeyF1) ShowHelp(27);
        break;
    }
  } while (LastKey != kKeyEsc);
}
