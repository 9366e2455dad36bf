// Windows, the status line, text with the Polish letters, keys, the error
// beep, the number and index entry fields, the help box and the index images.
#include <cstdlib>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

// ShowHelp selects this window again after closing its box; a number outside 1 to kWindowCount
// gives the full screen instead.
int CurrentWindow = 3;
// X2 - X1 of the selected window, so it is also the largest x inside it, one less than the number
// of pixel columns. WindowHeight follows the same rule.
int WindowWidth = 0;
int WindowHeight = 0;
// Shared by the key loops and by WriteText, which stores each character it draws here. Read a key
// from it before drawing any text.
unsigned char LastKey = 0;
// Set by the entry fields when Esc ends them, which lets a caller of EditNumber tell Esc from an
// entered 0.
bool EscPressed = false;

void* CursorCellImage = nullptr;
void* BlankCellImage = nullptr;
// Slots 1 to 9 hold the digits 1 to 9 and slot 10 holds 0; go through DigitImageIndex to find one.
Array1Based<void*, 10> DigitImages;
Array1Based<void*, 4> GreekImages;
void* OverbarImage = nullptr;
void* BlankBarImage = nullptr;
void* InfinityImage = nullptr;
void* WideOverbarImage = nullptr;

// TemplateAccepts takes the first 16 characters by a literal length, so a change to this set must
// change that number too.
const char NumberChars[] = "0123456789. +-Ee";
// Bytes such as \xa6 are codes from kPolishLetters. They need WriteText, which draws the base
// letter and adds the mark.
const char IndexEditHint[] = "Edycja wska\xa6nikow; akceptacja: Enter";
const char ListKeysHint[] = "Zmiana- \x18\x19 PgUp PgDn, Akceptacja-ENTER, Help- F1, Stop-ESC";
const char ChoiceKeysHint[] = "Wyb\xa2r - \x18\x19, Akceptacja-ENTER, Help - F1, Stop-ESC";

