// Figures of the machine's hot paths: showing the screen and an idle poll.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/pc/frame.h"
#include "platform/pc/pc.h"

namespace {

// Each benchmark below calls this first and ends with pc::Shutdown, so none depends on a machine
// booted by another.
void BootHeadless() {
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.input_text = "wait 2000000000\n";
  pc::Boot(config);
}

void TextScreenToPixels(benchmark::State& state) {
  BootHeadless();
  pc::Video& v = pc::TheMachine().video;
  // The 2000 cells run through all 256 character codes and, as 7 is odd, all 256 attributes; cell
  // 40 gets code 40 and attribute 280 - 256 = 24.
  for (int i = 0; i < pc::kTextCols * pc::kTextRows; ++i) {
    v.text[i * 2] = uint8_t(i);
    v.text[i * 2 + 1] = uint8_t(i * 7);
  }
  std::vector<uint32_t> rgb(pc::kTextPixelWidth * pc::kTextPixelHeight);
  for (auto _ : state) {
    pc::RenderText(v, rgb.data(), true);
    // Marks the buffer as used, so the compiler can't drop the rendering.
    benchmark::DoNotOptimize(rgb.data());
  }
  pc::Shutdown();
}
BENCHMARK(TextScreenToPixels);

void GraphicsFrameToRgb(benchmark::State& state) {
  BootHeadless();
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  pc::Video& v = pc::TheMachine().video;
  // Filled after the mode is set and outside the timed loop; the values use all sixteen palette
  // entries.
  for (size_t i = 0; i < v.pixels.size(); ++i) v.pixels[i] = uint8_t(i % 16);
  std::vector<uint32_t> rgb(640 * 480);
  for (auto _ : state) {
    pc::RenderGraphics(v, rgb.data());
    benchmark::DoNotOptimize(rgb.data());
  }
  pc::Shutdown();
}
BENCHMARK(GraphicsFrameToRgb);

// One KeyAvailable that finds no key (headless: the idle sleep is virtual).
void EmptyKeyAvailablePoll(benchmark::State& state) {
  BootHeadless();
  for (auto _ : state) benchmark::DoNotOptimize(pc::KeyAvailable());
  pc::Shutdown();
}
BENCHMARK(EmptyKeyAvailablePoll);

}  // namespace
