#include <gtest/gtest.h>

#include "tvtest.h"

using namespace tvtest;

namespace {
// Alt-K closes, Alt-Z zooms, Ctrl-F5 resizes, as the programs' status lines do.
class WindowApp : public RecordingApp {
 public:
  void InitStatusLine() override {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = new TStatusLine(
        r,
        NewStatusDef(
            0, 0xFFFF,
            NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                         NewStatusKey("~Alt-K~ Close", kbAltK, cmClose,
                                      NewStatusKey("", kbAltZ, cmZoom,
                                                   NewStatusKey("", kbCtrlF5, cmResize, nullptr)))),
            nullptr));
  }
};

class RefusingWindow : public TWindow {
 public:
  using TWindow::TWindow;
  bool refuse = true;
  bool Valid(uint16_t command) override {
    return !(command == cmClose && refuse) && TWindow::Valid(command);
  }
};

int WindowCount() {
  int n = 0;
  for (TView* v : Desktop->SubViews()) n += dynamic_cast<TWindow*>(v) != nullptr;
  return n;
}
}  // namespace

TEST(Window, CloseBoxAndCloseCommandFreeTheWindow) {
  // The close box sits at columns 2..4 of the frame's top row (screen row 1 + 5).
  BootWith("click " + CellPx(13, 6) + "\nkey Alt+K\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* a = new TWindow(TRect(0, 0, 20, 8), "A", 1);
  auto* b = new TWindow(TRect(10, 5, 40, 15), "B", 2);
  Desktop->Insert(a);
  Desktop->Insert(b);
  app.Run();
  EXPECT_EQ(WindowCount(), 0);
  EXPECT_TRUE(app.commands.empty());
  app.Done();
}

TEST(Window, CloseBoxTakesTheFirstClickAfterAMenu) {
  // A menu opened and left leaves the desktop selected, so the click is not spent on selecting it.
  class MenuApp : public WindowApp {
   public:
    void InitMenuBar() override {
      TRect r = GetExtent();
      r.B.Y = r.A.Y + 1;
      MenuBar = new TMenuBar(
          r, NewMenu(NewSubMenu("~F~ile", hcNoContext,
                                NewMenu(NewItem("~O~pen", "", kbNoKey, 200, hcNoContext, nullptr)),
                                nullptr)));
    }
  };
  BootWith("key Alt+F\nkey Esc\nkey Esc\nclick " + CellPx(3, 1) + "\nkey Alt+X\n");
  MenuApp app;
  app.Init();
  Desktop->Insert(new TWindow(TRect(0, 0, 20, 8), "A", 1));
  app.Run();
  EXPECT_EQ(WindowCount(), 0);
  app.Done();
}

TEST(Window, CloseAsksValid) {
  BootWith("key Alt+K\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* w = new RefusingWindow(TRect(0, 0, 20, 8), "R", 1);
  Desktop->Insert(w);
  app.Run();
  EXPECT_EQ(WindowCount(), 1);
  app.Done();
}

TEST(Window, ZoomByIconAndCommandTogglesToTheDesktopSize) {
  // Zoom icon: columns Size.X-5..Size.X-3 of the top row.
  BootWith("click " + CellPx(2 + 30 - 4, 3) + "\nkey Alt+Z\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* w = new TWindow(TRect(2, 2, 32, 12), "Z", 1);
  Desktop->Insert(w);
  app.Run();
  EXPECT_EQ(w->GetBounds(), TRect(2, 2, 32, 12));
  app.Done();
}

TEST(Window, ZoomFillsTheDesktop) {
  BootWith("key Alt+X\n");
  WindowApp app;
  app.Init();
  auto* w = new TWindow(TRect(2, 2, 32, 12), "Z", 1);
  Desktop->Insert(w);
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), Desktop->GetExtent());
  w->Zoom();
  EXPECT_EQ(w->GetBounds(), TRect(2, 2, 32, 12));
  app.Run();
  app.Done();
}

TEST(Window, AltDigitSelectsNumberedWindow) {
  BootWith("key Alt+1\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* one = new TWindow(TRect(0, 0, 20, 8), "1", 1);
  auto* two = new TWindow(TRect(5, 3, 25, 11), "2", 2);
  Desktop->Insert(one);
  Desktop->Insert(two);
  EXPECT_EQ(Desktop->Current, two);
  app.Run();
  EXPECT_EQ(Desktop->Current, one);
  EXPECT_EQ(Desktop->First(), one);
  EXPECT_TRUE(one->GetState(sfActive));
  EXPECT_FALSE(two->GetState(sfActive));
  app.Done();
}

TEST(Window, MoveByDraggingTheTitleAndResizeByKeys) {
  BootWith(
      "mouse " + CellPx(10, 2) + " left\nmouse " + CellPx(20, 7) + " left\nmouse " + CellPx(20, 7) +
      "\nkey Ctrl+F5\nkey Shift+Right\nkey Shift+Right\nkey Shift+Down\nkey Enter\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* w = new TWindow(TRect(2, 1, 32, 11), "M", 1);
  Desktop->Insert(w);
  app.Run();
  EXPECT_EQ(w->Origin, (TPoint{12, 6}));
  EXPECT_EQ(w->Size, (TPoint{32, 11}));
  app.Done();
}

TEST(Window, DragEndsWhereTheButtonComesUp) {
  // The mouse moves and is released between two polls: the window still follows it.
  BootWith("mouse " + CellPx(10, 2) + " left\nmouse " + CellPx(20, 7) + "\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* w = new TWindow(TRect(2, 1, 32, 11), "M", 1);
  Desktop->Insert(w);
  app.Run();
  EXPECT_EQ(w->Origin, (TPoint{12, 6}));
  app.Done();
}

TEST(Window, ScrollerFollowsScrollBarsAndKeys) {
  // Keys, then a click on the vertical bar's down arrow (window row 10, screen row 11).
  BootWith("key Down\nkey Down\nkey PgDn\nkey Right\nclick " + CellPx(29, 11) + "\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* w = new TWindow(TRect(0, 0, 30, 12), "S", 1);
  TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = w->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TRect r = w->GetExtent();
  r.Grow(-1, -1);
  auto* s = new TScroller(r, h, v);
  w->Insert(s);
  s->SetLimit(128, 100);
  Desktop->Insert(w);
  app.Run();
  // Page step: the height less one (10 - 1).
  EXPECT_EQ(s->Delta, (TPoint{1, 2 + 9 + 1}));
  EXPECT_EQ(v->Value, 12);
  s->ScrollTo(500, 500);
  EXPECT_EQ(s->Delta, (TPoint{128 - 28, 100 - 10}));
  app.Done();
}

namespace {
// A window with a growing, framed scroller on two keyboard scroll bars;
// its Done is counted.
int table_done = 0;
class TableViewer : public TScroller {
 public:
  TableViewer(const TRect& r, TScrollBar* h, TScrollBar* v) : TScroller(r, h, v) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofFramed;
    SetLimit(128, 100);
  }
};
class TableWindow : public TWindow {
 public:
  TableWindow(const TRect& r, int n) : TWindow(r, "T", n) {
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TRect e = GetExtent();
    e.Grow(-1, -1);
    viewer = new TableViewer(e, h, v);
    Insert(viewer);
  }
  void Done() override {
    ++table_done;
    TWindow::Done();
  }
  TableViewer* viewer;
};
}  // namespace

TEST(Window, ScrollerWindowGrowsAndRunsDoneOnCloseAndAtEnd) {
  table_done = 0;
  BootWith(
      "key Ctrl+F5\nkey Shift+Right\nkey Shift+Right\nkey Shift+Down\nkey Enter\n"
      "key End\nkey Alt+2\nkey Alt+K\nkey Alt+X\n");
  WindowApp app;
  app.Init();
  auto* a = new TableWindow(TRect(0, 0, 24, 7), 2);
  auto* b = new TableWindow(TRect(30, 5, 54, 12), 3);
  Desktop->Insert(a);
  Desktop->Insert(b);
  TableViewer* bv = b->viewer;
  app.Run();
  EXPECT_EQ(b->Size, (TPoint{26, 8}));
  EXPECT_EQ(bv->Size, (TPoint{24, 6}));
  EXPECT_EQ(bv->Delta.X, 128 - 24);  // End on the horizontal bar, at the grown width
  EXPECT_EQ(table_done, 1);          // Alt+2 brought a to the front, Alt+K closed it
  EXPECT_EQ(Desktop->First(), b);
  app.Done();
  EXPECT_EQ(table_done, 2);
}

// In a narrow numbered window the title ends before the number; a wide one centres it.
TEST(Window, TitleMakesRoomForTheNumber) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  Desktop->Insert(new TWindow(TRect(0, 0, 60, 5), "Wide", 3));
  Desktop->Insert(new TWindow(TRect(0, 10, 24, 17), "GrupyPrz.TBL", 4));
  // Screen rows: the desktop starts at row 1.
  EXPECT_EQ(Row(1).substr(27, 6), " Wide ");
  EXPECT_EQ(CharAt(53, 1), '3');
  std::string top = Row(11).substr(0, 24);
  EXPECT_EQ(top.substr(5, 12), " GrupyPrz.T ");
  EXPECT_EQ(top[17], '4');
  EXPECT_EQ(top.substr(19, 3), "[\x18]");
  app.Run();
  app.Done();
}
