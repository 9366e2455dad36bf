// The lattice symmetry screen: reading the typed operations, their
// composite matrix, and the animation drawn and erased in XOR.
#include <string>

#include "graphics_test.h"
#include "screenkit/codepage.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/graphics/latticesymmetry.h"

using namespace graphicstest;

namespace {

std::string Barred(int d) { return std::string(1, char(kBarredDigitBase + d)); }

void ExpectMatrix(const TMat3& m, const float (&rows)[3][3], const char* what) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(m(i, j), rows[i - 1][j - 1], 1e-5) << what;
}

TEST(LatticeSymmetryParse, OperationTexts) {
  const struct {
    std::string text;
    TOperationParse result;
    float angle;
    TVec3 axis;
    bool roto;
  } cases[] = {
      {"2[001]", TOperationParse::Ok, 180, {0, 0, 1}, false},
      {"180[001]", TOperationParse::Ok, 180, {0, 0, 1}, false},
      {"3[111]", TOperationParse::Ok, 120, {1, 1, 1}, false},
      {"100[001]", TOperationParse::Ok, 100, {0, 0, 1}, false},
      {Barred(4) + "[001]", TOperationParse::Ok, 90, {0, 0, 1}, true},
      {Barred(1) + "[010]", TOperationParse::Ok, 360, {0, 1, 0}, true},
      {"2[1" + Barred(1) + "0]", TOperationParse::Ok, 180, {1, -1, 0}, false},
      // Four indices [uvtw] become [u-t v-t w].
      {"6[0001]", TOperationParse::Ok, 60, {0, 0, 1}, false},
      {"2[2" + Barred(1) + Barred(1) + "0]", TOperationParse::Ok, 180, {3, 0, 0}, false},
      {"", TOperationParse::NoAngle, 0, {}, false},
      {"[001]", TOperationParse::NoAngle, 0, {}, false},
      {"0[001]", TOperationParse::NoAngle, 0, {}, false},
      {"x[001]", TOperationParse::NoAngle, 0, {}, false},
      {"4", TOperationParse::NoAngle, 0, {}, false},
      {"2[000]", TOperationParse::ZeroAxis, 0, {}, false},
      {"2[", TOperationParse::ZeroAxis, 0, {}, false},
  };
  for (const auto& c : cases) {
    TSymmetryOperation op;
    EXPECT_EQ(ParseSymmetryOperation(c.text, op), c.result) << c.text;
    if (c.result != TOperationParse::Ok) continue;
    EXPECT_FLOAT_EQ(op.Angle, c.angle) << c.text;
    EXPECT_EQ(op.Axis.X, c.axis.X) << c.text;
    EXPECT_EQ(op.Axis.Y, c.axis.Y) << c.text;
    EXPECT_EQ(op.Axis.Z, c.axis.Z) << c.text;
    EXPECT_EQ(op.Rotoinversion, c.roto) << c.text;
  }
}

class LatticeSymmetry : public GraphicsTest {
 protected:
  std::string Script() override { return "wait 6000000\n"; }
  void SetUp() override {
    GraphicsTest::SetUp();
    BuildHexAxesMatrices(HexAxesMatrix, HexAxesInverse);
    DefineCell("4", "4", "4", "90", "90", "90", 0, {{"Au", "0", "0", "0"}});
    BuildSymmetryMenu(screen);
    ResetLatticeSymmetry(screen);
  }
  void TearDown() override {
    screen.Bar.Done();
    GraphicsTest::TearDown();
  }
  // Types one operation (a '-' before a digit bars it) and animates it.
  void Apply(const std::string& text) {
    TypeLine(text);
    ApplySymmetryOperation(screen);
  }
  TLatticeSymmetry screen;
};

