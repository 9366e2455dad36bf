// The emulated machine on the headless backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/frame.h"
#include "platform/pc/keys.h"
#include "platform/pc/pc.h"
#include "platform/pc/script.h"
#include "tests/support/codepage.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

// A script that keeps the run alive while a test feeds the machine by hand.
constexpr const char* kLongWait = "wait 100000000\n";

void BootHeadless(const std::string& script = kLongWait, pc::MachineConfig config = {}) {
  config.program_name = "pc_tests";
  config.program_code_page = PolishTestCodePage();
  config.display = pc::Display::Headless;
  config.input_text = script;
  pc::Boot(config);
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stores straight into video memory, one attribute for the whole string. The cursor stays where it
// is and no redraw is asked for; SnapshotText and RenderFrame read the memory themselves.
void PutText(int col, int row, const std::string& bytes, uint8_t attr = 0x07) {
  auto& text = pc::TheMachine().video.text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[(row * pc::kTextCols + col + i) * 2] = uint8_t(bytes[i]);
    text[(row * pc::kTextCols + col + i) * 2 + 1] = attr;
  }
}

// Rows count from 0, and the line comes back without its newline.
std::string Row(const std::string& snapshot, int row) {
  std::istringstream in(snapshot);
  std::string line;
  for (int r = 0; r <= row; ++r) std::getline(in, line);
  return line;
}

// --- Configuration ---

TEST(PcConfig, ReadsTheEnvironment) {
  setenv("PC_DISPLAY", "headless", 1);
  setenv("PC_SCALE", "3", 1);
  setenv("PC_MOUSE", "0", 1);
  setenv("PC_INPUT", "script.txt", 1);
  setenv("PC_SNAPSHOTS", "", 1);
  setenv("PC_CLOCK", "08:30:00", 1);
  setenv("PC_SOUND_LOG", "sound.log", 1);
  setenv("PC_PRINTER", "OUT.PRN", 1);
  pc::MachineConfig c = pc::ConfigFromEnvironment("prog");
  EXPECT_EQ(c.program_name, "prog");
  EXPECT_EQ(c.display, pc::Display::Headless);
  EXPECT_EQ(c.scale, 3);
  EXPECT_FALSE(c.mouse);
  EXPECT_EQ(c.input_path, "script.txt");
  EXPECT_TRUE(c.snapshots);
  EXPECT_EQ(c.snapshot_dir, ".");
  EXPECT_EQ(c.clock, "08:30:00");
  EXPECT_EQ(c.sound_log, "sound.log");
  EXPECT_EQ(c.printer, "OUT.PRN");
  for (const char* name : {"PC_SCALE", "PC_MOUSE", "PC_INPUT", "PC_SNAPSHOTS", "PC_CLOCK",
                           "PC_SOUND_LOG", "PC_PRINTER"})
    unsetenv(name);
  c = pc::ConfigFromEnvironment("prog");
  EXPECT_EQ(c.scale, 2);
  EXPECT_TRUE(c.mouse);
  EXPECT_FALSE(c.snapshots);
  EXPECT_EQ(c.printer, "LPT1.PRN");
  setenv("PC_DISPLAY", "vga", 1);
  EXPECT_EXIT(pc::ConfigFromEnvironment("prog"), testing::ExitedWithCode(2), "PC_DISPLAY 'vga'");
  setenv("PC_DISPLAY", "headless", 1);
  setenv("PC_SCALE", "0", 1);
  EXPECT_EXIT(pc::ConfigFromEnvironment("prog"), testing::ExitedWithCode(2), "PC_SCALE");
  unsetenv("PC_SCALE");
}

// --- Keys ---

TEST(PcKeys, ScriptNamesGiveBiosCodes) {
  struct Case {
    const char* name;
    uint8_t ch, scan;
  };
  const Case cases[] = {
      {"a", 0x61, 0x1E},         {"A", 0x41, 0x1E},
      {"Shift+a", 0x41, 0x1E},   {"Shift+1", '!', 0x02},
      {"Alt+W", 0x00, 0x11},     {"Alt+w", 0x00, 0x11},
      {"Alt+1", 0x00, 0x78},     {"Alt+0", 0x00, 0x81},
      {"Ctrl+A", 0x01, 0x1E},    {"Ctrl+End", 0x00, 0x75},
      {"Ctrl+Left", 0x00, 0x73}, {"Enter", 0x0D, 0x1C},
      {"Esc", 0x1B, 0x01},       {"Tab", 0x09, 0x0F},
      {"Shift+Tab", 0x00, 0x0F}, {"Backspace", 0x08, 0x0E},
      {"Space", 0x20, 0x39},     {"Up", 0x00, 0x48},
      {"PgDn", 0x00, 0x51},      {"Ins", 0x00, 0x52},
      {"Del", 0x00, 0x53},       {"F1", 0x00, 0x3B},
      {"F10", 0x00, 0x44},       {"Shift+F1", 0x00, 0x54},
      {"Ctrl+F9", 0x00, 0x66},   {"Alt+F4", 0x00, 0x6B},
      {"F11", 0x00, 0x85},       {"Ctrl+F12", 0x00, 0x8A},
      {"+", '+', 0x0D},          {"#", '#', 0x04},
      {"enter", 0x0D, 0x1C},     {"Alt+Shift+x", 0x00, 0x2D},
      {"ł", 0x8F, 0x00},         {"Ż", 0x9D, 0x00},
  };
  BootHeadless();  // the typed-letter map of a fresh machine
  for (const Case& c : cases) {
    pc::KeyStroke key;
    uint8_t flags = 0;
    ASSERT_TRUE(pc::ParseKeyName(c.name, key, flags)) << c.name;
    EXPECT_EQ(key.ch, c.ch) << c.name;
    EXPECT_EQ(key.scan, c.scan) << c.name;
  }
  for (const char* bad : {"", "Foo", "Ctrl+1", "Alt+", "F13", "ab", "€", "Alt+ł"}) {
    pc::KeyStroke key;
    uint8_t flags = 0;
    EXPECT_FALSE(pc::ParseKeyName(bad, key, flags)) << bad;
  }
  pc::Shutdown();
}

