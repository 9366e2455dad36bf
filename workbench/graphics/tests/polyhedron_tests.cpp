#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics_test.h"
#include "platform/graph/graph.h"
#include "workbench/graphics/polyhedron.h"

namespace {

using graphicstest::CountColour;
using graphicstest::GraphicsTest;
using graphicstest::Px;

// Faces[1..] := the normals (normalised), all at distance d.
void SetFaces(const std::vector<TVec3>& normals, float d) {
  Polyhedron = TPolyhedron();
  AuxEdges.reset();
  FaceCount = 0;
  for (TVec3 n : normals) {
    NormalizeVec3(n);
    Faces[++FaceCount] = TFace{n, d};
  }
}

// The faces of {hkl} in m-3m: every signed permutation, once.
std::vector<TVec3> CubicForm(int h, int k, int l) {
  std::vector<TVec3> faces;
  int p[3] = {h, k, l};
  std::sort(p, p + 3);
  do {
    for (int s = 0; s < 8; ++s) {
      const TVec3 v{float(s & 1 ? -p[0] : p[0]), float(s & 2 ? -p[1] : p[1]),
                    float(s & 4 ? -p[2] : p[2])};
      const bool known = std::any_of(faces.begin(), faces.end(), [&](TVec3 f) {
        return f.X == v.X && f.Y == v.Y && f.Z == v.Z;
      });
      if (!known) faces.push_back(v);
    }
  } while (std::next_permutation(p, p + 3));
  return faces;
}

std::vector<TVec3> HexagonalPrismWithPinacoid() {
  std::vector<TVec3> faces;
  for (int i = 0; i < 6; ++i) {
    const double t = i * M_PI / 3;
    faces.push_back(TVec3{float(std::cos(t)), float(std::sin(t)), 0});
  }
  faces.push_back({0, 0, 1});
  faces.push_back({0, 0, -1});
  return faces;
}

struct Solid {
  const char* name;
  std::vector<TVec3> faces;
  // Results of ComputeFormVertices and BuildFormEdges, the table sizes,
  // the auxiliary planes and the faces that keep three edges.
  int counted_vertices, counted_edges, vertices, edges, aux_faces, real_faces;
};

TEST(Polyhedron, SolidsAndOpenForms) {
  const float r = 1;
  const std::vector<Solid> kSolids = {
      {"cube {100}", CubicForm(1, 0, 0), 8, 12, 8, 12, 0, 6},
      {"octahedron {111}", CubicForm(1, 1, 1), 6, 12, 6, 12, 0, 8},
      {"rhombic dodecahedron {110}", CubicForm(1, 1, 0), 14, 24, 14, 24, 0, 12},
      {"hexoctahedron {321}", CubicForm(3, 2, 1), 26, 72, 26, 72, 0, 48},
      {"hexagonal prism and pinacoid", HexagonalPrismWithPinacoid(), 12, 18, 12, 18, 0, 8},
      // Closed through the centre.
      {"four-sided pyramid", {{r, 0, 1}, {-r, 0, 1}, {0, r, 1}, {0, -r, 1}}, 1, 4, 5, 8, 1, 4},
      // Caps above and below.
      {"four-sided prism", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, 0, 4, 8, 12, 2, 4},
      // The box: only the face's own polygon.
      {"single face", {{0, 0, 1}}, 0, 0, 8, 4, 6, 1},
      // A prism along x: caps normal to x.
      {"{011} in mmm", {{0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}}, 0, 4, 8, 12, 2, 4},
      // {123} in 2/m (unique axis b): a prism along [-3 0 1].
      {"{hkl} in 2/m", {{1, 2, 3}, {-1, 2, -3}, {1, -2, 3}, {-1, -2, -3}}, 0, 4, 8, 12, 2, 4},
      // Two pinacoids and a pedion: open downwards, closed by the box.
      {"pinacoids and a pedion",
       {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}},
       4,
       8,
       8,
       12,
       6,
       5},
  };
  for (const Solid& s : kSolids) {
    SCOPED_TRACE(s.name);
    SetFaces(s.faces, 1);
    const int own_faces = FaceCount;
    EXPECT_EQ(ComputeFormVertices(), s.counted_vertices);
    EXPECT_EQ(AuxFaceCount, s.aux_faces);
    EXPECT_EQ(BuildFormEdges(), s.counted_edges);
    EXPECT_EQ(VertexCount, s.vertices);
    EXPECT_EQ(EdgeCount, s.edges);
    EXPECT_EQ(FaceCount, own_faces);
    EXPECT_EQ(RealFaceCount, s.real_faces);
    EXPECT_EQ(int(AuxEdges.count()), s.edges - s.counted_edges);
    EXPECT_FALSE(PolyhedronTooLarge);
    // Every vertex lies inside every plane, the auxiliary ones included.
    for (int v = 1; v <= VertexCount; ++v)
      for (int f = 1; f <= FaceCount + AuxFaceCount; ++f)
        EXPECT_LE(DotVec3(Faces[f].Normal, Vertices[v].Pos), Faces[f].Distance + 0.01f);
  }
}