namespace {

struct TMarkPixel {
  int dx, dy;
};
// Offsets from the mark's own origin, which DrawMark places at the letter's corner plus the dx and
// dy of its table entry.
constexpr TMarkPixel kStroke[] = {{0, 0}, {1, -1}, {2, -2}, {1, 0}, {2, -1}, {3, -2}};
constexpr TMarkPixel kBar[] = {{-1, 2}, {-1, 1}, {1, -1}, {1, -2}, {2, -2}, {2, -3}};
constexpr TMarkPixel kDot[] = {{0, 0}, {1, 0}};

enum class TMark { Stroke, Bar, Dot };

// For code 0xa2 an 'o' is drawn at (x, y) and the stroke starts at (x + 3, y - 1), rising to (x +
// 5, y - 3). Entries with dy 8 put the mark at the foot of the letter.
struct TPolishLetter {
  unsigned char code;
  char base;
  TMark mark;
  int dx, dy;
};

constexpr TPolishLetter kPolishLetters[] = {
    {0x86, 'a', TMark::Stroke, 3, 8},  {0x91, 'e', TMark::Stroke, 3, 8},
    {0x8f, 'A', TMark::Stroke, 3, 8},  {0x90, 'E', TMark::Stroke, 3, 8},
    {0x8d, 'c', TMark::Stroke, 3, -1}, {0x9e, 's', TMark::Stroke, 3, -1},
    {0xa2, 'o', TMark::Stroke, 3, -1}, {0xa4, 'n', TMark::Stroke, 3, -1},
    {0xa6, 'z', TMark::Stroke, 3, -1}, {0x95, 'C', TMark::Stroke, 3, -3},
    {0x88, 'S', TMark::Stroke, 3, -3}, {0xa0, 'Z', TMark::Stroke, 3, -3},
    {0xa3, 'O', TMark::Stroke, 3, -3}, {0xa5, 'N', TMark::Stroke, 3, -3},
    {0x92, 'l', TMark::Bar, 3, 3},     {0x9c, 'L', TMark::Bar, 1, 3},
    {0xa1, 'Z', TMark::Dot, 3, -3},    {0xa7, 'z', TMark::Dot, 2, 0},
};

const TPolishLetter* FindPolishLetter(unsigned char c) {
  for (const TPolishLetter& p : kPolishLetters)
    if (p.code == c) return &p;
  return nullptr;
}

void DrawMark(const TPolishLetter& p, int x, int y, int color) {
  // The pixel counts are passed by hand, so a pixel added to a mark table is drawn only if the
  // count in the switch grows with it.
  auto put = [&](const TMarkPixel* pixels, int n) {
    for (int i = 0; i < n; ++i) PutPixel(x + p.dx + pixels[i].dx, y + p.dy + pixels[i].dy, color);
  };
  switch (p.mark) {
    case TMark::Stroke:
      put(kStroke, 6);
      break;
    case TMark::Bar:
      put(kBar, 6);
      break;
    case TMark::Dot:
      put(kDot, 2);
      break;
  }
}

void OutChar(int x, int y, char c) { OutTextXY(x, y, std::string_view(&c, 1)); }

// Glyph rows as numbers, the highest of Width bits the leftmost pixel.
constexpr uint8_t kDigitRows[60] = {
    0x08, 0x18, 0x08, 0x08, 0x08, 0x1C,  // 1
    0x18, 0x24, 0x04, 0x08, 0x10, 0x3C,  // 2
    0x3C, 0x04, 0x18, 0x04, 0x24, 0x18,  // 3
    0x04, 0x08, 0x10, 0x28, 0x3C, 0x08,  // 4
    0x3C, 0x20, 0x38, 0x04, 0x24, 0x18,  // 5
    0x1C, 0x20, 0x38, 0x24, 0x24, 0x18,  // 6
    0x3C, 0x04, 0x08, 0x10, 0x20, 0x20,  // 7
    0x18, 0x24, 0x18, 0x24, 0x24, 0x18,  // 8
    0x18, 0x24, 0x24, 0x1C, 0x04, 0x38,  // 9
    0x18, 0x24, 0x24, 0x24, 0x24, 0x18,  // 0
};
constexpr uint8_t kGreekRows[32] = {
    0x00, 0x01, 0x3A, 0x44, 0x44, 0x45, 0x3A, 0x00,  // alpha
    0x38, 0x44, 0x44, 0x58, 0x44, 0x44, 0x78, 0x40,  // beta
    0x00, 0x40, 0x27, 0x18, 0x18, 0x24, 0x24, 0x18,  // gamma
    0x01, 0x02, 0x7E, 0x08, 0x7E, 0x20, 0x40, 0x00,  // not equal
};
// 0x3C is 00111100, so at width 8 the columns 2 to 5 are lit. The second row is empty.
constexpr uint8_t kOverbarRows[2] = {0x3C, 0x00};
constexpr uint16_t kWideOverbarRows[2] = {0x1FF8, 0x0000};
constexpr uint16_t kInfinityRows[8] = {0x0000, 0x0000, 0x0E1C, 0x1122,
                                       0x20C1, 0x20C1, 0x1122, 0x0E1C};

// The caller owns the returned buffer and must release it with the size of the same rectangle.
// Both corners belong to the area.
void* CaptureArea(int x1, int y1, int x2, int y2) {
  void* p = nullptr;
  GetMem(p, ImageSize(x1, y1, x2, y2));
  GetImage(x1, y1, x2, y2, p);
  return p;
}

// Draws a bitmap in colour 11 at the place where glyphs are built, captures
// it and clears the place again.
template <class Row>
void* BuildGlyph(const Row* rows, int width, int height) {
  // The place must be blank beforehand, since the capture takes whatever is there along with the
  // new pixels. ClearDevice afterwards wipes the whole screen, not just the glyph.
  constexpr int kX = 100, kY = 100;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if ((rows[r] >> (width - 1 - c)) & 1) PutPixel(kX + c, kY + r, 11);
  void* p = CaptureArea(kX, kY, kX + width - 1, kY + height - 1);
  ClearDevice();
  return p;
}

// Images are null until BuildKitImages has run; drawing one before that does nothing.
void PutCell(int x, int y, void* image, int mode) {
  if (image) PutImage(x, y, image, mode);
}

// Inverts the character cell at (x, y) through CursorCellImage; twice restores it.
void InvertCell(int x, int y) {
  // The buffer keeps the pixels as they were before this inversion. EditNumber relies on that and
  // restores the cell by putting the buffer back, while EditIndices calls this function a second
  // time.
  if (!CursorCellImage) return;
  GetImage(x, y, x + CharWidth - 1, y + CharHeight - 1, CursorCellImage);
  PutImage(x, y, CursorCellImage, NotPut);
}

bool TemplateAccepts(char t, unsigned char key) {
  std::string_view accepted;
  if (t == ' ') {
    accepted = std::string_view(NumberChars, 16);
  } else if (t == '+') {
    accepted = " +-";
  } else if (t == '0') {
    accepted = "0123456789.";
  } else if (t >= '1' && t <= '9') {
    // A digit in the template is the highest digit allowed at that position: '3' accepts 0 to 3
    // and refuses 4.
    return key >= '0' && key <= static_cast<unsigned char>(t);
  } else {
    return false;
  }
  return accepted.find(char(key)) != std::string_view::npos;
}

int DigitImageIndex(int d) { return d == 0 ? 10 : d; }

}  // namespace

