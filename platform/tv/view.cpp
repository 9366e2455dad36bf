// TView: state, geometry, drawing through the clipping of its owners, events, commands.
#include <algorithm>

#include "platform/pc/pc.h"
#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- Cell output with clipping ---

namespace tv_internal {

namespace {
struct Occluder {
  TRect rect;   // absolute
  bool shadow;  // casts a shadow
};

// Collects what clips view v: the absolute clip rectangle and the views in front.
// False when v is not on the screen.
bool Clipping(TView* v, TPoint& origin, TRect& clip, std::vector<Occluder>& occluders) {
  if (!video_active || !screen_root) return false;
  // Absolute origins of the chain.
  std::vector<TView*> chain;
  for (TView* p = v; p; p = p->Owner) {
    if (!p->GetState(sfVisible)) return false;
    chain.push_back(p);
  }
  // A view whose topmost owner isn't the screen's root has not been inserted into anything on
  // show.
  if (chain.back() != screen_root) return false;
  // From the root down.
  TPoint abs{0, 0};
  clip = TRect(0, 0, pc::kTextCols, pc::kTextRows);
  // Going down from the root, the clip shrinks to each level's rectangle, and the siblings in
  // front are gathered per level. A window covering v's owner therefore hides v as well.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    TView* p = *it;
    abs = abs + p->Origin;
    TRect r(abs, abs + p->Size);
    clip.Intersect(r);
    TGroup* g = p->Owner;
    if (g) {
      // abs already includes p's own origin, so taking it off again gives the owner's corner, from
      // which the siblings are measured.
      TPoint gabs = abs - p->Origin;
      for (TView* s : g->SubViews()) {
        // SubViews runs from front to back, so the views before p are the ones that can cover it.
        if (s == p) break;
        if (!s->GetState(sfVisible)) continue;
        TRect sr(gabs + s->Origin, gabs + s->Origin + s->Size);
        occluders.push_back({sr, s->GetState(sfShadow)});
      }
    }
  }
  origin = abs;
  return !clip.Empty();
}

// The shadow is an L: a strip to the right that starts ShadowSize.Y below the top, and one
// underneath that starts ShadowSize.X in from the left. They overlap in the lower right corner.
bool InShadow(const TRect& r, TPoint p) {
  TRect right(r.B.X, r.A.Y + ShadowSize.Y, r.B.X + ShadowSize.X, r.B.Y + ShadowSize.Y);
  TRect bottom(r.A.X + ShadowSize.X, r.B.Y, r.B.X + ShadowSize.X, r.B.Y + ShadowSize.Y);
  return right.Contains(p) || bottom.Contains(p);
}

// Test and the per-cell decision: 0 hidden, 1 shown, 2 shown in shadow.
int CellState(const TRect& clip, const std::vector<Occluder>& occ, TPoint p) {
  if (!clip.Contains(p)) return 0;
  bool shadowed = false;
  // Occluders are listed root level first; a nearer level covers deeper ones
  // anyway, so any covering rectangle hides the cell.
  for (const Occluder& o : occ) {
    if (o.rect.Contains(p)) return 0;
    // The search goes on after a shadow is found, as a later rectangle may still cover the cell.
    if (o.shadow && InShadow(o.rect, p)) shadowed = true;
  }
  return shadowed ? 2 : 1;
}

// The outermost locked owner of v, nullptr when none.
TGroup* LockedOwner(TView* v) {
  // Each locked owner further out replaces the one before it. The view's own lock counts when no
  // owner is locked.
  TGroup* locked = nullptr;
  for (TGroup* g = v->Owner; g; g = g->Owner)
    if (g->lock_flag_) locked = g;
  if (auto* g = dynamic_cast<TGroup*>(v); g && g->lock_flag_ && !locked) locked = g;
  return locked;
}
}  // namespace

bool CellVisibleFor(TView* v, TPoint local, bool* shadowed) {
  TPoint origin;
  TRect clip;
  std::vector<Occluder> occ;
  // When v is not on the screen the result is false and *shadowed keeps its old value.
  if (!Clipping(v, origin, clip, occ)) return false;
  int st = CellState(clip, occ, origin + local);
  if (shadowed) *shadowed = st == 2;
  return st != 0;
}

