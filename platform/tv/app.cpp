/*
 * Implements the application frame: a desktop between a menu bar and a status line, and the event
 * source behind the modal loop. TProgram::Init lets virtual methods fill the globals Desktop,
 * StatusLine and MenuBar, then inserts them, and Done frees them and resets the globals. GetEvent
 * supplies one event at a time and shows keys to the status line before any other view handles
 * them. TApplication wraps this in the start and stop of the services.
 */
#include "app.h"

#include <cstdint>

#include "platform/pc/pc.h"
#include "tvinternal.h"

TProgram* Application = nullptr;
TDesktop* Desktop = nullptr;
TMenuView* MenuBar = nullptr;
TStatusLine* StatusLine = nullptr;

namespace {
// The application palette: attributes by index.
//  1      desktop pattern
//  2..7   menus and status line: normal, disabled, hot, selected,
//         selected disabled, selected hot
//  8..15  blue window, 16..23 cyan window, 24..31 grey window: passive
//         frame, active frame, icons, scroll bar page, scroll bar arrows,
//         scroller normal, scroller selected, reserved
//  32..63 dialog: frame (3), scroll bar (2), static text, label normal,
//         label selected, label hot, button normal, default, selected,
//         disabled, hot, shadow, cluster normal, selected, hot, input
//         normal, selected, arrows, (2 reserved), (2 reserved), list
//         normal, focused, selected, divider, (reserved), cluster
//         disabled, reserved
const TPalette kAppPalette = std::string(
    "\x71"
    "\x70\x78\x74\x20\x28\x24"
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x70",
    63);

const TPalette kBackgroundPalette = "\x01";
}  // namespace

// --- TBackground ---

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}
TBackground::TBackground(TStreamLoad tag) : TView(tag) {}

const TPalette* TBackground::GetPalette() const { return &kBackgroundPalette; }

// Fills one row in the buffer and lets WriteLine repeat it over the full height.
void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, uint8_t(GetColor(1)), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// --- TDesktop ---

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  InitBackground();
  if (Background) Insert(Background);
}
TDesktop::TDesktop(TStreamLoad tag) : TGroup(tag) {}

// Only creates the view; the constructor inserts it, and skips that when Background is null.
void TDesktop::InitBackground() { Background = new TBackground(GetExtent(), '\xB1'); }

void TDesktop::HandleEvent(TEvent& event) {
  // The group goes first. An event that a sub-view has cleared no longer has What equal to
  // evCommand and ends here.
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmNext:
      SelectNext(false);
      ClearEvent(event);
      break;
    case cmPrev:
      // Sends the current window to the back of the windows, just in front of the background,
      // which must stay the rearmost view.
      if (Current && Background) Current->PutInFrontOf(Background);
      ClearEvent(event);
      break;
    default:
      break;
  }
}

// --- TProgram ---

TProgram::TProgram() : TGroup(TRect(0, 0, pc::kTextCols, pc::kTextRows)) {
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
}

TProgram::~TProgram() {
  // The qualified call runs this class's Done, since derived parts are already destroyed by now.
  // Clean-up in a derived Done needs an explicit call before destruction.
  if (initialized_) TProgram::Done();
}

void TProgram::Init() {
  Application = this;
  InitScreen();
  // The bounds must be set before the Init methods below, which cut their rectangles out of
  // GetExtent.
  SetBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  initialized_ = true;
  tv_internal::screen_root = this;
  InitDesktop();
  InitStatusLine();
  InitMenuBar();
  if (Desktop) Insert(Desktop);
  if (StatusLine) Insert(StatusLine);
  if (MenuBar) Insert(MenuBar);
  Redraw();
}

void TProgram::Done() {
  if (!initialized_) return;
  // Cleared first, so that a second Done, or the destructor after Done, does nothing. The loop
  // further down ends only because Free takes a view out of SubViews.
  initialized_ = false;
  tv_internal::DestroyFreedFrom(0);
  if (Desktop) Desktop->Free();
  if (StatusLine) StatusLine->Free();
  if (MenuBar) MenuBar->Free();
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
  while (!SubViews().empty()) SubViews().front()->Free();
  tv_internal::DestroyFreedFrom(0);
  // Reset only if they still point here, so a program that has taken over since keeps its
  // registration.
  if (tv_internal::screen_root == this) tv_internal::screen_root = nullptr;
  if (Application == this) Application = nullptr;
}

void TProgram::InitScreen() {}

