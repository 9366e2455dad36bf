// The whole cell screen built and drawn on the headless machine: frame,
// button bar, nodes, atom images, panels and angle arcs. A screen should
// appear well inside one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "platform/graph/graph.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/bench/bench.h"
#include "workbench/graphics/cellscreen.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/panels.h"

namespace {

void Open() {
  static bool open = false;
  if (open) return;
  if (!BootInData()) return;
  OpenGraphics();
  open = true;
}

// What the structure view draws: frame, nodes, images with their outlines,
// the header and the angle arcs.
void DrawCellScreen(TCellScreen& screen) {
  BuildCellFrame(CrystalMatrix, CellValues, 1, 1);
  FillCellAtoms(0);
  RedrawCellScreen(screen);
  SetColor(White);
  for (int i = 1; i <= PointCount; ++i) Points3D[i] = CellFramePoints[i];
  FitView(1, PointCount);
  for (int i = 1; i <= CellAtomCount; ++i) Points3D[PointCount + i] = CellAtoms[i].Pos;
  for (int i = 1; i <= PointCount + CellAtomCount; ++i) ProjectToScreen(i);
  DrawSegments(1, SegmentCount);
  DrawBalls(1, PointCount, 4);
  for (int i = 1; i <= CellAtomCount; ++i) {
    const int r = SetCellAtomStyle(i);
    const TScreenPos p = ScreenPositions[PointCount + i];
    DrawBalls(PointCount + i, PointCount + i, r);
    SetColor(Black);
    Circle(p.X, p.Y, r);
  }
  DrawCellScreenHeader(screen);
  DrawCellAngles();
}

void Run(benchmark::State& state, void (*define)()) {
  Open();
  define();
  TCellScreen screen;
  screen.Bar.Init(2, 16, 0);
  AddBarButtons(screen.Bar, 2, CellMenuCaptions, 1, 6);
  screen.Choice = cbCrystalStructure;
  for (auto _ : state) DrawCellScreen(screen);
  state.counters["images"] = CellAtomCount;
  screen.Bar.Done();
}

void BM_CellScreenGold(benchmark::State& state) { Run(state, DefineGold); }
BENCHMARK(BM_CellScreenGold)->Unit(benchmark::kMicrosecond);

void BM_CellScreenTwelveAtoms(benchmark::State& state) { Run(state, DefineTwelveAtoms); }
BENCHMARK(BM_CellScreenTwelveAtoms)->Unit(benchmark::kMicrosecond);

}  // namespace