void PutCells(TView* v, int x, int y, int count, const uint16_t* cells) {
  if (count <= 0) return;
  // Under a lock the cells are dropped, not stored. The flag on the outermost locked group asks
  // for a redraw, so a view must be able to draw itself again from its own state.
  if (TGroup* locked = LockedOwner(v)) {
    locked->redraw_pending_ = true;
    return;
  }
  TPoint origin;
  TRect clip;
  std::vector<Occluder> occ;
  if (!Clipping(v, origin, clip, occ)) return;
  auto& text = pc::TheMachine().video.text;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    int lx = x + i;
    // Skipped columns still use up their cells: with x at -2 the first two are passed over and
    // cells[2] lands in column 0.
    if (lx < 0 || lx >= v->Size.X || y < 0 || y >= v->Size.Y) continue;
    TPoint p = origin + TPoint{lx, y};
    int st = CellState(clip, occ, p);
    if (st == 0) continue;
    uint8_t ch = cells[i] & 0xFF;
    uint8_t attr = cells[i] >> 8;
    // The character stays readable under a shadow; its colour alone is replaced.
    if (st == 2) attr = kShadowAttr;
    // Text memory holds two bytes per cell, the character and then its attribute.
    size_t at = size_t(p.Y * pc::kTextCols + p.X) * 2;
    // Unchanged cells are not written, so redrawing the same picture doesn't mark the video as
    // dirty.
    if (text[at] != ch || text[at + 1] != attr) {
      text[at] = ch;
      text[at + 1] = attr;
      changed = true;
    }
  }
  if (changed) pc::MarkVideoDirty();
}

}  // namespace tv_internal

namespace {
TCommandSet& CurCommandSet() {
  static TCommandSet set = [] {
    TCommandSet s;
    s.EnableAll();
    // Window commands start disabled; windows enable them while selected.
    s.Disable(cmZoom);
    s.Disable(cmClose);
    s.Disable(cmResize);
    s.Disable(cmNext);
    s.Disable(cmPrev);
    return s;
  }();
  return set;
}
}  // namespace
bool tv_internal::command_set_changed = false;

// --- TView ---

TView::TView(const TRect& bounds) { SetBounds(bounds); }
TView::TView(TStreamLoad) {}

TView::~TView() {
  // A view destroyed while still inserted must leave its owner's list, or the owner would keep a
  // dangling pointer.
  if (Owner) Owner->RemoveView(this);
}

void TView::Done() {
  if (Owner) {
    Hide();
    // Hide redraws the owner and may change its current view, which runs other code; the owner is
    // tested again in case the view was taken out meanwhile.
    if (Owner) Owner->Delete(this);
  }
}

void TView::Free() {
  // Taken out of its owner at once, even when the destruction waits, so the owner no longer draws
  // it or passes it events.
  if (Owner) Owner->Delete(this);
  // Callers further up the stack may be inside a method of this view, so inside a loop or a
  // dispatch it is queued. DestroyFreedFrom later makes the same Done and delete calls as below.
  if (loop_depth > 0 || dispatch_depth > 0) {
    DeferDestroy(this);
    return;
  }
  Done();
  delete this;
}

void DestroyFreedViews() { DestroyFreedFrom(0); }

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() {
  if (!video_active) return;
  if (TGroup* locked = LockedOwner(this)) {
    locked->redraw_pending_ = true;
    return;
  }
  // Exposed asks whether the chain of owners is visible, not whether something covers the view.
  // Covered cells are left out one by one in PutCells.
  if (Exposed()) {
    Draw();
    UpdateCursor();
  }
}

bool TView::Exposed() {
  if (!video_active || !screen_root) return false;
  TView* p = this;
  for (; p; p = p->Owner) {
    if (!p->GetState(sfVisible)) return false;
    // Stops on the topmost view and keeps it in p, for the comparison with the root below.
    if (!p->Owner) break;
  }
  return p == screen_root && Size.X > 0 && Size.Y > 0;
}

void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
      // The click that focuses a view is used up by that, unless ofFirstClick lets it through to
      // act on the view as well. If the focus is refused the click is dropped in both cases.
      if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
    }
  }
}

const TPalette* TView::GetPalette() const { return nullptr; }

// The index is translated by the view's palette and then by each owner's, and what comes out at
// the top is the screen attribute. Entries count from 1: with a view palette of 3, 5, index 2
// becomes 5, and the owner's fifth entry is looked up next. Views without a palette pass the index
// on.
uint8_t TView::MapColor(uint8_t index) {
  if (index == 0) return kErrorAttr;
  for (TView* v = this; v; v = v->Owner) {
    const TPalette* p = v->GetPalette();
    if (p && !p->empty()) {
      // An index beyond the palette or an entry of 0 ends in the error colour.
      if (index > p->size()) return kErrorAttr;
      index = uint8_t((*p)[index - 1]);
      if (index == 0) return kErrorAttr;
    }
  }
  return index;
}

