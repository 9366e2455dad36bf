// The button menu of the workbench's graphics screens: up to 50 buttons
// drawn in the screen font, and the selection loop Choose that answers the
// arrow keys, Home, End, Enter, Esc and a click of the left mouse button.
#pragma once

#include <memory>
#include <string_view>

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"

// One button; owned by its menu.
struct TGraphMenuItem {
  // Top-left pixel of the caption.
  int X = 0, Y = 0;
  // A disabled button is neither drawn nor selectable.
  bool Enabled = true;
  Byte TextColor = 0, BackColor = 0;
  Byte SelTextColor = 0, SelBackColor = 0;
  // Screen-font code points; the text stays the caller's and must outlive the menu.
  std::string_view Caption;
};

inline constexpr int kGraphMenuSize = 50;

class TGraphMenu {
 public:
  // Number of buttons added, 0..50; slots 1..Count are the buttons.
  int Count = 0;
  // Pixels the button's bar reaches beyond the caption box on each side.
  int Margin = 0;
  // Height of the caption box.
  int Height = 0;
  // Width of every caption box; 0: 8 pixels per caption character.
  int FixedWidth = 0;
  // Caption-box width of the button last drawn.
  int CurWidth = 0;
  // How many buttons Up and Down move, 1..50.
  int Step = 1;
  // Slots 1..50; nil before Init and after Done.
  std::unique_ptr<Array1Based<std::unique_ptr<TGraphMenuItem>, kGraphMenuSize>> Items;

  void Init(int AMargin, int AHeight, int AFixedWidth);
  // Adds an enabled button in slot I while fewer than 50 exist.
  void Add(int I, int X, int Y, Byte TextColor, Byte BackColor, Byte SelTextColor,
           Byte SelBackColor, std::string_view Caption);
  // Disables button I (1..Count) for the life of the menu.
  void Disable(int I);
  void SetStep(int N);
  // Button I in its normal colours; nothing for a missing or disabled button.
  void DrawItem(int I);
  // The same in the selected colours.
  void DrawSelected(int I);
  void DrawRange(int First, int Last);
  // Lets the user pick one of the buttons First..Last; 0 for Esc.
  int Choose(int Initial, int First, int Last);
  void Done();

  // Button I (1..Count).
  TGraphMenuItem& Item(int I) { return *(*Items)[I]; }
  // Caption-box width of button I.
  int CaptionWidth(int I);

 private:
  void Draw(int I, bool selected);
  // Button whose rectangle holds (x, y), the highest number of First..Last; 0 when none.
  int ButtonAt(int x, int y, int First, int Last);
  // First enabled button from `from` towards `to` (either direction); 0 when none.
  int FirstEnabled(int from, int to);
};

// Adds button I with its caption at (X, Y) in the colours of the screens'
// button bars; the x of the next button, 6 pixels after this caption.
int AddBarButton(TGraphMenu& Bar, int I, int X, int Y, std::string_view Caption);

// Buttons 1..Count of one bar along Y from x 2, captioned
// Captions[First..First + Count - 1].
template <typename TCaptions>
void AddBarButtons(TGraphMenu& Bar, int Y, const TCaptions& Captions, int First, int Count) {
  int x = 2;
  for (int i = 1; i <= Count; ++i) x = AddBarButton(Bar, i, x, Y, Captions[First + i - 1].view());
}
