// TGroup: sub-views, Z-order, focus, redraw, event dispatch, modal execution.
#include <algorithm>

#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- TGroup ---

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  EventMask = 0xFFFF;
}

TGroup::TGroup(TStreamLoad tag) : TView(tag) { EventMask = 0xFFFF; }

TGroup::~TGroup() {
  // Each view is detached before Done and delete, so its Owner is already null when its own
  // clean-up runs. RemoveView is used because Delete would also pick a new Current and redraw.
  while (!subviews_.empty()) {
    TView* v = subviews_.back();
    RemoveView(v);
    v->Done();
    delete v;
  }
  Current = nullptr;
}

// subviews_ holds the front-most view first, while indexes count from the back: of three views the
// rear one is 1 and the front one 3. 0 means not found, and At turns an index back into a view.
int TGroup::IndexOf(const TView* p) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return 0;
  return int(subviews_.end() - it);
}

TView* TGroup::At(int index) const {
  if (index < 1 || index > int(subviews_.size())) return nullptr;
  return subviews_[subviews_.size() - size_t(index)];
}

void TGroup::Draw() {
  // Painted from back to front, so nearer views overwrite those behind them.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    TView* v = *it;
    if (v->GetState(sfVisible)) v->Draw();
  }
}

void TGroup::Redraw() {
  if (!video_active) return;
  if (Exposed()) {
    Draw();
    UpdateCursor();
  }
}

void TGroup::Lock() { ++lock_flag_; }

// Locks nest, and only the last Unlock draws, and then only if redraw_pending_ was set meanwhile.
// A surplus Unlock does nothing.
void TGroup::Unlock() {
  if (lock_flag_ == 0) return;
  if (--lock_flag_ == 0 && redraw_pending_) {
    redraw_pending_ = false;
    DrawView();
  }
}

// Only unlinks p: no redraw, no successor for Current and no change to p's state. Delete adds
// those steps.
void TGroup::RemoveView(TView* p) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  if (Current == p) Current = nullptr;
  p->Owner = nullptr;
}

void TGroup::MoveInFront(TView* p, TView* target) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  // Looked up after the erase, which invalidates earlier iterators. Without a target, or with one
  // that is not in this group, p goes to the very back.
  auto at = target ? std::find(subviews_.begin(), subviews_.end(), target) : subviews_.end();
  subviews_.insert(at, p);
}

void TGroup::Insert(TView* p) { InsertBefore(p, First()); }

// A view that already has an owner is left alone, and a target from another group counts as none,
// which puts p at the back.
void TGroup::InsertBefore(TView* p, TView* target) {
  if (!p || p->Owner) return;
  if (target && target->Owner != this) target = nullptr;
  uint16_t saved = p->State;
  // Visibility is taken off directly and given back through Show further down, when p has its
  // owner and its place in the Z-order.
  p->State &= uint16_t(~sfVisible);
  if (p->Options & ofCenterX) p->Origin.X = (Size.X - p->Size.X) / 2;
  if (p->Options & ofCenterY) p->Origin.Y = (Size.Y - p->Size.Y) / 2;
  auto at = target ? std::find(subviews_.begin(), subviews_.end(), target) : subviews_.end();
  subviews_.insert(at, p);
  p->Owner = this;
  if (saved & sfVisible) p->Show();
  if (State & sfActive) p->SetState(sfActive, true);
}

// Takes p out of the group without freeing it; the caller still holds the object, as ExecView does
// when it goes on using p afterwards.
void TGroup::Delete(TView* p) {
  if (!p || p->Owner != this) return;
  uint16_t saved = p->State;
  p->Hide();
  TView* was_current = Current;
  RemoveView(p);
  // Hide cleared sfVisible; putting the saved bit back lets a later Insert show the view again.
  p->State = uint16_t((p->State & ~sfVisible) | (saved & sfVisible));
  if (was_current == p) {
    // The front-most selectable view becomes current.
    for (TView* s : subviews_)
      if (s->GetState(sfVisible) && (s->Options & ofSelectable) && !(s->State & sfDisabled)) {
        SetCurrent(s, normalSelect);
        break;
      }
  }
  if (saved & sfVisible) DrawView();
}

