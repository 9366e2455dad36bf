// The symmetry-elements lesson: the list and its bar, the motif toolkit and
// one cycle of every scene.
#include <cmath>
#include <filesystem>
#include <iterator>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/symmetry/elements.h"
#include "lessons/symmetry/symmetry.h"
#include "platform/rtl/crt.h"

using namespace symmetry_elements;

namespace {

class SymmetryElements : public KitFixture {
 protected:
  // Pixels of colour c in the screen rectangle.
  static int Count(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == c;
    return n;
  }
  static int CountInWindow(int w, int c) {
    const TWindowRect& r = WindowRects[w];
    return Count(r.X1, r.Y1, r.X2, r.Y2, c);
  }
  // White pixels of the bar over list row `row` (an inverted row is mostly white).
  static int BarWhite(int row) {
    const int y1 = 13 * row - 2;
    return Count(WindowRects[2].X1, y1, WindowRects[2].X2, y1 + 11, 15);
  }
  static uint64_t Now() { return pc::TheMachine().clock.now_ms; }
  static constexpr pc::KeyStroke kPgUp{0, 0x49}, kPgDn{0, 0x51}, kSpace{' ', 0x39};
};

void ExpectNear(const TVector& p, const TVector& q, const char* what) {
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(p[i], q[i], 1e-6) << what << " [" << i << "]";
}

TVector Turned(const TVector& p, double deg) {
  const double a = deg * 3.14159265358979 / 180;
  return TVector{
      {p[1] * std::cos(a) - p[2] * std::sin(a), p[1] * std::sin(a) + p[2] * std::cos(a), p[3]}};
}

TVector Inverted(const TVector& p) { return TVector{{-p[1], -p[2], -p[3]}}; }

}  // namespace

TEST(SymmetryElementList, KeysMoveTheBarThroughBothPages) {
  struct Case {
    int code;
    unsigned char key;
    int to, page;
    bool beep;
  };
  const Case cases[] = {
      {5, kKeyDown, 7, 0, false},    {7, kKeyDown, 11, 0, false},    {14, kKeyDown, 15, 0, false},
      {15, kKeyDown, 19, 0, false},  {23, kKeyDown, 106, 2, false},  {116, kKeyDown, 120, 0, false},
      {124, kKeyDown, 124, 0, true}, {5, kKeyUp, 5, 0, true},        {7, kKeyUp, 5, 0, false},
      {19, kKeyUp, 15, 0, false},    {106, kKeyUp, 23, 1, false},    {120, kKeyUp, 116, 0, false},
      {12, kKeyPgDn, 106, 2, false}, {110, kKeyPgDn, 124, 0, false}, {21, kKeyPgUp, 5, 0, false},
      {110, kKeyPgUp, 23, 1, false}, {124, kKeyPgDn, 124, 0, false},
  };
  for (const Case& c : cases) {
    const TListMove m = MoveInElementList(c.code, c.key);
    EXPECT_EQ(m.code, c.to) << c.code << " key " << int(c.key);
    EXPECT_EQ(m.page, c.page) << c.code << " key " << int(c.key);
    EXPECT_EQ(m.beep, c.beep) << c.code << " key " << int(c.key);
  }
}

TEST_F(SymmetryElements, TheBarShowsOnceOnTheChosenRow) {
  struct Case {
    std::initializer_list<pc::KeyStroke> keys;
    int row;  // the row barred at the end
    int plain_row;
  };
  const Case cases[] = {
      {{kEsc}, 5, 7},
      {{kEnter, kEsc}, 5, 7},         // back from the centre scene
      {{kF1, kSpace, kEsc}, 5, 7},    // back from the help
      {{kDown, kDown, kEsc}, 11, 5},  // the bar left rows 5 and 7
      {{kDown, kEnter, kEsc}, 7, 5},  // back from the mirror scene
      {{kPgDn, kEsc}, 6, 5},          // page 2 on the screw axis 2 sub 1
      {{kPgDn, kPgDn, kEsc}, 24, 6},  // the d glide, without a redraw
      {{kPgDn, kUp, kEsc}, 23, 5},    // page 1 again on its last row
  };
  for (const Case& c : cases) {
    Keys(c.keys);
    RunSymmetryElementsLesson();
    EXPECT_GT(BarWhite(c.row), 1500) << c.row;
    EXPECT_LT(BarWhite(c.plain_row), 500) << c.plain_row;
  }
}

