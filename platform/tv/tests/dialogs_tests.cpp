/*
 * Drives dialogs and their controls with scripted keys and mouse actions, then checks the ending
 * command, the controls' fields or the screen. A modal dialog goes through ExecView, which uses up
 * the script until a command ends it; the test then reads the controls and frees the dialog
 * itself. A modeless one is inserted into the desktop and gets its input from app.Run, which a
 * final Alt+X ends. Where a test needs a starting focus, it inserts the controls first and then
 * calls SelectNext(false), which lands on the first control inserted.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tvtest.h"

using namespace tvtest;

namespace {
// A dialog with OK (default), Cancel, Yes and No.
TDialog* FourButtonDialog() {
  auto* d = new TDialog(TRect(10, 3, 60, 15), "Four");
  auto* line = new TInputLine(TRect(3, 2, 20, 3), 10);
  d->Insert(line);
  d->Insert(new TButton(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(13, 8, 23, 10), "Cancel", cmCancel, bfNormal));
  d->Insert(new TButton(TRect(24, 8, 34, 10), "~Y~es", cmYes, bfNormal));
  d->Insert(new TButton(TRect(35, 8, 45, 10), "~N~o", cmNo, bfNormal));
  // Puts the focus on the input line, where the scripts that use this dialog expect to start.
  d->SelectNext(false);
  return d;
}

// Clicks a cell with a press and a release that come together, at the
// first idle pass.
class TapApp : public TApplication {
 public:
  int x = 0, y = 0;
  bool tapped = false;
  void Idle() override {
    TApplication::Idle();
    if (tapped) return;
    tapped = true;
    // Turns a cell into the pixel at its centre, with cells 8 pixels wide and high: column 25
    // gives 204. Both states are set with no poll between them, so the press and the release
    // arrive together.
    pc::SetMouseState(x * 8 + 4, y * 8 + 4, 1);
    pc::SetMouseState(x * 8 + 4, y * 8 + 4, 0);
  }
};

uint16_t RunFourButtonDialog(const std::string& script) {
  // The given script has to end the dialog; the Alt+X added here is left over for app.Run.
  BootWith(script + "key Alt+X\n");
  TApplication app;
  app.Init();
  TDialog* d = FourButtonDialog();
  uint16_t r = Desktop->ExecView(d);
  d->Free();
  app.Run();
  app.Done();
  return r;
}
}  // namespace

TEST(Dialog, ExecViewEndsOnEachCommand) {
  struct Case {
    const char* script;
    uint16_t result;
  };
  // Screen cell = dialog origin (10, 3) + one row for the menu bar + position in the dialog. The
  // OK button covers columns 2 to 11 from row 8, so local (5, 8) becomes (15, 12). The strings are
  // named because the table keeps only pointers into them.
  const std::string ok_button = "click " + CellPx(10 + 5, 1 + 3 + 8) + "\n";
  const std::string close_box = "click " + CellPx(10 + 3, 1 + 3) + "\n";
  // The focus starts on the input line, so one Tab reaches OK and two reach Cancel. The plain y
  // needs a Tab first, as the input line would otherwise take it as text.
  const Case cases[] = {
      {"key Enter\n", cmOK},    // the default button
      {"key Esc\n", cmCancel},  // Esc
      {"key Alt+Y\n", cmYes},   // hot letter with Alt
      {"key Alt+N\n", cmNo},
      {"key Tab\nkey Tab\nkey Space\n", cmCancel},  // Space on the focused button
      {"key Tab\nkey Tab\nkey Enter\n", cmCancel},  // a focused button takes Enter
      {"key Tab\nkey y\n", cmYes},                  // plain letter outside an input line
      {"type ny\nkey Enter\n", cmOK},               // letters go into the input line
      {ok_button.c_str(), cmOK},                    // mouse on a button
      {close_box.c_str(), cmCancel},                // close box of a modal dialog
  };
  for (const Case& c : cases) EXPECT_EQ(RunFourButtonDialog(c.script), c.result) << c.script;
}

// A tap (press and release read by one poll of the host) presses the button.
TEST(Dialog, ATapOnAButtonPressesIt) {
  // The wait holds back Alt+X so that idle passes occur, the first of which makes the tap.
  BootWith("wait 1000\nkey Alt+X\n");
  TapApp app;
  app.Init();
  app.x = 10 + 15;  // Cancel
  app.y = 1 + 3 + 8;
  TDialog* d = FourButtonDialog();
  EXPECT_EQ(Desktop->ExecView(d), cmCancel);
  d->Free();
  app.Run();
  app.Done();
}

TEST(Dialog, ValidRefusalKeepsTheDialogOpen) {
  class Picky : public TInputLine {
   public:
    using TInputLine::TInputLine;
    int asked = 0;
    bool Valid(uint16_t command) override {
      // Cancel is let through uncounted, so asked counts only the attempts to confirm.
      if (command == cmCancel) return true;
      ++asked;
      return Text() == "ok";
    }
  };
  BootWith("key Enter\ntype ok\nkey Enter\nkey Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(10, 3, 50, 12), "V");
  auto* p = new Picky(TRect(2, 2, 20, 3), 10);
  d->Insert(p);
  d->Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
  d->SelectNext(false);
  EXPECT_EQ(Desktop->ExecView(d), cmOK);
  // The first Enter finds empty text and is refused; the second comes after ok was typed and
  // closes the dialog.
  EXPECT_EQ(p->asked, 2);
  d->Free();
  app.Run();
  app.Done();
}

TEST(Dialog, GetDataSetDataRoundTripRawBytes) {
  TDialog d(TRect(0, 0, 40, 12), "Data");
  d.Insert(new TInputLine(TRect(2, 1, 20, 2), 5));
  d.Insert(new TLabel(TRect(1, 0, 10, 1), "~A~", nullptr));
  d.Insert(new TRadioButtons(TRect(2, 3, 20, 6),
                             NewSItem("~P~", NewSItem("~Q~", NewSItem("~R~", nullptr)))));
  d.Insert(new TStaticText(TRect(2, 7, 20, 8), "text"));
  d.Insert(new TCheckBoxes(TRect(22, 3, 38, 5), NewSItem("~X~", NewSItem("~Y~", nullptr))));
  d.Insert(new TInputLine(TRect(2, 9, 20, 10), 3));
  d.Insert(new TButton(TRect(22, 8, 32, 10), "O~K~", cmOK, bfDefault));
  // An input line takes MaxLen + 1 bytes, so 6 for the first and 4 for the second, and each
  // cluster takes 2. The label, the static text and the button add nothing. The data follows the
  // order of insertion.
  ASSERT_EQ(d.DataSize(), 6 + 2 + 2 + 4);
  // Length 2 with bytes past it, radio 2, check boxes 3, length 3.
  const uint8_t in[14] = {2, 'a', 'b', 0xEE, 0xDD, 0xCC, 2, 0, 3, 0, 3, 'x', 0x8F, 'z'};
  d.SetData(in);
  uint8_t out[14] = {};
  d.GetData(out);
  // Compares the bytes past each string's length too, so 0xEE and the others must come back
  // unchanged.
  EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
  auto* first = dynamic_cast<TInputLine*>(d.At(2));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Text(), "ab");
  // A length byte beyond MaxLen is cut to MaxLen.
  uint8_t bad[14] = {9, 'a', 'b', 'c', 'd', 'e', 0, 0, 0, 0, 0};
  d.SetData(bad);
  EXPECT_EQ(first->Text(), "abcde");
}

TEST(InputLine, EditingKeysSelectionMaxLenAndHighCharacters) {
  // 'ł' is 0x8F in the programs' code page.
  BootWith(
      "type abcdef\n"                       // cut to MaxLen 5
      "key Home\nkey Del\n"                 // bcde
      "key End\nkey Backspace\n"            // bcd
      "key Left\nkey Ins\ntype X\n"         // overwrite: bcX
      "key Ins\nkey Home\ntype \xC5\x82\n"  // insert at start
      "key Tab\nkey Tab\n"                  // away and back: the whole text is selected
      "type Q\n"                            // typing replaces the selection
      "key Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(10, 3, 50, 12), "I");
  auto* line = new TInputLine(TRect(2, 2, 12, 3), 5);
  d->Insert(line);
  d->Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
  d->SelectNext(false);
  // Has no area on the screen. With ofPostProcess it is offered keys after the focused control,
  // and it notes the line's text at each Tab, before the later typing replaces it.
  struct Probe : TView {
    TInputLine* line;
    std::vector<std::string>* seen;
    Probe(TInputLine* l, std::vector<std::string>* s) : TView(TRect(0, 0, 0, 0)), line(l), seen(s) {
      Options |= ofPostProcess;
    }
    void HandleEvent(TEvent& e) override {
      if (e.What == evKeyDown && e.KeyCode == kbTab) seen->push_back(line->Text());
    }
  };
  std::vector<std::string> seen;
  d->Insert(new Probe(line, &seen));
  Desktop->Insert(d);
  app.Run();
  ASSERT_EQ(seen.size(), 2u);
  // The literal is split because b and c are hex digits and would otherwise be read as part of the
  // \x escape.
  EXPECT_EQ(seen[0],
            "\x8F"
            "bcX");
  EXPECT_EQ(line->Text(), "Q");
  app.Done();
}

TEST(InputLine, ShiftInTheKeyEventExtendsTheSelection) {
  // From the cursor at the start of "abcdef"; the held shift keys are the
  // event's, not the keyboard's state when the line handles it.
  struct Key {
    uint16_t code;
    uint8_t shift;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    uint8_t live_shift;
    int cur, sel_start, sel_end;
  };
  // In the case that goes back over the anchor, End puts the cursor at 6, Shift+Left selects 5..6
  // and Shift+Home moves the free end to 0. The anchor stays at 6, so the selection is 0..6 with
  // the cursor at its start.
  const Case cases[] = {
      {"shift+right twice", {{kbRight, kbLeftShift}, {kbRight, kbRightShift}}, 0, 2, 0, 2},
      {"then a plain key",
       {{kbRight, kbLeftShift}, {kbRight, kbLeftShift}, {kbLeft, 0}},
       0,
       1,
       0,
       0},
      {"shift+end from 1", {{kbRight, 0}, {kbEnd, kbLeftShift}}, 0, 6, 1, 6},
      {"back over the anchor",
       {{kbEnd, 0}, {kbLeft, kbLeftShift}, {kbHome, kbLeftShift}},
       0,
       0,
       0,
       6},
      {"shift held, not in the event", {{kbRight, 0}, {kbRight, 0}}, kbLeftShift, 2, 0, 0},
  };
  for (const Case& c : cases) {
    // The script is empty because the events go straight to the line and Run is not called.
    BootWith("");
    TApplication app;
    app.Init();
    auto* d = new TDialog(TRect(10, 3, 50, 12), "I");
    auto* line = new TInputLine(TRect(2, 2, 12, 3), 10);
    d->Insert(line);
    d->SelectNext(false);
    Desktop->Insert(d);
    line->SetText("abcdef");
    // A plain Home puts the cursor at 0 with nothing selected, whatever SetText left behind.
    TEvent home;
    home.What = evKeyDown;
    home.KeyCode = kbHome;
    line->HandleEvent(home);
    // Set apart from the events' ShiftState, so the last case fails if the line looks at the
    // keyboard instead of the event.
    pc::TheMachine().keyboard.shift_flags = c.live_shift;
    for (const Key& k : c.keys) {
      TEvent e;
      e.What = evKeyDown;
      e.KeyCode = k.code;
      e.ShiftState = k.shift;
      line->HandleEvent(e);
      EXPECT_EQ(e.What, evNothing) << c.what;
    }
    EXPECT_EQ(line->CurPos, c.cur) << c.what;
    EXPECT_EQ(line->SelStart, c.sel_start) << c.what;
    EXPECT_EQ(line->SelEnd, c.sel_end) << c.what;
    pc::TheMachine().keyboard.shift_flags = 0;
    app.Done();
  }
}

TEST(InputLine, ScriptedShiftKeysSelect) {
  // Enter ends ExecView through the default button. No Alt+X is needed, since app.Run is not
  // called.
  BootWith("key Home\nkey Shift+Right\nkey Shift+Right\nkey Enter\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(10, 3, 50, 12), "I");
  auto* line = new TInputLine(TRect(2, 2, 12, 3), 10);
  d->Insert(line);
  d->Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
  d->SelectNext(false);
  line->SetText("abcdef");
  EXPECT_EQ(Desktop->ExecView(d), cmOK);
  EXPECT_EQ(line->SelStart, 0);
  EXPECT_EQ(line->SelEnd, 2);
  d->Free();
  app.Done();
}

TEST(InputLine, MouseScrollsAtTheArrowsAndPlacesTheCursorOnShownText) {
  // A line of 8 text columns at screen columns 13..22, row 6, showing the end of 20 letters.
  struct Case {
    std::string script;
    int cur, sel_start, sel_end, first;
  };
  // The arrows take columns 13 and 22, leaving 14 to 21 for text. With 20 letters and the end in
  // view, the first one shown is 20 - 8 = 12, so column 20 is position 20 - 14 + 12 = 18 and
  // column 15 is position 13. Those are the fixed ends of the two drags. The wait in the first
  // case gives the held button time to scroll all the way back.
  const Case cases[] = {
      // Dragged left out of the line and held: the text scrolls to its start.
      {"mouse " + CellPx(20, 6) + " left\nmouse " + CellPx(5, 6) + " left\nwait 2000\nmouse " +
           CellPx(5, 6) + "\n",
       0, 0, 18, 0},
      // Dragged right past the end: the cursor stops after the last letter.
      {"mouse " + CellPx(15, 6) + " left\nmouse " + CellPx(30, 6) + " left\nmouse " +
           CellPx(30, 6) + "\n",
       20, 13, 20, 12},
      // A click on the left arrow scrolls by one and leaves the cursor and the selection.
      {"click " + CellPx(13, 6) + "\n", 20, 0, 20, 11},
  };
  for (const Case& c : cases) {
    BootWith(c.script + "key Esc\n");
    TApplication app;
    app.Init();
    auto* d = new TDialog(TRect(10, 3, 60, 15), "C");
    auto* line = new TInputLine(TRect(3, 2, 13, 3), 30);
    d->Insert(line);
    d->Insert(new TButton(TRect(2, 9, 12, 11), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    // Longer than the 8 visible columns but within MaxLen 30, so the line has to scroll and
    // nothing is cut.
    line->SetText("abcdefghijklmnopqrst");
    Desktop->ExecView(d);
    EXPECT_EQ(line->CurPos, c.cur) << c.script;
    EXPECT_EQ(line->SelStart, c.sel_start) << c.script;
    EXPECT_EQ(line->SelEnd, c.sel_end) << c.script;
    EXPECT_EQ(line->FirstPos, c.first) << c.script;
    d->Free();
    app.Done();
  }
}

TEST(Label, HotLetterFocusesTheLinkedControlAndLightsUp) {
  BootWith("key Alt+S\nkey Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(10, 3, 50, 12), "L");
  auto* first = new TInputLine(TRect(12, 2, 30, 3), 10);
  d->Insert(first);
  d->Insert(new TLabel(TRect(2, 2, 11, 3), "~F~irst", first));
  auto* second = new TInputLine(TRect(12, 4, 30, 5), 10);
  d->Insert(second);
  auto* label = new TLabel(TRect(2, 4, 11, 5), "~S~econd", second);
  d->Insert(label);
  d->SelectNext(false);
  Desktop->Insert(d);
  EXPECT_TRUE(first->GetState(sfFocused));
  // Light follows the focus of the linked control, which is still on the first line here.
  EXPECT_FALSE(label->Light);
  app.Run();
  EXPECT_TRUE(second->GetState(sfFocused));
  EXPECT_TRUE(label->Light);
  app.Done();
}

TEST(StaticText, BreaksCentresAndWraps) {
  BootWith("key Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(0, 0, 30, 10), "T");
  // \x03 centres its line and \r ends it: ab in 10 columns gets (10 - 2) / 2 = 4 blanks before it,
  // and the text after \r is set to the left. There, three no longer fits after one two, while
  // three four fills the 10 columns exactly. The literal is split because a and b are hex digits.
  d->Insert(new TStaticText(TRect(1, 1, 11, 6),
                            "\x03"
                            "ab\rone two three four"));
  Desktop->Insert(d);
  // Dialog at desktop (0, 0) = screen (0, 1); text at screen (1, 2).
  EXPECT_EQ(Row(2).substr(1, 10), "    ab    ");
  EXPECT_EQ(Row(3).substr(1, 10), "one two   ");
  EXPECT_EQ(Row(4).substr(1, 10), "three four");
  app.Run();
  app.Done();
}

TEST(Cluster, KeysMoveAndPressRadioButtonsAndCheckBoxes) {
  BootWith("key Down\nkey Down\nkey Tab\nkey Space\nkey Alt+Y\nkey Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(0, 0, 40, 10), "C");
  auto* radio = new TRadioButtons(TRect(1, 1, 15, 4),
                                  NewSItem("~A~", NewSItem("~B~", NewSItem("~C~", nullptr))));
  d->Insert(radio);
  auto* check = new TCheckBoxes(TRect(16, 1, 30, 3), NewSItem("~X~", NewSItem("~Y~", nullptr)));
  d->Insert(check);
  d->SelectNext(false);
  Desktop->Insert(d);
  app.Run();
  // Radio buttons store the index of the chosen item, so two Downs from item 0 give 2.
  EXPECT_EQ(radio->Value, 2);
  // Check boxes store one bit for each item: Space sets bit 0 and Alt+Y sets bit 1, which makes 3.
  EXPECT_EQ(check->Value, 3);
  app.Done();
}

namespace {
constexpr uint16_t cmWho = 3052, cmCloseForms = 3054, cmPick = 3006;
class Browser;
// Shared by Form, Browser and the test, which compares it to check the order of presses and
// destructions. The test clears it before it starts.
std::vector<std::string> usage_log;
class Form : public TDialog {
 public:
  Form(const TRect& r, Browser* b, int id) : TDialog(r, "F"), browser(b), id(id) {}
  Browser* browser;
  int id;
  void HandleEvent(TEvent& e) override {
    if (e.What == evKeyDown && e.KeyCode == kbEsc) {
      // The event is cleared before Free destroys the form, and the return keeps the rest of the
      // handler from touching it.
      ClearEvent(e);
      Free();
      return;
    }
    TDialog::HandleEvent(e);
    if (e.What == evBroadcast) {
      // Clearing the event is the answer: Message then returns this form to the sender. The id
      // travels in the event's pointer and is read back as InfoInt.
      if (e.Command == cmWho && e.InfoInt == id)
        ClearEvent(e);
      else if (e.Command == cmCloseForms && e.InfoPtr == browser)
        Free();
    }
  }
  ~Form() override { usage_log.push_back("form" + std::to_string(id) + " gone"); }
};
class Browser : public TDialog {
 public:
  explicit Browser(const TRect& r) : TDialog(r, "B") {
    Insert(new TButton(TRect(2, 2, 12, 4), "~W~ybierz", cmPick, bfDefault));
    Insert(new TButton(TRect(2, 4, 12, 6), "OK", cmOK, bfNormal));
    SelectNext(false);
  }
  void HandleEvent(TEvent& e) override {
    if (e.What == evKeyDown && e.KeyCode == kbEsc) {
      // Esc is turned into cmClose before the base class sees it, so it leads to Close instead of
      // the dialog's usual cancel.
      e.What = evCommand;
      e.Command = cmClose;
      e.InfoPtr = nullptr;
    }
    TDialog::HandleEvent(e);
    // The base call may have closed and destroyed the browser. Up to this test only the event is
    // read, and a cmPick means that the browser is still there.
    if (e.What == evCommand && e.Command == cmPick) {
      usage_log.push_back("pick");
      ClearEvent(e);
    }
  }
  void Close() override {
    if (!Valid(cmClose)) return;
    // The forms go first, while the pointer they compare with still belongs to a live browser. The
    // lock holds back drawing until the group is gone, and Free comes last because it destroys
    // this object.
    Desktop->Lock();
    Message(Desktop, evBroadcast, cmCloseForms, this);
    Desktop->Unlock();
    Free();
  }
  ~Browser() override { usage_log.push_back("browser gone"); }
};
}  // namespace

// A modeless dialog with forms that answer broadcasts and free themselves.
TEST(Dialog, ModelessDialogsAnswerBroadcastsAndCloseTogether) {
  usage_log.clear();
  // Enter presses the default button of the front (browser) dialog; OK in a
  // modeless dialog ends nothing; Esc in the browser closes it and its forms.
  BootWith("key Enter\nkey Tab\nkey Space\nkey Esc\nkey Alt+X\n");
  RecordingApp app;
  app.Init();
  auto* b = new Browser(TRect(40, 1, 70, 14));
  Desktop->Insert(b);
  auto* f1 = new Form(TRect(1, 1, 30, 10), b, 1);
  Desktop->InsertBefore(f1, b->NextView());  // directly behind the browser
  auto* f2 = new Form(TRect(2, 2, 30, 10), b, 2);
  // Also goes directly behind the browser, which pushes f1 one place back: the order is b, f2, f1.
  Desktop->InsertBefore(f2, b->NextView());
  EXPECT_EQ(Desktop->First(), b);
  EXPECT_EQ(b->NextView(), f2);
  EXPECT_EQ(f2->NextView(), f1);
  EXPECT_EQ(Message(Desktop, evBroadcast, cmWho, reinterpret_cast<void*>(intptr_t(1))), f1);
  EXPECT_EQ(Message(Desktop, evBroadcast, cmWho, reinterpret_cast<void*>(intptr_t(7))), nullptr);
  app.Run();
  // The broadcast reaches the views from front to back, so form 2 goes before form 1, and the
  // browser frees itself after both.
  std::vector<std::string> want{"pick", "form2 gone", "form1 gone", "browser gone"};
  EXPECT_EQ(usage_log, want);
  // cmPick is missing here because the browser clears it.
  EXPECT_EQ(app.commands, std::vector<uint16_t>{cmOK});  // left alone by the modeless dialog
  EXPECT_EQ(Desktop->SubViews().size(), 1u);             // the background
  app.Done();
}

// A control with ofValidate keeps the focus while its Valid(cmReleasedFocus) refuses.
TEST(Dialog, ValidateOptionHoldsTheFocus) {
  class Strict : public TInputLine {
   public:
    using TInputLine::TInputLine;
    int asked = 0;
    bool Valid(uint16_t command) override {
      // Only the request to give up the focus is judged and counted. Other commands go to the base
      // class, so Esc can still cancel the dialog.
      if (command == cmReleasedFocus) {
        ++asked;
        return Text() == "ok";
      }
      return TInputLine::Valid(command);
    }
  };
  // The Tab and the click on the second line both come while the text is not ok, so both are
  // refused and the typed letters land in the first line. The next Tab then succeeds.
  BootWith("key Tab\nclick " + CellPx(10 + 5, 1 + 3 + 4) +
           "\ntype ok\nkey Tab\nkey Esc\nkey Alt+X\n");
  TApplication app;
  app.Init();
  auto* d = new TDialog(TRect(10, 3, 50, 12), "V");
  auto* a = new Strict(TRect(3, 2, 20, 3), 10);
  a->Options |= ofValidate;
  auto* b = new TInputLine(TRect(3, 4, 20, 5), 10);
  d->Insert(a);
  d->Insert(b);
  d->SelectNext(false);
  struct Watch : TView {
    Watch(TInputLine* b) : TView(TRect(0, 0, 0, 0)), b(b) {
      // Takes key events only, so HandleEvent can read KeyCode without testing What. With
      // ofPreProcess it sees Esc before the focused control does.
      EventMask = evKeyDown;
      Options |= ofPreProcess;
    }
    TInputLine* b;
    std::vector<bool> focus;
    void HandleEvent(TEvent& e) override {
      if (e.KeyCode == kbEsc) focus.push_back(b->GetState(sfFocused));
    }
  };
  auto* w = new Watch(b);
  d->Insert(w);
  EXPECT_EQ(d->Current, a);
  EXPECT_EQ(Desktop->ExecView(d), cmCancel);
  // A lower bound, because the Tab that succeeds may ask again after the two refusals.
  EXPECT_GE(a->asked, 2);
  EXPECT_EQ(a->Text(), "ok");
  // One entry for the single Esc, noted while the second line had the focus.
  EXPECT_EQ(w->focus, std::vector<bool>{true});
  d->Free();
  app.Run();
  app.Done();
}