TEST(Polyhedron, FacesAndVertexSets) {
  // Every face of the cube has four edges, each edge on two faces.
  SetFaces(CubicForm(1, 0, 0), 1);
  ComputeFormVertices();
  BuildFormEdges();
  int on_faces = 0;
  for (int f = 1; f <= 6; ++f) {
    EXPECT_EQ(FaceEdgeCounts[f], 4);
    on_faces += FaceEdgeCounts[f];
  }
  EXPECT_EQ(on_faces, 2 * EdgeCount);

  // Four planes meet at each vertex of the octahedron: found once with all four.
  SetFaces(CubicForm(1, 1, 1), 1);
  ComputeFormVertices();
  BuildFormEdges();
  for (int v = 1; v <= VertexCount; ++v) EXPECT_EQ(Vertices[v].Faces.count(), 4u);
  for (int f = 1; f <= 8; ++f) EXPECT_EQ(FaceEdgeCounts[f], 3);

  // {110} at sqrt 2 touches the cube only along its edges: those faces drop out.
  std::vector<TVec3> faces = CubicForm(1, 0, 0);
  SetFaces(faces, 1);
  for (TVec3 n : CubicForm(1, 1, 0)) {
    NormalizeVec3(n);
    Faces[++FaceCount] = TFace{n, float(std::sqrt(2.0))};
  }
  EXPECT_EQ(ComputeFormVertices(), 8);
  EXPECT_EQ(BuildFormEdges(), 12);
  EXPECT_EQ(RealFaceCount, 6);
  for (int f = 7; f <= 18; ++f) EXPECT_EQ(FaceEdgeCounts[f], 0) << f;

  // The single face: its four edges lie on the box, all auxiliary.
  SetFaces({{0, 0, 1}}, 1);
  ComputeFormVertices();
  BuildFormEdges();
  EXPECT_EQ(FaceEdgeCounts[1], 4);
  for (int e = 1; e <= EdgeCount; ++e) EXPECT_TRUE(AuxEdges.test(size_t(e)));
}

