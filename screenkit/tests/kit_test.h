// Helpers of the kit's tests: a scratch folder with the data files, a
// headless machine and a fresh kit state for each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/graph_internal.h"
#include "platform/pc/pc.h"
#include "screenkit/screenkit.h"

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
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_dir_ = fs::current_path();
    char pattern[] = "/tmp/screenkit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::copy_file(fs::path(VORD_DATA_DIR) / "vordfnt.bin", dir_ / "vordfnt.bin");
    fs::copy_file(fs::path(VORD_DATA_DIR) / "EGAVGA.BGI", dir_ / "EGAVGA.BGI");
    fs::current_path(dir_);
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
    fs::current_path(saved_dir_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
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
    pc::Boot(config);
  }

  // Graphics open with the data driver and the font loaded.
  void OpenGraphics() {
    ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
    ASSERT_TRUE(EnterGraphics());
  }

  std::vector<uint8_t> FontFile() const { return ReadBytes(dir_ / "vordfnt.bin"); }

  fs::path saved_dir_;
  fs::path dir_;
  ShortString empty_path_;
};

}  // namespace kittest
