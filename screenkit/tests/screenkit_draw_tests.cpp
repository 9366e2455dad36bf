// Mouse, screen-font text, line input, the screen frame and arrows.

#include "kit_test.h"

using namespace kittest;

// Tests in this fixture start with graphics open and a cleared screen. SetUp first lets KitTest
// boot the machine and reset the kit state, since OpenGraphics needs the files copied there.
// TearDown leaves graphics before KitTest frees the driver image that the open mode was started
// with.
class ScreenKitDraw : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenGraphics();
    ClearDevice();
  }
  void TearDown() override {
    LeaveGraphics(false);
    KitTest::TearDown();
  }
  // The glyph bit of character c at column col (0 left), row r of its cell.
  static bool Bit(uint8_t c, int col, int r) {
    // Bit 7 is the leftmost pixel, so column 0 shifts by 7 and column 7 by 0: a row of 0x81 gives
    // true for columns 0 and 7.
    return ((*FontBuffer)[c][size_t(r)] >> (7 - col)) & 1;
  }
  // Keys for ReadKey: printable characters, and {0, scan} for extended keys.
  static void Push(std::initializer_list<pc::KeyStroke> keys) {
    // Keys must be queued before ReadGraphLine is called, and the list must end with kEnter,
    // because the call returns on Enter.
    for (pc::KeyStroke k : keys) ASSERT_TRUE(pc::PushKey(k));
  }
};

// Mouse tests start with graphics closed: the mouse calls work on the driver state alone, and the
// one test that needs a graphics screen opens it itself.
class ScreenKitMouse : public KitTest {};

constexpr pc::KeyStroke kEnter{13, 0x1C};
constexpr pc::KeyStroke kBackspace{8, 0x0E};
// An extended key has character 0 and its scan code second. 0x48 is also the code of 'H', which
// explains the text "1H" expected for the up arrow below.
constexpr pc::KeyStroke kUp{0, 0x48};
constexpr pc::KeyStroke Key(char c) { return {uint8_t(c), 0}; }

TEST_F(ScreenKitDraw, OutTextFontBlockFillsTheCellAndSpaceChangesNothing) {
  SetColor(Yellow);
  // The glyph has all its bits set, so the 8x16 cell at (16, 32) must fill x 16..23 and y 32..47.
  // The loops look two pixels beyond the cell to catch a glyph drawn too wide, too high or
  // shifted.
  OutTextFont(16, 32, "\xDB");
  for (int y = 30; y < 50; ++y)
    for (int x = 14; x < 26; ++x)
      ASSERT_EQ(Px(x, y), (x >= 16 && x < 24 && y >= 32 && y < 48) ? Yellow : 0) << x << "," << y;
  OutTextFont(16, 100, " ");
  OutTextFont(40, 100, "");
  for (int y = 95; y < 120; ++y)
    for (int x = 10; x < 60; ++x) ASSERT_EQ(Px(x, y), 0);
}

// Glyph 1 is overwritten in the shared FontBuffer, which outlives the test. The next OpenGraphics
// reads the font file again and so brings the real glyph back.
TEST_F(ScreenKitDraw, OutTextFontIsTransparentAndFollowsTheViewport) {
  // Glyph 1: row 0 has only the leftmost and the rightmost pixel.
  (*FontBuffer)[1].fill(0);
  (*FontBuffer)[1][0] = 0x81;
  (*FontBuffer)[1][15] = 0x40;
  SetFillStyle(SolidFill, Green);
  Bar(0, 0, 100, 100);
  SetViewPort(20, 10, 200, 200, ClipOn);
  SetColor(LightRed);
  // The coordinates are relative to the viewport, so the first cell starts at (20, 10) and the
  // second 8 pixels on at x 28. Row 15 holds 0x40, which is column 1, hence the pixel at (21, 25).
  OutTextFont(0, 0, "\x01\x01");
  SetViewPort(0, 0, 639, 479, ClipOn);
  EXPECT_EQ(Px(20, 10), LightRed);
  EXPECT_EQ(Px(27, 10), LightRed);
  EXPECT_EQ(Px(21, 10), Green);  // 0 bits leave the pixel
  EXPECT_EQ(Px(28, 10), LightRed);
  EXPECT_EQ(Px(35, 10), LightRed);
  EXPECT_EQ(Px(21, 25), LightRed);
  EXPECT_EQ(Px(20, 25), Green);
  EXPECT_EQ(Px(20, 26), Green);
  EXPECT_EQ(GetColor(), LightRed);
}

