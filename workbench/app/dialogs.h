// The definition dialogs of the workbench: cell and motif, the indices in 3-
// and 4-index form, the simple forms of the complex form, and the opening
// of the substance database browser.
#pragma once

#include "platform/tv/tv.h"
#include "substdb/database.h"
#include "substdb/records.h"

// Each edits its record (CellData, IndexSymbols, FourIndexSymbols, FormList)
// in a modal dialog; OK takes the typed texts and rebuilds what follows
// from them, Cancel leaves everything as it was.
void EditCellDefinition();
void EditIndexSymbols();
void EditFourIndexSymbols();
void EditFormList();
// Opens a browser on VordDane.TVF in the current directory (a message when
// the file is missing).
void OpenSubstanceDatabase();

// The dialogs themselves (for tests): built, not yet run.
TDialog* NewCellDefinitionDialog();
TDialog* NewIndexSymbolsDialog();
TDialog* NewFourIndexSymbolsDialog();
TDialog* NewFormListDialog();
