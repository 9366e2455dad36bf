/*
 * Tests the modal dialogs by replaying scripted keys and then looking at the global records, the
 * values derived from them and the text that was on the screen. The fixture resets those globals,
 * boots the simulated machine with the script and starts an application that logs its screen while
 * idle. One script may hold the keys of several dialogs, so the calls in a test must follow the
 * order of its script. Two tests need no script: they compare controls, positions and raw bytes
 * directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/tests/tvtest.h"
#include "tests/support/scratch.h"
#include "workbench/app/dialogs.h"
#include "workbench/engine/current.h"

namespace fs = std::filesystem;

namespace {

void RegisterAll() { RegisterDatabaseTypes(); }

// Remembers the screen while a modal dialog waits for its keys.
class SnoopApp : public TApplication {
 public:
  // Grows at each idle pass until a test clears it, so a text can still be found after its dialog
  // has closed.
  std::string seen;
  void Idle() override {
    TApplication::Idle();
    for (int y = 0; y < 25; ++y) seen += tvtest::Row(y) + "\n";
  }
  // Rows are joined with newlines, so a text that wraps onto a second row is not found. The text
  // must use the program's code page.
  bool Saw(std::string_view text) const { return seen.find(text) != std::string::npos; }
};

// Boots with the script and starts an application; the crystal and the
// indices are the defaults.
class Dialogs : public ::testing::Test {
 protected:
  std::unique_ptr<SnoopApp> app;
  void Start(const std::string& script) {
    RegisterAll();
    // Each Apply call derives its values from the record set just before it. The machine is booted
    // before Init, which needs the screen.
    SetDefaultCrystal();
    ApplyCellDefinition();
    SetDefaultIndices();
    ApplyIndexSymbols();
    tvtest::BootWith(script);
    app = std::make_unique<SnoopApp>();
    app->Init();
  }
  void TearDown() override {
    // A test that ends before Start has no application to close.
    if (app) app->Done();
  }
};

std::vector<TView*> DataControls(TGroup* g) {
  std::vector<TView*> out;
  // At counts from 1 and ends the walk with null. Views without data are skipped, so a position in
  // the result counts data controls and not subviews.
  for (int i = 1; TView* v = g->At(i); ++i)
    if (v->DataSize() > 0) out.push_back(v);
  return out;
}

std::vector<uint8_t> DataOf(TView* v) {
  // GetData is given no length, so the buffer must already hold DataSize() bytes. This works for
  // one control and for a whole dialog.
  std::vector<uint8_t> d(v->DataSize());
  v->GetData(d.data());
  return d;
}

}  // namespace

TEST(CellDialog, GivesTheSameRecordAsTheStoredForm) {
  RegisterAll();
  TResourceFile* file = nullptr;
  ASSERT_TRUE(TDatabaseBrowser::OpenDataFile(VORD_DATABASE_FILE, file, stOpenRead));
  std::unique_ptr<TRecordForm> form(ReadRecordForm(*file));
  // The form is used after the file is released, so it must not depend on the open stream.
  file->Free();
  ASSERT_NE(form, nullptr);
  std::unique_ptr<TDialog> dialog(NewCellDefinitionDialog());
  EXPECT_EQ(dialog->DataSize(), sizeof(TCellData));

  // The data controls match one for one: type, place, length.
  const auto a = DataControls(dialog.get());
  const auto b = DataControls(form.get());
  ASSERT_EQ(a.size(), b.size());
  // Controls 0 to 2 are texts, 3 to 8 the cell parameters, 9 the lattice buttons, 10 the atom
  // count, and 11 to 58 are 12 atoms of 4 fields.
  ASSERT_EQ(a.size(), 3u + 6 + 1 + 1 + 48);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->GetBounds(), b[i]->GetBounds()) << i;
    EXPECT_EQ(a[i]->DataSize(), b[i]->DataSize()) << i;
  }

  // The same typed texts give the same 344 bytes, field by field.
  for (size_t i = 0; i < a.size(); ++i) {
    if (auto* la = dynamic_cast<TInputLine*>(a[i])) {
      auto* lb = dynamic_cast<TInputLine*>(b[i]);
      ASSERT_NE(lb, nullptr) << i;
      // Fills each line to its limit with a letter for its position, so swapped or shifted fields
      // show up. Gamma is control 8 and gets 'I'; the last is control 58, and 58 % 26 = 6 gives
      // 'G'.
      const std::string text = std::string(size_t(la->MaxLen), char('A' + i % 26));
      la->SetText(text);
      lb->SetText(text);
    } else {
      auto* ra = dynamic_cast<TRadioButtons*>(a[i]);
      auto* rb = dynamic_cast<TRadioButtons*>(b[i]);
      ASSERT_TRUE(ra && rb) << i;
      // The buttons hold a number, so the value is set directly in both.
      ra->Value = rb->Value = 5;
    }
  }
  const std::vector<uint8_t> ra = DataOf(dialog.get());
  EXPECT_EQ(ra, DataOf(form.get()));
  TCellData cell;
  uint8_t bytes[sizeof(TCellData)];
  std::memcpy(bytes, ra.data(), sizeof bytes);
  CellDataFromBytes(bytes, cell);
  EXPECT_EQ(cell.Name.str(), std::string(34, 'A'));
  EXPECT_EQ(cell.SpaceGroup.str(), std::string(7, 'B'));
  EXPECT_EQ(cell.Gamma.str(), std::string(5, 'I'));
  const int lattice = cell.LatticeType;
  EXPECT_EQ(lattice, 5);
  EXPECT_EQ(cell.AtomCount.str(), "KK");
  EXPECT_EQ(cell.Atoms[0].Symbol.str(), "LL");
  EXPECT_EQ(cell.Atoms[11].Z.str(), std::string(5, char('A' + 58 % 26)));

  // A record set into both comes back byte for byte.
  SetDefaultCrystal();
  CellDataToBytes(CellData, bytes);
  dialog->SetData(bytes);
  form->SetData(bytes);
  EXPECT_EQ(DataOf(dialog.get()), std::vector<uint8_t>(bytes, bytes + sizeof bytes));
  EXPECT_EQ(DataOf(form.get()), std::vector<uint8_t>(bytes, bytes + sizeof bytes));
}

TEST_F(Dialogs, CellDefinitionTakesTheTypedCellOnOk) {
  // The accented letter is typed as two UTF-8 bytes and stored as the single byte 0x93. Three Tabs
  // lead from control 0 to A at control 3. The keys after the second wait are for the second
  // dialog.
  Start(
      "wait 20\ntype Cu - mied\xc5\xba\nkey Tab\nkey Tab\nkey Tab\ntype 3.615\nkey Tab\ntype "
      "3.615\n"
      "key Tab\ntype 3.615\nkey Enter\n"
      "wait 20\ntype Xx\nkey Tab\ntype 9.9\nkey Esc\n");
  EditCellDefinition();
  EXPECT_TRUE(app->Saw("Definicja kom\x8erki"));
  EXPECT_EQ(CellData.Name.str(), "Cu - mied\x93");
  EXPECT_EQ(CellData.A.str(), "3.615");
  EXPECT_EQ(CellData.C.str(), "3.615");
  EXPECT_EQ(CellData.SpaceGroup.str(), "Fm\x85m");  // untouched fields stay
  EXPECT_FLOAT_EQ(CellValues.A, 3.615f);            // applied at once
  EXPECT_FLOAT_EQ(CellValues.C, 3.615f);
  EXPECT_EQ(CellValues.Name.str(), "Cu - mied\x93");

  // Esc leaves the record and the derived state as they were.
  const TMat3 metric = MetricMatrix;
  EditCellDefinition();
  EXPECT_EQ(CellData.Name.str(), "Cu - mied\x93");
  EXPECT_EQ(CellData.SpaceGroup.str(), "Fm\x85m");
  EXPECT_FLOAT_EQ(CellValues.A, 3.615f);
  EXPECT_EQ(std::memcmp(&metric, &MetricMatrix, sizeof metric), 0);
}

TEST_F(Dialogs, IndexSymbolsFollowTheTypedTexts) {
  // Three Tabs lead from symbol 1 to symbol 4; symbols 2 and 3 keep their defaults.
  Start(
      "wait 20\ntype [110]\nkey Tab\nkey Tab\nkey Tab\ntype (001)\nkey Enter\n"
      "wait 20\ntype [123]\nkey Esc\n");
  EditIndexSymbols();
  EXPECT_EQ(IndexSymbols[1].str(), "[110]");
  EXPECT_EQ(IndexSymbols[4].str(), "(001)");
  EXPECT_EQ(IndexValues[1][1], 1.0f);
  EXPECT_EQ(IndexValues[1][3], 0.0f);
  EXPECT_EQ(IndexValues[4][3], 1.0f);
  EXPECT_EQ(FourIndexSymbols[4].str(), "(0001)");  // the 4-index texts are rewritten
  EditIndexSymbols();                              // cancelled
  EXPECT_EQ(IndexSymbols[1].str(), "[110]");
}

TEST_F(Dialogs, FourIndexSymbolsConvertWithoutReduction) {
  Start("wait 20\nkey Enter\n");
  // The literal is split because a hex escape would take the following 0 as another digit.
  FourIndexSymbols[1] =
      "[2\x83\x83"
      "0]";  // [2 -1 -1 0]
  FourIndexSymbols[3] =
      "(1\x83"
      "02)";  // (1 -1 0 2): the i index is dropped
  FourIndexSymbols[4] = "(0001)";
  EditFourIndexSymbols();
  // A direction [UVTW] becomes [U-T, V-T, W]: 2-(-1) = 3 and -1-(-1) = 0, so the result is [300],
  // not reduced to [100].
  EXPECT_EQ(IndexSymbols[1].str(), "[300]");
  EXPECT_EQ(IndexSymbols[3].str(),
            "(1\x83"
            "2)");
  EXPECT_EQ(IndexSymbols[4].str(), "(001)");
  EXPECT_EQ(FourIndexSymbols[1].str(),
            "[2\x83\x83"
            "0]");  // as typed
  EXPECT_EQ(IndexValues[1][1], 3.0f);
  EXPECT_EQ(IndexValues[3][2], -1.0f);
  EXPECT_EQ(IndexValues[3][3], 2.0f);
}

TEST(FormListDialog, ShowsTwoFormsARow) {
  RegisterAll();
  SetDefaultIndices();
  FormList[9] = TFormEntry{"{210}", "0.80"};
  FormList[10] = TFormEntry{"{211}", "0.70"};
  std::unique_ptr<TDialog> d(NewFormListDialog());
  d->SetData(&FormList);
  std::vector<TInputLine*> lines;
  for (TView* v : DataControls(d.get())) lines.push_back(dynamic_cast<TInputLine*>(v));
  ASSERT_EQ(lines.size(), 20u);
  struct Cell {
    size_t line;
    int x, y;
    const char* text;
  };
  const Cell cells[] = {{0, 2, 3, "{100}"}, {1, 10, 3, "0.90"},  {2, 19, 3, "{110}"},
                        {3, 27, 3, "1.00"}, {16, 2, 7, "{210}"}, {19, 27, 7, "0.70"}};
  for (const Cell& c : cells) {
    ASSERT_NE(lines[c.line], nullptr);
    EXPECT_EQ(lines[c.line]->Origin, (TPoint{c.x, c.y})) << c.text;
    EXPECT_EQ(lines[c.line]->Text(), c.text);
  }
  EXPECT_EQ(d->DataSize(), sizeof(FormList));
}

TEST_F(Dialogs, SubstanceDatabaseOpensAndTheChosenRecordIsShownByTheCellDialog) {
  const ScratchFolder dir;

  // Without the file: the message with its name, no window.  Then in the
  // browser Down, Enter (choose), Alt+X; then OK in the cell dialog.
  Start("wait 20\nkey Enter\nkey Down\nkey Enter\nkey Alt+X\nwait 20\nkey Enter\n");
  const size_t views = Desktop->SubViews().size();
  OpenSubstanceDatabase();
  EXPECT_TRUE(app->Saw("Nie potrafi\x8d znale\x93\x90"));
  EXPECT_TRUE(app->Saw("(VordDane.TVF)"));
  EXPECT_EQ(Desktop->SubViews().size(), views);

  fs::copy_file(VORD_DATABASE_FILE, dir / "VordDane.TVF");
  OpenSubstanceDatabase();
  auto* browser = dynamic_cast<TDatabaseBrowser*>(Desktop->SubViews().front());
  ASSERT_NE(browser, nullptr);
  // Copied before Run, since the browser has left the desktop afterwards. Index 1 is one Down from
  // the first record.
  const std::string second = static_cast<PString>(browser->Records->At(1))->str();
  app->Run();
  EXPECT_EQ(CellData.Name.str(), second);
  EXPECT_EQ(dynamic_cast<TDatabaseBrowser*>(Desktop->SubViews().front()), nullptr);

  // Drops what the browser showed, so the name can now come just from the cell dialog.
  app->seen.clear();
  EditCellDefinition();
  EXPECT_TRUE(app->Saw(second));
  EXPECT_EQ(CellValues.Name.str(), second);  // OK applied the chosen record
}
