// The defect lattice: sites at their rest positions plus the relaxation
// shifts of the defects present. Every shift is taken back with the opposite
// sign before its defect moves or disappears, and drawing is local: the atoms
// around a defect are erased in the background colour before positions
// change and drawn again after.
#include <cassert>
#include <cmath>

#include "lessons/defects/defects.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

// Moves vacancies and interstitial atoms through a drawn crystal by editing shared globals: the
// sites, two defect lists with their counts, and the number of the current defect in each list.
// InitDefectLattice has to run first, since later steps read the spacing, rest positions and
// shifts it sets. Creating a defect or picking one at random sets the current number, and the
// relaxation, removal and centring routines then work on that number. RecombineDefects cancels a
// vacancy that sits on a corner of an interstitial atom, while ComputeEquilibrium supplies the
// target number that steers StepVacancy inward or outward.
TLatticeSites LatticeSites;
Array1Based<Array1Based<TNode, kLatticeSize>, kLatticeSize> RestNodes;
Array1Based<TSitePlace, kMaxVacancies> Vacancies;
int VacancyCount = 0;
int CurrentVacancy = 0;
Array1Based<TInterstitial, kMaxInterstitials> Interstitials;
int InterstitialCount = 0;
int CurrentInterstitial = 0;
int SiteSpacing = 20;
int Temperature = 100;
int EquilibriumVacancies = 0;
int EquilibriumInterstitials = 0;
int StepDelay = 0;
// Must stay unchanged while a defect is present: shifts are taken back by subtracting these same
// values, so a new set would leave atoms displaced.
TRelaxShifts RelaxShifts;
Array1Based<TCurvePoint, kCurvePoints> VacancyCurve;
int EquilibriumMarker = 1;
int CountMarker = 1;
int DislocationColumn = 0;
int DislocationEndRow = 0;

namespace {

int Sgn(int x) { return (x > 0) - (x < 0); }

TLatticeSite& Site(TSitePlace p) { return LatticeSites(p.I, p.J); }

// The shift pair of the neighbour at offset (dI, dJ) of a 5 x 5 block.
void ShiftOf(int dI, int dJ, int& sx, int& sy) {
  const TRelaxShifts& r = RelaxShifts;
  const int ai = std::abs(dI), aj = std::abs(dJ);
  // Absolute offsets choose the pair and the caller adds the direction. The diagonal (1, 1) must
  // be tested before the sum of 2, which then means (2, 0) or (0, 2). The last branch gets (1, 2)
  // and (2, 1).
  if (ai + aj == 1) {
    sx = r.NearX, sy = r.NearY;
  } else if (ai == 1 && aj == 1) {
    sx = r.DiagX, sy = r.DiagY;
  } else if (ai + aj == 2) {
    sx = r.FarX, sy = r.FarY;
  } else if (ai == 2 && aj == 2) {
    sx = r.FarDiagX, sy = r.FarDiagY;
  } else {
    sx = r.KnightX, sy = r.KnightY;
  }
}

void PutRestDot(TSitePlace p, int color) {
  const TNode& n = RestNodes[p.I][p.J];
  PutPixel(n.X, n.Y, color);
}

}  // namespace

// Shifts are whole pixels, so applying and taking back cancel exactly. With s = 20, A = 1 and f =
// 0.16, NearX is 3.2 rounded to 3 and FarX is 3 / 2 = 1, but KnightX is 1.6 rounded to 2 because
// it is halved before rounding.
TRelaxShifts ComputeRelaxShifts(int s, double A, double f) {
  TRelaxShifts r;
  r.NearX = int(Round(s * f));
  r.NearY = int(Round(s * A * f));
  r.DiagX = int(Round(s * f / std::sqrt(2.0)));
  r.DiagY = int(Round(s * A * f / std::sqrt(2.0)));
  r.FarX = r.NearX / 2;
  r.FarY = r.NearY / 2;
  r.FarDiagX = r.DiagX / 2;
  r.FarDiagY = r.DiagY / 2;
  r.KnightX = int(Round(s * f / 2));
  r.KnightY = int(Round(s * A * f / 2));
  return r;
}

