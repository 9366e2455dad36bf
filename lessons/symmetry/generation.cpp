// The point-group generation quiz: the user picks a symmetry axis along Z
// and up to two further elements; their operations are multiplied with each
// other until nothing new results, and the closed set is looked up among the
// 32 groups, whose stereogram is then shown with the verdict.
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "lessons/symmetry/pointgroups.h"

Array1Based<Byte, 50> GeneratedList;
Byte GeneratedCount = 0;
std::string GeneratedText;
Byte ChosenCount = 0;
Array1Based<Word, 3> ChosenRows;
Word ChoiceCursor = 1;

namespace {

constexpr Byte kEndMarker = 65;
// More operations than this can only be m3m.
constexpr int kLargestClosedSet = 24;

double Determinant(const TMatrix& m) {
  return m(1, 1) * (m(2, 2) * m(3, 3) - m(2, 3) * m(3, 2)) -
         m(1, 2) * (m(2, 1) * m(3, 3) - m(2, 3) * m(3, 1)) +
         m(1, 3) * (m(2, 1) * m(3, 2) - m(2, 2) * m(3, 1));
}

// Determinant and trace of an operation: they tell its kind (1, 2, 3, 4, 6,
// their inversions and the mirror) whatever axes it is written in.
std::pair<int, int> KindOf(int op) {
  const TMatrix& m = SymmetryMatrices[op];
  return {int(std::lround(Determinant(m))), int(std::lround(m(1, 1) + m(2, 2) + m(3, 3)))};
}

using TKindCounts = std::map<std::pair<int, int>, int>;

}  // namespace

void ResetGeneratedSet() {
  GeneratedList = {};
  GeneratedList[1] = 1;
  GeneratedList[2] = kEndMarker;
  GeneratedCount = 2;
}

void InsertGeneratedOp(Word N) {
  for (int i = 1; i <= GeneratedCount - 1; ++i) {
    if (GeneratedList[i] < N && N < GeneratedList[i + 1]) {
      for (int j = GeneratedCount; j >= i + 1; --j) GeneratedList[j + 1] = GeneratedList[j];
      GeneratedList[i + 1] = Byte(N);
      ++GeneratedCount;
      return;
    }
  }
}

Byte FindMatrixNumber(const TMatrix& M) {
  for (int k = kSymmetryMatrixCount; k >= 1; --k)
    if (MatricesEqual(M, SymmetryMatrices[k])) return Byte(k);
  return 0;  // no operation of the table: nothing is inserted
}

void MultiplyAndInsert(Byte I, Byte J) {
  TMatrix p;
  MultiplyMatrices(SymmetryMatrices[GeneratedList[I]], SymmetryMatrices[GeneratedList[J]], p);
  InsertGeneratedOp(FindMatrixNumber(p));
}

void CloseGeneratedSet() {
  int p = GeneratedCount - 1;
  for (int i = 2; i <= p; ++i)
    for (int j = 2; j <= p; ++j) MultiplyAndInsert(Byte(i), Byte(j));
  for (;;) {
    const int q = GeneratedCount - 1;
    for (int i = 2; i <= p; ++i)
      for (int j = p + 1; j <= q; ++j) MultiplyAndInsert(Byte(i), Byte(j));
    for (int i = p + 1; i <= q; ++i)
      for (int j = 2; j <= q; ++j) MultiplyAndInsert(Byte(i), Byte(j));
    p = q;
    if (GeneratedCount == p + 1 || GeneratedCount > kLargestClosedSet + 1) return;
  }
}

void BuildGeneratedText(std::string& S) {
  if (GeneratedCount > kLargestClosedSet + 1) {
    LoadGroupRow(kPointGroupCount);
    S = CurrentGroupList.substr(0, 96);
    return;
  }
  S = "01";
  for (int i = 2; i <= GeneratedCount - 1; ++i) {
    char two[4];
    std::snprintf(two, sizeof two, "%02d", GeneratedList[i]);
    S += two;
  }
}

int FindGroupOfSameKind() {
  if (GeneratedCount > kLargestClosedSet + 1) return kPointGroupCount;
  TKindCounts generated;
  for (int i = 1; i <= GeneratedCount - 1; ++i) ++generated[KindOf(GeneratedList[i])];
  for (int g = 1; g <= kPointGroupCount; ++g) {
    LoadGroupRow(Byte(g));
    TKindCounts row;
    for (int i = 1; i <= 49 && CurrentGroupOps[i] > 0; ++i) ++row[KindOf(CurrentGroupOps[i])];
    if (row == generated) return g;
  }
  return 0;
}

// --- Choice lists ---

namespace {

template <int N>
Array1Based<Word, kLongestChoiceList> Items(const Word (&items)[N]) {
  Array1Based<Word, kLongestChoiceList> list;
  for (int i = 0; i < N; ++i) list[i + 1] = items[i];
  return list;
}

}  // namespace

// clang-format off
const Array1Based<Array1Based<Word, kLongestChoiceList>, kChoiceListCount> GenChoiceMatrices = {{
    Items({1, 3, 50, 54, 12, 35, 49, 53}),
    Items({2, 26}),
    Items({2, 4, 5, 6, 7, 8, 9, 10, 11, 14, 16, 18, 20, 22, 24, 41, 43, 45, 47, 26, 27, 28, 29, 30,
           31, 32, 33, 34}),
    Items({2, 57, 6, 60, 61, 29, 63}),
    Items({2, 57, 58, 6, 59, 60, 9, 26, 61, 64, 29, 62, 63, 32}),
    Items({2, 60, 57, 6, 64, 62, 32}),
}};
const Array1Based<Array1Based<Word, kLongestChoiceList>, kChoiceListCount> GenChoiceRows = {{
    Items({2, 3, 35, 37, 12, 28, 36, 38}),
    Items({1, 19}),
    Items({1, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 31, 32, 33, 34, 19, 20, 21, 22, 23,
           24, 25, 26, 27}),
    Items({1, 5, 6, 4, 41, 22, 42}),
    Items({1, 5, 39, 6, 40, 4, 9, 19, 41, 21, 22, 20, 42, 25}),
    Items({1, 4, 5, 6, 21, 20, 25}),
}};
// clang-format on
const Array1Based<int, kChoiceListCount> GenChoiceLengths = {{8, 2, 28, 7, 14, 7}};

int ChoiceListAfter(int ZChoice) {
  static constexpr int kLists[8] = {2, 3, 4, 4, 3, 3, 5, 6};
  return ZChoice >= 1 && ZChoice <= 8 ? kLists[ZChoice - 1] : 0;
}

TToggle ToggleChosenOp(Word Op, Word Row, bool ZList) {
  if (ZList) ChosenCount = 0;
  int pos = 0;
  for (int i = 2; i <= GeneratedCount - 1; ++i)
    if (GeneratedList[i] == Op) pos = i;
  if (pos == 0) {
    if (ChosenCount >= 3) return TToggle::Refused;
    InsertGeneratedOp(Op);
    ++ChosenCount;
    ChosenRows[ChosenCount] = Row;
    return TToggle::Chosen;
  }
  for (int j = pos; j <= GeneratedCount - 1; ++j) GeneratedList[j] = GeneratedList[j + 1];
  --GeneratedCount;
  for (int k = 2; k <= ChosenCount; ++k) {
    if (ChosenRows[k] != Row) continue;
    for (int j = k; j < ChosenCount; ++j) ChosenRows[j] = ChosenRows[j + 1];
    --ChosenCount;
    break;
  }
  return TToggle::Unchosen;
}
