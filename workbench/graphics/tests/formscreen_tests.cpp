// The faces of simple and complex forms, and the rotations typed on the
// form screen.
#include <gtest/gtest.h>

#include <string>

#include "graphics_test.h"
#include "screenkit/codepage.h"
#include "workbench/graphics/formscreen.h"
#include "workbench/graphics/polyhedron.h"

using namespace graphicstest;

namespace {

// Builds polyhedra from the faces of crystal forms and checks them by counting, then checks how a
// typed rotation is parsed and cut into steps. AddFormFaces takes the number of faces already
// placed and returns the new total, so forms are combined by passing the total on. Build hands
// that total to the vertex and edge steps, which work on the global Faces, Edges and FaceEdges
// tables. PointGroup, and the cell where it matters, must be set before any faces are added.
class FormFaces : public GraphicsTest {
 protected:
  // The group file is copied into the working directory before LoadPointGroups reads it. The copy
  // fails if the file is already there, so each test needs a directory without it.
  void SetUp() override {
    GraphicsTest::SetUp();
    fs::copy_file(fs::path(VORD_DATA_DIR) / "pntgroup.dat", "pntgroup.dat");
    BuildPointOperations();
    LoadPointGroups();
    GenerateIcosahedralGroup();
  }
  // The polyhedron of the faces placed so far.
  static void Build(int faces) {
    // The count must be set first, and the vertices must exist before the edges that join them.
    FaceCount = Byte(faces);
    vertices_ = ComputeFormVertices();
    edges_ = BuildFormEdges();
  }
  static inline int vertices_ = 0, edges_ = 0;
};

// Each row obeys Euler's rule, faces + vertices - edges = 2: for {111}, 60 + 92 - 150 = 2. Both
// groups must give the same solids, and RealFaceCount shows that no face is lost.
TEST_F(FormFaces, IcosahedralForms) {
  struct Case {
    TIndexTriple hkl;
    int faces, vertices, edges;
  };
  static const Case kCases[] = {
      {{1, 0, 0}, 30, 32, 60},   // rhombic triacontahedron
      {{0, 1, 0}, 20, 12, 30},   // icosahedron
      {{0, 0, 1}, 12, 20, 30},   // pentagonal dodecahedron
      {{1, 1, 0}, 60, 32, 90},   // triakis icosahedron
      {{0, 1, 1}, 60, 62, 120},  // deltoidal hexecontahedron
      {{1, 0, 1}, 60, 32, 90},   // pentakis dodecahedron
      {{1, 1, 1}, 60, 92, 150},  // pentagonal hexecontahedron
  };
  for (Byte group : {Byte(33), Byte(34)}) {
    PointGroup = group;
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message()
                   << int(group) << " {" << int(c.hkl.h) << int(c.hkl.k) << int(c.hkl.l) << "}");
      const int n = AddFormFaces(0, 1, c.hkl);
      ASSERT_EQ(n, c.faces);
      Build(n);
      EXPECT_FALSE(PolyhedronTooLarge);
      EXPECT_EQ(vertices_, c.vertices);
      EXPECT_EQ(edges_, c.edges);
      EXPECT_EQ(RealFaceCount, c.faces);
    }
  }
}

