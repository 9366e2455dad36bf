// Model files, window layout, projection and fitting.
#include <string>

#include "lessons/kit/tests/kit_fixture.h"

namespace {

// Checks the model tables, the window rectangles, the projection and the fitting against numbers
// worked out by hand. Tests on KitModel find the kit started from the copied data files and
// graphics open, and set the view globals they depend on. Tests on ModelFiles skip that start,
// write small files of their own and call LoadModelFiles directly. Input that must stop the
// program is tried in a child process, whose exit code and message are compared.
class KitModel : public KitFixture {};

class ModelFiles : public KitFixture {
 protected:
  // Set in the constructor because SetUp, which runs after it, already reads the flag when it
  // boots the machine.
  ModelFiles() { start_kit_ = false; }
};

}  // namespace

TEST_F(KitModel, TheCommittedModelLoadsWithRoomForTheLessons) {
  // One more than the rows read: 219 points, and 190 connections below.
  EXPECT_EQ(FirstWorkPoint, 220);
  EXPECT_EQ(FirstWorkConnection, 191);
  // The crystal systems lesson writes 28 work points and 15 connections.
  EXPECT_LE(FirstWorkPoint + 28, kMaxPoints);
  EXPECT_LE(FirstWorkConnection + 15, kMaxConnections);
  EXPECT_EQ(SymmetryMatrices[1], IdentityMatrix);
  EXPECT_DOUBLE_EQ(SymmetryMatrices[2](1, 1), -1);
  // Plus sine at (2, 1) and minus sine at (1, 2) fix the sense of the turn; swapped signs would
  // step the other way.
  EXPECT_NEAR(StepRotation(2, 1), 0.173648178, 1e-9);
  EXPECT_NEAR(StepRotation(1, 2), -0.173648178, 1e-9);
}

TEST_F(KitModel, TheTwentyOneWindowsAt640x480) {
  // Row n - 1 belongs to window n. For example h = (639 - 11) / 2 = 314, so window 4 ends at 2 +
  // 314 = 316 and window 5 starts at 637 - 314 = 323.
  const TWindowRect expected[kWindowCount] = {
      {2, 469, 637, 477},   {461, 2, 637, 463},   {2, 2, 455, 463},     {2, 2, 316, 393},
      {323, 2, 637, 393},   {2, 399, 316, 427},   {323, 399, 637, 427}, {2, 433, 316, 463},
      {323, 433, 637, 463}, {461, 2, 637, 114},   {461, 120, 637, 232}, {461, 238, 637, 350},
      {461, 356, 637, 463}, {130, 2, 509, 463},   {2, 2, 124, 463},     {515, 2, 637, 463},
      {461, 2, 637, 232},   {461, 238, 637, 463}, {159, 95, 477, 380},  {461, 2, 637, 164},
      {461, 170, 637, 463},
  };
  EXPECT_EQ(ScreenMaxX, 639);
  EXPECT_EQ(ScreenMaxY, 479);
  EXPECT_EQ(CharHeight, 8);
  EXPECT_EQ(CharWidth, 8);
  EXPECT_EQ(LineHeight, 10);
  for (int n = 1; n <= kWindowCount; ++n) {
    const TWindowRect& w = WindowRects[n];
    EXPECT_EQ(w, expected[n - 1]) << "window " << n << ": " << w.X1 << ", " << w.Y1 << ", " << w.X2
                                  << ", " << w.Y2;
  }
}

