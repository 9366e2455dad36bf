// TListViewer.
#include <algorithm>

#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- TListViewer ---

namespace {
const TPalette kListViewerPalette = "\x1A\x1A\x1B\x1C\x1D";
}

TListViewer::TListViewer(const TRect& bounds, int num_cols, TScrollBar* h, TScrollBar* v)
    : TView(bounds), HScrollBar(h), VScrollBar(v), NumCols(std::max(1, num_cols)) {
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast;
  if (VScrollBar) {
    // In a single column a page is one row short, so one line stays in sight: 10 rows page by 9,
    // while three columns of 10 page by 30.
    int pg = NumCols == 1 ? Size.Y - 1 : Size.Y * NumCols;
    VScrollBar->SetParams(0, 0, 0, std::max(1, pg), 1);
  }
  if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
}

TListViewer::TListViewer(TStreamLoad tag) : TView(tag) {}

const TPalette* TListViewer::GetPalette() const { return &kListViewerPalette; }

void TListViewer::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / NumCols), HScrollBar->ArStep);
  DrawView();
}

std::string TListViewer::GetText(int, int) { return {}; }
bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  // When the list shrinks, the focus falls back to the last item, or to 0 for an empty list,
  // before the bar is given the new values.
  if (Focused >= Range) Focused = std::max(0, Range - 1);
  if (VScrollBar)
    VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                          VScrollBar->ArStep);
  DrawView();
}