TEST(PcKeys, TypedLettersGoInAsTheRegisteredCodePageHasThem) {
  BootHeadless();
  const std::u32string letters = U"ąęółćśńźżĄĘÓŁĆŚŃŹŻ";
  for (size_t i = 0; i < letters.size(); ++i) {
    uint8_t code = 0;
    ASSERT_TRUE(pc::TypedLetterCode(letters[i], code));
    EXPECT_EQ(code, 0x8C + i);
  }
  uint8_t code = 0;
  EXPECT_FALSE(pc::TypedLetterCode(U'€', code));
  EXPECT_FALSE(pc::TypedLetterCode(U'\u0305', code));  // a mark alone is no code
  // Without a registered code page: the card's code page 437.
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.input_text = kLongWait;
  pc::Boot(config);
  EXPECT_FALSE(pc::TypedLetterCode(U'ą', code));
  ASSERT_TRUE(pc::TypedLetterCode(U'é', code));
  EXPECT_EQ(code, 0x82);
  pc::Shutdown();
}

// --- Keyboard buffer ---

TEST(PcKeyboard, PeekedKeyIsTheNextRead) {
  BootHeadless();
  ASSERT_TRUE(pc::PushKey({'x', 0x2D}));
  ASSERT_TRUE(pc::PushKey({0x00, 0x3B}));
  EXPECT_TRUE(pc::KeyAvailable());
  EXPECT_TRUE(pc::KeyAvailable());  // a poll leaves the key
  EXPECT_EQ(pc::PeekKey().ch, 'x');
  pc::KeyStroke k = pc::ReadKeyStroke();
  EXPECT_EQ(k.ch, 'x');
  EXPECT_EQ(k.scan, 0x2D);
  k = pc::ReadKeyStroke();  // extended: character 0, then the scan code
  EXPECT_EQ(k.ch, 0);
  EXPECT_EQ(k.scan, 0x3B);
  EXPECT_FALSE(pc::KeyAvailable());
  pc::Shutdown();
}

TEST(PcKeyboard, BufferHoldsFifteenKeys) {
  BootHeadless();
  for (int i = 0; i < pc::Keyboard::kCapacity; ++i) ASSERT_TRUE(pc::PushKey({uint8_t('a' + i), 0}));
  // The buffer is full with 'a' to 'o'. The sixteenth key is refused and pushes nothing out, as
  // the reads below show by getting the first fifteen in order.
  EXPECT_FALSE(pc::PushKey({'z', 0}));
  for (int i = 0; i < pc::Keyboard::kCapacity; ++i) EXPECT_EQ(pc::ReadKeyStroke().ch, 'a' + i);
  pc::Shutdown();
}

TEST(PcKeyboard, WindowCloseSendsEscInGraphicsAndTheQuitKeyInText) {
  BootHeadless();
  pc::SetQuitKey({0x00, 0x2D});
  pc::RequestQuit();
  pc::RequestQuit();  // every close sends again
  EXPECT_EQ(pc::ReadKeyStroke().scan, 0x2D);
  EXPECT_EQ(pc::ReadKeyStroke().scan, 0x2D);
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  pc::RequestQuit();
  // Esc for as long as the graphics screens go on waiting, then the quit key once.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pc::ReadKeyStroke().ch, 0x1B);
  EXPECT_TRUE(pc::KeyAvailable());
  pc::SetVideoMode(pc::VideoMode::Text80x25);
  EXPECT_EQ(pc::ReadKeyStroke().ch, 0x1B);  // the one already waiting
  EXPECT_EQ(pc::ReadKeyStroke().scan, 0x2D);
  EXPECT_FALSE(pc::KeyAvailable());

  // A screen that takes every Esc without leaving graphics: the request gives
  // up after a bounded number of them instead of feeding it keys for ever.
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  pc::RequestQuit();
  int escapes = 0;
  for (int i = 0; i < 1000; ++i)
    if (pc::KeyAvailable()) escapes += pc::ReadKeyStroke().ch == 0x1B;
  EXPECT_GT(escapes, 3);
  EXPECT_LT(escapes, 100);
  EXPECT_FALSE(pc::KeyAvailable());
  pc::RequestQuit();  // a new close tries again
  EXPECT_EQ(pc::ReadKeyStroke().ch, 0x1B);
  pc::Shutdown();
}