TEST_F(ScreenKitDraw, ReadGraphLineKeyTables) {
  struct Case {
    const char* what;
    std::vector<pc::KeyStroke> keys;
    std::string text;
  };
  // A minus followed by 1, 2 or 3 becomes the single character 0x83, 0x84 or 0x85, while "-0"
  // stays two characters. In "2--3" the first minus stays and the second joins the 3. One
  // backspace removes a barred digit whole. Control codes 0x01 and 0x13 are dropped, but 0x14 and
  // Esc are taken as text. The string "\x83" "1" is split because a hex escape would swallow the
  // digit 1.
  const Case cases[] = {
      {"minus two", {Key('-'), Key('2')}, "\x84"},
      {"minus nought", {Key('-'), Key('0')}, "-0"},
      {"two minus minus three", {Key('2'), Key('-'), Key('-'), Key('3')}, std::string("2-\x85")},
      {"backspace on empty", {kBackspace, Key('a')}, "a"},
      {"backspace after a barred digit", {Key('x'), Key('-'), Key('9'), kBackspace}, "x"},
      {"up arrow", {Key('1'), kUp}, "1H"},
      {"esc and controls", {Key('\x1b'), Key('\x01'), Key('\x13'), Key('\x14')}, "\x1b\x14"},
      {"minus after a barred digit",
       {Key('-'), Key('1'), Key('1')},
       "\x83"
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (pc::KeyStroke k : c.keys) ASSERT_TRUE(pc::PushKey(k));
    ASSERT_TRUE(pc::PushKey(kEnter));
    // The old content shows that ReadGraphLine starts from an empty line and does not append to or
    // offer what S held.
    ShortString s("old");
    ReadGraphLine(0, 0, "", White, Yellow, Blue, s);
    EXPECT_EQ(s.str(), c.text);
    EXPECT_FALSE(pc::KeyAvailable());  // Enter ended it
  }
}

TEST_F(ScreenKitDraw, ReadGraphLineDrawsPromptAndBarredDigitInPlace) {
  Push({Key('-'), Key('2'), kEnter});
  SetColor(Green);
  ShortString s;
  // The prompt takes the cells at x 100 and 108 and the input begins at 116. The minus is drawn
  // there first, and the 2 then replaces it by the barred digit in the same cell.
  ReadGraphLine(100, 200, "a=", White, Yellow, Blue, s);
  ASSERT_EQ(s.str(), "\x84");
  EXPECT_EQ(GetColor(), Green);  // colour kept
  const std::string cells = std::string("a=") + char(0x84);
  for (int i = 0; i < 3; ++i) {
    // Cells 0 and 1 are the prompt in White, cell 2 the input in Yellow. Zero bits must be Blue
    // here, because line input paints a block behind its characters, unlike plain OutTextFont.
    const int fg = i < 2 ? White : Yellow;
    for (int r = 0; r < 16; ++r)
      for (int col = 0; col < 8; ++col)
        ASSERT_EQ(Px(100 + 8 * i + col, 200 + r),
                  Bit(uint8_t(cells[size_t(i)]), col, r) ? fg : Blue)
            << "cell " << i << " col " << col << " row " << r;
  }
  // Nothing beyond the barred digit, where the "2" never stood.
  for (int r = 0; r < 16; ++r)
    for (int col = 0; col < 8; ++col) ASSERT_EQ(Px(124 + col, 200 + r), 0);
}

TEST_F(ScreenKitDraw, ReadGraphLineBackspaceLeavesABlock) {
  Push({Key('7'), kBackspace, kEnter});
  ShortString s;
  ReadGraphLine(0, 300, "", White, Yellow, Blue, s);
  EXPECT_TRUE(s.empty());
  // The erased cell is painted in the block colour, not put back to the black it had before the
  // line was read.
  for (int r = 0; r < 16; ++r)
    for (int col = 0; col < 8; ++col) ASSERT_EQ(Px(col, 300 + r), Blue);
}

TEST_F(ScreenKitDraw, ReadGraphLineStopsTakingCharactersAt255) {
  // The 260 characters are five more than a ShortString holds. The surplus must be swallowed
  // without ending the input, so that the Enter after them is still reached.
  std::string script;
  for (int i = 0; i < 260; ++i) script += "key " + std::string(1, char('a' + i % 26)) + "\n";
  script += "key Enter\n";
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.input_text = script;
  // The script is handed over at boot, so the machine has to start again. Graphics is left first,
  // then the old registrations are forgotten so that InitGraphics can register the driver anew.
  LeaveGraphics(false);
  pc::Boot(config);
  graph_internal::ForgetRegistrations();
  // The font is not read again: FontBuffer belongs to the kit, not to the machine, and still holds
  // what SetUp loaded.
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, false));
  ASSERT_TRUE(EnterGraphics());
  ShortString s;
  ReadGraphLine(0, 0, "", White, Yellow, Blue, s);
  EXPECT_EQ(s.Length(), 255);
  // Characters count from 1 and the script from 0, so the last one kept is script character 254:
  // 254 % 26 is 20, the letter 'u'.
  EXPECT_EQ(s[255], char('a' + 254 % 26));
}

