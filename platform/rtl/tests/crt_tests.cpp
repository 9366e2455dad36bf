/*
 * Drives the Crt calls against a headless machine and checks them by reading that machine's text
 * memory, speaker, clock and log files. The fixture boots the machine in SetUp with printer and
 * sound log in the scratch folder, and shuts it down before the folder is torn down. Tests that
 * read a log or printer file call Shutdown themselves first, so TearDown then calls it a second
 * time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/pc.h"
#include "platform/rtl/crt.h"
#include "tests/support/scratch.h"

namespace {

class Crt : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    pc::MachineConfig config;
    config.display = pc::Display::Headless;
    config.printer = (dir_ / "LPT1.PRN").string();
    config.sound_log = (dir_ / "sound.log").string();
    config.input_text = "wait 100000\n";  // keeps a run without keys from ending
    pc::Boot(config);
    // TextAttr is a global, so a test that changes colours would otherwise pass them on to the
    // next one.
    TextAttr = LightGray;
  }
  void TearDown() override {
    pc::Shutdown();
    ScratchDir::TearDown();
  }
  static std::string Row(int row) {
    std::string s;
    for (int col = 0; col < pc::kTextCols; ++col)
      s += char(pc::TheMachine().video.text[size_t(row * 80 + col) * 2]);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is "".
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  static uint8_t Attr(int col, int row) {
    // A cell is two bytes, the character and then its attribute, hence the + 1.
    return pc::TheMachine().video.text[size_t(row * 80 + col) * 2 + 1];
  }
};

}  // namespace

TEST_F(Crt, ReadKeyGivesZeroThenTheScanCode) {
  pc::PushKey({0, 0x48});  // Up
  pc::PushKey({'a', 0x1E});
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());  // still there: nothing was taken
  EXPECT_EQ(pc::PeekKey().scan, 0x48);
  EXPECT_EQ(ReadKey(), '\0');
  EXPECT_TRUE(KeyPressed());  // the scan code waits
  EXPECT_EQ(ReadKey(), '\x48');
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_FALSE(KeyPressed());
}

TEST_F(Crt, WritesAtTheCursorAndScrollsAtTheLastRow) {
  TextBackground(Blue);
  TextColor(Yellow);
  EXPECT_EQ(TextAttr, 0x1E);
  ClrScr();
  EXPECT_EQ(Attr(40, 12), 0x1E);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  Write(Output, "top");
  GotoXY(1, 24);
  WriteLn(Output, "row 24");
  Write(Output, "row 25\r\nlast");
  EXPECT_EQ(Row(0), "");  // "top" scrolled away
  EXPECT_EQ(Row(22), "row 24");
  EXPECT_EQ(Row(23), "row 25");
  EXPECT_EQ(Row(24), "last");
  EXPECT_EQ(Attr(70, 24), 0x1E);  // the new row is blank in TextAttr
  EXPECT_EQ(WhereX(), 5);
  EXPECT_EQ(WhereY(), 25);
  // Column 80 wraps; BS steps back without erasing; CR returns.
  GotoXY(79, 10);
  Write(Output, "ABC");
  EXPECT_EQ(Row(9).substr(78), "AB");
  EXPECT_EQ(Row(10), "C");
  // The cursor stands at column 2 after "C". The first BS goes to column 1 and the second stays
  // there; X replaces C, CR returns, and Y replaces X.
  Write(Output, "\b\bX\rY");
  EXPECT_EQ(Row(10), "Y");
  EXPECT_EQ(WhereX(), 2);
  GotoXY(81, 1);  // ignored
  EXPECT_EQ(WhereY(), 11);
  TextColor(Red + Blink);
  // Red (0x04) and the blink bit (0x80) join the blue background set earlier (0x10).
  EXPECT_EQ(TextAttr, 0x94);
}

TEST_F(Crt, BellIsAShortToneAndDelayPassesTime) {
  uint64_t t0 = pc::NowMs();
  Write(Output, "\a");
  EXPECT_EQ(pc::TheMachine().speaker.freq_hz, 0);
  Delay(250);
  // 250 ms come from Delay, so the bell itself has to take at least 100 ms.
  EXPECT_GE(pc::NowMs() - t0, 350u);
  Sound(440);
  EXPECT_EQ(pc::TheMachine().speaker.freq_hz, 440);
  NoSound();
  pc::Shutdown();
  std::string log = Get("sound.log");
  EXPECT_NE(log.find(" 800"), std::string::npos) << log;
  EXPECT_NE(log.find(" 440"), std::string::npos) << log;
}

TEST_F(Crt, LstSendsBytesToThePrinter) {
  // The literal is split because "\x1BE" would be read as one longer hex escape.
  WriteLn(Lst,
          "\x1B"
          "E",
          12);
  Write(Lst, "x");
  pc::Shutdown();
  EXPECT_EQ(Get("LPT1.PRN"),
            "\x1B"
            "E12\r\nx");
}

TEST_F(Crt, PrinterFailureIsError160) {
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.printer = (dir_ / "no" / "such" / "LPT1.PRN").string();
  // Boots again over the fixture's machine, this time with a printer path whose folders do not
  // exist.
  pc::Boot(config);
  IOChecksOff off;
  Write(Lst, "x");
  EXPECT_EQ(IOResult(), 160);
}
