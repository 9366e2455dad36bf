// The printer-file renderer on small streams of both kinds.
#include <gtest/gtest.h>

#include <string>

#include "tools/printview/printview.h"

using printview::TPage;
using printview::TPageKind;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const std::string kEsc = "\x1b";

// Two bands of a dump: 4 columns, then 2; line spacing 24/216 inch.
const std::string kDump = "\n" + kEsc + "3" + std::string(1, 24) + kEsc + "*" +
                          std::string("\x05\x04\x00", 3) + "\x80\x01\xff" + std::string(1, 0) +
                          "\r\n" + kEsc + "*" + std::string("\x05\x02\x00", 3) + "\x80" +
                          std::string(1, 0) + "\r\n" + kEsc + "2\r\n";

// A sheet: a line, a circle, a white patch and two letters at the pen.
const std::string kSheet = kEsc + "E" + kEsc + "%0BSP1PU 1000,1000,PD 2000,1000PU 5000,5000CI500" +
                           "PW0.1PU 3000,3000WG 30,0,360" + "SP0PU 4950,4950Rr 100,100" + kEsc +
                           "%1AAB" + kEsc + "*c50G" + kEsc + "*c300a150B" + kEsc + "*c2P" + kEsc +
                           "9" + kEsc + "E";

bool Black(const TPage& p, int x, int y) { return p.At(x, y) == 0; }

int Ink(const TPage& p, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += p.At(x, y) != 255;
  return n;
}

TEST(PrintView, DumpBandsArePixels) {
  const auto pages = printview::RenderPrinterStream(Bytes(kDump));
  ASSERT_EQ(pages.size(), 1u);
  const TPage& p = pages[0];
  EXPECT_EQ(p.kind, TPageKind::Dump);
  EXPECT_EQ(p.width, 4);
  // The line feed before the dump's line spacing is paper feed; the bands
  // are 8 dots apart.
  EXPECT_TRUE(Black(p, 0, 0));
  EXPECT_FALSE(Black(p, 0, 1));
  EXPECT_TRUE(Black(p, 1, 7));
  EXPECT_FALSE(Black(p, 1, 0));
  for (int y = 0; y < 8; ++y) EXPECT_TRUE(Black(p, 2, y)) << y;
  EXPECT_EQ(Ink(p, 3, 0, 3, p.height - 1), 0);
  EXPECT_TRUE(Black(p, 0, 8));
  EXPECT_FALSE(Black(p, 1, 8));
  EXPECT_EQ(p.height, 16);
}

TEST(PrintView, SheetFiguresAreLinesAndTextAtThePen) {
  const auto pages = printview::RenderPrinterStream(Bytes(kSheet));
  ASSERT_EQ(pages.size(), 1u);
  const TPage& p = pages[0];
  EXPECT_EQ(p.kind, TPageKind::Sheet);
  ASSERT_EQ(p.width, printview::kSheetWidth);
  // y upwards, 10 units a pixel: the line from x 100 to 200 on row 1087.
  for (int x = 100; x <= 200; x += 10) EXPECT_TRUE(Black(p, x, 1087)) << x;
  EXPECT_FALSE(Black(p, 210, 1087));
  // The circle of radius 50 pixels about (500, 687); the disc at (300, 887).
  EXPECT_TRUE(Black(p, 550, 687));
  EXPECT_TRUE(Black(p, 500, 637));
  EXPECT_FALSE(Black(p, 500, 660));
  EXPECT_TRUE(Black(p, 300, 887));
  EXPECT_TRUE(Black(p, 302, 885));
  // "AB" on the white patch from the pen (495, 692) on; then the grey box.
  EXPECT_GT(Ink(p, 495, 685, 510, 692), 10);
  EXPECT_EQ(p.At(520, 700), 128);
}

TEST(PrintView, OneFileWithBothKindsAndEmptySheets) {
  const auto pages =
      printview::RenderPrinterStream(Bytes(kEsc + "E" + kDump + kSheet + kEsc + "E" + kDump));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].kind, TPageKind::Dump);
  EXPECT_EQ(pages[1].kind, TPageKind::Sheet);
  EXPECT_EQ(pages[2].kind, TPageKind::Dump);
  EXPECT_TRUE(printview::RenderPrinterStream({}).empty());
}

}  // namespace
