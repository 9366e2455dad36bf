// The dislocation lessons on the defect lattice.
//
// Climb: the extra half-plane of an edge dislocation fills column C from its
// end row down to row 20; the sites above it are removed sites. Vacancies
// come in through the surface, are drawn toward the end of the half-plane
// and captured there, so that the half-plane shortens by one atom per
// capture. After 11 captures the free vacancies are filled again and the
// climb is replayed row by row.
//
// Slip: the half-plane stands in the upper part of column 4; each Right
// press shows the shear force and moves it one column to the right, with
// the core block of the lower part drawn again one column further, until it
// leaves the crystal and a surface step remains.
#include <initializer_list>
#include <string>
#include <utility>

#include "lessons/defects/defects.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

namespace defects_internal {

int RemovedCount = 0;
int SlipPosition = 1;

}  // namespace defects_internal

using defects_internal::RemovedCount;
using defects_internal::SlipPosition;

namespace {

constexpr int kMaxRemoved = 14;  // beyond it the climb ends (after 11 captures)
constexpr int kSlipEnd = 16;

// --- Climb ---

void ChangeClimbTemperature(int delta) {
  Temperature += delta;
  ComputeEquilibrium();
  DrawClimbPanel();
  // The removed sites stand in the list too.
  EquilibriumVacancies += RemovedCount;
}

}  // namespace

// The capture sequence's end: free vacancies filled, the lines, the replay.
void defects_internal::EndClimb() {
  for (int k = 1; k <= VacancyCount; ++k) {
    const TSitePlace p = Vacancies[k];
    TLatticeSite& site = LatticeSites(p.I, p.J);
    if (site.State != kVacantSite) continue;
    site.State = kAtomSite;
    CurrentVacancy = k;
    DrawNeighbourhood(p.I, p.J, kBackgroundColor);
    RelaxAroundVacancy(-1, 0, 0);
    DrawNeighbourhood(p.I, p.J, kAtomColor);
    SetColor(kAtomColor);
    DrawLatticeAtom(p.I, p.J);
    PutPixel(RestNodes[p.I][p.J].X, RestNodes[p.I][p.J].Y, kBackgroundColor);
  }
  DrawDislocationLines(kInterstitialColor);
  Delay(5000);
  ReplayClimb();
}