// Needs graphics mode and a screen that may be erased. The glyphs come first because each one
// clears the device; the text style is set before the character cell is measured, and the cell
// buffers are allocated last because they depend on that size.
void lessonkit_internal::BuildKitImages() {
  for (int d = 0; d < 10; ++d) DigitImages[d + 1] = BuildGlyph(kDigitRows + 6 * d, 8, 6);
  for (int g = 0; g < 4; ++g) GreekImages[g + 1] = BuildGlyph(kGreekRows + 8 * g, 8, 8);
  OverbarImage = BuildGlyph(kOverbarRows, 8, 2);
  WideOverbarImage = BuildGlyph(kWideOverbarRows, 16, 2);
  InfinityImage = BuildGlyph(kInfinityRows, 15, 8);
  // Taken from the area just cleared, and the same 8 by 2 size as OverbarImage, so putting it at
  // the same place erases a bar.
  BlankBarImage = CaptureArea(100, 100, 107, 101);

  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, TopText);
  CharHeight = TextHeight("H");
  LineHeight = CharHeight + 2;
  CharWidth = TextWidth("H");
  // One buffer serves all cursor inversions, so the cell size must not grow after this point.
  GetMem(CursorCellImage, ImageSize(0, 0, CharWidth - 1, CharHeight - 1));
  BlankCellImage = CaptureArea(0, 0, CharWidth - 1, CharHeight - 1);
}

// --- Windows and text ---

void SelectFullScreen() { SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, ClipOn); }

// For a number out of range the viewport stays on the full screen, and WindowWidth and
// WindowHeight keep the values of the window selected before.
void SelectWindow(int N) {
  SelectFullScreen();
  if (N < 1 || N > kWindowCount) return;
  const TWindowRect& w = WindowRects[N];
  SetViewPort(w.X1, w.Y1, w.X2, w.Y2, ClipOn);
  WindowWidth = w.X2 - w.X1;
  WindowHeight = w.Y2 - w.Y1;
}

void SelectFramedWindow(int N) {
  SelectFullScreen();
  if (N >= 1 && N <= kWindowCount) {
    const TWindowRect& w = WindowRects[N];
    // The frame lies two pixels outside the window, where clipping would hide it, so it is drawn
    // before the window's own viewport is set.
    Rectangle(w.X1 - 2, w.Y1 - 2, w.X2 + 2, w.Y2 + 2);
  }
  SelectWindow(N);
}

// Leaves window 1 selected. A caller that goes on drawing elsewhere must select its window again,
// as EditIndices does.
void ShowStatus(std::string_view S) {
  SelectWindow(1);
  ClearViewPort();
  WriteText("c", 1, 0, 11, S, 1);
  SetTextJustify(LeftText, TopText);
}

void OutTextAtCell(int Col, int Row, std::string_view S) {
  SetTextJustify(LeftText, TopText);
  OutTextXY(Col * CharWidth, Row * LineHeight, S);
}

void OutTextCentred(int Row, std::string_view S) {
  // The justification stays in force after the call, which is why the routines that place text by
  // its left edge set theirs first.
  SetTextJustify(CenterText, TopText);
  OutTextXY(WindowWidth / 2, Row * LineHeight, S);
}

// Text is placed one character at a time so that Polish codes can be replaced by a letter and a
// mark. The row pitch is Gap plus the character height, and Col is ignored in centred mode.
void WriteText(std::string_view Mode, int Col, int Row, int Color, std::string_view S, int Gap) {
  SetTextJustify(LeftText, TopText);
  const int y = Row * (Gap + CharHeight);
  int x0 = 0;
  if (Mode == "c" || Mode == "C")
    x0 = WindowWidth / 2 - (int(S.size()) * CharWidth) / 2 - CharWidth;
  else
    x0 = CharWidth * (Col - 1);
  SetColor(Color);
  for (size_t i = 0; i < S.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(S[i]);
    LastKey = c;
    const int x = x0 + int(i + 1) * CharWidth;
    if (const TPolishLetter* p = FindPolishLetter(c)) {
      OutChar(x, y, p->base);
      DrawMark(*p, x, y, Color);
    } else {
      OutChar(x, y, char(c));
    }
  }
}

