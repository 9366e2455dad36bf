/*
 * These tests build small view trees and check event routing, focus, clipping, palettes, drawing
 * and command sets. LogView and LogGroup append names to a vector owned by the test, so the order
 * of delivery can be compared as a list. Routing tests call HandleEvent or Message on a bare group
 * with no machine booted. Tests that read screen cells boot a headless machine first, then call
 * Init, check the screen, and finish with Run and Done.
 */
#include <gtest/gtest.h>

#include "tvtest.h"

using namespace tvtest;

namespace {
// A view that logs the events it sees and clears them when told to.
class LogView : public TView {
 public:
  LogView(const TRect& r, std::string name, std::vector<std::string>& log, bool consume)
      : TView(r), name_(std::move(name)), log_(log), consume_(consume) {
    // Adds broadcasts to the bits the base constructor set, so that broadcast tests can expect
    // this view in the log.
    EventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    // An event the base handler has already cleared is not logged, so a name in the log means the
    // view saw a live event.
    if (e.What == evNothing) return;
    log_.push_back(name_);
    // ClearEvent leaves this view's address in InfoPtr, which is how a test learns who took the
    // event.
    if (consume_) ClearEvent(e);
  }
  // Null means no report. When set, the flag must outlive the view, because the destructor writes
  // through it.
  bool* destroyed = nullptr;
  ~LogView() override {
    if (destroyed) *destroyed = true;
  }
  std::string name_;
  // Shared by reference, so a test's log.clear() resets it for all its views. The tab order test
  // declares its vector after the group, so the vector dies first and a destructor must not use
  // log_.
  std::vector<std::string>& log_;
  bool consume_;
};

// A group that logs after its sub-views had the event.
class LogGroup : public TGroup {
 public:
  LogGroup(const TRect& r, std::vector<std::string>& log) : TGroup(r), log_(log) {}
  void HandleEvent(TEvent& e) override {
    TGroup::HandleEvent(e);
    // Checked after the base dispatch, so an event that a sub-view cleared leaves no "group"
    // entry.
    if (e.What != evNothing) log_.push_back("group");
  }
  std::vector<std::string>& log_;
};

TEvent Key(uint16_t code) {
  TEvent e;
  e.What = evKeyDown;
  e.KeyCode = code;
  return e;
}
}  // namespace

TEST(Views, FocusedEventsGoPreProcessFocusedPostProcessThenGroup) {
  std::vector<std::string> log;
  LogGroup g(TRect(0, 0, 20, 10), log);
  auto* pre = new LogView(TRect(0, 0, 1, 1), "pre", log, false);
  pre->Options |= ofPreProcess;
  auto* a = new LogView(TRect(0, 1, 5, 2), "a", log, false);
  a->Options |= ofSelectable;
  auto* b = new LogView(TRect(0, 2, 5, 3), "b", log, false);
  b->Options |= ofSelectable;
  auto* post = new LogView(TRect(0, 3, 1, 4), "post", log, false);
  post->Options |= ofPostProcess;
  g.Insert(pre);
  g.Insert(a);
  g.Insert(b);
  g.Insert(post);
  // Inserting a selectable view makes it current, so b holds the focus until this call moves it to
  // a. That is why b is missing from the expected log.
  a->Select();
  TEvent e = Key(kbF2);
  g.HandleEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "a", "post", "group"}));
  EXPECT_EQ(e.What, evKeyDown);

  // A command nobody handles stays in the event.
  log.clear();
  TEvent c;
  c.What = evCommand;
  c.Command = 1234;
  g.HandleEvent(c);
  EXPECT_EQ(c.What, evCommand);
  EXPECT_EQ(c.Command, 1234);

  // The focused view clears it: post-process views and the group see nothing.
  log.clear();
  // The pre-process view still appears below because it runs before the focused view clears the
  // event.
  a->consume_ = true;
  TEvent e2 = Key(kbF3);
  g.HandleEvent(e2);
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "a"}));
  EXPECT_EQ(e2.What, evNothing);
  EXPECT_EQ(e2.InfoPtr, a);
}

