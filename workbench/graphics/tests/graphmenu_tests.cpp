// The button menu: drawing, and Choose driven by keys and the mouse.
#include <set>

#include "graphics_test.h"
#include "workbench/graphics/graphmenu.h"

using namespace graphicstest;

namespace {

const std::string_view kCell = "\xb1\xb1";

class GraphMenu : public GraphicsTest {
 protected:
  void TearDown() override {
    menu.Done();
    GraphicsTest::TearDown();
  }
  // The 7 x 7 answer table: rows 24 pixels apart, columns 26; Up and Down move a row.
  void BuildGrid(const std::set<int>& disabled = {}) {
    menu.Init(2, 16, 16);
    for (int k = 1; k <= 49; ++k)
      menu.Add(k, 100 + 26 * ((k - 1) % 7), 100 + 24 * ((k - 1) / 7), White, Red, Red, White,
               kCell);
    menu.SetStep(7);
    for (int k : disabled) menu.Disable(k);
  }
  // A row of n buttons at y = 2, 40 pixels apart.
  void BuildRow(int n) {
    menu.Init(2, 16, 0);
    for (int k = 1; k <= n; ++k)
      menu.Add(k, 2 + 40 * (k - 1), 2, DarkGray, LightGray, Red, Green, "abc");
  }
  TGraphMenu menu;
};

TEST_F(GraphMenu, AddDisableAndTheButtonRectangle) {
  menu.Init(2, 16, 0);
  EXPECT_EQ(menu.Step, 1);
  menu.Add(1, 10, 2, DarkGray, LightGray, Red, Green, "abcde");
  for (int k = 2; k <= 51; ++k) menu.Add(k <= 50 ? k : 50, 300, 300, 0, 0, 0, 0, "x");
  EXPECT_EQ(menu.Count, 50);
  menu.Disable(0);
  menu.Disable(51);
  menu.SetStep(99);
  EXPECT_EQ(menu.Step, 50);
  menu.SetStep(-3);
  EXPECT_EQ(menu.Step, 1);

  // Five characters at (10, 2) with margin 2: (8, 0)-(52, 20), caption in colour 8.
  ClearDevice();
  menu.DrawItem(1);
  EXPECT_EQ(CountColour(8, 0, 52, 20, LightGray) + CountColour(8, 0, 52, 20, DarkGray), 45 * 21);
  EXPECT_GT(CountColour(10, 2, 49, 17, DarkGray), 20);
  EXPECT_EQ(Px(7, 10), 0);
  EXPECT_EQ(Px(53, 10), 0);
  EXPECT_EQ(Px(30, 21), 0);
  menu.DrawSelected(1);
  EXPECT_EQ(CountColour(8, 0, 52, 20, Green) + CountColour(8, 0, 52, 20, Red), 45 * 21);

  // A disabled button, or a number outside 1..Count, draws nothing.
  ClearDevice();
  menu.Disable(1);
  menu.DrawItem(1);
  menu.DrawSelected(1);
  menu.DrawItem(0);
  menu.DrawItem(51);
  EXPECT_EQ(CountColour(0, 0, 60, 25, 0), 61 * 26);
}

TEST_F(GraphMenu, KeysMoveOverTheEnabledButtonsOfTheGrid) {
  const struct {
    std::set<int> disabled;
    int initial;
    std::vector<pc::KeyStroke> keys;
    int result;
  } cases[] = {
      {{}, 3, {kDown}, 10},
      {{}, 45, {kDown}, 49},
      {{10}, 3, {kDown}, 11},
      {{}, 3, {kUp}, 1},
      {{1}, 3, {kUp}, 3},
      {{}, 49, {kRight}, 49},
      {{}, 1, {kLeft}, 1},
      {{}, 20, {kHome}, 1},
      {{1, 2}, 20, {kHome}, 3},
      {{49, 48}, 20, {kEnd}, 47},
      {{}, 8, {kDown, kDown, kUp}, 15},
      // Right skips the disabled cells of the row and beyond.
      {{4, 5, 6, 7, 8}, 3, {kRight}, 9},
      {{9}, 10, {kLeft}, 8},
      // Unknown keys and scan codes are dropped; Ctrl-End ends as Enter does.
      {{}, 5, {{'x', 0}, {0, 59}, kRight, kCtrlEnd}, 6},
      // The initial button is clamped into the range.
      {{}, 0, {}, 1},
      {{}, 60, {}, 49},
  };
  for (const auto& c : cases) {
    BuildGrid(c.disabled);
    for (pc::KeyStroke k : c.keys) ASSERT_TRUE(pc::PushKey(k));
    if (c.keys.empty() || c.keys.back().scan != 117) {
      ASSERT_TRUE(pc::PushKey(kEnter));
    }
    EXPECT_EQ(menu.Choose(c.initial, 1, 49), c.result) << c.initial << " " << c.keys.size();
    menu.Done();
  }
}

TEST_F(GraphMenu, HomeWithEveryButtonDisabledAndEscLeaveTheScreenClean) {
  std::set<int> all;
  for (int k = 1; k <= 49; ++k) all.insert(k);
  BuildGrid(all);
  Push({kHome, kEnter});
  // A disabled initial button is returned by Enter.
  EXPECT_EQ(menu.Choose(12, 1, 49), 12);
  menu.Done();

  BuildGrid();
  ClearDevice();
  menu.DrawRange(1, 49);
  Push({kDown, kRight, kEsc});
  EXPECT_EQ(menu.Choose(1, 1, 49), 0);
  // Every button in its normal background, none in the selected one.
  for (int k = 1; k <= 49; ++k) {
    const TGraphMenuItem& item = menu.Item(k);
    EXPECT_EQ(Px(item.X - 2, item.Y - 2), Red) << k;
  }
}

TEST_F(GraphMenu, RangesOfChoose) {
  BuildRow(3);
  Push({kEnter});
  EXPECT_EQ(menu.Choose(5, 1, 3), 3);
  Push({kEnter});
  EXPECT_EQ(menu.Choose(0, 1, 3), 1);
  EXPECT_EQ(menu.Choose(1, 4, 3), 0);
  // Last is cut to Count.
  Push({kEnd, kEnter});
  EXPECT_EQ(menu.Choose(1, 1, 9), 3);
}

TEST_F(GraphMenu, AClickOnAnEnabledButtonReturnsItAtOnce) {
  // The script ends with the button still down: Choose must not wait for the release.
  Replay("wait 5\nmouse 85 10 left\n");
  BuildRow(3);
  EXPECT_EQ(menu.Choose(1, 1, 3), 3);
  EXPECT_EQ(Px(80, 0), Green);
}

TEST_F(GraphMenu, ClicksThatDoNotCount) {
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      // The button of the last choice still down at the start.
      {"held", "wait 5\nmouse 85 10\nwait 5\nkey Esc\n"},
      {"both buttons", "wait 5\nmouse 85 10 left right\nwait 5\nmouse 85 10\nkey Esc\n"},
      {"right button", "wait 5\nmouse 85 10 right\nwait 5\nmouse 85 10\nkey Esc\n"},
      {"disabled", "wait 5\nmouse 45 10 left\nwait 5\nmouse 45 10\nkey Esc\n"},
      {"outside", "wait 5\nmouse 200 10 left\nwait 5\nmouse 200 10\nkey Esc\n"},
  };
  for (const auto& c : cases) {
    Replay(c.script);
    const bool held = std::string_view(c.name) == "held";
    pc::SetMouseState(held ? 85 : 0, held ? 10 : 300, held ? 1 : 0);
    BuildRow(3);
    menu.Disable(2);
    EXPECT_EQ(menu.Choose(1, 1, 3), 0) << c.name;
    menu.Done();
  }
}

TEST_F(GraphMenu, AnExtendedKeyIsReadWholeAndNothingWaitsAfterIt) {
  // After Down, the next passes find no key: a click must still be seen.
  Replay("key Down\nwait 50\nmouse 5 10 left\n");
  BuildRow(3);
  EXPECT_EQ(menu.Choose(1, 1, 3), 1);
}

}  // namespace