namespace {

// --- Slip ---

// Columns 1..7, rows 14..20 of the lattice after the set-up.
TLatticeSite SavedBlock[7][7];
TLatticeSite& Saved(int I, int J) { return SavedBlock[I - 1][J - 14]; }

void DrawSavedAt(int I, int J, int shift, int color) {
  SetColor(color);
  const TLatticeSite& site = Saved(I, J);
  DrawSavedSite(site.X + shift * SiteSpacing, site.Y, site.State);
}

void DrawSlipStart() {
  SelectWindow(3);
  for (int I = 1; I <= 6; ++I)
    for (int J = 1; J <= kLatticeSize; ++J) {
      DrawAtomRing(RestNodes[I][J].X, RestNodes[I][J].Y, kBackgroundColor);
      if (I == 1 && J <= 15) continue;
      SetColor(I == 4 ? kInterstitialColor : kAtomColor);
      DrawLatticeAtom(I, J);
    }
}

void DrawShearArrow(int Color) {
  const int b = SiteSpacing;
  SetColor(Color);
  Line(5, 15 * b, 5, 16 * b);
  Line(5, 15 * b, 15, 15 * b);
  Line(5, 16 * b, 15, 16 * b);
  Line(15, 15 * b, 15, 15 * b - 20);
  Line(15, 16 * b, 15, 16 * b + 20);
  Line(15, 15 * b - 20, 30, 15 * b + b / 2);
  Line(15, 16 * b + 20, 30, 15 * b + b / 2);
}

// The shear force: the arrow while a tone rises from 503 to 800 Hz.
void ShowShearForce() {
  DrawShearArrow(kInterstitialColor);
  for (int k = 1; k <= 100; ++k) {
    Sound(Word(500 + 3 * k));
    Delay(5);
  }
  NoSound();
  DrawShearArrow(kBackgroundColor);
}

void DrawSlipStep() {
  const int P = SlipPosition;
  SetColor(kAtomColor);
  for (int J = 1; J <= 13; ++J) DrawLatticeAtom(P + 2, J);
  SetColor(kBackgroundColor);
  DrawLatticeAtom(P + 2, 14);
  DrawLatticeAtom(P + 2, 15);
  for (int i = 0; i <= 5; ++i)
    for (int J = 14; J <= 20; ++J) {
      DrawSavedAt(i + 2, J, P - 2, kBackgroundColor);
      if (i > 1) DrawSavedAt(i, J, P - 1, i == 4 ? kInterstitialColor : kAtomColor);
      DrawSavedAt(i + 1, J, P - 1, kAtomColor);
    }
  SetColor(kInterstitialColor);
  for (int J = 1; J <= 13; ++J) DrawLatticeAtom(P + 3, J);
}

void DrawFinalSlipStep() {
  SetColor(kAtomColor);
  for (int J = 1; J <= 13; ++J) DrawLatticeAtom(18, J);
  for (int i = 0; i <= 6; ++i)
    for (int J = 14; J <= 20; ++J) {
      const TLatticeSite& saved = Saved(i + 1, J);
      DrawAtomRing(saved.X + 14 * SiteSpacing, saved.Y, kBackgroundColor);
      const TLatticeSite& site = LatticeSites(i + 14, J);
      DrawAtomRing(site.X, site.Y, kAtomColor);
    }
  // The surface step: a new column right of column 20 in the upper part.
  SetColor(kAtomColor);
  for (int J = 1; J <= 15; ++J)
    DrawAtomRing(LatticeSites(20, 1).X + SiteSpacing, LatticeSites(20, J).Y, kAtomColor);
}

void WriteCaption(std::initializer_list<std::pair<int, const char*>> rows) {
  for (const auto& [row, text] : rows) WriteText("c", 1, row, 11, text, 5);
}

void ShowSlipStepCaption() {
  SelectWindow(18);
  SetColor(kEmptySiteColor);
  ClearViewPort();
  WriteCaption({{4,
                 "Pod dzia\x92"
                 "aniem"},
                {5,
                 "si\x92y \x9e"
                 "cinaj\x86"
                 "cej"},
                {6, "ustawionej prostopadle"},
                {7, "do linii dyslokacji"},
                {8, "nast\x91puje"},
                {9, "ruch dyslokacji-"},
                {10, "przemieszczanie si\x91"},
                {11, "dodatkowej"},
                {12,
                 "po\x92p\x92"
                 "aszczyzny"}});
}

void ShowFinalSlipCaption() {
  SelectWindow(18);
  SetColor(kEmptySiteColor);
  ClearViewPort();
  OutTextCentred(3, "Gdy dyslokacja");
  WriteCaption({{4,
                 "(po\x92p\x92"
                 "aszczyzna)"},
                {5,
                 "przemie\x9e"
                 "ci si\x91"},
                {6, "przez ca\x92y"},
                {7, "monokryszta\x92"},
                {8, "wtedy na powierzchni"},
                {9, "powstaje"},
                {10, "monoatomowy uskok"}});
}

}  // namespace

// --- Climb ---

void DrawClimbPanel() {
  DrawTemperatureHeading();
  WriteText("c", 1, 6, 11, "R\xa2wnowagowa", 5);
  WriteText("c", 1, 7, 11, "liczba swobodnych:", 5);
  WriteText("c", 1, 8, 11, "wakans\xa2w: " + StrInt(EquilibriumVacancies), 5);
  SelectWindow(3);
}

