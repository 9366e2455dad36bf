// The sdl backend's translation of host input, fed with synthetic SDL events
// under SDL's offscreen driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/pc.h"
#include "tests/support/codepage.h"

namespace {

class PcSdl : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pc::MachineConfig config;
    config.program_name = "sdl_tests";
    config.display = pc::Display::Sdl;
    config.scale = 2;
    config.program_code_page = PolishTestCodePage();
    pc::Boot(config);
  }
  void TearDown() override { pc::Shutdown(); }

  static void KeyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.scancode = scancode;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
  }
  static void KeyUp(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event ev{};
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    ev.key.keysym.scancode = scancode;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
  }
  static void Text(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, utf8, sizeof ev.text.text);
    SDL_PushEvent(&ev);
  }
  // Moves the events pushed so far into the machine: pumps for a while
  // without polling, so the machine never idles and waits.
  static void PumpHost() {
    for (int i = 0; i < 10; ++i) {
      pc::Pump();
      SDL_Delay(3);
    }
  }
  // Every key the machine got from the events pushed so far.
  static std::vector<pc::KeyStroke> Keys() {
    PumpHost();
    std::vector<pc::KeyStroke> keys;
    while (pc::KeyAvailable()) keys.push_back(pc::ReadKeyStroke());
    return keys;
  }
};

TEST_F(PcSdl, HostKeysBecomePcKeys) {
  struct Case {
    const char* what;
    void (*push)();
    std::vector<std::pair<int, int>> keys;  // (character, scan)
  };
  const Case cases[] = {
      {"typed a",
       [] {
         KeyDown(SDL_SCANCODE_A);
         Text("a");
       },
       {{'a', 0x1E}}},
      {"typed A",
       [] {
         KeyDown(SDL_SCANCODE_A, KMOD_LSHIFT);
         Text("A");
       },
       {{'A', 0x1E}}},
      {"Alt+A",
       [] {
         KeyDown(SDL_SCANCODE_A, KMOD_LALT);
         Text("a");
       },
       {{0, 0x1E}}},
      {"Ctrl+X", [] { KeyDown(SDL_SCANCODE_X, KMOD_LCTRL); }, {{0x18, 0x2D}}},
      {"Alt+3", [] { KeyDown(SDL_SCANCODE_3, KMOD_LALT); }, {{0, 0x7A}}},
      {"Esc", [] { KeyDown(SDL_SCANCODE_ESCAPE); }, {{0x1B, 0x01}}},
      {"Enter",
       [] {
         KeyDown(SDL_SCANCODE_RETURN);
         Text("\r");
       },
       {{0x0D, 0x1C}}},
      {"F1", [] { KeyDown(SDL_SCANCODE_F1); }, {{0, 0x3B}}},
      {"Shift+F1", [] { KeyDown(SDL_SCANCODE_F1, KMOD_LSHIFT); }, {{0, 0x54}}},
      {"F12", [] { KeyDown(SDL_SCANCODE_F12); }, {{0, 0x86}}},
      {"Up", [] { KeyDown(SDL_SCANCODE_UP); }, {{0, 0x48}}},
      {"Ctrl+Right", [] { KeyDown(SDL_SCANCODE_RIGHT, KMOD_LCTRL); }, {{0, 0x74}}},
      {"PgDn", [] { KeyDown(SDL_SCANCODE_PAGEDOWN); }, {{0, 0x51}}},
      {"Del", [] { KeyDown(SDL_SCANCODE_DELETE); }, {{0, 0x53}}},
      {"keypad 8", [] { KeyDown(SDL_SCANCODE_KP_8); }, {{0, 0x48}}},
      {"keypad 8, Num Lock",
       [] {
         KeyDown(SDL_SCANCODE_KP_8, KMOD_NUM);
         Text("8");
       },
       {{'8', 0x48}}},
      {"keypad Enter", [] { KeyDown(SDL_SCANCODE_KP_ENTER); }, {{0x0D, 0x1C}}},
      {"typed ż", [] { Text("ż"); }, {{0x94, 0}}},
      {"typed Żą", [] { Text("Żą"); }, {{0x9D, 0}, {0x8C, 0}}},
      {"AltGr+A typing ą",
       [] {
         KeyDown(SDL_SCANCODE_A, KMOD_RALT);
         Text("ą");
       },
       {{0x8C, 0}}},
      {"right Alt+X, no text", [] { KeyDown(SDL_SCANCODE_X, KMOD_RALT); }, {{0, 0x2D}}},
      {"typed €", [] { Text("€"); }, {}},
  };
  for (const Case& c : cases) {
    c.push();
    const std::vector<pc::KeyStroke> keys = Keys();
    ASSERT_EQ(keys.size(), c.keys.size()) << c.what;
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].ch, c.keys[i].first) << c.what;
      EXPECT_EQ(keys[i].scan, c.keys[i].second) << c.what;
    }
  }
}

