// Windows, text with the Polish letters, keys, the error beep, the entry
// fields and the help box.
#include <utility>
#include <vector>

#include "lessons/kit/tests/kit_fixture.h"

namespace {

// Drives the text, key, entry field, list and help routines with queued keys and checks the
// pixels, LastKey and the machine's clock afterwards. Each test clears the screen and chooses its
// window where drawing matters, because text positions are relative to the window. Keys are queued
// before the call that reads them. Elapsed machine time stands in for the number of beeps and
// messages.
class KitText : public KitFixture {};

// Absolute pixel of a point relative to window N.
int WindowPixel(int n, int x, int y) {
  return KitFixture::Pixel(WindowRects[n].X1 + x, WindowRects[n].Y1 + y);
}

}  // namespace

TEST_F(KitText, PolishLettersAreTheBaseLetterWithTheirMarks) {
  ClearDevice();
  SelectWindow(3);
  // Rows are 5 + CharHeight = 13 pixels apart, so row 5 starts at 65 and the plain letters in row
  // 10 at 130.
  const int y = 5 * (5 + CharHeight);
  WriteText("", 1, 5, 14, "\x88\x9c", 5);
  // LastKey takes the last character of a written text.
  EXPECT_EQ(LastKey, 0x9c);
  WriteText("", 1, 10, 14, "SL", 5);
  const int plain_y = 10 * (5 + CharHeight);
  struct Mark {
    int x, dx, dy;
    std::vector<std::pair<int, int>> pixels;
  };
  // Each mark has the left edge of its letter, the offset of the mark's own origin and pixels
  // relative to that origin. The first pixel of the S mark is at x = 8 + 3 = 11, three rows above
  // the letter's top.
  const Mark marks[] = {
      {8, 3, -3, {{0, 0}, {1, -1}, {2, -2}, {1, 0}, {2, -1}, {3, -2}}},    // S, acute stroke
      {16, 1, 3, {{-1, 2}, {-1, 1}, {1, -1}, {1, -2}, {2, -2}, {2, -3}}},  // L, bar
  };
  for (const Mark& m : marks) {
    int added = 0;
    for (auto [px, py] : m.pixels) {
      const int x = m.x + m.dx + px, dy = m.dy + py;
      EXPECT_EQ(WindowPixel(3, x, y + dy), 14) << m.x << " " << px << "," << py;
      // A mark may overlap its letter, so only pixels that the plain letter leaves dark count as
      // added.
      added += WindowPixel(3, x, plain_y + dy) != 14;
    }
    EXPECT_GT(added, 0) << m.x;
  }
  // The base letters are the same as the plain ones.
  for (int x = 8; x < 24; ++x)
    for (int dy = 4; dy < CharHeight; ++dy)
      if (x < 13 || x > 19) {
        // Compares rows 4 to 7 and leaves out columns 13 to 19, since the bar of the L covers
        // columns 16 to 19.
        EXPECT_EQ(WindowPixel(3, x, y + dy), WindowPixel(3, x, plain_y + dy)) << x << "," << dy;
      }

  // An empty text leaves LastKey.
  WriteText("", 1, 1, 14, "", 5);
  EXPECT_EQ(LastKey, 'L');
}

TEST_F(KitText, CentredTextStartsHalfItsWidthLeftOfTheMiddle) {
  ClearDevice();
  SelectWindow(20);  // 176 wide: 88 - 40 - 8 = 40, first character at 48 = column 6
  WriteText("c", 1, 1, 11, "abcdefghij", 5);
  // The same text placed by column in row 3 is the reference for the centred one in row 1, 26
  // pixels higher.
  WriteText("", 6, 3, 11, "abcdefghij", 5);
  int lit = 0;
  for (int x = 0; x < WindowWidth; ++x)
    for (int dy = 0; dy < CharHeight; ++dy) {
      EXPECT_EQ(WindowPixel(20, x, 13 + dy), WindowPixel(20, x, 39 + dy)) << x << "," << dy;
      lit += WindowPixel(20, x, 13 + dy) == 11;
    }
  // Two blank rows would match as well, so some pixels must be lit.
  EXPECT_GT(lit, 50);
}

TEST_F(KitText, GetKeyFoldsExtendedKeysAndDropsTooHighScanCodes) {
  // 0xC8 is 200, the same number as Up's 0x48 + 128, so letting it through unchanged would make it
  // look like Up.
  Keys({Ch('a'), kF1, kUp, kDown, pc::KeyStroke{0, 0x85}, pc::KeyStroke{0, 0xC8}, kEsc});
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_EQ(GetKey(), kKeyF1);
  EXPECT_EQ(GetKey(), kKeyUp);
  EXPECT_EQ(GetKey(), kKeyDown);
  // 0x85 + 128 would not fit; 0xC8 neither: both are dropped.
  EXPECT_EQ(GetKey(), kKeyEsc);
}

