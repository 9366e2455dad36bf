// The graphics message box, the panels, the cell's angle arcs and picking.
#include <string>

#include "graphics_test.h"
#include "workbench/graphics/panels.h"

using namespace graphicstest;

namespace {

class Panels : public GraphicsTest {};

// A screen that is not uniform anywhere: stripes of every colour.
void Stripes() {
  for (int y = 0; y <= 479; ++y)
    for (int x = 0; x <= 639; ++x) PutPixel(x, y, (x / 7 + y / 5) % 16);
}

TEST_F(Panels, GraphMessagePutsTheScreenBackByteForByte) {
  Stripes();
  SetViewPort(100, 100, 300, 300, ClipOn);
  SetTextJustify(CenterText, TopText);
  SetColor(Green);
  const std::vector<uint8_t> before = Screen();
  Push({kSpace});
  GraphMessage("Niepoprawny wyb\x8er");
  EXPECT_TRUE(Screen() == before);
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.X1, 100);
  EXPECT_EQ(view.Y2, 300);
  EXPECT_TRUE(view.Clip);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.Horiz, CenterText);
  EXPECT_EQ(text.Vert, TopText);
  EXPECT_EQ(GetColor(), Green);
  EXPECT_EQ(pc::TheMachine().keyboard.head, pc::TheMachine().keyboard.tail);
}

// A click outside the box does not end the message; one inside does.
class PanelsMessageBox : public GraphicsTest {
 protected:
  std::string Script() override {
    return "wait 5\nmouse 100 100 left\nmouse 100 100\nwait 5\nmouse 300 250 left\n";
  }
};

TEST_F(PanelsMessageBox, EndsWithAClickInTheBox) {
  ClearDevice();
  GraphMessage("Niepoprawny wyb\x8er");
  EXPECT_EQ(pc::TheMachine().mouse.x, 300);
  EXPECT_EQ(CountColour(0, 0, 639, 479, 0), 640 * 480);
}

TEST_F(Panels, MatrixPanelShowsATinyNegativeAsZero) {
  TMat3 tiny;
  tiny(1, 1) = -0.000001f;
  tiny(2, 2) = 1.5f;
  TMat3 zero;
  zero(2, 2) = 1.5f;
  ClearDevice();
  SetColor(White);
  DrawMatrixPanel(400, 200, tiny);
  const std::vector<uint8_t> shown = Screen();
  ClearDevice();
  DrawMatrixPanel(400, 200, zero);
  EXPECT_TRUE(Screen() == shown);
  // The box, the numbers and the brackets.
  EXPECT_EQ(Px(480, 198), LightBlue);
  EXPECT_GT(CountColour(400, 200, 560, 260, White), 100);
  EXPECT_GT(CountColour(395, 190, 410, 265, White), 20);
  EXPECT_GT(CountColour(550, 190, 565, 265, White), 20);
}

// Lines of text drawn with OutTextFont as the panel should show them.
void ExpectLines(int x, int y, const std::vector<std::pair<int, std::string>>& lines) {
  const std::vector<uint8_t> shown = Screen();
  ClearDevice();
  SetColor(Yellow);
  for (const auto& [dy, text] : lines) OutTextFont(x, y + dy, text);
  for (int row = 0; row < 480; ++row)
    for (int col = x - 40; col < 640; ++col)
      if (pc::TheMachine().video.pixels[size_t(row * 640 + col)] == Yellow) {
        ASSERT_EQ(shown[size_t(row * 640 + col)], Yellow) << col << "," << row;
      }
}

TEST_F(Panels, CellPanelOfGold) {
  ClearDevice();
  DrawCellPanel(409, 81, CellValues);
  EXPECT_GT(CountColour(401, 81, 460, 96, White), 30);  // "Subst.:"
  ExpectLines(409, 81,
              {{90, "a\x9e =  4.08 \x80   \xe0 =  90."},
               {110, "b\x9e =  4.08 \x80   \xe1 =  90."},
               {130, "c\x9e =  4.08 \x80   \xe2 =  90."}});
  // The name ends at X + 208.
  ClearDevice();
  DrawCellPanel(409, 81, CellValues);
  EXPECT_GT(CountColour(609, 81, 616, 96, Yellow), 0);
  EXPECT_EQ(CountColour(618, 81, 639, 96, Yellow), 0);
}

TEST_F(Panels, ReciprocalPanelKeepsTheMultipliedLengths) {
  ClearDevice();
  Array1Based<int, 3> mult = {{2, 2, 2}};
  DrawReciprocalPanel(409, 96, mult);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(ReciprocalLengths[i], 2 / 4.079, 1e-4);
    EXPECT_NEAR(ReciprocalAngles[i], 90, 1e-3);
  }
  ExpectLines(379, 96, {{30, "a\x81 = 2a\x9e\x81=  0.49/\x80   \xe0\x81=  90.0\xf8"}});
}

TEST_F(Panels, CellAnglesOfACubicCellMeetTheAxes) {
  ClearDevice();
  for (int i = 1; i <= 8; ++i) Points3D[i] = CellFramePoints[i];
  FitView(1, 8);
  for (int i = 1; i <= 8; ++i) ProjectToScreen(i);
  SetColor(White);
  DrawCellAngles();
  EXPECT_EQ(GetColor(), White);
  // The three arcs run from a/3 to b/3, b/3 to c/3 and back to a/3.
  const float third = 4.079f / 3;
  for (TVec3 p : {TVec3{third, 0, 0}, TVec3{0, third, 0}, TVec3{0, 0, third}}) {
    Points3D[4] = p;
    ProjectToScreen(4);
    EXPECT_GT(CountColour(ScreenPositions[4].X - 1, ScreenPositions[4].Y - 1,
                          ScreenPositions[4].X + 1, ScreenPositions[4].Y + 1, Yellow),
              0)
        << p.X << " " << p.Y << " " << p.Z;
  }
  EXPECT_NEAR(Points3D[2].X, third, 1e-3);
  EXPECT_NEAR(Points3D[2].Y, 0, 1e-3);
  EXPECT_NEAR(Points3D[2].Z, 0, 1e-3);
}

TEST_F(Panels, PickOfAnEmptyRangeReturnsAtOnce) { EXPECT_EQ(PickScreenPoint(5, 4), 0); }

TEST_F(Panels, EscCancelsAPick) {
  ScreenPositions[1] = TScreenPos{100, 100};
  Push({{'x', 0x2D}, kEsc});
  EXPECT_EQ(PickScreenPoint(1, 1), 0);
}

class PanelsPick : public GraphicsTest {
 protected:
  // The right button, both buttons, 5 pixels off: nothing; then a click in reach.
  std::string Script() override {
    return "wait 5\nmouse 103 100 right\nmouse 103 100 left right\nmouse 100 105 left\n"
           "mouse 0 0\nmouse 103 102 left\n";
  }
};

TEST_F(PanelsPick, AClickWithinFourPixelsPicksAndMarks) {
  ClearDevice();
  ScreenPositions[1] = TScreenPos{100, 100};
  ScreenPositions[2] = TScreenPos{106, 100};
  ScreenPositions[3] = TScreenPos{300, 300};
  // (103, 102) is within 4 pixels of points 1 and 2: both are marked, 2 is returned.
  EXPECT_EQ(PickScreenPoint(1, 3), 2);
  EXPECT_EQ(Px(100, 100), Red);
  EXPECT_EQ(Px(106, 100), Red);
  EXPECT_EQ(Px(300, 300), 0);
  EXPECT_EQ(GetColor(), White);
}

}  // namespace
