#include "platform/graph/graph.h"

#include <gtest/gtest.h>

#include "platform/pc/pc.h"

TEST(Graph, Smoke) {
  pc::MachineConfig cfg;
  cfg.display = pc::Display::Headless;
  pc::Boot(cfg);
  int d = Detect, m = 0;
  RegisterBGIdriver(EgaVgaDriverData);
  InitGraph(d, m, "");
  EXPECT_EQ(GraphResult(), grOk);
  Line(0, 0, 10, 0);
  EXPECT_EQ(GetPixel(10, 0), 15);
  CloseGraph();
}
