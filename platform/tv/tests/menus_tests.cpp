#include <gtest/gtest.h>

#include <algorithm>

#include "tvtest.h"

using namespace tvtest;

namespace {
// Two submenus with the same hot letter: the first one wins.
class MenuApp : public RecordingApp {
 public:
  void InitMenuBar() override {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = new TMenuBar(
        r, NewMenu(NewSubMenu(
               "~T~ables", hcNoContext,
               NewMenu(NewItem("First", "", kbNoKey, 121, hcNoContext,
                               NewItem("Second", "", kbNoKey, 122, hcNoContext, nullptr))),
               NewSubMenu(
                   "~D~efine", hcNoContext,
                   NewMenu(NewItem(
                       "Read", "F2", kbF2, 207, hcNoContext,
                       NewItem("~W~ords", "F4", kbF4, 209, hcNoContext,
                               NewLine(NewItem("~G~one", "", kbNoKey, 99, hcNoContext, nullptr))))),
                   NewSubMenu("~D~iffraction", hcNoContext,
                              NewMenu(NewItem("~A~tomic", "", kbNoKey, 150, hcNoContext, nullptr)),
                              nullptr)))));
  }
};

std::vector<uint16_t> RunMenus(const std::string& script, bool disable_99 = false) {
  BootWith(script + "key Alt+X\n");
  MenuApp app;
  app.Init();
  if (disable_99) TView::DisableCommand(99);
  app.Run();
  std::vector<uint16_t> got = app.commands;
  app.Done();
  TView::EnableCommand(99);
  return got;
}
}  // namespace

