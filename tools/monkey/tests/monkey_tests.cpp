#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/pc/script.h"
#include "tests/support/codepage.h"
#include "tools/monkey/monkey.h"

namespace {

// The script's events; the machine holds the code page typed letters follow.
std::vector<pc::ScriptEvent> Parse(const std::string& script) {
  pc::MachineConfig config;
  config.program_code_page = PolishTestCodePage();
  config.program_name = "monkey_tests";
  config.display = pc::Display::Headless;
  config.input_text = "wait 1\n";
  pc::Boot(config);
  std::vector<pc::ScriptEvent> events;
  pc::ScriptError error;
  EXPECT_TRUE(pc::ParseScript(script, events, error)) << error.line << ": " << error.message;
  pc::Shutdown();
  return events;
}

int Lines(const std::string& script) { return int(std::count(script.begin(), script.end(), '\n')); }

}  // namespace

TEST(Monkey, ASeedAlwaysGivesTheSameScript) {
  EXPECT_EQ(MonkeyScript(7, 500), MonkeyScript(7, 500));
  EXPECT_NE(MonkeyScript(7, 500), MonkeyScript(8, 500));
  // A comment line, then one line an event.
  EXPECT_EQ(Lines(MonkeyScript(7, 500)), 501);
  EXPECT_EQ(Lines(MonkeyScript(7, 0)), 1);
}

// Every line parses; the scripts hold every kind of input asked for, and
// never a key or click that quits a program.
TEST(Monkey, ScriptsParseAndNeverQuit) {
  std::set<std::pair<int, int>> keys;  // (character, scan)
  int moves = 0, clicks = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    for (const pc::ScriptEvent& ev : Parse(MonkeyScript(seed, 2000))) {
      if (ev.kind == pc::ScriptEvent::Kind::Key) {
        keys.insert({ev.key.ch, ev.key.scan});
        continue;
      }
      ASSERT_EQ(ev.kind, pc::ScriptEvent::Kind::Mouse);
      EXPECT_TRUE(ev.x >= 0 && ev.x < 640 && ev.y >= 0 && ev.y < 480) << ev.x << " " << ev.y;
      if (ev.buttons) {
        ++clicks;
        // The status line's "Alt-W Wyjście" in text-mode pixels, and below it.
        EXPECT_FALSE(ev.x < 128 && ev.y >= 384) << ev.x << " " << ev.y;
      } else {
        ++moves;
      }
    }
  }
  const std::pair<int, int> quits[] = {{0, 0x11}, {0, 0x2D}, {0, 0x15}, {'y', 0x15}, {'Y', 0x15}};
  for (auto quit : quits) EXPECT_FALSE(keys.count(quit)) << quit.first << " " << quit.second;
  const std::pair<int, int> wanted[] = {
      {'a', 0x1E},  {'Z', 0x2C},  {'7', 0x08},  {'?', 0x35},
      {0x8F, 0},                                               // printable, a Polish letter
      {0x0D, 0x1C}, {0x1B, 0x01}, {0x09, 0x0F}, {0x08, 0x0E},  // Enter Esc Tab Backspace
      {0, 0x53},    {0, 0x48},    {0, 0x50},    {0, 0x4B},
      {0, 0x4D},                                            // Del, the arrows
      {0, 0x3B},    {0, 0x44},    {0, 0x1E},    {0, 0x2C},  // F1 F10 Alt+A Alt+Z
  };
  for (auto key : wanted) EXPECT_TRUE(keys.count(key)) << key.first << " " << key.second;
  EXPECT_GT(moves, 0);
  EXPECT_GT(clicks, 0);
}
