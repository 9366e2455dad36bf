// The scattering-factor screen: a bar of three buttons over the common
// layout. " Atom " draws the plot frame again and adds the curve of a typed
// element, " Odczyt " writes f of the element plotted last for a typed
// argument; curves and panel lines stay until the screen is left.
#include "workbench/graphics/scatteringscreen.h"

#include "platform/graph/graph.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/scattering.h"
#include "workbench/graphics/panels.h"

const Array1Based<String<9>, 3> ScatteringMenuCaptions = {{
    " Atom ",
    " Odczyt ",
    " Wyj\x91"
    "cie ",
}};

namespace {

// Moves to the next panel line; past the last one the panel is cleared and
// the line is line 1 again.
int NextPanelLine(TScatteringScreen& screen, int lines) {
  if (++screen.PanelLine > lines) {
    DrawLowerPanel();
    screen.PanelLine = 1;
  }
  return screen.PanelLine;
}

// The plot frame and its scales.
struct TPlotFrame {
  int X1, Y1, X2, Y2;
  double Kx, Ky;  // pixels per 1/Angstrom and per electron
};

TPlotFrame PlotFrame() {
  TPlotFrame p;
  p.X1 = AtX(0.062);
  p.Y1 = AtY(0.89);
  p.X2 = AtX(0.545);
  p.Y2 = AtY(0.078);
  p.Kx = (p.X2 - p.X1) / 1.1;
  p.Ky = (p.Y1 - p.Y2) / 95.0;
  return p;
}

void DrawPlotFrame(const TPlotFrame& p) {
  Rectangle(p.X1, p.Y2, p.X2, p.Y1);
  SetTextJustify(CenterText, CenterText);
  OutTextXY((p.X1 + p.X2) / 2, p.Y1 + 25, "sin(\xe9)/lambda [1/\x8f]");
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(p.X1 - 30, (p.Y2 + p.Y1) / 2, "Atomowy czynnik rozpraszania, f");
  SetTextStyle(DefaultFont, HorizDir, 1);
  for (int i = 0; i <= 9; ++i) {
    const int yy = p.Y1 - int(RoundEven(10 * i * p.Ky));
    Line(p.X1, yy, p.X1 - 5, yy);
    OutTextXY(p.X1 - 12, yy, StrInt(10 * i, 2));
  }
  for (int i = 0; i <= 5; ++i) {
    const int xx = p.X1 + int(RoundEven(0.2 * i * p.Kx));
    Line(xx, p.Y1, xx, p.Y1 + 6);
    OutTextXY(xx, p.Y1 + 12, StrReal(RoundToReal48(0.2 * i), 3, 1));
  }
  SetTextJustify(LeftText, BottomText);
}

}  // namespace

void PlotScatteringCurve(TScatteringScreen& screen) {
  MouseHide();
  SetColor(White);
  const TPlotFrame p = PlotFrame();
  DrawPlotFrame(p);

  DrawStatusText(kEnterElementPrompt);
  ShortString typed;
  ReadGraphLine(AtX(0.69), GraphMaxY - 18, "Atom : ", Black, Red, White, typed);
  const int z = FindScatteringElement(typed.view());
  if (z == 0) {
    DrawStatusText(kUnknownElementText);
    MouseShow();
    return;
  }
  screen.ElementChosen = true;
  const int n = NextPanelLine(screen, kScatteringLegendLines);
  OutTextFont(AtX(0.6), PanelY(n), ScatteringLegendLine(z));

  SelectScatteringElement(z);
  MoveTo(p.X1, p.Y1 - int(RoundEven(z * p.Ky)));
  SetColor(Yellow);
  for (int i = 0; i <= 110; ++i) {
    const Real48 s = i / 100.0;
    LineTo(p.X1 + int(RoundEven(p.Kx * double(s))),
           p.Y1 - int(RoundEven(p.Ky * double(ScatteringFactor(s)))));
  }
  DrawStatusText("");
  MouseShow();
}

void ReadScatteringFactor(TScatteringScreen& screen) {
  if (!screen.ElementChosen) {
    DrawStatusText(kNoElementText);
    return;
  }
  DrawStatusText(kArgumentPrompt);
  ShortString typed;
  ReadGraphLine(AtX(0.85), GraphMaxY - 18, "", Black, Red, White, typed);
  Real48 s;
  const TScatteringArgument result = ParseScatteringArgument(typed.view(), s);
  if (result != TScatteringArgument::Ok) {
    DrawStatusText(ScatteringArgumentMessage(result));
    return;
  }
  const Real48 f = ScatteringFactor(s);
  const int n = NextPanelLine(screen, kScatteringResultLines);
  OutTextFont(AtX(0.6), PanelY(n), ScatteringReadoutLine(typed.view(), f));
  DrawStatusText("");
}

void RunScatteringFactor() {
  TScatteringScreen screen;
  if (!EnterGraphicsScreen()) return;
  DrawScreenFrame();
  DrawScreenTitle(5);

  screen.Bar.Init(2, 16, 0);
  AddBarButtons(screen.Bar, 2, ScatteringMenuCaptions, 1, 3);
  screen.Bar.DrawRange(1, 3);
  MouseShow();

  int choice = 1;
  for (;;) {
    choice = screen.Bar.Choose(choice, 1, 3);
    if (choice == 1)
      PlotScatteringCurve(screen);
    else if (choice == 2)
      ReadScatteringFactor(screen);
    else
      break;
  }
  LeaveGraphics(true);
  screen.Bar.Done();
}