// Maps two indexes at once: 0x0201 gives colour 1 in the low byte and colour 2 in the high byte,
// the pair MoveCStr expects. A high index of 0 leaves that byte 0.
uint16_t TView::GetColor(uint16_t color) {
  uint16_t r = MapColor(uint8_t(color & 0xFF));
  if (color >> 8) r |= uint16_t(MapColor(uint8_t(color >> 8)) << 8);
  return r;
}

// The buffer holds w cells for each of the h rows, including those that end up clipped.
void TView::WriteBuf(int x, int y, int w, int h, const void* buf) {
  const uint16_t* cells = static_cast<const uint16_t*>(buf);
  for (int row = 0; row < h; ++row) PutCells(this, x, y + row, w, cells + size_t(row) * size_t(w));
}

// Repeats one row of w cells on h lines, so a single TDrawBuffer can fill a whole view.
void TView::WriteLine(int x, int y, int w, int h, const void* buf) {
  const uint16_t* cells = static_cast<const uint16_t*>(buf);
  for (int row = 0; row < h; ++row) PutCells(this, x, y + row, w, cells);
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  // The count is capped at the width of the draw buffer, since PutCells reads that many cells from
  // it.
  b.MoveChar(0, c, MapColor(color), std::min(count, kMaxViewWidth));
  PutCells(this, x, y, std::min(count, kMaxViewWidth), b.cells);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, str, MapColor(color));
  PutCells(this, x, y, n, b.cells);
}

void TView::SetState(uint16_t a_state, bool enable) {
  uint16_t old = State;
  if (enable)
    State |= a_state;
  else
    State &= uint16_t(~a_state);
  // The bits are changed even without an owner, but the redraw, selection and messages below need
  // one.
  if (!Owner) return;
  if (a_state & sfVisible) {
    // Acts on a real change, so setting the flag again causes no redraw.
    if ((old ^ State) & sfVisible) {
      Owner->DrawView();
      if (Options & ofSelectable) {
        // The front-most visible selectable view becomes current.
        if (!enable && Owner->Current == this) Owner->SetCurrent(nullptr, normalSelect);
        // A view hidden while current has been dropped by now, so the search picks its successor.
        // On showing, the choice can fall on another view in front of this one.
        TView* front = nullptr;
        for (TView* s : Owner->SubViews())
          if (s->GetState(sfVisible) && (s->Options & ofSelectable) && !(s->State & sfDisabled)) {
            front = s;
            break;
          }
        if (front && front != Owner->Current) Owner->SetCurrent(front, normalSelect);
      }
    }
  }
  if (a_state & (sfCursorVis | sfCursorIns)) UpdateCursor();
  if (a_state & sfShadow) Owner->DrawView();
  if ((a_state & sfFocused) && ((old ^ State) & sfFocused)) {
    // Sent when the flag really changes, with this view as the info pointer so receivers can tell
    // whose focus it was.
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    UpdateCursor();
  }
}

bool TView::Valid(uint16_t) { return true; }
uint16_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}
uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  // Passes the command up to the nearest modal owner. A view that is modal itself gets no further
  // here.
  if (top && top != this) top->EndModal(command);
}

TView* TView::TopView() {
  for (TView* p = this; p; p = p->Owner)
    if (p->GetState(sfModal)) return p;
  return nullptr;
}

void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(TPoint{0, 0}, Size); }
// Gives the part inside the direct owner, in the view's own coordinates: a view 30 wide at column
// 2 of an owner 20 wide gets columns 0 to 18.
TRect TView::GetClipRect() const {
  TRect r = GetBounds();
  if (Owner) r.Intersect(Owner->GetExtent());
  r.Move(-Origin.X, -Origin.Y);
  return r;
}

// Takes the bounds as given; Locate is the way in that applies the size limits first.
void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (Owner)
    max = Owner->Size;
  else
    max = {0x7FFF, 0x7FFF};
}

