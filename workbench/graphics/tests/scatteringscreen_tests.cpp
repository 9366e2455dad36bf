// The scattering-factor screen's two actions: the curve of a typed element
// with its legend line, readouts of f, the refusals and the panel's line count.
#include <string>

#include "graphics_test.h"
#include "workbench/engine/scattering.h"
#include "workbench/graphics/scatteringscreen.h"

using namespace graphicstest;

namespace {

class ScatteringScreen : public ScatteringTableTest {
 protected:
  void Plot(const std::string& text) {
    TypeLine(text);
    PlotScatteringCurve(screen);
  }
  void Read(const std::string& text) {
    TypeLine(text);
    ReadScatteringFactor(screen);
  }
  TScatteringScreen screen;
};

TEST_F(ScatteringScreen, PlotDrawsTheFrameTheLegendAndTheCurveFromZ) {
  Plot("fe");
  EXPECT_TRUE(screen.ElementChosen);
  EXPECT_EQ(screen.PanelLine, 1);
  // The frame (40, 37)-(348, 426) in white; the curve starts at f = Z = 26
  // over s = 0: Y1 - Round(26 x 389 / 95) = 320, and ends at the right edge.
  EXPECT_EQ(Px(40, 37), White);
  EXPECT_EQ(Px(348, 426), White);
  EXPECT_EQ(Px(40, 320), Yellow);
  EXPECT_GT(CountColour(41, 38, 347, 425, Yellow), 300);
  EXPECT_GT(PanelLinePixels(1, White), 50);
  // The status line is cleared after the curve.
  EXPECT_EQ(CountColour(0, 460, 639, 479, DarkGray), 0);
}

TEST_F(ScatteringScreen, RefusedEntriesChangeNothing) {
  // Reading before any element was plotted: no entry line.
  ReadScatteringFactor(screen);
  EXPECT_FALSE(screen.ElementChosen);
  EXPECT_EQ(screen.PanelLine, 0);
  EXPECT_GT(CountColour(0, 460, 639, 479, DarkGray), 50);
  for (const char* entry : {"", "Xx", "Np", " "}) {
    Plot(entry);
    EXPECT_FALSE(screen.ElementChosen) << entry;
    EXPECT_EQ(screen.PanelLine, 0) << entry;
  }
  EXPECT_EQ(CountColour(41, 38, 347, 425, Yellow), 0);

  Plot("Cu");
  for (const char* entry : {"1.2", "-0.1", "30,W", "30,0", "x,1.54"}) {
    Read(entry);
    EXPECT_EQ(screen.PanelLine, 1) << entry;
  }
  // Accepted: 0, 1.1 and the three forms of 2theta, each a line in yellow.
  for (const char* entry : {"0", "1.1", "30,Cu", "30,cu", "30;1.5418"}) Read(entry);
  EXPECT_EQ(screen.PanelLine, 6);
  for (int n = 2; n <= 6; ++n) EXPECT_GT(PanelLinePixels(n, Yellow), 50) << n;
}

TEST_F(ScatteringScreen, ThePanelTakesTwentyLegendAndTwentyOneResultLines) {
  for (int i = 1; i <= 20; ++i) Plot("c");
  EXPECT_EQ(screen.PanelLine, 20);
  EXPECT_GT(PanelLinePixels(20, White), 50);
  // The 21st legend line clears the panel and is written at line 1.
  Plot("c");
  EXPECT_EQ(screen.PanelLine, 1);
  EXPECT_GT(PanelLinePixels(1, White), 50);
  EXPECT_EQ(PanelLinePixels(20, White), 0);

  // A result line clears the panel only when it would be line 22.
  screen.PanelLine = 20;
  Read("0.3");
  EXPECT_EQ(screen.PanelLine, 21);
  EXPECT_GT(PanelLinePixels(21, Yellow), 50);
  Read("0.3");
  EXPECT_EQ(screen.PanelLine, 1);
  EXPECT_EQ(PanelLinePixels(21, Yellow), 0);
}

}  // namespace