TEST_F(PcSdl, WindowCloseAsksToQuit) {
  pc::SetQuitKey({0, 0x2D});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::vector<pc::KeyStroke> keys = Keys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].scan, 0x2D);
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  SDL_PushEvent(&quit);
  // In the graphics mode the request shows as Esc, and three reads in a row must get it. Back in
  // text mode the quit key set above has to come last, whatever is still left before it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pc::ReadKeyStroke().ch, 0x1B);
  pc::SetVideoMode(pc::VideoMode::Text80x25);
  keys = Keys();
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back().scan, 0x2D);
}

TEST_F(PcSdl, MouseInModeCoordinates) {
  ASSERT_TRUE(pc::MouseReset());
  auto move = [](int x, int y, Uint32 state) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = x;
    ev.motion.y = y;
    ev.motion.state = state;
    SDL_PushEvent(&ev);
    PumpHost();
    int mx = -1, my = -1, b = -1;
    pc::MouseGetState(mx, my, b);
    return std::vector<int>{mx, my, b};
  };
  // The window is 1280x960: text mode gives the driver's 640x200, graphics 640x480.
  EXPECT_EQ(move(640, 480, 0), (std::vector<int>{320, 100, 0}));
  EXPECT_EQ(move(1279, 959, SDL_BUTTON_LMASK), (std::vector<int>{639, 199, 1}));
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  EXPECT_EQ(move(200, 100, SDL_BUTTON_RMASK), (std::vector<int>{100, 50, 2}));
}

// An idle poll loop in real time waits for host events or the clock's next
// second instead of spinning: a handful of polls a second, not thousands.
TEST_F(PcSdl, IdlePollsWaitInsteadOfSpinning) {
  const uint64_t start = pc::NowMs();
  int polls = 0;
  while (pc::NowMs() - start < 1200) {
    EXPECT_FALSE(pc::KeyAvailable());
    ++polls;
  }
  EXPECT_LT(polls, 100);
  // A key still comes through at once.
  KeyDown(SDL_SCANCODE_A);
  Text("a");
  const std::vector<pc::KeyStroke> keys = Keys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].ch, 'a');
}

// A tap: press and release in one batch of host events.
TEST_F(PcSdl, PressAndReleaseInOneBatchAreBothSeen) {
  ASSERT_TRUE(pc::MouseReset());
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = 640;
    ev.button.y = 480;
    SDL_PushEvent(&ev);
  }
  PumpHost();
  std::vector<int> buttons;
  for (int i = 0; i < 3; ++i) {
    int x = 0, y = 0, b = 0;
    pc::MouseGetState(x, y, b);
    buttons.push_back(b);
  }
  EXPECT_EQ(buttons, (std::vector<int>{1, 0, 0}));
}

}  // namespace

// Without a sound device at most one line says the speaker is silent; the
// sound library's own messages stay off standard error.
TEST(PcSdlAudio, NoSoundDeviceGivesAtMostOneLine) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (const char* driver : {"nonesuch", "alsa"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    testing::internal::CaptureStderr();
    pc::MachineConfig config;
    config.program_name = "sdl_tests";
    config.display = pc::Display::Sdl;
    pc::Boot(config);
    pc::Shutdown();
    const std::string err = testing::internal::GetCapturedStderr();
    const auto lines = std::count(err.begin(), err.end(), '\n');
    EXPECT_LE(lines, 1) << err;
    if (std::string(driver) == "nonesuch") {
      EXPECT_EQ(lines, 1);
      EXPECT_NE(err.find("the speaker is silent"), std::string::npos) << err;
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(PcSdl, AltWithKeypadDigitsTypesTheCode) {
  // Alt+1, 3, 3: code 133 (the programs' barred 3) when Alt is released; codes wrap at 256.
  KeyDown(SDL_SCANCODE_LALT, KMOD_LALT);
  KeyDown(SDL_SCANCODE_KP_1, KMOD_LALT);
  KeyDown(SDL_SCANCODE_KP_3, KMOD_LALT);
  KeyDown(SDL_SCANCODE_KP_3, KMOD_LALT);
  KeyUp(SDL_SCANCODE_LALT);
  KeyDown(SDL_SCANCODE_LALT, KMOD_LALT);
  // Num Lock is on this time and must make no difference to the digits. 265 - 256 leaves 9.
  KeyDown(SDL_SCANCODE_KP_2, KMOD_LALT | KMOD_NUM);
  KeyDown(SDL_SCANCODE_KP_6, KMOD_LALT | KMOD_NUM);
  KeyDown(SDL_SCANCODE_KP_5, KMOD_LALT | KMOD_NUM);
  KeyUp(SDL_SCANCODE_LALT, KMOD_NUM);
  KeyDown(SDL_SCANCODE_LALT, KMOD_LALT);  // Alt alone types nothing
  KeyUp(SDL_SCANCODE_LALT);
  const std::vector<pc::KeyStroke> keys = Keys();
  // Two keys for three releases: the code is cleared on release, so the third has nothing to type.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].ch, 133);
  EXPECT_EQ(keys[0].scan, 0);
  EXPECT_EQ(keys[1].ch, 9);
}