TEST_F(ScreenKitMouse, RectCircleAndButtons) {
  struct Case {
    int x, y, buttons;
    bool in_rect;    // (10, 20)-(30, 40), left button alone
    bool in_circle;  // centre (100, 100), radius 4, no button
  };
  // Corners and the circle's edge count as inside: (104, 100) is exactly 4 from the centre. (103,
  // 103) is out, since 9 + 9 = 18 exceeds 16. The buttons must match exactly, so 3 (left and
  // right) fails where left alone is asked for.
  const Case cases[] = {
      {10, 20, 1, true, false},    {30, 40, 1, true, false},    {9, 20, 1, false, false},
      {30, 41, 1, false, false},   {20, 30, 3, false, false},   {20, 30, 0, false, false},
      {104, 100, 0, false, true},  {100, 96, 0, false, true},   {103, 103, 0, false, false},
      {105, 100, 0, false, false}, {104, 100, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.buttons);
    pc::SetMouseState(c.x, c.y, c.buttons);
    EXPECT_EQ(MouseInRect(10, 20, 30, 40, 1), c.in_rect);
    EXPECT_EQ(MouseInCircle(100, 100, 4, 0), c.in_circle);
  }
  // Radii beyond 181 do not overflow.
  pc::SetMouseState(300, 100, 0);
  // The point is exactly 200 from the centre. Its square, 40000, exceeds the 16-bit limit 32767,
  // while 181 squared is 32761 and still fits.
  EXPECT_TRUE(MouseInCircle(100, 100, 200, 0));
  EXPECT_FALSE(MouseInCircle(100, 100, 199, 0));

  // The state is a bit mask: 5 has bit 0 (left) and bit 2 (middle) set and bit 1 (right) clear.
  // Button number 0 has no bit and must give False.
  pc::SetMouseState(50, 60, 5);
  int x = 0, y = 0, b = 0;
  GetMouseState(x, y, b);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(b, 5);
  EXPECT_TRUE(MouseButtonDown(1));
  EXPECT_FALSE(MouseButtonDown(2));
  EXPECT_TRUE(MouseButtonDown(3));
  EXPECT_FALSE(MouseButtonDown(0));
}

TEST_F(ScreenKitMouse, ResetShowHideAndNoDriver) {
  EXPECT_TRUE(MouseReset());
  // The driver counts shows and hides: the cursor is visible at 0 and hidden at -1, where a reset
  // puts it. Each hide therefore needs its own show.
  EXPECT_EQ(pc::TheMachine().mouse.show_count, -1);
  MouseShow();
  EXPECT_EQ(pc::TheMachine().mouse.show_count, 0);
  MouseHide();
  EXPECT_EQ(pc::TheMachine().mouse.show_count, -1);

  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.mouse = false;
  pc::Boot(config);
  EXPECT_FALSE(MouseReset());
  MouseShow();
  // The -1 shows that GetMouseState writes its result even with no driver, so callers see no
  // button down instead of an uninitialised value.
  int x = -1, y = -1, b = -1;
  GetMouseState(x, y, b);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(MouseInRect(0, 0, 639, 479, 1));
  // Graphics without a mouse.
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  ASSERT_TRUE(EnterGraphics());
  EXPECT_FALSE(MousePresent);
  LeaveGraphics(false);
}

