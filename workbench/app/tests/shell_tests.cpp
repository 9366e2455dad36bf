/*
 * Tests the application shell on a simulated machine: the clock and memory views, the start-up
 * defaults, the title screen, the menus and the dispatch of commands. Checks read characters and
 * attributes straight from the text screen, and marks poked into it reveal whether a view has
 * redrawn. The ShellApp fixture prepares data files, keys and global records before it initialises
 * the application, then sends commands through HandleEvent as a menu would. The heap budget and
 * the pending-record flag are global, so the fixture sets them back between tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"
#include "substdb/celldata.h"
#include "wbapptest.h"
#include "workbench/app/calculations.h"
#include "workbench/app/shell.h"
#include "workbench/app/tables.h"
#include "workbench/engine/current.h"

using namespace wbapptest;

namespace {

// The top-right 9 columns, as the application places its clock.
TRect ClockBounds(const TRect& extent) {
  // On an 80 by 25 screen this gives (71, 0) to (80, 1); the right and bottom edges are exclusive.
  TRect r = extent;
  r.A.X = r.B.X - 9;
  r.B.Y = r.A.Y + 1;
  return r;
}

// The 9 columns of the bottom row that end one column before the edge.
TRect MemoryBounds(const TRect& extent) {
  TRect r = extent;
  // The right edge moves first because the left edge is measured from it: 80 becomes 79, and 79 -
  // 9 = 70.
  r.B.X -= 1;
  r.A.X = r.B.X - 9;
  r.A.Y = r.B.Y - 1;
  return r;
}

}  // namespace

TEST(Shell, TwoDigitTextPadsToTwoDigits) {
  const struct {
    Word n;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {59, "59"}, {100, "100"}, {65535, "65535"}};
  // Two digits are a minimum and not a limit: 7 gains a zero, while 100 and 65535 come through
  // uncut.
  for (const auto& c : cases) EXPECT_EQ(TwoDigitText(c.n), c.text) << c.n;
  TTimeView clock(TRect(0, 0, 9, 1));
  EXPECT_EQ(clock.FormatTime(9, 5, 30), "09:05:30");
  EXPECT_EQ(clock.FormatTime(23, 59, 0), "23:59:00");
}

TEST(Shell, ClockDrawsAtFirstUpdateAndAtEveryNewSecond) {
  // Starts two seconds before midnight, so a few short delays reach the change from 59 to 0.
  BootWith("", "23:59:58");
  TApplication app;
  app.Init();
  auto* clock = new TTimeView(ClockBounds(app.GetExtent()));
  // No real time field equals 0xFFFF, so the first Update finds a difference and draws.
  for (Word w : clock->LastTime) EXPECT_EQ(w, 0xFFFF);
  app.Insert(clock);

  clock->Update();
  // The time takes eight characters and the view nine columns, which leaves a blank at the end.
  EXPECT_EQ(Cells(71, 0, 9), "23:59:58 ");
  // Colour 2 of the application: the menu bar's black on light grey.
  EXPECT_EQ(AttrAt(71, 0), 0x70);
  EXPECT_EQ(AttrAt(79, 0), 0x70);

  // Within the same second nothing is drawn.
  PokeChar(71, 0, 'X');
  // 900 ms after 23:59:58 is still the same second; the 100 ms that follow complete it.
  pc::DelayMs(900);
  clock->Update();
  EXPECT_EQ(CharAt(71, 0), 'X');

  pc::DelayMs(100);
  clock->Update();
  EXPECT_EQ(Cells(71, 0, 9), "23:59:59 ");
  // 59 -> 0 is a change of the second too.
  pc::DelayMs(1000);
  clock->Update();
  EXPECT_EQ(Cells(71, 0, 9), "00:00:00 ");
  EXPECT_EQ(clock->LastTime[3], 0);
  EXPECT_EQ(clock->LastTime[0], 0xFFFF);  // the date is never written
  app.Done();
}

TEST(Shell, FreeMemoryViewShowsTheHeapRightAlignedAndRedrawsOnChange) {
  BootWith("");
  TApplication app;
  app.Init();
  auto* memory = new TFreeMemView(MemoryBounds(app.GetExtent()));
  // Zero differs from the free heap of a running application, so the first Update draws.
  EXPECT_EQ(memory->LastMem, 0);
  app.Insert(memory);

  memory->Update();
  EXPECT_EQ(memory->LastMem, MemAvail());
  // StrInt pads on the left to the width of 9, so a shorter number also overwrites the digits of a
  // longer one.
  EXPECT_EQ(Cells(70, 24, 9), StrInt(MemAvail(), 9));
  EXPECT_EQ(AttrAt(70, 24), 0x70);
  EXPECT_NE(CharAt(79, 24), CharAt(78, 24));  // the last column is not the view's

  // Unchanged heap: no redraw.
  PokeChar(70, 24, 'X');
  memory->Update();
  EXPECT_EQ(CharAt(70, 24), 'X');

  // Allocating a string changes the free heap, which is what makes the next Update redraw over the
  // mark.
  PString held = NewStr("taken");
  memory->Update();
  EXPECT_EQ(Cells(70, 24, 9), StrInt(MemAvail(), 9));
  EXPECT_EQ(memory->LastMem, MemAvail());
  DisposeStr(held);
  app.Done();
}

TEST(Shell, DefaultCrystalAndIndicesAsTheProgramStarts) {
  SetDefaultCrystal();
  // The Apply calls must follow the Set calls: they turn the texts of the records into the numbers
  // checked below, such as 4.079.
  ApplyCellDefinition();
  SetDefaultIndices();
  ApplyIndexSymbols();
  EXPECT_EQ(CellValues.Name,
            "Au - z\x8f"
            "oto");
  EXPECT_FLOAT_EQ(CellValues.A, 4.079f);
  EXPECT_EQ(CellValues.LatticeType, 2);
  EXPECT_EQ(LatticePoints, 4);
  EXPECT_EQ(IndexSymbols[3], "(100)");
  EXPECT_EQ(FormList[2].Symbol, "{110}");
}

TEST(Shell, BannerSpellsTheTitleAndTheCreditLineFits) {
  // The credit line has to fit in one 80-column row.
  EXPECT_EQ(std::strlen(kCreditLine), 68u);
  for (const char* name : {"Tolvek", "Morbelan", "Drelnow", "1993"})
    EXPECT_NE(std::string(kCreditLine).find(name), std::string::npos) << name;
  // Glyph 15 is the blank before the "2"; every other glyph has cells set.
  for (size_t g = 0; g < BannerGlyphs.size(); ++g) {
    int set = 0;
    for (Byte row : BannerGlyphs[g]) set += row != 0;
    // Compares two conditions, so it fails both for a blank glyph elsewhere and for a glyph 15
    // that is not blank. The index is 14 because the array counts from 0.
    EXPECT_EQ(set == 0, g == 14) << g;
  }
  // The second glyph row repeats E and A of the first.
  EXPECT_EQ(BannerGlyphs[6], BannerGlyphs[11]);
  EXPECT_EQ(BannerGlyphs[4], BannerGlyphs[13]);
}

TEST(Shell, TitleScreenDrawsTheBannerAndLeavesTheKeyUnread) {
  BootWith("key F7\n");
  ShowTitleScreen();
  // The key is still waiting; the screen has been cleared for the shell.
  ASSERT_TRUE(pc::KeyAvailable());
  // PeekKey leaves the key in the buffer. 0x41 is the scan code of F7, so the key from the script
  // is the one still waiting.
  EXPECT_EQ(pc::PeekKey().scan, 0x41);
  EXPECT_EQ(CharAt(7, 2), ' ');
}

TEST(Shell, TitleScreenEndsWhenTheMouseMovesWithoutAKey) {
  // The script holds no key at all, so ShowTitleScreen can return here just because of the mouse.
  BootWith("wait 10\nmouse 100 60\n");
  ShowTitleScreen();
  EXPECT_FALSE(pc::KeyAvailable());
}

TEST(Shell, TitleScreenBanner) {
  BootWith("");
  TextBackground(LightGray);
  TextColor(Blue);
  ClrScr();
  // Glyph, column and row count from 1, while Cells and CharAt count from 0: column 8, row 5 is
  // cell (7, 4).
  DrawBannerGlyph(1, 8, 5);  // V
  EXPECT_EQ(Cells(7, 4, 8), "\xDB\xDB   \xDB\xDB ");
  // Row 10 is the seventh and last row of the glyph, the tip of the V; row 11 below it stays
  // blank.
  EXPECT_EQ(Cells(7, 10, 8), "   \xDB    ");
  EXPECT_EQ(Cells(7, 11, 8), "        ");
  // The high digit is the light grey background, 7, and the low digit is blue, 1.
  EXPECT_EQ(AttrAt(7, 4), 0x71);
}

class ShellApp : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    // The files must be in place before Init, which already loads the screen font.
    scratch_->CopyData({"vordfnt.bin", "EGAVGA.BGI", "Uklady.TBL", "Bravais.TBL", "atspln.dat"});
    // Enough keys to close the message boxes some commands open.
    BootWith("key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n");
    SetDefaultCrystal();
    ApplyCellDefinition();
    SetDefaultIndices();
    ApplyIndexSymbols();
    // The flag is global and would otherwise carry over from the previous test, so that the first
    // command applied a record.
    CellRecordPending = 0;
    app.Init();
  }
  void TearDown() override {
    // Restores the full budget even when a test stopped early with a lowered one.
    SetHeapBudget(400000);
    app.Done();
    ScratchDir::TearDown();
  }
  // A handled command is cleared to evNothing. For a command that should pass through the
  // application, the caller expects evCommand instead.
  void Send(uint16_t command, uint16_t expect_what = evNothing) {
    TEvent e = Command(command);
    app.HandleEvent(e);
    EXPECT_EQ(e.What, expect_what) << command;
  }
  int DesktopViews() const { return int(Desktop->SubViews().size()); }

  // Constructed with the fixture, before SetUp has booted the machine, which is why Init is a
  // separate later step.
  TWorkbenchApp app;
};

TEST_F(ShellApp, InitUploadsTheScreenFontAndPlacesClockAndMemory) {
  ASSERT_NE(FontBuffer, nullptr);
  std::ifstream file("vordfnt.bin", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Checked first because std::equal takes its length from the font and would read past a shorter
  // string.
  ASSERT_EQ(bytes.size(), 4096u);
  const auto& font = pc::TheMachine().video.font;
  EXPECT_TRUE(std::equal(font.begin(), font.end(), reinterpret_cast<const uint8_t*>(bytes.data())));
  EXPECT_EQ(pc::TheMachine().video.code_page, pc::TextCodePage::ProgramFont);
  // "Uk\x8f" "ady" of the first menu item is drawn with the uploaded glyphs
  // only after the menu opens; the bar shows "Tablice" at once.
  EXPECT_EQ(Cells(2, 0, 7), "Tablice");
  EXPECT_EQ(app.ClockView->GetBounds(), TRect(71, 0, 80, 1));
  EXPECT_EQ(app.MemoryView->GetBounds(), TRect(70, 24, 79, 25));
  ASSERT_NE(app.DriverPath, nullptr);
  EXPECT_EQ(app.DriverPath->view(), "C:\\TP\\BGI");
  // The tildes of the item texts are not drawn, and the F10 item, whose text is empty, takes no
  // columns: the line begins with Alt-W.
  EXPECT_EQ(Cells(0, 24, 24),
            " Alt-W Wyj\x91"
            "cie  Alt-K Ka");
}

TEST_F(ShellApp, MenuBarAndStatusLineHoldEveryTextKeyAndCommand) {
  // One expected menu entry. The order of the entries counts, because the test walks them in step
  // with the linked list of the real menu.
  struct Item {
    const char* name;  // nullptr: a separator line
    const char* shortcut;
    uint16_t key;
    uint16_t command;
  };
  struct Sub {
    const char* name;
    std::vector<Item> items;
  };
  const Item line{nullptr, "", kbNoKey, 0};
  // Texts are in the program's code page, with tildes around the highlighted letter. Some literals
  // are split so that a hex escape does not take in a following letter such as c, a or d.
  const Sub bar[] = {
      {"~T~ablice",
       {{"Uk\x8f"
         "ady krystalogr.",
         "", kbNoKey, 121},
        {"Kom\x8erka Bravais\x60go", "", kbNoKey, 122},
        {"32 grupy punktowe", "", kbNoKey, 123},
        {"Grupy przestrzenne", "", kbNoKey, 124},
        {"Podzia\x8f na grupy", "", kbNoKey, 125},
        {"Typy struktur A i B", "", kbNoKey, 126},
        {"Symbolika Pearsona", "", kbNoKey, 127}}},
      {"~D~efinicje",
       {{"Czytanie kom\x8erki", "F2", kbF2, 207},
        {"Definicja kom\x8erki", "F3", kbF3, 208},
        {"~W~ska\x93niki", "F4", kbF4, 209},
        {"Wska\x93niki 4-cyfrowe", "", kbNoKey, 210},
        {"Posta\x90 z\x8fo\x94ona", "F5", kbF5, 212},
        line,
        {"W~y~j\x91"
         "cie",
         "Alt-W", kbAltW, cmQuit}}},
      {"~O~bliczenia",
       {{"~P~arametry kom\x8erki", "F6", kbF6, 100},
        {"Parametry kom\x8erki odwr.", "", kbNoKey, 102},
        {"Wska\x93niki", "", kbNoKey, 101},
        {"Wsp\x8e\x8frz\x8d"
         "dne k\x8ctowe",
         "", kbNoKey, 116},
        {"G\x8dsto\x91\x90 teoretyczna", "", kbNoKey, 110},
        line,
        {"~M~acierz krystal. A\x9e", "", kbNoKey, 103},
        {"Macierz metryczna ~G~", "", kbNoKey, 105},
        {"Macierz krystal. A\x9e\x81", "", kbNoKey, 104},
        {"Macierz metryczna G\x81", "", kbNoKey, 106},
        line,
        {"~O~dl. m.p\x8f"
         "aszczyznowa",
         "F7", kbF7, 108},
        {"Odleg\x8fo\x91\x90 mi\x8d"
         "dzyw\x8dz\x8fowa",
         "", kbNoKey, 107},
        {"Obj. kom\x8erki element.", "", kbNoKey, 109},
        line,
        {"~K~\x8ct m. p\x8f"
         "aszczyznami",
         "F8", kbF8, 112},
        {"K\x8ct mi\x8d"
         "dzy kierunkami",
         "", kbNoKey, 111},
        {"K\x8ct m. kier. i p\x8fszcz.", "", kbNoKey, 113},
        line,
        {"~O~\x91 pasa", "", kbNoKey, 114},
        {"P\x8f"
         "aszczyzna dw\x8e"
         "ch pas\x8ew",
         "", kbNoKey, 115}}},
      {"~G~rafika",
       {{"~K~om\x8erka", "", kbNoKey, 117},
        {"Symetria sieci", "", kbNoKey, 118},
        {"Posta\x90 prosta", "", kbNoKey, 119},
        {"Posta\x90 z\x8fo\x94ona", "F9", kbF9, 120}}},
      {"~D~yfrakcja",
       {{"Czynnik ~a~tomowy", "", kbNoKey, 150}, {"Czynnik ~s~truktury", "", kbNoKey, 151}}},
  };
  ASSERT_NE(MenuBar, nullptr);
  EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, 80, 1));
  TMenuItem* sub = MenuBar->Menu->Items;
  for (const Sub& s : bar) {
    ASSERT_NE(sub, nullptr) << s.name;
    EXPECT_EQ(sub->Name, s.name);
    EXPECT_EQ(sub->HelpCtx, hcNoContext);
    ASSERT_NE(sub->SubMenu, nullptr) << s.name;
    TMenuItem* item = sub->SubMenu->Items;
    for (const Item& i : s.items) {
      // Stops at a menu that is too short before the pointer is used; the null check after the
      // loop catches one that is too long.
      ASSERT_NE(item, nullptr) << s.name;
      if (!i.name) {
        EXPECT_TRUE(item->Name.empty()) << s.name << ": a separator";
      } else {
        EXPECT_EQ(item->Name, i.name) << s.name;
        EXPECT_EQ(item->Param, i.shortcut) << i.name;
        EXPECT_EQ(item->KeyCode, i.key) << i.name;
        EXPECT_EQ(item->Command, i.command) << i.name;
        EXPECT_EQ(item->HelpCtx, hcNoContext) << i.name;
        EXPECT_EQ(item->SubMenu, nullptr) << i.name;
      }
      item = item->Next;
    }
    EXPECT_EQ(item, nullptr) << s.name << ": more items than the menu has";
    sub = sub->Next;
  }
  EXPECT_EQ(sub, nullptr);

  ASSERT_NE(StatusLine, nullptr);
  EXPECT_EQ(StatusLine->GetBounds(), TRect(0, 24, 80, 25));
  ASSERT_NE(StatusLine->Defs, nullptr);
  // One definition covers the whole range of help contexts, so the same keys hold everywhere.
  EXPECT_EQ(StatusLine->Defs->Min, 0);
  EXPECT_EQ(StatusLine->Defs->Max, 0xFFFF);
  EXPECT_EQ(StatusLine->Defs->Next, nullptr);
  // F10 has an empty text: the key works without being shown.
  const struct {
    const char* text;
    uint16_t key, command;
  } keys[] = {{"", kbF10, cmMenu},
              {"~Alt-W~ Wyj\x91"
               "cie",
               kbAltW, cmQuit},
              {"~Alt-K~ Kasuj", kbAltK, cmClose}};
  TStatusItem* key = StatusLine->Defs->Items;
  for (const auto& k : keys) {
    ASSERT_NE(key, nullptr) << k.text;
    EXPECT_EQ(key->Text, k.text);
    EXPECT_EQ(key->KeyCode, k.key) << k.text;
    EXPECT_EQ(key->Command, k.command) << k.text;
    key = key->Next;
  }
  EXPECT_EQ(key, nullptr);
}

TEST_F(ShellApp, CommandsOpenResultAndTableWindows) {
  int before = DesktopViews();
  Send(cmPlaneSpacing);
  ASSERT_EQ(DesktopViews(), before + 1);
  // A new window goes to the front, so First() is the one just opened.
  auto* result = dynamic_cast<TDialog*>(Desktop->First());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Title, "Odl. m.p\x8fszcz");
  EXPECT_EQ(result->Size, (TPoint{25, 7}));
  EXPECT_FALSE(result->GetState(sfModal));

  Send(cmTableBravais);
  auto* table = dynamic_cast<TTableWindow*>(Desktop->First());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Number, 2);
  EXPECT_EQ(table->Title, "Bravais.TBL");
  EXPECT_EQ(table->Size, (TPoint{24, 7}));
  EXPECT_GT(table->Lines.Count, 0);

  // The graphics screens: Esc on their button bars returns to the shell.
  for (uint16_t c : {cmCellGraphics, cmLatticeSymmetry, cmScatteringFactor, cmStructureFactor,
                     cmSimpleForm, cmComplexForm}) {
    pc::Keyboard& kb = pc::TheMachine().keyboard;
    // Setting head to tail empties the key buffer, so the Esc pushed next is the first key the
    // graphics screen reads. It must be pushed before Send, which returns after that screen has
    // closed.
    kb.head = kb.tail;  // the keys the script left for message boxes
    ASSERT_TRUE(pc::PushKey({27, 0x01}));
    Send(c);
    EXPECT_FALSE(InGraphics);
  }
  // The two windows opened above are still the only additions; the graphics screens leave nothing
  // on the desktop.
  EXPECT_EQ(DesktopViews(), before + 2);
  // Other commands pass on untouched.
  Send(300, evCommand);
}

TEST_F(ShellApp, PendingRecordIsAppliedByTheNextCommandOfTheDispatch) {
  // After F2 the next command applies CellData, chosen record or not.
  Send(cmReadCell);
  EXPECT_EQ(CellRecordPending, 1);
  // Changing the text alone does not touch CellValues, so the old 4.079 shows that nothing has
  // been applied yet.
  CellData.A = "5.0";
  EXPECT_FLOAT_EQ(CellValues.A, 4.079f);

  // A command that a window handles never reaches the dispatch.
  auto* w = new TWindow(TRect(0, 0, 30, 10), "W", wnNoNumber);
  Desktop->Insert(w);
  // The window just inserted takes cmZoom itself, so the event is cleared before the dispatch
  // could apply the record.
  Send(cmZoom);
  EXPECT_EQ(CellRecordPending, 1);
  EXPECT_FLOAT_EQ(CellValues.A, 4.079f);

  ASSERT_TRUE(pc::PushKey({27, 0x01}));
  Send(cmCellGraphics);
  EXPECT_EQ(CellRecordPending, 0);
  EXPECT_FLOAT_EQ(CellValues.A, 5.0f);

  // A second F2 while pending applies first, then waits again.
  Send(cmReadCell);
  CellData.A = "6.0";
  // The order matters: 6.0 is applied first and the flag is set again after that, so it ends at 1
  // and not at 0.
  Send(cmReadCell);
  EXPECT_FLOAT_EQ(CellValues.A, 6.0f);
  EXPECT_EQ(CellRecordPending, 1);

  // A command outside the table still applies the record, and passes on.
  CellData.A = "7.0";
  Send(300, evCommand);
  EXPECT_FLOAT_EQ(CellValues.A, 7.0f);
  EXPECT_EQ(CellRecordPending, 0);
  // Without a pending record nothing is applied.
  CellData.A = "8.0";
  ASSERT_TRUE(pc::PushKey({27, 0x01}));
  Send(cmCellGraphics);
  // The flag was already 0, so the text 8.0 is ignored and the value stays at 7.0.
  EXPECT_FLOAT_EQ(CellValues.A, 7.0f);
}

TEST_F(ShellApp, LowHeapRefusesNewWindowsWithAMessage) {
  int before = DesktopViews();
  // 400000 - MemAvail() is what is in use, so the new budget leaves 20000 bytes free. With 300000
  // free, 100000 are in use and the budget becomes 120000.
  SetHeapBudget(uint32_t(400000 - MemAvail() + 20000));
  // A refused command still counts as handled, so Send expects evNothing here too. The Enter keys
  // from SetUp close the messages.
  Send(cmCellParameters);
  Send(cmTableSystems);
  // The browser and the dialogs too: each is built before it can be refused.
  Send(cmReadCell);
  Send(cmDefineCell);
  EXPECT_EQ(DesktopViews(), before);
  // The same command succeeds with the full budget, which shows that the heap alone caused the
  // refusal.
  SetHeapBudget(400000);
  Send(cmCellParameters);
  EXPECT_EQ(DesktopViews(), before + 1);
}
