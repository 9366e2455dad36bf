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
#include "lessons/symmetry/symmetry.h"
#include "platform/graph/graph.h"
#include "platform/rtl/random.h"

// Runs a quiz in rounds: a target group is drawn, the chosen operations are collected in a sorted
// list, the list is closed under multiplication, and the result is matched with the group tables.
// The list, its count and the chosen rows are shared by all these steps, so a round has to reset
// them before the choice and close the set before turning it into text. Matching goes by exact
// text first and by the kinds of the operations second. The loaded group row is shared too and is
// overwritten by each table search, so the target's symbol is kept apart in the question.
Array1Based<Byte, 50> GeneratedList;
// Counts the end marker as well: the operations stand at 1..GeneratedCount - 1.
Byte GeneratedCount = 0;
std::string GeneratedText;
Byte ChosenCount = 0;
// Label rows of the chosen elements, not operation numbers; entry 1 belongs to the Z axis.
Array1Based<Word, 3> ChosenRows;
Word ChoiceCursor = 1;

namespace {

// Has to stay above every operation number: it closes the last gap in the sorted list, and a
// number at or above it would fit nowhere and be dropped.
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

// Leaves 1, 65 with a count of 2: the identity and the marker. Insertion needs both, since it only
// looks for a gap between two neighbours.
void ResetGeneratedSet() {
  GeneratedList = {};
  GeneratedList[1] = 1;
  GeneratedList[2] = kEndMarker;
  GeneratedCount = 2;
}

// Keeps the list strictly ascending. A number already present lies in no gap and is ignored, and
// so is 0, which is below the first entry. With 1, 2, 65 and N = 26 the gap is after position 2,
// and the list becomes 1, 2, 26, 65 with a count of 4.
void InsertGeneratedOp(Word N) {
  for (int i = 1; i <= GeneratedCount - 1; ++i) {
    if (GeneratedList[i] < N && N < GeneratedList[i + 1]) {
      // Runs from the tail down so that no entry is overwritten before it is copied; the marker
      // moves along.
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
  // Position 1 is skipped because products with the identity give nothing new. With the identity
  // alone p is 1, no loop runs and the set counts as closed at once.
  for (int i = 2; i <= p; ++i)
    for (int j = 2; j <= p; ++j) MultiplyAndInsert(Byte(i), Byte(j));
  for (;;) {
    const int q = GeneratedCount - 1;
    for (int i = 2; i <= p; ++i)
      for (int j = p + 1; j <= q; ++j) MultiplyAndInsert(Byte(i), Byte(j));
    for (int i = p + 1; i <= q; ++i)
      for (int j = 2; j <= q; ++j) MultiplyAndInsert(Byte(i), Byte(j));
    p = q;
    // Ends when the pass has inserted nothing after q was taken, or when the count, marker
    // included, goes past 25. The second exit leaves the list unfinished, so its users test for
    // that size before they read it.
    if (GeneratedCount == p + 1 || GeneratedCount > kLargestClosedSet + 1) return;
  }
}

// Writes the operations as two digits each in list order, so 1, 2, 26 gives 010226. The ascending
// order matters, because the text is compared whole with the table's. A set over the limit takes
// the first 96 characters of the last group's row, which is 48 operations.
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

// Compares how many operations of each kind two sets hold, so numbering and orientation play no
// part. Returns the first group with equal counts, or 0 when none has them; the size test comes
// first because an oversized list need not be complete.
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

// Moves a zero-based array to places 1..N. Shorter lists do not fill the table row, so readers
// must stop at GenChoiceLengths.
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
// Runs parallel to GenChoiceMatrices: the same place holds the operation in one table and its
// label row in the other. Item 2 of list 2, for instance, is operation 26 with row 19. A change to
// one table needs the same change in the other and in the lengths.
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

// Maps the item chosen in list 1 to the list offered next: item 3 leads to list 4, item 8 to list
// 6. Anything outside 1..8 gives 0, which is no list.
int ChoiceListAfter(int ZChoice) {
  static constexpr int kLists[8] = {2, 3, 4, 4, 3, 3, 5, 6};
  return ZChoice >= 1 && ZChoice <= 8 ? kLists[ZChoice - 1] : 0;
}

TToggle ToggleChosenOp(Word Op, Word Row, bool ZList) {
  if (ZList) ChosenCount = 0;
  int pos = 0;
  // The search starts after the identity. Choosing operation 1 as the Z axis therefore counts as a
  // choice and stores its row, though the insertion leaves the list as it was.
  for (int i = 2; i <= GeneratedCount - 1; ++i)
    if (GeneratedList[i] == Op) pos = i;
  if (pos == 0) {
    if (ChosenCount >= 3) return TToggle::Refused;
    InsertGeneratedOp(Op);
    ++ChosenCount;
    ChosenRows[ChosenCount] = Row;
    return TToggle::Chosen;
  }
  // Closes the gap and brings the marker down with the rest.
  for (int j = pos; j <= GeneratedCount - 1; ++j) GeneratedList[j] = GeneratedList[j + 1];
  --GeneratedCount;
  // Starts at 2 so that the Z axis keeps its entry.
  for (int k = 2; k <= ChosenCount; ++k) {
    if (ChosenRows[k] != Row) continue;
    for (int j = k; j < ChosenCount; ++j) ChosenRows[j] = ChosenRows[j + 1];
    --ChosenCount;
    break;
  }
  return TToggle::Unchosen;
}

// --- The quiz ---

void GenerateGroup() {
  SelectWindow(3);
  ClearViewPort();
  WriteText("c", 0, 8, 15, "PROSZ\x90 CHWIL\x90 ZACZEKA\x95", 2);
  SetColor(15);
  OutTextCentred(10, "PROGRAM GENERUJE ELEMENTY GRUPY SYMETRII");
  SetColor(10);
  OutTextCentred(15, "Grupa symetrii jest to grupa w sensie matematycznym.");
  // The literals are split because a hex escape takes in every hex digit that follows: the d of
  // the next piece would otherwise become part of the code.
  WriteText("c", 0, 17, 10,
            "Oznacza to mi\x91"
            "dzy innymi, \xa7"
            "e iloczyn dowolnych dw\xa2"
            "ch",
            2);
  WriteText("c", 0, 19, 10,
            "element\xa2w grupy jest tak\xa7"
            "e elementem grupy.",
            2);
  WriteText("c", 0, 21, 10,
            "Poprzez wzajemne mno\xa7"
            "enie kilku element\xa2w grupy",
            2);
  WriteText("c", 0, 23, 10, "mo\xa7na odtworzyc dan\x86 grup\x91 symetrii", 2);
  CloseGeneratedSet();
}

namespace {

constexpr int kGenerationHelp = 17;
constexpr int kAfterRightAnswerHelp = 19;

struct TQuestion {
  Word target_group = 1;
  std::string target_symbol;
  bool missed = false;
};

void WriteSymbolAtCell(int col, int row, const std::string& symbol) {
  if (!symbol.empty() && symbol[0] == '-') {
    OutTextAtCell(col, row, symbol.substr(1));
    OutTextXY(col * CharWidth, (row - 1) * LineHeight + 5, "-");
  } else {
    OutTextAtCell(col, row, symbol);
  }
}

// A missed question is asked again with the same target; only otherwise is a new group drawn, from
// 1 to kPointGroupCount.
void ShowTarget(TQuestion& q) {
  if (!q.missed) {
    Randomize();
    q.target_group = Word(Random(kPointGroupCount) + 1);
    LoadGroupRow(Byte(q.target_group));
    q.target_symbol = CurrentGroupSymbol;
  }
  SetFillStyle(SolidFill, 4);
  SelectWindow(3);
  ClearViewPort();
  Bar(ViewOriginX - 13 * CharWidth, 6 * LineHeight, ViewOriginX + 13 * CharWidth, 13 * LineHeight);
  WriteText("c", 0, 7, 11,
            "Spr\xa2"
            "buj wybra\x8d elementy",
            2);
  WriteText("c", 0, 9, 11, "kt\xa2re wygeneruj\x86 grup\x91", 2);
  SetColor(11);
  WriteSymbolAtCell(28, 11, q.target_symbol);
}

void DrawChoiceList(int n) {
  SelectWindow(2);
  ClearViewPort();
  if (n == 1) {
    WriteText("c", 0, 1, 12, "WYB\xa3R OSI Z", 2);
    WriteText("c", 0, 17, 12, "Nale\xa7y wybra\x8d o\x9e", 2);
    SetColor(12);
    OutTextCentred(18, "symetrii w kierunku Z");
    OutTextCentred(19, "oraz maksimum dwa");
    OutTextCentred(20, "dodatkowe elementy");
    WriteText("c", 0, 21, 12, "symetrii. Generuj\x86 one", 2);
    WriteText("c", 0, 22, 12, "pewn\x86 grup\x91 punktow\x86.", 2);
    WriteText("c", 0, 23, 12,
              "Spr\xa2"
              "buj wygenerowa\x8d",
              2);
    WriteText("c", 0, 24, 12, "konkretn\x86 grup\x91", 2);
  } else {
    WriteText("c", 0, 1, 12, "WYB\xa3R INNYCH ELEMENT\xa3W", 2);
  }
  // Item k stands on row row_base + k, so the longest list starts one row higher. ChooseGenerators
  // passes the same base to RunChoiceList, and the two must agree or bar and marks miss their
  // items.
  const int row_base = n == 3 ? 1 : 2;
  for (int k = 1; k <= GenChoiceLengths[n]; ++k) {
    int u = 0, v = 0, w = 0, kind = 0;
    DecodeElementRow(Byte(GenChoiceRows[n][k]), u, v, w, kind);
    DrawElementLabel(u, v, w, kind, k, row_base, 0);
  }
}

void ToggleChoice(int item, int row_base, int n) {
  SelectWindow(2);
  SetTextJustify(LeftText, TopText);
  const int y = (row_base + item) * 13;
  switch (ToggleChosenOp(GenChoiceMatrices[n][item], GenChoiceRows[n][item], n == 1)) {
    case TToggle::Chosen:
      SetColor(4);
      OutTextXY(16 * CharWidth, y, "\xb1");
      break;
    case TToggle::Unchosen:
      SetColor(15);
      OutTextXY(16 * CharWidth, y, "\xb1");
      break;
    case TToggle::Refused:
      break;
  }
}

// The bar over list n; Enter chooses, Space ends the list. In the Z-axis list
// the first Enter ends it (z_choice the item), and Space does nothing.
void RunChoiceList(int row_base, int n, int& z_choice) {
  const int length = GenChoiceLengths[n];
  int prev = 1;
  ChoiceCursor = 1;
  InvertListRow(1 + row_base, 2);
  LastKey = 0;
  for (;;) {
    // Inverting a row twice restores it. After a move this lights the new row and clears the old
    // one; at the end of the list, or after Enter, both calls hit the same row and the bar stays.
    if (LastKey == kKeyUp || LastKey == kKeyDown || LastKey == kKeyEnter) {
      InvertListRow(ChoiceCursor + row_base, 2);
      InvertListRow(prev + row_base, 2);
    }
    if (n == 1 && z_choice > 0) return;
    LastKey = GetKey();
    switch (LastKey) {
      case kKeyUp:
        prev = ChoiceCursor;
        if (ChoiceCursor > 1) --ChoiceCursor;
        break;
      case kKeyDown:
        prev = ChoiceCursor;
        if (ChoiceCursor < length) ++ChoiceCursor;
        break;
      case kKeyEnter:
        EscPressed = false;
        ToggleChoice(ChoiceCursor, row_base, n);
        prev = ChoiceCursor;
        if (n == 1) z_choice = ChoiceCursor;
        break;
      case kKeyF1:
        CurrentWindow = 2;
        prev = ChoiceCursor;
        ShowHelp(kGenerationHelp);
        break;
      case kKeyEsc:
        EscPressed = true;
        LastKey = 0;
        return;
      case ' ':
        if (n != 1) return;
        break;
      default:
        break;
    }
  }
}

void ChooseGenerators() {
  ChosenCount = 0;
  EscPressed = false;
  ShowStatus("Wyb\xa2r - \x18\x19 , akcept.-ENTER, koniec wyboru-SPACE, Help-F1, Stop-ESC");
  DrawChoiceList(1);
  int z_choice = 0;
  RunChoiceList(2, 1, z_choice);
  // Leaving here matters: without a Z choice there is no second list to draw.
  if (EscPressed) return;
  const int n = ChoiceListAfter(z_choice);
  DrawChoiceList(n);
  RunChoiceList(n == 3 ? 1 : 2, n, z_choice);
}

void ShowChosenElements() {
  SetColor(13);
  SelectWindow(3);
  OutTextAtCell(49, 1, "WYBRANO:");
  Array1Based<Word, 3> rows;
  int count = 0;
  for (int i = 1; i <= ChosenCount; ++i) {
    bool seen = false;
    for (int j = 1; j <= count; ++j) seen |= rows[j] == ChosenRows[i];
    if (!seen) rows[++count] = ChosenRows[i];
  }
  ChosenCount = Byte(count);
  for (int k = 1; k <= count; ++k) {
    ChosenRows[k] = rows[k];
    int u = 0, v = 0, w = 0, kind = 0;
    DecodeElementRow(Byte(rows[k]), u, v, w, kind);
    DrawElementLabel(u, v, w, kind, k, 1, 334);
  }
}

// The generated group's stereogram, the chosen elements and the verdict.
// Nothing when the set is no point group of the tables.
void ShowVerdict(TQuestion& q) {
  int group = 0;
  for (int g = 1; g <= kPointGroupCount && group == 0; ++g) {
    LoadGroupRow(Byte(g));
    if (CurrentGroupList == GeneratedText) group = g;
  }
  // The tables hold each group in one orientation; the kinds of its
  // operations tell the group in any other.
  const bool turned = group == 0;
  // Only a set that matched no row's text gets here, so the answer is right in any orientation as
  // long as the symbol agrees.
  if (turned) group = FindGroupOfSameKind();
  if (group == 0) return;
  // An oversized set is identified without loading a row, so the row is loaded here for every
  // path.
  LoadGroupRow(Byte(group));
  ShowGroupStereogram(Byte(group), 1000, kGenerationHelp);
  ShowChosenElements();
  double nz = 0;
  DrawDirectionPole(GroupDirMatrix, 0, 0, 1, 3, nz);
  DrawDirectionPole(GroupDirMatrix, 0, 1, 0, 3, nz);
  DrawDirectionPole(GroupDirMatrix, 1, 0, 0, 3, nz);
  SelectWindow(3);
  if (CurrentGroupSymbol == q.target_symbol) {
    PlaySuccessTune();
    SetColor(14);
    OutTextAtCell(2, 3, "BARDZO DOBRZE!!!");
    q.missed = false;
  } else {
    ErrorBeep();
    ErrorBeep();
    WriteText("", 2, 3, 14,
              "TO NIE JEST \xa1\x8f"
              "DANA GRUPA!!!",
              2);
    q.missed = true;
  }
  if (turned) WriteText("", 2, 44, 14, "Grupa w innej orientacji ni\xa7 na rysunku", 2);
}

}  // namespace

void RunPointGroupGenerationLesson() {
  SetUpGroupScreen();
  TQuestion q;
  for (;;) {
    ResetGeneratedSet();
    ShowTarget(q);
    ChooseGenerators();
    if (EscPressed) return;
    GenerateGroup();
    BuildGeneratedText(GeneratedText);
    SelectWindow(3);
    LastKey = 0;
    ShowVerdict(q);
    if (q.missed)
      ShowStatus(
          "Ponowna pr\xa2"
          "ba generowania - ENTER, Stop - Esc");
    else
      ShowStatus("Ponowny wyb\xa2r osi Z- ENTER, Help - F1, Stop - ESC");
    for (;;) {
      CurrentWindow = 3;
      LastKey = GetKey();
      if (LastKey == kKeyEnter) break;
      if (LastKey == kKeyEsc) return;
      if (LastKey == kKeyF1 && !q.missed) ShowHelp(kAfterRightAnswerHelp);
    }
  }
}