TEST_F(SymmetryElements, UpOnTheFirstRowBeepsAndOtherKeysAreIgnored) {
  // The error beep takes 820 ms.
  uint64_t start = Now();
  Keys({Ch('x'), kLeft, kDown, kEsc});
  RunSymmetryElementsLesson();
  EXPECT_LT(Now() - start, 820u);
  EXPECT_GT(BarWhite(7), 1500);
  start = Now();
  Keys({kUp, kEsc});
  RunSymmetryElementsLesson();
  EXPECT_GE(Now() - start, 820u);
  EXPECT_GT(BarWhite(5), 1500);
}

TEST_F(SymmetryElements, TheListPagesShowTheirMarks) {
  Keys({kEsc});
  RunSymmetryElementsLesson();
  const int x1 = WindowRects[2].X1, y1 = WindowRects[2].Y1;
  // The red title bar; the bar over the 1 of the centre (row 5, column 19)
  // and over the barred 3 (row 21, column 18).
  EXPECT_EQ(Count(x1, y1 + 11, x1 + 176, y1 + 22, 4) + Count(x1, y1 + 11, x1 + 176, y1 + 22, 11),
            177 * 12);
  for (auto [col, row] : {std::pair{19, 5}, std::pair{18, 21}})
    for (int x = 1; x <= 7; ++x)
      EXPECT_EQ(Pixel(x1 + col * 8 + x, y1 + row * 13 - 2), row == 5 ? 0 : 15) << row << " " << x;
  // Page 2: the small digit 2 of the screw axis 6 sub 2 (row 13, column 18).
  Keys({kPgDn, kEsc});
  RunSymmetryElementsLesson();
  const int dx = x1 + 18 * 8, dy = y1 + 13 * 13 + 2;
  EXPECT_EQ(Pixel(dx + 3, dy), 11);      // top row of the 2: 18
  EXPECT_EQ(Pixel(dx + 2, dy + 5), 11);  // bottom row: 3C
}

TEST_F(SymmetryElements, AMotifHasThreeBallsOnItsBase) {
  NextWorkPoint = FirstWorkPoint;
  Points[FirstWorkPoint] = TVector{{1, 2, 3}};
  double r2 = 0, r3 = 0;
  int first = 0;
  AddMotifPoints(FirstWorkPoint, 0.25, r2, r3, first);
  EXPECT_EQ(first, FirstWorkPoint + 1);
  EXPECT_EQ(NextWorkPoint, FirstWorkPoint + 3);
  EXPECT_NEAR(r2, 0.175, 1e-9);
  EXPECT_NEAR(r3, 0.1, 1e-9);
  ExpectNear(Points[first], TVector{{1, 2, 3}}, "ball 1");
  ExpectNear(Points[first + 1], TVector{{1, 2, 3 - 0.425}}, "ball 2");
  ExpectNear(Points[first + 2], TVector{{1, 2 - 0.24748737, 3 + 0.24748737}}, "ball 3");
  // No room left: nothing is written.
  NextWorkPoint = kMaxPoints - 2;
  AddMotifPoints(FirstWorkPoint, 0.25, r2, r3, first);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(NextWorkPoint, kMaxPoints - 2);
}