TEST_F(KitModel, ProjectionKinds) {
  // Starting the kit does not reset the scale, origin or perspective, so the test sets every value
  // the formulas use.
  ViewAspect = 1;
  ViewScale = 10;
  ViewOriginX = 100;
  ViewOriginY = 100;
  PerspFactor = 0.04;
  PerspDistance = 80;
  PerspCentreU = 7;
  PerspCentreV = 11;
  struct Case {
    int kind;
    double x, y, z;
    int sx, sy;
  };
  // Oblique: s = 0.04 * 2 * 82 / 80 = 0.082; u = 1 - 6 s = 0.508, v = 1 - 10 s = 0.18.
  const Case cases[] = {
      {pkFlat, 1, 2, 5, 110, 80},     {pkPlan, 1, 2, 0, 120, 110},
      {pkObliqueX, 2, 1, 1, 105, 98}, {pkObliqueZ, 1, 1, 2, 105, 98},
      {pkObliqueX, 0, -3, 4, 70, 60},  // no depth: no perspective
  };
  for (const Case& c : cases) {
    int sx = 0, sy = 0;
    // For pkPlan, (1, 2, 0) gives u = 2 and v = -1, so the pixel is 100 + 20, 100 + 10.
    ProjectXYZ(c.x, c.y, c.z, sx, sy, c.kind);
    EXPECT_EQ(sx, c.sx) << "kind " << c.kind;
    EXPECT_EQ(sy, c.sy) << "kind " << c.kind;
  }
  // The vertical goes through the aspect ratio.
  ViewAspect = 0.5;
  int sx = 0, sy = 0;
  // v = 2 now gives 2 * 0.5 * 10 = 10 pixels, so y = 100 - 10.
  ProjectXYZ(1, 2, 5, sx, sy, pkFlat);
  EXPECT_EQ(sy, 90);

  // ProjectPoints fills ScreenPoints for the range only.
  const int f = FirstWorkPoint;
  // A free entry past the file's rows, so the loaded model stays as it was.
  Points[f] = TVector{{1, 2, 5}};
  ScreenPoints[f] = TScreenPoint{-1, -1};
  // Last below First is an empty range, and the -1 marker must survive.
  ProjectPoints(pkFlat, f, f - 1);
  EXPECT_EQ(ScreenPoints[f].X, -1);
  ProjectPoints(pkFlat, f, f);
  EXPECT_EQ(ScreenPoints[f].X, 110);
  EXPECT_EQ(ScreenPoints[f].Y, 90);
}

TEST_F(KitModel, FitToWindowWithAndWithoutAnOrigin) {
  ViewAspect = 1;
  const int f = FirstWorkPoint;
  Points[f] = TVector{{0, -2, -1}};
  Points[f + 1] = TVector{{0, 2, 1}};
  // Origin given as the window centre: the tighter axis decides.
  int ox = 100, oy = 50;
  double scale = 0;
  // The origin leaves 50 on both sides of v, so the scale is 50 / 2 = 25, and an origin that is
  // not zero must come back unchanged.
  FitToWindow(f, f + 1, 200, 100, pkFlat, ox, oy, scale);
  // pkFlat: u = x, v = y; u spans 0..0 (no extent: 100000), v spans -2..2.
  EXPECT_DOUBLE_EQ(scale, 25);
  EXPECT_EQ(ox, 100);
  EXPECT_EQ(oy, 50);

  // pkObliqueX without perspective: u = y (-2..2), v = z (-1..1).
  PerspFactor = 0;
  PerspDistance = 80;
  ox = 100;
  oy = 50;
  FitToWindow(f, f + 1, 200, 100, pkObliqueX, ox, oy, scale);
  EXPECT_DOUBLE_EQ(scale, 50);  // min(100 / 2, 50 / 1)

  // No origin: the extent is centred.
  Points[f] = TVector{{0, 1, 1}};
  Points[f + 1] = TVector{{0, 5, 3}};
  // Zero asks for centring. The origin comes out at -50, outside the window, yet u from 1 to 5 at
  // scale 50 lands on 0 to 200.
  ox = 0;
  oy = 0;
  FitToWindow(f, f + 1, 200, 100, pkObliqueX, ox, oy, scale);
  EXPECT_DOUBLE_EQ(scale, 50);  // min(200 / 4, 100 / 2)
  EXPECT_EQ(ox, (200 - 50 * 6) / 2);
  EXPECT_EQ(oy, (50 * 4 + 100) / 2);

  // A figure right of a given origin is scaled by that side alone.
  Points[f] = TVector{{0, 1, -1}};
  Points[f + 1] = TVector{{0, 4, 1}};
  ox = 20;
  oy = 50;
  FitToWindow(f, f + 1, 200, 100, pkObliqueX, ox, oy, scale);
  EXPECT_DOUBLE_EQ(scale, 45);  // (200 - 20) / 4 against 50 / 1
}

TEST_F(KitModel, BallGleamArcsHalveTheGapToTheRim) {
  // Radius 32: the arcs of four pairs at 16, 24, 28 and 30; two pairs stop at 24.
  const auto gleam = [](int pairs) {
    ClearDevice();
    SetColor(14);
    DrawBallGleam(100, 100, 32, pairs);
    return Screen();
  };
  const std::vector<uint8_t> two = gleam(2), four = gleam(4);
  int in_two = 0, in_four = 0;
  for (size_t i = 0; i < four.size(); ++i) {
    in_two += two[i] == 14;
    in_four += four[i] == 14;
    // More pairs may only add arcs, so each pixel lit with two pairs must be lit with four.
    if (two[i] == 14) {
      EXPECT_EQ(four[i], 14) << i;
    }
  }
  EXPECT_GT(in_two, 0);
  EXPECT_GT(in_four, in_two);
  // At angle 0: the second arc in both, the third only in four pairs.
  const auto at = [](int x, int y) { return size_t(y * pc::TheMachine().video.width + x); };
  // Angle 0 lies on the 0 to 60 arc of a pair, so the point straight right of the centre shows
  // whether that radius was drawn.
  EXPECT_EQ(two[at(124, 100)], 14);
  EXPECT_EQ(two[at(128, 100)], 0);
  EXPECT_EQ(four[at(128, 100)], 14);
}

