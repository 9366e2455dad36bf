// The symmetry-elements lesson: two pages of elements in the right panel,
// a bar moved over them with the arrows and page keys, and the scene of the
// chosen element in the main window on Enter.
#include <array>
#include <iterator>

#include "lessons/symmetry/elements.h"
#include "lessons/symmetry/symmetry.h"
#include "platform/graph/graph.h"
#include "platform/rtl/rtl.h"

namespace symmetry_elements {

int MotifFirst = 0;
int SecondMotifFirst = 0;
Array1Based<double, 3> BallRadius;
Array1Based<double, 3> RadiusSetA;
Array1Based<double, 3> RadiusSetB;
double BallDepthFactor = 0.09;
int TrailRadius = 0;
TSavedArea SavedMotif1;
TSavedArea SavedMotif2;
bool ScenePhase = false;

namespace {

// Item codes in the order of the list.
constexpr int kCodes[] = {5,   7,   11,  12,  13,  14,  15,  19,  20,  21,  22,  23,  106, 107,
                          108, 109, 110, 111, 112, 113, 114, 115, 116, 120, 121, 122, 123, 124};

// Marks beside a row: a bar over a digit, or a small screw-axis digit.
enum class TMark { None, Overbar, Digit };

// col and row are character positions, turned into pixels when drawn. mark_col serves both kinds
// of mark, digit only TMark::Digit.
struct TListLine {
  int col, row, color;
  const char* text;
  TMark mark;
  int mark_col;
  int digit;
};

// The order digit stands at index 15 of each text; written from column 3 it lands in column 18,
// where page 1 puts the overbar of the inversion axes.
const char* const kAxisTexts[5] = {"jednokrotna    1", "dwukrotna      2", "tr\xa2jkrotna     3",
                                   "czterokrotna   4",
                                   "sze\x9e"
                                   "ciokrotna  6"};

// clang-format off
const TListLine kPage1[] = {
    {3, 1, 11, "ELEMENTY SYMETRII", TMark::None, 0, 0},
    {3, 5, 15, "\x88rodek symetrii 1", TMark::Overbar, 19, 0},
    {1, 7, 15, "P\x92" "aszcz. symetrii m", TMark::None, 0, 0},
    {4, 9, 12, "OSIE SYMETRII", TMark::None, 0, 0},
    {3, 17, 12, "OSIE INWERSYJNE", TMark::None, 0, 0},
};
// Selectable rows must stay at code - 100, because the bar is placed from the code alone: screw
// axes 106 to 116 in rows 6 to 16, glide planes 120 to 124 in rows 20 to 24.
const TListLine kPage2[] = {
    {0, 1, 11, "ELEMENTY SYMETRII C.D.", TMark::None, 0, 0},
    {5, 4, 12, "OSIE \x88RUBOWE", TMark::None, 0, 0},
    {3, 6, 15, "dwukrotna     2", TMark::Digit, 18, 1},
    {3, 7, 15, "tr\xa2jkrotna    3", TMark::Digit, 18, 1},
    {3, 8, 15, "tr\xa2jkrotna    3", TMark::Digit, 18, 2},
    {3, 9, 15, "czterokrotna  4", TMark::Digit, 18, 1},
    {3, 10, 15, "czterokrotna  4", TMark::Digit, 18, 2},
    {3, 11, 15, "czterokrotna  4", TMark::Digit, 18, 3},
    {3, 12, 15, "sze\x9e" "ciokrotna 6", TMark::Digit, 18, 1},
    {3, 13, 15, "sze\x9e" "ciokrotna 6", TMark::Digit, 18, 2},
    {3, 14, 15, "sze\x9e" "ciokrotna 6", TMark::Digit, 18, 3},
    {3, 15, 15, "sze\x9e" "ciokrotna 6", TMark::Digit, 18, 4},
    {3, 16, 15, "sze\x9e" "ciokrotna 6", TMark::Digit, 18, 5},
    {1, 18, 12, "P\x9c" "ASZCZYZNY \x88LIZGOWE", TMark::None, 0, 0},
    {6, 20, 15, "osiowa   a", TMark::None, 0, 0},
    {6, 21, 15, "osiowa   b", TMark::None, 0, 0},
    {6, 22, 15, "osiowa   c", TMark::None, 0, 0},
    {4, 23, 15, "diagonalna   n", TMark::None, 0, 0},
    {4, 24, 15, "diamentowa   d", TMark::None, 0, 0},
};
// clang-format on

int RowHeight() { return CharHeight + 5; }

bool HasPolishLetter(std::string_view s) {
  // The cast matters where char is signed: a byte such as 0xA2 would be negative there and never
  // reach 0x80.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

void WriteListLine(const TListLine& line) {
  SetColor(line.color);
  if (HasPolishLetter(line.text))
    WriteText("", line.col, line.row, line.color, line.text, 5);
  else
    WriteElementLine(line.col, line.row, line.text);
  if (line.mark == TMark::Overbar) DrawRowOverbar(line.mark_col, line.row);
  if (line.mark == TMark::Digit) PutRowDigit(line.digit, line.mark_col, line.row);
}

void StartListPage() {
  SelectWindow(2);
  SetBkColor(1);
  ClearViewPort();
  SetFillStyle(SolidFill, 4);
  Bar(0, 11, 176, 22);
}

// The bar over one list row: its rectangle on the screen and the plain row
// saved from under it.
struct TListBar {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  void* image = nullptr;

  // Computed from the present corners, so the image must be released before they change, or
  // FreeMem would get a size other than the one allocated.
  unsigned Size() const { return ImageSize(0, 0, x2 - x1, y2 - y1); }
  // GetImage and PutImage count from the viewport's corner, so this has to be active before Invert
  // or a PutImage at 0, 0.
  void Select() const { SetViewPort(x1, y1, x2, y2, ClipOn); }
  // Takes the row as it is and puts it back inverted.
  void Invert() const {
    GetImage(0, 0, x2 - x1, y2 - y1, image);
    PutImage(0, 0, image, NotPut);
  }
  // Clearing the pointer makes a repeated call harmless: Choose releases after a move key and
  // again when it next starts.
  void Release() {
    if (image) FreeMem(image, Size());
    image = nullptr;
  }
};

struct TElementList {
  int code = 5;
  unsigned char key = 0;
  TListBar bar;

  void Choose(int row);
  void Run();
};

bool IsListKey(unsigned char key) {
  switch (key) {
    case kKeyUp:
    case kKeyDown:
    case kKeyEnter:
    case kKeyEsc:
    case kKeyPgUp:
    case kKeyPgDn:
    case kKeyF1:
      return true;
    default:
      return false;
  }
}

void TElementList::Choose(int row) {
  bar.Release();
  const TWindowRect& w = WindowRects[2];
  bar.x1 = w.X1;
  bar.x2 = w.X2;
  // The text's row grid, begun 2 pixels higher: with a CharHeight of 8, row 5 covers y 63 to 74.
  // The window's Y1 is not added, so bar and text agree while window 2 starts at the top of the
  // screen.
  bar.y1 = RowHeight() * row - 2;
  bar.y2 = bar.y1 + 11;
  bar.Select();
  GetMem(bar.image, bar.Size());
  // On a plain row this saves the plain picture and shows its inverse. After Enter or F1 the row
  // is still inverted, so this call saves the inverse and shows the plain row, and the second call
  // below brings back the usual state.
  bar.Invert();
  // Back from a scene or the help the bar is still shown: take the plain
  // row again so that the screen shows one bar.
  if (key == kKeyEnter || key == kKeyF1) bar.Invert();
  do {
    key = GetKey();
  } while (!IsListKey(key));
  // A move key puts the plain row back before the bar or the page changes. After Enter, F1 or Esc
  // the image is kept: Run redraws the bar from it or frees it at the end.
  if (key == kKeyUp || key == kKeyDown || key == kKeyPgUp || key == kKeyPgDn) {
    bar.Select();
    PutImage(0, 0, bar.image, NormalPut);
    bar.Release();
  }
}

void TElementList::Run() {
  ClearDevice();
  for (int n : {1, 2, 3}) SelectFramedWindow(n);
  ShowElementListPage1();
  ShowStatus(ListKeysHint);
  code = 5;
  key = 0;
  do {
    Choose(code > 100 ? code - 100 : code);
    switch (key) {
      case kKeyEnter:
        bar.Select();
        // Leaves the row inverted on the screen, the state Choose expects when it is entered with
        // Enter or F1 as the last key.
        PutImage(0, 0, bar.image, NotPut);
        RunElementScene(code);
        break;
      case kKeyF1:
        CurrentWindow = 2;
        bar.Select();
        PutImage(0, 0, bar.image, NotPut);
        ShowHelp(15);
        key = kKeyF1;
        break;
      case kKeyEsc:
        break;
      default: {
        // A new page is drawn before the next Choose, which saves its row from the screen. After a
        // beep the code is unchanged, so the bar returns to the same row.
        const TListMove move = MoveInElementList(code, key);
        if (move.beep) ErrorBeep();
        if (move.page == 1) ShowElementListPage1();
        if (move.page == 2) ShowElementListPage2();
        code = move.code;
        break;
      }
    }
  } while (key != kKeyEsc);
  bar.Release();
}

}  // namespace

// Steps by position in kCodes, since the codes have gaps: Down from 15 gives 19. The page stays 0
// unless the move needs the other page drawn, as from 23 to 106. A code not in the list is treated
// as standing at the last item.
TListMove MoveInElementList(int code, unsigned char key) {
  const int count = int(std::size(kCodes));
  int at = 0;
  while (at < count - 1 && kCodes[at] != code) ++at;
  const bool page2 = code >= kFirstPageTwoCode;
  TListMove move{code, 0, false};
  switch (key) {
    case kKeyDown:
      if (at == count - 1) {
        move.beep = true;
      } else {
        move.code = kCodes[at + 1];
        if (!page2 && move.code >= kFirstPageTwoCode) move.page = 2;
      }
      break;
    case kKeyUp:
      if (at == 0) {
        move.beep = true;
      } else {
        move.code = kCodes[at - 1];
        if (page2 && move.code < kFirstPageTwoCode) move.page = 1;
      }
      break;
    case kKeyPgDn:
      // From page 1 this goes to the first item of page 2; on page 2 it goes to the last item,
      // with no redraw and no beep.
      move.code = page2 ? 124 : kFirstPageTwoCode;
      move.page = page2 ? 0 : 2;
      break;
    case kKeyPgUp:
      move.code = page2 ? 23 : 5;
      move.page = page2 ? 1 : 0;
      break;
    default:
      break;
  }
  return move;
}

void WriteElementLine(int Col, int Row, std::string_view S) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  OutTextXY(Col * CharWidth, Row * RowHeight(), S);
}

void DrawRowOverbar(int Col, int Row) {
  SetLineStyle(SolidLn, 0, NormWidth);
  // Two pixels above the top of the row's text, so the bar clears the digit below it.
  const int y = Row * RowHeight() - 2;
  Line(Col * CharWidth + 1, y, Col * CharWidth + 7, y);
}

void PutRowDigit(int N, int Col, int Row) {
  // The range test comes first so that DigitImages is indexed only with 1 to 9; a digit without an
  // image is skipped.
  if (N < 1 || N > 9 || !DigitImages[N]) return;
  PutImage(Col * CharWidth, Row * RowHeight() + 2, DigitImages[N], NormalPut);
}

void ShowElementListPage1() {
  StartListPage();
  for (const TListLine& line : kPage1) WriteListLine(line);
  for (int i = 0; i < 5; ++i) {
    // The row numbers equal the item codes: 11 to 15 for plain axes, 19 to 23 for the inversion
    // axes below.
    WriteListLine({3, 11 + i, 15, kAxisTexts[i], TMark::None, 0, 0});
    WriteListLine({3, 19 + i, 15, kAxisTexts[i], TMark::Overbar, 18, 0});
  }
  WriteText("c", 1, 27, 14,
            "c.d. poni\xa7"
            "ej!!!",
            5);
}

void ShowElementListPage2() {
  StartListPage();
  for (const TListLine& line : kPage2) WriteListLine(line);
}

void RunElementScene(int Code) {
  static constexpr int kAxisOrders[5] = {1, 2, 3, 4, 6};
  // Indexed by Code - 106, so the order must follow the rows of page 2: code 108 gives index 2,
  // the pair {3, 2}, shown in row 8.
  static constexpr int kScrews[11][2] = {{2, 1}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {4, 3},
                                         {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}};
  if (Code == 5) {
    ShowCentreScene();
  } else if (Code == 7) {
    ShowMirrorScene();
  } else if (Code >= 11 && Code <= 15) {
    ShowAxisScene(kAxisOrders[Code - 11], false);
  } else if (Code >= 19 && Code <= 23) {
    ShowAxisScene(kAxisOrders[Code - 19], true);
  } else if (Code >= 106 && Code <= 116) {
    ShowScrewScene(kScrews[Code - 106][0], kScrews[Code - 106][1]);
  } else if (Code >= 120 && Code <= 124) {
    ShowGlideScene(Code - 119);
  }
}

}  // namespace symmetry_elements

void RunSymmetryElementsLesson() {
  // The scenes' work points and connections must fit behind the model.
  if (FirstWorkPoint + 20 > kMaxPoints || FirstWorkConnection + 5 > kMaxConnections) return;
  symmetry_elements::TElementList list;
  list.Run();
}
