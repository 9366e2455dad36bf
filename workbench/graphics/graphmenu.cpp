// Choose polls the keyboard and the mouse without waiting. Each pass reads
// the mouse once, then the keyboard; a key read in a pass decides it, so a
// click and a key in one pass act as the key.
#include "workbench/graphics/graphmenu.h"

#include <algorithm>

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"

namespace {

constexpr char kEnter = 13;
constexpr char kEsc = 27;
// Scan codes of the extended keys Choose answers.
constexpr int kScanHome = 71, kScanUp = 72, kScanLeft = 75, kScanRight = 77, kScanEnd = 79,
              kScanDown = 80, kScanCtrlEnd = 117;

}  // namespace

// Must run before Add, which stores into the array allocated here; items from an earlier use are
// dropped with it. An AFixedWidth of 0 makes each button as wide as its caption.
void TGraphMenu::Init(int AMargin, int AHeight, int AFixedWidth) {
  Count = 0;
  Step = 1;
  Margin = AMargin;
  Height = AHeight;
  FixedWidth = AFixedWidth;
  Items = std::make_unique<Array1Based<std::unique_ptr<TGraphMenuItem>, kGraphMenuSize>>();
}

void TGraphMenu::Add(int I, int X, int Y, Byte TextColor, Byte BackColor, Byte SelTextColor,
                     Byte SelBackColor, std::string_view Caption) {
  if (Count >= kGraphMenuSize) return;
  auto item = std::make_unique<TGraphMenuItem>();
  *item = TGraphMenuItem{X, Y, true, TextColor, BackColor, SelTextColor, SelBackColor, Caption};
  (*Items)[I] = std::move(item);
  ++Count;
}

void TGraphMenu::Disable(int I) {
  if (I >= 1 && I <= Count) Item(I).Enabled = false;
}

// Applies to the Up and Down keys only; Left and Right go to the next enabled neighbour.
void TGraphMenu::SetStep(int N) { Step = std::clamp(N, 1, kGraphMenuSize); }

int TGraphMenu::CaptionWidth(int I) {
  return FixedWidth != 0 ? FixedWidth : 8 * int(Item(I).Caption.size());
}

void TGraphMenu::Draw(int I, bool selected) {
  if (I < 1 || I > Count || !Item(I).Enabled) return;
  const TGraphMenuItem& item = Item(I);
  const int saved_color = GetColor();
  SetColor(selected ? item.SelTextColor : item.TextColor);
  SetFillStyle(SolidFill, selected ? item.SelBackColor : item.BackColor);
  // The pointer is hidden while the button is painted, so that it neither gets overwritten nor
  // leaves its old background behind.
  if (MousePresent) MouseHide();
  CurWidth = CaptionWidth(I);
  Bar(item.X - Margin, item.Y - Margin, item.X + CurWidth + Margin, item.Y + Height + Margin);
  OutTextFont(item.X, item.Y, item.Caption);
  if (MousePresent) MouseShow();
  SetColor(saved_color);
}

void TGraphMenu::DrawItem(int I) { Draw(I, false); }
void TGraphMenu::DrawSelected(int I) { Draw(I, true); }

void TGraphMenu::DrawRange(int First, int Last) {
  for (int i = First; i <= Last; ++i) DrawItem(i);
}

// The margins count as part of the button, edges included. The loop runs on after a hit, so where
// buttons overlap the highest index wins; 0 means no enabled button was hit.
int TGraphMenu::ButtonAt(int x, int y, int First, int Last) {
  int found = 0;
  for (int i = First; i <= Last; ++i) {
    const TGraphMenuItem& item = Item(i);
    if (!item.Enabled) continue;
    const int w = CaptionWidth(i);
    if (item.X - Margin <= x && x <= item.X + w + Margin && item.Y - Margin <= y &&
        y <= item.Y + Height + Margin)
      found = i;
  }
  return found;
}

// Searches from one end to the other, both included, downwards when from is greater than to; 0 if
// every item there is disabled.
int TGraphMenu::FirstEnabled(int from, int to) {
  const int step = from <= to ? 1 : -1;
  for (int i = from;; i += step) {
    if (Item(i).Enabled) return i;
    if (i == to) return 0;
  }
}

int TGraphMenu::Choose(int Initial, int First, int Last) {
  // Waits for the button to be released, otherwise the click that led to this menu would at once
  // choose an item in it.
  if (MousePresent)
    while (MouseButtonDown(1)) {
    }
  if (First > Last) return 0;
  Last = std::min(Last, Count);
  if (First > Last) return 0;
  int c = std::clamp(Initial, First, Last);
  DrawSelected(c);
  for (;;) {
    int clicked = 0;
    if (MousePresent) {
      int x = 0, y = 0, buttons = 0;
      GetMouseState(x, y, buttons);
      if (buttons == 1) clicked = ButtonAt(x, y, First, Last);
    }
    // Nothing pending at the start of a pass.
    char k = 0;
    bool have_key = false;
    if (KeyPressed()) {
      k = ReadKey();
      have_key = true;
    }
    if (!have_key) {
      if (clicked == 0) continue;
      DrawItem(c);
      c = clicked;
      DrawSelected(c);
      return c;
    }
    if (k == kEsc) {
      if (c != 0) DrawItem(c);
      return 0;
    }
    if (k == kEnter) return c;
    // An extended key arrives as a 0 followed by its scan code, which the next ReadKey fetches.
    if (k != 0) continue;
    const int scan = Byte(ReadKey());
    // -1 means no move was asked for, 0 that no enabled item was found, so the selection stays.
    int target = -1;
    switch (scan) {
      case kScanCtrlEnd:
        return c;
      case kScanHome:
        target = FirstEnabled(First, Last);
        break;
      case kScanEnd:
        target = FirstEnabled(Last, First);
        break;
      case kScanDown:
        // The jump is cut off at Last: with Step 4, c 4 and Last 6 the search starts at 6, not 8.
        if (c < Last) target = FirstEnabled(std::min(c + Step, Last), Last);
        break;
      case kScanUp:
        if (c > First) target = FirstEnabled(std::max(c - Step, First), First);
        break;
      case kScanRight:
        if (c < Last) target = FirstEnabled(c + 1, Last);
        break;
      case kScanLeft:
        if (c > First) target = FirstEnabled(c - 1, First);
        break;
      default:
        break;
    }
    if (target < 0) continue;
    DrawItem(c);
    if (target > 0) c = target;
    DrawSelected(c);
  }
}

void TGraphMenu::Done() {
  Items.reset();
  Count = 0;
}

// Returns the X for the next button: " Opcje " (7 characters) at X 2 gives 2 + 6 + 56 = 64. With a
// margin of 2 the frames stay just apart.
int AddBarButton(TGraphMenu& Bar, int I, int X, int Y, std::string_view Caption) {
  Bar.Add(I, X, Y, DarkGray, LightGray, Red, Green, Caption);
  return X + 6 + 8 * int(Caption.size());
}