// Takes item unchecked; FocusItemNum is the entry that clamps it to the range.
void TListViewer::FocusItem(int item) {
  // Set before the bar's value, so a cmScrollBarChanged broadcast coming back to HandleEvent finds
  // both equal and does not focus again.
  Focused = item;
  if (VScrollBar) VScrollBar->SetValue(item);
  int per_page = std::max(1, Size.Y * NumCols);
  if (item < TopItem) {
    // Several columns scroll by whole columns, so TopItem moves to the head of the item's column.
    TopItem = NumCols == 1 ? item : item - item % std::max(1, Size.Y);
  } else if (item >= TopItem + per_page) {
    // Scrolls just far enough. With 10 rows from TopItem 0, item 10 in one column gives 1; item 34
    // in three columns gives 34 - 4 - 20 = 10, which puts it in the last column.
    TopItem = NumCols == 1 ? item - Size.Y + 1
                           : item - item % std::max(1, Size.Y) - Size.Y * (NumCols - 1);
  }
  if (TopItem < 0) TopItem = 0;
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (Range <= 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::Draw() {
  bool active = GetState(sfSelected) && GetState(sfActive);
  uint8_t normal = uint8_t(active ? GetColor(1) : GetColor(2));
  uint8_t focused_c = uint8_t(GetColor(3));
  uint8_t selected_c = uint8_t(GetColor(4));
  uint8_t divider = uint8_t(GetColor(5));
  // The extra cell holds the divider: 40 cells in two columns give 21 each, with the divider at 20
  // and the second column starting at 21.
  int col_width = Size.X / NumCols + 1;
  int indent = HScrollBar ? HScrollBar->Value : 0;
  for (int i = 0; i < Size.Y; ++i) {
    TDrawBuffer b;
    for (int j = 0; j < NumCols; ++j) {
      // Items run down a column before going on to the next: with 10 rows, row 3 of the second
      // column is TopItem + 13.
      int item = j * Size.Y + i + TopItem;
      int cur_col = j * col_width;
      uint8_t color = normal;
      if (active && Focused == item && Range > 0)
        color = focused_c;
      else if (item < Range && IsSelected(item))
        color = selected_c;
      b.MoveChar(cur_col, ' ', color, col_width);
      if (item < Range) {
        // The text is asked for wide enough to still fill the column after the first indent
        // characters are cut off.
        std::string text = GetText(item, col_width + indent);
        std::string shown = indent < int(text.size()) ? text.substr(size_t(indent)) : std::string();
        if (int(shown.size()) > col_width - 1) shown.resize(size_t(std::max(0, col_width - 1)));
        b.MoveStr(cur_col + 1, shown, color);
      } else if (i == 0 && j == 0 && Range == 0) {
        b.MoveStr(cur_col + 1, "<empty>", uint8_t(GetColor(1)));
      }
      // Drawn after the text, whose last allowed cell is this one, so the divider stays whole
      // beside a long item.
      if (j < NumCols - 1) b.MoveChar(cur_col + col_width - 1, '\xB3', divider, 1);
    }
    WriteLine(0, i, Size.X, 1, b);
  }
  if (active && Range > 0) {
    int rel = Focused - TopItem;
    if (rel >= 0 && rel < Size.Y * NumCols)
      SetCursor((rel / std::max(1, Size.Y)) * col_width + 1, rel % std::max(1, Size.Y));
  }
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    int col_width = Size.X / NumCols + 1;
    // The reverse of the item formula in Draw; both must use the same col_width.
    auto item_at = [&](TPoint m) { return TopItem + (m.X / col_width) * Size.Y + m.Y; };
    bool on_item = item_at(MakeLocal(event.Mouse.Where)) < Range;
    if (on_item) FocusItemNum(item_at(MakeLocal(event.Mouse.Where)));
    // Held down, the focus follows the mouse, and scrolls while it is beyond the list.
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      TPoint m = MakeLocal(e.Mouse.Where);
      if (GetExtent().Contains(m)) {
        int item = item_at(m);
        // Skipping the item that already has the focus avoids a redraw for each move inside it.
        if (item < Range && item != Focused) FocusItemNum(item);
      } else if (e.What == evMouseAuto && Range > 0) {
        // Scrolling happens on the timed evMouseAuto events, so its pace does not depend on how
        // much the mouse moves. Beyond the sides it goes a whole column at a time.
        int step = 0;
        if (m.Y < 0)
          step = -1;
        else if (m.Y >= Size.Y)
          step = 1;
        else if (NumCols > 1)
          step = m.X < 0 ? -Size.Y : Size.Y;
        if (step) FocusItemNum(std::clamp(Focused + step, 0, Range - 1));
      }
    }
    if (on_item && event.Mouse.Double) SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown) {
    if (event.CharCode == ' ' && Range > 0) {
      SelectItem(Focused);
      ClearEvent(event);
      return;
    }
    // n may leave the range in the cases below, as FocusItemNum clamps it: with 50 items and a
    // page of 10, PgDn from 45 gives 55 and ends on 49.
    int n = Focused;
    int page = std::max(1, Size.Y * NumCols);
    switch (event.KeyCode) {
      case kbUp:
        n -= 1;
        break;
      case kbDown:
        n += 1;
        break;
      // In a single column Left and Right return with the event uncleared, so another view can
      // still use them.
      case kbRight:
        if (NumCols > 1)
          n += Size.Y;
        else
          return;
        break;
      case kbLeft:
        if (NumCols > 1)
          n -= Size.Y;
        else
          return;
        break;
      case kbPgDn:
        n += page;
        break;
      case kbPgUp:
        n -= page;
        break;
      case kbHome:
        // Home and End stay within the visible page; the Ctrl keys below go to the ends of the
        // list.
        n = TopItem;
        break;
      case kbEnd:
        n = TopItem + page - 1;
        break;
      case kbCtrlPgDn:
        n = Range - 1;
        break;
      case kbCtrlPgUp:
        n = 0;
        break;
      default:
        return;
    }
    FocusItemNum(n);
    ClearEvent(event);
    return;
  }
  if (event.What == evBroadcast) {
    if (!(Options & ofSelectable)) return;
    if (event.Command == cmScrollBarClicked && event.InfoPtr &&
        (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
      Select();
    } else if (event.Command == cmScrollBarChanged && event.InfoPtr) {
      if (event.InfoPtr == VScrollBar) {
        // The bar also reports changes that FocusItem made itself; only a differing value comes
        // from the bar and moves the focus.
        if (VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
      } else if (event.InfoPtr == HScrollBar) {
        DrawView();
      }
    }
  }
}

void TListViewer::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfSelected | sfActive)) {
    auto show = [&](TScrollBar* bar) {
      if (!bar) return;
      // The bars follow sfActive alone, so they stay visible when the selection moves to another
      // view of the same active window.
      if (GetState(sfActive))
        bar->Show();
      else
        bar->Hide();
    };
    show(HScrollBar);
    show(VScrollBar);
    DrawView();
  }
}
