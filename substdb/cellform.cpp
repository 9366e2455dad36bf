/*
 * Lays out the cell record's controls on a dialog and puts the focus on a group's first usable
 * control. A dialog exchanges data with its views in insertion order, so the sequence of Insert
 * calls maps the controls onto the bytes of TCellData; labels carry no data. SelectFirstControl
 * works on any group, and the database browser uses it too.
 */
#include "substdb/cellform.h"

#include "substdb/records.h"

TInputLine* InsertCellControls(TDialog* d, bool required_name) {
  const TRect name_rect(2, 3, 36, 4);
  TInputLine* name =
      required_name ? new TRequiredInputLine(name_rect, 34) : new TInputLine(name_rect, 34);
  d->Insert(name);
  d->Insert(new TLabel(TRect(1, 2, 23, 3), "~N~azwa substancji", name));
  auto* group = new TInputLine(TRect(2, 5, 11, 6), 7);
  d->Insert(group);
  d->Insert(new TLabel(TRect(1, 4, 20, 5), "~G~rupa przestrzenna", group));
  auto* type = new TInputLine(TRect(27, 5, 36, 6), 7);
  d->Insert(type);
  d->Insert(new TLabel(TRect(22, 4, 36, 5), "Typ ~s~truktury", type));

  static constexpr int kParamRows[6] = {8, 9, 10, 12, 13, 14};
  static constexpr const char* kParamLabels[6] = {
      "a\x9e =", "b\x9e =", "c\x9e =", "\xe0 =", "\xe1 =", "\xe2 ="};
  TInputLine* param = nullptr;
  for (int i = 0; i < 6; ++i) {
    const int y = kParamRows[i];
    param = new TInputLine(TRect(7, y, 14, y + 1), 5);
    d->Insert(param);
    d->Insert(new TLabel(TRect(1, y, 7, y + 1), kParamLabels[i], param));
  }
  d->Insert(new TLabel(TRect(1, 7, 11, 8), "~P~arametry", param));

  // The chosen button's position is the stored number, so the items must keep the order of
  // LatticeType: the first gives 0, the last 6.
  auto* lattice = new TRadioButtons(
      TRect(16, 8, 36, 15),
      NewSItem(
          "~P~-prymitywna",
          NewSItem(
              "~I~-przestrz.ctr.",
              NewSItem("~F~-\x91"
                       "ciennie ctr.",
                       NewSItem("~A~-ctr.na podst.",
                                NewSItem("~B~-ctr.na podst.",
                                         NewSItem("~C~-ctr.na podst.",
                                                  NewSItem("~R~-romboedryczna", nullptr))))))));
  d->Insert(lattice);
  d->Insert(new TLabel(TRect(15, 7, 30, 8), "~T~yp sieci", lattice));

  auto* count = new TInputLine(TRect(57, 2, 61, 3), 2);
  d->Insert(count);
  d->Insert(new TLabel(TRect(43, 3, 53, 4), "w motywie", count));
  d->Insert(new TLabel(TRect(41, 2, 55, 3), "~L~iczba atom\x8ew", count));
  d->Insert(new TLabel(TRect(37, 4, 66, 5), "Atom    X       Y       Z", count));

  // Twelve rows, one per element of Atoms. A row gives 3 + 6 + 6 + 6 = 21 bytes, each text with
  // its length byte, so the rows fill 252 bytes from offset 92 up to 344.
  for (int y = 5; y <= 16; ++y) {
    d->Insert(new TInputLine(TRect(38, y, 42, y + 1), 2));
    d->Insert(new TInputLine(TRect(43, y, 50, y + 1), 5));
    d->Insert(new TInputLine(TRect(51, y, 58, y + 1), 5));
    d->Insert(new TInputLine(TRect(59, y, 66, y + 1), 5));
  }
  return name;
}

void SelectFirstControl(TGroup* g) {
  // At is asked from index 1 upwards, and its first null ends the loop; a group without a usable
  // view keeps its selection.
  for (int i = 1; TView* v = g->At(i); ++i)
    if ((v->Options & ofSelectable) && !(v->State & sfDisabled)) {
      v->Select();
      return;
    }
}