TEST_F(FormFaces, ComplexFormsAddUp) {
  // Gold: {100} 0.90 and {111} 1.00, a truncated octahedron.
  PointGroup = 32;
  int n = AddFormFaces(0, 0.9f, {1, 0, 0});
  EXPECT_EQ(n, 6);
  // The second form starts after the first: {100} holds faces 1 to 6 and {111} faces 7 to 14, each
  // with its own distance.
  n = AddFormFaces(n, 1.0f, {1, 1, 1});
  EXPECT_EQ(n, 14);
  EXPECT_EQ(Faces[1].Distance, 0.9f);
  EXPECT_EQ(Faces[14].Distance, 1.0f);
  Build(n);
  EXPECT_EQ(vertices_, 24);
  EXPECT_EQ(edges_, 36);
  EXPECT_EQ(RealFaceCount, 14);

  // Between 48 and 60 faces every face is stored: {321} and {110}.
  n = AddFormFaces(AddFormFaces(0, 1.0f, {3, 2, 1}), 1.1f, {1, 1, 0});
  EXPECT_EQ(n, 60);
  EXPECT_EQ(Faces[60].Distance, 1.1f);
  // Beyond 60 the faces are counted, not stored.
  Faces[60].Distance = 7;
  EXPECT_EQ(AddFormFaces(n, 1.0f, {1, 0, 0}), 66);
  EXPECT_EQ(Faces[60].Distance, 7);
  PointGroup = 33;
  // A form may cross the limit halfway. Of its 60 faces the first 30 go into places 31 to 60,
  // replacing the marker, and the rest only count towards 90.
  EXPECT_EQ(AddFormFaces(30, 1.0f, {1, 1, 1}), 90);
  EXPECT_EQ(Faces[60].Distance, 1.0f);
}

// Every simple form of every group is a closed solid: open forms (a
// pedion, a dome, a prism along any axis) are closed by auxiliary planes,
// so that each face that takes part is a closed polygon.
TEST_F(FormFaces, EverySimpleFormIsClosed) {
  struct System {
    int first, last;
    const char *a, *b, *c, *alpha, *beta, *gamma;
  };
  // Each range of groups goes with a cell of its own crystal system. The icosahedral groups 33 and
  // 34 are left out here, having their own test.
  static const System kSystems[] = {
      {1, 2, "3.0", "4.0", "5.0", "80.0", "85.0", "95.0"},
      {3, 5, "3.0", "4.0", "5.0", "90.0", "100.0", "90.0"},
      {6, 8, "3.0", "4.0", "5.0", "90.0", "90.0", "90.0"},
      {9, 15, "3.0", "3.0", "5.0", "90.0", "90.0", "90.0"},
      {16, 27, "3.0", "3.0", "5.0", "90.0", "90.0", "120.0"},
      {28, 32, "4.0", "4.0", "4.0", "90.0", "90.0", "90.0"},
  };
  static const TIndexTriple kForms[] = {{1, 2, 3}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {2, 1, 0},
                                        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {2, 1, 1}};
  for (const System& s : kSystems) {
    DefineCell(s.a, s.b, s.c, s.alpha, s.beta, s.gamma, 0, {{"Au", "0", "0", "0"}});
    for (int g = s.first; g <= s.last; ++g) {
      PointGroup = Byte(g);
      for (const TIndexTriple& hkl : kForms) {
        SCOPED_TRACE(testing::Message() << PointGroupSymbols[g].str() << " {" << int(hkl.h)
                                        << int(hkl.k) << int(hkl.l) << "}");
        Build(AddFormFaces(0, 1, hkl));
        ASSERT_FALSE(PolyhedronTooLarge);
        EXPECT_GT(RealFaceCount, 0);
        for (int f = 1; f <= FaceCount; ++f) {
          // A face without edges takes no part in the solid, for instance when other planes cut it
          // off.
          if (FaceEdgeCounts[f] == 0) continue;
          // Each corner of a closed polygon ends two of its edges.
          int ends[kMaxVertices + 1] = {};
          for (int e = 1; e <= FaceEdgeCounts[f]; ++e) {
            ++ends[Edges[FaceEdges[f][e]].V1];
            ++ends[Edges[FaceEdges[f][e]].V2];
          }
          // Corners of other faces score 0 and corners of this one 2; a score of 1 would be a gap
          // in the outline. A four-sided face has 8 edge ends, two at each of 4 corners.
          for (int v = 1; v <= VertexCount; ++v) EXPECT_TRUE(ends[v] == 0 || ends[v] == 2) << f;
        }
      }
    }
  }
}

