// The point-group tables: rows, element rows, the closure of every group and
// the group list's moves.
#include <cmath>
#include <set>

#include "lessons/kit/tests/kit_fixture.h"
#include "lessons/symmetry/pointgroups.h"

namespace {

// Checks the point-group tables three ways: chosen rows against literal values, every group for
// closure and for the elements it lists, and the group list by its key moves. LoadGroupRow decodes
// one row into the shared CurrentGroup variables, so it must run before a check reads them, and
// each call replaces the previous group. The operation lists count from 1, end at the first 0 and
// hold indices into SymmetryMatrices.
class PointGroupTables : public KitFixture {};

// Indexed by group number less one: kOrders[12] is 8 for group 13, whose row decodes to eight
// operations.
const int kOrders[kPointGroupCount] = {1, 2, 2, 2,  4, 4, 4,  8,  4,  4,  8,  8,  8,  8,  16, 3,
                                       6, 6, 6, 12, 6, 6, 12, 12, 12, 12, 24, 12, 24, 24, 24, 48};

// Searches by matrix value in the group loaded last. The bound of 49 covers the 48 operations of
// m3m and the 0 that ends them.
bool InGroup(const TMatrix& m) {
  for (int i = 1; i <= 49 && CurrentGroupOps[i] > 0; ++i)
    if (MatricesEqual(m, SymmetryMatrices[CurrentGroupOps[i]])) return true;
  return false;
}

TVector Times(const TMatrix& m, int u, int v, int w) {
  TVector r;
  TransformVector(m, TVector{{double(u), double(v), double(w)}}, r);
  return r;
}

bool Same(const TVector& a, double u, double v, double w) {
  return std::abs(a[1] - u) < 1e-4 && std::abs(a[2] - v) < 1e-4 && std::abs(a[3] - w) < 1e-4;
}

// Whether operation m is the element (U, V, W, Kind): an axis fixes its
// direction (an inversion axis reverses it) and has the trace of its order;
// a mirror (hkl) sends the row vector h to -h.
bool IsElement(const TMatrix& m, int u, int v, int w, int kind) {
  const double trace = m(1, 1) + m(2, 2) + m(3, 3);
  if (kind == kKindCentre) return MatricesEqual(m, TMatrix{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}});
  if (kind == kKindMirror) {
    TVector hm;
    // The indices multiply from the left, unlike in Times, because a plane transforms as a row
    // vector. In hexagonal axes (hkl) and the direction [hkl] are in general not perpendicular to
    // each other.
    for (int j = 1; j <= 3; ++j) hm[j] = u * m(1, j) + v * m(2, j) + w * m(3, j);
    // A 4-fold rotation also has trace 1, so the reversal of h is what singles out the mirror.
    return Same(hm, -u, -v, -w) && std::abs(trace - 1) < 1e-4;
  }
  const int n = std::abs(kind), sign = kind > 0 ? 1 : -1;
  // The trace does not depend on the choice of axes, so this also works for hexagonal matrices.
  // For kind -3, cos 120 = -0.5 gives a trace of 0, the same as for kind 3; only the reversed
  // direction tells the two apart.
  const double rotation_trace = 1 + 2 * std::cos(2 * 3.14159265358979 / n);
  return std::abs(trace - sign * rotation_trace) < 1e-4 &&
         Same(Times(m, u, v, w), sign * u, sign * v, sign * w);
}

}  // namespace

TEST(PointGroupRows, LoadAndDecodeRows) {
  LoadGroupRow(13);
  EXPECT_EQ(CurrentGroupList, "0103121327282932");
  EXPECT_EQ(CurrentGroupSymbol, " 4mm ");
  EXPECT_EQ(CurrentGroupSystem, "uk\x92. tetragonalny");
  // The closing 0 is compared too, since the loops over CurrentGroupOps stop on it.
  const int ops13[] = {1, 3, 12, 13, 27, 28, 29, 32, 0};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(CurrentGroupOps[i], ops13[i - 1]) << i;

  LoadGroupRow(2);
  EXPECT_EQ(CurrentGroupSymbol, "-1   ");
  EXPECT_EQ(CurrentGroupSystem, "uk\x92. tr\xa2jsko\x9eny  ");

  // m3m expands to the 48 cubic operations, written as the generation compares them.
  LoadGroupRow(32);
  ASSERT_EQ(CurrentGroupList.size(), 96u);
  // Each operation takes two characters, so number n starts at 2 * (n - 1): 9 and 10 are at offset
  // 16, 47 and 48 at 92.
  EXPECT_EQ(CurrentGroupList.substr(0, 8), "01 2 3 4");
  EXPECT_EQ(CurrentGroupList.substr(16, 4), " 910");
  EXPECT_EQ(CurrentGroupList.substr(92), "4748");
  EXPECT_EQ(CurrentGroupOps[48], 48);
  EXPECT_EQ(CurrentGroupOps[49], 0);
  EXPECT_EQ(CurrentGroupSymbol, " m3m ");

  struct Case {
    int row, u, v, w, kind;
  };
  const Case cases[] = {{1, 0, 0, 0, kKindCentre},
                        {2, 0, 0, 1, 1},
                        {9, -1, 1, 0, 2},
                        {19, 0, 0, 1, kKindMirror},
                        {27, 0, -1, 1, kKindMirror},
                        {33, 1, -1, 1, -3},
                        {38, 0, 0, 1, -6},
                        {41, -2, 1, 0, kKindMirror}};
  for (const Case& c : cases) {
    // 9 is not an expected value here, so an output left unwritten shows up even where 0 is
    // expected.
    int u = 9, v = 9, w = 9, kind = 9;
    DecodeElementRow(Byte(c.row), u, v, w, kind);
    EXPECT_EQ(kind, c.kind) << c.row;
    EXPECT_EQ(u, c.u) << c.row;
    EXPECT_EQ(v, c.v) << c.row;
    EXPECT_EQ(w, c.w) << c.row;
  }
}

