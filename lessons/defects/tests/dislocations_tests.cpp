// The dislocation lessons: climb set-up, passes, captures, end and replay;
// slip columns after k presses.
#include <cmath>

#include "lessons/defects/defects.h"
#include "lessons/kit/tests/kit_fixture.h"
#include "platform/rtl/crt.h"

namespace {

using defects_internal::TClimbPass;

class Dislocations : public KitFixture {
 protected:
  // The ring of a site drawn in colour c: its left and right pixels.
  static bool RingAt(int x, int y, int c) {
    const TWindowRect& w = WindowRects[3];
    return Pixel(w.X1 + x - 4, w.Y1 + y) == c && Pixel(w.X1 + x + 4, w.Y1 + y) == c;
  }
  static bool SiteRing(int I, int J, int c) {
    return RingAt(LatticeSites(I, J).X, LatticeSites(I, J).Y, c);
  }
  // Every crystal site at rest plus the shifts of the vacancies and removed
  // sites of the list (f = 0.12: Near 2, Diag 2, Far 1, FarDiag 1, Knight 1).
  static void ExpectPositionsFromList(const std::vector<TSitePlace>& extra = {}) {
    static constexpr int kShift[3][3] = {{0, 2, 1}, {2, 2, 1}, {1, 1, 1}};
    std::vector<TSitePlace> defects(extra);
    for (int k = 1; k <= VacancyCount; ++k)
      if (LatticeSites(Vacancies[k].I, Vacancies[k].J).State != kAtomSite)
        defects.push_back(Vacancies[k]);
    for (int I = 1; I <= 20; ++I)
      for (int J = 1; J <= 20; ++J) {
        int x = RestNodes[I][J].X, y = RestNodes[I][J].Y;
        for (const TSitePlace& d : defects) {
          const int dI = I - d.I, dJ = J - d.J;
          if (std::abs(dI) > 2 || std::abs(dJ) > 2 || (dI == 0 && dJ == 0)) continue;
          const int m = kShift[std::abs(dI)][std::abs(dJ)];
          x -= ((dI > 0) - (dI < 0)) * m;
          y -= ((dJ > 0) - (dJ < 0)) * m;
        }
        ASSERT_EQ(LatticeSites(I, J).X, x) << I << "," << J;
        ASSERT_EQ(LatticeSites(I, J).Y, y) << I << "," << J;
      }
  }
};

}  // namespace

TEST_F(Dislocations, ClimbSetUpRemovesTheTopOfTheColumn) {
  defects_internal::SetUpClimb(0);
  const int C = DislocationColumn;
  EXPECT_GE(C, 6);
  EXPECT_LE(C, 14);
  EXPECT_EQ(DislocationEndRow, 5);
  EXPECT_EQ(defects_internal::RemovedCount, 4);
  ASSERT_EQ(VacancyCount, 4);
  for (int J = 1; J <= 4; ++J) {
    EXPECT_EQ(Vacancies[J], (TSitePlace{C, J}));
    EXPECT_EQ(LatticeSites(C, J).State, kRemovedSite);
  }
  EXPECT_EQ(EquilibriumVacancies, 1);
  ExpectPositionsFromList();
}

TEST_F(Dislocations, ClimbWithoutFreeVacanciesPausesAndCreatesNone) {
  defects_internal::SetUpClimb(10);
  // Before the first temperature change no vacancy is wanted: every pass
  // picks a removed site, and still pauses.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(defects_internal::ClimbPass(), TClimbPass::Paused);
  EXPECT_EQ(VacancyCount, 4);
}