TEST(Menu, HotLettersF10ShortcutsAndMouse) {
  struct Case {
    std::string script;
    std::vector<uint16_t> commands;
  };
  const Case cases[] = {
      {"key Alt+T\nkey Enter\n", {121}},  // Alt+letter opens, Enter takes the first
      {"key Alt+T\nkey Down\nkey Enter\n", {122}},
      {"key Alt+D\nkey W\n", {209}},  // first "~D~" wins; item by its letter
      {"key F10\nkey Right\nkey Right\nkey Down\nkey Enter\n", {150}},
      {"key F10\nkey Enter\nkey Left\nkey Enter\n",
       {150}},                                    // Left from the first box wraps to the last
      {"key F2\nkey F4\n", {207, 209}},           // shortcuts anywhere
      {"key Alt+T\nkey Esc\nkey Esc\n", {}},      // Esc closes box, then bar
      {"key Alt+D\nkey Up\nkey Enter\n", {99}},   // Up wraps past the line
      {"key Alt+D\nkey End\nkey Enter\n", {99}},  // End: the last item, past the line
      {"key Alt+D\nkey Down\nkey Home\nkey Enter\n", {207}},  // Home: the first item
      {"key Alt+T\nkey Alt+D\nkey Enter\n", {207}},  // Alt letter in a box: the bar's other menu
      {"key Alt+T\nkey F2\n", {207}},                // a shortcut from inside a box
      {"key Alt+T\nkey F10\nkey Enter\n", {121}},    // F10 in a box does nothing
      {"click " + CellPx(2, 0) + "\nclick " + CellPx(4, 3) + "\n", {122}},
      {"click " + CellPx(2, 0) + "\nclick " + CellPx(60, 15) + "\n", {}},  // click outside closes
      // Pressed on the bar, dragged into the box, released on an item.
      {"mouse " + CellPx(2, 0) + " left\nmouse " + CellPx(4, 3) + " left\nmouse " + CellPx(4, 3) +
           "\n",
       {122}},
      // Dragged along the bar to the next title, then down into its box.
      {"mouse " + CellPx(2, 0) + " left\nmouse " + CellPx(12, 0) + " left\nmouse " + CellPx(12, 3) +
           " left\nmouse " + CellPx(12, 3) + "\n",
       {209}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunMenus(c.script), c.commands) << c.script;
}

TEST(Menu, DisabledItemsSendNothing) {
  EXPECT_EQ(RunMenus("key Alt+D\nkey G\nkey Esc\n", true), std::vector<uint16_t>{});
}

TEST(Menu, BarAndBoxDrawHotLettersAndSelection) {
  BootWith("key Alt+D\nsnap m\nkey Esc\nkey Esc\nkey Alt+X\n");
  MenuApp app;
  app.Init();
  // " Tables  Define  Diffraction": hot letters red on grey.
  EXPECT_EQ(Row(0).substr(0, 29), "  Tables  Define  Diffraction");
  EXPECT_EQ(AttrAt(2, 0), 0x74);
  EXPECT_EQ(AttrAt(3, 0), 0x70);
  app.Run();
  app.Done();
}

TEST(StatusLine, KeysMouseAndHiddenEntries) {
  // Default status line: "~Alt-X~ Exit" and an F10 key shown nowhere.
  BootWith("key F10\nkey Enter\nclick " + CellPx(3, 24) + "\n");
  RecordingApp app;
  app.Init();
  app.Run();  // F10 opened the (empty) menu bar, Enter closed it; the click quits
  EXPECT_TRUE(app.commands.empty());
  app.Done();
}

TEST(StatusLine, HeldMouseSelectsTheKeyUnderItAndReleaseRunsThatKey) {
  // " F2 Two  F3 Three  Alt-X Exit": F2 at columns 0..7, F3 at 8..17.
  class ProbeLine : public TStatusLine {
   public:
    using TStatusLine::TStatusLine;
    std::vector<uint8_t> f2_attrs, f3_attrs;
    void Draw() override {
      TStatusLine::Draw();
      f2_attrs.push_back(AttrAt(4, 24));
      f3_attrs.push_back(AttrAt(12, 24));
    }
  };
  class ProbeApp : public RecordingApp {
   public:
    void InitStatusLine() override {
      TRect r = GetExtent();
      r.A.Y = r.B.Y - 1;
      StatusLine = new ProbeLine(
          r, NewStatusDef(
                 0, 0xFFFF,
                 NewStatusKey("~F2~ Two", kbF2, 302,
                              NewStatusKey("~F3~ Three", kbF3, 303,
                                           NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit, nullptr))),
                 nullptr));
    }
  };
  struct Case {
    std::string script;
    std::vector<uint16_t> commands;
  };
  const std::string press = "mouse " + CellPx(2, 24) + " left\n";
  const Case cases[] = {
      {press + "mouse " + CellPx(11, 24) + " left\nmouse " + CellPx(11, 24) + "\n", {303}},
      {press + "mouse " + CellPx(11, 10) + " left\nmouse " + CellPx(11, 10) + "\n",
       {}},  // off the line
      {press + "mouse " + CellPx(11, 10) + " left\nmouse " + CellPx(3, 24) + " left\nmouse " +
           CellPx(3, 24) + "\n",
       {302}},
  };
  for (const Case& c : cases) {
    BootWith(c.script + "key Alt+X\n");
    ProbeApp app;
    app.Init();
    auto* line = static_cast<ProbeLine*>(StatusLine);
    uint8_t normal = uint8_t(line->GetColor(1)), selected = uint8_t(line->GetColor(4));
    ASSERT_NE(normal, selected);
    line->f2_attrs.clear();
    line->f3_attrs.clear();
    app.Run();
    std::vector<uint16_t> got;
    for (uint16_t k : app.commands)
      if (k >= 300) got.push_back(k);
    EXPECT_EQ(got, c.commands) << c.script;
    // F2 lights up while held over it, and every key is back to normal at the end.
    ASSERT_FALSE(line->f2_attrs.empty());
    EXPECT_NE(std::find(line->f2_attrs.begin(), line->f2_attrs.end(), selected),
              line->f2_attrs.end())
        << c.script;
    EXPECT_EQ(line->f2_attrs.back(), normal) << c.script;
    EXPECT_EQ(line->f3_attrs.back(), normal) << c.script;
    app.Done();
  }
}