TEST_F(SymmetryElements, BallsOutsideThreeTo150PixelsHaveNoOutline) {
  ViewScale = 1;
  PerspDistance = 75;
  BallDepthFactor = 0;
  const int f = FirstWorkPoint;
  for (int k = 0; k < 3; ++k) {
    Points[f + k] = TVector{{double(k), 0, 0}};
    ScreenPoints[f + k] = TScreenPoint{320, 240};
  }
  struct Case {
    double r;
    bool outline;
  };
  for (const Case& c :
       {Case{2, false}, Case{3, true}, Case{20, true}, Case{150, true}, Case{151, false}}) {
    ClearDevice();
    BallRadius[1] = BallRadius[2] = BallRadius[3] = c.r;
    DrawMotif(f, false);
    // Ball 3 (brown, depth 2) is nearest: drawn last, its outline yellow.
    EXPECT_EQ(Pixel(320, 240), 6) << c.r;
    EXPECT_EQ(Count(0, 0, 639, 479, 14) > 0, c.outline) << c.r;
    EXPECT_EQ(Count(0, 0, 639, 479, 6) > 0, true) << c.r;
  }
}

TEST_F(SymmetryElements, ASavedMotifAreaComesBackAndIsFreed) {
  ClearDevice();
  SelectWindow(3);
  ViewScale = 100;
  PerspDistance = 75;
  BallDepthFactor = 0.09;
  ViewOriginX = ViewOriginY = 200;
  NextWorkPoint = FirstWorkPoint;
  Points[FirstWorkPoint] = TVector{{1, 0, 0}};
  BallRadius[1] = 0.25;
  int f = 0;
  AddMotifPoints(FirstWorkPoint, 0.25, BallRadius[2], BallRadius[3], f);
  ProjectPoints(pkObliqueX, f, f + 2);
  const auto before = Screen();
  const auto mem = MemAvail();
  TSavedArea saved;
  DrawMotifSaved(f, true, saved);
  EXPECT_NE(Screen(), before);
  EXPECT_LT(MemAvail(), mem);
  RestoreSavedArea(saved);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(MemAvail(), mem);
  EXPECT_EQ(saved.Image, nullptr);
}

TEST_F(SymmetryElements, AScrewMotifPastTheTopComesBackFourLower) {
  const int f = FirstWorkPoint;
  for (int k = 0; k < 3; ++k) Points[f + k] = TVector{{0.8, 0, 2.1 - k}};
  LiftScrewMotif(f);
  EXPECT_NEAR(Points[f][3], 2.1 + 1.0 / 6 - 4, 1e-9);
  EXPECT_NEAR(Points[f + 2][3], 0.1 + 1.0 / 6 - 4, 1e-9);
  LiftScrewMotif(f);
  EXPECT_NEAR(Points[f][3], 2.1 + 2.0 / 6 - 4, 1e-9);
}

TEST_F(SymmetryElements, AGlidePathPastTheCellJumpsBackWithItsMotif) {
  const int f = FirstWorkPoint;
  struct Case {
    int kind;
    TVector p, after;
  };
  const Case cases[] = {
      {1, {{1.9, 0.5, 0.5}}, {{-0.1, 0.5, 0.5}}}, {1, {{1.8, 0.5, 0.5}}, {{1.8, 0.5, 0.5}}},
      {2, {{0.5, 1.9, 0.5}}, {{0.5, -0.1, 0.5}}}, {3, {{0.5, 0.5, 1.9}}, {{0.5, 0.5, -0.1}}},
      {4, {{2.2, 2.2, 0.5}}, {{0.2, 0.2, 0.5}}},  {5, {{1.9, 2.1, 0.5}}, {{1.9, 2.1, 0.5}}},
      {5, {{2.2, 2.2, 0.5}}, {{0.2, 0.2, 0.5}}},
  };
  for (const Case& c : cases) {
    TVector p = c.p;
    Points[f] = c.p;
    WrapGlidePath(c.kind, p, f);
    ExpectNear(p, c.after, "path");
    ExpectNear(Points[f], c.after, "motif");
  }
}

