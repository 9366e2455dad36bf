// Mouse, screen-font text, line input, the common screen frame and arrows
// (workbench variant).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graph/graph.h"
#include "platform/pc/pc.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/dos.h"
#include "screenkit/codepage.h"
#include "screenkit/screenkit.h"

#if defined(SCREENKIT_WORKBENCH)

const String<25> ScreenTitles[12] = {
    "",
    "Uk\x8f"
    "ad krystalograficzny",
    "Sie\x90 Bravais\x60go",
    "Kom\x8e"
    "rka krystaliczna",
    "Kom\x8e"
    "rka Wignera-Seitza",
    "Czynnik atomowy f",
    "Symetria sieci",
    "Posta\x90 prosta",
    "Posta\x90 z\x8fo\x94ona",
    "Czynnik struktury",
    "Kom\x8e"
    "rka",
    "Sie\x90 odwrotna",
};

namespace {

Registers MouseCall(Word function) {
  Registers regs;
  regs.ax = function;
  Intr(0x33, regs);
  return regs;
}

int MouseButtons() { return Integer(MouseCall(3).bx); }

// Reports a screen-font text at (X, Y) of the viewport to the machine.
void NoteScreenFontText(int X, int Y, std::string_view S, int color) {
  ViewPortType view;
  GetViewSettings(view);
  int x1 = view.X1 + X, y1 = view.Y1 + Y;
  int x2 = x1 + 8 * int(S.size()) - 1, y2 = y1 + 15;
  if (view.Clip) {
    x1 = std::max(x1, view.X1);
    y1 = std::max(y1, view.Y1);
    x2 = std::min(x2, view.X2);
    y2 = std::min(y2, view.Y2);
  }
  pc::NoteGraphicsText(x1, y1, x2, y2, Byte(color & 15), S, pc::TextCodePage::ProgramFont);
}

// Width of the drawing area: Round(0.57 M) in 6-byte reals.
int SplitX() { return int(Round(RoundToReal48(RoundToReal48(0.57) * GraphMaxX))); }

// One character cell of the line editor: the block, the character over it.
void DrawCell(int x, int y, char c, Byte color, Byte block_color) {
  // The block goes first because OutTextFont leaves 0 bits alone; without it the old character
  // would show through the new one.
  SetColor(block_color);
  OutTextFont(x, y, std::string_view("\xDB", 1));
  SetColor(color);
  OutTextFont(x, y, std::string_view(&c, 1));
}

}  // namespace

// --- Mouse ---

bool MouseReset() { return MouseCall(0).ax != 0; }
void MouseShow() { MouseCall(1); }
void MouseHide() { MouseCall(2); }

void GetMouseState(int& X, int& Y, int& Buttons) {
  const Registers regs = MouseCall(3);
  X = Integer(regs.cx);
  Y = Integer(regs.dx);
  Buttons = Integer(regs.bx);
}

bool MouseButtonDown(int Button) {
  // Keeps the shift within 0..15, the width of BX. Button 2 tests bit 1, so a state of 2 or 3
  // gives true.
  if (Button < 1 || Button > 16) return false;
  return (MouseButtons() >> (Button - 1)) & 1;
}

bool MouseInRect(int X1, int Y1, int X2, int Y2, int Buttons) {
  int x = 0, y = 0, b = 0;
  GetMouseState(x, y, b);
  // Equality, not a bit test: with left and right both down the state is 3, and a call asking for
  // 1 gets false.
  return X1 <= x && x <= X2 && Y1 <= y && y <= Y2 && b == Buttons;
}

bool MouseInCircle(int X, int Y, int Radius, int Buttons) {
  int x = 0, y = 0, b = 0;
  GetMouseState(x, y, b);
  // In 64 bits, so that no radius overflows.
  const int64_t dx = x - X, dy = y - Y, r = Radius;
  // Compares squares, so no root is needed and the edge counts: dx 3, dy 4 and radius 5 give 25 <=
  // 25.
  return dx * dx + dy * dy <= r * r && b == Buttons;
}

// --- Screen-font text ---

void OutTextFont(int X, int Y, std::string_view S) {
  if (!FontBuffer) return;
  const int color = GetColor();
  NoteScreenFontText(X, Y, S, color);
  for (size_t i = 0; i < S.size(); ++i) {
    const auto& glyph = (*FontBuffer)[uint8_t(S[i])];
    const int left = X + 8 * int(i);
    for (int j = 0; j < 16; ++j) {
      Byte b = glyph[size_t(j)];
      for (int col = left + 7; col >= left; --col) {
        if (b & 1) PutPixel(col, Y + j, color);
        b = Byte(b >> 1);
      }
    }
  }
}

