// The controls of the cell record (TCellData) in a dialog, shared by the
// cell-definition dialog and the database's record form.
#pragma once

#include "platform/tv/tv.h"

// Inserts labels, input lines and the lattice-type buttons of the cell
// record into d, the data controls in the order of the record's fields
// (their data make up one TCellData), for a dialog of 68 x 19 cells. With
// required_name the name line is a TRequiredInputLine. The buttons are the
// caller's. Gives the name line.
TInputLine* InsertCellControls(TDialog* d, bool required_name);

// Selects the first selectable sub-view in insertion order.
void SelectFirstControl(TGroup* g);