// A second call on the same row restores it. The viewport is left on the row's strip, so select a
// window before drawing again.
void InvertListRow(int Row, int Win) {
  if (Win < 1 || Win > kWindowCount) return;
  const TWindowRect& w = WindowRects[Win];
  // The pitch matches WriteText with a Gap of 5. For a character height of 8, the text of row 1
  // starts 13 pixels down and the strip covers 11 to 22.
  const int y = w.Y1 + (CharHeight + 5) * Row - 2;
  SetViewPort(w.X1 + 3, y, w.X2 - 3, y + 11, ClipOn);
  const int x2 = w.X2 - 3 - (w.X1 + 3);
  // Coordinates are now relative to the strip, so the capture starts at 0, 0.
  void* p = CaptureArea(0, 0, x2, 11);
  PutImage(0, 0, p, NotPut);
  FreeMem(p, ImageSize(0, 0, x2, 11));
}

// The row passed in must already be inverted, because the first arrow key inverts it back before
// moving on. Returns when a key from Exits is pressed and leaves that key in LastKey; Row then
// holds the choice. Moving past either end wraps round to the other.
void ChooseListRow(int Win, int First, int Last, int& Row, int HelpTopic, std::string_view Exits) {
  for (;;) {
    LastKey = GetKey();
    if (Exits.find(char(LastKey)) != std::string_view::npos) return;
    if (LastKey == kKeyUp || LastKey == kKeyDown) {
      InvertListRow(Row, Win);
      if (LastKey == kKeyUp)
        Row = Row == First ? Last : Row - 1;
      else
        Row = Row == Last ? First : Row + 1;
      InvertListRow(Row, Win);
    } else if (LastKey == kKeyF1) {
      // ShowHelp returns to CurrentWindow, so it must name the list's window before the call.
      CurrentWindow = Win;
      ShowHelp(HelpTopic);
    }
  }
}

// --- Keys and sound ---

unsigned char GetKey() {
  // ReadKey reports a special key as 0 followed by its scan code. Adding 128 folds both into one
  // byte: the up arrow, scan code 72, becomes 200.
  for (;;) {
    const unsigned char c = static_cast<unsigned char>(ReadKey());
    if (c != 0) return c;
    const unsigned char scan = static_cast<unsigned char>(ReadKey());
    if (scan <= 127) return static_cast<unsigned char>(128 + scan);
    // No code is left for it: the key is dropped.
  }
}

void ErrorBeep() {
  // The pauses shrink from 40 ms to 2 ms, so the beeps seem to speed up. With 20 tones of 20 ms
  // the call blocks for about 820 ms.
  for (int n = 20; n >= 1; --n) {
    Sound(500);
    Delay(20);
    NoSound();
    Delay(Word(2 * n));
  }
}

void PlaySuccessTune() {
  const struct {
    Word freq_hz, delay_ms;
  } notes[] = {{278, 500}, {329, 250}, {390, 250}, {532, 1500}};
  // Each note runs straight into the next, and the speaker is silenced only after the last. The
  // tune blocks for 2.5 seconds.
  for (const auto& n : notes) {
    Sound(n.freq_hz);
    Delay(n.delay_ms);
  }
  NoSound();
}

// --- Entry fields ---