TEST_F(LatticeSymmetry, CompositeOperations) {
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 4; ++i) Apply("4[001]");
  ExpectMatrix(screen.CompositeOperation, identity, "4[001] four times");

  ResetLatticeSymmetry(screen);
  Apply("2[100]");
  Apply("2[010]");
  const float two_z[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  ExpectMatrix(screen.CompositeOperation, two_z, "2[100] then 2[010]");

  ResetLatticeSymmetry(screen);
  Apply("-1[001]");
  const float inversion[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  ExpectMatrix(screen.CompositeOperation, inversion, "inversion");
  ExpectMatrix(screen.LatticeOrientation, inversion, "inversion");

  // An empty entry repeats the last operation.
  ResetLatticeSymmetry(screen);
  Apply("2[001]");
  Apply("");
  ExpectMatrix(screen.CompositeOperation, identity, "2[001] repeated");
  EXPECT_EQ(screen.LastOperationText, "2[001]");

  // Hexagonal axes: the six-fold rotation as it acts on the cell axes.
  DefineCell("3", "3", "5", "90", "90", "120", 0, {{"Mg", "0", "0", "0"}});
  ResetLatticeSymmetry(screen);
  Apply("6[001]");
  const float six[3][3] = {{1, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  ExpectMatrix(screen.CompositeOperation, six, "hexagonal 6[001]");
  EXPECT_TRUE(KeyboardEmpty());
}

TEST_F(LatticeSymmetry, AnOperationThatMapsTheLatticeOntoItselfLeavesItAsDrawn) {
  const std::vector<uint8_t> before = Screen();
  Apply("4[001]");
  const std::vector<uint8_t> after = Screen();
  // In the drawing area the XOR frames are all erased and the last one lies
  // under the white lattice, up to a pixel of rounding here and there.
  int differ = 0;
  for (int y = 23; y <= 456; ++y)
    for (int x = 2; x <= 362; ++x) {
      const size_t i = size_t(y * pc::kMaxWidth + x);
      differ += before[i] != after[i];
    }
  EXPECT_LT(differ, 40);
  // 100 degrees does not: the last frame stays in light red.
  Apply("100[001]");
  EXPECT_GT(CountColour(2, 23, 362, 456, LightRed), 500);
  EXPECT_GT(CountColour(2, 23, 362, 456, White), 500);
}

TEST_F(LatticeSymmetry, XorDrawingTwiceRestoresTheScreen) {
  const std::vector<uint8_t> before = Screen();
  SetWriteMode(XORPut);
  SetColor(LightRed);
  DrawSegments(1, SegmentCount);
  EXPECT_NE(Screen(), before);
  DrawSegments(1, SegmentCount);
  SetWriteMode(CopyPut);
  EXPECT_EQ(Screen(), before);
}

TEST_F(LatticeSymmetry, TheNodeImageGoesBackWhereItWasTaken) {
  // A cubic P cell; corner 1 picked with the mouse.
  DefineCell("4", "4", "4", "90", "90", "90", 0, {{"Au", "0", "0", "0"}});
  ResetLatticeSymmetry(screen);
  const TScreenPos picked = ScreenPositions[1];
  Replay("wait 50\nclick " + std::to_string(picked.X) + " " + std::to_string(picked.Y) +
         "\nwait 6000000\n");
  ResetLatticeSymmetry(screen);
  PickSymmetryNode(screen);
  ASSERT_EQ(screen.SymmetryNode, 1);
  const auto red_near = [](TScreenPos p) {
    return CountColour(p.X - 8, p.Y - 8, p.X + 8, p.Y + 8, Red);
  };

  // The first turn ends with a red disc on the corner the node went to.
  Apply("4[001]");
  int landed = 0;
  for (int k = 2; k <= 8; ++k)
    if (Px(ScreenPositions[k].X, ScreenPositions[k].Y) == Red) landed = k;
  ASSERT_NE(landed, 0);
  const TScreenPos first_end = ScreenPositions[landed];

  // The second turn first takes that disc away, and leaves the picked
  // corner's mark alone.
  Apply("4[001]");
  EXPECT_EQ(red_near(first_end), 0);
  EXPECT_GT(red_near(picked), 20);
}

TEST_F(LatticeSymmetry, RefusedAndSurplusOperations) {
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // [000] is refused with a message on the status line; so is a missing number.
  Apply("2[000]");
  EXPECT_GT(CountColour(10, GraphMaxY - 17, 300, GraphMaxY - 2, DarkGray), 100);
  Apply("x[001]");
  ExpectMatrix(screen.CompositeOperation, identity, "refused");
  EXPECT_EQ(screen.OperationCount, 2);
  for (int i = 0; i < 4; ++i) Apply("2[001]");
  EXPECT_EQ(screen.OperationCount, 6);
  ExpectMatrix(screen.CompositeOperation, identity, "2[001] four times");
  // A seventh operation reads nothing.
  Push({kEnter});
  ApplySymmetryOperation(screen);
  EXPECT_FALSE(KeyboardEmpty());
  EXPECT_EQ(screen.OperationCount, 6);
}

}  // namespace
