// The structure-factor screen: a bar of four buttons over the common
// layout. " Refleks " adds a line to the result list; the two diagram
// buttons clear the drawing area and chain the phasors of the last computed
// reflection head to tail, one arrow at a time, each red while it is named
// on the status line and white afterwards, then the resultant in red.
#include "workbench/graphics/structurescreen.h"

#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/panels.h"

// Loops over four buttons: one computes the sums of a typed reflection, two draw those sums as
// chains of arrows, and the last leaves. A successful computation stores its sums in the screen
// state, and the diagram actions draw nothing until that has happened. DrawArgandFrame has to run
// before At maps any sum, because it sets the centre and scales that At reads. The chains hold
// running sums, so each phasor joins two neighbouring entries and the last entry is the tip of the
// resultant.
const Array1Based<String<22>, 4> StructureFactorMenuCaptions = {{
    " Refleks ",
    " Dyfrakcja na motywie ",
    " Dyfrakcja na kom\x8erce ",
    " Wyj\x91"
    "cie ",
}};

namespace {

constexpr char kAtomText[] = "Rozproszenie przez atom: ";
constexpr char kMotifText[] = "Rozproszenie przez ca\x8fy w\x8dze\x8f";
constexpr char kNodeText[] = "Rozproszenie przez w\x8dze\x8f - ";
constexpr char kCellText[] = "Rozproszenie przez ca\x8f\x8c kom\x8erk\x8d \"amplituda cz. strukt\"";

struct TPoint2 {
  int X, Y;
};

// Maps a complex sum to a pixel; the imaginary part is subtracted because screen rows grow
// downwards. With Cx = 300, Cy = 200 and both scales 2, the sum 10 + 5i lands on (320, 190).
TPoint2 At(const TStructureScreen& screen, const TComplex& z) {
  return {screen.Cx + int(RoundEven(double(z.Re) * screen.Kx)),
          screen.Cy - int(RoundEven(double(z.Im) * screen.Ky))};
}

void Arrow(TPoint2 from, TPoint2 to, Byte colour) {
  SetColor(colour);
  SetFillStyle(SolidFill, colour);
  DrawArrow(10, from.X, from.Y, to.X, to.Y);
}

// One phasor of a chain: red while the status line names it, then white.
void ShowPhasor(TPoint2 from, TPoint2 to, const std::string& text) {
  // The white arrow later covers the same pixels. Delay blocks for four seconds without looking at
  // the keyboard, so a chain of ten phasors takes about forty seconds.
  Arrow(from, to, LightRed);
  DrawStatusText(text);
  Delay(4000);
  Arrow(from, to, White);
  DrawStatusText("");
}

// Before any reflection: the message until a key is pressed; the key is
// left for the button bar.
bool HaveReflection(const TStructureScreen& screen) {
  if (screen.HaveReflection) return true;
  DrawStatusText(kNoReflectionText);
  while (!KeyPressed()) {
  }
  DrawStatusText("");
  return false;
}

}  // namespace

void ComputeReflection(TStructureScreen& screen) {
  SetColor(Yellow);
  DrawStatusText(kReflectionPrompt);
  ShortString typed;
  ReadGraphLine(AtX(0.69), GraphMaxY - 18, "Symbol : ", DarkGray, Red, White, typed);
  float d = 0;
  TStructureSums sums;
  const TReflectionResult result = ComputeStructureFactor(ReflectionIndices(typed.view()), d, sums);
  // These two results add no line to the list, and the sums of the previous reflection stay
  // available to the diagrams.
  if (result == TReflectionResult::ZeroReflection || result == TReflectionResult::UnknownElement) {
    DrawStatusText(ReflectionMessage(result));
    return;
  }
  // A BeyondTable result still gets its line below, but its sums are not kept, so the diagrams go
  // on showing the last reflection that was Ok.
  if (result == TReflectionResult::Ok) {
    screen.Sums = sums;
    screen.HaveReflection = true;
  }
  DrawStatusText("");
  if (result == TReflectionResult::BeyondTable) DrawStatusText(kBeyondTableText);

  if (++screen.PanelLine > kReflectionPanelLines) {
    DrawLowerPanel();
    OutTextFont(AtX(0.6), PanelY(1), kReflectionHeader);
    screen.PanelLine = 2;
  }
  OutTextFont(AtX(0.6), PanelY(screen.PanelLine),
              ReflectionResultLine(typed.view(), d, result, sums.Intensity));
}

