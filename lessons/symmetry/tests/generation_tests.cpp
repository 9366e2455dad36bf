// The generation quiz's closure: named cases, every offered choice against a
// brute-force closure, groups in another orientation, and the choice state.
#include <set>
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/symmetry/pointgroups.h"

namespace {

class Generation : public KitFixture {
 protected:
  // Closes the set of the given operations and returns its text.
  static std::string Generate(std::initializer_list<int> ops) {
    ResetGeneratedSet();
    for (int op : ops) InsertGeneratedOp(Word(op));
    CloseGeneratedSet();
    std::string text;
    BuildGeneratedText(text);
    return text;
  }
  // The row whose operation text equals text, 0 for none.
  static int RowOf(const std::string& text) {
    for (int g = 1; g <= kPointGroupCount; ++g) {
      LoadGroupRow(Byte(g));
      if (CurrentGroupList == text) return g;
    }
    return 0;
  }
};

// Every product of the set until nothing new appears, with no shortcut.
std::set<int> BruteClosure(std::vector<int> ops) {
  std::set<int> set(ops.begin(), ops.end());
  set.insert(1);
  for (bool grew = true; grew;) {
    grew = false;
    const std::vector<int> now(set.begin(), set.end());
    for (int a : now)
      for (int b : now) {
        TMatrix p;
        MultiplyMatrices(SymmetryMatrices[a], SymmetryMatrices[b], p);
        int k = 0;
        for (int i = 1; i <= kSymmetryMatrixCount && k == 0; ++i)
          if (MatricesEqual(p, SymmetryMatrices[i])) k = i;
        EXPECT_GT(k, 0) << a << " * " << b << " is no table operation";
        grew |= k > 0 && set.insert(k).second;
      }
  }
  return set;
}

}  // namespace

TEST_F(Generation, NamedChoicesGiveTheirGroups) {
  struct Case {
    std::initializer_list<int> ops;
    int group;
  };
  const Case cases[] = {
      {{1}, 1},           // 1 alone
      {{2}, 2},           // 1 with the centre
      {{26}, 4},          // 1 with the mirror (001)
      {{12, 26}, 11},     // 4/m
      {{49, 57}, 26},     // 622
      {{3, 18}, 28},      // 23
      {{12, 18}, 31},     // 432, closed without the shortcut
      {{12, 18, 2}, 32},  // m3m through the shortcut
      {{53, 2}, 23},      // -6 with the centre: 6/m
  };
  for (const Case& c : cases) {
    const std::string text = Generate(c.ops);
    EXPECT_EQ(RowOf(text), c.group) << text;
  }
  EXPECT_EQ(Generate({1}), "01");
  EXPECT_EQ(GeneratedCount, 2);
  EXPECT_EQ(Generate({12, 26}), "0102031213263536");
  Generate({12, 18});
  EXPECT_EQ(GeneratedCount, 25);
}

TEST_F(Generation, GroupsInAnotherOrientationAreKnownByTheirKinds) {
  // 2 along Z with 2 along [110]: 222 turned by 45 degrees; -4 with it: -42m turned.
  struct Case {
    std::initializer_list<int> ops;
    const char* text;
    int group;
  };
  const Case cases[] = {{{3, 6}, "01030609", 6}, {{35, 6}, "0103060927283536", 14}};
  for (const Case& c : cases) {
    EXPECT_EQ(Generate(c.ops), c.text);
    EXPECT_EQ(RowOf(c.text), 0);
    EXPECT_EQ(FindGroupOfSameKind(), c.group) << c.text;
  }
  // No two groups have the same kinds of operations.
  for (int g = 1; g <= kPointGroupCount; ++g) {
    LoadGroupRow(Byte(g));
    ResetGeneratedSet();
    for (int i = 1; i <= 49 && CurrentGroupOps[i] > 0; ++i) InsertGeneratedOp(CurrentGroupOps[i]);
    if (g == kPointGroupCount) GeneratedCount = 49;
    EXPECT_EQ(FindGroupOfSameKind(), g);
  }
}

TEST_F(Generation, EveryOfferedChoiceClosesAsTheBruteForceDoes) {
  int unmatched = 0;
  for (int z = 1; z <= 8; ++z) {
    const int list = ChoiceListAfter(z);
    const int n = GenChoiceLengths[list];
    const int zop = GenChoiceMatrices[1][z];
    for (int a = 0; a <= n; ++a)
      for (int b = a + 1; b <= n + 1; ++b) {
        std::vector<int> ops = {zop};
        if (a > 0) ops.push_back(GenChoiceMatrices[list][a]);
        if (b <= n) ops.push_back(GenChoiceMatrices[list][b]);
        ResetGeneratedSet();
        for (int op : ops) InsertGeneratedOp(Word(op));
        CloseGeneratedSet();
        const std::set<int> brute = BruteClosure(ops);
        std::string text;
        const bool big = GeneratedCount > 25;
        if (big) {
          EXPECT_EQ(brute.size(), 48u) << z << " " << a << " " << b;
        } else {
          const std::set<int> got(&GeneratedList[1], &GeneratedList[1] + GeneratedCount - 1);
          EXPECT_EQ(got, brute) << z << " " << a << " " << b;
        }
        const int kind = FindGroupOfSameKind();
        BuildGeneratedText(text);
        const int row = RowOf(text);
        EXPECT_GT(kind, 0) << "no group of the kinds of " << text;
        if (row > 0) {
          EXPECT_EQ(kind, row) << text;
        }
        unmatched += row == 0;
      }
  }
  EXPECT_GT(unmatched, 0);  // some choices give a group in another orientation
}

TEST_F(Generation, ChoosingAndUnchoosingElements) {
  ResetGeneratedSet();
  ChosenCount = 0;
  EXPECT_EQ(ToggleChosenOp(12, 12, true), TToggle::Chosen);  // 4 along Z
  EXPECT_EQ(ToggleChosenOp(26, 19, false), TToggle::Chosen);
  EXPECT_EQ(ToggleChosenOp(2, 1, false), TToggle::Chosen);
  EXPECT_EQ(ChosenCount, 3);
  EXPECT_EQ(ToggleChosenOp(18, 15, false), TToggle::Refused);  // a third further element
  EXPECT_EQ(ToggleChosenOp(26, 19, false), TToggle::Unchosen);
  EXPECT_EQ(ChosenCount, 2);
  EXPECT_EQ(ChosenRows[2], 1);
  EXPECT_EQ(ToggleChosenOp(18, 15, false), TToggle::Chosen);
  std::string text;
  BuildGeneratedText(text);
  EXPECT_EQ(text, "01021218");
  // The 1-fold axis adds no operation but counts as the Z axis.
  ResetGeneratedSet();
  EXPECT_EQ(ToggleChosenOp(1, 2, true), TToggle::Chosen);
  EXPECT_EQ(ChosenCount, 1);
  EXPECT_EQ(GeneratedCount, 2);
}
