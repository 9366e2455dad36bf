// The Wigner-Seitz view: the polyhedron bounded by the planes that bisect
// the vectors to the nearest lattice points, built with the polyhedron of
// the crystal forms, shaded inside the cell frame, with the cell edges in
// front of it drawn again, its counts and the stereogram of its faces.
//
// The reciprocal-lattice view: the box of reciprocal lattice points up to
// the first allowed reflection along each axis, without the extinct ones,
// labelled with their indices; the reciprocal parameters; and the quiz on
// the extinction rule of the cell's lattice type.
#include "workbench/graphics/latticeviews.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/graph/graph.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/formdescription.h"
#include "workbench/graphics/panels.h"
#include "workbench/graphics/polyhedron.h"

const String<5> LatticeLetterCaptions[7] = {"  P  ", "  I  ", "  F  ", "  A  ",
                                            "  B  ", "  C  ", "  R  "};

const Array1Based<String<22>, 7> ExtinctionRules = {{
    "dowolne",
    "h+k+l=2n",
    "k+l=2n; h+l=2n; h+k=2n",
    "k+l=2n",
    "h+l=2n",
    "h+k=2n",
    "-h+k+l=3n",
}};

// clang-format off
const int WignerSeitzVectors[7][6][3] = {
    {{6, 0, 0}, {0, 6, 0}, {0, 0, 6}, {6, 6, 0}},                                  // axes
    {{3, 3, 3}, {-3, 3, 3}, {3, -3, 3}, {3, 3, -3}},                               // I
    {{3, 3, 0}, {-3, 3, 0}, {3, 0, 3}, {-3, 0, 3}, {0, 3, 3}, {0, -3, 3}},         // F
    {{0, 3, 3}, {0, -3, 3}, {6, 3, 3}, {6, -3, 3}, {-6, 3, 3}, {-6, -3, 3}},       // A
    {{3, 0, 3}, {-3, 0, 3}, {3, 6, 3}, {-3, 6, 3}, {3, -6, 3}, {-3, -6, 3}},       // B
    {{3, 3, 0}, {-3, 3, 0}, {3, 3, 6}, {-3, 3, 6}, {3, 3, -6}, {-3, 3, -6}},       // C
    {{4, 2, 2}, {-2, 2, 2}, {-2, -4, 2}},                                          // R
};
// clang-format on
const Array1Based<Byte, 7> WignerSeitzCounts = {{0, 4, 6, 6, 6, 6, 3}};
const TVec3 WignerSeitzOffsets[7] = {{1, 0, 0},       {0.5f, 0.5f, 0.5f}, {0.5f, 0, 0.5f},
                                     {1, 0.5f, 0.5f}, {0.5f, 0, 0.5f},    {0.5f, 0.5f, 0},
                                     {0, 0, 0}};

namespace {

// The number of a box point: the corners as the cell frame numbers them.
int CornerNumber(const TReciprocalPoint& p, const Array1Based<int, 3>& m) {
  const bool h = p.h == m[1], k = p.k == m[2], l = p.l == m[3];
  if ((p.h != 0 && !h) || (p.k != 0 && !k) || (p.l != 0 && !l)) return 0;
  static const int corners[2][2][2] = {{{1, 5}, {4, 8}}, {{2, 6}, {3, 7}}};
  return corners[h][k][l];
}

// The cell edges that lie in front of the polyhedron, drawn again over it:
// whole segments, halves at the To end (-0.5) or the From end (0.5), discs.
struct TFrontEdges {
  std::vector<int> whole;
  std::vector<std::pair<int, float>> halves;
  std::vector<int> discs;
};

TFrontEdges FrontEdges(int t) {
  if (HexagonalAxes && t == 0) return {{2, 3, 11}, {{1, -0.5f}, {9, -0.5f}, {4, 0.5f}}, {3}};
  if (HexagonalAxes && t == 6) return {{2, 3, 11}, {}, {3, 15}};
  switch (t) {
    case 0:
      return {{}, {{2, -0.5f}, {10, -0.5f}}, {}};
    case 1:
      return {{6, 7, 11}, {}, {7}};
    case 2:
      return {{6, 10}, {}, {12}};
    case 3:
      return {{6}, {}, {}};
    case 4:
      return {{5, 6, 10}, {}, {6}};
    case 5:
      return {{2, 6}, {}, {11}};
    default:
      return {};
  }
}

}  // namespace

TWignerSeitzCounts BuildWignerSeitzCell(TVec3& centre) {
  const int t = ExtinctionAnswerType();
  std::vector<TVec3> vectors;
  const int axes = HexagonalAxes ? 4 : 3;
  for (int i = 0; i < axes; ++i) {
    const int* v = WignerSeitzVectors[0][i];
    vectors.push_back(TVec3{float(v[0]), float(v[1]), float(v[2])});
  }
  if (t != 0)
    for (int i = 0; i < WignerSeitzCounts[t + 1]; ++i) {
      const int* v = WignerSeitzVectors[t][i];
      vectors.push_back(TVec3{float(v[0]), float(v[1]), float(v[2])});
    }
  if (HexagonalAxes)
    centre = TVec3{};
  else
    MulMat3Vec3(CrystalMatrix, WignerSeitzOffsets[t], centre);

  // Each neighbour n gives the planes n . p = |n| / 2 and -n . p = |n| / 2;
  // the vectors are six times the neighbour vectors.
  const int n = int(vectors.size());
  for (int i = 1; i <= n; ++i) {
    TVec3 v;
    MulMat3Vec3(CrystalMatrix, vectors[size_t(i - 1)], v);
    const float length = std::sqrt(DotVec3(v, v));
    const float h = length / 12;
    TVec3 normal, opposite;
    ScaleVec3(1 / length, v, normal);
    ScaleVec3(-1, normal, opposite);
    Faces[i] = TFace{normal, h};
    Faces[n + i] = TFace{opposite, h};
  }
  FaceCount = Byte(2 * n);
  TWignerSeitzCounts counts;
  counts.Vertices = ComputeFormVertices();
  counts.Edges = BuildFormEdges();
  counts.Faces = RealFaceCount;
  return counts;
}