TEST_F(SymmetryElements, EachSceneMovesItsMotifsAndLeavesItsKeyForTheList) {
  const TVector small{{0.6, 0.7, 1.7}};  // point 34
  // A key waiting at the start stops a scene at its first key test: after
  // one cycle, the axis scenes after their turn.
  struct Case {
    int code;
    TVector ball1, ball1_second;  // ball 1 of each motif at the end
    bool check_second;
  };
  const Case cases[] = {
      {5, Inverted(small), {}, false},
      {7, {{0.6, 0.7, -1.7}}, {{-0.5, -0.8, 1.2}}, true},
      {11, small, {}, false},
      {12, Turned(small, 180), {}, false},
      {13, Turned(small, 120), {}, false},
      {14, Turned(small, 90), Turned(TVector{{0.7, -0.6, -0.2}}, 90), true},
      {15, Turned(small, 60), {}, false},
      {20, Turned(small, 180), {}, false},
      {23, Turned(small, 60), {}, false},
      {106, {{-0.8, 0, -0.5}}, {{-0.8, 0, 1.5}}, true},  // 2 sub 1: half a turn, t/2 up
      {111, Turned(TVector{{0.8, 0, 0}}, 90), {}, false},
      {116, Turned(TVector{{0.8, 0, -1.5 + 10.0 / 6}}, 60), {}, false},
      {120, {{1.2, -0.5, 0.6}}, {}, false},         // a: by a/2, mirrored in (010)
      {121, {{0.5, 1.2, -0.5}}, {}, false},         // b: by b/2, mirrored in (001)
      {122, {{0.5, -0.5, 1.2}}, {}, false},         // c: by c/2, mirrored in (010)
      {123, {{1, 1, -0.5}}, {{2, 2, -0.5}}, true},  // n: by (a + b)/2, mirrored in (001)
      {124, {{0.7, 1.3, 0.5}}, {}, false},          // d: by (a + b)/4, mirrored in (1-10)
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.code);
    Keys({kEsc});
    ClearDevice();
    const auto mem = MemAvail();
    RunElementScene(c.code);
    const int f = FirstWorkPoint;
    const int motif = c.code >= 120 ? (c.code == 123 ? f + 15 : f + 13) : f + 1;
    EXPECT_EQ(MotifFirst, motif) << what;
    EXPECT_EQ(SecondMotifFirst, motif + 3) << what;
    ExpectNear(Points[MotifFirst], c.ball1, what.c_str());
    if (c.check_second) ExpectNear(Points[SecondMotifFirst], c.ball1_second, what.c_str());
    // The mirror and glide scenes draw the mirrored motifs of odd cycles dashed.
    if (c.code == 7 || c.code >= 120) {
      EXPECT_TRUE(ScenePhase) << what;
    }
    // The balls are drawn in window 3 only; the saved areas are freed.
    EXPECT_GT(CountInWindow(3, 4), 50) << what;
    EXPECT_GT(CountInWindow(3, 2), 10) << what;
    EXPECT_EQ(CountInWindow(2, 4) + CountInWindow(2, 2), 0) << what;
    EXPECT_EQ(MemAvail(), mem) << what;
    // The key that stopped the scene is still waiting.
    ASSERT_TRUE(KeyPressed()) << what;
    EXPECT_EQ(GetKey(), kKeyEsc) << what;
  }
}

TEST_F(SymmetryElements, RepeatedScenesBuildTheirWorkPointsAfresh) {
  // The d glide twelve times, then the centre: the motifs stay where the
  // first run put them.
  Keys({kPgDn, kPgDn, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter,
        kEnter, kEnter, kEnter, kEsc});
  RunSymmetryElementsLesson();
  EXPECT_EQ(MotifFirst, FirstWorkPoint + 13);
  EXPECT_EQ(SecondMotifFirst, FirstWorkPoint + 16);
  EXPECT_EQ(NextWorkPoint, FirstWorkPoint + 18);
  Keys({kEnter, kEnter, kEnter, kEsc});
  RunSymmetryElementsLesson();
  EXPECT_EQ(MotifFirst, FirstWorkPoint + 1);
  EXPECT_EQ(SecondMotifFirst, FirstWorkPoint + 4);
}
