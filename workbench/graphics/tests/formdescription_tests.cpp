// Form names, the kinds of index triples and the stereogram.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics_test.h"
#include "workbench/graphics/formdescription.h"
#include "workbench/graphics/polyhedron.h"

using namespace graphicstest;

namespace {

// The number of faces each form name stands for.
const int kFacesOfName[kFormNameCount + 1] = {
    0,  1,  2,  2,  8,  6,  12, 4,  4,  3,  6, 8,  6,  12, 4,  4,  3,  6,  8,
    6,  12, 8,  8,  6,  12, 16, 12, 24, 4,  4, 8,  12, 6,  4,  6,  8,  12, 12,
    12, 12, 12, 24, 24, 24, 24, 24, 24, 48, 2, 30, 20, 12, 60, 60, 60, 60,
};

// A representative triple of each kind 1..7 in a crystal system.
struct KindTriples {
  TIndexTriple kind[8];
};
const KindTriples kLowSymmetry = {
    {{}, {1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const KindTriples kTetragonal = {
    {{}, {1, 2, 3}, {1, 1, 3}, {1, 0, 3}, {2, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
const KindTriples kHexagonal = {
    {{}, {2, 1, 3}, {1, 0, 1}, {1, 1, 1}, {2, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}}};
const KindTriples kCubic = {
    {{}, {3, 2, 1}, {2, 2, 1}, {2, 1, 1}, {2, 1, 0}, {1, 1, 1}, {1, 1, 0}, {1, 0, 0}}};

// A cell of each crystal system: a, b, c, alpha, beta, gamma.
struct Cell {
  const char *a, *b, *c, *alpha, *beta, *gamma;
};

void ApplyCell(const Cell& cell) {
  DefineCell(cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma, 0, {{"Au", "0", "0", "0"}});
}

void LoadGroups() {
  fs::copy_file(fs::path(VORD_DATA_DIR) / "pntgroup.dat", "pntgroup.dat");
  BuildPointOperations();
  LoadPointGroups();
}

class FormDescription : public GraphicsTest {};

TEST_F(FormDescription, KindsOfIndexTriples) {
  struct Case {
    int system;
    TIndexTriple hkl;
    int group;
    int kind;
  };
  static const Case kCases[] = {
      {csCubic, {2, 1, 0}, 32, 4},
      {csCubic, {1, 2, 0}, 32, 4},
      {csCubic, {-1, 2, 0}, 32, 4},
      {csCubic, {2, 1, 1}, 32, 3},
      {csCubic, {2, 2, 1}, 32, 2},
      {csCubic, {3, 2, 1}, 32, 1},
      {csCubic, {1, -1, 1}, 28, 5},
      {csCubic, {0, 1, 1}, 28, 6},
      {csCubic, {0, 0, 3}, 28, 7},
      {csCubic, {1, 2, 2}, 32, 2},
      {csCubic, {1, 1, 3}, 32, 3},
      {csCubic, {3, 3, 1}, 32, 2},
      {csHexagonal, {1, -2, 1}, 27, 3},
      {csHexagonal, {1, -1, 0}, 27, 5},
      {csHexagonal, {2, 1, 0}, 27, 4},
      {csHexagonal, {1, 1, 0}, 27, 6},
      {csTrigonal, {0, 1, 2}, 20, 2},
      {csHexagonal, {3, 1, 2}, 27, 1},
      {csHexagonal, {0, 0, 1}, 27, 7},
      {csTetragonal, {0, 1, 0}, 15, 6},
      {csTetragonal, {1, 2, 3}, 15, 1},
      {csTetragonal, {-1, 1, 3}, 15, 2},
      {csTetragonal, {0, 1, 3}, 15, 3},
      {csTetragonal, {1, 1, 0}, 15, 5},
      {csMonoclinic, {0, 1, 0}, 3, 6},
      {csTriclinic, {0, 1, 1}, 1, 2},
      {csOrthorhombic, {1, 0, 1}, 8, 3},
      // Icosahedral: by which indices are zero.
      {csCubic, {2, 0, 0}, 33, 1},
      {csCubic, {0, 1, 0}, 34, 2},
      {csCubic, {0, 0, 1}, 33, 3},
      {csCubic, {1, 1, 0}, 33, 4},
      {csCubic, {0, 1, 1}, 33, 5},
      {csCubic, {1, 0, 1}, 33, 6},
      {csCubic, {1, 2, 3}, 33, 7},
  };
  for (const Case& c : kCases) {
    CrystalSystem = uint8_t(c.system);
    EXPECT_EQ(ClassifyFormIndices(c.hkl, Byte(c.group)), c.kind)
        << "system " << c.system << " (" << int(c.hkl.h) << " " << int(c.hkl.k) << " "
        << int(c.hkl.l) << ")";
  }
  // {000} is kind 7 in every crystal system.
  for (int system = csTriclinic; system <= csCubic; ++system) {
    CrystalSystem = uint8_t(system);
    EXPECT_EQ(ClassifyFormIndices({0, 0, 0}, 1), 7) << system;
  }
}

// For every group and every kind, the faces of a representative form are
// as many as the form's name says: the groups stand in the orientation
// the names assume.
TEST_F(FormDescription, NamesMatchTheFaceCounts) {
  LoadGroups();
  struct System {
    int first, last;
    Cell cell;
    const KindTriples* triples;
  };
  static const System kSystems[] = {
      {1, 2, {"3.0", "4.0", "5.0", "80.0", "85.0", "95.0"}, &kLowSymmetry},
      {3, 5, {"3.0", "4.0", "5.0", "90.0", "100.0", "90.0"}, &kLowSymmetry},
      {6, 8, {"3.0", "4.0", "5.0", "90.0", "90.0", "90.0"}, &kLowSymmetry},
      {9, 15, {"3.0", "3.0", "5.0", "90.0", "90.0", "90.0"}, &kTetragonal},
      {16, 27, {"3.0", "3.0", "5.0", "90.0", "90.0", "120.0"}, &kHexagonal},
      {28, 32, {"4.0", "4.0", "4.0", "90.0", "90.0", "90.0"}, &kCubic},
  };
  for (const System& s : kSystems) {
    ApplyCell(s.cell);
    for (int g = s.first; g <= s.last; ++g)
      for (int kind = 1; kind <= 7; ++kind) {
        const TIndexTriple hkl = s.triples->kind[kind];
        ASSERT_EQ(ClassifyFormIndices(hkl, Byte(g)), kind);
        const int name = FormNameIndex[g][kind];
        EXPECT_EQ(GenerateEquivalentFaces(hkl, Byte(g), 0), kFacesOfName[name])
            << PointGroupSymbols[g].str() << " kind " << kind << ": " << FormNames[name].str();
      }
  }
  // In "2" the form {010} is a pedion and {100} a pinacoid.
  EXPECT_EQ(FormNames[FormNameIndex[3][6]].str(),
            "Jedno\x91"
            "cian");
  EXPECT_EQ(FormNames[FormNameIndex[3][5]].str(),
            "Dwu\x91"
            "cian");
  // Group 34 is named as group 33.
  for (int kind = 1; kind <= 7; ++kind) EXPECT_EQ(FormNameIndex[34][kind], FormNameIndex[33][kind]);
}

TEST_F(FormDescription, CountsLines) {
  // The same pixels as the three texts written out.
  SetColor(LightCyan);
  ClearDevice();
  OutTextFont(415, 80, "Liczba wierzcho\x8fk\x8ew:  14");
  OutTextFont(415, 100,
              "Liczba kraw\x8d"
              "dzi:      24");
  OutTextFont(415, 120,
              "Liczba \x91"
              "cian:        120");
  const auto expected = Screen();
  ClearDevice();
  DrawFormCounts(415, 80, 14, 24, 120);
  EXPECT_TRUE(Screen() == expected);
  EXPECT_GT(CountColour(415, 80, 639, 140, LightCyan), 100);
}

class Stereogram : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    AllocatePoleImages();
  }
  void TearDown() override {
    FreePoleImages();
    GraphicsTest::TearDown();
  }
  // Faces taking part in the solid, with these normals.
  static void SetPoles(std::initializer_list<TVec3> normals) {
    Polyhedron = TPolyhedron();
    for (TVec3 n : normals) {
      NormalizeVec3(n);
      Faces[++FaceCount] = TFace{n, 1};
      FaceEdgeCounts[FaceCount] = 4;
    }
  }
  static constexpr int cx = 504, cy = 349;
};

TEST_F(Stereogram, PolesAndTraces) {
  // An upper pole on the equator along x (down the screen), a lower pole
  // towards y (to the right): r = 100 / (1 + 0.8), 0.6 r = 33.
  SetPoles({{1, 0, 0}, {0, 0.6f, -0.8f}});
  TMat3 identity;
  SetIdentityMat3(identity);
  SetColor(White);
  DrawStereogram(0, 32, identity);
  EXPECT_EQ(GetColor(), White);
  EXPECT_TRUE(PoleUpper[1]);
  EXPECT_FALSE(PoleUpper[2]);
  EXPECT_EQ(PolePositions[1].X, cx - 5);
  EXPECT_EQ(PolePositions[1].Y, cy + 100 - 5);
  EXPECT_EQ(PolePositions[2].X, cx + 33 - 5);
  EXPECT_EQ(PolePositions[2].Y, cy - 5);
  // The upper pole's circle and the lower pole's cross.
  EXPECT_EQ(Px(cx - 5, cy + 100), Yellow);
  EXPECT_EQ(Px(cx, cy + 95), Yellow);
  EXPECT_EQ(Px(cx + 33 + 5, cy + 5), Yellow);
  EXPECT_EQ(Px(cx + 33 - 3, cy + 3), Yellow);
  EXPECT_EQ(Px(cx + 33, cy + 3), Black);
  // The primitive, the cubic diameters and diagonals, and one curved
  // trace through (cx + 11, cy + 88) to (cx + 41, cy).
  EXPECT_EQ(Px(cx - 100, cy), LightCyan);
  EXPECT_EQ(Px(cx, cy - 50), LightCyan);
  EXPECT_EQ(Px(cx - 71, cy - 71), LightCyan);
  EXPECT_EQ(Px(cx + 11, cy + 88), LightCyan);
  EXPECT_EQ(Px(cx - 41, cy - 1), LightCyan);

  // Turned by 90 degrees about z: the old markers are wiped, the screen
  // under them back as it was.
  ClearDevice();
  SetPoles({{1, 0, 0}});
  DrawStereogram(0, 1, identity);
  EXPECT_EQ(Px(cx + 100, cy), LightCyan);
  EXPECT_EQ(Px(cx, cy - 100), LightCyan);
  EXPECT_EQ(Px(cx, cy), Black);  // no traces for group 1
  TMat3 turn;
  AxisAngleRotation(0, 0, 1, 90, turn);
  DrawStereogram(1, 1, turn);
  EXPECT_EQ(Px(cx, cy + 95), Black);
  EXPECT_EQ(Px(cx, cy + 100), LightCyan);
  EXPECT_EQ(PolePositions[1].X, cx + 100 - 5);
  EXPECT_EQ(PolePositions[1].Y, cy - 5);
  EXPECT_EQ(Px(cx + 100, cy - 5), Yellow);
}

TEST_F(Stereogram, TurnedBeforeAnyWasDrawnPutsNothingBack) {
  // The new images hold whatever their memory held, here a white square,
  // and the positions are stale: a turn puts back no image and draws the
  // pole.
  SetColor(White);
  SetFillStyle(SolidFill, White);
  Bar(0, 0, 20, 20);
  for (int f = 1; f <= kMaxPoles; ++f) GetImage(0, 0, 10, 10, PoleImages[f]);
  ClearDevice();
  SetPoles({{1, 0, 0}});
  PolePositions[1] = TScreenPos{100, 100};
  TMat3 identity;
  SetIdentityMat3(identity);
  DrawStereogram(1, 32, identity);
  EXPECT_EQ(CountColour(100, 100, 110, 110, White), 0);
  EXPECT_EQ(Px(cx - 5, cy + 100), Yellow);
  // Saved now: the next turn wipes the marker.
  TMat3 turn;
  AxisAngleRotation(0, 0, 1, 90, turn);
  DrawStereogram(1, 32, turn);
  EXPECT_EQ(Px(cx - 5, cy + 100), Black);
  EXPECT_EQ(Px(cx + 100, cy - 5), Yellow);
}

TEST_F(Stereogram, SixtyPolesTurnedAndBack) {
  // 60 poles, each with its own saved screen: turned away and back, the
  // stereogram is again exactly the first one.
  Polyhedron = TPolyhedron();
  for (int f = 1; f <= 60; ++f) {
    const double t = f * 2 * M_PI / 60;
    Faces[++FaceCount] = TFace{{float(std::cos(t) * 0.6), float(std::sin(t) * 0.6), 0.8f}, 1};
    FaceEdgeCounts[f] = 3;
  }
  TMat3 identity, turn;
  SetIdentityMat3(identity);
  AxisAngleRotation(0, 1, 0, 70, turn);
  ClearDevice();
  DrawStereogram(0, 32, identity);
  const auto first = Screen();
  DrawStereogram(1, 32, turn);
  EXPECT_NE(Screen(), first);
  DrawStereogram(1, 32, identity);
  EXPECT_TRUE(Screen() == first);
}

}  // namespace