void TProgram::InitDesktop() {
  // The lower bound is exclusive: on a 25-row screen the desktop spans 1 to 24, leaving row 0 to
  // the menu bar and row 24 to the status line.
  TRect r = GetExtent();
  r.A.Y += 1;
  r.B.Y -= 1;
  Desktop = new TDesktop(r);
}

void TProgram::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  MenuBar = new TMenuBar(r, NewMenu(nullptr));
}

void TProgram::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  StatusLine = new TStatusLine(
      r, NewStatusDef(
             0, 0xFFFF,
             NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, NewStatusKey("", kbF10, cmMenu, nullptr)),
             nullptr));
}

const TPalette* TProgram::GetPalette() const { return &kAppPalette; }

void TProgram::Idle() {
  if (StatusLine) StatusLine->Update();
  if (tv_internal::command_set_changed) {
    // Cleared before the broadcast, so a change made by a receiver is announced on the next idle
    // pass instead of being lost.
    tv_internal::command_set_changed = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

void TProgram::OutOfMemory() {}
// The old heap kept a safety pool; below it, new views are refused.
bool TProgram::LowMemory() { return MemAvail() < SafetyPoolSize; }

// There is a single slot: a second event put before the next GetEvent replaces the first.
void TProgram::PutEvent(const TEvent& event) { pending_ = event; }

void TProgram::GetEvent(TEvent& event) {
  // A put-back event comes before new input, and the mouse is asked before the keyboard. With
  // nothing waiting, the caller gets evNothing after one Idle.
  if (pending_.What != evNothing) {
    event = pending_;
    pending_.What = evNothing;
  } else {
    GetMouseEvent(event);
    if (event.What == evNothing) GetKeyEvent(event);
    if (event.What == evNothing) {
      tv_internal::UpdateCursor();
      Idle();
      pc::NoteEmptyPoll();
      return;
    }
  }
  if (StatusLine) {
    bool to_status = (event.What & evKeyDown) != 0;
    if (event.What & evMouseDown) {
      TPoint m = MakeLocal(event.Mouse.Where);
      // The first visible view under the pointer decides, so a click on a view covering the status
      // line does not reach it.
      for (TView* v : SubViews())
        if (v->GetState(sfVisible) && v->GetBounds().Contains(m)) {
          to_status = v == StatusLine;
          break;
        }
    }
    if (to_status) StatusLine->HandleEvent(event);
  }
}

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    char c = GetAltChar(event.KeyCode);
    if (c >= '1' && c <= '9') {
      // Alt-3 broadcasts the number 3, carried in the pointer itself. The key is cleared only when
      // a receiver answers; otherwise it goes on to the group.
      if (Desktop && Message(Desktop, evBroadcast, cmSelectWindowNum,
                             reinterpret_cast<void*>(intptr_t(c - '0'))))
        ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Tested after the group, so a view can still consume cmQuit before it ends the loop.
  if (event.What == evCommand && event.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::EventError(TEvent&) {}

void TProgram::Run() { Execute(); }

// Takes over p on failure: after a nullptr result the view is already freed and must not be
// touched. Null input is passed through.
TView* TProgram::ValidView(TView* p) {
  if (!p) return nullptr;
  if (LowMemory()) {
    p->Free();
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    p->Free();
    return nullptr;
  }
  return p;
}

// On success the desktop holds the window; in every refused case it has been freed.
TWindow* TProgram::InsertWindow(TWindow* p) {
  if (ValidView(p)) {
    if (Desktop) {
      Desktop->Insert(p);
      return p;
    }
    p->Free();
  }
  return nullptr;
}

uint16_t TProgram::ExecuteDialog(TDialog* p, void* data) {
  // This is also the result for a dialog that ValidView refuses, so callers see that as a cancel.
  uint16_t c = cmCancel;
  if (ValidView(p)) {
    if (data) p->SetData(data);
    c = Desktop ? Desktop->ExecView(p) : ExecView(p);
    // Must come before Free. After a cancel the caller's data stays as it was.
    if (c != cmCancel && data) p->GetData(data);
    p->Free();
  }
  return c;
}

// --- TApplication ---

void TApplication::Init() {
  // The services come first because TProgram::Init already builds views and draws the screen; Done
  // stops them in the reverse order.
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
  TProgram::Init();
}

void TApplication::Done() {
  TProgram::Done();
  DoneSysError();
  DoneEvents();
  DoneVideo();
  DoneMemory();
}

void TApplication::HandleEvent(TEvent& event) { TProgram::HandleEvent(event); }