double EditNumber(int Col, int Row, std::string_view Template, int HelpTopic) {
  SetTextJustify(LeftText, TopText);
  EscPressed = false;
  const int length = int(Template.size());
  if (length == 0) return 0;
  std::string b(Template);
  for (char& c : b)
    if (c >= '1' && c <= '9') c = '0';
  const int x0 = Col * CharWidth, y = Row * (CharHeight + 2);
  OutTextXY(x0, y, b);
  int p = 1;
  auto advance = [&] {
    if (p < length) ++p;
    // The decimal point is fixed and is stepped over: in "00.0" the cursor goes from position 2 to
    // 4. Moving left skips it in the same way.
    if (Template[size_t(p - 1)] == '.' && p < length) ++p;
  };
  for (;;) {
    const int cx = x0 + (p - 1) * CharWidth;
    InvertCell(cx, y);
    const unsigned char key = GetKey();
    PutCell(cx, y, CursorCellImage, NormalPut);
    if (key == kKeyLeft || key == kKeyBackspace) {
      if (p > 1) --p;
      if (Template[size_t(p - 1)] == '.' && p > 1) --p;
    } else if (key == kKeyRight) {
      advance();
    } else if (key == kKeyEsc) {
      EscPressed = true;
      return 0;
    } else if (key == kKeyF1) {
      ShowHelp(HelpTopic);
      // The help text was drawn in another colour, and the typed characters use whatever colour is
      // current.
      SetColor(11);
    } else if (key == kKeyEnter) {
      size_t end = b.find_last_not_of(' ');
      // Trailing blanks are cut off before the conversion; an entirely blank field is passed on as
      // a single blank.
      std::string text = b.substr(0, end == std::string::npos ? 1 : end + 1);
      double value = 0;
      int code = 0;
      Val(text, value, code);
      if (code == 0) return RoundToReal48(value);
      ErrorBeep();
    } else if (TemplateAccepts(Template[size_t(p - 1)], key)) {
      b[size_t(p - 1)] = char(key);
      // Text output paints only the strokes of a character, so the old one has to be erased first.
      PutCell(cx, y, BlankCellImage, NormalPut);
      OutChar(cx, y, char(key));
      advance();
    }
  }
}

// Reads three signed single digits, with a minus shown as a bar above the digit. H, K and L are
// written only on Enter, after which a common divisor is taken out. Esc leaves with EscPressed
// set.
void EditIndices(int Col, int Row, int Win, int HelpTopic, int& H, int& K, int& L) {
  const int x0 = Col * CharWidth, y = Row * (CharHeight + 2);
  auto cell_x = [&](int k) { return x0 + k * CharWidth; };
  for (;;) {
    char sign[3] = {'+', '+', '+'};
    int digit[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      PutCell(cell_x(k), y + 2, DigitImages[10], NormalPut);
      PutCell(cell_x(k), y - 1, BlankBarImage, NormalPut);
    }
    int p = 1;
    int total = 0;
    for (;;) {
      const int cx = cell_x(p - 1);
      InvertCell(cx, y);
      LastKey = GetKey();
      // The cell is inverted back before the key is handled, so that a bar or digit drawn next
      // lands on normal pixels.
      InvertCell(cx, y);
      EscPressed = false;
      const unsigned char key = LastKey;
      if (key == kKeyLeft || key == kKeyBackspace) {
        if (p > 1)
          --p;
        else
          ErrorBeep();
      } else if (key == kKeyRight) {
        if (p < 3)
          ++p;
        else
          ErrorBeep();
      } else if (key == '-') {
        sign[p - 1] = '-';
        PutCell(cx, y, OverbarImage, NormalPut);
      } else if (key == '+') {
        sign[p - 1] = '+';
        PutCell(cx, y, BlankBarImage, NormalPut);
      } else if (key >= '0' && key <= '9') {
        digit[p - 1] = key - '0';
        PutCell(cx, y + 2, DigitImages[DigitImageIndex(digit[p - 1])], NormalPut);
        if (p < 3) ++p;
      } else if (key == kKeyEnter) {
        int v[3];
        // The sign is kept apart from the digit, so '-' may be typed before or after it.
        for (int k = 0; k < 3; ++k) v[k] = sign[k] == '-' ? -digit[k] : digit[k];
        H = v[0];
        K = v[1];
        L = v[2];
        total = std::abs(H) + std::abs(K) + std::abs(L);
        break;
      } else if (key == kKeyEsc) {
        EscPressed = true;
        return;
      } else if (key == kKeyF1) {
        ShowHelp(HelpTopic);
        SelectWindow(Win);
      }
    }
    // Three zeros are refused. The message stays for two seconds, then the hint returns and the
    // entry starts again from zeros.
    if (total == 0) {
      ShowStatus("Niedozwolone zerowe wskazniki!!!");
      ErrorBeep();
      Delay(2000);
      ShowStatus(IndexEditHint);
      SelectWindow(Win);
      continue;
    }
    // A common divisor cannot exceed the smallest non-zero index. The start value 10 lies above
    // any single digit.
    int m = 10;
    for (int v : {H, K, L})
      if (v != 0 && std::abs(v) < m) m = std::abs(v);
    if (m < 2) return;
    // Counting down makes the first hit the greatest common divisor, so one division is enough.
    // For 4, -6, 0 the trials 4 and 3 fail and 2 gives 2, -3, 0; a zero index never blocks a
    // divisor.
    for (int d = m; d >= 2; --d) {
      if (H % d != 0 || K % d != 0 || L % d != 0) continue;
      H /= d;
      K /= d;
      L /= d;
      const int v[3] = {H, K, L};
      for (int k = 0; k < 3; ++k) {
        PutCell(cell_x(k), y + 2, DigitImages[DigitImageIndex(std::abs(v[k]))], NormalPut);
        PutCell(cell_x(k), y, v[k] < 0 ? OverbarImage : BlankBarImage, NormalPut);
      }
      ShowStatus("Wskazniki uproszczono!!!");
      SelectWindow(Win);
      Delay(1500);
      return;
    }
    return;
  }
}