TEST(Polyhedron, FarFormsStayInsideTheirClosingPlanes) {
  // A prism and a single face at distance 5 are still cut by their caps and box.
  SetFaces({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, 5);
  ComputeFormVertices();
  EXPECT_EQ(BuildFormEdges(), 4);
  SetFaces({{0, 0, 1}}, 5);
  ComputeFormVertices();
  BuildFormEdges();
  EXPECT_EQ(FaceEdgeCounts[1], 4);
}

TEST(Polyhedron, TooManyVerticesIsReported) {
  // 60 faces of a cone: 120 vertices do not fit.
  std::vector<TVec3> faces;
  for (int i = 0; i < 60; ++i) {
    const double t = i * 2 * M_PI / 60;
    faces.push_back(TVec3{float(std::cos(t)), float(std::sin(t)), 0});
  }
  SetFaces(faces, 1);
  ComputeFormVertices();
  BuildFormEdges();
  EXPECT_TRUE(PolyhedronTooLarge);
  EXPECT_LE(VertexCount, kMaxVertices);
  EXPECT_LE(EdgeCount, kMaxEdges);
  // The next construction starts afresh.
  SetFaces(CubicForm(1, 0, 0), 1);
  ComputeFormVertices();
  BuildFormEdges();
  EXPECT_FALSE(PolyhedronTooLarge);
}

TEST(Polyhedron, HiddenFacesAndLineStyles) {
  SetObliqueView(30, 0.4f);
  SetFaces(CubicForm(1, 0, 0), 1);
  ComputeFormVertices();
  BuildFormEdges();
  TMat3 identity;
  SetIdentityMat3(identity);
  MarkHiddenFaces(10, identity);
  // The viewer looks from +x, +y, +z.
  for (int f = 1; f <= 6; ++f) {
    const TVec3 n = Faces[f].Normal;
    EXPECT_EQ(FaceVisible[f], n.X + n.Y + n.Z > 0) << f;
  }
  const auto face_of = [](TVec3 n) {
    for (int f = 1; f <= 6; ++f)
      if (SameVec3(Faces[f].Normal, n)) return f;
    return 0;
  };
  const auto shared_edge = [](int f, int g) {
    for (int i = 1; i <= FaceEdgeCounts[f]; ++i)
      for (int j = 1; j <= FaceEdgeCounts[g]; ++j)
        if (FaceEdges[f][i] == FaceEdges[g][j]) return int(FaceEdges[f][i]);
    return 0;
  };
  const int px = face_of({1, 0, 0}), my = face_of({0, -1, 0}), mx = face_of({-1, 0, 0});
  // Between a visible and a hidden face: solid; between two hidden: dotted.
  EXPECT_EQ(Segments[10 + shared_edge(px, my)].LineStyle, 0);
  EXPECT_EQ(Segments[10 + shared_edge(mx, my)].LineStyle, 4);

  // An auxiliary edge stays dotted on a visible face.
  SetFaces({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, 1);
  ComputeFormVertices();
  BuildFormEdges();
  MarkHiddenFaces(0, identity);
  for (int e = 1; e <= EdgeCount; ++e) {
    if (!AuxEdges.test(size_t(e))) continue;
    EXPECT_EQ(Segments[e].LineStyle, 4) << e;
  }
}

TEST(Polyhedron, ClassifiesAndCrosses) {
  EXPECT_EQ(SignWithTolerance(0), 0);
  EXPECT_EQ(SignWithTolerance(5e-9f), 0);
  EXPECT_EQ(SignWithTolerance(-1e-6f), -1);
  // Products beyond 16 bits.
  EXPECT_EQ(Cross2D({50000, 3}, {2, 50000}), 2500000000.0f);
}

class PolyhedronDrawing : public GraphicsTest {
 protected:
  // The solid built, fitted, projected and its hidden faces marked.
  void Build(const std::vector<TVec3>& faces) {
    SetFaces(faces, 1);
    ComputeFormVertices();
    BuildFormEdges();
    for (int v = 1; v <= VertexCount; ++v) Points3D[v] = Vertices[v].Pos;
    FitView(1, VertexCount);
    for (int v = 1; v <= VertexCount; ++v) ProjectToScreen(v);
    TMat3 identity;
    SetIdentityMat3(identity);
    MarkHiddenFaces(0, identity);
  }
  // The screen centre of face f's corners.
  static TScreenPos FaceCentre(int f) {
    long x = 0, y = 0, n = 0;
    for (int e = 1; e <= FaceEdgeCounts[f]; ++e) {
      const TEdge& edge = Edges[FaceEdges[f][e]];
      for (int v : {edge.V1, edge.V2}) {
        x += ScreenPositions[v].X;
        y += ScreenPositions[v].Y;
        ++n;
      }
    }
    return TScreenPos{int(x / n), int(y / n)};
  }
};

TEST_F(PolyhedronDrawing, FacesShadedByOrientation) {
  struct Case {
    std::vector<TVec3> faces;
    TVec3 normal;
    int colour;
  };
  const float s = float(1 / std::sqrt(3.0));
  const Case kCases[] = {
      {CubicForm(1, 0, 0), {0, 0, 1}, Red},       // facing up
      {CubicForm(1, 0, 0), {1, 0, 0}, Yellow},    // upright
      {CubicForm(1, 1, 1), {s, s, -s}, Magenta},  // facing down
  };
  const auto face_with = [](TVec3 n) {
    int f = 1;
    while (!SameVec3(Faces[f].Normal, n)) ++f;
    return f;
  };
  for (const Case& c : kCases) {
    ClearDevice();
    SetColor(White);
    Build(c.faces);
    for (int g = 1; g <= FaceCount; ++g) FillFace(g, 0);
    const TScreenPos p = FaceCentre(face_with(c.normal));
    EXPECT_EQ(Px(p.X, p.Y), c.colour) << c.normal.X << " " << c.normal.Y << " " << c.normal.Z;
  }
  // A hidden face is not drawn.
  Build(CubicForm(1, 0, 0));
  const int bottom = face_with({0, 0, -1});
  ASSERT_FALSE(FaceVisible[bottom]);
  const auto before = graphicstest::Screen();
  FillFace(bottom, 0);
  EXPECT_EQ(graphicstest::Screen(), before);
}

TEST_F(PolyhedronDrawing, LineBeyondTheOutline) {
  // A square of four vertices and edges on the screen.
  Polyhedron = TPolyhedron();
  VertexCount = 4;
  EdgeCount = 4;
  ScreenPositions[1] = {100, 100};
  ScreenPositions[2] = {200, 100};
  ScreenPositions[3] = {200, 200};
  ScreenPositions[4] = {100, 200};
  Edges[1] = {1, 2};
  Edges[2] = {2, 3};
  Edges[3] = {3, 4};
  Edges[4] = {1, 4};
  FindOutlineEdges();
  EXPECT_EQ(OutlineCount, 4);

  ClearDevice();
  SetColor(LightBlue);
  DrawToOutline({150, 150}, {300, 150});
  EXPECT_EQ(Px(250, 150), LightBlue);
  EXPECT_EQ(Px(202, 150), LightBlue);
  EXPECT_EQ(CountColour(101, 140, 195, 160, LightBlue), 0);

  // From outside the outline nothing is drawn; nor without an outline.
  ClearDevice();
  DrawToOutline({250, 150}, {300, 150});
  EXPECT_EQ(CountColour(0, 0, 639, 479, LightBlue), 0);
  OutlineCount = 0;
  DrawToOutline({150, 150}, {300, 150});
  EXPECT_EQ(CountColour(0, 0, 639, 479, LightBlue), 0);

  // An inner vertex makes no edge of the outline: a diagonal is not one.
  VertexCount = 5;
  ScreenPositions[5] = {150, 150};
  EdgeCount = 5;
  Edges[5] = {1, 3};
  FindOutlineEdges();
  EXPECT_EQ(OutlineCount, 4);
}

}  // namespace