TEST_F(ModelFiles, LinesCountFromOneAndAnEmptyFileGivesOne) {
  Put("XYZPNT.QEL", "1 2 3\r\n-0.5 0 1.25\r\n4 5 6\r\n");
  Put("XYZCON.QEL", "");
  LoadModelFiles();
  EXPECT_EQ(FirstWorkPoint, 4);
  EXPECT_EQ(FirstWorkConnection, 1);
  EXPECT_EQ(Points[2], (TVector{{-0.5, 0, 1.25}}));
  EXPECT_EQ(Points[3], (TVector{{4, 5, 6}}));

  // These lines end in a bare line feed and the ones above in CR LF; both must load. The second
  // load counts from 1 again instead of adding to the first.
  Put("XYZCON.QEL", "1 2 0 3 14\n2 3 0 1 7\n");
  LoadModelFiles();
  EXPECT_EQ(FirstWorkConnection, 3);
  EXPECT_EQ(Connections[1].FromPoint, 1);
  EXPECT_EQ(Connections[1].Thickness, 3);
  EXPECT_EQ(Connections[2].Color, 7);
}

using ModelFilesDeathTest = ModelFiles;

TEST_F(ModelFilesDeathTest, BadFilesStopWithTheRunTimeError) {
  Put("XYZPNT.QEL", "1 2 x\r\n");
  // The load runs in a child process, so the stop does not end the test program.
  EXPECT_EXIT(LoadModelFiles(), ::testing::ExitedWithCode(106), "Runtime error 106");

  std::filesystem::remove("XYZPNT.QEL");
  EXPECT_EXIT(LoadModelFiles(), ::testing::ExitedWithCode(2), "XYZPNT.QEL");
}

TEST_F(ModelFilesDeathTest, FilesLongerThanTheTablesStopNamingTheFile) {
  std::string lines;
  // 499 rows leave entry 500 as the first work point. One more row would need that last free
  // entry, so it must stop.
  for (int i = 0; i < 499; ++i) lines += "0 0 0\r\n";
  Put("XYZPNT.QEL", lines);
  LoadModelFiles();
  EXPECT_EQ(FirstWorkPoint, 500);
  Put("XYZPNT.QEL", lines + "1 1 1\r\n");
  EXPECT_EXIT(LoadModelFiles(), ::testing::ExitedWithCode(201), "XYZPNT.QEL");

  // The points file must be valid again, or the load would stop before it reached the connections.
  Put("XYZPNT.QEL", lines);
  std::string connections;
  for (int i = 0; i < 500; ++i) connections += "1 2 0 1 7\r\n";
  Put("XYZCON.QEL", connections);
  EXPECT_EXIT(LoadModelFiles(), ::testing::ExitedWithCode(201), "XYZCON.QEL");
}

TEST_F(ModelFilesDeathTest, AShortSymmetryFileStopsNamingTheFile) {
  std::string rows;
  // The loop reads 63 matrices and meets the end of the file when it asks for the next.
  for (int i = 0; i < 63; ++i) rows += "1 0 0 0 1 0 0 0 1\r\n";
  Put("MATSYM.QEL", rows);
  EXPECT_EXIT(LoadModelFiles(), ::testing::ExitedWithCode(100), "MATSYM.QEL");
}

namespace {

class KitWithoutDriverDeathTest : public KitFixture {
 protected:
  // With the driver left unregistered, InitGraph has to look for a driver file.
  KitWithoutDriverDeathTest() {
    start_kit_ = false;
    register_driver_ = false;
  }
};

}  // namespace

TEST_F(KitWithoutDriverDeathTest, GraphicsThatDoNotOpenEndTheStartWithAMessage) {
  // A fresh process: no driver registered and no driver file in C:\TP\BGI.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The text is matched against the error stream, so this also covers the WriteErrorLine call; the
  // code 1 comes from Halt.
  EXPECT_EXIT(InitLessonKit(), ::testing::ExitedWithCode(1), "Nie mozna uruchomic grafiki");
}
