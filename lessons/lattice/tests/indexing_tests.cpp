// The indexing lesson: random indices, grading, the direction path and block,
// the drawing order of the plane scene, and runs through its menu and quizzes.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/lattice/lattice.h"
#include "platform/rtl/crt.h"

using namespace indexing_internal;

namespace {

class Indexing : public KitFixture {
 protected:
  static pc::KeyStroke Minus() { return Ch('-'); }
  static constexpr pc::KeyStroke kF2{0, 0x3C};
};

int Gcd(int a, int b) { return b == 0 ? std::abs(a) : Gcd(b, a % b); }

}  // namespace

TEST_F(Indexing, RandomIndicesAreReducedInRangeAndNeverZero) {
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 600; ++i) {
    Delay(10);  // a new time of day, a new seed
    int h = 9, k = 9, l = 9;
    RandomIndices(h, k, l);
    ASSERT_FALSE(h == 0 && k == 0 && l == 0);
    ASSERT_TRUE(std::abs(h) <= 3 && std::abs(k) <= 3 && std::abs(l) <= 3) << h << k << l;
    ASSERT_EQ(Gcd(Gcd(h, k), l), 1) << h << k << l;
    seen.insert({h, k, l});
  }
  EXPECT_GT(seen.size(), 100u);
  EXPECT_TRUE(seen.count({0, 0, 1}) || seen.count({0, 0, -1}));
  EXPECT_TRUE(seen.count({-3, 2, -1}) || seen.count({3, -2, 1}) || seen.count({-1, 2, 3}));
}