TEST(Views, BroadcastReachesEveryViewFrontFirstUntilCleared) {
  std::vector<std::string> log;
  TGroup g(TRect(0, 0, 20, 10));
  // Only the rearmost view consumes, so all three log the broadcast before it is cleared, and
  // Message returns this view.
  auto* back = new LogView(TRect(0, 0, 5, 5), "back", log, true);
  auto* middle = new LogView(TRect(0, 0, 5, 5), "middle", log, false);
  auto* front = new LogView(TRect(0, 0, 5, 5), "front", log, false);
  g.Insert(back);
  g.Insert(middle);
  g.Insert(front);
  middle->SetState(sfDisabled, true);  // disabled views still hear broadcasts
  void* answer = Message(&g, evBroadcast, 3000, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"front", "middle", "back"}));
  EXPECT_EQ(answer, back);
  // Nobody answers: Message gives nil.
  log.clear();
  back->consume_ = false;
  EXPECT_EQ(Message(&g, evBroadcast, 3000, nullptr), nullptr);
  // Disabled views get no keys.
  log.clear();
  // An unfocused view would miss the key anyway. As a pre-process view it would normally get it,
  // so its absence from the log is due to the disabled state.
  middle->Options |= ofPreProcess;
  TEvent k = Key(kbF5);
  g.HandleEvent(k);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "middle") == log.end());
}

