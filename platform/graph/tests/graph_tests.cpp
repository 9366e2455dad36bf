/*
 * Checks the graphics library against the pixels, palette registers and video mode of the emulated
 * machine, which the helpers read and overwrite directly instead of through the library. The
 * machine is shared by the whole process, so a test that opens graphics also closes it and drops
 * its registrations before the next one runs. A typical test puts a known background on the
 * screen, draws, and then compares a saved copy, single pixels or the bounding box of one colour.
 * GraphResult keeps its code until it is read, so an unread failure would reach the next check of
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_internal.h"
#include "platform/pc/pc.h"
#include "platform/rtl/crt.h"  // a program uses Crt and the graphics together
#include "tests/support/codepage.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Boots the machine on the first call and does nothing on later ones, so state left in it by one
// test is still there for the next. Tests without the fixture call this themselves before touching
// the library or TheMachine().
void BootOnce() {
  static bool booted = false;
  if (booted) return;
  pc::MachineConfig cfg;
  cfg.display = pc::Display::Headless;
  cfg.program_code_page = PolishTestCodePage();
  pc::Boot(cfg);
  booted = true;
}

// Returns an independent copy, so a snapshot taken before drawing stays as it was and two
// snapshots can be compared with ==.
std::vector<uint8_t> Screen() {
  const auto& p = pc::TheMachine().video.pixels;
  return std::vector<uint8_t>(p.begin(), p.begin() + 640 * 480);
}

// Takes screen coordinates whatever the viewport is and has no bounds check: x must be 0..639 and
// y 0..479. GetPixel, by contrast, counts from the viewport's origin.
int Px(int x, int y) { return pc::TheMachine().video.pixels[y * 640 + x]; }

// The generator's sequence is fixed for a given seed, so every run sees the same background. The
// mask keeps each byte within colours 0..15.
void Noise(unsigned seed) {
  std::mt19937 rng(seed);
  for (int i = 0; i < 640 * 480; ++i) pc::TheMachine().video.pixels[i] = uint8_t(rng() & 15);
}

// Writes the bytes behind the library's back: viewport, clipping, fill style and current position
// play no part and do not change.
void FillScreen(uint8_t c) { std::memset(pc::TheMachine().video.pixels.data(), c, 640 * 480); }

// Corners are inclusive. The defaults are turned inside out so that the first pixel found sets all
// four through min and max; when none is found, count is 0 and x2 stays below x1. ExpectClosed
// uses the same type as a plain limit rectangle and ignores count.
struct Box {
  int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
  int count = 0;
};

// Bounding box of the pixels of colour c.
Box BoxOf(int c) {
  Box b;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (Px(x, y) == c) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
        ++b.count;
      }
  return b;
}

// Gives each test open graphics with the linked-in driver registered and no stroked fonts, so a
// test that wants a font registers it itself. A failed ASSERT in SetUp keeps the test body from
// running.
class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BootOnce();
    graph_internal::ForgetRegistrations();
    ASSERT_GE(RegisterBGIdriver(EgaVgaDriverData, EgaVgaDriverDataSize), 0);
    int d = Detect, m = 0;
    // The path can be empty because the registered driver is used before any file is looked for.
    // Reading GraphResult next also resets it, so the test body starts from grOk.
    InitGraph(d, m, "");
    ASSERT_EQ(GraphResult(), grOk);
    ASSERT_EQ(d, VGA);
  }
  void TearDown() override {
    // Closing puts the shared machine back into text mode, which the set-up tests check for after
    // a failed InitGraph.
    CloseGraph();
    graph_internal::ForgetRegistrations();
  }
};

// Writes bytes to a file.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before InitGraph opens it. Binary mode keeps bytes equal to a newline from being
  // translated.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> DriverBytes() {
  return std::vector<uint8_t>(EgaVgaDriverData, EgaVgaDriverData + EgaVgaDriverDataSize);
}

}  // namespace

// ---------------- Set-up ----------------

TEST(GraphSetup, AspectRatioBeforeInitAndDetection) {
  BootOnce();
  int xa = 0, ya = 0;
  GetAspectRatio(xa, ya);
  EXPECT_EQ(xa, 10000);
  EXPECT_EQ(ya, 10000);
  // The -1 values are neither VGA nor VGAHi, so the checks pass only if DetectGraph writes both
  // variables.
  int d = -1, m = -1;
  DetectGraph(d, m);
  EXPECT_EQ(d, VGA);
  EXPECT_EQ(m, VGAHi);
}

TEST(GraphSetup, DriverFileLookupAndErrors) {
  BootOnce();
  // A registered driver takes precedence over a file, so one left over would make the failing
  // cases below succeed without reading the folder.
  graph_internal::ForgetRegistrations();
  const ScratchFolder dir;
  fs::create_directories(dir / "Sub");
  std::vector<uint8_t> good = DriverBytes();
  std::vector<uint8_t> flipped = good;
  // One changed bit with the length intact must be refused just like a file cut to 20 bytes, while
  // the change to byte 8 below must be told apart as grInvalidVersion.
  flipped[16] ^= 1;
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 20);
  std::vector<uint8_t> versioned = good;
  versioned[8] = 2;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: no file
    int driver, mode;
    int code;
    const char* message_part;
  } cases[] = {
      {"missing", {}, Detect, 0, grFileNotFound, "EGAVGA.BGI"},
      {"good", good, Detect, 0, grOk, "No error"},
      {"garbage", std::vector<uint8_t>(40, 'x'), Detect, 0, grInvalidDriver, "EGAVGA.BGI"},
      {"truncated", truncated, Detect, 0, grInvalidDriver, "Invalid"},
      {"flipped byte", flipped, Detect, 0, grInvalidDriver, "Invalid"},
      {"other version", versioned, Detect, 0, grInvalidVersion, "version"},
      {"mode not in driver", good, VGA, VGALo, grInvalidMode, "mode"},
      {"other driver's file", good, CGA, 0, grFileNotFound, "CGA.BGI"},
      {"negative driver", good, -3, 0, grInvalidDriver, "Invalid"},
  };
  // Mode 0 is VGALo, yet the Detect cases accept it because detection replaces it with VGAHi;
  // asking for VGA and VGALo outright gives grInvalidMode. The CGA case has a good egavga.bgi on
  // disk and still fails, since the file name follows the driver number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file of the case before, so a case with empty bytes really finds none. Removing
    // a file that is not there is no error.
    fs::remove(dir / "Sub/egavga.bgi");
    if (!c.bytes.empty()) WriteBytes(dir / "Sub/egavga.bgi", c.bytes);
    // InitGraph writes to both arguments, so it gets copies and the table entry keeps the values
    // to compare with.
    int d = c.driver, m = c.mode;
    // A DOS path: drive letter, backslashes, other case.
    InitGraph(d, m, "C:\\SUB");
    // Read once and kept, because the read resets the code and the value is needed in several
    // checks. The message is asked for after that reset, so the file name it contains has to
    // outlast the code.
    int r = GraphResult();
    EXPECT_EQ(r, c.code);
    EXPECT_EQ(GraphResult(), grOk) << "GraphResult resets";
    EXPECT_NE(GraphErrorMsg(r).find(c.message_part), std::string::npos) << GraphErrorMsg(r);
    if (c.code == grOk) {
      EXPECT_EQ(d, VGA);
      EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Vga640x480);
      // Without this the next failing case would find the machine still in graphics mode and miss
      // the Text80x25 it expects.
      CloseGraph();
    } else {
      EXPECT_EQ(d, c.code) << "the error code goes into the driver variable";
      EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Text80x25);
    }
  }
  // The current folder when the path is empty.
  WriteBytes(dir / "EGAVGA.BGI", good);
  // This works only while dir is the current folder, as an empty path names no other place to
  // look.
  int d = Detect, m = 0;
  InitGraph(d, m, "");
  EXPECT_EQ(GraphResult(), grOk);
  CloseGraph();
}

TEST(GraphSetup, DataDriverFileAndRegistration) {
  BootOnce();
  graph_internal::ForgetRegistrations();
  int d = Detect, m = 0;
  InitGraph(d, m, VORD_DATA_DIR);
  EXPECT_EQ(GraphResult(), grOk);
  CloseGraph();

  // The data file is the linked-in image.
  std::ifstream in(std::string(VORD_DATA_DIR) + "/EGAVGA.BGI", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration. Stream buffer iterators deliver the raw bytes, white space included.
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, DriverBytes());

  // Registered images are validated and copied.
  std::vector<uint8_t> bad = DriverBytes();
  bad[13] ^= 0x20;
  EXPECT_EQ(RegisterBGIdriver(bad.data(), bad.size()), grInvalidDriver);
  EXPECT_EQ(RegisterBGIdriver(bad.data(), 10), grInvalidDriver);
  EXPECT_EQ(RegisterBGIdriver(nullptr), grInvalidDriver);
  std::vector<uint8_t> copy = DriverBytes();
  // No size is passed, so the length has to come from the image itself. Zeroing the buffer
  // afterwards shows that registration kept its own copy: InitGraph would otherwise meet an image
  // of zeros.
  EXPECT_EQ(RegisterBGIdriver(copy.data()), VGA);
  std::fill(copy.begin(), copy.end(), 0);
  d = Detect;
  // The folder does not exist, so success here means the registered image was used and the path
  // never mattered.
  InitGraph(d, m, "/nonexistent");
  EXPECT_EQ(GraphResult(), grOk);
  CloseGraph();
  graph_internal::ForgetRegistrations();
}

TEST(GraphSetup, CloseGraphRestoresTheTextScreen) {
  BootOnce();
  graph_internal::ForgetRegistrations();
  RegisterBGIdriver(EgaVgaDriverData);
  pc::Video& v = pc::TheMachine().video;
  // The product wraps at 256, giving neighbouring bytes different values, so text restored at a
  // shifted position or left blank would not compare equal.
  for (std::size_t i = 0; i < v.text.size(); ++i) v.text[i] = uint8_t(i * 7);
  // Changes row 3 of glyph 65, at 16 bytes a glyph. XOR with a non-zero value guarantees a
  // difference from whatever the font held, so restoring a standard font instead of the saved one
  // would be noticed.
  v.font[65 * 16 + 3] ^= 0x5A;
  v.cursor_col = 17;
  v.cursor_row = 9;
  v.cursor_start = 2;
  v.cursor_end = 7;
  v.palette[3] = 42;
  // v refers to the live video state while before is a copy. It is taken ahead of the extra
  // CloseGraph, so that call is also caught if it restores something saved earlier.
  pc::Video before = v;
  CloseGraph();  // harmless while closed
  int d = Detect, m = 0;
  InitGraph(d, m, "");
  ASSERT_EQ(GraphResult(), grOk);
  // Two palette registers and every pixel are changed so that CloseGraph has something to undo.
  SetBkColor(1);
  SetPalette(8, 0);
  Bar(0, 0, 639, 479);
  CloseGraph();
  EXPECT_EQ(v.mode, before.mode);
  EXPECT_EQ(v.text, before.text);
  EXPECT_EQ(v.font, before.font);
  EXPECT_EQ(v.cursor_col, 17);
  EXPECT_EQ(v.cursor_row, 9);
  EXPECT_EQ(v.cursor_start, 2);
  EXPECT_EQ(v.cursor_end, 7);
  EXPECT_EQ(v.palette, before.palette);
  // Drawing while closed touches nothing and reports it.
  Bar(0, 0, 100, 100);
  Line(0, 0, 10, 10);
  OutTextXY(0, 0, "abc");
  // One read covers three refused calls, as the code stays until it is read. The text is compared
  // as well, to show that none of them wrote into the restored screen.
  EXPECT_EQ(GraphResult(), grNoInitGraph);
  EXPECT_EQ(v.text, before.text);
  CloseGraph();
  graph_internal::ForgetRegistrations();
}

TEST_F(GraphTest, DefaultsAndPages) {
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetMaxColor(), 15);
  EXPECT_EQ(GetColor(), 15);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.X2, 639);
  EXPECT_TRUE(vp.Clip);
  // Page 0 is accepted for both page calls. Each failing call further down is followed at once by
  // a read, which resets the code and keeps one failure from standing in for the next.
  SetActivePage(0);
  SetVisualPage(0);
  EXPECT_EQ(GraphResult(), grOk);
  SetActivePage(1);
  EXPECT_EQ(GraphResult(), grError);
  SetViewPort(10, 10, 5, 5, ClipOn);  // turned round
  EXPECT_EQ(GraphResult(), grError);
  // The right edge 640 is one past the last column, 639, so this is the smallest step off the
  // screen.
  SetViewPort(0, 0, 640, 479, ClipOn);  // off the screen
  EXPECT_EQ(GraphResult(), grError);
  SetColor(3);
  SetLineStyle(DottedLn, 0, ThickWidth);
  SetViewPort(10, 10, 50, 50, ClipOff);
  GraphDefaults();
  EXPECT_EQ(GetColor(), 15);
  LineSettingsType ls;
  GetLineSettings(ls);
  EXPECT_EQ(ls.LineStyle, SolidLn);
  EXPECT_EQ(ls.Thickness, NormWidth);
  GetViewSettings(vp);
  EXPECT_EQ(vp.X1, 0);
  EXPECT_EQ(vp.X2, 639);
}

// ---------------- Colour and palette ----------------

TEST_F(GraphTest, BackgroundAndPaletteChangeRegistersNotPixels) {
  Noise(1);
  auto before = Screen();
  SetBkColor(1);
  EXPECT_EQ(GetBkColor(), 1);
  EXPECT_EQ(pc::TheMachine().video.palette[0], 1);
  // The register receives the default palette's entry for the colour and not the colour number:
  // entry 14 is 62. For colour 1 the two happen to be equal, so only this case tells them apart.
  SetBkColor(14);
  EXPECT_EQ(pc::TheMachine().video.palette[0], 62);
  SetPalette(8, 0);
  EXPECT_EQ(pc::TheMachine().video.palette[8], 0);
  EXPECT_EQ(Screen(), before);

  PaletteType p;
  GetPalette(p);
  EXPECT_EQ(p.Colors[8], 0);
  PaletteType all;
  all.Colors.fill(-1);
  all.Colors[2] = 33;
  SetAllPalette(all);
  EXPECT_EQ(pc::TheMachine().video.palette[2], 33);
  EXPECT_EQ(pc::TheMachine().video.palette[8], 0) << "-1 keeps an entry";
  GetDefaultPalette(p);
  EXPECT_EQ(p.Colors[6], 20);
  EXPECT_EQ(p.Colors[15], 63);
  // Palette colours run 0..63, which makes 64 the first value refused.
  SetPalette(3, 64);
  EXPECT_EQ(GraphResult(), grError);
}

// ---------------- Lines ----------------

TEST_F(GraphTest, LineEndPointsAndCurrentPosition) {
  SetColor(9);
  Line(10, 20, 30, 25);
  EXPECT_EQ(Px(10, 20), 9);
  EXPECT_EQ(Px(30, 25), 9);
  EXPECT_EQ(Px(31, 25), 0);
  EXPECT_EQ(Px(9, 20), 0);
  // The line is longer in x (20) than in y (5), so it advances one column a step: 30 - 10 + 1 = 21
  // pixels, with both ends included.
  EXPECT_EQ(BoxOf(9).count, 21) << "one pixel a column";

  // The position goes (100, 100), (105, 100), (105, 110), (106, 111). MoveTo and MoveRel shift it
  // without drawing; the line calls draw and leave it at their end point.
  MoveTo(100, 100);
  LineRel(5, 0);
  EXPECT_EQ(GetX(), 105);
  LineTo(105, 110);
  MoveRel(1, 1);
  EXPECT_EQ(GetX(), 106);
  EXPECT_EQ(GetY(), 111);
  EXPECT_EQ(Px(105, 110), 9);
  EXPECT_EQ(Px(100, 100), 9);

  SetColor(4);
  Rectangle(200, 200, 210, 205);
  for (auto [x, y] :
       {std::pair{200, 200}, {210, 200}, {200, 205}, {210, 205}, {205, 200}, {200, 203}})
    EXPECT_EQ(Px(x, y), 4);
  EXPECT_EQ(Px(205, 203), 0);
}

TEST_F(GraphTest, ThickLinesAreThreePixelsWide) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(2);
  Line(100, 100, 200, 100);
  // The window reaches two rows beyond the line on both sides, so a line of four or five rows
  // would fail too. Rows 99..101 are the centre row and one on either side.
  for (int y = 97; y <= 103; ++y) EXPECT_EQ(Px(150, y), (y >= 99 && y <= 101) ? 2 : 0) << y;
  SetColor(3);
  Line(300, 50, 300, 150);
  for (int x = 297; x <= 303; ++x) EXPECT_EQ(Px(x, 100), (x >= 299 && x <= 301) ? 3 : 0) << x;
  SetColor(5);
  Line(400, 100, 440, 130);  // shallow diagonal: three rows a column
  // Starts one column in and stops short of 440 to stay away from the line's ends. The line runs
  // 40 across and 30 down, so x is the longer axis and the thickness is counted down each column.
  for (int x = 401; x < 440; x += 7) {
    int n = 0;
    for (int y = 90; y < 140; ++y) n += Px(x, y) == 5;
    EXPECT_EQ(n, 3) << x;
  }
}

TEST_F(GraphTest, LinePatterns) {
  SetColor(7);
  // The pattern argument is 0 and dots still appear: only UserBitLn takes its bits from that
  // argument. Half of the 32 pixels are set, two full turns of the 16-bit pattern.
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 10, 31, 10);
  int on = 0;
  for (int x = 0; x < 32; ++x) on += Px(x, 10) == 7;
  EXPECT_EQ(on, 16);
  EXPECT_EQ(Px(0, 10), 7) << "the pattern starts with bit 15";
  // Pixel k takes bit 15 - (k mod 16). In 0x8001 bits 15 and 0 are set, giving pixels 0 and 15,
  // then 16 and 31, then 32 and 47 as the pattern repeats.
  SetLineStyle(UserBitLn, 0x8001, NormWidth);
  Line(0, 20, 47, 20);
  std::vector<int> set;
  for (int x = 0; x < 48; ++x)
    if (Px(x, 20) == 7) set.push_back(x);
  EXPECT_EQ(set, (std::vector<int>{0, 15, 16, 31, 32, 47}));
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(0, 30, 63, 30);
  on = 0;
  for (int x = 0; x < 64; ++x) on += Px(x, 30) == 7;
  EXPECT_GT(on, 16);
  EXPECT_LT(on, 64);
}

TEST_F(GraphTest, XorTwiceRestores) {
  Noise(2);
  auto before = Screen();
  SetWriteMode(XORPut);
  PointType poly[] = {{10, 10}, {300, 40}, {150, 400}, {10, 10}};
  for (int thick : {NormWidth, ThickWidth}) {
    SetLineStyle(SolidLn, 0, thick);
    // XOR with the same colour twice gives back the old value, so both passes must touch exactly
    // the same pixels. A thick line meets some pixels more than once within a call, and those must
    // still flip only once.
    for (int pass = 0; pass < 2; ++pass) {
      SetColor(pass == 0 ? 13 : 13);
      Line(5, 5, 600, 470);
      Rectangle(50, 60, 250, 160);
      DrawPoly(4, poly);
      // LineRel leaves the position at (500, 100), so the start has to be set again for the second
      // pass to cover the same pixels.
      MoveTo(400, 400);
      LineRel(100, -300);
    }
    EXPECT_EQ(Screen(), before) << thick;
  }
  // Each pixel of one call is flipped once: the corners of a rectangle stay drawn.
  FillScreen(0);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(6);
  // Each corner belongs to two sides. Flipped once per side it would read 6 ^ 6 = 0, so colour 6
  // there shows that the four sides count as one call.
  Rectangle(20, 20, 40, 30);
  EXPECT_EQ(Px(20, 20), 6);
  EXPECT_EQ(Px(40, 30), 6);
  DrawPoly(4, poly);
  EXPECT_EQ(Px(10, 10), 6);
  EXPECT_EQ(Px(300, 40), 6);
  // Fills are not XORed.
  SetFillStyle(SolidFill, 6);
  // Drawing twice separates the modes: a copied fill still reads 6, an XORed one would be back at
  // its old colour. XORPut is still in force here and for the polygons below.
  Bar(100, 300, 110, 310);
  Bar(100, 300, 110, 310);
  EXPECT_EQ(Px(105, 305), 6);
  PointType tri[] = {{200, 300}, {260, 300}, {230, 350}};
  FillPoly(3, tri);
  FillPoly(3, tri);
  EXPECT_EQ(Px(230, 300), 6) << "the outline of a fill is copied";
  EXPECT_EQ(Px(230, 320), 6);
  SetWriteMode(CopyPut);
}

// ---------------- Curves and closed outlines ----------------

// Fills from the seed with colour 3 up to border colour 14 and checks that
// nothing outside the box changed and the seed was reached.
void ExpectClosed(int seed_x, int seed_y, Box limit) {
  // The outline must be in colour 14 and the seed must not lie on it. On return the area is filled
  // and the fill style is solid colour 3, so a caller that needs another style sets it again.
  auto before = Screen();
  SetFillStyle(SolidFill, 3);
  FloodFill(seed_x, seed_y, 14);
  EXPECT_EQ(Px(seed_x, seed_y), 3);
  auto after = Screen();
  // A gap in the outline lets the fill run on to the edge of the viewport, which shows up as
  // changed pixels outside the limit. They are counted so that a leak gives one failure and not
  // one for every pixel.
  int leaks = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((x < limit.x1 || x > limit.x2 || y < limit.y1 || y > limit.y2) &&
          before[y * 640 + x] != after[y * 640 + x])
        ++leaks;
  EXPECT_EQ(leaks, 0);
}

TEST_F(GraphTest, CurveOutlinesAreClosed) {
  SetColor(14);
  for (int r : {1, 2, 5, 37, 100, 200}) {
    SCOPED_TRACE(r);
    ClearDevice();
    Circle(320, 240, r);
    Box b = BoxOf(14);
    EXPECT_EQ(b.x1, 320 - r);
    EXPECT_EQ(b.x2, 320 + r);
    EXPECT_EQ(b.y1, 240 - r);
    EXPECT_EQ(b.y2, 240 + r);
    // A circle of radius 1 has a 3x3 box, which leaves at most the centre pixel to fill, so only
    // its box is checked.
    if (r >= 2) ExpectClosed(320, 240, {320 - r, 240 - r, 320 + r, 240 + r});
  }
  // A thick dashed circle is still closed: curves ignore the pattern.
  ClearDevice();
  SetLineStyle(DashedLn, 0, ThickWidth);
  Circle(320, 240, 50);
  // The limit is 320 and 240 plus or minus 52: radius 50, one pixel for the outer part of the
  // thick line and one to spare.
  ExpectClosed(320, 240, {268, 188, 372, 292});
  SetLineStyle(SolidLn, 0, NormWidth);

  // Arc 0..180 closed by its diameter; 270..90 runs across 0, closed by a vertical chord.
  ClearDevice();
  Arc(320, 240, 0, 180, 80);
  Line(240, 240, 400, 240);
  ExpectClosed(320, 200, {240, 160, 400, 240});
  EXPECT_EQ(Px(320, 260), 0);
  ClearDevice();
  Arc(320, 240, 270, 90, 80);
  Line(320, 160, 320, 320);
  ExpectClosed(360, 240, {320, 160, 400, 320});
  EXPECT_EQ(Px(300, 240), 0);
  // Angles are taken mod 360.
  ClearDevice();
  // 630 mod 360 is 270 and -270 mod 360 is 90, so this is the right-hand half again: drawn at 3
  // o'clock, (400, 240), and absent at 9 o'clock, (240, 240).
  Arc(320, 240, 360 + 270, -270, 80);
  EXPECT_EQ(Px(400, 240), 14);
  EXPECT_EQ(Px(240, 240), 0);

  ClearDevice();
  Ellipse(320, 240, 0, 360, 120, 40);
  Box e = BoxOf(14);
  EXPECT_EQ(e.x2 - e.x1, 240);
  EXPECT_EQ(e.y2 - e.y1, 80);
  ExpectClosed(320, 240, {200, 200, 440, 280});
}

TEST_F(GraphTest, PieSlicesAndPolygonsAreClosed) {
  SetColor(14);
  struct Slice {
    int st, end;
  } slices[] = {{0, 360}, {30, 120}, {300, 60}, {0, 90}, {90, 359}, {10, 20}};
  for (const Slice& sl : slices) {
    SCOPED_TRACE(std::to_string(sl.st) + ".." + std::to_string(sl.end));
    ClearDevice();
    // The empty fill leaves colour 0 inside the outline for the flood to cover. It is set in every
    // round because ExpectClosed changes the fill style.
    SetFillStyle(EmptyFill, 0);
    PieSlice(320, 240, sl.st, sl.end, 100);
    // Finds the middle angle to place the seed inside the slice. An end at or below the start gets
    // a full turn added: 300..60 becomes 300..420, with its middle at 360, straight to the right.
    // The sine is subtracted below because screen y grows downwards.
    double mid = (sl.st + (sl.end > sl.st ? sl.end : sl.end + 360)) / 2.0 * std::numbers::pi / 180;
    int sx = 320 + int(60 * std::cos(mid)), sy = 240 - int(60 * std::sin(mid));
    ExpectClosed(sx, sy, {219, 139, 421, 341});
  }
  // A filled slice: the fill stays inside the outline.
  ClearDevice();
  SetFillStyle(SolidFill, 2);
  PieSlice(320, 240, 0, 90, 50);
  EXPECT_EQ(Px(340, 220), 2);
  EXPECT_EQ(Px(300, 260), 0);
  Box b = BoxOf(2);
  EXPECT_GE(b.x1, 320);
  EXPECT_LE(b.y2, 240);

  // Concave polygon: filled inside, outline in the colour, FloodFill stays in.
  ClearDevice();
  // The corners alternate between the outer square and points pulled inwards, making a notch on
  // each side. (200, 120) lies above the inner point (200, 150), so it is within the bounding box
  // but outside the polygon.
  PointType star[] = {{100, 100}, {200, 150}, {300, 100}, {250, 200},
                      {300, 300}, {200, 250}, {100, 300}, {150, 200}};
  SetFillStyle(SolidFill, 5);
  FillPoly(8, star);
  EXPECT_EQ(Px(200, 200), 5);
  EXPECT_EQ(Px(200, 120), 0) << "the notch stays empty";
  EXPECT_EQ(Px(100, 100), 14);
  ClearDevice();
  SetFillStyle(EmptyFill, 0);
  FillPoly(8, star);
  ExpectClosed(200, 200, {100, 100, 300, 300});
  // FillEllipse fills to its outline.
  ClearDevice();
  SetFillStyle(SolidFill, 6);
  FillEllipse(320, 240, 60, 30);
  EXPECT_EQ(Px(320, 240), 6);
  EXPECT_EQ(Px(379, 240), 6);
  EXPECT_EQ(Px(380, 240), 14);
  EXPECT_EQ(Px(381, 240), 0);
}

// ---------------- Fills ----------------

TEST_F(GraphTest, BarPatternsAndNoOutline) {
  SetColor(14);
  // Bit 7 is the leftmost pixel, so 0x81 sets columns 0 and 7, and the repeat sets 8 and 15. Row 1
  // is 0x00 and paints colour 0; row 2 is 0xFF and paints colour 9 all along.
  FillPatternType pat = {0x81, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01};
  SetFillPattern(pat, 9);
  Bar(0, 0, 15, 7);
  int row0[16] = {9, 0, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 9};
  for (int x = 0; x < 16; ++x) EXPECT_EQ(Px(x, 0), row0[x]) << x;
  EXPECT_EQ(Px(3, 1), 0);
  EXPECT_EQ(Px(3, 2), 9);
  EXPECT_EQ(BoxOf(14).count, 0) << "Bar draws no outline";
  FillSettingsType fs;
  GetFillSettings(fs);
  EXPECT_EQ(fs.Pattern, UserFill);
  EXPECT_EQ(fs.Color, 9);
  FillPatternType got;
  GetFillPattern(got);
  EXPECT_EQ(got, pat);

  // A pattern's 0 bits paint colour 0; patterns align with the screen.
  FillScreen(7);
  SetFillStyle(CloseDotFill, 4);
  Bar(3, 3, 40, 40);
  int fours = 0, zeros = 0;
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) (Px(x, y) == 4 ? fours : zeros) += 1;
  EXPECT_GT(fours, 0);
  EXPECT_EQ(fours + zeros, 64);
  // Steps of 8 columns and 16 rows are whole multiples of the tile, so both places show the same
  // pixels. The two areas lie well inside the bar, which starts off the grid at (3, 3).
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) EXPECT_EQ(Px(x, y), Px(x + 8, y + 16));
  SetFillStyle(EmptyFill, 4);
  Bar(0, 0, 2, 2);
  EXPECT_EQ(Px(1, 1), 0);
  // Every standard pattern is distinct.
  std::vector<std::vector<uint8_t>> seen;
  // Counts on the pattern constants from EmptyFill to CloseDotFill being consecutive; UserFill,
  // the one after them, is left out. An 8x8 bar at the origin holds exactly one tile of each
  // pattern.
  for (int p = EmptyFill; p <= CloseDotFill; ++p) {
    SetFillStyle(p, 15);
    Bar(0, 0, 7, 7);
    std::vector<uint8_t> tile;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) tile.push_back(uint8_t(Px(x, y)));
    for (const auto& t : seen) EXPECT_NE(t, tile) << p;
    seen.push_back(tile);
  }
}

TEST_F(GraphTest, FloodFillSeedsAndViewport) {
  SetColor(14);
  Rectangle(100, 100, 200, 200);
  // With equal colours a filled pixel looks just like the border. The fill must still reach the
  // inside and stop at the rectangle, as the two neighbours at 201 and 99 show.
  SetFillStyle(SolidFill, 14);  // fill colour equal to the border colour
  auto before = Screen();
  FloodFill(100, 150, 14);  // seed on the border
  EXPECT_EQ(Screen(), before);
  FloodFill(150, 150, 14);
  EXPECT_EQ(Px(150, 150), 14);
  EXPECT_EQ(Px(201, 150), 0);
  EXPECT_EQ(Px(99, 150), 0);

  // A U seeded in its base: above the base a row holds two runs, and both
  // arms are filled; the gap between them is not.
  ClearDevice();
  PointType u[] = {{100, 100}, {140, 100}, {140, 200}, {260, 200},
                   {260, 100}, {300, 100}, {300, 300}, {100, 300}};
  SetFillStyle(EmptyFill, 0);
  FillPoly(8, u);
  ExpectClosed(200, 250, {100, 100, 300, 300});
  EXPECT_EQ(Px(120, 101), 3);
  EXPECT_EQ(Px(280, 101), 3);
  // The gap lies within the box given to ExpectClosed, so a fill spilling between the arms would
  // not count as a leak there and needs its own check.
  EXPECT_EQ(Px(200, 150), 0);

  // Confined to the viewport, also with clipping off; a seed outside fills nothing.
  ClearDevice();
  SetViewPort(300, 300, 400, 350, ClipOff);
  SetFillStyle(SolidFill, 5);
  // Relative to the viewport this is screen (290, 310): on the screen but left of the viewport.
  // Nothing on the cleared screen has colour 14, so in the next call only the viewport's edges can
  // stop the fill.
  FloodFill(-10, 10, 14);
  EXPECT_EQ(BoxOf(5).count, 0);
  FloodFill(10, 10, 14);
  Box b = BoxOf(5);
  EXPECT_EQ(b.x1, 300);
  EXPECT_EQ(b.y1, 300);
  EXPECT_EQ(b.x2, 400);
  EXPECT_EQ(b.y2, 350);
}

// ---------------- Clipping ----------------

TEST_F(GraphTest, ClippingNeverWritesOutsideTheViewport) {
  RegisterBGIfont(TriplexFontData);
  std::vector<uint8_t> image(ImageSize(0, 0, 99, 99));
  GetImage(0, 0, 99, 99, image.data());
  // Coordinates in these cases are relative to a viewport of 101 by 61 pixels, and many of them
  // run past its edges on purpose. The lambdas run later in this same function, so capturing image
  // by reference is enough.
  std::vector<std::pair<const char*, std::function<void()>>> ops = {
      {"line", [] { Line(-50, -50, 500, 300); }},
      {"thick line",
       [] {
         SetLineStyle(SolidLn, 0, ThickWidth);
         Line(-5, 0, 200, 0);
         Line(0, -5, 0, 300);
       }},
      {"rectangle", [] { Rectangle(-1, -1, 100, 60); }},
      {"circle",
       [] {
         SetLineStyle(SolidLn, 0, ThickWidth);
         Circle(50, 30, 60);
       }},
      {"pie", [] { PieSlice(0, 0, 0, 360, 80); }},
      {"ellipse", [] { FillEllipse(100, 60, 30, 30); }},
      {"bar", [] { Bar(-100, -100, 1000, 1000); }},
      {"bar3d", [] { Bar3D(80, 10, 150, 50, 20, true); }},
      {"poly",
       [] {
         PointType p[] = {{-20, -20}, {200, 10}, {50, 200}};
         FillPoly(3, p);
       }},
      {"pixel",
       [] {
         PutPixel(-1, 0, 3);
         // x = 101 and y = 61 are the first column and row outside the viewport, screen 301 and
         // 211. Only the pixel at (5, 5) may appear.
         PutPixel(101, 0, 3);
         PutPixel(0, 61, 3);
         PutPixel(5, 5, 3);
       }},
      {"flood", [] { FloodFill(50, 30, 13); }},
      {"text 8x8",
       [] {
         SetTextStyle(DefaultFont, HorizDir, 4);
         OutTextXY(-10, -10, "\xdb\xdb\xdb\xdb\xdb");
       }},
      {"vertical",
       [] {
         SetTextStyle(DefaultFont, VertDir, 3);
         OutTextXY(90, 70, "\xdb\xdb\xdb\xdb");
       }},
      {"triplex",
       [&] {
         SetTextStyle(TriplexFont, HorizDir, 6);
         OutTextXY(-20, 0, "Wignera");
       }},
      {"image",
       [&] {
         PutImage(-30, -30, image.data(), NormalPut);
         PutImage(60, 20, image.data(), NotPut);
       }},
      {"clear", [] { ClearViewPort(); }},
  };
  for (auto& [name, op] : ops) {
    SCOPED_TRACE(name);
    // Undoes the viewport, thickness and text style left by the case before, so each one depends
    // only on its own settings.
    GraphDefaults();
    // A different seed may break single cases: the pixel case needs a colour other than 3 at
    // screen (205, 155) for its change to be counted, and the flood case needs its seed at (250,
    // 180) not to be on border colour 13.
    Noise(3);
    auto before = Screen();
    SetViewPort(200, 150, 300, 210, ClipOn);
    SetColor(12);
    SetFillStyle(SolidFill, 11);
    op();
    auto after = Screen();
    int outside = 0, inside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        bool in = x >= 200 && x <= 300 && y >= 150 && y <= 210;
        if (before[y * 640 + x] != after[y * 640 + x]) (in ? inside : outside) += 1;
      }
    EXPECT_EQ(outside, 0);
    // Keeps a case that draws nothing at all from passing merely because it left the outside
    // alone.
    EXPECT_GT(inside, 0);
  }
  // Without clipping the viewport only moves the origin.
  GraphDefaults();
  ClearDevice();
  SetViewPort(200, 150, 300, 210, ClipOff);
  // Runs from screen x 200 to 400, past the viewport's right edge at 300, so the far pixel appears
  // only when clipping is really off.
  Line(0, 0, 200, 0);
  EXPECT_EQ(Px(200, 150), 15);
  EXPECT_EQ(Px(400, 150), 15);
  EXPECT_EQ(GetPixel(0, 0), 15) << "GetPixel is in viewport coordinates";
}

// ---------------- Images ----------------

TEST_F(GraphTest, ImagesRestoreExactly) {
  Noise(4);
  auto before = Screen();
  struct Rect {
    int x1, y1, x2, y2;
  } rects[] = {{10, 20, 40, 30}, {600, 450, 700, 500}, {-20, -5, 15, 10}, {0, 0, 639, 479}};
  for (const Rect& r : rects) {
    SCOPED_TRACE(r.x1);
    // The last 16 bytes are guards: GetImage must leave them at 0xEE even for the rectangles that
    // reach off the screen, whose hidden parts still take up room in the buffer.
    std::vector<uint8_t> buf(ImageSize(r.x1, r.y1, r.x2, r.y2) + 16, 0xEE);
    GetImage(r.x1, r.y1, r.x2, r.y2, buf.data());
    for (std::size_t i = buf.size() - 16; i < buf.size(); ++i)
      ASSERT_EQ(buf[i], 0xEE) << "writes ImageSize bytes";
    SetFillStyle(SolidFill, 9);
    Bar(r.x1, r.y1, r.x2, r.y2);
    PutImage(r.x1, r.y1, buf.data(), NormalPut);
    EXPECT_EQ(Screen(), before);
    PutImage(r.x1, r.y1, buf.data(), NotPut);
    // Looks at the first visible pixel of the rectangle, hence the max with 0 for the one that
    // starts off the screen. For colours 0..15 the 4-bit complement equals 15 minus the colour.
    EXPECT_EQ(Px(std::max(r.x1, 0), std::max(r.y1, 0)),
              15 - before[std::max(r.y1, 0) * 640 + std::max(r.x1, 0)]);
    // NotPut of what is now on the screen puts the original back.
    GetImage(r.x1, r.y1, r.x2, r.y2, buf.data());
    PutImage(r.x1, r.y1, buf.data(), NotPut);
    EXPECT_EQ(Screen(), before);
  }
  // In a clipping viewport: what lies inside comes back, nothing outside is written.
  SetViewPort(100, 100, 199, 149, ClipOn);
  std::vector<uint8_t> buf(ImageSize(-30, -30, 129, 79));
  // Covers screen 70..229 by 70..179, more than the viewport on every side. ClearViewPort blanks
  // only the inside, so the image has to bring back that part and may write no other.
  GetImage(-30, -30, 129, 79, buf.data());
  ClearViewPort();
  PutImage(-30, -30, buf.data(), NormalPut);
  EXPECT_EQ(Screen(), before);

  // XOR, OR, AND with known colours.
  SetViewPort(0, 0, 639, 479, ClipOn);
  SetFillStyle(SolidFill, 0b0110);
  Bar(0, 0, 3, 3);
  std::vector<uint8_t> img(ImageSize(0, 0, 3, 3));
  GetImage(0, 0, 3, 3, img.data());
  SetFillStyle(SolidFill, 0b1100);
  struct Op {
    int op, want;
  } opsv[] = {
      {XORPut, 0b1010}, {OrPut, 0b1110}, {AndPut, 0b0100}, {NotPut, 0b1001}, {CopyPut, 0b0110}};
  for (const Op& o : opsv) {
    // Repaints the target with 1100 each round, as every operation combines with what is already
    // there. The image holds 0110: XOR gives 1010, OR 1110, AND 0100, and the complement of the
    // image alone gives 1001.
    Bar(10, 10, 13, 13);
    PutImage(10, 10, img.data(), o.op);
    EXPECT_EQ(Px(11, 12), o.want) << o.op;
  }
  EXPECT_EQ(ImageSize(0, 0, 299, 149), 4u + 300u * 150u);
}

// ---------------- Text ----------------

TEST_F(GraphTest, JustificationPlacesTheTextBox) {
  SetColor(10);
  struct J {
    int h, v;
    int x1, y1;  // expected top-left of the 16x8 box of "\xdb\xdb" at (100, 100)
  } table[] = {
      {LeftText, TopText, 100, 100},    {CenterText, TopText, 92, 100},
      {RightText, TopText, 85, 100},    {LeftText, CenterText, 100, 96},
      {CenterText, CenterText, 92, 96}, {RightText, CenterText, 85, 96},
      {LeftText, BottomText, 100, 93},  {CenterText, BottomText, 92, 93},
      {RightText, BottomText, 85, 93},
  };
  // The box is 16 wide and 8 high. Centred it starts at 100 - 8 = 92 or 100 - 4 = 96; right or
  // bottom justified its last column or row is 100, so it starts at 100 - 15 = 85 or 100 - 7 = 93.
  for (const J& j : table) {
    SCOPED_TRACE(std::to_string(j.h) + "," + std::to_string(j.v));
    ClearDevice();
    SetTextJustify(j.h, j.v);
    OutTextXY(100, 100, "\xdb\xdb");
    Box b = BoxOf(10);
    EXPECT_EQ(b.x1, j.x1);
    EXPECT_EQ(b.y1, j.y1);
    EXPECT_EQ(b.x2, j.x1 + 15);
    EXPECT_EQ(b.y2, j.y1 + 7);
    EXPECT_EQ(b.count, 128) << "full blocks fill the cells";
  }
  // Vertical: the run goes up from y, the glyphs' bottom edge at x for BottomText.
  ClearDevice();
  SetTextStyle(DefaultFont, VertDir, 1);
  SetTextJustify(LeftText, BottomText);
  OutTextXY(100, 100, "\xdb\xdb");
  Box v = BoxOf(10);
  // Two cells of 8 run upwards and end on row 100, so rows 85..100. The bottom edge of the glyphs
  // is at column 100 and their height extends to the left, so columns 93..100.
  EXPECT_EQ(v.x1, 93);
  EXPECT_EQ(v.x2, 100);
  EXPECT_EQ(v.y1, 85);
  EXPECT_EQ(v.y2, 100);
  // Turned anticlockwise: the glyph's top goes left, its left side down.
  ClearDevice();
  SetTextJustify(LeftText, TopText);
  OutTextXY(100, 100, "\xdf");  // upper half block
  Box top = BoxOf(10);
  EXPECT_EQ(top.x1, 100);
  EXPECT_EQ(top.x2, 103);
  ClearDevice();
  OutTextXY(100, 100, "\xdd");  // left half block
  Box left = BoxOf(10);
  EXPECT_EQ(left.y2, 100);
  EXPECT_EQ(left.y1, 97);
  TextSettingsType ts;
  GetTextSettings(ts);
  EXPECT_EQ(ts.Direction, VertDir);
  EXPECT_EQ(ts.Vert, TopText);
}

TEST_F(GraphTest, BitmapFontSizesAndCurrentPosition) {
  EXPECT_EQ(TextWidth("abc"), 24);
  EXPECT_EQ(TextHeight("abc"), 8);
  SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("abc"), 48);
  EXPECT_EQ(TextHeight("abc"), 16);
  SetColor(1);
  OutTextXY(10, 10, "\xdb");
  Box b = BoxOf(1);
  EXPECT_EQ(b.x2 - b.x1, 15);
  EXPECT_EQ(b.count, 256);
  SetTextStyle(DefaultFont, HorizDir, 1);
  MoveTo(50, 50);
  OutText("abcd");
  // Four characters of 8 pixels move the position from 50 to 82.
  EXPECT_EQ(GetX(), 82);
  SetTextJustify(CenterText, TopText);
  OutText("abcd");
  EXPECT_EQ(GetX(), 82) << "only left-justified text moves the position";
  // Transparent: 0 bits leave pixels alone.
  SetTextJustify(LeftText, TopText);
  FillScreen(6);
  OutTextXY(0, 0, " ");
  EXPECT_EQ(BoxOf(6).count, 640 * 480);
  // Glyphs the programs rely on differ from each other and from blank.
  std::vector<std::vector<uint8_t>> shapes;
  for (int c : {0x18, 0x19, 0x1A, 0x1B, 0xE9, 0x8F, 0xF8, 0xB1, 0xDB}) {
    // Text sets only its own pixels, so without clearing, the glyphs drawn before would show
    // through and merge into the shape being recorded.
    ClearDevice();
    OutTextXY(0, 0, std::string(1, char(c)));
    std::vector<uint8_t> s;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) s.push_back(uint8_t(Px(x, y)));
    EXPECT_GT(BoxOf(1).count, 0) << c;
    for (const auto& o : shapes) EXPECT_NE(o, s) << c;
    shapes.push_back(s);
  }
}

TEST_F(GraphTest, StrokedFonts) {
  // Not registered: reported, and the 8x8 font is used.
  SetTextStyle(TriplexFont, HorizDir, 3);
  EXPECT_EQ(GraphResult(), grFontNotFound);
  TextSettingsType ts;
  GetTextSettings(ts);
  EXPECT_EQ(ts.Font, DefaultFont);
  // The code has already been read and reset; the font's name in the message comes from what the
  // library remembers of the failed request.
  EXPECT_NE(GraphErrorMsg(grFontNotFound).find("TRIP"), std::string::npos);

  std::vector<uint8_t> bad(TriplexFontData, TriplexFontData + TriplexFontDataSize);
  bad[500] ^= 1;
  EXPECT_EQ(RegisterBGIfont(bad.data(), bad.size()), grInvalidFont);
  EXPECT_EQ(RegisterBGIfont(TriplexFontData, 100), grInvalidFont);
  EXPECT_EQ(RegisterBGIfont(SansSerifFontData), SansSerifFont);
  EXPECT_EQ(RegisterBGIfont(TriplexFontData), TriplexFont);
  // The two successful registrations in between leave the earlier error in place, and this read
  // clears it for the grOk check below.
  EXPECT_EQ(GraphResult(), grInvalidFont) << "the last failure";

  // The longest title fits the 272-pixel title panel, centred at (506, 43).
  SetTextStyle(TriplexFont, HorizDir, 3);
  EXPECT_EQ(GraphResult(), grOk);
  // A hex escape swallows every hex digit that follows it. Here the letter r ends it; a letter
  // from a to f in that place would become part of the number.
  std::string title = "Kom\x8erka Wignera-Seitza";
  EXPECT_LE(TextWidth(title), 264);
  EXPECT_GT(TextWidth(title), 200);
  SetColor(12);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(506, 43, title);
  Box b = BoxOf(12);
  // Columns 367..638 are the 272 pixels of the panel. The limit of 264 on the width leaves about 4
  // pixels free on each side.
  EXPECT_GE(b.x1, 367);
  EXPECT_LE(b.x2, 638);
  EXPECT_GE(b.y1, 22);
  EXPECT_LE(b.y2, 69);
  EXPECT_GT(b.count, 300);
  // Bigger sizes are wider.
  int w3 = TextWidth("Wignera");
  SetTextStyle(TriplexFont, HorizDir, 6);
  EXPECT_NEAR(TextWidth("Wignera"), 2 * w3, 2);
  // Takes effect with no SetTextStyle call in between, and the 3:2 ratio has to give the same
  // width as size 6. The tolerance of 2 pixels leaves room for rounding.
  SetUserCharSize(3, 2, 1, 1);
  EXPECT_NEAR(TextWidth("Wignera"), 2 * w3, 2);
  // Every capital takes room in both fonts (the titles spell PROJEKCJA).
  for (int font : {TriplexFont, SansSerifFont}) {
    SetTextStyle(font, HorizDir, 2);
    for (char c = 'A'; c <= 'Z'; ++c)
      EXPECT_GT(TextWidth(std::string(1, c)), 2) << font << " " << c;
  }

  // Polish letters: the base letter and an accent; the backtick is an apostrophe.
  SetTextStyle(TriplexFont, HorizDir, 4);
  SetTextJustify(LeftText, TopText);
  // Draws on an empty screen at a fixed place, so each non-zero pixel belongs to the text and two
  // results can be compared position by position. Colour, font and justification are whatever is
  // set at the time of the call.
  auto shape = [](std::string_view s) {
    ClearDevice();
    OutTextXY(50, 50, s);
    return Screen();
  };
  // Indexed by code - 0x8C: 18 letters for the codes 0x8C..0x9D, in the order of the code page.
  // The z appears twice in a row, for 0x93 and 0x94, the pair that must differ from each other
  // further down.
  const char* bases = "aeolcsnzzAEOLCSNZZ";
  for (int code = 0x8C; code <= 0x9D; ++code) {
    SCOPED_TRACE(code);
    auto accented = shape(std::string(1, char(code)));
    auto base = shape(std::string(1, bases[code - 0x8C]));
    int extra = 0, missing = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
      // A pixel of the plain letter that the accented one lacks. None are allowed, so the accent
      // may only add to the base shape.
      if (base[i] && !accented[i]) ++missing;
      if (accented[i] && !base[i]) ++extra;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GT(extra, 2);
  }
  EXPECT_EQ(shape("\x60"), shape("'"));
  EXPECT_NE(shape("\x94"), shape("\x93")) << "dot and acute differ";

  SetTextStyle(SansSerifFont, VertDir, 4);
  ClearDevice();
  OutTextXY(300, 300, "Ab");
  Box v = BoxOf(12);
  EXPECT_GT(v.y2 - v.y1, v.x2 - v.x1) << "vertical text runs up";
}

TEST_F(GraphTest, TextsAreReportedUntilPaintedOver) {
  // What each drawing leaves in the snapshot's text, after "graphics 640x480\n".
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::string lines;
  };
  // Takes a copy of what is on the screen at the time of the call, so the cases decide by its
  // place whether an image shows the texts' own area or some other one.
  auto image_of = [](int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> image(ImageSize(x1, y1, x2, y2));
    GetImage(x1, y1, x2, y2, image.data());
    return image;
  };
  const Case cases[] = {
      {"justified, in a viewport; its box's corner is given",
       [] {
         SetViewPort(100, 50, 300, 200, ClipOn);
         SetColor(14);
         SetTextJustify(CenterText, BottomText);
         // Four characters are 32 wide, so the box starts at 100 + 40 - 16 = 124, and its last row
         // is 50 + 20, which puts the top at 63. The report gives x, y, colour and text in screen
         // coordinates.
         OutTextXY(40, 20, "abcd");
       },
       "124 63 14 abcd\n"},
      {"a vertical text",
       [] {
         SetTextStyle(DefaultFont, VertDir, 1);
         SetTextJustify(LeftText, BottomText);
         OutTextXY(100, 100, "ab");
       },
       "93 85 15 ab\n"},
      {"a stroked text is in the programs' code page",
       [] {
         RegisterBGIfont(TriplexFontData);
         SetTextStyle(TriplexFont, HorizDir, 1);
         // One byte, two readings: in the stroked font 0x8F is a Polish letter, in the 8x8 font
         // the code page 437 character. The report has to follow the font the text was drawn with.
         OutTextXY(10, 10, "\x8f\x8c");
         SetTextStyle(DefaultFont, HorizDir, 1);
         OutTextXY(10, 100, "\x8f");
       },
       "10 10 15 łą\n10 100 15 Å\n"},
      {"a bar and a cleared viewport drop the texts inside them",
       [] {
         OutTextXY(10, 10, "bar");
         OutTextXY(10, 30, "half");
         OutTextXY(10, 50, "view");
         OutTextXY(200, 50, "other");
         SetFillStyle(SolidFill, 2);
         Bar(0, 0, 40, 20);
         // Reaches only column 20 of a text that covers columns 10..41, so the text is partly
         // covered and must still be reported.
         Bar(0, 30, 20, 40);
         SetViewPort(0, 45, 100, 60, ClipOn);
         ClearViewPort();
       },
       "10 30 15 half\n200 50 15 other\n"},
      {"an image copied over a text drops it, one put with XOR keeps it",
       [image_of] {
         OutTextXY(10, 10, "copied");
         OutTextXY(10, 30, "mixed");
         std::vector<uint8_t> image = image_of(300, 300, 400, 320);
         PutImage(0, 5, image.data(), CopyPut);
         PutImage(0, 25, image.data(), XORPut);
       },
       "10 30 15 mixed\n"},
      {"an area inverted in place keeps its text in the other colour",
       [image_of] {
         SetColor(11);
         OutTextXY(10, 10, "row");
         std::vector<uint8_t> image = image_of(0, 5, 100, 20);
         // Puts back the complement of the very pixels that were there, so the text stays readable
         // and its colour turns from 11 into 15 - 11 = 4. The second NotPut uses an image from
         // elsewhere, which wipes its text out.
         PutImage(0, 5, image.data(), NotPut);
         OutTextXY(10, 30, "gone");
         std::vector<uint8_t> other = image_of(300, 300, 400, 320);
         PutImage(0, 25, other.data(), NotPut);
       },
       "10 10 4 row\n"},
  };
  for (const Case& c : cases) {
    // Defaults come first so that each case starts with colour 15, the full viewport and the 8x8
    // font. Clearing the device then drops the texts of the case before, which would otherwise
    // appear in this one's list.
    GraphDefaults();
    ClearDevice();
    c.draw();
    EXPECT_EQ(pc::SnapshotText(), "graphics 640x480\n" + c.lines) << c.what;
  }
}