// Offers the event to views from front to back until one clears it. A mask of 0 means no filter on
// Options.
void TGroup::ForEachFront(TEvent& event, uint16_t mask) {
  // A handler may add or remove views, so a copy is walked, and the Owner test skips those taken
  // out on the way.
  std::vector<TView*> snapshot = subviews_;
  for (TView* v : snapshot) {
    if (event.What == evNothing) break;
    if (v->Owner != this) continue;
    if (mask && !(v->Options & mask)) continue;
    if ((event.What & (evMouse | evKeyboard | evCommand)) && (v->State & sfDisabled)) continue;
    if (event.What & v->EventMask) v->HandleEvent(event);
  }
}

// Routes by kind of event: keys and commands go through three passes with Current in the middle, a
// mouse event goes to one view, and the rest is offered to every view. Phase tells a view which
// pass is calling it.
void TGroup::HandleEvent(TEvent& event) {
  DispatchScope scope;
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  auto do_handle = [&](TView* v) {
    if (!v || v->Owner != this) return;
    if ((v->State & sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
    if (event.What & v->EventMask) v->HandleEvent(event);
  };
  if (event.What & (evKeyboard | evCommand)) {
    Phase = phPreProcess;
    ForEachFront(event, ofPreProcess);
    Phase = phFocused;
    if (event.What != evNothing) do_handle(Current);
    Phase = phPostProcess;
    if (event.What != evNothing) ForEachFront(event, ofPostProcess);
    Phase = phFocused;
  } else {
    Phase = phFocused;
    if (event.What & evMouse) {
      TPoint m = MakeLocal(event.Mouse.Where);
      TView* hit = nullptr;
      for (TView* v : subviews_)
        if (v->GetState(sfVisible) && v->GetBounds().Contains(m)) {
          hit = v;
          break;
        }
      // Only the front-most view under the mouse is tried. If it is disabled, the event does not
      // fall through to a view behind it.
      do_handle(hit);
    } else {
      ForEachFront(event, 0);
    }
  }
}

void TGroup::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfActive | sfDragging)) {
    Lock();
    for (TView* v : std::vector<TView*>(subviews_))
      v->SetState(a_state & (sfActive | sfDragging), enable);
    Unlock();
  }
  // Focus goes down a single path through Current, unlike the active and dragging states, which
  // reach all views.
  if ((a_state & sfFocused) && Current) Current->SetState(sfFocused, enable);
  if (a_state & sfExposed) {
    for (TView* v : subviews_) v->SetState(sfExposed, enable);
  }
}

bool TGroup::Valid(uint16_t command) {
  // Releasing the focus asks only the current view, and only if it wants validation; other
  // commands need the consent of every view.
  if (command == cmReleasedFocus) {
    if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
    return true;
  }
  std::vector<TView*> snapshot = subviews_;
  for (TView* v : snapshot)
    if (v->Owner == this && !v->Valid(command)) return false;
  return true;
}

uint16_t TGroup::DataSize() {
  uint32_t n = 0;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) n += (*it)->DataSize();
  return uint16_t(std::min<uint32_t>(n, 0xFFFF));
}

// Views are packed from back to front without gaps, the same order SetData reads: sizes 2 and 4
// land at offsets 0 and 2. rec must have room for the sum of the sizes.
void TGroup::GetData(void* rec) {
  uint8_t* p = static_cast<uint8_t*>(rec);
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    (*it)->GetData(p);
    p += (*it)->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  const uint8_t* p = static_cast<const uint8_t*>(rec);
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    (*it)->SetData(p);
    p += (*it)->DataSize();
  }
}

// Runs events until EndModal sets a non-zero EndState, and starts over if Valid refuses that
// command.
uint16_t TGroup::Execute() {
  ++loop_depth;
  int my_depth = loop_depth;
  TEvent e;
  do {
    EndState = 0;
    do {
      GetEvent(e);
      HandleEvent(e);
      if (e.What != evNothing) EventError(e);
      // Runs between events, when the handlers of this turn have returned and no longer use the
      // views being destroyed.
      DestroyFreedFrom(my_depth);
    } while (EndState == 0);
  } while (!Valid(EndState));
  --loop_depth;
  return EndState;
}