TEST(Views, MouseGoesToFrontMostViewUnderIt) {
  std::vector<std::string> log;
  TGroup g(TRect(0, 0, 20, 10));
  g.SetState(sfSelected, true);
  g.Insert(new LogView(TRect(0, 0, 10, 10), "back", log, false));
  // Right and bottom edges are exclusive, so this view covers 5..7 both ways: (6, 6) lies in both
  // views, (1, 1) only in the back one.
  g.Insert(new LogView(TRect(5, 5, 8, 8), "front", log, false));
  TEvent m;
  m.What = evMouseDown;
  m.Mouse.Where = {6, 6};
  g.HandleEvent(m);
  // Set again so that the second click is a mouse-down whatever the first dispatch left in the
  // event.
  m.What = evMouseDown;
  m.Mouse.Where = {1, 1};
  g.HandleEvent(m);
  EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

TEST(Views, ViewMayFreeItselfInsideABroadcast) {
  // Frees itself when it hears the broadcast; destruction waits for the dispatch.
  class SelfFree : public TView {
   public:
    using TView::TView;
    // Must be set before the view is freed or destroyed, since the destructor writes through it
    // without a null check.
    bool* destroyed = nullptr;
    bool alive_after_free = false;
    void HandleEvent(TEvent& e) override {
      if (e.What == evBroadcast && e.Command == 3001) {
        Free();
        alive_after_free = *destroyed == false;
        Size.X = 3;  // still usable until the event is done
      }
    }
    ~SelfFree() override { *destroyed = true; }
  };
  std::vector<std::string> log;
  TGroup g(TRect(0, 0, 20, 10));
  bool destroyed = false;
  auto* other = new LogView(TRect(0, 0, 1, 1), "other", log, false);
  g.Insert(other);
  // Inserted last, so it hears the broadcast before "other". The log then shows that delivery goes
  // on after a view has freed itself.
  auto* s = new SelfFree(TRect(0, 0, 1, 1));
  s->EventMask |= evBroadcast;
  s->destroyed = &destroyed;
  g.Insert(s);
  Message(&g, evBroadcast, 3001, nullptr);
  // The delayed destruction has happened by the time Message returns, so s must not be used from
  // here on.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(g.SubViews().size(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST(Views, TabOrderFollowsInsertionAndSelectNextStartsAtFirst) {
  TGroup g(TRect(0, 0, 20, 10));
  std::vector<std::string> log;
  std::vector<LogView*> v;
  for (int i = 0; i < 3; ++i) {
    v.push_back(new LogView(TRect(0, i, 5, i + 1), "v", log, false));
    v.back()->Options |= ofSelectable;
    g.Insert(v.back());
  }
  // Inserting makes the front-most (last inserted) current.
  EXPECT_EQ(g.Current, v[2]);
  // False steps forward in insertion order and wraps from the last view to the first; true steps
  // back.
  g.SelectNext(false);
  EXPECT_EQ(g.Current, v[0]);
  g.SelectNext(false);
  EXPECT_EQ(g.Current, v[1]);
  g.SelectNext(true);
  EXPECT_EQ(g.Current, v[0]);
  EXPECT_TRUE(v[0]->GetState(sfSelected));
  EXPECT_FALSE(v[1]->GetState(sfSelected));
}

TEST(Views, DrawingIsClippedByViewsInFrontAndShadowed) {
  // Alt+X is the key that lets the Run call at the end of the test return.
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  auto* back = new TWindow(TRect(0, 0, 30, 10), "Back", 1);
  auto* front = new TWindow(TRect(10, 3, 30, 8), "Front", 2);
  Desktop->Insert(back);
  Desktop->Insert(front);
  // Desktop starts at row 1: front covers screen (10..29, 4..8).
  back->WriteChar(15, 5, 'Z', 1, 1);  // under the front window
  EXPECT_NE(CharAt(15, 6), 'Z');
  back->WriteChar(2, 5, 'Y', 1, 1);
  EXPECT_EQ(CharAt(2, 6), 'Y');
  // The front window's shadow: two columns right, one row below.
  EXPECT_EQ(AttrAt(31, 6), kShadowAttr);
  // The shadow below starts two columns in from the window's left edge, 10 + 2 = 12, so column 11
  // keeps its colour.
  EXPECT_EQ(AttrAt(12, 9), kShadowAttr);
  EXPECT_NE(AttrAt(11, 9), kShadowAttr);
  // Active window: double frame in palette colour 2 (white on blue).
  EXPECT_EQ(CharAt(10, 4), 0xC9);
  EXPECT_EQ(AttrAt(10, 4), 0x1F);
  // Passive window: single frame.
  EXPECT_EQ(CharAt(0, 1), 0xDA);
  EXPECT_EQ(AttrAt(0, 1), 0x17);
  app.Run();
  app.Done();
}

TEST(Views, PaletteChainMapsControlColoursThroughOwners) {
  TDialog d(TRect(0, 0, 30, 10), "D");
  auto* ok = new TButton(TRect(1, 1, 10, 3), "O~K~", cmOK, bfDefault);
  d.Insert(ok);
  // Without the application palette the chain ends at the dialog palette.
  EXPECT_EQ(ok->MapColor(1), 41);  // button normal -> dialog 10 -> app index 41
  TWindow w(TRect(0, 0, 30, 10), "W", 0);
  auto* s = new TScroller(TRect(1, 1, 5, 5), nullptr, nullptr);
  w.Insert(s);
  EXPECT_EQ(s->MapColor(1), 0x0D);  // scroller normal -> blue window 6 -> app index 13
  // Palette indexes start at 1 and index 3 is past the end of the scroller's palette, so both
  // lookups give the error attribute.
  EXPECT_EQ(s->MapColor(3), kErrorAttr);
  EXPECT_EQ(s->MapColor(0), kErrorAttr);
}

TEST(Views, LockHoldsDrawingUntilUnlock) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 0);
  Desktop->Insert(w);
  Desktop->Lock();
  w->MoveTo(30, 5);
  EXPECT_EQ(CharAt(30, 6), 0xB1);  // not drawn yet
  Desktop->Unlock();
  EXPECT_EQ(CharAt(30, 6), 0xC9);
  app.Run();
  app.Done();
}

TEST(Views, ServicesStopAndRedrawShowsEverythingAgain) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  Desktop->Insert(new TWindow(TRect(5, 5, 25, 12), "W", 1));
  // Services stop in this order and start again below in the reverse order.
  DoneSysError();
  DoneEvents();
  DoneVideo();
  DoneMemory();
  EXPECT_EQ(CharAt(10, 10), ' ');
  EXPECT_EQ(AttrAt(10, 10), 0x07);
  Desktop->DrawView();  // nothing is drawn while video is stopped
  EXPECT_EQ(CharAt(40, 10), ' ');
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
  Application->Redraw();
  // Column 40 is bare desktop, (5, 6) is the window's corner, and row 24 is the bottom line of the
  // screen. Together they show that one Redraw restores all three areas.
  EXPECT_EQ(CharAt(40, 10), 0xB1);
  EXPECT_EQ(CharAt(5, 6), 0xC9);
  EXPECT_EQ(AttrAt(1, 24), 0x74);
  app.Run();
  app.Done();
}

