// The searches behind the cell screen's views: the coordination shells of
// an atom over the box of cells around it, and the Wigner-Seitz cell of an
// F lattice from its 18 bisecting planes. Each should finish well inside
// one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "workbench/graphics/bench/bench.h"
#include "workbench/graphics/latticeviews.h"
#include "workbench/graphics/structureview.h"

namespace {

void BM_CoordinationShellsTwelveAtoms(benchmark::State& state) {
  DefineTwelveAtoms();
  TCoordination found;
  for (auto _ : state) {
    FindCoordinationShells(Motif[1].Pos, found);
    benchmark::DoNotOptimize(found.Shells.data());
  }
  state.counters["shells"] = double(found.Shells.size());
}
BENCHMARK(BM_CoordinationShellsTwelveAtoms)->Unit(benchmark::kMicrosecond);

void BM_CoordinationShellsGold(benchmark::State& state) {
  DefineGold();
  TCoordination found;
  for (auto _ : state) {
    FindCoordinationShells(TVec3{}, found);
    benchmark::DoNotOptimize(found.Shells.data());
  }
  state.counters["shells"] = double(found.Shells.size());
}
BENCHMARK(BM_CoordinationShellsGold)->Unit(benchmark::kMicrosecond);

void BM_WignerSeitzCellF(benchmark::State& state) {
  SetDefaultCrystal();
  ApplyCellDefinition();
  TVec3 centre;
  TWignerSeitzCounts counts;
  for (auto _ : state) {
    counts = BuildWignerSeitzCell(centre);
    benchmark::DoNotOptimize(counts);
  }
  state.counters["vertices"] = counts.Vertices;
}
BENCHMARK(BM_WignerSeitzCellF)->Unit(benchmark::kMicrosecond);

}  // namespace