void DrawArgandFrame(TStructureScreen& screen, int Kind) {
  ClearDrawingArea();
  SetColor(Yellow);
  const int x1 = AtX(0.062), y1 = AtY(0.7), x2 = AtX(0.545), y2 = AtY(0.078);
  const int cx = (x2 + x1) / 2, cy = (y2 + y1) / 2;
  Rectangle(x1, y2, x2, y1);
  Line(x1 + 10, cy, x2 - 10, cy);
  Line(x2 - 10, cy, x2 - 17, cy - 5);
  Line(x2 - 10, cy, x2 - 17, cy + 5);
  OutTextXY(x2 - 24, cy + 15, "Re");
  Line(cx, y1 - 10, cx, y2 + 10);
  Line(cx, y2 + 10, cx - 5, y2 + 17);
  Line(cx, y2 + 10, cx + 5, y2 + 17);
  OutTextXY(cx - 24, y2 + 20, "Im");

  double r = 0, tick = 0;
  ArgandRange(Kind == 1 ? screen.Sums.MotifExtents : screen.Sums.CellExtents, r, tick);
  screen.Cx = cx;
  screen.Cy = cy;
  // The value r falls on the end of the axis, 10 pixels inside the frame. With cx - x1 = 150 and r
  // = 70 the scale is 2 pixels per unit. The two scales are separate, so equal Re and Im parts may
  // differ in pixels.
  screen.Kx = (cx - x1 - 10) / r;
  screen.Ky = (y1 - 10 - cy) / r;
  for (int i = -2; i <= 2; ++i) {
    const int tx = cx + int(RoundEven(i * screen.Kx * tick));
    const int ty = cy - int(RoundEven(i * screen.Ky * tick));
    Line(tx, y1, tx, y1 + 6);
    Line(x1, ty, x1 - 6, ty);
    std::string label = StrReal(i * tick, 4, 0);
    // Without the padding, n counts only visible characters, 8 pixels wide each. For "-20", n is
    // 3: the label starts 12 pixels left of its tick on the Re axis and 29 pixels left of the
    // frame on the Im axis.
    label.erase(0, label.find_first_not_of(' '));
    const int n = int(label.size());
    OutTextXY(tx - 4 * n, y1 + 18, label);
    OutTextXY(x1 - 8 * n - 5, ty + 4, label);
  }
}

void ShowMotifScattering(TStructureScreen& screen) {
  if (!HaveReflection(screen)) return;
  DrawArgandFrame(screen, 1);
  const TStructureSums& s = screen.Sums;
  for (int k = 1; k <= s.Atoms; ++k)
    ShowPhasor(At(screen, s.Fm[k - 1]), At(screen, s.Fm[k]),
               kAtomText + ElementSymbols[Motif[k].Element]);
  Arrow({screen.Cx, screen.Cy}, At(screen, s.Fm[s.Atoms]), LightRed);
  DrawStatusText(kMotifText);
}

void ShowCellScattering(TStructureScreen& screen) {
  if (!HaveReflection(screen)) return;
  DrawArgandFrame(screen, 2);
  const TStructureSums& s = screen.Sums;
  // There are Nodes + 1 phasors: node 1 first, then the nodes from 9 on, skipping 2 to 8. With
  // Nodes = 3 the arrows stand for nodes 1, 9, 10 and 11. With Nodes = 0 only the resultant, to
  // Fc[1], is drawn.
  if (s.Nodes > 0)
    for (int j = 1; j <= s.Nodes + 1; ++j)
      ShowPhasor(At(screen, s.Fc[j - 1]), At(screen, s.Fc[j]),
                 kNodeText + FormatVec3(j == 1 ? CellNodes[1] : CellNodes[j + 7]));
  Arrow({screen.Cx, screen.Cy}, At(screen, s.Fc[s.Nodes + 1]), LightRed);
  DrawStatusText(kCellText);
}

void RunStructureFactor() {
  TStructureScreen screen;
  if (!EnterGraphicsScreen()) return;
  DrawScreenFrame();
  DrawScreenTitle(9);
  SetColor(White);
  OutTextFont(AtX(0.6), PanelY(1), kReflectionHeader);
  SetColor(Yellow);

  screen.Bar.Init(2, 16, 0);
  AddBarButtons(screen.Bar, 2, StructureFactorMenuCaptions, 1, 4);
  screen.Bar.DrawRange(1, 4);
  MouseShow();

  int choice = 1;
  for (;;) {
    choice = screen.Bar.Choose(choice, 1, 4);
    if (choice == 1)
      ComputeReflection(screen);
    else if (choice == 2)
      ShowMotifScattering(screen);
    else if (choice == 3)
      ShowCellScattering(screen);
    else
      break;
  }
  LeaveGraphics(true);
  screen.Bar.Done();
}