int ExtinctionAnswerType() { return EffectiveLatticeType(); }

int BuildReciprocalLattice(int lattice_type, Array1Based<int, 3>& Mult,
                           Array1Based<TReciprocalPoint, kMaxReciprocalPoints>& points) {
  ReciprocalScratch = InverseCrystalMatrix;
  TransposeMat3(ReciprocalScratch);
  Mult[1] = CentringMultiplier(lattice_type, 1, 0, 0);
  Mult[2] = CentringMultiplier(lattice_type, 0, 1, 0);
  Mult[3] = CentringMultiplier(lattice_type, 0, 0, 1);
  int next = 8;
  for (int h = 0; h <= Mult[1]; ++h)
    for (int k = 0; k <= Mult[2]; ++k)
      for (int l = 0; l <= Mult[3]; ++l) {
        if (CentringMultiplier(lattice_type, h, k, l) != 1) continue;
        const TReciprocalPoint p{h, k, l};
        int number = CornerNumber(p, Mult);
        if (number == 0) number = ++next;
        points[number] = p;
        MulMat3Vec3(ReciprocalScratch, TVec3{float(h), float(k), float(l)}, Points3D[number]);
      }
  return next;
}

void ShowReciprocalLattice(TCellScreen& screen) {
  RedrawCellScreen(screen);
  MouseHide();
  DrawScreenTitle(11);
  const int t = ExtinctionAnswerType();
  Array1Based<int, 3> mult;
  Array1Based<TReciprocalPoint, kMaxReciprocalPoints> points;
  const int m = BuildReciprocalLattice(t, mult, points);

  SetColor(GetMaxColor());
  FitView(1, m);
  for (int i = 1; i <= m; ++i) ProjectToScreen(i);
  DrawSegments(1, 12);
  SetColor(Yellow);
  for (int i = 1; i <= m; ++i) {
    const std::string label{char('0' + points[i].h), char('0' + points[i].k),
                            char('0' + points[i].l)};
    OutTextFont(ScreenPositions[i].X + 5, ScreenPositions[i].Y + 10, label);
  }
  SetColor(Red);
  DrawBalls(1, m, 4);
  SetColor(White);
  DrawReciprocalPanel(AtX(0.64), AtY(0.2), mult);

  const auto row_y = [](int k) { return int(RoundEven(k * 0.05 * GraphMaxY)) + AtY(0.54) - 2; };
  TGraphMenu labels;
  labels.Init(2, 16, 40);
  for (int k = 1; k <= 7; ++k)
    labels.Add(k, AtX(0.58) + 14, row_y(k), Green, Red, Red, Green,
               LatticeLetterCaptions[k - 1].view());
  labels.DrawRange(1, 7);
  labels.Done();

  TGraphMenu answers;
  answers.Init(2, 16, 178);
  for (int k = 1; k <= 7; ++k)
    answers.Add(k, AtX(0.58) + 68, row_y(k), White, Red, Red, White, ExtinctionRules[k].view());
  answers.DrawRange(1, 7);
  MouseShow();

  DrawStatusText("Wybierz odpowiedni\x8c regu\x8f\x8d wygasze\x92");
  for (;;) {
    if (MousePresent) MouseShow();
    const int e = answers.Choose(1, 1, 7);
    if (e - 1 == t) {
      DrawStatusText(" Wyb\x8er poprawny");
      break;
    }
    answers.DrawItem(e);
    GraphMessage(" Niepoprawny wyb\x8er ! ");
  }
  answers.Done();
}

void ShowWignerSeitzCell(TCellScreen& screen) {
  AllocatePoleImages();
  RedrawCellScreen(screen);
  const int xp = AtX(0.65);
  MouseHide();
  DrawScreenTitle(Byte(screen.Choice));
  DrawStatusText("Prosz\x8d czeka\x90! Trwa konstrukcja");

  TVec3 centre;
  const TWignerSeitzCounts counts = BuildWignerSeitzCell(centre);
  SetColor(White);
  for (int i = 1; i <= PointCount; ++i) Points3D[i] = CellFramePoints[i];
  for (int k = 1; k <= VertexCount; ++k) AddVec3(Vertices[k].Pos, centre, Points3D[PointCount + k]);
  TMat3 identity;
  SetIdentityMat3(identity);
  MarkHiddenFaces(SegmentCount, identity);
  FitView(1, PointCount + VertexCount);
  for (int i = 1; i <= PointCount + VertexCount; ++i) ProjectToScreen(i);

  DrawSegments(1, SegmentCount);
  DrawBalls(1, PointCount, 4);
  for (int f = 1; f <= FaceCount; ++f) FillFace(f, PointCount);
  const TFrontEdges front = FrontEdges(ExtinctionAnswerType());
  for (int s : front.whole) DrawSegments(s, s);
  for (const auto& [s, fraction] : front.halves) DrawPartialSegment(s, fraction);
  for (int p : front.discs) DrawBalls(p, p, 4);

  SetColor(Yellow);
  OutTextFont(xp, 100, "Parametry  i projekcja");
  OutTextFont(xp, 120, "kom\x8erki Wignera-Seitza");
  SetColor(LightCyan);
  DrawFormCounts(xp, 160, counts.Vertices, counts.Edges, counts.Faces);
  SetColor(White);
  DrawStereogram(0, 28, identity);

  DrawStatusText("");
  MouseShow();
  FreePoleImages();
}
