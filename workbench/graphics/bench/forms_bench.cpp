// A crystal form built and drawn on the headless machine, step by step:
// equivalent faces, vertices, edges, hidden faces, the outline and the
// shaded faces; for {321} in m-3m (48 faces) and the icosahedral forms.
// A form should appear well inside one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "platform/graph/graph.h"
#include "workbench/engine/current.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/graphics/bench/bench.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/formscreen.h"
#include "workbench/graphics/polyhedron.h"

namespace {

void Open() {
  static bool open = false;
  if (open) return;
  if (!BootInData()) return;
  InitPointGroups();
  OpenGraphics();
  DefineGold();
  open = true;
}

int Faces(Byte group, TIndexTriple hkl) {
  PointGroup = group;
  return AddFormFaces(0, 1, hkl);
}

void Solid(int faces) {
  FaceCount = Byte(faces);
  ComputeFormVertices();
  BuildFormEdges();
}

void Draw() {
  for (int v = 1; v <= VertexCount; ++v) Points3D[v] = Vertices[v].Pos;
  for (int e = 1; e <= EdgeCount; ++e) Segments[e] = TSegment{Edges[e].V1, Edges[e].V2, 0};
  FitView(1, VertexCount);
  for (int v = 1; v <= VertexCount; ++v) ProjectToScreen(v);
  TMat3 identity;
  SetIdentityMat3(identity);
  MarkHiddenFaces(0, identity);
  FindOutlineEdges();
  SetColor(White);
  for (int f = 1; f <= FaceCount; ++f) FillFace(f, 0);
  DrawSegments(1, EdgeCount);
}

struct FormCase {
  Byte group;
  TIndexTriple hkl;
};
// {321} in m-3m; the icosahedral triacontahedron, icosahedron,
// dodecahedron and pentagonal hexecontahedron.
const FormCase kForms[] = {
    {32, {3, 2, 1}}, {33, {1, 0, 0}}, {33, {0, 1, 0}}, {33, {0, 0, 1}}, {33, {1, 1, 1}},
};

void BM_EquivalentFaces(benchmark::State& state) {
  Open();
  const FormCase& c = kForms[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(Faces(c.group, c.hkl));
}

void BM_VerticesAndEdges(benchmark::State& state) {
  Open();
  const FormCase& c = kForms[state.range(0)];
  const int n = Faces(c.group, c.hkl);
  const TPolyhedron faces = Polyhedron;
  for (auto _ : state) {
    Polyhedron = faces;
    Solid(n);
  }
  state.counters["vertices"] = VertexCount;
  state.counters["edges"] = EdgeCount;
}

void BM_HiddenOutlineShaded(benchmark::State& state) {
  Open();
  const FormCase& c = kForms[state.range(0)];
  Solid(Faces(c.group, c.hkl));
  for (auto _ : state) Draw();
}

void BM_WholeForm(benchmark::State& state) {
  Open();
  const FormCase& c = kForms[state.range(0)];
  for (auto _ : state) {
    Solid(Faces(c.group, c.hkl));
    Draw();
  }
}

}  // namespace

BENCHMARK(BM_EquivalentFaces)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerticesAndEdges)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HiddenOutlineShaded)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeForm)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
