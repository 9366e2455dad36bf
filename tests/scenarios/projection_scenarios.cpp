// The projection lessons run whole, headless, from the menu and back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

using Rgb = SnapshotImage::Rgb;

// A graphics snapshot as RGB pixels; width 0 when it cannot be read.
using Picture = SnapshotImage;

Picture ReadPicture(const ScenarioResult& r, const std::string& name) {
  return ReadSnapshotImage(r, name);
}

// The shell is back with its menu bar.
void ExpectShell(const ScenarioResult& r, const std::string& snap) {
  EXPECT_TRUE(Contains(r.Snapshot(snap), "Projekcje")) << r.Snapshot(snap);
}

// Windows 4 (the 3D scene) and 5 (the stereogram) at 640 x 480.
constexpr int kW4[4] = {2, 2, 316, 393}, kW5[4] = {323, 2, 637, 393};

int CountIn(const Picture& p, const int (&w)[4], Rgb c) {
  return p.Count(w[0], w[1], w[2], w[3], c);
}

}  // namespace

TEST(ProjectionScenario, StereographicConstructionThroughItsStepsAndBack) {
  ScenarioResult r = RunScenario(VORD_PROGRAM,
                                 "key Enter\nkey Alt+P\nkey Enter\nsnap start\n"
                                 "type 001\nkey Enter\nsnap plane\n"
                                 "type 111\nkey Enter\nsnap pole1\n"
                                 "key Enter\ntype 1\nkey -\ntype 10\nkey Enter\nsnap pole2\n"
                                 "key Space\ntype 111\nkey Enter\nsnap plane111\n"
                                 "type 100\nkey Enter\nsnap pole3\n"
                                 "key Esc\nsnap shell\n"
                                 "key Alt+P\nkey Enter\nkey Esc\nsnap again\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // The yellow title bars under both halves and the sphere in window 4.
  const Picture start = ReadPicture(r, "start");
  ASSERT_EQ(start.width, 640);
  EXPECT_GT(start.Count(4, 401, 314, 425, kYellow), 5000);
  EXPECT_GT(start.Count(325, 401, 635, 425, kYellow), 5000);
  EXPECT_GT(CountIn(start, kW4, kLightCyan), 500);
  EXPECT_EQ(CountIn(start, kW5, kLightGrey), 0);
  // The chosen plane puts the primitive on the stereogram.
  EXPECT_GT(CountIn(ReadPicture(r, "plane"), kW5, kLightGrey), 500);
  // Each pole: the plane in the cell light red, the pole yellow on the
  // stereogram after its blinking; the poles add up.
  const Picture pole1 = ReadPicture(r, "pole1"), pole2 = ReadPicture(r, "pole2");
  EXPECT_GT(CountIn(pole1, kW4, kLightRed), 200);
  const int yellow1 = CountIn(pole1, kW5, kYellow), yellow2 = CountIn(pole2, kW5, kYellow);
  EXPECT_GT(yellow1, 20);
  EXPECT_GT(yellow2, yellow1 + 20);
  // Space clears the stereogram for the new projection.
  EXPECT_EQ(CountIn(ReadPicture(r, "plane111"), kW5, kYellow), 0);
  EXPECT_GT(CountIn(ReadPicture(r, "pole3"), kW5, kYellow), 20);
  ExpectShell(r, "shell");
  ExpectShell(r, "again");
}

TEST(ProjectionScenario, CyclographicConstructionThroughItsStepsAndBack) {
  ScenarioResult r = RunScenario(VORD_PROGRAM,
                                 "key Enter\nkey Alt+P\nkey Down\nkey Enter\n"
                                 "type 001\nkey Enter\nsnap plane\n"
                                 "type 111\nkey Enter\nsnap trace1\n"
                                 "key Enter\ntype 012\nkey Enter\nsnap trace2\n"
                                 "key Enter\ntype 001\nkey Enter\nsnap trace3\n"
                                 "key Space\ntype 110\nkey Enter\nsnap plane110\n"
                                 "key Esc\nsnap shell\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture plane = ReadPicture(r, "plane"), trace1 = ReadPicture(r, "trace1"),
                trace2 = ReadPicture(r, "trace2"), trace3 = ReadPicture(r, "trace3");
  ASSERT_EQ(trace1.width, 640);
  // The trace on the sphere light red, its rays to the south pole; each
  // trace adds a light cyan arc to the stereogram.
  EXPECT_GT(CountIn(trace1, kW4, kLightRed), 300);
  const int arcs0 = CountIn(plane, kW5, kLightCyan), arcs1 = CountIn(trace1, kW5, kLightCyan),
            arcs2 = CountIn(trace2, kW5, kLightCyan);
  EXPECT_GT(arcs1, arcs0 + 150);
  EXPECT_GT(arcs2, arcs1 + 150);
  // (001) is the primitive itself, light cyan over the grey.
  EXPECT_LT(CountIn(trace3, kW5, kLightGrey), CountIn(trace2, kW5, kLightGrey) / 4);
  EXPECT_LT(CountIn(ReadPicture(r, "plane110"), kW5, kLightCyan), arcs1);
  ExpectShell(r, "shell");
}

namespace {

// Six lattice parameters typed to the end of their fields.
std::string CellScript(const std::vector<std::string>& values) {
  std::string s;
  for (const std::string& v : values) s += "type " + v + "\nkey Enter\n";
  return s;
}

}  // namespace

TEST(ProjectionScenario, ArbitraryLatticeStereogramThroughItsStepsAndBack) {
  ScenarioResult r = RunScenario(
      VORD_PROGRAM, "key Enter\nkey Alt+P\nkey Up\nkey Enter\nsnap start\n" +
                        CellScript({"4.00", "5.00", "6.00", "90.00", "110.0", "90.00"}) +
                        "snap params\ntype 010\nkey Enter\nsnap net\n"
                        "key Enter\nsnap auto\nkey F1\nsnap help\nkey Space\n"
                        "key Down\nkey Enter\ntype 123\nkey Enter\nsnap direct\n"
                        "key Esc\nsnap shell\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // The light red title bar of window 10; nothing in window 3 until the axis is given.
  const Picture start = ReadPicture(r, "start");
  ASSERT_EQ(start.width, 640);
  EXPECT_GT(start.Count(463, 4, 635, 112, kLightRed), 10000);
  EXPECT_EQ(start.Count(2, 2, 455, 463, kLightGrey), 0);
  EXPECT_EQ(ReadPicture(r, "params").Count(2, 2, 455, 463, kLightGrey), 0);
  // The net in light grey with the axis poles; then the automatic poles in
  // red, the direct pole adding one more.
  const Picture net = ReadPicture(r, "net"), poles = ReadPicture(r, "auto"),
                direct = ReadPicture(r, "direct");
  EXPECT_GT(net.Count(2, 2, 455, 463, kLightGrey), 3000);
  EXPECT_GT(net.Count(2, 2, 455, 463, kLightCyan), 60);
  EXPECT_EQ(net.Count(2, 2, 455, 463, kRed), 0);
  const int red = poles.Count(2, 2, 455, 463, kRed);
  EXPECT_GT(red, 10 * 30);
  EXPECT_GT(direct.Count(2, 2, 455, 463, kRed), red + 20);
  EXPECT_GT(ReadPicture(r, "help").Count(160, 96, 476, 150, kLightGrey), 10000);
  ExpectShell(r, "shell");
}

TEST(ProjectionScenario, ComparisonOfProjectionsThroughItsAxesAndBack) {
  ScenarioResult r = RunScenario(
      VORD_PROGRAM, "key Enter\nkey Alt+P\nkey Down\nkey Down\nkey Enter\nsnap start\n" +
                        CellScript({"2.00", "2.00", "3.20", "90.00", "90.00", "120.0"}) +
                        "type 001\nkey Enter\nsnap axis001\n"
                        "key Enter\ntype 1\nkey -\ntype 10\nkey Enter\nsnap axis1m10\n"
                        "key F1\nsnap help\nkey Space\nkey Esc\nsnap shell\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture start = ReadPicture(r, "start"), a = ReadPicture(r, "axis001"),
                b = ReadPicture(r, "axis1m10");
  ASSERT_EQ(start.width, 640);
  // The two yellow title bars; the stereograms empty until the axis.
  EXPECT_GT(start.Count(4, 401, 314, 425, kYellow), 5000);
  EXPECT_GT(start.Count(325, 401, 635, 425, kYellow), 5000);
  EXPECT_EQ(CountIn(start, kW4, kLightGrey), 0);
  // Both stereograms drawn: nets in grey, poles in red, for each axis anew.
  for (const Picture* p : {&a, &b}) {
    EXPECT_GT(CountIn(*p, kW4, kLightGrey), 1500);
    EXPECT_GT(CountIn(*p, kW5, kLightGrey), 1500);
    EXPECT_GT(CountIn(*p, kW4, kRed), 8 * 25);
    EXPECT_GT(CountIn(*p, kW5, kRed), 8 * 25);
  }
  EXPECT_NE(a.rgb, b.rgb);
  EXPECT_GT(ReadPicture(r, "help").Count(160, 96, 476, 150, kLightGrey), 10000);
  ExpectShell(r, "shell");
}
