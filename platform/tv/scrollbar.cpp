// TScrollBar.
#include <algorithm>

#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- TScrollBar ---

namespace {
// Draw asks for entry 1 for the page area, 2 for the arrows and 3 for the indicator, so the order
// of the entries matters.
const TPalette kScrollBarPalette = "\x04\x05\x05";
}

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A bar one column wide is taken as vertical: it keeps to the owner's right edge and stretches
  // in height. Otherwise it keeps to the bottom edge and stretches in width.
  if (Size.X == 1)
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  else
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TScrollBar::TScrollBar(TStreamLoad tag) : TView(tag) {}

const TPalette* TScrollBar::GetPalette() const { return &kScrollBarPalette; }

int TScrollBar::Length() const { return Vertical() ? Size.Y : Size.X; }

// The arrows take both end cells, so the indicator moves over cells 1 to length - 2, which is
// length - 3 steps. The result is rounded to the nearest step: with length 13, range 0..100 and
// value 50, (500 + 50) / 100 = 5 gives cell 6. An empty range returns early, before the division
// by Max - Min.
int TScrollBar::IndicatorPos() const {
  int room = Length() - 3;
  if (room <= 0 || Max <= Min) return 1;
  return 1 + int((int64_t(Value - Min) * room + (Max - Min) / 2) / (Max - Min));
}

void TScrollBar::Draw() {
  uint8_t page = uint8_t(GetColor(1)), arrows = uint8_t(GetColor(2)), ind = uint8_t(GetColor(3));
  int len = Length();
  TDrawBuffer b;
  b.MoveChar(0, '\xB1', page, len);
  b.MoveChar(0, Vertical() ? '\x1E' : '\x11', arrows, 1);
  if (len > 1) b.MoveChar(len - 1, Vertical() ? '\x1F' : '\x10', arrows, 1);
  if (len > 2) b.MoveChar(IndicatorPos(), '\xFE', ind, 1);
  if (Vertical()) {
    for (int y = 0; y < len; ++y) WriteBuf(0, y, 1, 1, &b.cells[y]);
  } else {
    WriteLine(0, 0, len, 1, b);
  }
}

// Positions beyond either end count as the arrow there. The arrow tests come before the indicator
// test because in a bar of two cells IndicatorPos returns 1, the cell of the second arrow.
int TScrollBar::PartAt(TPoint local) const {
  int pos = Vertical() ? local.Y : local.X;
  int len = Length();
  int ind = IndicatorPos();
  if (pos <= 0) return Vertical() ? sbUpArrow : sbLeftArrow;
  if (pos >= len - 1) return Vertical() ? sbDownArrow : sbRightArrow;
  if (pos == ind) return sbIndicator;
  if (pos < ind) return Vertical() ? sbPageUp : sbPageLeft;
  return Vertical() ? sbPageDown : sbPageRight;
}

int TScrollBar::ScrollStep(int part) {
  int step = (part == sbPageLeft || part == sbPageRight || part == sbPageUp || part == sbPageDown)
                 ? PgStep
                 : ArStep;
  if (part == sbLeftArrow || part == sbPageLeft || part == sbUpArrow || part == sbPageUp)
    return -step;
  return step;
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int value, int min, int max, int pg_step, int ar_step) {
  if (max < min) max = min;
  value = std::clamp(value, min, max);
  int old_value = Value;
  bool changed = Value != value || Min != min || Max != max;
  Value = value;
  Min = min;
  Max = max;
  PgStep = pg_step;
  ArStep = ar_step;
  // The fields are stored before the broadcast, so a listener reads the new Value. It is sent only
  // when Value changed; a new range alone just redraws, and new steps do neither.
  if (changed) DrawView();
  if (old_value != Value) ScrollDraw();
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int pg_step, int ar_step) { SetParams(Value, Min, Max, pg_step, ar_step); }
void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    TPoint m = MakeLocal(event.Mouse.Where);
    int part = PartAt(m);
    if (part == sbIndicator) {
      int room = Length() - 3;
      while (MouseEvent(event, evMouseMove)) {
        TPoint u = MakeLocal(event.Mouse.Where);
        // Inverse of IndicatorPos, less 1 for the arrow cell: with room 10 and range 0..100, pos 5
        // gives (500 + 5) / 10 = 50.
        int pos = std::clamp((Vertical() ? u.Y : u.X) - 1, 0, std::max(room, 0));
        if (room > 0) SetValue(Min + int((int64_t(pos) * (Max - Min) + room / 2) / room));
      }
    } else {
      SetValue(Value + ScrollStep(part));
      while (MouseEvent(event, evMouseAuto)) {
        // Repeats only while the pointer is on the part first pressed, so paging stops once the
        // indicator reaches the pointer.
        if (PartAt(MakeLocal(event.Mouse.Where)) == part) SetValue(Value + ScrollStep(part));
      }
    }
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown && GetState(sfVisible)) {
    int v = Value;
    bool hit = true;
    if (Vertical()) {
      switch (event.KeyCode) {
        case kbUp:
          v -= ArStep;
          break;
        case kbDown:
          v += ArStep;
          break;
        case kbPgUp:
          v -= PgStep;
          break;
        case kbPgDn:
          v += PgStep;
          break;
        case kbCtrlPgUp:
          v = Min;
          break;
        case kbCtrlPgDn:
          v = Max;
          break;
        default:
          hit = false;
      }
    } else {
      switch (event.KeyCode) {
        case kbLeft:
          v -= ArStep;
          break;
        case kbRight:
          v += ArStep;
          break;
        case kbCtrlLeft:
          v -= PgStep;
          break;
        case kbCtrlRight:
          v += PgStep;
          break;
        case kbHome:
          v = Min;
          break;
        case kbEnd:
          v = Max;
          break;
        default:
          hit = false;
      }
    }
    if (hit) {
      // v may lie outside the range here; SetParams clamps it. A key not matched above leaves the
      // event for other views.
      SetValue(v);
      ClearEvent(event);
    }
  }
}