TEST_F(ScreenKitDraw, ArrowShortIsADotLongHasAHead) {
  SetColor(White);
  SetFillStyle(SolidFill, LightGreen);
  // This arrow is about 7.07 long and becomes a dot at its start, yet the next one is 6 long and
  // gets a head. Straight length is thus not what decides: offsets of 5 and 5 count as short, a
  // single offset of 6 does not.
  DrawArrow(10, 100, 100, 105, 95);
  EXPECT_EQ(Px(100, 100), LightGreen);
  EXPECT_NE(Px(105, 100), 0);  // radius 5
  EXPECT_EQ(Px(105, 95), 0);   // no line to the end
  EXPECT_EQ(Px(107, 93), 0);

  ClearDevice();
  DrawArrow(10, 300, 300, 300, 306);
  EXPECT_EQ(Px(300, 306), White);       // tip
  EXPECT_EQ(Px(300, 303), LightGreen);  // the head covers this short shaft
  // Head corners (Round(300 +- 2.59), Round(306 - 9.66)): (303, 296) and (297, 296).
  EXPECT_EQ(Px(303, 296), White);
  EXPECT_EQ(Px(297, 296), White);
  // Seven rows behind the tip the head is about 7 * 2.59 / 9.66 = 1.9 wide on either side, so one
  // pixel off the axis is inside.
  EXPECT_EQ(Px(301, 299), LightGreen);  // filled inside
  EXPECT_EQ(Px(305, 296), 0);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.Pattern, SolidFill);
  EXPECT_EQ(fill.Color, LightGreen);

  // The fill pattern is kept, the head itself is solid.
  SetFillStyle(HatchFill, Yellow);
  ClearDevice();
  // The head's sides are 20 long, so it reaches back about 19.3 rows, to y 181. Row 120 shows bare
  // shaft, and the points on rows 188 and 186 lie off the axis inside the head.
  DrawArrow(20, 400, 100, 400, 200);
  EXPECT_EQ(Px(400, 120), White);  // shaft
  EXPECT_EQ(Px(401, 188), Yellow);
  EXPECT_EQ(Px(399, 186), Yellow);
  GetFillSettings(fill);
  EXPECT_EQ(fill.Pattern, HatchFill);
  EXPECT_EQ(fill.Color, Yellow);
}

TEST_F(ScreenKitDraw, FrameRectanglesAt640x480) {
  SetColor(Green);
  SetFillStyle(HatchFill, Red);
  DrawScreenFrame();
  // DrawScreenFrame does not keep the caller's colour and fill: it leaves LightRed and solid
  // LightBlue behind. Code that draws after it has to set its own.
  EXPECT_EQ(GetColor(), LightRed);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.Pattern, SolidFill);
  EXPECT_EQ(fill.Color, LightBlue);

  struct Probe {
    const char* what;
    int x, y, colour;
  };
  // At 640x480 both bars are 21 rows high. The drawing frame spans x 0..364 and the right column
  // 366..639, with column 365 left black between them. Row 71 likewise parts the title frame from
  // the lower one.
  const Probe probes[] = {
      {"top bar", 0, 0, White},
      {"top bar", 639, 20, White},
      {"bottom bar", 0, 459, White},
      {"bottom bar", 639, 479, White},
      {"drawing frame", 0, 21, LightRed},
      {"drawing frame", 364, 458, LightRed},
      {"drawing frame", 364, 100, LightRed},
      {"drawing frame", 200, 458, LightRed},
      {"drawing area", 1, 22, 0},
      {"drawing area", 2, 23, 0},
      {"drawing area", 363, 457, 0},
      {"gap", 365, 100, 0},
      {"title frame", 366, 21, LightRed},
      {"title frame", 639, 70, LightRed},
      {"title panel", 367, 22, Yellow},
      {"title panel", 638, 69, Yellow},
      {"gap", 500, 71, 0},
      {"lower frame", 366, 72, LightRed},
      {"lower frame", 639, 458, LightRed},
      {"lower panel", 367, 73, LightBlue},
      {"lower panel", 638, 457, LightBlue},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(Px(p.x, p.y), p.colour) << p.what << " " << p.x << "," << p.y;

  // Clearing the drawing area leaves its frame and ends with the full viewport.
  SetFillStyle(SolidFill, Cyan);
  // The frame is painted over too, so that every pixel ClearDrawingArea leaves alone stays Cyan.
  Bar(0, 21, 364, 458);
  SetViewPort(100, 100, 200, 200, ClipOff);
  SetColor(Green);
  ClearDrawingArea();
  EXPECT_EQ(GetColor(), Green);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.X1, 0);
  EXPECT_EQ(vp.Y1, 0);
  EXPECT_EQ(vp.X2, 639);
  EXPECT_EQ(vp.Y2, 479);
  EXPECT_TRUE(vp.Clip);
  // The cleared part is x 2..362 and y 23..456, which leaves a ring one pixel wide just inside the
  // frame untouched.
  EXPECT_EQ(Px(2, 23), 0);
  EXPECT_EQ(Px(362, 456), 0);
  EXPECT_EQ(Px(1, 22), Cyan);
  EXPECT_EQ(Px(363, 457), Cyan);
}

