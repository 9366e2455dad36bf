// TWindow.
#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

// --- TWindow ---

namespace {
// Window palettes into the application palette: passive frame, active frame,
// frame icons, scroll bar page, scroll bar controls, scroller normal,
// scroller selected, reserved.
const TPalette kBlueWindowPalette = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
const TPalette kCyanWindowPalette = "\x10\x11\x12\x13\x14\x15\x16\x17";
const TPalette kGrayWindowPalette = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view title, int number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  InitFrame();
  if (Frame) Insert(Frame);
  ZoomRect = GetBounds();
}

TWindow::TWindow(TStreamLoad tag) : TGroup(tag) {}

void TWindow::InitFrame() { Frame = new TFrame(GetExtent()); }

const TPalette* TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return &kCyanWindowPalette;
    case wpGrayWindow:
      return &kGrayWindowPalette;
    default:
      return &kBlueWindowPalette;
  }
}

std::string TWindow::GetTitle(int max_size) {
  if (max_size < 0) max_size = 0;
  return Title.size() > size_t(max_size) ? Title.substr(0, size_t(max_size)) : Title;
}

void TWindow::Close() {
  if (Valid(cmClose)) Free();
}

void TWindow::Zoom() {
  TPoint mn, mx;
  SizeLimits(mn, mx);
  if (!(Size == mx)) {
    ZoomRect = GetBounds();
    TRect r(0, 0, mx.X, mx.Y);
    Locate(r);
  } else {
    TRect r = ZoomRect;
    Locate(r);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = MinWinSize;
}

void TWindow::SetState(uint16_t a_state, bool enable) {
  TGroup::SetState(a_state, enable);
  if (a_state & sfSelected) {
    SetState(sfActive, enable);
    TCommandSet window_commands;
    window_commands.Enable(cmNext);
    window_commands.Enable(cmPrev);
    if (Flags & (wfGrow | wfMove)) window_commands.Enable(cmResize);
    if (Flags & wfClose) window_commands.Enable(cmClose);
    if (Flags & wfZoom) window_commands.Enable(cmZoom);
    if (enable)
      EnableCommands(window_commands);
    else
      DisableCommands(window_commands);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Command) {
      case cmResize:
        if (Flags & (wfMove | wfGrow)) {
          TPoint mn, mx;
          SizeLimits(mn, mx);
          TRect limits = Owner ? Owner->GetExtent() : TRect(0, 0, 80, 25);
          uint8_t mode = DragMode;
          if (Flags & wfMove) mode |= dmDragMove;
          if (Flags & wfGrow) mode |= dmDragGrow;
          DragView(event, mode, limits, mn, mx);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((Flags & wfClose) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          ClearEvent(event);
          if (!(State & sfModal)) {
            Close();
          } else {
            PutEvent(CommandEvent(cmCancel));
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum &&
             event.InfoInt == Number && Number != 0 && (Options & ofSelectable)) {
    Select();
    ClearEvent(event);
  }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
  TRect r = GetExtent();
  if (options & sbVertical)
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  else
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto* bar = new TScrollBar(r);
  Insert(bar);
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  return bar;
}