// delta is the change in the owner's size, and the owner must already have its new size, since the
// old one is worked out as s - d.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [&](int& i, int s, int d) {
    if (GrowMode & gfGrowRel) {
      // Scales the edge with the owner and rounds to the nearest cell: from 40 to 80 columns, edge
      // 10 becomes (10 * 80 + 20) / 40 = 20. An old size of 0 leaves it alone.
      if (s - d != 0) i = (i * s + ((s - d) >> 1)) / (s - d);
    } else {
      // The edge keeps its distance from the owner's far side. With gfGrowHiX alone the right edge
      // moves and the left stays, so an owner 2 wider makes the view 2 wider.
      i += d;
    }
  };
  int sx = Owner ? Owner->Size.X : 0, sy = Owner ? Owner->Size.Y : 0;
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, sx, delta.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, sx, delta.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, sy, delta.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, sy, delta.Y);
  TPoint min, max;
  SizeLimits(min, max);
  // The size is limited by moving B while A stays. std::clamp needs its lower bound not to exceed
  // the upper, hence the std::max for an owner smaller than the minimum.
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
}

void TView::Locate(TRect& bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
  if (bounds == GetBounds()) return;
  // The lock holds back the drawing done by ChangeBounds. The flag set afterwards has the owner
  // redraw everything once, including the area the view has left.
  if (Owner) Owner->Lock();
  ChangeBounds(bounds);
  if (Owner) {
    Owner->redraw_pending_ = true;
    Owner->Unlock();
  }
}

void TView::MoveTo(int x, int y) {
  TRect r(x, y, x + Size.X, y + Size.Y);
  Locate(r);
}

// x and y are the new width and height, not a corner.
void TView::GrowTo(int x, int y) {
  TRect r(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y);
  Locate(r);
}

// Adds the view's own origin too, so (0, 0) gives its top left cell on the screen. MakeLocal
// undoes this.
TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p = p + v->Origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p = p - v->Origin;
  return p;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  // Message returns this pointer for a cleared event, which is how a sender learns which view
  // handled it.
  event.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (Owner)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner) Owner->PutEvent(event);
}

// Takes an event out to look at it and puts it back through PutEvent.
bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  if (e.What != evNothing) PutEvent(e);
  return e.What != evNothing;
}

// Events that don't match are thrown away while waiting, keys included. A mouse release ends the
// wait with false even if the mask asks for it, so a drag loop can't miss its end.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.What != evKeyDown);
}

uint16_t TView::GetHelpCtx() {
  if (GetState(sfDragging)) return hcDragging;
  return HelpCtx;
}

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  if (Options & ofTopSelect) MakeFirst();
  if (Owner) Owner->SetCurrent(this, normalSelect);
}

// Works from the outside in: the owner must gain focus before this view is selected in it, and a
// refusal at one level stops those below. A view that is already selected or modal, or has no
// owner, counts as focused.
bool TView::Focus() {
  bool result = true;
  if (!(State & (sfSelected | sfModal))) {
    if (Owner) {
      result = Owner->Focus();
      if (result) {
        TView* cur = Owner->Current;
        // The current view is asked first when it has ofValidate; if it says no, the selection
        // stays with it.
        if (!cur || !(cur->Options & ofValidate) || cur->Valid(cmReleasedFocus))
          Select();
        else
          result = false;
      }
    }
  }
  return result;
}

void TView::MakeFirst() { PutInFrontOf(Owner ? Owner->First() : nullptr); }