// Starts a lesson from an undisturbed crystal at 100 K. It leaves VacancyCount and
// InterstitialCount alone, so resetting them is up to the caller, as SetUpClimb does for
// vacancies.
void InitDefectLattice(double Relaxation) {
  ClearDevice();
  SetBkColor(kBackgroundColor);
  for (int w : {1, 3, 17, 18}) SelectFramedWindow(w);
  SelectWindow(3);
  // The spacing divides the window by 22, which leaves room for 20 sites and a margin. With s =
  // 20, column 1 stands at x = 30 and column 20 at x = 410.
  const int s = std::min(WindowWidth / 22, int(Round(WindowHeight * ViewAspect)) / 22);
  SiteSpacing = s;
  // This resets the border rings as well. Their state becomes kAtomSite, which is what lets
  // StepVacancy accept a border site as a target and so lets vacancies leave.
  for (auto& column : LatticeSites.items)
    for (TLatticeSite& site : column) site = TLatticeSite{};
  for (int I = 1; I <= kLatticeSize; ++I)
    for (int J = 1; J <= kLatticeSize; ++J) {
      const TNode rest{I * s + s / 2, int(Round((J + 1) * s * ViewAspect))};
      RestNodes[I][J] = rest;
      LatticeSites(I, J).X = rest.X;
      LatticeSites(I, J).Y = rest.Y;
    }
  for (int k = 1; k <= kMaxVacancies; ++k) Vacancies[k] = TSitePlace{};
  // Zero switches off the pull of a dislocation in StepVacancy and matches no column in
  // CreateVacancy.
  DislocationColumn = 0;
  DislocationEndRow = 0;
  EquilibriumMarker = 1;
  CountMarker = 1;
  SetColor(kAtomColor);
  RelaxShifts = ComputeRelaxShifts(s, ViewAspect, Relaxation);
  for (int I = 1; I <= kLatticeSize; ++I)
    for (int J = 1; J <= kLatticeSize; ++J) DrawLatticeAtom(I, J);
  Temperature = 100;
  EquilibriumVacancies = 0;
  EquilibriumInterstitials = 0;
  Randomize();
}

void DrawAtomRing(int X, int Y, int Color) {
  // Only the outline is set, at most 4 pixels from the centre, so a dot at the centre survives
  // drawing and erasing.
  static constexpr int kRing[24][2] = {
      {-4, -1}, {-4, 0}, {-4, 1},  {4, -1}, {4, 0},  {4, 1},  {-3, -3}, {-3, -2},
      {-3, 2},  {-3, 3}, {3, -3},  {3, -2}, {3, 2},  {3, 3},  {-2, -3}, {-2, 3},
      {2, -3},  {2, 3},  {-1, -4}, {0, -4}, {1, -4}, {-1, 4}, {0, 4},   {1, 4},
  };
  for (const auto& d : kRing) PutPixel(X + d[0], Y + d[1], Color);
}

void DrawLatticeAtom(int I, int J) {
  // Border sites are never drawn.
  if (OutsideLattice(I, J)) return;
  const TLatticeSite& site = LatticeSites(I, J);
  // Vacant and removed sites draw nothing. An atom must therefore be erased before its state
  // changes, or its ring stays on the screen.
  if (site.State > 0) DrawAtomRing(site.X, site.Y, GetColor());
}

void DrawInterstitial(int Color) {
  SetColor(Color);
  const TInterstitial& a = Interstitials[CurrentInterstitial];
  DrawAtomRing(a.X, a.Y, Color);
}

void DrawInterstitialCorners(int K, int Color) {
  SetColor(Color);
  for (int k = 1; k <= 4; ++k) {
    const TSitePlace c = Interstitials[K].Corners[k];
    if (!OutsideLattice(c.I, c.J)) DrawLatticeAtom(c.I, c.J);
  }
}

// The centre site is left out, so callers draw or erase it themselves. Color stays the current
// colour afterwards, and StepVacancy relies on that when it draws the refilled site.
void DrawNeighbourhood(int I, int J, int Color) {
  SetColor(Color);
  for (int dI = -2; dI <= 2; ++dI)
    for (int dJ = -2; dJ <= 2; ++dJ)
      if ((dI != 0 || dJ != 0) && !OutsideLattice(I + dI, J + dJ)) DrawLatticeAtom(I + dI, J + dJ);
}