void DrawClimbCaption() {
  SelectWindow(18);
  ClearViewPort();
  SetColor(kAtomColor);
  OutTextCentred(1, "WSPINANIE");
  SetColor(kEmptySiteColor);
  WriteText("c", 1, 3, 11, "Wspinanie dyslokacji", 5);
  WriteText("c", 1, 4, 11, "odbywa si\x91", 5);
  WriteText("c", 1, 5, 11, "poprzez wychwyt", 5);
  WriteText("c", 1, 6, 11, "wakans\xa2w ", 5);
  SelectWindow(3);
}

void DrawDislocationLines(int Color) {
  const int C = DislocationColumn;
  SetColor(Color);
  auto join = [](int I, int J) {
    const TLatticeSite &a = LatticeSites(I, J), &b = LatticeSites(I, J + 1);
    Line(a.X, a.Y, b.X, b.Y);
  };
  for (int J = 1; J <= 19; ++J) {
    join(C - 1, J);
    join(C + 1, J);
  }
  for (int J = DislocationEndRow; J <= 19; ++J) join(C, J);
}

void RedrawDislocationColumns(int Color) {
  SetColor(Color);
  for (int I = DislocationColumn - 2; I <= DislocationColumn + 2; ++I)
    for (int J = 1; J <= kLatticeSize; ++J) DrawLatticeAtom(I, J);
}

void ReplayClimb() {
  const int C = DislocationColumn;
  for (int J = 5; J <= 15; ++J) {
    RelaxAroundVacancy(-1, C, J);
    LatticeSites(C, J).State = kAtomSite;
  }
  ClearViewPort();
  SetColor(kAtomColor);
  for (int I = 1; I <= kLatticeSize; ++I)
    for (int J = 1; J <= kLatticeSize; ++J) DrawLatticeAtom(I, J);
  DislocationEndRow = 5;
  DrawDislocationLines(kInterstitialColor);
  Delay(3000);
  for (int J = 5; J <= 15; ++J) {
    SetColor(kBackgroundColor);
    DrawLatticeAtom(C, J);
    LatticeSites(C, J).State = kVacantSite;
    RedrawDislocationColumns(kBackgroundColor);
    DrawDislocationLines(kBackgroundColor);
    ++DislocationEndRow;
    RelaxAroundVacancy(1, C, J);
    RedrawDislocationColumns(kAtomColor);
    DrawDislocationLines(kInterstitialColor);
    Delay(1000);
  }
}

void defects_internal::SetUpClimb(int C) {
  InitDefectLattice(0.12);
  ShowStatus("Zmiana temperatury \x18\x19 , Help - F1, Stop - ESC, pauza - P");
  DrawClimbCaption();
  LastKey = 0;
  VacancyCount = 0;
  ComputeEquilibrium();
  DrawClimbPanel();
  if (C == 0) C = int(Random(9)) + 6;
  for (int J = 1; J <= 4; ++J) CreateVacancy(C, J);
  DislocationColumn = C;
  DislocationEndRow = 5;
  RemovedCount = 4;
  Temperature = 100;
}

defects_internal::TClimbPass defects_internal::ClimbPass() {
  const int C = DislocationColumn;
  if (EquilibriumVacancies > VacancyCount && (Random(4) == 1 || VacancyCount == RemovedCount))
    CreateVacancy(0, 0);
  CurrentVacancy = int(Random(VacancyCount)) + 1;
  if (LatticeSites(Vacancies[CurrentVacancy].I, Vacancies[CurrentVacancy].J).State != kVacantSite) {
    // A removed site does not move; with no free vacancy at all the pass
    // still pauses, so that the loop does not spin.
    return VacancyCount == RemovedCount ? TClimbPass::Paused : TClimbPass::Skipped;
  }
  StepVacancy(0, 0);
  if (CurrentVacancy <= VacancyCount &&
      Vacancies[CurrentVacancy] == TSitePlace{C, DislocationEndRow}) {
    // Captured: the end site is empty for good, the half-plane one atom shorter.
    LatticeSites(C, DislocationEndRow).State = kRemovedSite;
    ++DislocationEndRow;
    ++RemovedCount;
    ++EquilibriumVacancies;
    PlayCaptureTone();
    if (RemovedCount > kMaxRemoved) return TClimbPass::Ended;
  }
  return TClimbPass::Paused;
}