void TView::PutInFrontOf(TView* target) {
  if (!Owner || target == this) return;
  // A target in another group is ignored, since the order exists among views with the same owner.
  if (target && target->Owner != Owner) return;
  Owner->MoveInFront(this, target);
  Owner->DrawView();
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}
void TView::Show() {
  if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::SetCursor(int x, int y) {
  Cursor = {x, y};
  UpdateCursor();
}
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// Wraps from the last view to the first, so a lone view is its own neighbour; PrevView does the
// same backwards.
TView* TView::NextView() const {
  if (!Owner) return nullptr;
  const auto& v = Owner->SubViews();
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return nullptr;
  ++it;
  return it == v.end() ? v.front() : *it;
}

TView* TView::PrevView() const {
  if (!Owner) return nullptr;
  const auto& v = Owner->SubViews();
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return nullptr;
  return it == v.begin() ? v.back() : *(it - 1);
}

// Holds control in its own event loop until the drag ends. A mouse press drags until the button is
// released; other events start a keyboard drag that ends with Enter or Esc.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint min_size, TPoint max_size) {
  auto move_grow = [&](TPoint p, TPoint s) {
    s.X = std::clamp(s.X, min_size.X, std::max(min_size.X, max_size.X));
    s.Y = std::clamp(s.Y, min_size.Y, std::max(min_size.Y, max_size.Y));
    // Keeps at least one column inside the limits: a view 30 wide within 0 to 80 may start from
    // -29 to 79. The dmLimit flags below then hold whole edges inside.
    p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
    p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
    if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
    if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
    if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
    TRect r(p, p + s);
    Locate(r);
  };
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    if (mode & dmDragMove) {
      // The distance from the pointer to the origin is kept, so the grabbed cell stays under the
      // mouse. Grabbed at column 10 with the origin at 2, the offset is -8, and a pointer at 20
      // puts the origin at 12.
      TPoint offset = Origin - (Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where);
      while (MouseEvent(event, evMouseMove)) {
        TPoint m = Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where;
        move_grow(m + offset, Size);
      }
    } else {
      TPoint offset = Size - (Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where);
      while (MouseEvent(event, evMouseMove)) {
        TPoint m = Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where;
        move_grow(Origin, m + offset);
      }
    }
  } else {
    // Kept for Esc, as the view really moves with each key.
    TRect saved = GetBounds();
    for (;;) {
      KeyEvent(event);
      TPoint p = Origin, s = Size;
      bool shift = (pc::ShiftFlags() & 0x03) != 0;
      // Arrows resize while Shift is held, or without it when the mode doesn't allow moving.
      bool grow = (mode & dmDragGrow) && (shift || !(mode & dmDragMove));
      TPoint* t = grow ? &s : &p;
      switch (event.KeyCode) {
        case kbLeft:
          t->X -= 1;
          break;
        case kbRight:
          t->X += 1;
          break;
        case kbUp:
          t->Y -= 1;
          break;
        case kbDown:
          t->Y += 1;
          break;
        case kbCtrlLeft:
          t->X -= 8;
          break;
        case kbCtrlRight:
          t->X += 8;
          break;
        case kbHome:
          // Home, End and the page keys move the view to an edge of the limits, whether or not
          // Shift is held.
          p.X = limits.A.X;
          break;
        case kbEnd:
          p.X = limits.B.X - s.X;
          break;
        case kbPgUp:
          p.Y = limits.A.Y;
          break;
        case kbPgDn:
          p.Y = limits.B.Y - s.Y;
          break;
        default:
          break;
      }
      if (event.KeyCode == kbEnter) break;
      if (event.KeyCode == kbEsc) {
        Locate(saved);
        break;
      }
      // Undoes a position change from those keys when the view may be resized but not moved.
      if (!(mode & dmDragMove)) p = Origin;
      move_grow(p, s);
    }
  }
  SetState(sfDragging, false);
}

bool TView::CommandEnabled(uint16_t command) { return CurCommandSet().Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
  // The copy shows whether the set really changes, so enabling what is already enabled raises no
  // flag and causes no broadcast.
  TCommandSet before = CurCommandSet();
  CurCommandSet().Enable(commands);
  if (!(before == CurCommandSet())) command_set_changed = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet before = CurCommandSet();
  CurCommandSet().Disable(commands);
  if (!(before == CurCommandSet())) command_set_changed = true;
}

void TView::EnableCommand(uint16_t command) {
  TCommandSet s;
  s.Enable(command);
  EnableCommands(s);
}

void TView::DisableCommand(uint16_t command) {
  TCommandSet s;
  // The one-command set is built with Enable because it names what DisableCommands is to take
  // away.
  s.Enable(command);
  DisableCommands(s);
}

void TView::GetCommands(TCommandSet& commands) { commands = CurCommandSet(); }

void TView::SetCommands(const TCommandSet& commands) {
  // Compared before the assignment, after which the two sets would be equal.
  if (!(CurCommandSet() == commands)) command_set_changed = true;
  CurCommandSet() = commands;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* info_ptr) {
  if (!receiver) return nullptr;
  // Views freed by the handler outlive this call. When this is the outermost dispatch and no loop
  // runs, they are destroyed as scope ends.
  DispatchScope scope;
  TEvent e;
  e.What = what;
  e.Command = command;
  e.InfoPtr = info_ptr;
  receiver->HandleEvent(e);
  // A cleared event means some view handled it, and the result is what ClearEvent stored, that
  // view. An event nobody cleared gives nullptr.
  if (e.What == evNothing) return e.InfoPtr;
  return nullptr;
}
