// TScroller.
#include <algorithm>

#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- TScroller ---

namespace {
const TPalette kScrollerPalette = "\x06\x07";
}

TScroller::TScroller(const TRect& bounds, TScrollBar* h, TScrollBar* v)
    : TView(bounds), HScrollBar(h), VScrollBar(v) {
  Options |= ofSelectable;
  // Lets the bars' cmScrollBarChanged reach HandleEvent.
  EventMask |= evBroadcast;
}

TScroller::TScroller(TStreamLoad tag) : TView(tag) {}

const TPalette* TScroller::GetPalette() const { return &kScrollerPalette; }

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The bars' maximum and page step depend on Size, so they are worked out again after SetBounds.
  SetLimit(Limit.X, Limit.Y);
  DrawView();
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The last test keeps a broadcast with a null InfoPtr from matching a bar that is absent.
  if (event.What == evBroadcast && event.Command == cmScrollBarChanged &&
      (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar) && event.InfoPtr)
    ScrollDraw();
}

void TScroller::ScrollDraw() {
  TPoint d{HScrollBar ? HScrollBar->Value : 0, VScrollBar ? VScrollBar->Value : 0};
  if (!(d == Delta)) {
    Delta = d;
    DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  if (!HScrollBar) Delta.X = x;
  if (!VScrollBar) Delta.Y = y;
  ScrollDraw();
}

// The maximum is the furthest offset that still fills the view: x = 100 in a width of 80 gives 20,
// with a page step of 79. Content smaller than the view gives 0, and SetParams pulls the old value
// into the new range.
void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  if (HScrollBar)
    HScrollBar->SetParams(HScrollBar->Value, 0, std::max(0, x - Size.X), std::max(1, Size.X - 1),
                          1);
  if (VScrollBar)
    VScrollBar->SetParams(VScrollBar->Value, 0, std::max(0, y - Size.Y), std::max(1, Size.Y - 1),
                          1);
}

void TScroller::ShowSBar(TScrollBar* bar) {
  if (!bar) return;
  if (GetState(sfActive) && GetState(sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(uint16_t a_state, bool enable) {
  // The base call comes first because ShowSBar reads the flags it updates.
  TView::SetState(a_state, enable);
  if (a_state & (sfActive | sfSelected)) {
    ShowSBar(HScrollBar);
    ShowSBar(VScrollBar);
  }
}