// --- Mouse ---

TEST(PcMouse, ShowCounterAsTheDriverKeepsIt) {
  BootHeadless();
  pc::Mouse& mouse = pc::TheMachine().mouse;
  ASSERT_TRUE(pc::MouseReset());
  // The cursor shows at 0 and is hidden below it, so a reset leaves it hidden until the first
  // show.
  EXPECT_EQ(mouse.show_count, -1);
  pc::MouseShowCursor();
  EXPECT_EQ(mouse.show_count, 0);
  pc::MouseShowCursor();  // never above 0
  EXPECT_EQ(mouse.show_count, 0);
  // From 0 the two hides go to -1 and -2, and one show comes back to -1, still hidden.
  pc::MouseHideCursor();
  pc::MouseHideCursor();
  pc::MouseShowCursor();
  EXPECT_EQ(mouse.show_count, -1);  // two hides need two shows
  // Brings the counter back to 0, so that the -1 after the reset must come from the reset.
  pc::MouseShowCursor();
  pc::MouseShowCursor();
  ASSERT_TRUE(pc::MouseReset());
  EXPECT_EQ(mouse.show_count, -1);
  pc::Shutdown();
}

TEST(PcMouse, NoDriverWithoutMouse) {
  pc::MachineConfig config;
  config.mouse = false;
  BootHeadless(kLongWait, config);
  EXPECT_FALSE(pc::MouseReset());
  // These start at 1 so that a 0 in b proves the call wrote it, though a button was reported as
  // pressed.
  int x = 1, y = 1, b = 1;
  pc::SetMouseState(10, 10, 1);
  pc::MouseGetState(x, y, b);
  EXPECT_EQ(b, 0);
  pc::Shutdown();
}

// Button changes that come between two polls arrive one a poll, in order.
TEST(PcMouse, ChangesBetweenPollsComeOneAPoll) {
  BootHeadless();
  ASSERT_TRUE(pc::MouseReset());
  auto polled = [](int n) {
    std::vector<int> states;
    for (int i = 0; i < n; ++i) {
      int x = 0, y = 0, b = 0;
      pc::MouseGetState(x, y, b);
      states.push_back(b);
    }
    return states;
  };
  pc::SetMouseState(10, 10, 1);
  pc::SetMouseState(10, 10, 0);
  EXPECT_EQ(polled(3), (std::vector<int>{1, 0, 0}));
  // Left, left and right, right only, none: four states, four polls.
  pc::SetMouseState(10, 10, 1);
  pc::SetMouseState(10, 10, 3);
  pc::SetMouseState(10, 10, 2);
  pc::SetMouseState(10, 10, 0);
  EXPECT_EQ(polled(5), (std::vector<int>{1, 3, 2, 0, 0}));
  // A state the program has read is replaced by the next without waiting.
  pc::SetMouseState(10, 10, 1);
  EXPECT_EQ(polled(1), (std::vector<int>{1}));
  pc::SetMouseState(10, 10, 0);
  EXPECT_EQ(polled(2), (std::vector<int>{0, 0}));
  pc::Shutdown();
}

TEST(PcMouse, TextModeUsesVirtual640x200) {
  BootHeadless();
  ASSERT_TRUE(pc::MouseReset());
  int x = 0, y = 0, b = 0;
  pc::MouseGetState(x, y, b);
  // A reset puts the mouse in the middle of the 640x200 range.
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 100);
  // Both values lie past the edge and are cut to the last position, 639 and 199.
  pc::SetMouseState(700, 300, 0);
  pc::MouseGetState(x, y, b);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 199);
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  // Row 400 would be cut to 199 in text mode; in this mode it is kept as given.
  pc::SetMouseState(100, 400, 0);
  pc::MouseGetState(x, y, b);
  EXPECT_EQ(y, 400);
  pc::Shutdown();
}

