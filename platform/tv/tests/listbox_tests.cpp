/*
 * Drives list boxes in a dialog with scripted keys and mouse events, then checks which item has
 * the focus. The tests follow one pattern: BootWith loads a script ending in Alt+X, the app is
 * initialised, a ListDialog holding the list goes on the desktop, and Run plays the script.
 * Results are read after Run but before Done, while the views still exist. The string collections
 * are freed by the tests themselves, after Done.
 */
#include <gtest/gtest.h>

#include "tvtest.h"

using namespace tvtest;

namespace {
// The insertion order is deliberately not the sorted one. The focus numbers expected below are
// indexes into the sorted order, so adding or renaming a string shifts them.
TStringCollection* Names() {
  auto* c = new TStringCollection(10, 5);
  for (const char* s : {"Charlie", "alpha", "Bravo", "Beta", "Delta", "Echo"}) c->Insert(NewStr(s));
  return c;  // sorted: Beta Bravo Charlie Delta Echo alpha
}

// A dialog that counts cmListItemSelected broadcasts.
class ListDialog : public TDialog {
 public:
  using TDialog::TDialog;
  int selected = 0;
  void HandleEvent(TEvent& e) override {
    TDialog::HandleEvent(e);
    // The base class handles the event first, so a broadcast is counted only if it is still
    // uncleared at this point.
    if (e.What == evBroadcast && e.Command == cmListItemSelected) {
      ++selected;
      ClearEvent(e);
    }
  }
};
}  // namespace

TEST(ListBox, IncrementalSearchThroughCompare) {
  struct Case {
    const char* keys;
    int focused;
  };
  // For the third case, "Be" finds Beta at 0, Backspace cuts the search text to "B", and "r" makes
  // it "Br", which finds Bravo at 1.
  const Case cases[] = {
      {"type Br\n", 1},  // Bravo
      {"type B\n", 0},   // Beta
      {"type Be\nkey Backspace\ntype r\n", 1},
      {"type Ch\n", 2},
      {"type Cz\n", 2},                 // no match: stays on Charlie
      {"type a\n", 5},                  // lower case sorts after the capitals
      {"type E\nkey Up\ntype D\n", 3},  // moving resets the search
  };
  for (const Case& c : cases) {
    BootWith(std::string(c.keys) + "key Alt+X\n");
    TApplication app;
    app.Init();
    auto* d = new ListDialog(TRect(10, 2, 40, 16), "L");
    auto* bar = new TScrollBar(TRect(20, 2, 21, 10));
    d->Insert(bar);
    auto* list = new TSortedListBox(TRect(2, 2, 20, 10), 1, bar);
    d->Insert(list);
    TStringCollection* names = Names();
    list->NewList(names);
    d->SelectNext(false);
    list->Select();
    Desktop->Insert(d);
    app.Run();
    EXPECT_EQ(list->Focused, c.focused) << c.keys;
    // The scroll bar must follow the focus, also when the search moves it.
    EXPECT_EQ(bar->Value, c.focused) << c.keys;
    app.Done();
    names->Free();
  }
}

