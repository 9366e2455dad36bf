// The reciprocal-lattice view: the allowed points of each centring, the
// right extinction rule and the quiz that is left only with it.
#include <string>

#include "graphics_test.h"
#include "workbench/graphics/formdescription.h"
#include "workbench/graphics/latticeviews.h"
#include "workbench/graphics/polyhedron.h"

using namespace graphicstest;

namespace {

class LatticeViews : public GraphicsTest {
 protected:
  std::string Script() override { return "wait 600000\n"; }
  void SetUp() override {
    GraphicsTest::SetUp();
    screen.Bar.Init(2, 16, 0);
    screen.Choice = cbReciprocalLattice;
  }
  void TearDown() override {
    screen.Bar.Done();
    GraphicsTest::TearDown();
  }
  TCellScreen screen;
};

std::string Indices(const TReciprocalPoint& p) {
  return std::to_string(p.h) + std::to_string(p.k) + std::to_string(p.l);
}

TEST_F(LatticeViews, ReciprocalPointsAndTheRightRule) {
  const struct {
    const char* name;
    const char *a, *c, *alpha, *gamma;
    int lattice;
    int mult[3];
    std::vector<std::string> others;  // the points after the 8 corners
    int answer;                       // button of the right rule
  } cases[] = {
      {"cubic F", "4", "4", "90", "90", 2, {2, 2, 2}, {"111"}, 3},
      {"cubic I",
       "4",
       "4",
       "90",
       "90",
       1,
       {2, 2, 2},
       {"011", "101", "110", "112", "121", "211"},
       2},
      {"C", "4", "6", "90", "90", 5, {2, 2, 1}, {"110", "111"}, 6},
      {"cubic P", "4", "4", "90", "90", 0, {1, 1, 1}, {}, 1},
      // The R cell on rhombohedral axes is primitive: no extinctions.
      {"R, rhombohedral axes", "4", "4", "70", "70", 6, {1, 1, 1}, {}, 1},
      {"R, hexagonal axes",
       "4",
       "9",
       "90",
       "120",
       6,
       {3, 3, 3},
       {"012", "021", "101", "110", "113", "122", "131", "202", "211", "220", "223", "232", "312",
        "321"},
       7},
  };
  for (const auto& c : cases) {
    DefineCell(c.a, c.a, c.c, c.alpha, c.alpha, c.gamma, c.lattice, {{"Au", "0", "0", "0"}});
    EXPECT_EQ(ExtinctionAnswerType() + 1, c.answer) << c.name;
    Array1Based<int, 3> mult;
    Array1Based<TReciprocalPoint, kMaxReciprocalPoints> points;
    const int m = BuildReciprocalLattice(ExtinctionAnswerType(), mult, points);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(mult[i], c.mult[i - 1]) << c.name;
    // The corners in the cell frame's order, so that its 12 edges join them.
    const int q = mult[1], r = mult[2], s = mult[3];
    const TReciprocalPoint corners[8] = {{0, 0, 0}, {q, 0, 0}, {q, r, 0}, {0, r, 0},
                                         {0, 0, s}, {q, 0, s}, {q, r, s}, {0, r, s}};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Indices(points[i]), Indices(corners[i - 1])) << c.name;
    std::vector<std::string> others;
    for (int i = 9; i <= m; ++i) others.push_back(Indices(points[i]));
    EXPECT_EQ(others, c.others) << c.name;
    // Each point in the reciprocal basis: its length is 1/d of the plane.
    for (int i = 1; i <= m; ++i) {
      const TVec3 hkl{float(points[i].h), float(points[i].k), float(points[i].l)};
      EXPECT_NEAR(DotVec3(Points3D[i], Points3D[i]), MetricDot(hkl, hkl, 2), 1e-4) << c.name;
    }
  }
}

