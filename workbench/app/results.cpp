/*
 * Turns a calculation command into text and shows it in a small window, unless the command is out
 * of range or memory is short.
 */
#include "workbench/app/results.h"

#include "platform/tv/tv.h"

void ShowCalculation(uint16_t command) {
  if (command < cmCellParameters || command > cmAngularCoordinates) return;
  TResultText text = CalculationText(command);
  ShowResultWindow(text.Title.view(), ResultWindowText(text));
}

void ShowResultWindow(std::string_view title, std::string_view text) {
  if (!Desktop || !Application) return;
  if (Application->LowMemory()) {
    Application->OutOfMemory();
    return;
  }
  TRect bounds(0, 0, 25, 7);
  // The far corner reaches at most column 54 + 25 = 79 and row 15 + 7 = 22.
  int dx = int(Random(55));
  int dy = int(Random(16));
  bounds.Move(dx, dy);
  auto* dialog = new TDialog(bounds, title);
  TRect inner = dialog->GetExtent();
  inner.Grow(-1, -1);
  dialog->Insert(new TStaticText(inner, text));
  Desktop->Insert(dialog);
}