TEST_F(KitText, ErrorBeepIsTwentyBeepsWithShrinkingPauses) {
  const long start = long(pc::NowMs());
  ErrorBeep();
  // Twenty tones of 20 ms make 400, and pauses of 40, 38 down to 2 ms make 420.
  EXPECT_EQ(long(pc::NowMs()) - start, 820);
  // SoundLog shuts the machine down, so the clock has to be read before it.
  auto log = SoundLog();
  ASSERT_EQ(log.size(), 40u);
  long t = log[0].first;
  EXPECT_EQ(t, start);
  for (int i = 0; i < 20; ++i) {
    const int n = 20 - i;
    EXPECT_EQ(log[size_t(2 * i)], std::make_pair(t, 500)) << i;
    // Frequency 0 marks the tone going off, so each beep takes two log entries.
    EXPECT_EQ(log[size_t(2 * i + 1)], std::make_pair(t + 20, 0)) << i;
    t += 20 + 2 * n;
  }
}

TEST_F(KitText, EditNumberKeyTable) {
  struct Case {
    const char* name;
    const char* templ;
    std::vector<pc::KeyStroke> keys;
    double value;
    bool esc;
    int beeps;
  };
  // The template rules each place: in 300 the first place refuses 5 and takes 2, and the places
  // marked 0 take 9. A refused key is silent; the beep comes when Enter finds text that is not a
  // number, and editing goes on.
  const Case cases[] = {
      {"digits and point", "0000", {Ch('1'), Ch('.'), Ch('5'), kEnter}, 1.5, false, 0},
      {"sign position", "+00", {Ch('5'), Ch('-'), Ch('1'), Ch('2'), kEnter}, -12, false, 0},
      {"digit limit", "300", {Ch('5'), Ch('2'), Ch('9'), Ch('9'), kEnter}, 299, false, 0},
      {"the point is skipped", "00.0", {Ch('1'), Ch('2'), Ch('3'), kEnter}, 12.3, false, 0},
      {"left over the point",
       "00.0",
       {Ch('1'), Ch('2'), Ch('3'), kLeft, Ch('9'), kEnter},
       19.3,
       false,
       0},
      {"beep and edit again", "    ", {Ch('E'), kEnter, kBackspace, Ch('7'), kEnter}, 7, false, 20},
      {"trailing blanks cut", "    ", {Ch('4'), Ch('2'), kEnter}, 42, false, 0},
      {"Esc", "0000", {Ch('3'), kEsc}, 0, true, 0},
  };
  for (const Case& c : cases) {
    ClearDevice();
    SelectWindow(3);
    for (pc::KeyStroke k : c.keys) ASSERT_TRUE(pc::PushKey(k));
    const long start = long(pc::NowMs());
    // 12.3 and 19.3 have no exact binary form, so the expected value is rounded the same way
    // before the exact comparison.
    EXPECT_EQ(EditNumber(2, 3, c.templ, 5), RoundToReal48(c.value)) << c.name;
    EXPECT_EQ(EscPressed, c.esc) << c.name;
    // One error beep lasts 820 ms, which is 41 for each of its 20 tones.
    EXPECT_EQ(long(pc::NowMs()) - start, 41 * c.beeps) << c.name;
  }
}

TEST_F(KitText, EditIndicesKeyTable) {
  struct Case {
    const char* name;
    std::vector<pc::KeyStroke> keys;
    int h, k, l;
    bool esc;
    long ms;  // beeps 820, zero message 2820 + beep, reduction 1500
  };
  // A common factor is divided out: -2 4 6 becomes -1 2 3, while 2 3 5 has none and takes no time.
  // The 1640 ms case is two error beeps of 820.
  const Case cases[] = {
      {"reduced by two", {Ch('-'), Ch('2'), Ch('4'), Ch('6'), kEnter}, -1, 2, 3, false, 1500},
      {"reduced by two again", {Ch('4'), Ch('6'), Ch('8'), kEnter}, 2, 3, 4, false, 1500},
      {"left alone", {Ch('2'), Ch('3'), Ch('5'), kEnter}, 2, 3, 5, false, 0},
      {"zeros refused", {Ch('0'), Ch('0'), Ch('0'), kEnter, Ch('1'), kEnter}, 1, 0, 0, false, 2820},
      {"right at the end beeps",
       {kRight, kRight, kRight, Ch('1'), kLeft, kLeft, kLeft, Ch('3'), kEnter},
       3,
       0,
       1,
       false,
       1640},
      {"Esc", {Ch('1'), kEsc}, 7, 7, 7, true, 0},
  };
  for (const Case& c : cases) {
    ClearDevice();
    SelectWindow(21);
    for (pc::KeyStroke k : c.keys) ASSERT_TRUE(pc::PushKey(k));
    // The sevens show that Esc leaves the caller's indices alone.
    int h = 7, k = 7, l = 7;
    const long start = long(pc::NowMs());
    EditIndices(3, 4, 21, 5, h, k, l);
    EXPECT_EQ(h, c.h) << c.name;
    EXPECT_EQ(k, c.k) << c.name;
    EXPECT_EQ(l, c.l) << c.name;
    EXPECT_EQ(EscPressed, c.esc) << c.name;
    EXPECT_EQ(long(pc::NowMs()) - start, c.ms) << c.name;
  }
}