TEST(PcMouse, CursorIsAnOverlayOnly) {
  BootHeadless();
  ASSERT_TRUE(pc::MouseReset());
  pc::MouseShowCursor();
  PutText(0, 0, "AB", 0x1E);
  pc::SetMouseState(8, 0, 0);  // cell (1, 0)
  pc::Frame shown, snap;
  pc::RenderFrame(pc::TheMachine(), pc::Overlay::Cursors, false, shown);
  pc::RenderFrame(pc::TheMachine(), pc::Overlay::None, false, snap);
  const uint32_t blue = pc::EgaColourRgb(1);
  // 0x1E inverted is 0x69: background colour 6 (brown) under the mouse.
  EXPECT_EQ(shown.rgb[8 + 15 * shown.width], pc::EgaColourRgb(20))
      << "cell under the mouse inverted";
  EXPECT_EQ(snap.rgb[8 + 15 * snap.width], blue);
  EXPECT_EQ(shown.rgb[0 + 15 * shown.width], blue);
  EXPECT_EQ(pc::TheMachine().video.text[3], 0x1E) << "video memory untouched";

  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  pc::SetMouseState(100, 100, 0);
  pc::RenderFrame(pc::TheMachine(), pc::Overlay::Cursors, false, shown);
  EXPECT_EQ(shown.rgb[102 * 640 + 101], 0xFFFFFFu);  // inside the arrow
  EXPECT_EQ(pc::TheMachine().video.pixels[102 * 640 + 101], 0);
  pc::Shutdown();
}

// --- Input script ---

TEST(PcScript, ParsesEveryLineKind) {
  const char* text =
      "# a comment\n"
      "\n"
      "key Alt+W\n"
      "type Aą b\n"
      "mouse 10 20 left right\n"
      "mouse 5 6   # released\n"
      "click 7 8\n"
      "wait 250\n"
      "snap main-menu\n";
  std::vector<pc::ScriptEvent> ev;
  pc::ScriptError error;
  pc::MachineConfig config;
  // The machine must be up before the parse, because 'ą' in the type line is looked up in its
  // typed-letter map.
  BootHeadless();
  ASSERT_TRUE(pc::ParseScript(text, ev, error)) << error.message;
  using K = pc::ScriptEvent::Kind;
  // One key, four typed characters, two mouse lines, a press and a release for the click, the wait
  // and the snap make 11. The comment and the blank line give no event.
  ASSERT_EQ(ev.size(), 11u);
  EXPECT_EQ(ev[0].kind, K::Key);
  EXPECT_EQ(ev[0].key.scan, 0x11);
  EXPECT_EQ(ev[0].line, 3);
  EXPECT_EQ(ev[1].key.ch, 'A');
  EXPECT_EQ(ev[2].key.ch, 0x8C);
  EXPECT_EQ(ev[3].key.ch, ' ');
  EXPECT_EQ(ev[4].key.ch, 'b');
  EXPECT_EQ(ev[5].kind, K::Mouse);
  EXPECT_EQ(ev[5].x, 10);
  EXPECT_EQ(ev[5].y, 20);
  // Left is bit 0 and right is bit 1, so both together are 3.
  EXPECT_EQ(ev[5].buttons, 3);
  EXPECT_EQ(ev[6].buttons, 0);
  EXPECT_EQ(ev[7].buttons, 1);  // click: press, then release
  EXPECT_EQ(ev[8].buttons, 0);
  EXPECT_EQ(ev[8].x, 7);
  EXPECT_EQ(ev[9].kind, K::Wait);
  EXPECT_EQ(ev[9].ms, 250u);
  EXPECT_EQ(ev[10].kind, K::Snap);
  EXPECT_EQ(ev[10].name, "main-menu");
  pc::Shutdown();
}

TEST(PcScript, ReportsTheBadLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"key Enter\nkey Foo\n", 2},
      {"press a\n", 1},
      {"key\n", 1},
      {"#\nmouse 10\n", 2},
      {"mouse a b\n", 1},
      {"mouse 1 2 middle\n", 1},
      {"click 1 2 left\n", 1},
      {"wait soon\n", 1},
      {"wait -5\n", 1},
      {"snap ../x\n", 1},
      {"snap\n", 1},
      {"type\n", 1},
      {"type \xC5\n", 1},
      {"key a\n\ntype €\n", 3},
      {"key Ctrl+1\n", 1},
  };
  BootHeadless();
  for (const Case& c : cases) {
    std::vector<pc::ScriptEvent> ev;
    pc::ScriptError error;
    EXPECT_FALSE(pc::ParseScript(c.text, ev, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_FALSE(error.message.empty());
  }
  pc::Shutdown();
}

TEST(PcScript, BadScriptStopsAtBoot) {
  EXPECT_EXIT(BootHeadless("key a\n\nkey Nope\n"), testing::ExitedWithCode(2),
              "line 3: unknown key 'Nope'");
}

TEST(PcScript, OneEventPerRequestWhenTheLastIsUsed) {
  BootHeadless("type ab\nkey F1\n" + std::string(kLongWait));
  // A polling program gets the first event once it has polled idly a few times.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(pc::KeyAvailable());
  EXPECT_TRUE(pc::KeyAvailable());
  EXPECT_TRUE(pc::KeyAvailable());
  EXPECT_EQ(pc::PeekKey().ch, 'a');
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'a');  // the key the poll saw
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'b');
  pc::KeyStroke f1 = pc::ReadKeyStroke();
  EXPECT_EQ(f1.ch, 0);
  EXPECT_EQ(f1.scan, 0x3B);
  pc::Shutdown();
}

