/*
 * Builds the definition dialogs and runs them modally on the global records of the current
 * crystal. An Edit function hands a new dialog to Run, which loads the record, executes the dialog
 * and copies the data back unless it was cancelled; where something is derived from the record, an
 * Apply call follows. The controls read and write the record in the order of their insertion, so
 * that order must match the record's layout. The substance database opens differently, as a
 * modeless browser on the desktop.
 */
#include "workbench/app/dialogs.h"

#include "substdb/cellform.h"
#include "workbench/engine/current.h"

namespace {

constexpr const char* kOkTitle = "~W~prowad\x93";
constexpr const char* kCancelTitle = "~O~drzu\x90";

// Called last by the builders here, so the buttons come after the input lines in the tab order and
// SelectFirstControl finds the dialog complete.
void InsertButtons(TDialog* d, const TRect& ok, const TRect& cancel) {
  d->Insert(new TButton(ok, kOkTitle, cmOK, bfDefault));
  d->Insert(new TButton(cancel, kCancelTitle, cmCancel, bfNormal));
  SelectFirstControl(d);
}

// Runs d on its record; true when it ended with anything but cmCancel (the
// record then holds the typed data). The dialog is freed.
bool Run(TDialog* d, void* record) {
  // No length is passed, so the record must be as large as the data of all controls in d together.
  d->SetData(record);
  const Word result = Desktop->ExecView(d);
  const bool taken = result != cmCancel;
  if (taken) d->GetData(record);
  d->Free();
  return taken;
}

// A hex escape swallows every hex digit after it, so a literal is split where a letter a to f
// follows the code.
const char* const kIndexLabels[4] = {"kierunek 1", "kierunek 2",
                                     "p\x8f"
                                     "aszczyzna 1",
                                     "p\x8f"
                                     "aszczyzna 2"};

}  // namespace

TDialog* NewCellDefinitionDialog() {
  auto* d = new TDialog(TRect(6, 2, 74, 21), "Definicja kom\x8erki + definicja motywu");
  InsertCellControls(d, false);
  InsertButtons(d, TRect(7, 16, 19, 18), TRect(23, 16, 33, 18));
  return d;
}

TDialog* NewIndexSymbolsDialog() {
  auto* d = new TDialog(TRect(25, 5, 54, 18), "Wska\x93niki");
  for (int k = 0; k < 4; ++k) {
    const int y = 2 + 2 * k;
    // An input line of 5 characters exchanges 6 bytes, a length byte and the text, which is one
    // String<5>. The label carries no data and does not shift the layout.
    auto* line = new TInputLine(TRect(19, y, 26, y + 1), 5);
    d->Insert(line);
    d->Insert(new TLabel(TRect(1, y, 16, y + 1), kIndexLabels[k], line));
  }
  InsertButtons(d, TRect(2, 10, 14, 12), TRect(16, 10, 26, 12));
  return d;
}

TDialog* NewFourIndexSymbolsDialog() {
  auto* d = new TDialog(TRect(25, 5, 54, 18), "Wska\x93niki 4-cyfr.");
  d->Insert(new TLabel(TRect(1, 2, 25, 3), "Symbole Webera kierunku", nullptr));
  d->Insert(new TLabel(TRect(1, 6, 25, 7), "Wsk. Millera-Bravaisa", nullptr));
  // The gap between rows 4 and 7 leaves room for the second heading at row 6.
  static constexpr int kRows[4] = {3, 4, 7, 8};
  for (int k = 0; k < 4; ++k) {
    const int y = kRows[k];
    auto* line = new TInputLine(TRect(18, y, 26, y + 1), 6);
    d->Insert(line);
    d->Insert(new TLabel(TRect(1, y, 16, y + 1), kIndexLabels[k], line));
  }
  InsertButtons(d, TRect(2, 10, 14, 12), TRect(16, 10, 26, 12));
  return d;
}

TDialog* NewFormListDialog() {
  auto* d = new TDialog(TRect(25, 5, 60, 18), "Posta\x90 z\x8fo\x94ona");
  TInputLine* last = nullptr;
  // The entries run across and then down: row 1 holds entries 1 and 2, row 5 entries 9 and 10.
  // Within an entry the symbol comes before the spacing.
  for (int r = 1; r <= 5; ++r) {
    const int y = r + 2;
    d->Insert(new TInputLine(TRect(2, y, 9, y + 1), 5));
    d->Insert(new TInputLine(TRect(10, y, 16, y + 1), 4));
    d->Insert(new TInputLine(TRect(19, y, 26, y + 1), 5));
    last = new TInputLine(TRect(27, y, 33, y + 1), 4);
    d->Insert(last);
  }
  d->Insert(new TLabel(TRect(2, 2, 30, 3), "{hkl}    d       {hkl}    d", last));
  InsertButtons(d, TRect(2, 10, 14, 12), TRect(22, 10, 32, 12));
  return d;
}

void EditCellDefinition() {
  uint8_t record[sizeof(TCellData)];
  CellDataToBytes(CellData, record);
  // The dialog works on a byte copy, so cancelling leaves CellData untouched and skips the
  // rebuild.
  if (!Run(NewCellDefinitionDialog(), record)) return;
  CellDataFromBytes(record, CellData);
  ApplyCellDefinition();
}

void EditIndexSymbols() {
  // The dialog writes straight into the global array; the assertion makes sure no padding
  // separates the strings.
  static_assert(sizeof(IndexSymbols) == 4 * sizeof(String<5>));
  if (Run(NewIndexSymbolsDialog(), &IndexSymbols)) ApplyIndexSymbols();
}

void EditFourIndexSymbols() {
  static_assert(sizeof(FourIndexSymbols) == 4 * sizeof(String<6>));
  if (Run(NewFourIndexSymbolsDialog(), &FourIndexSymbols)) ApplyFourIndexSymbols();
}

void EditFormList() {
  // Ten entries of 6 + 5 bytes make the 110 bytes the twenty input lines exchange. Nothing is
  // rebuilt afterwards, so the result of Run is not needed.
  static_assert(sizeof(FormList) == 10 * sizeof(TFormEntry) && sizeof(TFormEntry) == 11);
  Run(NewFormListDialog(), &FormList);
}

void OpenSubstanceDatabase() {
  PString name = NewStr("VordDane.TVF");
  if (FileExists(name->view())) {
    // ValidView gives null when the browser could not be set up, and then there is nothing to
    // insert.
    TView* browser = Application->ValidView(new TDatabaseBrowser(name->view()));
    if (browser) Desktop->Insert(browser);
  } else {
    MessageBox("Nie potrafi\x8d znale\x93\x90 zbioru (%s).", {name}, mfError | mfOKButton);
  }
  // Freed after both branches, because the message box still reads the name for its %s.
  DisposeStr(name);
}