void RunDislocationClimbLesson() {
  using defects_internal::TClimbPass;
  defects_internal::SetUpClimb(0);
  const int C = DislocationColumn;
  DrawDislocationLines(kInterstitialColor);
  // The key that ends the introduction is the first command.
  WaitForKeyLeftUnread();
  ClearViewPort();
  SetColor(kAtomColor);
  for (int I = 1; I <= kLatticeSize; ++I)
    for (int J = 1; J <= kLatticeSize; ++J) DrawLatticeAtom(I, J);
  for (int J = 1; J <= 4; ++J)
    PutPixel(LatticeSites(C, J).X, LatticeSites(C, J).Y, kEmptySiteColor);

  while (LastKey != kKeyEsc) {
    if (!KeyPressed()) {
      const TClimbPass pass = defects_internal::ClimbPass();
      if (pass == TClimbPass::Ended) {
        defects_internal::EndClimb();
        // The key is left for the menu.
        WaitForKeyLeftUnread();
        CloseGraph();
        return;
      }
      if (pass == TClimbPass::Paused) StepPause();
      continue;
    }
    LastKey = GetKey();
    if (!AnswerTemperatureKey(LastKey, ChangeClimbTemperature, 21)) return;
  }
}

// --- Slip ---

void DrawSavedSite(int X, int Y, int State) {
  if (State > 0) DrawAtomRing(X, Y, GetColor());
}

void defects_internal::SetUpSlip() {
  InitDefectLattice(0.12);
  ShowStatus("Ruch dyslokacji \x1a , Help - F1 ,Stop - ESC");
  SelectWindow(17);
  SetColor(kEmptySiteColor);
  WriteCaption({{2,
                 "Przyk\x92"
                 "ad przedstawia"},
                {3, "dwuwymiarowy model"},
                {4, "po\x9elizgu dyslokacji"},
                {5,
                 " kraw\x91"
                 "dziowej"},
                {6, "pod wp\x92ywem si\x92y"},
                {7, "zewn\x91trznej."},
                {9, "Oddzia\x92ywanie to"},
                {10, "w programie"},
                {11, "powstaje po"},
                {12,
                 "naci\x9eni\x91"
                 "ciu"},
                {13, "klawisza \x1a"}});
  // Column 4 holds no atoms from row 16 down: its rows 1..15 are the extra
  // half-plane.
  for (int J = 16; J <= 21; ++J) {
    RelaxAroundVacancy(1, 4, J);
    LatticeSites(4, J).State = kRemovedSite;
  }
  for (int I = 1; I <= 7; ++I)
    for (int J = 14; J <= 20; ++J) Saved(I, J) = LatticeSites(I, J);
  DrawSlipStart();
  SlipPosition = 1;
}

void defects_internal::PressRight() {
  ++SlipPosition;
  if (SlipPosition < kSlipEnd) {
    ShowShearForce();
    DrawSlipStep();
    ShowSlipStepCaption();
    SelectWindow(3);
    PlayCaptureTone();
  } else if (SlipPosition == kSlipEnd) {
    ShowShearForce();
    DrawFinalSlipStep();
    ShowFinalSlipCaption();
    PlayCaptureTone();
  }
}

void RunDislocationSlipLesson() {
  defects_internal::SetUpSlip();
  // Each key is read, then acted on, until Esc.
  do {
    LastKey = GetKey();
    switch (LastKey) {
      case kKeyRight:
        defects_internal::PressRight();
        break;
      case kKeyF1:
        CurrentWindow = 3;
        ShowHelp(22);
        break;
      case kKeyEsc:
        CloseGraph();
        return;
      default:
        break;
    }
  } while (LastKey != kKeyEsc);
}
