// Texts drawn in graphics as the snapshot's text lists them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/pc/pc.h"
#include "tests/support/codepage.h"

namespace {

using pc::TextCodePage;

// Edges are inclusive pixels: three characters 8 wide starting at x 10 end at 10 + 24 - 1 = 33.
void Text(int x1, int y1, int x2, int y2, uint8_t color, std::string_view codes,
          TextCodePage code_page = TextCodePage::Cp437) {
  pc::NoteGraphicsText(x1, y1, x2, y2, color, codes, code_page);
}

}  // namespace

// Each case runs on its own freshly booted machine, makes its reports through the draw function,
// and then has the whole snapshot compared, so a missing or extra text line fails too.
TEST(PcGraphicsTexts, KeptUntilPaintedOverInDrawingOrder) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    const char* lines;  // after "graphics 640x480\n"
  };
  const Case cases[] = {
      {"two texts in drawing order",
       [] {
         // The lower text is reported first and must be listed first: the order is that of
         // drawing, not of position.
         Text(100, 50, 131, 57, 14, "Last");
         Text(10, 20, 33, 27, 3, "abc");
       },
       "100 50 14 Last\n10 20 3 abc\n"},
      {"a box over the whole text drops it",
       [] {
         Text(10, 20, 33, 27, 3, "abc");
         Text(10, 40, 33, 47, 3, "def");
         pc::NotePaintedOver(0, 15, 40, 30);
       },
       "10 40 3 def\n"},
      {"a box over a part keeps it",
       [] {
         Text(10, 20, 33, 27, 3, "abc");
         // This box covers just the 8 pixels of the "a". A painted box drops a text only if it
         // encloses the whole rectangle.
         pc::NotePaintedOver(10, 20, 17, 27);
       },
       "10 20 3 abc\n"},
      {"a text over another in part drops it",
       [] {
         Text(10, 20, 33, 27, 3, "abc");
         // Columns 30..33 and rows 24..27 are shared. For a new text, unlike a box, any overlap
         // drops the old one.
         Text(30, 24, 37, 31, 5, "x");
       },
       "30 24 5 x\n"},
      {"a text going on where the last one ends extends it",
       [] {
         // Joining needs the next text to start at the last x2 + 1, here 17 + 1 = 18, with equal
         // rows, colour and code page. Each later call breaks one of these.
         Text(10, 20, 17, 27, 3, "a");
         Text(18, 20, 25, 27, 3, "b");
         Text(26, 20, 33, 27, 4, "c");  // another colour
         Text(35, 20, 42, 27, 4, "d");  // a gap
         Text(43, 21, 50, 28, 4, "e");  // other rows
       },
       "10 20 3 ab\n26 20 4 c\n35 20 4 d\n43 21 4 e\n"},
      {"an inverted box shows the texts inside in the other colour",
       [] {
         Text(10, 20, 33, 27, 11, "abc");
         Text(10, 40, 33, 47, 11, "def");
         // Inverting maps a colour to 15 minus itself, so 11 becomes 4. The text at rows 40..47
         // lies outside and keeps 11.
         pc::NoteInverted(0, 15, 40, 30);
       },
       "10 20 4 abc\n10 40 11 def\n"},
      {"the programs' code page and code page 437",
       [] {
         Text(0, 0, 39, 15, 15, "\x82\x8F\x98", TextCodePage::ProgramFont);
         // Byte 0x8F is in both texts and must read ł in the first and Å here.
         Text(0, 20, 23, 27, 15, "\x8F\xE9\x18");
       },
       "0 0 15 0\u0305łŁ\n0 20 15 ÅΘ↑\n"},
      {"a mode set clears them",
       [] {
         Text(10, 20, 33, 27, 3, "abc");
         // The mode is the one already set, which shows that setting it again still clears the
         // list.
         pc::SetVideoMode(pc::VideoMode::Vga640x480);
       },
       ""},
  };
  // The programs' code page as registered: Polish letters and a barred 0.
  pc::CodePage page = PolishTestCodePage();
  // One byte may stand for two code points, here a 0 and a combining overline.
  page[0x82] = {U'0', U'\u0305'};
  for (const Case& c : cases) {
    pc::MachineConfig config;
    config.program_code_page = page;
    config.display = pc::Display::Headless;
    config.input_text = "wait 100000\n";
    pc::Boot(config);
    // This has to come before the drawing, since a mode set empties the text list.
    pc::SetVideoMode(pc::VideoMode::Vga640x480);
    c.draw();
    EXPECT_EQ(pc::SnapshotText(), std::string("graphics 640x480\n") + c.lines) << c.what;
    pc::Shutdown();
  }
}