TEST_F(KitText, ShowHelpRestoresTheScreenAndTheWindow) {
  // F1 before any lesson chose a window works on the main drawing area.
  EXPECT_EQ(CurrentWindow, 3);
  ClearDevice();
  SelectFullScreen();
  // Lines across the whole screen make any part that is not put back show up.
  for (int i = 0; i < 40; ++i) {
    SetColor(i % 15 + 1);
    Line(0, i * 12, 639, 479 - i * 7);
  }
  // Set without selecting the window, so the viewport checked at the end must come from ShowHelp
  // itself.
  CurrentWindow = 21;
  const std::vector<uint8_t> before = Screen();
  Keys({Ch('x')});
  LastKey = 'q';
  ShowHelp(3);  // 12 lines
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(WindowRects[19].Y1, 95);
  // The box is cut to its text: 13 rows of 13 plus 6 put the bottom at 270, where the layout had
  // 380.
  EXPECT_EQ(WindowRects[19].Y2, 95 + 13 * 13 + 6);
  EXPECT_EQ(LastKey, 0);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.X1, WindowRects[21].X1);
  EXPECT_EQ(vp.Y1, WindowRects[21].Y1);
  EXPECT_EQ(vp.X2, WindowRects[21].X2);
  EXPECT_EQ(vp.Y2, WindowRects[21].Y2);
}

TEST_F(KitText, InvertListRowTwiceRestoresTheRow) {
  ClearDevice();
  SelectWindow(20);
  // The literal is split because a hex escape runs on through hex digits, and the a and d that
  // follow would join it.
  WriteText("c", 1, 3, 11,
            "Uk\x92"
            "ad regularny",
            5);
  const std::vector<uint8_t> before = Screen();
  InvertListRow(3, 20);
  // Without this check a routine that did nothing would pass.
  EXPECT_NE(Screen(), before);
  // The bar covers the row's text: its background turned to colour 15.
  EXPECT_EQ(Pixel(WindowRects[20].X1 + 3, WindowRects[20].Y1 + 13 * 3 - 2), 15);
  InvertListRow(3, 20);
  EXPECT_EQ(Screen(), before);
}

TEST_F(KitText, IndexImages) {
  ClearDevice();
  SelectFullScreen();
  PutDigitImage(100, 100, -1, NormalPut);
  // Digit 1: rows 08 18 08 08 08 1C; the bar 3C two rows above.
  EXPECT_EQ(Pixel(104, 100), 11);
  EXPECT_EQ(Pixel(103, 101), 11);
  EXPECT_EQ(Pixel(102, 101), 0);
  EXPECT_EQ(Pixel(102, 98), 11);
  EXPECT_EQ(Pixel(105, 98), 11);
  EXPECT_EQ(Pixel(106, 98), 0);
  int x = 200;
  PutNumberImage(x, 100, -12, NormalPut);
  // After two digits x has moved by one cell of 8 and stands at the last digit.
  EXPECT_EQ(x, 208);
  EXPECT_EQ(Pixel(203, 98), 11);  // the wide bar 1FF8 runs from 3 to 12
  EXPECT_EQ(Pixel(212, 98), 11);
  EXPECT_EQ(Pixel(213, 98), 0);
}

TEST_F(KitText, ChooseListRowWrapsAndReturnsOnAnExitKey) {
  ClearDevice();
  SelectWindow(17);
  CurrentWindow = 3;
  int row = 7;
  // The starting row is barred before the call, and moving away takes the bar off it.
  InvertListRow(row, 17);
  const auto barred = [](int r) {
    return Pixel(WindowRects[17].X1 + 3, WindowRects[17].Y1 + 13 * r - 2) == 15;
  };
  // Up from the first row wraps to the last; Down from the last to the first.
  Keys({kUp, Ch('x'), kEnter});
  ChooseListRow(17, 7, 13, row, 25, "\r\x1b");
  EXPECT_EQ(row, 13);
  EXPECT_EQ(LastKey, kKeyEnter);
  EXPECT_TRUE(barred(13));
  EXPECT_FALSE(barred(7));
  // From row 13 the first Down wraps to 7 and the second reaches 8.
  Keys({kDown, kDown, kEsc});
  ChooseListRow(17, 7, 13, row, 25, "\r\x1b");
  EXPECT_EQ(row, 8);
  EXPECT_EQ(LastKey, kKeyEsc);
  EXPECT_TRUE(barred(8));
  EXPECT_FALSE(barred(13));
  // Help is shown over the list's window, and Tab is an exit only when asked.
  Keys({kF1, Ch(' '), kTab, kEnter});
  ChooseListRow(17, 7, 13, row, 25, "\r\x1b");
  EXPECT_EQ(CurrentWindow, 17);
  EXPECT_EQ(LastKey, kKeyEnter);
  EXPECT_EQ(row, 8);
}
