// The structure-factor screen: reflections typed into the result list, the
// refusals, the list's restart, and the Argand diagrams of gold.
#include <string>

#include "graphics_test.h"
#include "workbench/engine/scattering.h"
#include "workbench/graphics/structurescreen.h"

using namespace graphicstest;

namespace {

// The Argand frame on 640 x 480: (40, 37)-(348, 335), centre (194, 186).
constexpr int kCx = 194, kCy = 186;

class StructureScreen : public ScatteringTableTest {
 protected:
  void Reflection(const std::string& text) {
    TypeLine(text);
    ComputeReflection(screen);
  }
  TStructureScreen screen;
};

TEST_F(StructureScreen, ReflectionsFillTheListAndRefusalsKeepTheLastSums) {
  Reflection("111");
  ASSERT_TRUE(screen.HaveReflection);
  EXPECT_EQ(screen.PanelLine, 2);
  EXPECT_GT(PanelLinePixels(2, Yellow), 50);
  const double f4 = screen.Sums.F.Re;
  EXPECT_GT(f4, 200);
  EXPECT_NEAR(double(screen.Sums.F.Im), 0, 1e-6);

  // 000 and a motif atom without data: a message, no line.
  Reflection("000");
  EXPECT_EQ(screen.PanelLine, 2);
  DefineCell("4.079", "4.079", "4.079", "90", "90", "90", 2, {{"Xx", "0", "0", "0"}});
  Reflection("100");
  EXPECT_EQ(screen.PanelLine, 2);
  SetDefaultCrystal();
  ApplyCellDefinition();

  // Beyond the table (d = 0.45 Angstrom): a line, the sums of 111 kept.
  Reflection("999");
  EXPECT_EQ(screen.PanelLine, 3);
  EXPECT_GT(PanelLinePixels(3, Yellow), 50);
  EXPECT_EQ(double(screen.Sums.F.Re), f4);

  // The line after the 21st restarts the list under the header, at line 2.
  screen.PanelLine = 21;
  Reflection("200");
  EXPECT_EQ(screen.PanelLine, 2);
  EXPECT_GT(PanelLinePixels(1, Yellow), 50);
  EXPECT_GT(PanelLinePixels(2, Yellow), 50);
  EXPECT_EQ(PanelLinePixels(3, Yellow), 0);
}

TEST_F(StructureScreen, DiagramsBeforeAnyReflectionWaitForAKeyLeftUnread) {
  ASSERT_TRUE(pc::PushKey(kEnter));
  ShowMotifScattering(screen);
  ShowCellScattering(screen);
  EXPECT_FALSE(KeyboardEmpty());
  EXPECT_EQ(CountColour(2, 23, 362, 456, Yellow), 0);
}

TEST_F(StructureScreen, GoldChainsOnTheRealAxis) {
  // 111: F = 4 f on the real axis. The motif diagram holds the one atom's
  // arrow, the cell diagram the four nodes' arrows in white under the red
  // resultant; both reach to the right of the centre.
  Reflection("111");
  ShowMotifScattering(screen);
  EXPECT_EQ(Px(40, 37), Yellow);
  EXPECT_EQ(Px(348, 335), Yellow);
  const int motif_tip = kCx + int(RoundEven(double(screen.Sums.Fm[1].Re) * screen.Kx));
  EXPECT_GT(motif_tip, kCx + 100);
  EXPECT_GT(CountColour(kCx + 1, kCy, motif_tip - 12, kCy, LightRed), motif_tip - kCx - 20);
  ShowCellScattering(screen);
  const int cell_tip = kCx + int(RoundEven(double(screen.Sums.F.Re) * screen.Kx));
  EXPECT_NE(cell_tip, motif_tip);
  EXPECT_EQ(Px(cell_tip - 1, kCy), LightRed);
  EXPECT_NE(Px(cell_tip + 2, kCy), LightRed);
  EXPECT_GT(CountColour(kCx + 1, kCy, cell_tip - 12, kCy, LightRed), cell_tip - kCx - 20);

  // 100: the nodes' phasors 1, 1, -1, -1 chain F, 2F, F, 0 back to the
  // origin; the resultant is a dot on the centre.
  Reflection("100");
  EXPECT_NEAR(double(screen.Sums.Intensity), 0, 1e-6);
  EXPECT_NEAR(double(screen.Sums.Fc[2].Re), 2 * double(screen.Sums.Fc[1].Re), 1e-6);
  ShowCellScattering(screen);
  EXPECT_EQ(Px(kCx + 3, kCy), LightRed);
  EXPECT_EQ(Px(kCx + 10, kCy), White);
}

TEST_F(StructureScreen, TicksFollowTheExtents) {
  // Extents of 37 electrons: R = 40, ticks every 20, Kx = 144 / 40 pixels.
  screen.Sums.MotifExtents.MaxRe = 37;
  DrawArgandFrame(screen, 1);
  EXPECT_DOUBLE_EQ(screen.Kx, 144.0 / 40);
  EXPECT_DOUBLE_EQ(screen.Ky, 139.0 / 40);
  for (int tx : {50, 122, 194, 266, 338}) EXPECT_EQ(Px(tx, 340), Yellow) << tx;
  for (int ty : {47, 116, 186, 256, 325}) EXPECT_EQ(Px(35, ty), Yellow) << ty;
  // Extents of 0: R = 1, every tick on the axes.
  screen.Sums.CellExtents = {};
  DrawArgandFrame(screen, 2);
  EXPECT_EQ(Px(kCx, 340), Yellow);
  EXPECT_EQ(Px(50, 340), 0);
}

}  // namespace