TEST_F(ScreenKitDraw, TitleAndStatusText) {
  // SetUp forgets all registrations, so a test that draws the title must register Triplex itself.
  RegisterBGIfont(TriplexFontData, TriplexFontDataSize);
  DrawScreenFrame();
  SetColor(Green);
  // Reading GraphResult clears it, so the check after DrawScreenTitle sees an error of that call
  // alone.
  GraphResult();
  DrawScreenTitle(10);
  EXPECT_EQ(GraphResult(), grOk);  // drawn in Triplex
  EXPECT_EQ(GetColor(), Green);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.Font, DefaultFont);
  EXPECT_EQ(text.CharSize, 1);
  EXPECT_EQ(text.Horiz, LeftText);
  EXPECT_EQ(text.Vert, BottomText);
  // Title pixels lie in the title panel, centred near (506, 43).
  int x1 = 640, x2 = -1, y1 = 480, y2 = -1;
  // This finds the box around the title's LightRed pixels. The search stays inside the frame,
  // which has the same colour and would otherwise stretch the box to the panel's edges.
  for (int y = 22; y <= 69; ++y)
    for (int x = 367; x <= 638; ++x)
      if (Px(x, y) == LightRed) {
        x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
      }
  ASSERT_GE(x2, 0);
  EXPECT_NEAR((x1 + x2) / 2.0, 506, 3);
  EXPECT_NEAR((y1 + y2) / 2.0, 43, 6);

  const int shows = pc::TheMachine().mouse.show_count;
  DrawStatusText("\xDB");
  EXPECT_EQ(GetColor(), Green);
  for (int y = 459; y <= 479; ++y)
    for (int x = 0; x <= 639; ++x)
      ASSERT_EQ(Px(x, y), (x >= 10 && x < 18 && y >= 462 && y < 478) ? DarkGray : White)
          << x << "," << y;
  EXPECT_EQ(pc::TheMachine().mouse.show_count, shows);  // one hide, one show
  DrawStatusText("");                                   // replaces the text
  EXPECT_EQ(Px(12, 470), White);
}

TEST_F(ScreenKitDraw, ScreenFontTextsReachTheSnapshotText) {
  // The prompt and the line typed (a barred 2 over the minus), the status
  // line drawn twice, the title in Triplex: all in the programs' code page.
  RegisterBGIfont(TriplexFontData, TriplexFontDataSize);
  Push({Key('-'), Key('2'), kEnter});
  ShortString s;
  ReadGraphLine(100, 200, "\x8f=", White, Yellow, Blue, s);
  DrawStatusText("pierwszy");
  DrawStatusText("Gotowe");
  DrawScreenTitle(10);
  // Text lines give x, y, colour and text. The input stands at 116, two cells after the prompt at
  // 100, and the barred 2 comes out as a 2 with a combining overline. "pierwszy" must be gone, as
  // the second status text replaced it.
  EXPECT_EQ(pc::SnapshotText(),
            "graphics 640x480\n100 200 15 ł=\n116 200 14 2\u0305\n10 462 8 Gotowe\n"
            "460 35 12 Komórka\n");
}

TEST_F(ScreenKitDraw, FrameFollowsTheCachedSize) {
  // A 640 x 350 layout: S is again 364 and the bottom bar covers 329..349.
  GraphMaxY = 349;
  // Only the cached size changed and the mode is still 480 rows high. The black pixel at (100,
  // 400) therefore proves that the layout follows GraphMaxY and does not ask the driver.
  DrawScreenFrame();
  EXPECT_EQ(Px(0, 328), LightRed);
  EXPECT_EQ(Px(100, 329), White);
  EXPECT_EQ(Px(639, 349), White);
  EXPECT_EQ(Px(364, 200), LightRed);
  EXPECT_EQ(Px(365, 200), 0);
  EXPECT_EQ(Px(367, 327), LightBlue);
  EXPECT_EQ(Px(367, 328), LightRed);
  EXPECT_EQ(Px(100, 400), 0);
  GraphMaxY = 479;
}
