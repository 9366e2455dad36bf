// A headless machine in a scratch folder with the model and help files, the
// lesson kit started and graphics open at 640 x 480; pixel counts and the
// sound log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lessons/kit/lessonkit.h"
#include "platform/graph/graph.h"
#include "platform/pc/pc.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tests/support/soundlog.h"

class KitFixture : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    scratch_->CopyData({"XYZPNT.QEL", "XYZCON.QEL", "MATSYM.QEL", "HELP.QEL"});
    Start("");
  }
  // Boots the machine with an input script, then the kit and graphics.
  void Start(const std::string& script) {
    pc::MachineConfig config;
    config.display = pc::Display::Headless;
    config.sound_log = (dir_ / "sound.log").string();
    config.input_text = script + "wait 100000\n";  // keeps a run without keys from ending
    pc::Boot(config);
    if (register_driver_) RegisterBGIdriver(EgaVgaDriverData, EgaVgaDriverDataSize);
    if (start_kit_) {
      InitLessonKit();
      OpenGraphics();
    }
  }
  // Starts again with a script whose keys come as the program asks for them
  // (for runs longer than the keyboard buffer holds).
  void Replay(const std::string& script) {
    CloseGraph();
    pc::Shutdown();
    Start(script);
  }
  void TearDown() override {
    CloseGraph();
    pc::Shutdown();
    ScratchDir::TearDown();
  }
  static void OpenGraphics() {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    SetBkColor(1);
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
  // The sound log so far as (ms, frequency); the machine is shut down to
  // close it.
  std::vector<std::pair<long, int>> SoundLog() const {
    pc::Shutdown();
    return SoundLogLines(ReadFile(dir_ / "sound.log"));
  }
  // Its frequencies in order, the offs left out.
  std::vector<int> Tones() const {
    pc::Shutdown();
    return SoundLogTones(ReadFile(dir_ / "sound.log"));
  }
  // The tones of error beeps (500 Hz) in it.
  int Beeps() const { return CountTone(Tones(), 500); }

 public:
  // Colour of the screen pixel (x, y).
  static int Pixel(int x, int y) {
    auto& v = pc::TheMachine().video;
    return v.pixels[size_t(y * v.width + x)];
  }
  // Pixels of colour c inside window n, less a margin on every side.
  static int CountInWindow(int n, int c, int margin = 0) {
    int count = 0;
    const TWindowRect& w = WindowRects[n];
    for (int y = w.Y1 + margin; y <= w.Y2 - margin; ++y)
      for (int x = w.X1 + margin; x <= w.X2 - margin; ++x) count += Pixel(x, y) == c;
    return count;
  }

 protected:
  // Character code, then scan code. Character 0 marks an extended key: F1 is 0x3B = 59, which
  // GetKey returns as 128 + 59 = 187.
  static constexpr pc::KeyStroke kEnter{13, 0x1C}, kEsc{27, 0x01}, kBackspace{8, 0x0E},
      kLeft{0, 0x4B}, kRight{0, 0x4D}, kUp{0, 0x48}, kDown{0, 0x50}, kF1{0, 0x3B}, kTab{9, 0x0F};

  bool start_kit_ = true;
  bool register_driver_ = true;
};
