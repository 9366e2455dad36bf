// Helpers of the kit's tests: a scratch folder with the data files, a
// headless machine and a fresh kit state for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_internal.h"
#include "platform/pc/pc.h"
#include "screenkit/codepage.h"
#include "screenkit/screenkit.h"
#include "tests/support/scratch.h"

#if defined(SCREENKIT_WORKBENCH)
#define KIT_SUITE(name) ScreenKitWb##name
#else
#define KIT_SUITE(name) ScreenKitLessons##name
#endif

namespace kittest {

namespace fs = std::filesystem;

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline int Px(int x, int y) { return pc::TheMachine().video.pixels[size_t(y * pc::kMaxWidth + x)]; }

// Each test: its own scratch folder holding vordfnt.bin and EGAVGA.BGI, a
// freshly booted headless machine, graphics closed and nothing registered.
class KitTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    scratch_->CopyData({"vordfnt.bin", "EGAVGA.BGI"});
    BootMachine();
    CloseGraph();
    graph_internal::ForgetRegistrations();
    GraphResult();
    InGraphics = false;
    FreeBuffer(DriverBuffer, DriverBufferSize);
    BgiPath = &empty_path_;
    BgiDriver = 0;
    BgiMode = 0;
  }

  void TearDown() override {
    CloseGraph();
    InGraphics = false;
    FreeBuffer(DriverBuffer, DriverBufferSize);
    ScratchDir::TearDown();
  }

  virtual void BootMachine() {
    pc::MachineConfig config;
    config.program_name = "screenkit_tests";
    config.display = pc::Display::Headless;
    config.input_text = "# none\n";
    config.printer = (dir_ / "printer.out").string();
#if defined(SCREENKIT_SNAPSHOT_DIR)
    config.snapshot_dir = SCREENKIT_SNAPSHOT_DIR;
#endif
    config.program_code_page = kProgramCodePage;
    pc::Boot(config);
  }

  // Graphics open with the data driver and the font loaded.
  void OpenGraphics() {
    ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
    ASSERT_TRUE(EnterGraphics());
  }

  std::vector<uint8_t> FontFile() const { return ReadBytes(dir_ / "vordfnt.bin"); }

  ShortString empty_path_;
};

}  // namespace kittest
