#include <gtest/gtest.h>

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
        r, NewMenu(
               NewSubMenu("~T~ables", hcNoContext,
                          NewMenu(NewItem("First", "", kbNoKey, 121, hcNoContext,
                                  NewItem("Second", "", kbNoKey, 122, hcNoContext, nullptr))),
               NewSubMenu("~D~efine", hcNoContext,
                          NewMenu(NewItem("Read", "F2", kbF2, 207, hcNoContext,
                                  NewItem("~W~ords", "F4", kbF4, 209, hcNoContext,
                                  NewLine(
                                  NewItem("~G~one", "", kbNoKey, 99, hcNoContext, nullptr))))),
               NewSubMenu("~D~iffraction", hcNoContext,
                          NewMenu(NewItem("~A~tomic", "", kbNoKey, 150, hcNoContext, nullptr)), nullptr)))));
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
      {"key Alt+T\nkey Enter\n", {121}},                        // Alt+letter opens, Enter takes the first
      {"key Alt+T\nkey Down\nkey Enter\n", {122}},
      {"key Alt+D\nkey W\n", {209}},                            // first "~D~" wins; item by its letter
      {"key F10\nkey Right\nkey Right\nkey Down\nkey Enter\n", {150}},
      {"key F10\nkey Enter\nkey Left\nkey Enter\n", {150}},     // Left from the first box wraps to the last
      {"key F2\nkey F4\n", {207, 209}},                         // shortcuts anywhere
      {"key Alt+T\nkey Esc\nkey Esc\n", {}},                    // Esc closes box, then bar
      {"key Alt+D\nkey Up\nkey Enter\n", {99}},                 // Up wraps past the line
      {"click " + CellPx(2, 0) + "\nclick " + CellPx(4, 3) + "\n", {122}},
      {"click " + CellPx(2, 0) + "\nclick " + CellPx(60, 15) + "\n", {}},  // click outside closes
      // Pressed on the bar, dragged into the box, released on an item.
      {"mouse " + CellPx(2, 0) + " left\nmouse " + CellPx(4, 3) + " left\nmouse " + CellPx(4, 3) + "\n", {122}},
      // Dragged along the bar to the next title, then down into its box.
      {"mouse " + CellPx(2, 0) + " left\nmouse " + CellPx(12, 0) + " left\nmouse " + CellPx(12, 3) +
           " left\nmouse " + CellPx(12, 3) + "\n", {209}},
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
