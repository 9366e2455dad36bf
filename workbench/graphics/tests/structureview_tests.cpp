// The crystal-structure view: the coordination shells of known structures,
// the discs and legend, and the actions on a cell without atoms to pick.
#include <string>

#include "graphics_test.h"
#include "workbench/graphics/structureview.h"

using namespace graphicstest;

namespace {

class StructureView : public GraphicsTest {
 protected:
  TCellScreen screen;
  void SetUp() override {
    GraphicsTest::SetUp();
    screen.Bar.Init(2, 16, 0);
    screen.Choice = cbCrystalStructure;
  }
  void TearDown() override {
    screen.Bar.Done();
    GraphicsTest::TearDown();
  }
};

TEST_F(StructureView, CoordinationOfKnownStructures) {
  const struct {
    const char* name;
    const char *a, *c, *alpha, *gamma;
    int lattice;
    std::initializer_list<AtomRow> atoms;
    float distance;
    int count;
    int element;  // of the nearest shell
  } cases[] = {
      {"gold", "4.079", "4.079", "90", "90", 2, {{"Au", "0", "0", "0"}}, 2.884f, 12, 79},
      {"rock salt",
       "5.64",
       "5.64",
       "90",
       "90",
       2,
       {{"Na", "0", "0", "0"}, {"Cl", "0.5", "0", "0"}},
       2.82f,
       6,
       17},
      {"caesium chloride",
       "4.12",
       "4.12",
       "90",
       "90",
       0,
       {{"Cs", "0", "0", "0"}, {"Cl", "0.5", "0.5", "0.5"}},
       3.568f,
       8,
       17},
      {"diamond",
       "3.567",
       "3.567",
       "90",
       "90",
       2,
       {{"C", "0", "0", "0"}, {"C", "0.25", "0.25", "0.25"}},
       1.545f,
       4,
       6},
      // One R lattice in both settings: the face-centred cubic one, with
      // the rhombohedral angle of 60 degrees, has 12 neighbours at a_r.
      {"R, rhombohedral axes", "3", "3", "60", "60", 6, {{"Cu", "0", "0", "0"}}, 3.0f, 12, 29},
      {"R, hexagonal axes", "3", "7.34847", "90", "120", 6, {{"Cu", "0", "0", "0"}}, 3.0f, 12, 29},
  };
  for (const auto& c : cases) {
    DefineCell(c.a, c.a, c.c, c.alpha, c.alpha, c.gamma, c.lattice, c.atoms);
    TCoordination found;
    FindCoordinationShells(TVec3{}, found);
    ASSERT_FALSE(found.Shells.empty()) << c.name;
    EXPECT_NEAR(found.Shells[0].Distance, c.distance, 0.01) << c.name;
    EXPECT_EQ(found.Shells[0].Count, c.count) << c.name;
    EXPECT_EQ(found.Shells[0].Element, c.element) << c.name;
    EXPECT_EQ(found.NearestCount, c.count) << c.name;
    EXPECT_GT(found.Radius, 4) << c.name;
    for (size_t k = 1; k < found.Shells.size(); ++k)
      EXPECT_GE(found.Shells[k].Distance, found.Shells[k - 1].Distance - 0.05f) << c.name;
  }
}

TEST_F(StructureView, CoordinationBeyondTheSearchRadiusFindsNothing) {
  // Axes of 40 Angstrom: the search box holds the atom's own cell alone.
  DefineCell("40", "40", "40", "90", "90", "90", 0, {{"Au", "0", "0", "0"}});
  TCoordination found;
  FindCoordinationShells(TVec3{}, found);
  EXPECT_TRUE(found.Shells.empty());
  EXPECT_EQ(found.NearestCount, 0);
}

TEST_F(StructureView, NearestShellListIsBounded) {
  // A primitive cubic cell with 4 atoms filling an F pattern and a centre
  // atom between them: the running list would pass 12 without its bound.
  DefineCell("4", "4", "4", "90", "90", "90", 0,
             {{"Au", "0", "0", "0"},
              {"Au", "0.5", "0.5", "0"},
              {"Au", "0.5", "0", "0.5"},
              {"Au", "0", "0.5", "0.5"},
              {"Cu", "0.5", "0.5", "0.5"},
              {"Cu", "0.5", "0", "0"},
              {"Cu", "0", "0.5", "0"},
              {"Cu", "0", "0", "0.5"}});
  TCoordination found;
  FindCoordinationShells(TVec3{}, found);
  // Six Cu at 2.00, then 12 Au at 2.83: the nearest list holds the six.
  EXPECT_EQ(found.NearestCount, 6);
  ASSERT_GE(found.Shells.size(), 2u);
  EXPECT_EQ(found.Shells[1].Count, 12);
  // Point the search at the middle of an Au-Cu edge: 14 atoms lie at one
  // distance from a point that stands among many; at most 12 are kept.
  DefineCell("4", "4", "4", "90", "90", "90", 2, {{"Au", "0", "0", "0"}, {"Cu", "0.5", "0", "0"}});
  FindCoordinationShells(TVec3{0.25f, 0.25f, 0.25f}, found);
  EXPECT_LE(found.NearestCount, kMaxNearestNeighbours);
}

TEST_F(StructureView, GoldIsDrawnWithItsLegendAndEscLeavesTheCellScreen) {
  Push({kEsc});
  ShowCrystalStructure(screen);
  EXPECT_TRUE(screen.Finished);
  EXPECT_EQ(screen.Choice, 0);
  EXPECT_EQ(screen.ImageCount, 14);
  // Each image a white disc of radius 14 with a black outline.
  for (int i = 1; i <= 14; ++i) {
    const TScreenPos p = ScreenPositions[PointCount + i];
    EXPECT_EQ(Px(p.X, p.Y - 13), White) << i;
  }
  EXPECT_EQ(Px(400, 260), White);
  EXPECT_EQ(Px(400 + 14, 260), White);
  EXPECT_EQ(Px(400 + 16, 260), LightBlue);
}

TEST_F(StructureView, TwoSpeciesTakeTwoColoursInTheLegend) {
  DefineCell("5.64", "5.64", "5.64", "90", "90", "90", 2,
             {{"Na", "0", "0", "0"}, {"Cl", "0.5", "0", "0"}});
  Push({kEsc});
  ShowCrystalStructure(screen);
  EXPECT_EQ(Px(400, 260), White);
  EXPECT_EQ(Px(400, 300), LightRed);
  EXPECT_EQ(screen.ImageCount, 27);
}

TEST_F(StructureView, EmptyMotifLeavesTheKeyForTheCellScreen) {
  DefineCell("4", "4", "4", "90", "90", "90", 0, {});
  Push({kEnter});
  ShowCrystalStructure(screen);
  EXPECT_FALSE(screen.Finished);
  const pc::Keyboard& kb = pc::TheMachine().keyboard;
  EXPECT_NE(kb.head, kb.tail);
}

TEST_F(StructureView, ActionsWithoutImagesSaySoAndReturn) {
  // An atom outside the cell has no image to pick.
  DefineCell("4", "4", "4", "90", "90", "90", 0, {{"Au", "1.5", "1.5", "1.5"}});
  Push({kEnter, kRight, kEnter, kRight, kRight, kEnter, kEsc});
  ShowCrystalStructure(screen);
  EXPECT_TRUE(screen.Finished);
  EXPECT_EQ(screen.ImageCount, 0);
  // The status line holds the message.
  EXPECT_GT(CountColour(10, GraphMaxY - 17, 300, GraphMaxY - 2, DarkGray), 100);
}

TEST_F(StructureView, CoordinationWithoutNeighboursSaysSoAndKeepsTheDrawing) {
  DefineCell("40", "40", "40", "90", "90", "90", 0, {{"Au", "0", "0", "0"}});
  Push({kEsc});
  ShowCrystalStructure(screen);
  const TScreenPos atom = ScreenPositions[PointCount + 1];
  // Koordynacja, a click on the atom, then Esc on the sub-bar.
  Replay("key Right\nkey Right\nkey Right\nkey Enter\nwait 50\nclick " + std::to_string(atom.X) +
         " " + std::to_string(atom.Y) + "\nwait 50\nkey Esc\n");
  screen.Finished = false;
  ShowCrystalStructure(screen);
  EXPECT_TRUE(screen.Finished);
  // The atom is still drawn, marked; no polyhedron took its place.
  EXPECT_EQ(Px(atom.X, atom.Y), Red);
  EXPECT_GT(CountColour(10, GraphMaxY - 17, 300, GraphMaxY - 2, DarkGray), 100);
}

TEST_F(StructureView, MotifReplicationStepsThroughTheNodes) {
  // An R cell in hexagonal axes: 10 nodes, one Enter each.
  DefineCell("3", "3", "7.34847", "90", "90", "120", 6, {{"Cu", "0", "0", "0"}});
  Push({kRight, kRight, kEnter});
  for (int k = 0; k < 10; ++k) Push({kEnter});
  Push({kEsc});
  MouseShow();
  ShowCrystalStructure(screen);
  EXPECT_TRUE(screen.Finished);
  const pc::Keyboard& kb = pc::TheMachine().keyboard;
  EXPECT_EQ(kb.head, kb.tail);
  EXPECT_GT(screen.ImageCount, 0);
  // The mouse cursor is shown again.
  EXPECT_GE(pc::TheMachine().mouse.show_count, 0);
}

}  // namespace
