// TFrame: the window frame with its title, close and zoom icons, moving and resizing.
#include <algorithm>

#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- TFrame ---

namespace {
const TPalette kFramePalette = "\x01\x01\x02\x02\x03";
}

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

const TPalette* TFrame::GetPalette() const { return &kFramePalette; }

void TFrame::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  // Draw reads the owner's state, not the frame's own; TGroup::SetState updates the group itself
  // before it passes the change on to its views, so the redraw here already sees the new look.
  if (a_state & (sfActive | sfDragging)) DrawView();
}

// Three writes make the frame: the top row with title, number and icons, one side row used for the
// whole middle, and the bottom row. Double lines and icons appear only while the owner is active
// and not being dragged.
void TFrame::Draw() {
  auto* w = dynamic_cast<TWindow*>(Owner);
  bool active = Owner && Owner->GetState(sfActive);
  bool dragging = Owner && Owner->GetState(sfDragging);
  uint8_t frame_attr, title_attr;
  if (active && !dragging) {
    frame_attr = uint8_t(GetColor(3));
    title_attr = uint8_t(GetColor(4));
  } else {
    frame_attr = uint8_t(GetColor(1));
    title_attr = uint8_t(GetColor(2));
  }
  if (dragging) frame_attr = uint8_t(GetColor(5));
  uint8_t icon_attr = uint8_t(GetColor(5));
  bool dbl = active && !dragging;
  char tl = dbl ? '\xC9' : '\xDA', tr = dbl ? '\xBB' : '\xBF', bl = dbl ? '\xC8' : '\xC0',
       br = dbl ? '\xBC' : '\xD9', hz = dbl ? '\xCD' : '\xC4', vt = dbl ? '\xBA' : '\xB3';
  int w_ = Size.X;
  TDrawBuffer b;
  // Top row.
  b.MoveChar(0, hz, frame_attr, w_);
  b.PutChar(0, tl);
  b.PutChar(w_ - 1, tr);
  uint8_t flags = w ? w->Flags : 0;
  int number = w ? w->Number : 0;
  bool zoomed = false;
  if (w && w->Owner) {
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    // A window already at its largest allowed size counts as zoomed, which only changes the icon
    // drawn below.
    zoomed = w->Size == mx;
  }
  int title_room = w_ - 10;
  const bool show_number = number > 0 && number < 10;
  // The zoom icon fills columns w_ - 5 to w_ - 3, so the digit moves left to keep a blank before
  // it: at width 40 it stands at 33, or at 37 without the icon.
  const int number_x = w_ - ((flags & wfZoom) ? 7 : 3);
  if (w && title_room > 0) {
    std::string t = w->GetTitle(title_room);
    if (!t.empty()) {
      int len = int(std::min<size_t>(t.size(), size_t(title_room)));
      int x = (w_ - len) / 2;
      if (show_number && x + len >= number_x) {
        // Moved left, then cut, so that the title and its blank end before the number.
        const int min_x = (flags & wfClose) ? 6 : 2;
        // At width 30 with both icons, number_x is 23. A title of 20 would start at 5 and run into
        // the digit, so x becomes 6 and len 16: text in 6 to 21, blank at 22.
        x = std::max(min_x, number_x - 1 - len);
        len = std::max(0, std::min(len, number_x - 1 - x));
      }
      b.MoveChar(x - 1, ' ', title_attr, 1);
      b.MoveStr(x, std::string_view(t).substr(0, size_t(len)), title_attr);
      b.MoveChar(x + len, ' ', title_attr, 1);
    }
  }
  if (show_number) b.MoveChar(number_x, char('0' + number), frame_attr, 1);
  if (active && !dragging) {
    if (flags & wfClose) b.MoveStr(2, "[\xFE]", icon_attr);
    if (flags & wfZoom) b.MoveStr(w_ - 5, zoomed ? "[\x12]" : "[\x18]", icon_attr);
  }
  WriteLine(0, 0, w_, 1, b);
  // Middle rows: sides and interior.
  TDrawBuffer m;
  m.MoveChar(0, ' ', frame_attr, w_);
  m.PutChar(0, vt);
  m.PutChar(w_ - 1, vt);
  if (Size.Y > 2) WriteLine(0, 1, w_, Size.Y - 2, m);
  // Bottom row.
  TDrawBuffer e;
  e.MoveChar(0, hz, frame_attr, w_);
  e.PutChar(0, bl);
  e.PutChar(w_ - 1, br);
  if (active && !dragging && (flags & wfGrow)) e.MoveStr(w_ - 2, "\xC4\xD9", icon_attr);
  if (Size.Y > 1) WriteLine(0, Size.Y - 1, w_, 1, e);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(Owner);
  if (!w || event.What != evMouseDown) return;
  TPoint m = MakeLocal(event.Mouse.Where);
  bool active = w->GetState(sfActive);
  // Follows the mouse on a copy until MouseEvent ends the loop; only the last position counts, so
  // sliding off the icon cancels the click and sliding back restores it.
  auto track_icon = [&](int x1, int x2) {
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    }
    TPoint u = MakeLocal(e.Mouse.Where);
    return u.Y == 0 && u.X >= x1 && u.X <= x2;
  };
  // The command is queued instead of carried out here, so the window is not closed while its frame
  // is still handling the press.
  auto send = [&](uint16_t cmd) { PutEvent(CommandEvent(cmd, w)); };
  if (m.Y == 0) {
    // The column ranges here and below must match where Draw puts the icons.
    if (active && (w->Flags & wfClose) && m.X >= 2 && m.X <= 4) {
      if (track_icon(2, 4)) send(cmClose);
    } else if (active && (w->Flags & wfZoom) && m.X >= Size.X - 5 && m.X <= Size.X - 3) {
      if (track_icon(Size.X - 5, Size.X - 3)) send(cmZoom);
    } else if (event.Mouse.Double && (w->Flags & wfZoom)) {
      // Tested before wfMove, so a double click on the title zooms and does not start a drag.
      send(cmZoom);
    } else if (w->Flags & wfMove) {
      TPoint mn, mx;
      w->SizeLimits(mn, mx);
      TRect limits = w->Owner ? w->Owner->GetExtent() : TRect(0, 0, 80, 25);
      w->DragView(event, w->DragMode | dmDragMove, limits, mn, mx);
    }
  } else if (active && m.X >= Size.X - 2 && m.Y == Size.Y - 1 && (w->Flags & wfGrow)) {
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    TRect limits = w->Owner ? w->Owner->GetExtent() : TRect(0, 0, 80, 25);
    w->DragView(event, w->DragMode | dmDragGrow, limits, mn, mx);
  }
  // A press on the frame of a window is used up even when it started nothing.
  ClearEvent(event);
}
