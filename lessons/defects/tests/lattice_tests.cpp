// The defect lattice: shifts, equilibrium numbers, vacancy steps, the
// positions and lists after many random steps, recombination, the curve.
#include <cmath>
#include <set>
#include <utility>

#include "lessons/defects/defects.h"
#include "lessons/kit/tests/kit_fixture.h"
#include "platform/rtl/crt.h"

namespace {

class DefectLattice : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    InitDefectLattice(0.2);
    VacancyCount = 0;
    InterstitialCount = 0;
    RandSeed = 12345;
  }

  // A free vacancy at (I, J), relaxed, as the engine leaves one.
  static void PlaceVacancy(int I, int J) {
    LatticeSites(I, J).State = kVacantSite;
    Vacancies[++VacancyCount] = {I, J};
    CurrentVacancy = VacancyCount;
    RelaxAroundVacancy(1, 0, 0);
  }

  // Pixels of colour c in window 3.
  static int CountInLattice(int c) { return CountInWindow(3, c); }

  // Every crystal site at its rest position plus the shifts of the defects
  // in the lists; the lists hold exactly the empty sites, once each.
  static void ExpectConsistentLattice() {
    // Shift magnitudes by (|dI|, |dJ|) for f = 0.2 at s = 20: Near 4,
    // Diag 3, Far 2, FarDiag 1, Knight 2.
    static constexpr int kShift[3][3] = {{0, 4, 2}, {4, 3, 2}, {2, 2, 1}};
    std::set<std::pair<int, int>> listed;
    for (int k = 1; k <= VacancyCount; ++k) {
      const TSitePlace v = Vacancies[k];
      ASSERT_FALSE(OutsideLattice(v.I, v.J)) << k;
      EXPECT_TRUE(listed.insert({v.I, v.J}).second) << "listed twice: " << v.I << "," << v.J;
      EXPECT_EQ(LatticeSites(v.I, v.J).State, kVacantSite);
    }
    for (int I = -1; I <= 22; ++I)
      for (int J = -1; J <= 22; ++J) {
        const int state = LatticeSites(I, J).State;
        if (OutsideLattice(I, J)) {
          EXPECT_EQ(state, kAtomSite) << I << "," << J;
          continue;
        }
        if (state == kVacantSite) {
          EXPECT_TRUE(listed.count({I, J})) << I << "," << J;
        }
        int x = RestNodes[I][J].X, y = RestNodes[I][J].Y;
        for (int k = 1; k <= VacancyCount; ++k) {
          const int dI = I - Vacancies[k].I, dJ = J - Vacancies[k].J;
          if (std::abs(dI) > 2 || std::abs(dJ) > 2) continue;
          const int m = kShift[std::abs(dI)][std::abs(dJ)];
          x -= ((dI > 0) - (dI < 0)) * m;
          y -= ((dJ > 0) - (dJ < 0)) * m;
        }
        for (int n = 1; n <= InterstitialCount; ++n) {
          const TSitePlace c1 = Interstitials[n].Corners[1];
          if (I == c1.I || I == c1.I + 1) {
            if (J == c1.J || J == c1.J + 1) {
              x += I == c1.I ? -3 : 3;
              y += J == c1.J ? -3 : 3;
            }
          }
        }
        EXPECT_EQ(LatticeSites(I, J).X, x) << I << "," << J;
        EXPECT_EQ(LatticeSites(I, J).Y, y) << I << "," << J;
      }
    for (int n = 1; n <= InterstitialCount; ++n) {
      const auto& c = Interstitials[n].Corners;
      EXPECT_EQ(c[2], (TSitePlace{c[1].I + 1, c[1].J}));
      EXPECT_EQ(c[3], (TSitePlace{c[1].I + 1, c[1].J + 1}));
      EXPECT_EQ(c[4], (TSitePlace{c[1].I, c[1].J + 1}));
      for (int k = 1; k <= 4; ++k) EXPECT_FALSE(OutsideLattice(c[k].I, c[k].J));
    }
  }
};

}  // namespace

