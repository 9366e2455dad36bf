// The drawing engine and the cell model.
#include <cmath>

#include "graphics_test.h"
#include "workbench/graphics/drawing.h"

using namespace graphicstest;

namespace {

// Checks the view, the cell model and the line drawing through global tables that count from 1.
// DefineCell, or ApplyCellDefinition on edited CellData, fills the nodes, frame points and
// segments; FillCellAtoms then makes the atom images from that cell. Projection goes the same way:
// a view is set, FitScale or FitView fits a range of points to it, and ProjectToScreen gives
// pixels. The tables persist between calls, so a check must follow the call that filled them.
class Drawing : public GraphicsTest {};

float Length2D(TVec3 p) { return std::sqrt(p.X * p.X + p.Y * p.Y); }

// Row 1 of the basis gives screen x and row 2 screen y, with z negated because the screen's y
// grows downwards. ViewVector is the line of sight, so it must project to a point: in x, -0.4 cos
// 30 * 2.5 + cos 30 = 0, and in y, 0.2a * 2.5 - 0.5a = 0.
TEST_F(Drawing, ObliqueViewRecedesAlongX) {
  int xasp = 0, yasp = 0;
  GetAspectRatio(xasp, yasp);
  const float a = float(xasp) / float(yasp);
  SetObliqueView(30, 0.4f);
  EXPECT_NEAR(ViewBasis(1, 1), -0.4f * std::cos(M_PI / 6), 1e-6);
  EXPECT_EQ(ViewBasis(1, 2), 1);
  EXPECT_EQ(ViewBasis(1, 3), 0);
  EXPECT_NEAR(ViewBasis(2, 1), 0.2f * a, 1e-6);
  EXPECT_EQ(ViewBasis(2, 2), 0);
  EXPECT_FLOAT_EQ(ViewBasis(2, 3), -a);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(ViewBasis(3, j), 0);
  EXPECT_FLOAT_EQ(ViewVector.X, 2.5f);
  EXPECT_NEAR(ViewVector.Y, std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(ViewVector.Z, 0.5f, 1e-6);
}

// The frame has the 8 corners plus the centring nodes: one for lattice 1, six for 2, two for 3, 4
// and 5. Lattice 6 adds none here, because its extra nodes appear only with hexagonal axes. The
// edges stay 12 whatever the centring.
TEST_F(Drawing, CellFrameOfEachCentring) {
  const struct {
    int lattice;
    int nodes;
  } cases[] = {{0, 8}, {1, 9}, {2, 14}, {3, 10}, {4, 10}, {5, 10}, {6, 8}};
  for (const auto& c : cases) {
    DefineCell("4", "5", "6", "90", "90", "90", c.lattice, {{"Au", "0", "0", "0"}});
    EXPECT_EQ(CellNodeCount, c.nodes) << c.lattice;
    EXPECT_EQ(PointCount, c.nodes) << c.lattice;
    EXPECT_EQ(SegmentCount, 12) << c.lattice;
    for (int i = 1; i <= PointCount; ++i) {
      TVec3 p;
      // Nodes are fractions of the cell edges; the crystal matrix turns them into the coordinates
      // that the frame points hold.
      MulMat3Vec3(CrystalMatrix, CellNodes[i], p);
      EXPECT_NEAR(
          CellFramePoints[i].X - p.X + CellFramePoints[i].Y - p.Y + CellFramePoints[i].Z - p.Z, 0,
          1e-5);
    }
  }
  // Lattice 5 centres the bottom and top faces, so its two extra nodes differ in z alone.
  DefineCell("4", "5", "6", "90", "90", "90", 5, {});
  EXPECT_FLOAT_EQ(CellNodes[9].Z, 0);
  EXPECT_FLOAT_EQ(CellNodes[10].Z, 1);
  EXPECT_FLOAT_EQ(CellNodes[10].X, 0.5f);
  // The edges: 1-2, 2-3, 3-4, 4-1, 5-6, 6-7, 7-8, 8-5, 1-5, 2-6, 3-7, 4-8, all solid.
  const int from[12] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4};
  const int to[12] = {2, 3, 4, 1, 6, 7, 8, 5, 5, 6, 7, 8};
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(Segments[1 + k].FromPoint, from[k]);
    EXPECT_EQ(Segments[1 + k].ToPoint, to[k]);
    EXPECT_EQ(Segments[1 + k].LineStyle, 0);
  }
  // A frame placed later in the tables numbers its points from there.
  BuildCellFrame(CrystalMatrix, CellValues, 21, 1);
  // Both tables start at 21 here: edge 1-2 becomes 21-22, and the twelfth edge, 4-8, lands in
  // segment 32 as 24-28.
  EXPECT_EQ(Segments[21].FromPoint, 21);
  EXPECT_EQ(Segments[32].ToPoint, 28);
}