TEST_F(PointGroupTables, EveryGroupIsClosedAndShowsOnlyItsOwnElements) {
  for (int g = 1; g <= kPointGroupCount; ++g) {
    LoadGroupRow(Byte(g));
    int order = 0;
    std::set<int> distinct;
    while (order < 49 && CurrentGroupOps[order + 1] > 0) distinct.insert(CurrentGroupOps[++order]);
    EXPECT_EQ(order, kOrders[g - 1]) << "group " << g;
    // A repeated operation would make the set smaller than the count.
    EXPECT_EQ(int(distinct.size()), order) << "group " << g;
    // A finite set of invertible matrices closed under multiplication holds the identity and all
    // inverses, so those need no check of their own.
    for (int i = 1; i <= order; ++i)
      for (int j = 1; j <= order; ++j) {
        TMatrix p;
        MultiplyMatrices(SymmetryMatrices[CurrentGroupOps[i]], SymmetryMatrices[CurrentGroupOps[j]],
                         p);
        EXPECT_TRUE(InGroup(p)) << "group " << g << ": " << int(CurrentGroupOps[i]) << " * "
                                << int(CurrentGroupOps[j]);
      }
    for (int s = 1; s <= kGroupElementSlots && GroupElementLists[g][s] > 0; ++s) {
      int u, v, w, kind;
      DecodeElementRow(GroupElementLists[g][s], u, v, w, kind);
      bool found = false;
      // One matching operation is enough. For a 4-fold axis either quarter turn passes, while the
      // half turn has trace -1 and does not.
      for (int i = 1; i <= order && !found; ++i)
        found = IsElement(SymmetryMatrices[CurrentGroupOps[i]], u, v, w, kind);
      EXPECT_TRUE(found) << "group " << g << ", element row " << int(GroupElementLists[g][s]);
    }
  }
}

TEST(PointGroupList, KeysMoveTheBarThroughBothPages) {
  struct Case {
    int code;
    unsigned char key;
    int to, page;
  };
  // A page of 0 means the move stays on the current page; 28 to 105 crosses to page 2, and back to
  // page 1.
  const Case cases[] = {
      {6, kKeyUp, 6, 0},       {6, kKeyDown, 7, 0},     {10, kKeyDown, 14, 0},
      {14, kKeyUp, 10, 0},     {20, kKeyDown, 24, 0},   {28, kKeyDown, 105, 2},
      {105, kKeyUp, 28, 1},    {111, kKeyDown, 115, 0}, {117, kKeyDown, 121, 0},
      {121, kKeyUp, 117, 0},   {123, kKeyDown, 127, 0}, {127, kKeyUp, 123, 0},
      {128, kKeyDown, 128, 0}, {12, kKeyPgDn, 105, 2},  {110, kKeyPgDn, 128, 0},
      {110, kKeyPgUp, 28, 1},  {20, kKeyPgUp, 6, 0},    {7, kKeyEnter, 7, 0},
  };
  for (const Case& c : cases) {
    const TGroupListMove m = MoveInGroupList(c.code, c.key);
    EXPECT_EQ(m.code, c.to) << c.code << " key " << int(c.key);
    EXPECT_EQ(m.page, c.page) << c.code << " key " << int(c.key);
  }
  // Walking down from the top reaches every group once, m3m first and 1 last.
  std::set<int> groups;
  int code = 6, steps = 0;
  for (;;) {
    groups.insert(GroupOfListCode(code));
    const int next = MoveInGroupList(code, kKeyDown).code;
    // The bottom row returns its own code, which ends the walk. Reaching 32 groups takes 31 moves,
    // so the limit of 40 only stops a walk that runs in circles.
    if (next == code || ++steps > 40) break;
    code = next;
  }
  EXPECT_EQ(GroupOfListCode(6), 32);
  EXPECT_EQ(GroupOfListCode(7), 31);
  EXPECT_EQ(GroupOfListCode(105), 15);
  EXPECT_EQ(GroupOfListCode(code), 1);
  EXPECT_EQ(groups.size(), 32u);
  // The set is sorted, so a code without a group, which gives 0 as 11 does, would come first here.
  EXPECT_EQ(*groups.begin(), 1);
  EXPECT_EQ(GroupOfListCode(11), 0);
}