TEST(IndexingAnswer, AReducedMultipleIsRightAndTheNegativeWrong) {
  const struct {
    int hkl[3], answer[3];
    bool right;
  } cases[] = {
      {{1, 2, 3}, {1, 2, 3}, true},   {{1, 2, 3}, {2, 4, 6}, true},
      {{1, 2, 3}, {3, 6, 9}, true},   {{1, 2, 3}, {-1, -2, -3}, false},
      {{0, 0, 1}, {0, 0, 7}, true},   {{-1, 1, 0}, {-2, 2, 0}, true},
      {{1, 0, 0}, {-1, 0, 0}, false}, {{1, 1, 0}, {1, 0, 1}, false},
      {{2, 1, 0}, {4, 2, 0}, true},   {{1, 2, 3}, {2, 4, 5}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsRightAnswer(c.hkl[0], c.hkl[1], c.hkl[2], c.answer[0], c.answer[1], c.answer[2]),
              c.right)
        << c.hkl[0] << c.hkl[1] << c.hkl[2] << " " << c.answer[0] << c.answer[1] << c.answer[2];
}

TEST(IndexingPath, OneNodeWhereThePathCrossesEachIntegerX) {
  auto node = [](const std::array<TPathNode, 4>& n, int i) {
    return std::vector<double>{n[size_t(i)].at[1], n[size_t(i)].at[2], n[size_t(i)].at[3]};
  };
  auto p = DirectionPathNodes(-2, 1, 0);
  EXPECT_FALSE(p[0].set);
  EXPECT_EQ(node(p, 1), (std::vector<double>{-2, 1, 0}));
  EXPECT_EQ(node(p, 2), (std::vector<double>{-1, 0.5, 0}));
  EXPECT_EQ(node(p, 3), (std::vector<double>{0, 0, 0}));
  p = DirectionPathNodes(3, 1, -2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(p[size_t(i)].set) << i;
  EXPECT_EQ(node(p, 0), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(node(p, 3), (std::vector<double>{3, 1, -2}));
  EXPECT_NEAR(p[1].at[2], 1.0 / 3, 1e-12);
  p = DirectionPathNodes(0, 2, 1);
  EXPECT_FALSE(p[0].set);
  EXPECT_FALSE(p[1].set);
  EXPECT_EQ(node(p, 2), (std::vector<double>{0, 2, 1}));
  EXPECT_EQ(node(p, 3), (std::vector<double>{0, 0, 0}));
  p = DirectionPathNodes(1, 0, 0);
  EXPECT_TRUE(p[0].set && p[1].set);
  EXPECT_FALSE(p[2].set || p[3].set);
}

TEST_F(Indexing, TheDirectionBlockShiftsToTheOctantOfTheIndicesAndBack) {
  const auto saved = Points;
  ShiftDirectionBlock(-2, 1, 0, +1);
  // x and z from -3 to 0, y from 0 to 3; the end point (-2, 1, 0) is a node.
  EXPECT_EQ(Points[144][1], -3);
  EXPECT_EQ(Points[144][2], 0);
  EXPECT_EQ(Points[144][3], -3);
  EXPECT_EQ(Points[207][1], 0);
  EXPECT_EQ(Points[207][2], 3);
  EXPECT_EQ(Points[207][3], 0);
  const TVector& end = Points[144 + 16 * 1 + 4 * 1 + 3];
  EXPECT_EQ(end[1], -2);
  EXPECT_EQ(end[2], 1);
  EXPECT_EQ(end[3], 0);
  // Layers stay ordered by x.
  EXPECT_LT(Points[159][1], Points[160][1]);
  // The y axis moves beyond the block, the others stay.
  EXPECT_EQ(Points[212][2], 4);
  EXPECT_EQ(Points[208][1], 1);
  EXPECT_EQ(Points[216][3], 1);
  ShiftDirectionBlock(-2, 1, 0, -1);
  for (int i = 144; i <= 219; ++i)
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(Points[i][k], saved[i][k]) << i << " " << k;
}

TEST(IndexingPlaneScene, WhatLiesBehindThePlaneAlongXIsDrawnFirst) {
  struct Case {
    int h, k, l;
    std::set<int> balls_before;  // balls drawn before the plane
  };
  std::set<int> back_layers, back_layer, on_axis{121, 130};
  for (int i = 117; i <= 134; ++i) back_layers.insert(i);
  for (int i = 117; i <= 125; ++i) back_layer.insert(i);
  const Case cases[] = {
      {-1, 0, 0, {}}, {-1, 1, 2, back_layer}, {0, 1, -1, on_axis}, {2, 0, 1, back_layers}};
  for (const Case& c : cases) {
    std::map<int, int> balls, lines;
    std::set<int> before;
    int planes = 0;
    for (const TSceneStep& s : PlaneSceneOrder(c.h, c.k, c.l)) {
      if (s.kind == TSceneStepKind::Plane) ++planes;
      for (int i = s.first; i <= s.last; ++i) {
        if (s.kind == TSceneStepKind::Balls) {
          ++balls[i];
          if (planes == 0) before.insert(i);
        }
        if (s.kind == TSceneStepKind::Connections) ++lines[i];
      }
    }
    EXPECT_EQ(planes, 1) << c.h;
    EXPECT_EQ(before, c.balls_before) << c.h << c.k << c.l;
    for (int i = 117; i <= 143; ++i) EXPECT_EQ(balls[i], 1) << c.h << " ball " << i;
    for (int i = 65; i <= 100; ++i) EXPECT_GE(lines[i], 1) << c.h << " line " << i;
  }
}

TEST_F(Indexing, MenuEndsBeepAndEscLeaves) {
  // Up on the first item and Down on the fourth beep; the bar stays.
  Keys({kUp, kDown, kDown, kDown, kDown, kEsc});
  RunIndexingLesson();
  EXPECT_EQ(LastKey, kKeyEsc);
  // The bar is on the fourth item: its band (y = 118..142) inverted.
  const TWindowRect& w = WindowRects[17];
  EXPECT_EQ(Pixel(w.X1 + 2, w.Y1 + 120), 15);  // background 0 inverted
  EXPECT_EQ(Pixel(w.X1 + 2, w.Y1 + 30), 0);
  EXPECT_EQ(CountTone(Tones(), 500), 40);
}

TEST_F(Indexing, PlaneOfIndicesOutOfRangeIsAskedAgainThenDrawn) {
  // (410) beeps twice and asks again; (111) is drawn; Esc in the next field ends.
  Keys(
      {kEnter, Ch('4'), Ch('1'), Ch('0'), kEnter, Ch('1'), Ch('1'), Ch('1'), kEnter, kEnter, kEsc});
  RunIndexingLesson();
  EXPECT_TRUE(EscPressed);
  EXPECT_GT(CountInWindow(3, 12), 1000);  // the plane and the balls' highlights
  EXPECT_GT(CountInWindow(3, 4), 2000);   // the balls
  EXPECT_GT(CountInWindow(3, 7), 500);    // the cell block
  EXPECT_EQ(CountTone(Tones(), 500), 40);
}

TEST_F(Indexing, DirectionSceneHighlightsTheEndNodeAndPutsTheBlockBack) {
  const auto saved = Points;
  Keys({kDown, kEnter, Minus(), Ch('2'), Ch('1'), Ch('0'), kEnter, kEsc});
  RunIndexingLesson();
  EXPECT_EQ(LastKey, kKeyEsc);
  for (int i = 144; i <= 219; ++i)
    for (int k = 1; k <= 3; ++k) ASSERT_EQ(Points[i][k], saved[i][k]) << i;
  // The end node (-2, 1, 0) is a cyan ball, the others red.
  auto near = [](const TScreenPoint& p, int c) {
    int n = 0;
    for (int y = -3; y <= 3; ++y)
      for (int x = -3; x <= 3; ++x)
        n += Pixel(WindowRects[3].X1 + p.X + x, WindowRects[3].Y1 + p.Y + y) == c;
    return n;
  };
  EXPECT_GT(near(ScreenPoints[144 + 16 * 1 + 4 * 1 + 3], 3), 10);
  EXPECT_EQ(near(ScreenPoints[144], 3), 0);
  EXPECT_GT(near(ScreenPoints[144], 4), 10);
  EXPECT_GT(CountInWindow(3, 14), 100);  // the axes
  EXPECT_GT(CountInWindow(3, 11), 100);  // the path
}

TEST_F(Indexing, RightAnswerPlaysTheTune) {
  SelectWindow(18);
  Keys({Ch('2'), Ch('4'), Ch('6'), kEnter});
  CheckIndexAnswer(1, 2, 3);
  EXPECT_EQ(CurrentWindow, 18);
  EXPECT_FALSE(EscPressed);
  const auto tones = Tones();
  EXPECT_TRUE(HasSuccessTune(tones));
  EXPECT_EQ(CountTone(tones, 500), 0);
}

TEST_F(Indexing, FromTheThirdMissTheHintIsOffered) {
  SelectWindow(18);
  const int hint_x = WindowRects[18].X1 + 12 * CharWidth + 2;
  const int hint_y =
      WindowRects[18].Y1 + (WindowRects[18].Y2 - WindowRects[18].Y1) - 3 * CharHeight - 5 + 5;
  // Three wrong answers (100), F2 takes the hint; a fourth, Enter declines it; then right.
  Keys({Ch('1'), kEnter, Ch('1'), kEnter, Ch('1'), kEnter, kF2, Ch('1'), kEnter, kEnter, Ch('1'),
        Ch('2'), Ch('3'), kEnter});
  CheckIndexAnswer(1, 2, 3);
  // The hint's digits 1, 2, 3 (their top rows 08, 18, 3C).
  EXPECT_EQ(Pixel(hint_x + 4, hint_y), 11);
  EXPECT_EQ(Pixel(hint_x + 8 + 3, hint_y), 11);
  EXPECT_EQ(Pixel(hint_x + 16 + 2, hint_y), 11);
  const auto tones = Tones();
  EXPECT_EQ(CountTone(tones, 500), 4 * 2 * 20);  // two error beeps per miss
  EXPECT_TRUE(HasSuccessTune(tones));
}

TEST_F(Indexing, EscInTheQuizEndsTheLessonWithoutTheTune) {
  Keys({kDown, kDown, kEnter, kEsc});
  RunIndexingLesson();
  EXPECT_TRUE(EscPressed);
  EXPECT_GT(CountInWindow(3, 4), 2000);  // the random plane's scene was drawn
  EXPECT_FALSE(HasSuccessTune(Tones()));
}

TEST_F(Indexing, APlaneParallelToXCutsItAtInfinity) {
  Keys({kEnter, Ch('0'), Ch('1'), Ch('0'), kEnter, kEsc});
  RunIndexingLesson();
  // The infinity image (row 2: 0E1C of 15 pixels) after "X:" on row 10 of window 18.
  const int x = WindowRects[18].X1 + 10 * CharWidth, y = WindowRects[18].Y1 + 10 * LineHeight;
  EXPECT_EQ(Pixel(x + 3, y + 2), 11);
  EXPECT_EQ(Pixel(x + 6, y + 2), 0);
  EXPECT_EQ(Pixel(x + 10, y + 2), 11);
  EXPECT_GT(CountInWindow(3, 12), 1000);  // the plane (010)
}

TEST_F(Indexing, TheDirectionQuizDrawsItsBlockAndGradesTheAnswer) {
  const auto saved = Points;
  Keys({kDown, kDown, kDown, kEnter, Ch('9'), Ch('8'), Ch('7'), kEnter, kEsc});
  RunIndexingLesson();
  EXPECT_TRUE(EscPressed);
  EXPECT_GT(CountInWindow(3, 14), 100);  // the axes of the direction block
  EXPECT_GT(CountInWindow(3, 3), 10);    // the end node
  for (int i = 144; i <= 219; ++i) ASSERT_EQ(Points[i], saved[i]) << i;
  const auto tones = Tones();
  EXPECT_EQ(CountTone(tones, 500), 2 * 20);  // one miss
  EXPECT_FALSE(HasSuccessTune(tones));
}