// Twelve prism vertices and the two ends of the axis make 14 points. The 12 cell edges come first,
// then 11 lines that complete the prism in style 1. With gamma 120 the diagonal a + b is as long
// as a, so corner 3 also lies at radius 3.
TEST_F(Drawing, HexagonalPrismAndItsRPoints) {
  DefineCell("3", "3", "5", "90", "90", "120", 0, {});
  ASSERT_TRUE(HexagonalAxes);
  EXPECT_EQ(PointCount, 14);
  EXPECT_EQ(SegmentCount, 23);
  for (int k = 13; k <= 23; ++k) EXPECT_EQ(Segments[k].LineStyle, 1) << k;
  // The prism's vertices lie at radius a around the c axis.
  for (int i : {2, 3, 4, 9, 10, 11, 12, 13, 14})
    EXPECT_NEAR(Length2D(CellFramePoints[i]), 3, 1e-4) << i;
  EXPECT_NEAR(CellFramePoints[11].Y, -3, 1e-5);
  EXPECT_FLOAT_EQ(CellFramePoints[14].Z, 5);

  // With 3 as the last argument only the prism's outline remains. The five edges that touch axis
  // points 1 or 5 shrink to a point but keep their places in the table, leaving 7 + 11 = 18, the
  // edges of a hexagonal prism.
  BuildCellFrame(CrystalMatrix, CellValues, 1, 3);
  for (int k : {1, 4, 5, 8, 9}) EXPECT_EQ(Segments[k].FromPoint, Segments[k].ToPoint) << k;
  for (int k : {2, 3, 6, 7, 10, 11, 12}) EXPECT_NE(Segments[k].FromPoint, Segments[k].ToPoint) << k;
  for (int k = 13; k <= 23; ++k) EXPECT_EQ(Segments[k].LineStyle, 0) << k;

  // R centring on hexagonal axes adds six points inside the prism, at radius a / sqrt(3) and
  // alternately at one and two thirds of c.
  DefineCell("3", "3", "5", "90", "90", "120", 6, {});
  EXPECT_EQ(PointCount, 20);
  for (int i = 15; i <= 20; ++i) {
    EXPECT_NEAR(Length2D(CellFramePoints[i]), 3 / 1.73205, 1e-4) << i;
    EXPECT_NEAR(CellFramePoints[i].Z, (i - 15) % 2 == 0 ? 5 / 3.0 : 10 / 3.0, 1e-4) << i;
  }
  // Points 15 and 16 are the R centring nodes of the drawn cell.
  for (int n = 9; n <= 10; ++n) {
    TVec3 p;
    MulMat3Vec3(CrystalMatrix, CellNodes[n], p);
    const TVec3 q = CellFramePoints[15 + n - 9];
    EXPECT_NEAR(p.X, q.X, 1e-4);
    EXPECT_NEAR(p.Y, q.Y, 1e-4);
    EXPECT_NEAR(p.Z, q.Z, 1e-4);
  }
}

// Counts by the atom's place in the motif, not by species, so two motif atoms of one element are
// counted apart.
int ImagesOfAtom(int atom) {
  int n = 0;
  for (int k = 1; k <= CellAtomCount; ++k) n += CellAtoms[k].Atom == atom;
  return n;
}

// The x axis points towards the viewer, so increasing x means back to front. The tolerance lets
// atoms of equal depth stand in either order despite rounding.
bool BackToFront() {
  for (int k = 2; k <= CellAtomCount; ++k)
    if (CellAtoms[k].Pos.X < CellAtoms[k - 1].Pos.X - 0.0001f) return false;
  return true;
}

TEST_F(Drawing, AtomImagesOfGoldAndRockSalt) {
  FillCellAtoms(0);
  // The fixture's own crystal is used, with no DefineCell: 8 corners and 6 face centres.
  EXPECT_EQ(CellAtomCount, 14);
  EXPECT_TRUE(BackToFront());
  EXPECT_EQ(SpeciesCount, 1);

  // Cl on the edge centres (12) and the body centre: whichever atom comes first.
  DefineCell("5.64", "5.64", "5.64", "90", "90", "90", 2,
             {{"Na", "0", "0", "0"}, {"Cl", "0.5", "0", "0"}});
  FillCellAtoms(0);
  EXPECT_EQ(ImagesOfAtom(1), 14);
  EXPECT_EQ(ImagesOfAtom(2), 13);
  EXPECT_TRUE(BackToFront());
  DefineCell("5.64", "5.64", "5.64", "90", "90", "90", 2,
             {{"Cl", "0.5", "0", "0"}, {"Na", "0", "0", "0"}});
  FillCellAtoms(0);
  EXPECT_EQ(ImagesOfAtom(1), 13);
  EXPECT_EQ(ImagesOfAtom(2), 14);
  // One node: the corner (0, 0, 0) puts Cl at (1/2, 0, 0) and Na at the origin.
  FillCellAtoms(1);
  // Each call rebuilds the list, so the 27 images of the call before are gone.
  EXPECT_EQ(CellAtomCount, 2);
}