void ReadGraphLine(int X, int Y, std::string_view Prompt, Byte PromptColor, Byte InputColor,
                   Byte BlockColor, ShortString& S) {
  const int saved_color = GetColor();
  for (size_t i = 0; i < Prompt.size(); ++i)
    DrawCell(X + 8 * int(i), Y, Prompt[i], PromptColor, BlockColor);
  int x = X + 8 * int(Prompt.size());
  S = "";
  Byte key = 0;
  do {
    key = Byte(ReadKey());
    if (key >= 20) {
      if (key >= '1' && key <= '9' && !S.empty() && S[S.Length()] == '-') {
        S.len = Byte(S.len - 1);
        x -= 8;
        key = Byte(kBarredDigitBase + (key - '0'));
      }
      // A full line takes no more characters.
      if (S.Length() < ShortString::Capacity()) {
        DrawCell(x, Y, char(key), InputColor, BlockColor);
        S += char(key);
        x += 8;
      }
    } else if (key == 8 && !S.empty()) {
      S.len = Byte(S.len - 1);
      x -= 8;
      SetColor(BlockColor);
      OutTextFont(x, Y, std::string_view("\xDB", 1));
    }
  } while (key != 13);
  SetColor(saved_color);
}

// --- Screen layout ---

void DrawTopBar() {
  SetFillStyle(SolidFill, White);
  Bar(0, 0, GraphMaxX, 20);
}

void DrawLowerPanel() {
  const int s = SplitX();
  SetFillStyle(SolidFill, LightBlue);
  Bar(s + 3, 73, GraphMaxX - 1, GraphMaxY - 22);
}

void DrawScreenFrame() {
  const int m = GraphMaxX, n = GraphMaxY, s = SplitX();
  ClearViewPort();
  DrawTopBar();
  // Uses the white solid fill that DrawTopBar has just set, so the top bar must be drawn before
  // this one.
  Bar(0, n - 20, m, n);
  SetFillStyle(SolidFill, Yellow);
  Bar(s + 3, 22, m - 1, 69);
  SetColor(LightRed);
  Rectangle(0, 21, s, n - 21);
  Rectangle(s + 2, 21, m, 70);
  Rectangle(s + 2, 72, m, n - 21);
  DrawLowerPanel();
}

void DrawScreenTitle(Byte N) {
  if (N < 1 || N > 11) return;
  const int saved_color = GetColor();
  SetColor(LightRed);
  SetTextStyle(TriplexFont, HorizDir, 3);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(int(Round(RoundToReal48(RoundToReal48(0.785) * GraphMaxX))) + 4, 43,
            ScreenTitles[N].view());
  SetTextJustify(LeftText, BottomText);
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(saved_color);
}

void ClearDrawingArea() {
  const int saved_color = GetColor();
  // ClearViewPort clears only the current viewport, so shrinking it spares the frame. The full
  // viewport must come back afterwards, or later drawing would be shifted by (2, 23).
  SetViewPort(2, 23, SplitX() - 2, GraphMaxY - 23, ClipOff);
  ClearViewPort();
  SetViewPort(0, 0, GraphMaxX, GraphMaxY, ClipOn);
  SetColor(saved_color);
}

void DrawStatusText(std::string_view S) {
  const int saved_color = GetColor();
  // The pointer is hidden while the pixels under it change, otherwise the driver could later put
  // old background over the new text. Each hide needs its matching show.
  MouseHide();
  SetFillStyle(SolidFill, White);
  Bar(0, GraphMaxY - 20, GraphMaxX, GraphMaxY);
  SetColor(DarkGray);
  OutTextFont(10, GraphMaxY - 17, S);
  MouseShow();
  SetColor(saved_color);
}

// --- Arrow ---

void DrawArrow(double HeadLen, LongInt X1, LongInt Y1, LongInt X2, LongInt Y2) {
  const int x1 = Integer(X1), y1 = Integer(Y1), x2 = Integer(X2), y2 = Integer(Y2);
  if (std::abs(x1 - x2) <= 5 && std::abs(y1 - y2) <= 5) {
    PieSlice(x1, y1, 0, 360, 5);
    return;
  }
  Line(x1, y1, x2, y2);
  const double dx = x1 - x2, dy = y1 - y2;
  const double d = RoundToReal48(std::sqrt(dx * dx + dy * dy));
  const double u = RoundToReal48(dx * HeadLen / d);
  const double v = RoundToReal48(dy * HeadLen / d);
  PointType head[3];
  head[0] = {x2, y2};
  head[1] = {int(Round(x2 + 0.966 * u - 0.259 * v)), int(Round(y2 + 0.259 * u + 0.966 * v))};
  head[2] = {int(Round(x2 + 0.966 * u + 0.259 * v)), int(Round(y2 - 0.259 * u + 0.966 * v))};
  FillSettingsType saved;
  GetFillSettings(saved);
  FillPatternType saved_pattern;
  GetFillPattern(saved_pattern);
  SetFillStyle(SolidFill, saved.Color);
  FillPoly(3, head);
  if (saved.Pattern == UserFill)
    SetFillPattern(saved_pattern, saved.Color);
  else
    SetFillStyle(saved.Pattern, saved.Color);
}

#endif