TEST(Views, DrawBufferMoves) {
  TDrawBuffer b;
  // A cell holds the attribute in its high byte and the character in its low byte, so 'a' with
  // 0x17 becomes 0x1761. The later moves overwrite parts of this run.
  b.MoveChar(0, 'a', 0x17, 6);
  b.MoveChar(1, 0, 0x70, 2);               // attribute only
  b.MoveChar(3, 'z', 0, 1);                // character only
  EXPECT_EQ(b.MoveStr(4, "\xB1q", 0), 2);  // keeps the attributes
  // Text between tildes takes the high byte of the colour pair, the rest the low byte: O becomes
  // 0x7E4F and k 0x706B. The tildes use no cells, so the result is 2.
  EXPECT_EQ(b.MoveCStr(6, "~O~k", 0x7E70), 2);
  const char raw[] = {'x', '\0', 'y'};
  // The count sets the length here, so the zero byte is stored as a character, giving 0x1F00.
  b.MoveBuf(8, raw, 0x1F, 3);
  // Only one cell is left, so just the 'c' is stored and the result counts cells written, not the
  // string's length.
  EXPECT_EQ(b.MoveStr(kMaxViewWidth - 1, "cut", 0x07), 1);
  const uint16_t want[] = {0x1761, 0x7061, 0x7061, 0x177A, 0x17B1, 0x1771,
                           0x7E4F, 0x706B, 0x1F78, 0x1F00, 0x1F79};
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(b.cells[i], want[i]) << i;
  EXPECT_EQ(b.cells[kMaxViewWidth - 1], 0x0763);
}

TEST(Views, GeometryAndVisibilityRedrawWhatIsBeneath) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  auto* w = new TWindow(TRect(2, 2, 22, 10), "W", 0);
  Desktop->Insert(w);
  EXPECT_EQ(CharAt(2, 3), 0xC9);
  w->Hide();
  EXPECT_EQ(CharAt(2, 3), 0xB1);
  w->Show();
  EXPECT_EQ(CharAt(2, 3), 0xC9);
  w->GrowTo(30, 12);
  EXPECT_EQ(w->Size, (TPoint{30, 12}));
  EXPECT_EQ(w->Frame->Size, (TPoint{30, 12}));  // the frame grows with it
  TRect r(40, 5, 60, 15);
  w->Locate(r);
  EXPECT_EQ(w->GetBounds(), r);
  EXPECT_EQ(CharAt(2, 3), 0xB1);
  EXPECT_EQ(CharAt(40, 6), 0xC9);
  // The extent is relative to the view itself: a 20 by 10 window gives (0, 0, 20, 10), and
  // shrinking each side by one gives (1, 1, 19, 9).
  TRect e = w->GetExtent();
  e.Grow(-1, -1);
  EXPECT_EQ(e, TRect(1, 1, 19, 9));
  app.Run();
  app.Done();
}

TEST(Views, CommandSetsEnableAndDisableTogether) {
  TCommandSet all;
  // The enabled commands are shared by all views, so they are saved here and put back at the end.
  // The checks use EXPECT, which does not leave the test early and skip the restore.
  TView::GetCommands(all);
  TView::EnableCommand(cmZoom);  // window commands start disabled
  TCommandSet s;
  // Enable on a set only adds a member; views are affected once the set is passed to
  // DisableCommands or EnableCommands.
  s.Enable(cmClose);
  s.Enable(200);
  TView::DisableCommands(s);
  EXPECT_FALSE(TView::CommandEnabled(cmClose));
  EXPECT_FALSE(TView::CommandEnabled(200));
  EXPECT_TRUE(TView::CommandEnabled(cmZoom));
  TView::DisableCommand(3001);  // above 255: always enabled
  EXPECT_TRUE(TView::CommandEnabled(3001));
  TView::EnableCommands(s);
  EXPECT_TRUE(TView::CommandEnabled(cmClose));
  EXPECT_TRUE(TView::CommandEnabled(200));
  TView::SetCommands(all);
}
