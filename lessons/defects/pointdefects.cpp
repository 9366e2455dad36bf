// The point-defects lesson: the temperature (Up and Down, 50..1300 K) sets
// the equilibrium numbers of vacancies and interstitial atoms and the pace;
// vacancies come in through the surface and go out again, Frenkel pairs form
// inside and recombine. Window 17 shows the numbers, window 18 the curve of
// the equilibrium number of vacancies with a marker for it and one for the
// current number.
#include <cmath>
#include <string>

#include "lessons/defects/defects.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

namespace {

int LastCurveIndexOf(int N) {
  int index = 0;
  for (int i = 1; i <= kCurvePoints; ++i)
    if (VacancyCurve[i].N == N) index = i;
  return index;
}

// One pass of the simulation when no key waits.
void SimulationStep() {
  if (EquilibriumVacancies > VacancyCount && (Random(4) == 1 || VacancyCount == 0))
    CreateVacancy(0, 0);
  if (EquilibriumInterstitials > InterstitialCount && Random(4) == 1) CreateFrenkelPair();
  StepRandomDefect();
  RecombineDefects();
  ShowDefectCounts();
  DrawCurveMarkers();
  StepPause();
}

void ChangeTemperature(int delta) {
  Temperature += delta;
  ComputeEquilibrium();
  DrawDefectPanel();
  DrawCurveMarkers();
}

}  // namespace

void DrawDefectPanel() {
  DrawTemperatureHeading();
  WriteText("c", 1, 6, 11, "Rown\xa2wagowa", 5);
  WriteText("c", 1, 7, 11, "liczba defekt\xa2w:", 5);
  WriteText("c", 1, 9, 11, "wakans\xa2w: " + StrInt(EquilibriumVacancies), 5);
  WriteText("c", 1, 10, 11, "atom\xa2w m.w.: " + StrInt(EquilibriumInterstitials), 5);
  WriteText("c", 1, 12, 11, "Aktualna", 5);
  WriteText("c", 1, 13, 11, "liczba defekt\xa2w:", 5);
  WriteText("", 6, 15, 11, "wakans\xa2w:", 5);
  WriteText("", 5, 16, 11, "atom\xa2w m.w.:", 5);
  SelectWindow(3);
}

void ShowDefectCounts() {
  SelectWindow(17);
  // Blocks in the background colour erase the old numbers.
  WriteText("", 16, 15, 1, "\xdb\xdb", 5);
  WriteText("", 18, 16, 1, "\xdb", 5);
  WriteText("", 16, 15, 11, StrInt(VacancyCount), 5);
  WriteText("", 18, 16, 11, StrInt(InterstitialCount), 5);
  SelectWindow(3);
}

void DrawVacancyCurve() {
  SelectWindow(18);
  const int UX = WindowWidth >> 4, M = WindowWidth / 30, UY = int(Round(UX * ViewAspect));
  const int X0 = UX + M, Y0 = WindowHeight - UY - M;
  const int XE = 16 * UX, YE = WindowHeight - 17 * UY - M;
  SetColor(kEmptySiteColor);
  Line(X0, Y0, XE, Y0);
  Line(X0, Y0, X0, YE);
  Line(XE, Y0, XE - 6, Y0 + 2);
  Line(XE, Y0, XE - 6, Y0 - 2);
  Line(X0, YE, X0 - 2, YE + 6);
  Line(X0, YE, X0 + 2, YE + 6);
  for (int k = 2; k <= 14; ++k) {
    PutPixel(M + k * UX, Y0, kAtomColor);
    PutPixel(X0, WindowHeight - k * UY + M, kAtomColor);
  }
  SetTextStyle(DefaultFont, VertDir, 1);
  SetTextJustify(LeftText, BottomText);
  OutTextXY(X0 - 2, Y0 - 2 * UY, "Liczba wakansow");
  // The comma beside the 14th letter is its acute accent.
  OutTextXY(X0 - 8, Y0 - 2 * UY, "             , ");
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(X0 + 7 * M, Y0 + UY, "Temperatura");
  WriteText("", 3, 1, 11, "Liczba wakans\xa2w:", 5);
  WriteText("", 6, 2, 11, "r\xa2wnowagowa", 5);
  WriteText("", 6, 3, 11, "aktualna", 5);
  SetColor(kInterstitialColor);
  Circle(5 * CharWidth - 2, 30, 3);
  SetColor(kAtomColor);
  Circle(5 * CharWidth - 2, 43, 2);
  for (int i = 1; i <= kCurvePoints; ++i) {
    const double T = 50.0 * i;
    const double E = 0.48 * std::exp(0.0025 * T);
    TCurvePoint& p = VacancyCurve[i];
    p.X = (i * UX) / 2 + X0;
    p.Y = Y0 - int(Round(UY * E));
    p.N = int(Trunc(E + 1));
    PutPixel(p.X, p.Y, 2);
  }
  SelectWindow(3);
}

int EquilibriumCurveIndex(int N, int Previous) {
  if (N == 12) return 26;
  const int index = LastCurveIndexOf(N);
  return index > 0 ? index : Previous;
}

int CountCurveIndex(int N, int Previous) {
  if (N == 12) return 26;
  if (N == 13) return 27;
  const int index = LastCurveIndexOf(N);
  return index > 0 ? index : Previous;
}

void DrawCurveMarkers() {
  SelectWindow(18);
  const int equilibrium = EquilibriumCurveIndex(EquilibriumVacancies, EquilibriumMarker);
  const int count = CountCurveIndex(VacancyCount, CountMarker);
  SetColor(kBackgroundColor);
  Circle(VacancyCurve[EquilibriumMarker].X, VacancyCurve[EquilibriumMarker].Y, 3);
  Circle(VacancyCurve[CountMarker].X, VacancyCurve[CountMarker].Y, 2);
  SetColor(kInterstitialColor);
  Circle(VacancyCurve[equilibrium].X, VacancyCurve[equilibrium].Y, 3);
  SetColor(kAtomColor);
  Circle(VacancyCurve[count].X, VacancyCurve[count].Y, 2);
  EquilibriumMarker = equilibrium;
  CountMarker = count;
  SelectWindow(3);
}

void RunPointDefectsLesson() {
  InitDefectLattice(0.2);
  ShowStatus("Zmiana temperatury \x18\x19 , Help - F1, Stop- ESC, Pauza - P");
  LastKey = 0;
  VacancyCount = 0;
  InterstitialCount = 0;
  ComputeEquilibrium();
  DrawDefectPanel();
  DrawVacancyCurve();
  Temperature = 100;
  while (LastKey != kKeyEsc) {
    if (!KeyPressed()) {
      SimulationStep();
      continue;
    }
    LastKey = GetKey();
    if (!AnswerTemperatureKey(LastKey, ChangeTemperature, 20)) return;
  }
}
