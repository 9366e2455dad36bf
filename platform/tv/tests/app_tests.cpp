/*
 * Boots a scripted machine, runs an application on it and checks screen cells, view validation,
 * idle passes and palette lookup. BootWith has to come before the application is built, and Init
 * before a test touches the desktop or reads the screen. The Alt+X that closes each script is what
 * makes Run return. Done comes last and clears the Application and Desktop globals.
 */
#include <gtest/gtest.h>

#include "tvtest.h"

using namespace tvtest;

TEST(App, InitDrawsDesktopMenuBarAndStatusLine) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  // Desktop pattern in palette colour 1.
  EXPECT_EQ(CharAt(10, 10), 0xB1);
  EXPECT_EQ(AttrAt(10, 10), 0x71);
  // Menu bar and status line: black on light grey, hot letters red.
  EXPECT_EQ(AttrAt(40, 0), 0x70);
  EXPECT_EQ(Row(24).substr(0, 13), " Alt-X Exit  ");
  EXPECT_EQ(AttrAt(1, 24), 0x74);
  EXPECT_EQ(AttrAt(7, 24), 0x70);
  app.Run();
  app.Done();
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(Desktop, nullptr);
}

TEST(App, ValidViewRefusesInvalidViewsAndLowMemory) {
  class Refusing : public TWindow {
   public:
    using TWindow::TWindow;
    // Refuses only cmValid, the command ValidView asks about.
    bool Valid(uint16_t command) override { return command != cmValid; }
  };
  class CountingApp : public TApplication {
   public:
    int out_of_memory = 0;
    void OutOfMemory() override { ++out_of_memory; }
  };
  BootWith("key Alt+X\n");
  CountingApp app;
  app.Init();
  EXPECT_EQ(app.ValidView(new Refusing(TRect(0, 0, 20, 8), "R", 0)), nullptr);
  auto* ok = new TWindow(TRect(0, 0, 20, 8), "W", 0);
  EXPECT_EQ(app.ValidView(ok), ok);
  ok->Free();
  int32_t before = MemAvail();
  // Leaves about 1000 bytes free, counting from a budget of 400000: if 390000 were available,
  // 10000 are in use and the new budget is 11000. That is too little for a window.
  SetHeapBudget(uint32_t(400000 - before + 1000));
  EXPECT_EQ(app.ValidView(new TWindow(TRect(0, 0, 20, 8), "L", 0)), nullptr);
  EXPECT_EQ(app.out_of_memory, 1);
  SetHeapBudget(400000);
  app.Run();
  app.Done();
}

TEST(App, IdleRunsWhileWaitingForInput) {
  class IdleApp : public TApplication {
   public:
    int idles = 0;
    void Idle() override {
      TApplication::Idle();
      ++idles;
    }
  };
  BootWith("wait 100\nkey Alt+X\n");
  IdleApp app;
  app.Init();
  app.Run();
  EXPECT_GT(app.idles, 0);
  app.Done();
}

// Once a dialog with a text cursor has closed, idle passes leave the screen
// alone: the hidden cursor is not a change.
TEST(App, IdlePassesAfterAnInputDialogMarkNothingDirty) {
  class CountingApp : public TApplication {
   public:
    bool counting = false;
    int passes = 0, dirty_passes = 0;
    uint32_t last = 0;
    void Idle() override {
      TApplication::Idle();
      if (!counting) return;
      const uint32_t generation = pc::TheMachine().video.generation;
      // The first counted pass has no earlier generation to compare with, so it only records one.
      if (passes++ > 0 && generation != last) ++dirty_passes;
      last = generation;
    }
  };
  BootWith("type ab\nkey Esc\nwait 500\nkey Alt+X\n");
  CountingApp app;
  app.Init();
  auto* d = new TDialog(TRect(10, 5, 40, 12), "D");
  d->Insert(new TInputLine(TRect(2, 2, 20, 3), 10));
  d->SelectNext(false);
  EXPECT_EQ(Desktop->ExecView(d), cmCancel);
  d->Free();
  app.counting = true;
  app.Run();
  // Shows that the wait really produced idle passes; without them the next check would hold
  // trivially.
  EXPECT_GT(app.passes, 100);
  EXPECT_EQ(app.dirty_passes, 0);
  app.Done();
}

namespace {
class ClockView : public TView {
 public:
  using TView::TView;
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(GetColor(2)), Size.X);
    b.MoveStr(0, "12:00:00", uint8_t(GetColor(2)));
    WriteLine(0, 0, Size.X, 1, b);
  }
};
}  // namespace

// A view without a palette on the application takes the menu bar's colours.
TEST(App, ViewOverTheMenuBarTakesTheApplicationPalette) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  TRect r = app.GetExtent();
  // Nine columns at the right end, 71 to 79 on a screen of 80. The time fills eight of them and
  // column 79 shows the blank fill.
  r.A.X = r.B.X - 9;
  r.B.Y = r.A.Y + 1;
  app.Insert(new ClockView(r));
  EXPECT_EQ(CharAt(71, 0), '1');
  EXPECT_EQ(AttrAt(71, 0), 0x70);
  EXPECT_EQ(AttrAt(79, 0), 0x70);
  app.Run();
  app.Done();
}