// A group that is not modal itself hands the request on, so a nested view can end the modal view
// around it.
void TGroup::EndModal(uint16_t command) {
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
  if (Owner) Owner->EventError(event);
}

// Runs p as the modal view and puts current view, commands, top_view and p's options back
// afterwards. A view that already has an owner, such as a menu bar, runs in place; only a view
// inserted here is taken out again.
uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  uint16_t save_options = p->Options;
  TGroup* save_owner = p->Owner;
  TView* save_current = Current;
  const bool save_selected = save_current && save_current->GetState(sfSelected);
  TCommandSet save_commands;
  GetCommands(save_commands);
  TView* save_top = top_view;
  top_view = p;
  // Without ofSelectable, FindNext and Delete pass over p; SetCurrent below makes it current
  // explicitly.
  p->Options &= uint16_t(~ofSelectable);
  p->SetState(sfModal, true);
  if (!save_owner) Insert(p);
  // enterSelect leaves sfSelected on the old current view, and leaveSelect later returns to it
  // without setting the bit anew.
  SetCurrent(p, enterSelect);
  uint16_t result = p->Execute();
  if (!save_owner && p->Owner == this) Delete(p);
  if (save_current && save_current->Owner == this) {
    SetCurrent(save_current, leaveSelect);
    // Deleting p may have moved the selection on and off it again.
    if (save_selected && !save_current->GetState(sfSelected))
      save_current->SetState(sfSelected, true);
  }
  p->SetState(sfModal, false);
  p->Options = save_options;
  top_view = save_top;
  SetCommands(save_commands);
  return result;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta = (bounds.B - bounds.A) - Size;
  // With an unchanged size the views inside keep their bounds, since those are relative to this
  // group.
  if (delta.X == 0 && delta.Y == 0) {
    SetBounds(bounds);
    DrawView();
    return;
  }
  SetBounds(bounds);
  Lock();
  for (TView* v : std::vector<TView*>(subviews_)) {
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  }
  // Asks for one redraw of the whole group when the outermost lock ends, in place of one for each
  // resized view.
  redraw_pending_ = true;
  Unlock();
}

void TGroup::Awaken() {
  for (TView* v : std::vector<TView*>(subviews_)) v->Awaken();
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (Current == p) return;
  Lock();
  // The old view loses focus before selection and the new one gains selection before focus.
  // Current changes last, so the SetState calls still see the old value.
  if (Current && (State & sfFocused)) Current->SetState(sfFocused, false);
  if (mode != enterSelect && Current) Current->SetState(sfSelected, false);
  if (mode != leaveSelect && p) p->SetState(sfSelected, true);
  if (p && (State & sfFocused)) p->SetState(sfFocused, true);
  Current = p;
  Unlock();
}

namespace {
// Goes once round the ring from Current and returns null on coming back to it. With three views
// and Current at 0, forwards tries 1 then 2, backwards 2 then 1.
TView* FindNext(TGroup* g, bool forwards) {
  const auto& v = g->SubViews();
  if (v.empty()) return nullptr;
  // Insertion order is v reversed; forwards=false walks insertion order on.
  int n = int(v.size());
  int start = -1;
  if (g->Current) start = int(std::find(v.begin(), v.end(), g->Current) - v.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    if (i < 0)
      i = forwards ? 0 : n - 1;
    else
      i = forwards ? (i + 1) % n : (i - 1 + n) % n;
    TView* p = v[size_t(i)];
    if (p == g->Current) return nullptr;
    if (p->GetState(sfVisible) && (p->Options & ofSelectable) && !(p->State & sfDisabled)) return p;
  }
  return nullptr;
}
}  // namespace

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(this, forwards);
  if (p) return p->Focus();
  // With no other view to go to, nothing refused the move, so this counts as success.
  return true;
}

void TGroup::SelectNext(bool forwards) {
  TView* p = FindNext(this, forwards);
  if (p) p->Select();
}
