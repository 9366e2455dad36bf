// A headless machine in a scratch folder with the model and help files, the
// lesson kit started and graphics open at 640 x 480.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lessons/kit/lessonkit.h"
#include "platform/graph/graph.h"
#include "platform/pc/pc.h"

class KitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "lessonkit-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    std::filesystem::current_path(dir_);
    for (const char* name : {"XYZPNT.QEL", "XYZCON.QEL", "MATSYM.QEL", "HELP.QEL"})
      std::filesystem::copy_file(std::filesystem::path(VORD_DATA_DIR) / name, dir_ / name);
    pc::MachineConfig config;
    config.display = pc::Display::Headless;
    config.sound_log = (dir_ / "sound.log").string();
    config.input_text = "wait 100000\n";  // keeps a run without keys from ending
    pc::Boot(config);
    if (register_driver_) RegisterBGIdriver(EgaVgaDriverData, EgaVgaDriverDataSize);
    if (start_kit_) {
      InitLessonKit();
      OpenGraphics();
    }
  }
  void TearDown() override {
    CloseGraph();
    pc::Shutdown();
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static void OpenGraphics() {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    SetBkColor(1);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // Keys in the buffer, as the keyboard gives them.
  static void Keys(std::initializer_list<pc::KeyStroke> keys) {
    for (pc::KeyStroke k : keys) ASSERT_TRUE(pc::PushKey(k));
  }
  static pc::KeyStroke Ch(char c) { return pc::KeyStroke{uint8_t(c), 0}; }
  static std::vector<uint8_t> Screen() {
    auto& px = pc::TheMachine().video.pixels;
    return std::vector<uint8_t>(px.begin(), px.end());
  }

 public:
  // Colour of the screen pixel (x, y).
  static int Pixel(int x, int y) {
    auto& v = pc::TheMachine().video;
    return v.pixels[size_t(y * v.width + x)];
  }

 protected:
  static constexpr pc::KeyStroke kEnter{13, 0x1C}, kEsc{27, 0x01}, kBackspace{8, 0x0E},
      kLeft{0, 0x4B}, kRight{0, 0x4D}, kUp{0, 0x48}, kDown{0, 0x50}, kF1{0, 0x3B}, kTab{9, 0x0F};

  bool start_kit_ = true;
  bool register_driver_ = true;
  std::filesystem::path old_, dir_;
};