TEST(DefectShifts, RelaxShiftsOfBothFactors) {
  EXPECT_EQ(ComputeRelaxShifts(20, 1, 0.2), (TRelaxShifts{4, 4, 3, 3, 2, 2, 1, 1, 2, 2}));
  EXPECT_EQ(ComputeRelaxShifts(20, 1, 0.12), (TRelaxShifts{2, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
  // A taller pixel shortens the y shifts only.
  EXPECT_EQ(ComputeRelaxShifts(20, 0.5, 0.2), (TRelaxShifts{4, 2, 3, 1, 2, 1, 1, 0, 2, 1}));
}

TEST_F(DefectLattice, SetUpAtSiteSpacing20) {
  EXPECT_EQ(SiteSpacing, 20);
  EXPECT_EQ(RelaxShifts, (TRelaxShifts{4, 4, 3, 3, 2, 2, 1, 1, 2, 2}));
  EXPECT_EQ(RestNodes[1][1].X, 30);
  EXPECT_EQ(RestNodes[1][1].Y, 40);
  EXPECT_EQ(RestNodes[20][20].X, 410);
  EXPECT_EQ(RestNodes[20][20].Y, 420);
  EXPECT_EQ(Temperature, 100);
  EXPECT_EQ(CountInLattice(kAtomColor), 400 * 24);
  // The ring: open in the middle, 9 pixels wide, in window 3 at (2, 2).
  EXPECT_EQ(Pixel(2 + 30, 2 + 40), 0);
  EXPECT_EQ(Pixel(2 + 26, 2 + 40), kAtomColor);
  EXPECT_EQ(Pixel(2 + 34, 2 + 40), kAtomColor);
  EXPECT_EQ(Pixel(2 + 30, 2 + 36), kAtomColor);
  EXPECT_EQ(Pixel(2 + 25, 2 + 40), 0);
}

TEST_F(DefectLattice, EquilibriumNumbersAndPace) {
  struct Row {
    int T, vacancies, interstitials, delay_ms;
  };
  for (const Row& r :
       {Row{50, 1, 0, 861}, Row{100, 1, 0, 741}, Row{300, 1, 0, 407}, Row{500, 2, 0, 223},
        Row{700, 3, 1, 122}, Row{1000, 6, 1, 50}, Row{1200, 10, 2, 27}, Row{1300, 12, 2, 20}}) {
    Temperature = r.T;
    ComputeEquilibrium();
    EXPECT_EQ(EquilibriumVacancies, r.vacancies) << r.T;
    EXPECT_EQ(EquilibriumInterstitials, r.interstitials) << r.T;
    EXPECT_EQ(StepDelay, r.delay_ms) << r.T;
  }
}

TEST_F(DefectLattice, VacancyStepRules) {
  struct Case {
    const char* what;
    TSitePlace from;
    int DI, DJ;
    int equilibrium;
    TSitePlace to;  // (0, 0): the vacancy has left
  };
  const Case cases[] = {
      {"inside, at equilibrium", {10, 10}, 1, 0, 1, {11, 10}},
      {"diagonal", {10, 10}, -1, 1, 1, {9, 11}},
      {"too few: back inside", {3, 10}, -1, 0, 5, {4, 10}},
      {"too few: both axes", {17, 18}, 1, 1, 5, {16, 17}},
      {"too few: own axis only", {10, 3}, 1, -1, 5, {11, 4}},
      {"too many: outward", {3, 10}, 1, 0, 0, {2, 10}},
      {"too many: through the surface", {1, 10}, 1, 0, 0, {0, 0}},
      {"too many: not in the inner rows", {10, 10}, 0, 1, 0, {10, 11}},
  };
  for (const Case& c : cases) {
    InitDefectLattice(0.2);
    VacancyCount = 0;
    EquilibriumVacancies = c.equilibrium;
    PlaceVacancy(c.from.I, c.from.J);
    StepVacancy(c.DI, c.DJ);
    if (c.to == TSitePlace{}) {
      EXPECT_EQ(VacancyCount, 0) << c.what;
    } else {
      ASSERT_EQ(VacancyCount, 1) << c.what;
      EXPECT_EQ(Vacancies[1], c.to) << c.what;
      EXPECT_EQ(Pixel(2 + RestNodes[c.to.I][c.to.J].X, 2 + RestNodes[c.to.I][c.to.J].Y),
                kEmptySiteColor)
          << c.what;
    }
    EXPECT_EQ(LatticeSites(c.from.I, c.from.J).State, kAtomSite) << c.what;
    ExpectConsistentLattice();
  }
}

TEST_F(DefectLattice, VacancyBlockedByVacancyOrRemovedSite) {
  EquilibriumVacancies = 2;
  PlaceVacancy(10, 10);
  PlaceVacancy(11, 10);
  CurrentVacancy = 1;
  StepVacancy(1, 0);  // onto the other vacancy: stays
  EXPECT_EQ(Vacancies[1], (TSitePlace{10, 10}));
  // A removed site as target: the step goes to the site below instead.
  LatticeSites(9, 10).State = kRemovedSite;
  StepVacancy(-1, 0);
  EXPECT_EQ(Vacancies[1], (TSitePlace{10, 11}));
  LatticeSites(9, 10).State = kAtomSite;
  ExpectConsistentLattice();
}

TEST_F(DefectLattice, VacancyDrawnTowardTheHalfPlaneEnd) {
  DislocationColumn = 10;
  DislocationEndRow = 5;
  EquilibriumVacancies = 1;
  PlaceVacancy(12, 8);
  StepVacancy(1, 1);  // the random step gives way to the pull
  EXPECT_EQ(Vacancies[1], (TSitePlace{11, 7}));
  StepVacancy(1, 1);
  EXPECT_EQ(Vacancies[1], (TSitePlace{10, 6}));
  StepVacancy(1, 1);
  EXPECT_EQ(Vacancies[1], (TSitePlace{10, 5}));
}

TEST_F(DefectLattice, SurfaceSourceOnlyOnAnAtom) {
  // Every surface site empty or in the dislocation's column: no source gives a vacancy.
  for (int P = 1; P <= 20; ++P)
    for (TSitePlace p : {TSitePlace{P, 1}, TSitePlace{P, 20}, TSitePlace{1, P}, TSitePlace{20, P}})
      LatticeSites(p.I, p.J).State = kVacantSite;
  EquilibriumVacancies = 30;  // a vacancy would stay inside
  for (int n = 0; n < 20; ++n) CreateVacancy(0, 0);
  EXPECT_EQ(VacancyCount, 0);

  InitDefectLattice(0.2);
  VacancyCount = 0;
  RandSeed = 7;
  EquilibriumVacancies = 3;
  CreateVacancy(0, 0);
  ASSERT_EQ(VacancyCount, 1);
  // It has made its first step inward, off the surface.
  const TSitePlace v = Vacancies[1];
  EXPECT_TRUE(v.I > 1 && v.I < 20 && v.J > 1 && v.J < 20) << v.I << "," << v.J;
  ExpectConsistentLattice();
}

TEST_F(DefectLattice, ManyRandomStepsKeepPositionsListsAndScreen) {
  for (uint32_t seed : {1u, 99u, 2024u}) {
    InitDefectLattice(0.2);
    VacancyCount = 0;
    InterstitialCount = 0;
    RandSeed = seed;
    for (int step = 0; step < 4000; ++step) {
      // Swing the wanted numbers so that vacancies come in and go out.
      Temperature = (step / 500) % 2 ? 1300 : 300;
      ComputeEquilibrium();
      if (EquilibriumVacancies > VacancyCount && (Random(4) == 1 || VacancyCount == 0))
        CreateVacancy(0, 0);
      if (EquilibriumInterstitials > InterstitialCount && Random(4) == 1) {
        CreateFrenkelPair();
        const TSitePlace v = Vacancies[VacancyCount];
        ASSERT_TRUE(v.I >= 4 && v.I <= 15 && v.J >= 4 && v.J <= 15);
        for (int k = 1; k < VacancyCount; ++k)
          ASSERT_FALSE(std::abs(Vacancies[k].I - v.I) <= 1 && std::abs(Vacancies[k].J - v.J) <= 1);
      }
      StepRandomDefect();
      RecombineDefects();
      ASSERT_LE(VacancyCount, 14);
      ASSERT_LE(InterstitialCount, 2);
    }
    ExpectConsistentLattice();
    // The screen shows exactly the lattice: rings of the atoms and the
    // interstitials, a dot at every empty site.
    int atoms = 0;
    for (int I = 1; I <= 20; ++I)
      for (int J = 1; J <= 20; ++J) atoms += LatticeSites(I, J).State == kAtomSite;
    EXPECT_EQ(CountInLattice(kAtomColor), 24 * atoms) << seed;
    EXPECT_EQ(CountInLattice(kInterstitialColor), 24 * InterstitialCount) << seed;
    EXPECT_EQ(CountInLattice(kEmptySiteColor), VacancyCount) << seed;
  }
}

TEST_F(DefectLattice, FrenkelPairRecombines) {
  CreateFrenkelPair();
  ASSERT_EQ(VacancyCount, 1);
  ASSERT_EQ(InterstitialCount, 1);
  ExpectConsistentLattice();
  EXPECT_EQ(CountInLattice(kInterstitialColor), 24);
  // Step the vacancy onto the corner of the square beside it.
  const TSitePlace v = Vacancies[1];
  TSitePlace step{};
  for (int k = 1; k <= 4; ++k) {
    const TSitePlace c = Interstitials[1].Corners[k];
    if (std::abs(c.I - v.I) + std::abs(c.J - v.J) == 1) step = {c.I - v.I, c.J - v.J};
  }
  ASSERT_FALSE(step == TSitePlace{});
  EquilibriumVacancies = 1;
  StepVacancy(step.I, step.J);
  RecombineDefects();
  EXPECT_EQ(VacancyCount, 0);
  EXPECT_EQ(InterstitialCount, 0);
  ExpectConsistentLattice();
  EXPECT_EQ(CountInLattice(kAtomColor), 400 * 24);
  EXPECT_EQ(CountInLattice(kInterstitialColor), 0);
  EXPECT_EQ(CountInLattice(kEmptySiteColor), 0);
}

TEST_F(DefectLattice, StepPauseLastsOneToTwoDelaysAndEndsAtAKey) {
  StepDelay = 100;
  for (int n = 0; n < 5; ++n) {
    const uint64_t t0 = pc::NowMs();
    StepPause();
    const uint64_t t = pc::NowMs() - t0;
    EXPECT_GE(t, 100u);
    EXPECT_LT(t, 200u);
  }
  Keys({Ch('x')});
  const uint64_t t0 = pc::NowMs();
  StepPause();
  EXPECT_LT(pc::NowMs() - t0, 5u);
  EXPECT_TRUE(KeyPressed());  // the key stays for the lesson
}

TEST_F(DefectLattice, TemperatureKeysStayWithin50And1300Kelvin) {
  static int changed = 0;
  const auto change = [](int delta) { changed += delta; };
  Temperature = 1300;
  EXPECT_TRUE(AnswerTemperatureKey(kKeyUp, change, 20));
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(AnswerTemperatureKey(kKeyDown, change, 20));
  EXPECT_EQ(changed, -50);
  Temperature = 50;
  EXPECT_TRUE(AnswerTemperatureKey(kKeyDown, change, 20));
  EXPECT_EQ(changed, -50);
  EXPECT_TRUE(AnswerTemperatureKey(kKeyUp, change, 20));
  EXPECT_EQ(changed, 0);
  // The key that ends a pause stays for the lesson.
  Keys({Ch('x')});
  EXPECT_TRUE(AnswerTemperatureKey('p', change, 20));
  EXPECT_TRUE(KeyPressed());
}

TEST_F(DefectLattice, CurvePointsAndMarkerIndices) {
  DrawVacancyCurve();
  const int N[27] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2,  2,  3,  3, 3,
                     4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 11, 13, 15};
  for (int i = 1; i <= 27; ++i) EXPECT_EQ(VacancyCurve[i].N, N[i - 1]) << i;
  struct Case {
    int n, equilibrium, count;  // indices; 99 stands for the previous one kept
  };
  for (const Case& c : {Case{1, 5, 5}, Case{2, 11, 11}, Case{3, 14, 14}, Case{6, 20, 20},
                        Case{11, 25, 25}, Case{12, 26, 26}, Case{13, 26, 27}, Case{15, 27, 27},
                        Case{0, 99, 99}, Case{14, 99, 99}, Case{16, 99, 99}}) {
    EXPECT_EQ(EquilibriumCurveIndex(c.n, 99), c.equilibrium) << c.n;
    EXPECT_EQ(CountCurveIndex(c.n, 99), c.count) << c.n;
  }
  // The markers: yellow at the equilibrium point, light red at the count;
  // a count without a point keeps the old marker.
  EquilibriumVacancies = 6;
  VacancyCount = 3;
  DrawCurveMarkers();
  EXPECT_EQ(EquilibriumMarker, 20);
  EXPECT_EQ(CountMarker, 14);
  VacancyCount = 0;
  DrawCurveMarkers();
  EXPECT_EQ(CountMarker, 14);
  const TWindowRect& w = WindowRects[18];
  const TCurvePoint& e = VacancyCurve[20];
  const TCurvePoint& n = VacancyCurve[14];
  EXPECT_EQ(Pixel(w.X1 + e.X + 3, w.Y1 + e.Y), kInterstitialColor);
  EXPECT_EQ(Pixel(w.X1 + n.X + 2, w.Y1 + n.Y), kAtomColor);
}