bool OutsideLattice(int I, int J) { return I < 1 || I > kLatticeSize || J < 1 || J > kLatticeSize; }

void RelaxAroundVacancy(int Sign, int I, int J) {
  if (I == 0 && J == 0) {
    I = Vacancies[CurrentVacancy].I;
    J = Vacancies[CurrentVacancy].J;
  }
  for (int dI = -2; dI <= 2; ++dI)
    for (int dJ = -2; dJ <= 2; ++dJ) {
      if (dI == 0 && dJ == 0) continue;
      // A block at the bottom border reaches beyond the array: no site there.
      if (J + dJ > kLatticeSize + 2) continue;
      int sx = 0, sy = 0;
      ShiftOf(dI, dJ, sx, sy);
      TLatticeSite& site = LatticeSites(I + dI, J + dJ);
      site.X -= Sgn(dI) * Sign * sx;
      site.Y -= Sgn(dJ) * Sign * sy;
    }
}

void RelaxAroundInterstitial(int Sign) {
  // Directions follow the corner numbers, from the upper left clockwise. Corners are pushed
  // outward, the opposite of the pull of a vacancy.
  static constexpr int kAway[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  TInterstitial& a = Interstitials[CurrentInterstitial];
  for (int k = 1; k <= 4; ++k) {
    TLatticeSite& corner = Site(a.Corners[k]);
    corner.X += Sign * kAway[k - 1][0] * RelaxShifts.DiagX;
    corner.Y += Sign * kAway[k - 1][1] * RelaxShifts.DiagY;
  }
}

void CentreInterstitial() {
  TInterstitial& a = Interstitials[CurrentInterstitial];
  int x = 0, y = 0;
  for (int k = 1; k <= 4; ++k) {
    x += Site(a.Corners[k]).X;
    y += Site(a.Corners[k]).Y;
  }
  // The four outward shifts add up to zero, so the centre is the same before and after relaxation.
  // The stored position also lets DrawInterstitial erase the ring where it was drawn, even if the
  // corners have moved since.
  a.X = x / 4;
  a.Y = y / 4;
}

// The shifts must already be taken back, because the place is lost here. Later entries move down
// one, so CurrentVacancy then names the next vacancy, or VacancyCount + 1 if the last one went.
void RemoveVacancy() {
  Site(Vacancies[CurrentVacancy]).State = kAtomSite;
  for (int k = CurrentVacancy; k < VacancyCount; ++k) Vacancies[k] = Vacancies[k + 1];
  --VacancyCount;
}

void RemoveInterstitial() {
  for (int k = CurrentInterstitial; k < InterstitialCount; ++k)
    Interstitials[k] = Interstitials[k + 1];
  --InterstitialCount;
}

void StepVacancy(int DI, int DJ) {
  if (DI == 0 && DJ == 0) {
    DI = int(Random(3)) - 1;
    DJ = int(Random(3)) - 1;
  }
  const int I = Vacancies[CurrentVacancy].I, J = Vacancies[CurrentVacancy].J;
  // Without a dislocation the distance counts as 15, which is beyond the capture range of 5, so
  // only the drift rules below apply.
  double dist = 15.0;
  if (DislocationEndRow > 0)
    dist = std::sqrt(double((DislocationColumn - I) * (DislocationColumn - I) +
                            (DislocationEndRow - J) * (DislocationEndRow - J)));
  TSitePlace target{I + DI, J + DJ};
  // Within the range the random step is replaced by one toward the end of the half-plane. With the
  // end at (10, 5), a vacancy at (8, 8) is about 3.6 away and goes to (9, 7).
  if (dist < 5) target = {I + Sgn(DislocationColumn - I), J + Sgn(DislocationEndRow - J)};
  if (VacancyCount < EquilibriumVacancies && dist >= 5) {
    // Too few vacancies: they stay inside.
    if (I < 6) target.I = I + 1;
    if (I > 15) target.I = I - 1;
    if (J < 6) target.J = J + 1;
    if (J > 15) target.J = J - 1;
  }
  // When the number equals the equilibrium, neither rule applies and the walk stays random, though
  // it may still cross the surface.
  if (VacancyCount > EquilibriumVacancies && dist >= 5) {
    // Too many: they drift out through the surface.
    if (I < 5) target.I = I - 1;
    if (I > 16) target.I = I + 1;
    if (J < 5) target.J = J - 1;
    if (J > 16) target.J = J + 1;
  }
  // A vacancy cannot enter a removed site and is sent one row down instead: from (9, 3) toward a
  // removed (10, 3) it goes to (9, 4).
  if (Site(target).State == kRemovedSite) target = {I, J + 1};
  // Covers a random step of (0, 0), whose target is the vacancy's own site, and a neighbour that
  // is already empty. Nothing has been drawn yet, so returning leaves the picture intact.
  if (Site(target).State <= kVacantSite) return;

  DrawNeighbourhood(I, J, kBackgroundColor);
  PutRestDot({I, J}, kBackgroundColor);
  RelaxAroundVacancy(-1, 0, 0);
  DrawNeighbourhood(I, J, kAtomColor);
  LatticeSites(I, J).State = kAtomSite;
  DrawLatticeAtom(I, J);
  SetColor(kBackgroundColor);
  // The atom at the target is erased while its state still says atom; after the state change this
  // call would draw nothing.
  DrawLatticeAtom(target.I, target.J);
  // The list entry changes only after the old shifts are taken back, and before RemoveVacancy or
  // the new relaxation, which both read the place from it.
  Vacancies[CurrentVacancy] = target;
  DrawNeighbourhood(target.I, target.J, kBackgroundColor);
  Site(target).State = kVacantSite;
  if (OutsideLattice(target.I, target.J)) {
    // The vacancy has left through the surface.
    DrawNeighbourhood(target.I, target.J, kAtomColor);
    // No shifts were applied at the border. The removal also sets the border site back to atom, so
    // later vacancies can leave there.
    RemoveVacancy();
  } else {
    RelaxAroundVacancy(1, 0, 0);
    DrawNeighbourhood(target.I, target.J, kAtomColor);
    PutRestDot(target, kEmptySiteColor);
  }
}

void StepInterstitial() {
  static constexpr TSitePlace kSteps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const TSitePlace d = kSteps[Random(4)];
  TInterstitial& a = Interstitials[CurrentInterstitial];
  Array1Based<TSitePlace, 4> corners;
  for (int k = 1; k <= 4; ++k) corners[k] = {a.Corners[k].I + d.I, a.Corners[k].J + d.J};
  // Squares are all the same size, so equal corners of the same number mean the same square. The
  // step is refused only when another interstitial atom already occupies it.
  for (int n = 1; n <= InterstitialCount; ++n)
    for (int k = 1; k <= 4; ++k)
      if (n != CurrentInterstitial && Interstitials[n].Corners[k] == corners[k]) return;

  DrawInterstitialCorners(CurrentInterstitial, kBackgroundColor);
  DrawInterstitial(kBackgroundColor);
  // The old corners must be relaxed back before they are replaced, since the shifts are found
  // through them. An atom that leaves the crystal then has no shifts left to undo.
  RelaxAroundInterstitial(-1);
  DrawInterstitialCorners(CurrentInterstitial, kAtomColor);
  a.Corners = corners;
  CentreInterstitial();
  for (int k = 1; k <= 4; ++k)
    if (OutsideLattice(corners[k].I, corners[k].J)) {
      // It has left the crystal.
      RemoveInterstitial();
      return;
    }
  DrawInterstitial(kInterstitialColor);
  DrawInterstitialCorners(CurrentInterstitial, kBackgroundColor);
  RelaxAroundInterstitial(1);
  DrawInterstitialCorners(CurrentInterstitial, kAtomColor);
}

void StepRandomDefect() {
  if (Random(5) > 0) {
    CurrentVacancy = int(Random(VacancyCount)) + 1;
    if (VacancyCount > 0) StepVacancy(0, 0);
  } else {
    CurrentInterstitial = int(Random(InterstitialCount)) + 1;
    if (InterstitialCount > 0) StepInterstitial();
  }
}

void CreateVacancy(int I, int J) {
  const bool surface = I == 0 && J == 0;
  TSitePlace p{I, J};
  TSitePlace inward{};
  if (surface) {
    const int P = int(Random(20)) + 1, side = int(Random(2)), axis = int(Random(2));
    if (axis == 0) {
      p = side == 0 ? TSitePlace{P, 1} : TSitePlace{P, kLatticeSize};
      inward = side == 0 ? TSitePlace{0, 1} : TSitePlace{0, -1};
    } else {
      p = side == 0 ? TSitePlace{1, P} : TSitePlace{kLatticeSize, P};
      inward = side == 0 ? TSitePlace{1, 0} : TSitePlace{-1, 0};
    }
    // A source in the dislocation's column or on an empty site creates nothing, and there is no
    // second try in this call.
    if (p.I == DislocationColumn) return;
    // Only a site that holds an atom gives a vacancy.
    if (Site(p).State != kAtomSite) return;
    Site(p).State = kVacantSite;
  } else {
    // Removed sites join the same list and count as free vacancies, which is why ClimbPass
    // compares VacancyCount with RemovedCount.
    Site(p).State = kRemovedSite;
  }
  assert(VacancyCount < kMaxVacancies);
  Vacancies[++VacancyCount] = p;
  CurrentVacancy = VacancyCount;
  SetColor(kBackgroundColor);
  // The state is no longer atom, so the ring is erased directly instead of through
  // DrawLatticeAtom.
  DrawAtomRing(Site(p).X, Site(p).Y, kBackgroundColor);
  DrawNeighbourhood(p.I, p.J, kBackgroundColor);
  RelaxAroundVacancy(1, 0, 0);
  PutRestDot(p, kEmptySiteColor);
  DrawNeighbourhood(p.I, p.J, kAtomColor);
  if (surface) {
    Delay(100);
    StepVacancy(inward.I, inward.J);
  }
}

void CreateFrenkelPair() {
  int VI = 0, VJ = 0;
  auto near_vacancy = [&] {
    for (int k = 1; k <= VacancyCount; ++k)
      if (std::abs(Vacancies[k].I - VI) <= 1 && std::abs(Vacancies[k].J - VJ) <= 1) return true;
    return false;
  };
  do {
    // Columns and rows 4..15 keep the square of the new interstitial atom within 2..17, inside the
    // crystal.
    VI = int(Random(12)) + 4;
    VJ = int(Random(12)) + 4;
  } while (near_vacancy());
  assert(VacancyCount < kMaxVacancies && InterstitialCount < kMaxInterstitials);
  ++VacancyCount;
  ++InterstitialCount;
  Vacancies[VacancyCount] = {VI, VJ};
  // Offsets from the vacancy to the upper left corner of the square. None of the four squares
  // contains the vacancy, so the pair does not recombine at once: for (10, 10) and offset (-2, -1)
  // the corners are (8, 9), (9, 9), (9, 10) and (8, 10).
  static constexpr TSitePlace kSquare[4] = {{-2, -1}, {0, -2}, {1, 0}, {-1, 1}};
  const TSitePlace corner = kSquare[Random(4)];
  const int a = VI + corner.I, b = VJ + corner.J;
  TInterstitial& atom = Interstitials[InterstitialCount];
  atom.Corners[1] = {a, b};
  atom.Corners[2] = {a + 1, b};
  atom.Corners[3] = {a + 1, b + 1};
  atom.Corners[4] = {a, b + 1};
  CurrentVacancy = VacancyCount;
  CurrentInterstitial = InterstitialCount;

  SetColor(kBackgroundColor);
  DrawLatticeAtom(VI, VJ);
  LatticeSites(VI, VJ).State = kVacantSite;
  PutRestDot({VI, VJ}, kEmptySiteColor);
  DrawNeighbourhood(VI, VJ, kBackgroundColor);
  RelaxAroundVacancy(1, 0, 0);
  DrawNeighbourhood(VI, VJ, kAtomColor);
  DrawInterstitialCorners(CurrentInterstitial, kBackgroundColor);
  RelaxAroundInterstitial(1);
  DrawInterstitialCorners(CurrentInterstitial, kAtomColor);
  CentreInterstitial();
  DrawInterstitial(kInterstitialColor);
}

void RecombineDefects() {
  for (int i = 1; i <= VacancyCount; ++i)
    for (int j = 1; j <= InterstitialCount; ++j)
      for (int k = 1; k <= 4; ++k) {
        // Both lists shrink inside the loops, so the indexes are checked again before a slot is
        // read.
        if (i > VacancyCount || j > InterstitialCount) continue;
        const TSitePlace p = Vacancies[i];
        if (!(Interstitials[j].Corners[k] == p)) continue;
        // The interstitial atom fills the vacancy.
        CurrentVacancy = i;
        CurrentInterstitial = j;
        DrawNeighbourhood(p.I, p.J, kBackgroundColor);
        PutRestDot(p, kBackgroundColor);
        RelaxAroundVacancy(-1, 0, 0);
        DrawNeighbourhood(p.I, p.J, kAtomColor);
        Site(p).State = kAtomSite;
        DrawLatticeAtom(p.I, p.J);
        // The corners are relaxed back only after the vacancy's shifts are gone and its site holds
        // an atom again, so all four corners are redrawn.
        DrawInterstitial(kBackgroundColor);
        DrawInterstitialCorners(j, kBackgroundColor);
        RelaxAroundInterstitial(-1);
        DrawInterstitialCorners(j, kAtomColor);
        RemoveVacancy();
        RemoveInterstitial();
      }
}

// At 100 K this gives 1 vacancy, 0 interstitial atoms and a delay of 741 ms; at 1300 K it gives
// 12, 2 and 20 ms. The numbers are overwritten, so ChangeClimbTemperature adds the removed sites
// again afterwards.
void ComputeEquilibrium() {
  const double T = Temperature;
  EquilibriumVacancies = int(Round(0.48 * std::exp(0.0025 * T)));
  EquilibriumInterstitials = int(Round(0.15 * std::exp(0.002 * T)));
  StepDelay = int(Round(1000 / std::exp(0.003 * T)));
}

// Leaves window 17 selected, so a caller must select window 3 before it draws atoms again.
void DrawTemperatureHeading() {
  SelectWindow(17);
  ClearViewPort();
  SetColor(kEmptySiteColor);
  OutTextCentred(2, "TEMPERATURA");
  OutTextCentred(4, StrInt(Temperature) + " K");
}

void PlayCaptureTone() {
  // Ten tones rise from 650 to 1100 Hz and last 1 to 10 ms, 55 ms together. The last one would go
  // on sounding without NoSound.
  for (int i = 1; i <= 10; ++i) {
    Sound(Word(600 + 50 * i));
    Delay(Word(i));
  }
  NoSound();
}

void StepPause() {
  // At 100 K the pause is 741 to 1481 ms. It is spent in steps of 1 ms so that a key is noticed
  // quickly.
  const int n = StepDelay + int(Random(StepDelay));
  for (int k = 0; k < n && !KeyPressed(); ++k) Delay(1);
}

void WaitForKeyLeftUnread() {
  while (!KeyPressed()) {
  }
}

bool AnswerTemperatureKey(unsigned char Key, void (*Change)(int Delta), int HelpPage) {
  constexpr int kMinTemperature = 50, kMaxTemperature = 1300, kTemperatureStep = 50;
  switch (Key) {
    case kKeyUp:
      // The limit is tested before the change. Starting from 100 K in steps of 50 K, the
      // temperature lands exactly on 50 and 1300 and does not pass them.
      if (Temperature < kMaxTemperature) Change(kTemperatureStep);
      break;
    case kKeyDown:
      if (Temperature > kMinTemperature) Change(-kTemperatureStep);
      break;
    case 'P':
    case 'p':
      WaitForKeyLeftUnread();
      break;
    case kKeyF1:
      CurrentWindow = 3;
      ShowHelp(HelpPage);
      break;
    case kKeyEsc:
      CloseGraph();
      // The graph is already closed here, so the caller must return without drawing.
      return false;
    default:
      break;
  }
  return true;
}