// --- Help ---

void ShowHelp(int Topic) {
  if (Topic < 0 || Topic >= int(HelpLineCounts.size())) return;
  SetLineStyle(SolidLn, 0, NormWidth);
  TWindowRect& box = WindowRects[19];
  // The box is resized for each topic: 5 lines at a character height of 8 need 13 * 6 + 6 = 84
  // pixels.
  box.Y2 = box.Y1 + (CharHeight + 5) * (HelpLineCounts[size_t(Topic)] + 1) + 6;
  SelectWindow(19);
  void* saved = CaptureArea(0, 0, WindowWidth, WindowHeight);

  ClearViewPort();
  SetColor(4);
  Rectangle(0, 0, WindowWidth, WindowHeight);
  SetFillStyle(SolidFill, 7);
  // The fill stops at colour 4, so the frame must already be drawn in that colour.
  FloodFill(2, 2, 4);

  Text f;
  Assign(f, "HELP.QEL");
  Reset(f);
  String<34> line;
  // The file is read from the top, and the lines of earlier topics are counted off to reach this
  // one. HelpLineCounts must therefore agree with the file line by line.
  for (int t = 0; t < Topic; ++t)
    for (int i = 0; i < HelpLineCounts[size_t(t)]; ++i) ReadLn(f, line);
  for (int i = 1; i <= HelpLineCounts[size_t(Topic)]; ++i) {
    ReadLn(f, line);
    WriteText("c", 1, i, 14, line.view(), 5);
  }
  Close(f);

  LastKey = 0;
  GetKey();
  // The key that closes the box is discarded, so the calling loop does not act on it.
  LastKey = 0;

  // The saved picture goes back while window 19 is still selected, because its coordinates are
  // relative to that window.
  PutAndFreeImage(0, 0, WindowWidth, WindowHeight, saved);
  if (CurrentWindow >= 1 && CurrentWindow <= kWindowCount)
    SelectWindow(CurrentWindow);
  else
    SelectFullScreen();
}

// --- Index images ---

void PutDigitImage(int X, int Y, int N, int Mode) {
  if (N < -9 || N > 9) return;
  if (N < 0) PutCell(X, Y - 2, OverbarImage, Mode);
  PutCell(X, Y, DigitImages[DigitImageIndex(std::abs(N))], Mode);
}

void DrawIndices(int X, int Y, int H, int K, int L, int Mode, double Side) {
  // Three digits take 24 pixels, so on the left they end just short of X; on the right they begin
  // 2 pixels after it.
  int x = Side < 0 ? X - 26 : X + 2;
  const int y = Side < 0 ? Y - 13 : Y + 5;
  for (int n : {H, K, L}) {
    PutDigitImage(x, y, n, Mode);
    x += 8;
  }
}

// X moves on by 8 when a second digit is drawn, so the caller continues from the last digit.
// Numbers beyond 99 in size draw nothing and leave X alone.
void PutNumberImage(int& X, int Y, int N, int Mode) {
  const int a = std::abs(N);
  if (a <= 9) {
    PutDigitImage(X, Y, N, Mode);
  } else if (a <= 99) {
    if (N < 0) PutCell(X, Y - 2, WideOverbarImage, Mode);
    PutCell(X, Y, DigitImages[DigitImageIndex(a / 10)], Mode);
    X += 8;
    PutCell(X, Y, DigitImages[DigitImageIndex(a % 10)], Mode);
  }
}

void DrawIndicesWide(int X, int Y, int H, int K, int L, int Mode) {
  int x = X - 15;
  const int y = Y - 5;
  bool first = true;
  for (int n : {H, K, L}) {
    // For 1, -12, 3 with X = 100 the digits land at 85, then 96 and 104, then 115.
    if (!first) x += 11;
    first = false;
    PutNumberImage(x, y, n, Mode);
  }
}