// Script positions are snapshot pixels: 640x400 in text mode, where the
// driver counts 640x200, and the pixels of a graphics mode.
TEST(PcScript, MouseEventsAndClicks) {
  BootHeadless("mouse 30 40 right\nclick 100 333\nmouse 639 399\nmouse 50 400\n" +
               std::string(kLongWait));
  ASSERT_TRUE(pc::MouseReset());
  auto next = [] {
    int x = 0, y = 0, b = 0, polls = 0;
    const pc::Mouse before = pc::TheMachine().mouse;
    do pc::MouseGetState(x, y, b);
    while (x == before.x && y == before.y && b == before.buttons && ++polls < 100);
    return std::vector<int>{x, y, b};
  };
  EXPECT_EQ(next(), (std::vector<int>{30, 20, 2}));
  EXPECT_EQ(next(), (std::vector<int>{100, 166, 1}));  // row 20 of the text screen
  EXPECT_EQ(next(), (std::vector<int>{100, 166, 0}));
  EXPECT_EQ(next(), (std::vector<int>{639, 199, 0}));
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  EXPECT_EQ(next(), (std::vector<int>{50, 400, 0}));
  pc::Shutdown();
}

TEST(PcScript, UnreadInputHoldsTheScriptOnlyBriefly) {
  // Twenty letters come before the click, more than the buffer holds, and the loop below does not
  // read a key.
  BootHeadless("type abcdefghijklmnopqrst\nclick 5 5\n" + std::string(kLongWait));
  ASSERT_TRUE(pc::MouseReset());
  int x = 0, y = 0, b = 0;
  int polls = 0;
  // A program that only watches the mouse still gets the click; the keys go
  // into the buffer until it is full.
  std::vector<int> buttons;
  // The limit of 1000 polls makes a click that does not arrive a failed check instead of an
  // endless loop.
  for (; polls < 1000 && buttons.size() < 2; ++polls) {
    pc::MouseGetState(x, y, b);
    // Waits for the press first and then for the release, so two entries mean that both were seen
    // in that order.
    if (buttons.empty() ? b == 1 : b == 0) buttons.push_back(b);
  }
  EXPECT_EQ(buttons.size(), 2u);
  std::string typed;
  while (pc::KeyAvailable()) typed += char(pc::ReadKeyStroke().ch);
  // The letters 'p' to 't' found the buffer full and are lost; they do not replace older ones.
  EXPECT_EQ(typed, "abcdefghijklmno");  // the buffer holds 15
  pc::Shutdown();
}

TEST(PcScript, WaitLetsVirtualTimePass) {
  BootHeadless("wait 500\nkey a\n" + std::string(kLongWait));
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'a');
  // The read waits through the 500 ms of the script. The upper limit leaves a few milliseconds for
  // the idle steps of the waiting itself.
  EXPECT_GE(pc::NowMs(), 500u);
  EXPECT_LT(pc::NowMs(), 510u);
  pc::Shutdown();
}

// A snapshot waits until the program is idle: after a few polls in a row
// without input (its idle work done between them), or at a blocking read.
TEST(PcScript, SnapshotOnceTheProgramIsIdle) {
  const ScratchFolder scratch(EnterFolder::No);
  const fs::path& dir = scratch.Path();
  pc::MachineConfig config;
  config.snapshot_dir = dir.string();
  BootHeadless("key a\nsnap after-a\nkey b\nsnap after-b\nkey c\n" + std::string(kLongWait),
               config);
  const pc::KeyStroke a = pc::ReadKeyStroke();
  PutText(0, 0, std::string("got ") + char(a.ch));
  EXPECT_FALSE(pc::KeyAvailable());
  EXPECT_FALSE(pc::KeyAvailable());
  PutText(0, 0, "idle ");
  EXPECT_FALSE(fs::exists(dir / "after-a.txt"));
  EXPECT_FALSE(pc::KeyAvailable());
  EXPECT_FALSE(fs::exists(dir / "after-a.txt"));
  EXPECT_TRUE(pc::KeyAvailable());  // the snapshot, then the next key
  ASSERT_TRUE(fs::exists(dir / "after-a.png"));
  EXPECT_EQ(Row(Slurp(dir / "after-a.txt"), 0).substr(0, 5), "idle ");
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'b');
  PutText(0, 0, "got b");
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'c');  // a blocking read is idle at once
  EXPECT_EQ(Row(Slurp(dir / "after-b.txt"), 0).substr(0, 5), "got b");
  pc::Shutdown();
}

// --- End of the script ---

