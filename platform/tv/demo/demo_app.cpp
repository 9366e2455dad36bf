/*
 * A small application that exercises the framework with scrolling windows, a settings dialog and
 * message boxes. The menu and status line issue commands; HandleEvent lets the framework act first
 * and then handles the three commands of its own. Results of the dialog and the boxes are appended
 * to lists, and windows_opened both counts and numbers the windows.
 */
#include "demo_app.h"

namespace {
class TDemoInterior : public TScroller {
 public:
  TDemoInterior(const TRect& bounds, TScrollBar* h, TScrollBar* v, int number)
      : TScroller(bounds, h, v), number_(number) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // The scrolling range is 60 columns by 40 lines, whatever the size of the view.
    SetLimit(60, 40);
  }
  void Draw() override {
    for (int y = 0; y < Size.Y; ++y) {
      TDrawBuffer b;
      // Blanks the full width first, so shorter text leaves nothing of the previous contents
      // behind.
      b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
      std::string line =
          "Window " + std::to_string(number_) + ", line " + std::to_string(Delta.Y + y + 1);
      // substr throws when the start lies beyond the end, so a row scrolled past its text stays
      // blank.
      if (Delta.X < int(line.size()))
        b.MoveStr(0, line.substr(size_t(Delta.X)), uint8_t(GetColor(1)));
      WriteLine(0, y, Size.X, 1, b);
    }
  }

 private:
  int number_;
};
}  // namespace

void TDemoApp::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  // Only sets the global; TProgram::Init inserts the bar. The last argument of each item is the
  // next one, and nullptr ends a list.
  MenuBar = new TMenuBar(
      r, NewMenu(NewSubMenu(
             "~F~ile", hcNoContext,
             NewMenu(NewItem("~N~ew window", "F3", kbF3, cmNewWindow, hcNoContext,
                             NewItem("~D~ialog...", "F4", kbF4, cmEditDialog, hcNoContext,
                                     NewItem("~A~bout", "", kbNoKey, cmAbout, hcNoContext,
                                             NewLine(NewItem("E~x~it", "Alt-X", kbAltX, cmQuit,
                                                             hcNoContext, nullptr)))))),
             NewSubMenu("~W~indow", hcNoContext,
                        NewMenu(NewItem("~Z~oom", "F5", kbF5, cmZoom, hcNoContext,
                                        NewItem("~N~ext", "F6", kbF6, cmNext, hcNoContext,
                                                NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose,
                                                        hcNoContext, nullptr)))),
                        nullptr))));
}

void TDemoApp::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  StatusLine = new TStatusLine(
      r, NewStatusDef(0, 0xFFFF,
                      NewStatusKey("", kbF10, cmMenu,
                                   NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                                                NewStatusKey("~F3~ New", kbF3, cmNewWindow,
                                                             NewStatusKey("~Alt-F3~ Close", kbAltF3,
                                                                          cmClose, nullptr)))),
                      nullptr));
}

void TDemoApp::HandleEvent(TEvent& event) {
  // Runs first, so commands taken by a window, the desktop or the program arrive here already
  // cleared.
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Command) {
    case cmNewWindow:
      NewWindow();
      break;
    case cmEditDialog:
      EditDialog();
      break;
    case cmAbout:
      box_results.push_back(
          MessageBox("\x03"
                     "Framework demo\r\x03"
                     "version %d",
                     {1}, mfInformation | mfOKButton));
      break;
    default:
      // Returns without ClearEvent, which leaves an unknown command unconsumed.
      return;
  }
  ClearEvent(event);
}

void TDemoApp::NewWindow() {
  ++windows_opened;
  // Steps each window 3 columns right and 1 row down, starting over every 8 windows, at a constant
  // 40 by 12. The first, with the counter at 1, gets (5, 2, 45, 14); the eighth goes back to (2,
  // 1, 42, 13).
  TRect r(2 + 3 * (windows_opened % 8), 1 + windows_opened % 8, 42 + 3 * (windows_opened % 8),
          13 + windows_opened % 8);
  // Numbers stop at 9, the highest that TProgram maps to an Alt key.
  auto* w = new TWindow(r, "Demo", windows_opened < 10 ? windows_opened : wnNoNumber);
  TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TRect inner = w->GetExtent();
  // Shrinks by one cell on each side to keep the frame and its scroll bars uncovered.
  inner.Grow(-1, -1);
  w->Insert(new TDemoInterior(inner, h, v, windows_opened));
  // The window may be freed in here when it is refused, so w must not be used afterwards.
  InsertWindow(w);
}

void TDemoApp::EditDialog() {
  auto* d = new TDialog(TRect(15, 4, 60, 17), "Settings");
  auto* name = new TInputLine(TRect(13, 2, 35, 3), 20);
  d->Insert(name);
  // A label takes a pointer to its control, so the control has to be created first.
  d->Insert(new TLabel(TRect(2, 2, 12, 3), "~N~ame", name));
  auto* colour = new TRadioButtons(
      TRect(3, 5, 18, 8), NewSItem("~R~ed", NewSItem("~G~reen", NewSItem("~B~lue", nullptr))));
  d->Insert(colour);
  d->Insert(new TLabel(TRect(2, 4, 12, 5), "~C~olour", colour));
  auto* options =
      new TCheckBoxes(TRect(22, 5, 40, 7), NewSItem("~L~oud", NewSItem("~F~ast", nullptr)));
  d->Insert(options);
  d->Insert(new TLabel(TRect(21, 4, 32, 5), "~O~ptions", options));
  d->Insert(new TButton(TRect(10, 10, 20, 12), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(24, 10, 34, 12), "Cancel", cmCancel, bfNormal));
  d->SelectNext(false);
  // The same record fills the controls and receives them back, so its layout must match what the
  // inserted controls exchange.
  d->SetData(&Data);
  uint16_t result = Desktop->ExecView(d);
  dialog_results.push_back(result);
  // After a cancel Data keeps its former contents and no greeting appears, but the result is
  // recorded either way.
  if (result != cmCancel) {
    d->GetData(&Data);
    box_results.push_back(
        MessageBox("Hello, %s!", {Data.Name}, mfConfirmation | mfYesButton | mfNoButton));
  }
  // The dialog still belongs to this method after ExecView, and GetData needs it alive, so it is
  // freed last on both paths.
  d->Free();
}
