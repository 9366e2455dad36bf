/*
 * Each test builds views, writes them to a memory stream and works with what comes back. Two
 * compare bytes: a loaded copy is stored again and must match the first stream, which shows up a
 * field that is written but not restored. One runs a loaded dialog with scripted keys, and two
 * feed in cut or altered bytes from a fixed random seed. RegisterAll runs first in every test,
 * because loading builds objects from their registered types. The numbers given to At follow the
 * order of insertion in the builder code, so inserting a control elsewhere shifts them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tvtest.h"

using namespace tvtest;

namespace {
void RegisterAll() {
  RegisterObjects();
  RegisterViews();
  RegisterDialogs();
  RegisterMenus();
  RegisterApp();
}

// A form as the programs store them: labels linked to input lines, radio
// buttons, a static text and two buttons.
TDialog* MakeForm() {
  auto* d = new TDialog(TRect(6, 2, 74, 21), "Definicja kom\x8erki");
  auto* name = new TInputLine(TRect(2, 3, 36, 4), 34);
  // A control goes in before its label, since the label takes the control's pointer as its link.
  // With the frame at 1, the name line is At(2), its label At(3), the radio buttons At(6) with
  // their label at At(7), and the first button At(9).
  d->Insert(name);
  d->Insert(new TLabel(TRect(1, 2, 23, 3), "~N~azwa substancji", name));
  auto* group = new TInputLine(TRect(2, 5, 11, 6), 7);
  d->Insert(group);
  d->Insert(new TLabel(TRect(1, 4, 20, 5), "~G~rupa przestrzenna", group));
  // The literal is split after \x91 because a hex escape swallows every hex digit that follows it,
  // and the c of the next word is one.
  auto* lattice = new TRadioButtons(
      TRect(16, 8, 36, 11),
      NewSItem("~P~-prymitywna", NewSItem("~I~-przestrz.ctr.", NewSItem("~F~-\x91"
                                                                        "ciennie ctr.",
                                                                        nullptr))));
  d->Insert(lattice);
  d->Insert(new TLabel(TRect(15, 7, 30, 8), "~T~yp sieci", lattice));
  d->Insert(new TStaticText(TRect(40, 2, 66, 4),
                            "\x03"
                            "Atom    X       Y       Z"));
  d->Insert(new TButton(TRect(7, 16, 19, 18), "~W~prowad\x93", cmOK, bfDefault));
  d->Insert(new TButton(TRect(23, 16, 33, 18), "~O~drzu\x90", cmCancel, bfNormal));
  // Leaves the name line as the current view; the round trip test expects to find it again as
  // At(2) of the loaded dialog.
  d->SelectNext(false);
  return d;
}

// A failed write is reported by EXPECT, as ASSERT can't be used in a function that returns a
// value, so the bytes come back either way. The object still belongs to the caller.
std::vector<uint8_t> Store(TObject* o) {
  TMemoryStream s;
  s.Put(o);
  EXPECT_EQ(s.Status, stOk);
  return s.Bytes();
}
}  // namespace

TEST(ViewStreams, DialogRoundTripGivesIdenticalBytesAndLinks) {
  RegisterAll();
  TDialog* form = MakeForm();
  // Fields follow each other in insertion order: 35 bytes for the name (a length byte and 34
  // characters), 8 for the group (a length byte and 7) and a word for the radio buttons. They
  // start at offsets 0, 35 and 43; the final 2, 0 is the value 2, low byte first, so the third
  // button.
  const uint8_t data[35 + 8 + 2] = {2, 'A', 'u', 0, 0, 0, 0,   0,   0,   0, 0, 0, 0, 0, 0,
                                    0, 0,   0,   0, 0, 0, 0,   0,   0,   0, 0, 0, 0, 0, 0,
                                    0, 0,   0,   0, 0, 3, 'F', 'm', 'm', 0, 0, 0, 0, 2, 0};
  // SetData gets no length, so the size must agree before the array is handed over.
  ASSERT_EQ(form->DataSize(), sizeof data);
  form->SetData(data);
  std::vector<uint8_t> first = Store(form);

  TMemoryStream in(first);
  TObject* o = in.Get();
  ASSERT_EQ(in.Status, stOk);
  auto* loaded = dynamic_cast<TDialog*>(o);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Store(loaded), first);

  // Same data, same structure, links to the loaded controls.
  uint8_t back[sizeof data];
  loaded->GetData(back);
  EXPECT_EQ(std::memcmp(back, data, sizeof data), 0);
  EXPECT_EQ(loaded->Title, "Definicja kom\x8erki");
  // The frame is a child and also a member pointer; after loading both must name the same object.
  EXPECT_EQ(loaded->Frame, loaded->At(1));
  auto* label = dynamic_cast<TLabel*>(loaded->At(3));
  ASSERT_NE(label, nullptr);
  // The first form is still alive here, so a link left pointing into it would still work.
  // Comparing pointers tells the two apart.
  EXPECT_EQ(label->Link, loaded->At(2));
  EXPECT_EQ(label->Link->Owner, loaded);
  auto* lattice_label = dynamic_cast<TLabel*>(loaded->At(7));
  ASSERT_NE(lattice_label, nullptr);
  EXPECT_NE(dynamic_cast<TRadioButtons*>(lattice_label->Link), nullptr);
  EXPECT_EQ(loaded->Current, loaded->At(2));
  auto* ok = dynamic_cast<TButton*>(loaded->At(9));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Command, cmOK);
  EXPECT_TRUE(ok->AmDefault);
  loaded->Free();
  form->Free();
}

TEST(ViewStreams, LoadedDialogRunsModal) {
  RegisterAll();
  TDialog* form = MakeForm();
  std::vector<uint8_t> bytes = Store(form);
  // Freed before loading, so the dialog that runs can't lean on the objects it was stored from.
  form->Free();
  BootWith("type Cu\nkey Alt+G\ntype P6\nkey Alt+I\nkey Enter\nkey Alt+X\n");
  TApplication app;
  app.Init();
  TMemoryStream in(bytes);
  auto* d = dynamic_cast<TDialog*>(in.Get());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Desktop->ExecView(d), cmOK);
  uint8_t out[45];
  d->GetData(out);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 1, out[0]), "Cu");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 36, out[35]), "P6");
  // Radio buttons count from 0, so the second one reads as 1 in the low byte at offset 43.
  EXPECT_EQ(out[43], 1);
  d->Free();
  app.Run();
  app.Done();
}

TEST(ViewStreams, WindowsMenusStatusLineAndListBoxRoundTrip) {
  RegisterAll();
  auto* w = new TWindow(TRect(0, 0, 40, 12), "Tablica", 3);
  // The bars are inserted as they are made, which puts them at At(2) and At(3), before the
  // scroller at 4 and the list box at 5. The vertical bar is shared by both of those.
  TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = w->StandardScrollBar(sbHorizontal);
  auto* sc = new TScroller(TRect(1, 1, 39, 11), h, v);
  w->Insert(sc);
  auto* names = new TStringCollection(4, 4);
  names->Insert(NewStr("Au"));
  names->Insert(NewStr("Cu"));
  auto* lb = new TListBox(TRect(2, 2, 10, 8), 1, v);
  w->Insert(lb);
  lb->NewList(names);
  lb->OwnsList = true;
  std::vector<uint8_t> first = Store(w);
  TMemoryStream in(first);
  auto* loaded = dynamic_cast<TWindow*>(in.Get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Store(loaded), first);
  auto* lsc = dynamic_cast<TScroller*>(loaded->At(4));
  ASSERT_NE(lsc, nullptr);
  EXPECT_EQ(lsc->VScrollBar, loaded->At(2));
  EXPECT_EQ(lsc->HScrollBar, loaded->At(3));
  auto* llb = dynamic_cast<TListBox*>(loaded->At(5));
  ASSERT_NE(llb, nullptr);
  EXPECT_EQ(llb->GetText(1, 10), "Cu");
  EXPECT_EQ(loaded->Number, 3);
  loaded->Free();
  w->Free();

  auto* bar = new TMenuBar(
      TRect(0, 0, 80, 1),
      NewMenu(NewSubMenu(
          "~T~ablice", hcNoContext,
          NewMenu(NewItem("Uk\x8f"
                          "ady",
                          "", kbNoKey, 121, hcNoContext,
                          NewLine(NewItem("W~y~j\x91"
                                          "cie",
                                          "Alt-W", kbAltW, cmQuit, hcNoContext, nullptr)))),
          nullptr)));
  std::vector<uint8_t> menu_bytes = Store(bar);
  TMemoryStream min(menu_bytes);
  auto* lbar = dynamic_cast<TMenuBar*>(min.Get());
  ASSERT_NE(lbar, nullptr);
  EXPECT_EQ(Store(lbar), menu_bytes);
  // The item lies inside the submenu, so the lookup has to descend into the loaded tree.
  EXPECT_EQ(lbar->HotKey(kbAltW)->Command, cmQuit);
  lbar->Free();
  bar->Free();

  auto* status = new TStatusLine(TRect(0, 24, 80, 25),
                                 NewStatusDef(0, 0xFFFF,
                                              NewStatusKey("", kbF10, cmMenu,
                                                           NewStatusKey("~Alt-W~ Wyj\x91"
                                                                        "cie",
                                                                        kbAltW, cmQuit, nullptr)),
                                              nullptr));
  std::vector<uint8_t> status_bytes = Store(status);
  TMemoryStream sin(status_bytes);
  auto* lstatus = dynamic_cast<TStatusLine*>(sin.Get());
  ASSERT_NE(lstatus, nullptr);
  EXPECT_EQ(Store(lstatus), status_bytes);
  lstatus->Free();
  status->Free();
}

TEST(ViewStreams, DamagedDataEndsInAStreamError) {
  RegisterAll();
  TDialog* form = MakeForm();
  std::vector<uint8_t> bytes = Store(form);
  form->Free();
  // Every cut gives nil and an error, never a crash.
  for (size_t n = 0; n < bytes.size(); ++n) {
    TMemoryStream in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
    TObject* o = in.Get();
    EXPECT_EQ(o, nullptr) << n;
    EXPECT_NE(in.Status, stOk) << n;
    if (o) o->Free();
  }
  // Flipped bytes: either a clean load or an error.
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> damaged = bytes;
    // A round changes at most three bytes: an index may come up twice and a new value may equal
    // the old one. The seed is fixed, so a failing round comes back on the next run.
    for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] = uint8_t(rng());
    TMemoryStream in(damaged);
    TObject* o = in.Get();
    if (o) {
      EXPECT_EQ(in.Status, stOk);
      o->Free();
    } else {
      EXPECT_NE(in.Status, stOk);
    }
  }
}

// A damaged form that still loads can be shown, typed into and read out.
TEST(ViewStreams, DamagedFormThatLoadsCanBeUsed) {
  RegisterAll();
  TDialog* form = MakeForm();
  std::vector<uint8_t> bytes = Store(form);
  form->Free();
  std::mt19937 rng(11);
  int loaded = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> damaged = bytes;
    // Rounds 0, 1 and 2 draw one, two and three bytes, then the cycle repeats; light damage leaves
    // more forms loadable.
    for (int k = 0; k < 1 + round % 3; ++k) damaged[rng() % damaged.size()] = uint8_t(rng());
    TMemoryStream in(damaged);
    auto* d = dynamic_cast<TDialog*>(in.Get());
    if (!d) continue;
    ++loaded;
    // Esc is meant to end the dialog, and Alt+X then ends app.Run.
    BootWith(
        "type ab\nkey Tab\nkey Right\nkey End\nkey Down\nkey Space\nkey Tab\nkey Backspace\nkey "
        "Esc\nkey Alt+X\n");
    TApplication app;
    app.Init();
    // The fill doubles as input for SetData, so an input line meets a length byte of 0xA5, or 165,
    // far beyond its 34 characters. The 16 spare bytes lie past what GetData may write.
    std::vector<uint8_t> data(d->DataSize() + 16u, 0xA5);
    d->SetData(data.data());
    Desktop->ExecView(d);
    d->GetData(data.data());
    EXPECT_EQ(data[data.size() - 1], 0xA5);
    d->Free();
    app.Run();
    app.Done();
  }
  // Without this the test would pass even if no damaged form loaded and the loop body was skipped
  // each time.
  EXPECT_GT(loaded, 0);
}
