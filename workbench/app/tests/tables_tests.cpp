#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "wbapptest.h"
#include "workbench/app/tables.h"

using namespace wbapptest;

namespace {

// Writes table 1's file with the given lines, each ended by CR LF.
void WriteTable(const std::vector<std::string>& lines) {
  std::ofstream out(std::string(TableFileNames[0].view()), std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}

// A window of table 1 at a known place: the viewer's text starts at screen
// column 1, row 2 (the desktop begins on row 1).
TTableWindow* OpenAt(int width = 40, int height = 12) {
  auto* w = new TTableWindow(TRect(0, 0, width, height), 1);
  Desktop->Insert(w);
  return w;
}

class Tables : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    BootWith("");
    app.Init();
  }
  void TearDown() override {
    app.Done();
    ScratchDir::TearDown();
  }
  TApplication app;
};

}  // namespace

TEST_F(Tables, ReadsAtMostOneHundredLinesCutTo255Characters) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i) lines.push_back("line " + std::to_string(i));
  lines[3] = "";
  lines[5] = std::string(300, 'x');
  WriteTable(lines);
  TTableLines t;
  ReadTableFile(1, t);
  ASSERT_EQ(t.Count, 100);
  EXPECT_EQ(t.Lines[0]->view(), "line 0");
  EXPECT_EQ(t.Lines[3], nullptr);  // an empty line is nil
  EXPECT_EQ(t.Lines[5]->view(), std::string(255, 'x'));
  // The rest of the long line is not taken for a line of its own.
  EXPECT_EQ(t.Lines[6]->view(), "line 6");
  EXPECT_EQ(t.Lines[99]->view(), "line 99");
  int32_t before = MemAvail();
  FreeTableLines(t);
  EXPECT_EQ(t.Count, 0);
  EXPECT_GT(MemAvail(), before);
}

TEST_F(Tables, ColourLinesCarryTheirAttribute) {
  WriteTable({"#031white on blue", "plain text", "#03", "#0x1 not a number", "", "#255x"});
  TTableWindow* w = OpenAt();
  uint8_t normal = AttrAt(1, 3);
  EXPECT_EQ(Cells(1, 2, 14), "white on blue ");
  EXPECT_EQ(AttrAt(1, 2), 31);
  EXPECT_EQ(AttrAt(14, 2), normal);  // the rest of the row in the normal colour
  EXPECT_EQ(Cells(1, 3, 11), "plain text ");
  EXPECT_EQ(Cells(1, 4, 5), "     ");  // a '#' line of four characters or fewer
  // An attribute field that is no number: the text in the normal colour.
  EXPECT_EQ(Cells(1, 5, 13), " not a number");
  EXPECT_EQ(AttrAt(1, 5), normal);
  EXPECT_EQ(Cells(1, 6, 5), "     ");
  EXPECT_EQ(Cells(1, 7, 2), "x ");
  EXPECT_EQ(AttrAt(1, 7), 255);
  w->Free();
}

TEST_F(Tables, ScrollsOverOneHundredTwentyEightColumns) {
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "col" + std::to_string(i) + "___";
  WriteTable({wide, "second"});
  TTableWindow* w = OpenAt();
  auto* viewer = dynamic_cast<TTableViewer*>(w->Current);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Limit, (TPoint{128, 2}));
  EXPECT_EQ(viewer->GrowMode, gfGrowHiX | gfGrowHiY);
  EXPECT_TRUE(viewer->Options & ofFramed);
  viewer->ScrollTo(500, 0);
  EXPECT_EQ(viewer->Delta.X, 128 - viewer->Size.X);
  viewer->ScrollTo(7, 0);
  viewer->DrawView();
  EXPECT_EQ(Cells(1, 2, 5), wide.substr(7, 5));
  w->Free();
}

TEST_F(Tables, TwoWindowsOfOneTableHoldTheirOwnLines) {
  WriteTable({"first line", "second line"});
  TTableWindow* a = OpenAt();
  TTableWindow* b = new TTableWindow(TRect(40, 0, 80, 12), 1);
  Desktop->Insert(b);
  ASSERT_NE(a->Lines.Lines[0], b->Lines.Lines[0]);
  int32_t with_both = MemAvail();
  a->Free();
  EXPECT_GT(MemAvail(), with_both);
  // The window left open still shows its table.
  b->DrawView();
  EXPECT_EQ(Cells(41, 2, 10), "first line");
  EXPECT_EQ(Cells(41, 3, 11), "second line");
  b->Free();
}

TEST_F(Tables, OpenTableWindowPlacesEachWindowOnTheDesktop) {
  WriteTable({"x"});
  for (int i = 0; i < 5; ++i) {
    OpenTableWindow(cmTableSystems);
    auto* w = dynamic_cast<TTableWindow*>(Desktop->First());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CurrentTable, 1);
    EXPECT_EQ(w->Number, 1);
    EXPECT_EQ(w->Title, "Uklady.TBL");
    TRect r = w->GetBounds();
    EXPECT_EQ(r.B.X - r.A.X, 24);
    EXPECT_EQ(r.B.Y - r.A.Y, 7);
    EXPECT_TRUE(r.A.X >= 0 && r.A.X < 55 && r.A.Y >= 0 && r.A.Y < 16);
  }
}
