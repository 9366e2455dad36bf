#include <gtest/gtest.h>

#include "tvtest.h"

using namespace tvtest;

TEST(App, InitDrawsDesktopMenuBarAndStatusLine) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  // Desktop pattern in palette colour 1.
  EXPECT_EQ(CharAt(10, 10), 0xB1);
  EXPECT_EQ(AttrAt(10, 10), 0x71);
  // Menu bar and status line: black on light grey, hot letters red.
  EXPECT_EQ(AttrAt(40, 0), 0x70);
  EXPECT_EQ(Row(24).substr(0, 13), " Alt-X Exit  ");
  EXPECT_EQ(AttrAt(1, 24), 0x74);
  EXPECT_EQ(AttrAt(7, 24), 0x70);
  app.Run();
  app.Done();
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(Desktop, nullptr);
}