TEST(PcScriptEnd, PollingForeverEndsWithStatus3) {
  const ScratchFolder scratch(EnterFolder::No);
  const fs::path& dir = scratch.Path();
  pc::MachineConfig config;
  config.snapshots = true;
  config.snapshot_dir = dir.string();
  EXPECT_EXIT(
      {
        BootHeadless("key a\n", config);
        pc::ReadKeyStroke();
        PutText(0, 0, "polling");
        for (;;) pc::KeyAvailable();
      },
      testing::ExitedWithCode(3), "input script ended");
  EXPECT_EQ(Row(Slurp(dir / "end.txt"), 0).substr(0, 7), "polling");
  EXPECT_TRUE(fs::exists(dir / "end.png"));
}

TEST(PcScriptEnd, BlockingReadEndsWithStatus3) {
  // The first read takes the only key. The second has nothing left to wait for and would block
  // forever, so the run ends instead.
  EXPECT_EXIT(
      {
        BootHeadless("key a\n");
        pc::ReadKeyStroke();
        pc::ReadKeyStroke();
      },
      testing::ExitedWithCode(3), "input script ended");
  // Mouse polls end the run as key polls do, once the press and the release of the click are used
  // up.
  EXPECT_EXIT(
      {
        int x = 0;
        int y = 0;
        int b = 0;
        BootHeadless("click 1 1\n");
        pc::MouseReset();
        for (;;) pc::MouseGetState(x, y, b);
      },
      testing::ExitedWithCode(3), "input script ended");
  // Polls of a machine without a mouse driver count too.
  EXPECT_EXIT(
      {
        int x = 0;
        int y = 0;
        int b = 0;
        pc::MachineConfig config;
        config.mouse = false;
        BootHeadless("key a\n", config);
        for (;;) pc::MouseGetState(x, y, b);
      },
      testing::ExitedWithCode(3), "input script ended");
}

TEST(PcScriptEnd, PollsEndOnlyAfterASecondWithoutInput) {
  BootHeadless("key a\nwait 2000\n");
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'a');
  // Polls through the wait and a second after it: the run is still going.
  while (pc::NowMs() < 2900) {
    // The script's wait ends at about 2000 ms and the second without input at about 3000, so polls
    // up to 2900 must still return.
    EXPECT_FALSE(pc::KeyAvailable());
  }
  // The child goes on from the state reached above, so its polls soon pass the limit. The machine
  // of this process is untouched and is shut down below.
  EXPECT_EXIT(for (;;) pc::KeyAvailable(), testing::ExitedWithCode(3), "input script ended");
  pc::Shutdown();
}

TEST(PcScriptEnd, ProgramKeepsItsOwnStatus) {
  // The child ends by its own Exit, with the script's key still unread, and its status 7 must not
  // turn into the 3 of an ended script.
  EXPECT_EXIT(
      {
        BootHeadless("key a\n");
        pc::Exit(7);
      },
      testing::ExitedWithCode(7), "");
}

// --- Snapshot text ---

TEST(PcSnapshotText, CodePage437) {
  BootHeadless();
  // The length is given because the string holds a zero byte, which would otherwise end it. That
  // byte must come out as a space.
  PutText(0, 0, std::string("A\xC9\xCD\xBB\x01\x00\xFE\xE1", 8), 0x07);
  // The last cell of the screen, which shows that the text reaches column 80 of row 25.
  PutText(79, 24, "Z");
  const std::string s = pc::SnapshotText();
  EXPECT_TRUE(Row(s, 0).starts_with("A╔═╗☺ ■ß ")) << Row(s, 0);
  // Compares the last byte, which is enough because 'Z' is one byte in UTF-8.
  EXPECT_EQ(Row(s, 24).substr(Row(s, 24).size() - 1), "Z");
  int lines = 0;
  for (char c : s) lines += c == '\n';
  EXPECT_EQ(lines, 25);
  // Blank rows keep their 80 spaces; nothing is trimmed.
  EXPECT_EQ(Row(s, 3), std::string(80, ' '));
  pc::Shutdown();
}

TEST(PcSnapshotText, ProgramFontOnceLoaded) {
  BootHeadless();
  std::vector<uint8_t> glyphs(256 * 16, 0x55);
  pc::LoadUserFont(glyphs.data(), 16, 0, 256);
  EXPECT_EQ(pc::TheMachine().video.code_page, pc::TextCodePage::ProgramFont);
  EXPECT_EQ(pc::TheMachine().video.font[0x41 * 16], 0x55);
  // The registered code page, code page 437 where it has nothing else.
  PutText(0, 0, "\x80\x82\x8C\x94\x95\x9D\xE0\xE1\xC9x");
  EXPECT_TRUE(Row(pc::SnapshotText(), 0).starts_with("ÇéążĄŻαß╔x ")) << pc::SnapshotText();
  pc::SetVideoMode(pc::VideoMode::Text80x25);  // a mode set restores the card's font
  EXPECT_EQ(pc::TheMachine().video.code_page, pc::TextCodePage::Cp437);
  EXPECT_EQ(pc::TheMachine().video.font, pc::StandardFont());
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  EXPECT_EQ(pc::SnapshotText(), "graphics 640x480\n");
  pc::Shutdown();
}