TEST_F(Dislocations, ClimbCapturesElevenVacanciesThenEnds) {
  defects_internal::SetUpClimb(10);
  Temperature = 1300;
  ComputeEquilibrium();
  EquilibriumVacancies += defects_internal::RemovedCount;
  int captures = 0, passes = 0;
  TClimbPass pass = TClimbPass::Paused;
  while (pass != TClimbPass::Ended && passes < 200000) {
    const int removed = defects_internal::RemovedCount;
    pass = defects_internal::ClimbPass();
    ++passes;
    if (defects_internal::RemovedCount != removed) {
      ++captures;
      ASSERT_EQ(defects_internal::RemovedCount, removed + 1);
      EXPECT_EQ(LatticeSites(10, DislocationEndRow - 1).State, kRemovedSite);
    }
    ASSERT_LE(VacancyCount, kMaxVacancies);
    if (pass != TClimbPass::Ended && passes % 500 == 0) ExpectPositionsFromList();
  }
  ASSERT_EQ(pass, TClimbPass::Ended) << passes;
  EXPECT_EQ(captures, 11);
  EXPECT_EQ(defects_internal::RemovedCount, 15);
  EXPECT_EQ(DislocationEndRow, 16);
  for (int J = 1; J <= 15; ++J) EXPECT_EQ(LatticeSites(10, J).State, kRemovedSite) << J;
  EXPECT_EQ(LatticeSites(10, 16).State, kAtomSite);
  ExpectPositionsFromList();

  // The end: free vacancies filled, the climb replayed row by row.
  const uint64_t t0 = pc::NowMs();
  defects_internal::EndClimb();
  EXPECT_GE(pc::NowMs() - t0, 5000u + 3000u + 11 * 1000u);
  EXPECT_EQ(DislocationEndRow, 16);
  int free_vacancies = 0;
  for (int I = 1; I <= 20; ++I)
    for (int J = 1; J <= 20; ++J) free_vacancies += LatticeSites(I, J).State == kVacantSite;
  // Only the replayed sites of the column are empty now.
  EXPECT_EQ(free_vacancies, 11);
  std::vector<TSitePlace> replayed;
  for (int J = 5; J <= 15; ++J) {
    EXPECT_EQ(LatticeSites(10, J).State, kVacantSite);
    replayed.push_back({10, J});
  }
  // The removed sites 1..4 stay in the list; the filled ones shift nothing.
  for (int k = 1; k <= VacancyCount; ++k) {
    const TSitePlace v = Vacancies[k];
    if (v.I == 10 && v.J >= 5 && v.J <= 15) LatticeSites(v.I, v.J).State = kAtomSite;
  }
  ExpectPositionsFromList(replayed);
  // Yellow lines through columns 9, 11 and the half-plane below row 16.
  EXPECT_TRUE(SiteRing(9, 10, kAtomColor));
  const TWindowRect& w = WindowRects[3];
  const TLatticeSite& a = LatticeSites(9, 10);
  EXPECT_EQ(Pixel(w.X1 + a.X, w.Y1 + a.Y + 5), kInterstitialColor);
}

TEST_F(Dislocations, SlipMovesTheHalfPlaneOneColumnPerPress) {
  defects_internal::SetUpSlip();
  EXPECT_EQ(defects_internal::SlipPosition, 1);
  // The start: the half-plane in column 4 in yellow, column 1 empty above row 16.
  EXPECT_TRUE(SiteRing(4, 5, kInterstitialColor));
  EXPECT_FALSE(SiteRing(1, 5, kAtomColor));
  EXPECT_TRUE(SiteRing(1, 18, kAtomColor));
  EXPECT_EQ(LatticeSites(4, 16).State, kRemovedSite);
  for (int k = 1; k <= 14; ++k) {
    defects_internal::PressRight();
    const int column = k + 4;  // after step P = k + 1 it stands in P + 3
    EXPECT_EQ(defects_internal::SlipPosition, k + 1);
    for (int J : {1, 7, 13}) {
      EXPECT_TRUE(SiteRing(column, J, kInterstitialColor)) << k << " row " << J;
      EXPECT_TRUE(SiteRing(column - 1, J, kAtomColor)) << k << " row " << J;
    }
  }
  // The fifteenth press: the half-plane leaves, a step on the right surface.
  defects_internal::PressRight();
  EXPECT_EQ(defects_internal::SlipPosition, 16);
  for (int J : {1, 7, 13}) EXPECT_TRUE(SiteRing(18, J, kAtomColor)) << J;
  const int step_x = LatticeSites(20, 1).X + SiteSpacing;
  for (int J : {1, 8, 15}) EXPECT_TRUE(RingAt(step_x, LatticeSites(20, J).Y, kAtomColor)) << J;
  EXPECT_FALSE(RingAt(step_x, LatticeSites(20, 17).Y, kAtomColor));
  int yellow = 0;
  const TWindowRect& w = WindowRects[3];
  for (int y = w.Y1; y <= w.Y2; ++y)
    for (int x = w.X1; x <= w.X2; ++x) yellow += Pixel(x, y) == kInterstitialColor;
  EXPECT_EQ(yellow, 0);
  // Further presses change nothing.
  const std::vector<uint8_t> before = Screen();
  defects_internal::PressRight();
  EXPECT_EQ(Screen(), before);
}

TEST_F(Dislocations, SlipLessonAnswersRightAndEsc) {
  Keys({kRight, kRight, Ch('x'), kRight, kEsc});
  RunDislocationSlipLesson();
  EXPECT_EQ(defects_internal::SlipPosition, 4);
  EXPECT_EQ(LastKey, kKeyEsc);
}