TEST(ListBox, SpaceAndDoubleClickSelectAndDataHoldsListAndFocus) {
  BootWith("key Down\nkey Space\nclick " + CellPx(14, 6) + "\nclick " + CellPx(14, 6) +
           "\nkey Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new ListDialog(TRect(10, 2, 40, 16), "L");
  auto* list = new TListBox(TRect(2, 2, 20, 10), 1, nullptr);
  d->Insert(list);
  TStringCollection* names = Names();
  list->NewList(names);
  Desktop->Insert(d);
  app.Run();
  // Space accounts for one broadcast and the two clicks on the same cell, taken as a double click,
  // for the other; Down sends none.
  EXPECT_EQ(d->selected, 2);
  // Dialog (10, 2) on the desktop: screen row 6 is list row 1... row 6 - 3 - 2 = 1.
  EXPECT_EQ(list->Focused, 1);
  TListBoxRec rec;
  ASSERT_EQ(list->DataSize(), sizeof rec);
  list->GetData(&rec);
  EXPECT_EQ(rec.List, names);
  EXPECT_EQ(rec.Selection, 1);
  // The second argument caps the length: "Beta" cut to 3 characters.
  EXPECT_EQ(list->GetText(0, 3), "Bet");
  app.Done();
  names->Free();
}

TEST(ListBox, MouseDragAndKeysMoveTheFocusAndScrollItIntoView) {
  // The list shows screen rows 5..12; dragged down over it, then held below it.
  const std::string press = "mouse " + CellPx(14, 5) + " left\nmouse " + CellPx(14, 6) + " left\n";
  std::string nine_down;
  for (int i = 0; i < 9; ++i) nine_down += "key Down\n";
  struct Case {
    std::string script;
    int focused, top;
  };
  // The list is 8 rows high and holds 12 items, so the last item in view means a top of 12 - 8 =
  // 4. After nine Down keys item 9 is on the bottom row, giving a top of 9 - 7 = 2.
  const Case cases[] = {
      {press + "mouse " + CellPx(14, 8) + " left\nmouse " + CellPx(14, 8) + "\n", 3, 0},
      {press + "mouse " + CellPx(14, 14) + " left\nwait 1000\nmouse " + CellPx(14, 14) + "\n", 11,
       4},
      {press + "mouse " + CellPx(14, 3) + " left\nwait 1000\nmouse " + CellPx(14, 3) + "\n", 0, 0},
      {nine_down, 9, 2},  // past the bottom row: it becomes the bottom row
      {nine_down + "key Up\nkey Up\nkey Up\n", 6, 2},
  };
  const char* const items[] = {"A0", "A1", "A2", "A3", "A4", "A5",
                               "A6", "A7", "A8", "A9", "B0", "B1"};
  for (const Case& c : cases) {
    BootWith(c.script + "key Alt+X\n");
    TApplication app;
    app.Init();
    auto* d = new ListDialog(TRect(10, 2, 40, 16), "L");
    auto* bar = new TScrollBar(TRect(20, 2, 21, 10));
    d->Insert(bar);
    auto* list = new TListBox(TRect(2, 2, 20, 10), 1, bar);
    d->Insert(list);
    auto* names = new TStringCollection(20, 5);
    for (const char* s : items) names->Insert(NewStr(s));
    list->NewList(names);
    Desktop->Insert(d);
    app.Run();
    EXPECT_EQ(list->Focused, c.focused) << c.script;
    EXPECT_EQ(bar->Value, c.focused) << c.script;
    EXPECT_EQ(list->TopItem, c.top) << c.script;
    // The list starts at screen column 10 + 2 = 12 and its text one column further, at 13.
    EXPECT_EQ(Row(5).substr(13, 2), items[c.top]) << c.script;
    EXPECT_EQ(Row(5 + c.focused - c.top).substr(13, 2), items[c.focused]) << c.script;
    EXPECT_EQ(d->selected, 0) << c.script;
    app.Done();
    names->Free();
  }
}

// The search uses the collection's own Compare: here one that ignores the
// case of ASCII letters, as the programs' record lists do.
TEST(ListBox, SearchFollowsACaseFoldingCompare) {
  class FoldedNames : public TStringCollection {
   public:
    using TStringCollection::TStringCollection;
    int Compare(void* a, void* b) override {
      // Folding works on copies, so the stored strings keep their case. Characters sit at 1 to
      // len, which is why the loops start at 1.
      ShortString x = *static_cast<ShortString*>(a), y = *static_cast<ShortString*>(b);
      for (int i = 1; i <= x.len; ++i) x[i] = UpCaseAscii(x[i]);
      for (int i = 1; i <= y.len; ++i) y[i] = UpCaseAscii(y[i]);
      return TStringCollection::Compare(&x, &y);
    }
  };
  BootWith("type cu\nkey Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new ListDialog(TRect(10, 2, 40, 16), "L");
  auto* list = new TSortedListBox(TRect(2, 2, 20, 10), 1, nullptr);
  d->Insert(list);
  auto* names = new FoldedNames(10, 5);
  for (const char* s : {"Au - z\x8foto", "Cu", "ag", "CsCl", "NaCl"}) names->Insert(NewStr(s));
  list->NewList(names);  // ag Au CsCl Cu NaCl
  d->SelectNext(false);
  Desktop->Insert(d);
  app.Run();
  // "cu" folds to "CU" and matches Cu at 3. With the plain byte order "ag" would come last and
  // "cu" would match nothing.
  EXPECT_EQ(list->Focused, 3);
  app.Done();
  names->Free();
}