// A small leading number is the order of the axis, so 4 means 360 / 4 = 90 degrees, while larger
// ones such as 31, 45 and 90 are degrees. A barred digit standing alone adds the inversion. Four
// indices [uvtw] are reduced to three as (u - t, v - t, w). A zero axis has its own kind, so it
// can be told from text that is no rotation at all.
TEST(FormRotation, ParsesTheTypedRotation) {
  // A barred digit is a single character in the screen's code page, not a minus sign followed by a
  // digit.
  const std::string bar3 = std::string(1, char(kBarredDigitBase + 3));
  const std::string bar1 = std::string(1, char(kBarredDigitBase + 1));
  struct Case {
    std::string text;
    TFormRotation::TKind kind;
    float angle;
    bool rotoinversion;
    TVec3 axis;
  };
  const Case kCases[] = {
      {"4[001]", TFormRotation::rkTurn, 90, false, {0, 0, 1}},
      {"2[110]", TFormRotation::rkTurn, 180, false, {1, 1, 0}},
      {"90[110]", TFormRotation::rkTurn, 90, false, {1, 1, 0}},
      {"45[001]", TFormRotation::rkTurn, 45, false, {0, 0, 1}},
      {bar3 + "[111]", TFormRotation::rkTurn, 120, true, {1, 1, 1}},
      // A plain digit among barred ones: a plain rotation by 31 degrees.
      {bar3 + "1[111]", TFormRotation::rkTurn, 31, false, {1, 1, 1}},
      {"3[0001]", TFormRotation::rkTurn, 120, false, {0, 0, 1}},
      // [1 0 -1 0]: (1 - (-1), 0 - (-1), 0).
      {"2[10" + bar1 + "0]", TFormRotation::rkTurn, 180, false, {2, 1, 0}},
      {"2[000]", TFormRotation::rkZeroAxis, 180, false, {0, 0, 0}},
      {"[001]", TFormRotation::rkNone, 0, false, {}},
      {"0[001]", TFormRotation::rkNone, 0, false, {}},
      {"-2[001]", TFormRotation::rkNone, 0, false, {}},
      {"x[001]", TFormRotation::rkNone, 0, false, {}},
      {"4(001)", TFormRotation::rkNone, 0, false, {}},
      {"", TFormRotation::rkNone, 0, false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const TFormRotation r = ParseRotation(c.text);
    EXPECT_EQ(r.Kind, c.kind);
    // Angle and axis mean nothing without a rotation, so only the kind is compared.
    if (r.Kind == TFormRotation::rkNone) continue;
    EXPECT_FLOAT_EQ(r.Angle, c.angle);
    EXPECT_EQ(r.Rotoinversion, c.rotoinversion);
    EXPECT_EQ(r.Axis.X, c.axis.X);
    EXPECT_EQ(r.Axis.Y, c.axis.Y);
    EXPECT_EQ(r.Axis.Z, c.axis.Z);
  }
}

// There is one step for every 2 degrees, with halves rounded to the even number and at least one
// step: 45 gives 22.5, so 22, while 47 gives 23.5, so 24. For 45 the last step goes from 42
// straight to 45. For 47 step 23 already stands at the full angle and the last repeats it.
TEST(FormRotation, StepsEndAtTheAngle) {
  struct Case {
    float angle;
    int steps;
    float before_last;
  };
  static const Case kCases[] = {
      {90, 45, 88}, {180, 90, 178}, {45, 22, 42}, {47, 24, 47}, {135, 68, 135}, {1, 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.angle);
    const int steps = RotationStepCount(c.angle);
    EXPECT_EQ(steps, c.steps);
    EXPECT_FLOAT_EQ(RotationStepAngle(c.angle, steps, steps), c.angle);
    // With a single step there is none before it, so the 0 in the table is not compared.
    if (steps > 1) {
      EXPECT_FLOAT_EQ(RotationStepAngle(c.angle, steps - 1, steps), c.before_last);
    }
    // The first step stands at 2 degrees unless it is also the last, which must end exactly at the
    // angle.
    EXPECT_FLOAT_EQ(RotationStepAngle(c.angle, 1, steps), steps == 1 ? c.angle : 2);
  }
}

}  // namespace