// A species is numbered when its element first appears in the motif, and SpeciesAtom keeps that
// first atom. The unknown symbols Xx and Yy share one species, the third, whose first atom is
// number 5.
TEST_F(Drawing, SpeciesByFirstAppearance) {
  DefineCell("5.64", "5.64", "5.64", "90", "90", "90", 2,
             {{"Na", "0", "0", "0"},
              {"Cl", "0.5", "0", "0"},
              {"Na", "0.5", "0.5", "0.5"},
              {"Cl", "0", "0.5", "0"},
              {"Xx", "0.25", "0.25", "0.25"},
              {"Yy", "0.75", "0.75", "0.75"}});
  FillCellAtoms(0);
  EXPECT_EQ(SpeciesCount, 3);
  const int species[] = {1, 2, 1, 2, 3, 3};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(AtomSpecies[i], species[i - 1]) << i;
  EXPECT_EQ(SpeciesAtom[1], 1);
  EXPECT_EQ(SpeciesAtom[2], 2);
  EXPECT_EQ(SpeciesAtom[3], 5);
}

TEST_F(Drawing, HexagonalImagesCollapseOnTheAxis) {
  DefineCell("3", "3", "5", "90", "90", "120", 0, {{"Mg", "0", "0", "0"}});
  FillCellAtoms(0);
  // Seven at each height: the axis and the six prism vertices.
  EXPECT_EQ(CellAtomCount, 14);
}

// Each atom at (0, 0, z) has 9 images in the face-centred default cell: 4 on the vertical edges, 1
// on the central line and 4 on the side faces. Twelve atoms would need 108, over the limit of 100.
// The shortened list must still be sorted.
TEST_F(Drawing, TooManyImagesStopAtTheLimitWithAMessage) {
  std::vector<std::string> z;
  // The numbers run from 12 to 34, always two digits, so the heights are 0.12 to 0.34 and no two
  // atoms coincide.
  for (int i = 1; i <= 12; ++i) z.push_back("0." + std::to_string(10 + 2 * i));
  SetDefaultCrystal();
  CellData.AtomCount = "12";
  for (int i = 0; i < 12; ++i) {
    CellData.Atoms[i].Symbol = "Au";
    CellData.Atoms[i].X = "0";
    CellData.Atoms[i].Y = "0";
    CellData.Atoms[i].Z = z[size_t(i)];
  }
  ApplyCellDefinition();
  ClearDevice();
  FillCellAtoms(0);
  EXPECT_EQ(CellAtomCount, 100);
  EXPECT_TRUE(BackToFront());
  // The status line: a white bar with the message in colour 8.
  EXPECT_GT(CountColour(0, 459, 639, 479, DarkGray), 100);
}

// Nodes 1, 9, 10 and 11 are the four lattice points of an F cell; the other nodes repeat them in
// neighbouring cells. Two cells each way are enough, since 4.5 is only about 1.1 cell edges. The
// result is 12 neighbours at a / sqrt(2) and 6 at a.
TEST_F(Drawing, ShellsOfGold) {
  // Neighbours of the origin in gold up to 4.5 Angstrom.
  TShellCollection shells(100, 15);
  for (int u = -2; u <= 2; ++u)
    for (int v = -2; v <= 2; ++v)
      for (int w = -2; w <= 2; ++w)
        for (int n : {1, 9, 10, 11}) {
          TVec3 f{u + CellNodes[n].X, v + CellNodes[n].Y, w + CellNodes[n].Z};
          const float d = std::sqrt(MetricDot(f, f, 1));
          // Distance zero is the origin itself, not a neighbour.
          if (d < 0.01f || d > 4.5f) continue;
          auto* item = new TShellItem(d, 79);
          const int before = shells.Count;
          shells.Insert(item);
          // An item whose shell is already there only raises that shell's count. The collection
          // has not kept it, so the caller must free it.
          if (shells.Count == before) item->Free();
        }
  ASSERT_EQ(shells.Count, 2);
  auto* first = static_cast<TShellItem*>(shells.At(0));
  auto* second = static_cast<TShellItem*>(shells.At(1));
  EXPECT_NEAR(first->Distance, 2.884, 0.001);
  EXPECT_EQ(first->Count, 12);
  EXPECT_NEAR(second->Distance, 4.079, 0.001);
  EXPECT_EQ(second->Count, 6);
  // Within 0.05 the element decides, in increasing atomic number.
  auto* copper = new TShellItem(2.9f, 29);
  // Copper lies farther out than the first shell, 2.9 against 2.884, yet 29 sorts before 79
  // because the distances differ by only 0.016.
  shells.Insert(copper);
  EXPECT_EQ(shells.At(0), copper);
  shells.Done();
}

