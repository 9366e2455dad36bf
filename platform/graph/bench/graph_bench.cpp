// Drawing speed on the headless machine; each figure should be far inside a
// 60 Hz frame (16 ms).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/pc.h"

namespace {

// Times the drawing calls on one headless machine that is booted by whichever benchmark runs first
// and then shared by the rest. Each benchmark calls Open and then GraphDefaults before its timed
// loop, so start-up is not measured and colours or fonts set by an earlier one do not carry over.
// Pixels do stay on the screen unless a benchmark clears them.
void Open() {
  static bool open = false;
  if (open) return;
  pc::MachineConfig cfg;
  cfg.display = pc::Display::Headless;
  pc::Boot(cfg);
  RegisterBGIdriver(EgaVgaDriverData, EgaVgaDriverDataSize);
  RegisterBGIfont(TriplexFontData, TriplexFontDataSize);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  open = true;
}

void BM_FullScreenBar(benchmark::State& state) {
  Open();
  GraphDefaults();
  int c = 0;
  for (auto _ : state) {
    SetFillStyle(SolidFill, ++c & 15);
    Bar(0, 0, 639, 479);
  }
}
BENCHMARK(BM_FullScreenBar);

void BM_FullScreenFloodFill(benchmark::State& state) {
  Open();
  GraphDefaults();
  ClearDevice();
  int c = 0;
  for (auto _ : state) {
    // The colour runs from 1 to 14 and never reaches 15, the border colour given to FloodFill. A
    // screen filled with 15 would stop the next fill at its starting point.
    SetFillStyle(SolidFill, 1 + (++c % 14));
    FloodFill(320, 240, 15);
  }
}
BENCHMARK(BM_FullScreenFloodFill);

void BM_ThousandRandomLines(benchmark::State& state) {
  Open();
  GraphDefaults();
  // The fixed seed gives the same lines in every run, so timings can be compared.
  std::mt19937 rng(7);
  std::vector<int> coords(4000);
  // Even entries are x below 640, odd ones y below 480.
  for (int i = 0; i < 4000; ++i) coords[i] = int(rng() % (i % 2 ? 480 : 640));
  for (auto _ : state) {
    for (int i = 0; i < 4000; i += 4) {
      SetColor(i & 15);
      Line(coords[i], coords[i + 1], coords[i + 2], coords[i + 3]);
    }
  }
}
BENCHMARK(BM_ThousandRandomLines);

void BM_FillPolyTenCorners(benchmark::State& state) {
  Open();
  GraphDefaults();
  // The outline is concave: row 400, for example, crosses two separate legs, so one scan line
  // needs more than one span.
  PointType pts[10] = {{320, 20},  {420, 150}, {620, 160}, {460, 260}, {560, 460},
                       {320, 330}, {80, 460},  {180, 260}, {20, 160},  {220, 150}};
  for (auto _ : state) FillPoly(10, pts);
}
BENCHMARK(BM_FillPolyTenCorners);

void BM_PieSliceRadius100(benchmark::State& state) {
  Open();
  GraphDefaults();
  for (auto _ : state) PieSlice(320, 240, 30, 300, 100);
}
BENCHMARK(BM_PieSliceRadius100);

const std::string kEighty(
    "Kom\x8erka Wignera-Seitza  Sie\x90 odwrotna  Czynnik struktury  Posta\x90 z\x8fo\x94ona "
    "1234567");

void BM_OutText8x8(benchmark::State& state) {
  Open();
  GraphDefaults();
  std::string text = kEighty.substr(0, 80);
  for (auto _ : state) OutTextXY(0, 200, text);
}
BENCHMARK(BM_OutText8x8);

void BM_OutTextTriplex3(benchmark::State& state) {
  Open();
  GraphDefaults();
  // Has to follow GraphDefaults, which would set the font back.
  SetTextStyle(TriplexFont, HorizDir, 3);
  std::string text = kEighty.substr(0, 80);
  for (auto _ : state) OutTextXY(0, 200, text);
  SetTextStyle(DefaultFont, HorizDir, 1);
}
BENCHMARK(BM_OutTextTriplex3);

void BM_GetPutImage300x150(benchmark::State& state) {
  Open();
  GraphDefaults();
  // Corners are inclusive, so 0 to 299 by 0 to 149 has the same size as the block read below.
  std::vector<uint8_t> buf(ImageSize(0, 0, 299, 149));
  for (auto _ : state) {
    GetImage(100, 100, 399, 249, buf.data());
    PutImage(200, 200, buf.data(), NormalPut);
  }
}
BENCHMARK(BM_GetPutImage300x150);

}  // namespace