TEST(PcSnapshotText, StandardFontIsCodePage437) {
  const auto& font = pc::StandardFont();
  // A character's 16 rows lie together, a byte a row with the leftmost pixel in bit 7. The left
  // half block 0xDD is therefore 0xF0 in each row.
  auto row = [&](uint8_t code, int r) { return font[code * 16 + r]; };
  // Full block, blank space, and the left half of the half-block.
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(row(0xDB, r), 0xFF);
    EXPECT_EQ(row(0x20, r), 0x00);
    EXPECT_EQ(row(0xDD, r), 0xF0);
  }
  int ink = 0;
  for (int r = 0; r < 16; ++r) ink += row('A', r) != 0;
  // Counts the rows with any pixel set, so that the check does not depend on the exact shape of
  // the letter.
  EXPECT_GT(ink, 5);
}

// --- Clock and speaker ---

TEST(PcClock, VirtualTimeAndWallClock) {
  pc::MachineConfig config;
  config.clock = "23:59:59";
  BootHeadless(kLongWait, config);
  EXPECT_EQ(pc::NowMs(), 0u);
  pc::DelayMs(1500);
  EXPECT_EQ(pc::NowMs(), 1500u);
  int h, m, s, hs;
  pc::WallTime(h, m, s, hs);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(hs, 50);
  // The time is the machine's: a copy of it taken now brings it back later.
  EXPECT_EQ(pc::TheMachine().clock.wall_start_s, 86399u);
  const pc::Machine copy = pc::TheMachine();
  pc::DelayMs(60000);
  pc::TheMachine() = copy;
  EXPECT_EQ(pc::NowMs(), 1500u);
  pc::WallTime(h, m, s, hs);
  EXPECT_EQ(m * 60 + s, 0);
  pc::Shutdown();
  EXPECT_EXIT(
      {
        pc::MachineConfig bad;
        bad.clock = "25:00:00";
        BootHeadless(kLongWait, bad);
      },
      testing::ExitedWithCode(2), "PC_CLOCK");
}

TEST(PcClock, IdlePollsSleepVirtually) {
  BootHeadless();
  for (int i = 0; i < 1000; ++i) pc::KeyAvailable();
  // After a few empty polls each one sleeps a millisecond.
  EXPECT_GE(pc::NowMs(), 950u);
  EXPECT_LE(pc::NowMs(), 1000u);
  pc::PushKey({'k', 0});
  const uint64_t t = pc::NowMs();
  EXPECT_TRUE(pc::KeyAvailable());
  // A poll that finds a key returns at once and takes no virtual time.
  EXPECT_EQ(pc::NowMs(), t);
  pc::Shutdown();
}

TEST(PcClock, PollsBetweenDelaysDoNotStretchThem) {
  BootHeadless("wait 100\nkey a\n" + std::string(kLongWait));
  // A pause made of 1 ms delays that looks for a key between them: the
  // delays keep their length, and the polls still let the script's key in.
  bool got_key = false;
  for (int i = 0; i < 500; ++i) {
    got_key = pc::KeyAvailable() || got_key;
    pc::DelayMs(1);
  }
  EXPECT_EQ(pc::NowMs(), 500u);
  EXPECT_TRUE(got_key);
  pc::Shutdown();
}

TEST(PcSpeaker, SoundLogLines) {
  const ScratchFolder scratch(EnterFolder::No);
  const fs::path& dir = scratch.Path();
  pc::MachineConfig config;
  config.sound_log = (dir / "sound.log").string();
  BootHeadless(kLongWait, config);
  pc::SpeakerOn(440);
  pc::DelayMs(100);
  pc::SpeakerOn(440);  // no change, no line
  pc::SpeakerOn(880);
  pc::DelayMs(50);
  pc::SpeakerOff();
  pc::SpeakerOff();
  pc::SpeakerOn(1000);
  pc::Shutdown();  // a speaker left on goes off
  EXPECT_EQ(Slurp(dir / "sound.log"), "0 440\n100 880\n150 0\n150 1000\n150 0\n");
}

// --- Printer ---

TEST(PcPrinter, PollsBetweenPrintedBytesDoNotSleep) {
  const ScratchFolder scratch(EnterFolder::No);
  pc::MachineConfig config;
  config.printer = (scratch.Path() / "OUT.PRN").string();
  BootHeadless(kLongWait, config);
  // Sixty bands of a dump, each followed by a look for Esc.
  for (int band = 0; band < 60; ++band) {
    for (int i = 0; i < 722; ++i) pc::PrinterWrite(0);
    EXPECT_FALSE(pc::KeyAvailable());
  }
  EXPECT_EQ(pc::NowMs(), 0u);
  pc::Shutdown();
}

