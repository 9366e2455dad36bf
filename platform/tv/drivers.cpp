/*
 * Turns the polled mouse and keyboard state of the emulated machine into TEvent records, and sets
 * up or clears its text screen. GetMouseEvent compares a fresh sample with the one kept in
 * mouse_track and reports at most one difference a call, so a caller has to keep polling to see a
 * change through. InitEvents and DoneEvents gate both readers through tv_internal::events_active,
 * as InitVideo and DoneVideo set tv_internal::video_active for the drawing side.
 */
#include "drivers.h"

#include <algorithm>

#include "platform/pc/pc.h"
#include "tvinternal.h"

int ScreenWidth = pc::kTextCols;
int ScreenHeight = pc::kTextRows;
uint32_t DoubleDelay = 300;
uint32_t RepeatDelay = 400;
uint32_t AutoDelay = 50;
bool MouseEvents = false;
TPoint MouseWhere;
uint8_t MouseButtons = 0;

namespace {
struct MouseTrack {
  bool valid = false;
  TPoint where;
  uint8_t buttons = 0;
  uint64_t last_down_ms = 0;
  TPoint last_down_where{-1, -1};
  uint64_t auto_next_ms = 0;
  // A button change read together with a move: the move is reported first.
  bool pending = false;
  TPoint pending_where;
  uint8_t pending_buttons = 0;
};
MouseTrack mouse_track;

// The screen cell under a mouse position in pixels.
TPoint CellOf(int x, int y) {
  // Eight pixels make a cell in both directions: on 80 columns x = 639 gives 79, and the clamp
  // keeps x = 640 at 79 as well.
  return {std::clamp(x / 8, 0, ScreenWidth - 1), std::clamp(y / 8, 0, ScreenHeight - 1)};
}
}  // namespace

void GetMouseEvent(TEvent& event) {
  event.What = evNothing;
  if (!tv_internal::events_active || !MouseEvents) return;
  MouseTrack& t = mouse_track;
  TPoint where;
  uint8_t buttons = 0;
  // The held-back button change is used up before the driver is read again, so it is reported at
  // the cell where it was seen even if the mouse has moved since.
  if (t.pending) {
    t.pending = false;
    where = t.pending_where;
    buttons = t.pending_buttons;
  } else {
    int x = 0, y = 0, b = 0;
    pc::MouseGetState(x, y, b);
    where = CellOf(x, y);
    buttons = uint8_t(b & 0x03);
    if (t.valid && buttons != t.buttons && !(where == t.where)) {
      // Moved, then pressed or released: a drag ends where the button came up.
      t.pending = true;
      t.pending_where = where;
      t.pending_buttons = buttons;
      buttons = t.buttons;
    }
  }
  uint64_t now = pc::NowMs();
  // With no earlier sample there is nothing to compare, so this one only becomes the baseline.
  if (!t.valid) {
    t.valid = true;
    t.where = where;
    t.buttons = buttons;
    MouseWhere = where;
    MouseButtons = buttons;
    return;
  }
  event.Mouse.Where = where;
  event.Mouse.Buttons = buttons;
  event.Mouse.Double = false;
  // A press is the step from no button to some, a release the step back to none; going from 1 to 3
  // is neither.
  if (buttons && !t.buttons) {
    event.What = evMouseDown;
    event.Mouse.Double = now - t.last_down_ms <= DoubleDelay && where == t.last_down_where;
    // Zero after a double click makes a quick third press a single one again, once the clock is
    // past DoubleDelay.
    t.last_down_ms = event.Mouse.Double ? 0 : now;
    t.last_down_where = where;
    t.auto_next_ms = now + RepeatDelay;
  } else if (!buttons && t.buttons) {
    event.What = evMouseUp;
  } else if (!(where == t.where)) {
    event.What = evMouseMove;
  } else if (buttons && now >= t.auto_next_ms) {
    event.What = evMouseAuto;
    // With the default delays, a press at 1000 ms repeats from 1400 and then at least 50 ms apart.
    t.auto_next_ms = now + AutoDelay;
  }
  t.where = where;
  t.buttons = buttons;
  MouseWhere = where;
  MouseButtons = buttons;
}

void GetKeyEvent(TEvent& event) {
  event.What = evNothing;
  if (!tv_internal::events_active) return;
  if (!pc::KeyAvailable()) return;
  pc::KeyStroke k = pc::ReadKeyStroke();
  event.What = evKeyDown;
  event.KeyCode = uint16_t(k.scan << 8 | k.ch);
  event.ShiftState = pc::ShiftFlags();
  // Keys of the grey cursor block come with 0xE0 as character.
  if (k.ch == 0xE0 && k.scan != 0) event.KeyCode = uint16_t(k.scan << 8);
}

void InitMemory() {}
void DoneMemory() {}
void InitSysError() {}
void DoneSysError() {}

void ClearScreen() {
  auto& text = pc::TheMachine().video.text;
  for (size_t i = 0; i < text.size(); i += 2) {
    text[i] = ' ';
    text[i + 1] = 0x07;
  }
  pc::MarkVideoDirty();
}

void InitVideo() {
  auto& video = pc::TheMachine().video;
  if (video.mode != pc::VideoMode::Text80x25) pc::SetVideoMode(pc::VideoMode::Text80x25);
  ScreenWidth = pc::kTextCols;
  ScreenHeight = pc::kTextRows;
  video.cursor_start = 0x20;
  video.cursor_end = 0;
  tv_internal::video_active = true;
  pc::MarkVideoDirty();
}

void DoneVideo() {
  if (!tv_internal::video_active) return;
  // ClearScreen writes to video memory directly, so it still works with the flag already off.
  tv_internal::video_active = false;
  ClearScreen();
  auto& video = pc::TheMachine().video;
  video.cursor_col = 0;
  video.cursor_row = 0;
  video.cursor_start = 13;
  video.cursor_end = 14;
  pc::MarkVideoDirty();
}

void InitEvents() {
  if (tv_internal::events_active) return;
  MouseEvents = pc::MouseReset();
  if (MouseEvents) pc::MouseShowCursor();
  mouse_track = MouseTrack{};
  // Start from where the mouse is, buttons up, so a first press is an event.
  const pc::Mouse& m = pc::TheMachine().mouse;
  mouse_track.valid = true;
  mouse_track.where = CellOf(m.x, m.y);
  tv_internal::events_active = true;
}

void DoneEvents() {
  if (!tv_internal::events_active) return;
  if (MouseEvents) pc::MouseHideCursor();
  tv_internal::events_active = false;
}