TEST_F(LatticeViews, ExtinctionQuizIsLeftOnlyWithTheRightRule) {
  // Gold: "dowolne" is wrong, Esc is wrong too; the F rule (button 3) is right.
  Push({kEnter, kSpace, kEsc, kSpace, kDown, kDown, kEnter});
  ShowReciprocalLattice(screen);
  const pc::Keyboard& kb = pc::TheMachine().keyboard;
  EXPECT_EQ(kb.head, kb.tail);
  EXPECT_FALSE(screen.Finished);
  // Nine red nodes in the drawing area; the seven answers 15 on 4.
  EXPECT_GT(CountColour(2, 23, 362, 456, Red), 9 * 30);
  EXPECT_GT(CountColour(437, 279, 620, 445, Red), 7 * 2000);
}

TEST_F(LatticeViews, WignerSeitzCells) {
  const struct {
    const char* name;
    const char *a, *c, *alpha, *gamma;
    int lattice;
    TWignerSeitzCounts counts;
    TVec3 centre;  // fractional
  } cases[] = {
      {"cubic P: the cube", "4", "4", "90", "90", 0, {8, 12, 6}, {1, 0, 0}},
      {"cubic I: the truncated octahedron",
       "4",
       "4",
       "90",
       "90",
       1,
       {24, 36, 14},
       {0.5f, 0.5f, 0.5f}},
      {"cubic F: the rhombic dodecahedron", "4", "4", "90", "90", 2, {14, 24, 12}, {0.5f, 0, 0.5f}},
      {"hexagonal P: the hexagonal prism", "3", "5", "90", "120", 0, {12, 18, 8}, {0, 0, 0}},
      {"tetragonal P", "3", "5", "90", "90", 0, {8, 12, 6}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    DefineCell(c.a, c.a, c.c, c.alpha, c.alpha, c.gamma, c.lattice, {{"Au", "0", "0", "0"}});
    TVec3 centre;
    const TWignerSeitzCounts counts = BuildWignerSeitzCell(centre);
    EXPECT_EQ(counts.Vertices, c.counts.Vertices) << c.name;
    EXPECT_EQ(counts.Edges, c.counts.Edges) << c.name;
    EXPECT_EQ(counts.Faces, c.counts.Faces) << c.name;
    EXPECT_EQ(VertexCount, c.counts.Vertices) << c.name;
    TVec3 expected;
    MulMat3Vec3(CrystalMatrix, c.centre, expected);
    EXPECT_NEAR(centre.X, expected.X, 1e-5) << c.name;
    EXPECT_NEAR(centre.Y, expected.Y, 1e-5) << c.name;
    EXPECT_NEAR(centre.Z, expected.Z, 1e-5) << c.name;
    // Every vertex is nearer the centre than any other lattice point: its
    // distance to the nearest neighbour plane is at most half the spacing.
    for (int v = 1; v <= VertexCount; ++v)
      for (int f = 1; f <= FaceCount; ++f)
        EXPECT_LE(DotVec3(Faces[f].Normal, Vertices[v].Pos), Faces[f].Distance + 0.005f) << c.name;
  }
  // F: the six planes at a/2 only touch the solid at its four-fold vertices.
  DefineCell("4", "4", "4", "90", "90", "90", 2, {});
  TVec3 centre;
  BuildWignerSeitzCell(centre);
  EXPECT_EQ(FaceCount, 18);
  for (int f = 1; f <= 3; ++f) EXPECT_EQ(FaceEdgeCounts[f], 0) << f;
}

TEST_F(LatticeViews, WignerSeitzViewShadesTheVisibleFaces) {
  screen.Choice = cbWignerSeitz;
  ShowWignerSeitzCell(screen);
  // The rhombic dodecahedron: faces in the three shades (4 up, 14 level,
  // 5 down), the stereogram's circle in the lower right panel.
  const int shaded = CountColour(2, 23, 362, 456, Red) + CountColour(2, 23, 362, 456, Yellow) +
                     CountColour(2, 23, 362, 456, Magenta);
  EXPECT_GT(shaded, 10000);
  EXPECT_GT(CountColour(404, 249, 604, 449, LightCyan), 400);
  for (int f = 1; f <= 60; ++f) EXPECT_EQ(PoleImages[f], nullptr);
}

}  // namespace