TEST(PcPrinter, AppendsBytesToTheFileOnFirstUse) {
  const ScratchFolder scratch(EnterFolder::No);
  const fs::path& dir = scratch.Path();
  pc::MachineConfig config;
  config.printer = (dir / "OUT.PRN").string();
  BootHeadless(kLongWait, config);
  pc::Shutdown();
  EXPECT_FALSE(fs::exists(dir / "OUT.PRN")) << "opened only when a byte comes";
  { std::ofstream(dir / "OUT.PRN", std::ios::binary) << "old\n"; }
  BootHeadless(kLongWait, config);
  for (uint8_t b : {uint8_t('h'), uint8_t(0x1B), uint8_t(0x00), uint8_t('\n')})
    EXPECT_EQ(pc::PrinterWrite(b), 0x90);
  pc::Shutdown();
  EXPECT_EQ(Slurp(dir / "OUT.PRN"), std::string("old\nh\x1B", 6) + std::string(1, '\0') + "\n");
  EXPECT_FALSE(pc::TheMachine().printer.offline);
  config.printer = (dir / "no" / "such" / "dir" / "X.PRN").string();
  BootHeadless(kLongWait, config);
  EXPECT_EQ(pc::PrinterWrite('a'), 0x29);
  EXPECT_TRUE(pc::TheMachine().printer.offline);
  EXPECT_EQ(pc::TheMachine().printer.status, 0x29);
  pc::Shutdown();
}

// --- Video ---

TEST(PcVideo, ReadVideoByteByPlane) {
  BootHeadless();
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  const uint8_t colours[8] = {1, 2, 4, 8, 15, 0, 3, 5};
  // Fills pixels 8 to 15 of row 1. Eight pixels make a byte in a plane, so they are read back as
  // byte 80 + 1.
  for (int x = 0; x < 8; ++x) pc::TheMachine().video.pixels[640 + 8 + x] = colours[x];
  // Plane p collects bit p of each colour, the leftmost pixel in bit 7. Bit 0 of 1, 2, 4, 8, 15,
  // 0, 3, 5 is 1, 0, 0, 0, 1, 0, 1, 1, which is 0x8B.
  const uint8_t expected[4] = {0x8B, 0x4A, 0x29, 0x18};
  for (uint8_t plane = 0; plane < 4; ++plane) {
    // Port 0x3CE selects a register and 0x3CF holds its value; register 4 chooses the plane that a
    // read of video memory sees.
    pc::OutPort(0x3CE, 4);
    pc::OutPort(0x3CF, plane);
    EXPECT_EQ(pc::InPort(0x3CF), plane);
    EXPECT_EQ(pc::ReadVideoByte(80 + 1), expected[plane]) << int(plane);
    EXPECT_EQ(pc::ReadVideoByte(80), 0);
  }
  EXPECT_EQ(pc::ReadVideoByte(80 * 480), 0);  // past the screen
  pc::Shutdown();
}

TEST(PcVideo, PaletteAndColours) {
  EXPECT_EQ(pc::EgaColourRgb(0), 0x000000u);
  EXPECT_EQ(pc::EgaColourRgb(7), 0xAAAAAAu);
  // Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55. 20 is bit 2 and bit 4:
  // red 0xAA and green 0x55.
  EXPECT_EQ(pc::EgaColourRgb(20), 0xAA5500u);  // brown
  EXPECT_EQ(pc::EgaColourRgb(56), 0x555555u);
  EXPECT_EQ(pc::EgaColourRgb(63), 0xFFFFFFu);
  BootHeadless();
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  pc::Video& v = pc::TheMachine().video;
  EXPECT_EQ(v.palette, pc::kDefaultPalette);
  v.pixels[0] = 6;
  v.palette[6] = 4;  // changing a register changes the shown colour, not the pixel
  pc::Frame f;
  pc::RenderFrame(pc::TheMachine(), pc::Overlay::None, false, f);
  EXPECT_EQ(f.rgb[0], 0xAA0000u);
  EXPECT_EQ(v.pixels[0], 6);
  pc::SetVideoMode(pc::VideoMode::Text80x25);
  PutText(0, 0, " ", 0xF0);  // bit 7: bright background, no blinking
  pc::RenderFrame(pc::TheMachine(), pc::Overlay::None, false, f);
  EXPECT_EQ(f.width, 640);
  EXPECT_EQ(f.height, 400);
  EXPECT_EQ(f.rgb[0], 0xFFFFFFu);
  pc::Shutdown();
}

TEST(PcVideo, ScaleFrameTakesTheNearestPixel) {
  pc::Frame f;
  f.width = 2;
  f.height = 2;
  f.rgb = {1, 2, 3, 4};
  std::vector<uint32_t> out(5 * 3, 0);
  pc::ScaleFrame(f, out.data(), 5, 4, 3);  // pitch 5: the last column stays untouched
  // Each target pixel takes source column x * 2 / 4 and row y * 2 / 3, rounded down: columns 0, 0,
  // 1, 1 and rows 0, 0, 1. The first source row is therefore drawn twice.
  EXPECT_EQ(out, (std::vector<uint32_t>{1, 1, 2, 2, 0, 1, 1, 2, 2, 0, 3, 3, 4, 4, 0}));
}

}  // namespace
