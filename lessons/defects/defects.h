// The defect lessons: a 20 x 20 two-dimensional crystal in window 3 with
// relaxation around vacancies and interstitial atoms, vacancy sources at the
// surface, Frenkel pairs and recombination driven toward the equilibrium
// numbers of the temperature; the point-defects lesson, the climb of an edge
// dislocation by vacancy capture and the slip of an edge dislocation.
#pragma once

#include <array>

#include "lessons/kit/lessonkit.h"

// --- The lattice ---

inline constexpr int kLatticeSize = 20;
inline constexpr int kMaxVacancies = 35;
inline constexpr int kMaxInterstitials = 5;
inline constexpr int kCurvePoints = 27;

// Palette numbers of the lattice.
inline constexpr int kBackgroundColor = 1;
inline constexpr int kEmptySiteColor = 11;
inline constexpr int kAtomColor = 12;
inline constexpr int kInterstitialColor = 14;

// State of a site.
inline constexpr int kRemovedSite = -1;
inline constexpr int kVacantSite = 0;
inline constexpr int kAtomSite = 1;

struct TLatticeSite {
  int X = 0;  // current screen position in window 3, relaxation included
  int Y = 0;
  int State = kAtomSite;
};

struct TSitePlace {
  int I = 0;
  int J = 0;
  bool operator==(const TSitePlace&) const = default;
};

struct TNode {
  int X = 0;
  int Y = 0;
};

// An interstitial atom in the middle of the square of its four corners: 1 the
// upper left, 2 upper right, 3 lower right, 4 lower left.
struct TInterstitial {
  Array1Based<TSitePlace, 4> Corners;
  int X = 0;
  int Y = 0;
};

// The crystal sites 1..20 and two rings of border sites that only collect
// relaxation shifts and steps across the surface; (I, J) is column, row.
struct TLatticeSites {
  std::array<std::array<TLatticeSite, 24>, 24> items{};
  TLatticeSite& operator()(int I, int J) { return items[size_t(I + 1)][size_t(J + 1)]; }
  const TLatticeSite& operator()(int I, int J) const { return items[size_t(I + 1)][size_t(J + 1)]; }
};

// Pixel shifts of the neighbours of a defect (relaxation).
struct TRelaxShifts {
  int NearX = 0, NearY = 0;
  int DiagX = 0, DiagY = 0;
  int FarX = 0, FarY = 0;
  int FarDiagX = 0, FarDiagY = 0;
  int KnightX = 0, KnightY = 0;
  bool operator==(const TRelaxShifts&) const = default;
};

struct TCurvePoint {
  int X = 0;
  int Y = 0;
  int N = 0;  // the vacancy number the point stands for
};

extern TLatticeSites LatticeSites;
extern Array1Based<Array1Based<TNode, kLatticeSize>, kLatticeSize> RestNodes;  // [I][J]
extern Array1Based<TSitePlace, kMaxVacancies> Vacancies;
extern int VacancyCount;
extern int CurrentVacancy;
extern Array1Based<TInterstitial, kMaxInterstitials> Interstitials;
extern int InterstitialCount;
extern int CurrentInterstitial;
extern int SiteSpacing;
extern int Temperature;  // kelvin
extern int EquilibriumVacancies;
extern int EquilibriumInterstitials;
extern int StepDelay;  // milliseconds
extern TRelaxShifts RelaxShifts;
extern Array1Based<TCurvePoint, kCurvePoints> VacancyCurve;
extern int EquilibriumMarker;
extern int CountMarker;
// The climb lesson's dislocation: its column and the row of the end atom of
// its extra half-plane; 0 when there is none.
extern int DislocationColumn;
extern int DislocationEndRow;

// Frames windows 1, 3, 17 and 18, lays out and draws the lattice and sets the
// shifts for the relaxation factor.
void InitDefectLattice(double Relaxation);
// The shifts of a site spacing s, the aspect A and relaxation factor f.
TRelaxShifts ComputeRelaxShifts(int s, double A, double f);
void DrawAtomRing(int X, int Y, int Color);
// The ring of a crystal site in the current colour when it holds an atom.
void DrawLatticeAtom(int I, int J);
void DrawInterstitial(int Color);
void DrawInterstitialCorners(int K, int Color);
void DrawNeighbourhood(int I, int J, int Color);
bool OutsideLattice(int I, int J);
// Sign 1 applies, -1 takes back the shifts of a vacancy at (I, J), or at the
// current vacancy when I and J are 0.
void RelaxAroundVacancy(int Sign, int I, int J);
void RelaxAroundInterstitial(int Sign);
void CentreInterstitial();
void RemoveVacancy();
void RemoveInterstitial();
// Moves the current vacancy by at most one site in each index; (0, 0) a
// random step.
void StepVacancy(int DI, int DJ);
void StepInterstitial();
// Four times in five a random step of a random vacancy, else of a random
// interstitial atom (nothing when there is none of the kind).
void StepRandomDefect();
// A removed site at (I, J), or with (0, 0) a vacancy from a surface source.
void CreateVacancy(int I, int J);
void CreateFrenkelPair();
void RecombineDefects();
void ComputeEquilibrium();
// Window 17 cleared and selected, the temperature at its top.
void DrawTemperatureHeading();
void PlayCaptureTone();
// A pause of StepDelay to twice StepDelay milliseconds that ends at a key.
void StepPause();
// Waits until a key is pressed and leaves it unread.
void WaitForKeyLeftUnread();
// Answers a key of the temperature lessons: Up and Down change the
// temperature by 50 K within 50..1300 K through Change, P pauses until the
// next key (left for the loop), F1 shows help page HelpPage; Esc closes the
// graph and gives False.
bool AnswerTemperatureKey(unsigned char Key, void (*Change)(int Delta), int HelpPage);

// --- Point-defects lesson ---

void DrawDefectPanel();
void ShowDefectCounts();
void DrawVacancyCurve();
void DrawCurveMarkers();
// The curve point of the equilibrium number and of the current number of
// vacancies; Previous when the number has no point.
int EquilibriumCurveIndex(int N, int Previous);
int CountCurveIndex(int N, int Previous);
void RunPointDefectsLesson();

// --- Dislocation lessons ---

void DrawClimbPanel();
void DrawClimbCaption();
// Lines through the neighbouring planes and the extra half-plane.
void DrawDislocationLines(int Color);
void RedrawDislocationColumns(int Color);
void ReplayClimb();
void DrawSavedSite(int X, int Y, int State);
void RunDislocationClimbLesson();
void RunDislocationSlipLesson();

namespace defects_internal {
// Removed sites of the climb's column: 4 at the start, one more per capture.
extern int RemovedCount;
// The climb's set-up with its half-plane in column C (0: a random column).
void SetUpClimb(int C);
enum class TClimbPass { Skipped, Paused, Ended };
// One pass of the climb when no key waits: whether a pause follows, or the
// end after the eleventh capture.
TClimbPass ClimbPass();
// The free vacancies filled, the lines shown, the replay.
void EndClimb();
// 1 after the slip's set-up, one more per Right press.
extern int SlipPosition;
void SetUpSlip();
void PressRight();
}  // namespace defects_internal