TEST_F(Drawing, FitScaleFreeAndFixedOrigins) {
  SetObliqueView(30, 0.4f);
  // Points on the z axis project on one screen column: x takes 1000, y decides.
  Points3D[1] = TVec3{0, 0, 0};
  Points3D[2] = TVec3{0, 0, 10};
  int ox = 0, oy = 0;
  float s = 0;
  // An origin of 0 is free and gets computed. Here the figure fills the height of 200, so the
  // origin lands at (200 + 200) / 2 = 200, the bottom edge.
  FitScale(1, 2, 300, 200, ox, oy, s);
  int xasp = 0, yasp = 0;
  GetAspectRatio(xasp, yasp);
  const float a = float(xasp) / float(yasp);
  EXPECT_NEAR(s, 200 / (10 * a), 1e-3);
  EXPECT_EQ(ox, 150);
  EXPECT_EQ(oy, int(RoundEven(200 + s * 10 * a)) / 2);
  // A fixed origin keeps its place and takes the room on both sides.
  Points3D[1] = TVec3{0, -1, 0};
  Points3D[2] = TVec3{0, 3, 0};
  ox = 100;
  // oy is cleared because the last call left 200 in it, which would count as a fixed origin.
  oy = 0;
  FitScale(1, 2, 300, 1000, ox, oy, s);
  EXPECT_EQ(ox, 100);
  // Left of the origin there are 100 pixels for 1 unit, right of it 200 for 3; the smaller scale
  // wins.
  EXPECT_FLOAT_EQ(s, 200.0f / 3);

  // FitView puts the figure inside the drawing area's box.
  for (int i = 1; i <= 8; ++i) Points3D[i] = CellFramePoints[i];
  FitView(1, 8);
  for (int i = 1; i <= 8; ++i) {
    ProjectToScreen(i);
    EXPECT_GE(ScreenPositions[i].X, 30);
    EXPECT_LE(ScreenPositions[i].X, 334);
    EXPECT_GE(ScreenPositions[i].Y, 51);
    EXPECT_LE(ScreenPositions[i].Y, 428);
  }
  // The basis has 1 at (1, 2), so the scaled matrix holds the bare scale there.
  EXPECT_FLOAT_EQ(ViewMatrix(1, 2), DrawScale);
}

TEST_F(Drawing, SegmentsInTheAuxColourPartialSegmentsAndBalls) {
  ClearDevice();
  ScreenPositions[1] = TScreenPos{100, 100};
  ScreenPositions[2] = TScreenPos{200, 100};
  ScreenPositions[3] = TScreenPos{100, 200};
  ScreenPositions[4] = TScreenPos{200, 200};
  Segments[1] = TSegment{1, 2, 0};
  Segments[2] = TSegment{3, 4, 4};
  AuxEdges.reset();
  AuxEdges[2] = true;
  SetColor(White);
  DrawSegments(1, 2);
  // Thick lines; the aux segment in colour 13 and dotted.
  EXPECT_EQ(Px(150, 99), White);
  EXPECT_EQ(Px(150, 101), White);
  EXPECT_GT(CountColour(100, 199, 200, 201, LightMagenta), 30);
  // A solid thick line would fill all 101 * 3 = 303 pixels, so a count below 150 proves the gaps.
  EXPECT_LT(CountColour(100, 199, 200, 201, LightMagenta), 150);
  EXPECT_EQ(GetColor(), White);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.LineStyle, SolidLn);
  EXPECT_EQ(line.Thickness, NormWidth);
  AuxEdges.reset();

  ClearDevice();
  // A negative fraction is measured back from the end point: the last quarter covers x from 175 to
  // 200.
  DrawPartialSegment(1, -0.25f);
  EXPECT_EQ(Px(176, 100), White);
  EXPECT_EQ(Px(173, 100), 0);
  DrawPartialSegment(1, 1);
  EXPECT_EQ(Px(101, 100), White);
  EXPECT_EQ(Px(200, 100), White);

  ClearDevice();
  SetColor(Yellow);
  DrawBalls(1, 2, 5);
  EXPECT_EQ(Px(100, 100), Yellow);
  EXPECT_EQ(Px(204, 100), Yellow);
  EXPECT_EQ(Px(150, 100), 0);
  // The range is empty when the last index is below the first; the call must simply return.
  DrawBalls(2, 1, 5);
}

}  // namespace
