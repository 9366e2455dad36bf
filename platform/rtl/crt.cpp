/*
 * Gives programs keyboard, speaker and text screen calls on top of the emulated machine.
 * Characters and attributes go straight into the machine's text memory, and the cursor lives in
 * its video state, counted from 0, while the current attribute and a half-read extended key are
 * kept here. Code that changes the screen or cursor marks the video dirty afterwards.
 */
#include "platform/rtl/crt.h"

#include "platform/pc/pc.h"

Byte TextAttr = LightGray;
Text Lst(TextDevice::Printer);

namespace {

constexpr int kBellHz = 800;
constexpr int kBellMs = 100;

// The second half of an extended key, waiting for the next ReadKey.
int pending_scan = -1;

// A cell is two bytes, character then attribute. With 80 columns, column 2 of row 1 starts at byte
// (80 + 2) * 2 = 164. Nothing is range-checked, so callers must pass positions on the screen.
uint8_t* Cell(int col, int row) {
  return &pc::TheMachine().video.text[size_t(row * pc::kTextCols + col) * 2];
}

// Blanks a row in the current attribute.
void ClearRow(int row) {
  for (int col = 0; col < pc::kTextCols; ++col) {
    uint8_t* cell = Cell(col, row);
    cell[0] = ' ';
    cell[1] = TextAttr;
  }
}

void ScrollUp() {
  auto& text = pc::TheMachine().video.text;
  constexpr size_t kRowBytes = size_t(pc::kTextCols) * 2;
  // Source and target overlap, hence memmove. The bottom row still holds its old text after the
  // move and has to be blanked.
  std::memmove(text.data(), text.data() + kRowBytes, text.size() - kRowBytes);
  ClearRow(pc::kTextRows - 1);
}

// The column stays as it is; only a CR returns it to 0.
void LineFeed(pc::Video& v) {
  if (v.cursor_row < pc::kTextRows - 1)
    ++v.cursor_row;
  else
    ScrollUp();
}

}  // namespace

char ReadKey() {
  // -1 means nothing is waiting, which leaves 0 free as a scan value.
  if (pending_scan >= 0) {
    char scan = char(pending_scan);
    pending_scan = -1;
    return scan;
  }
  pc::KeyStroke key = pc::ReadKeyStroke();
  if (key.ch == 0) pending_scan = key.scan;
  return char(key.ch);
}

bool KeyPressed() {
  if (pending_scan >= 0) return true;
  return pc::KeyAvailable();
}

void Sound(Word hz) { pc::SpeakerOn(hz); }
void NoSound() { pc::SpeakerOff(); }
void Delay(Word ms) { pc::DelayMs(ms); }

void ClrScr() {
  for (int row = 0; row < pc::kTextRows; ++row) ClearRow(row);
  pc::Video& v = pc::TheMachine().video;
  v.cursor_col = 0;
  v.cursor_row = 0;
  pc::MarkVideoDirty();
}

void GotoXY(int x, int y) {
  if (x < 1 || x > pc::kTextCols || y < 1 || y > pc::kTextRows) return;
  pc::Video& v = pc::TheMachine().video;
  v.cursor_col = x - 1;
  v.cursor_row = y - 1;
  pc::MarkVideoDirty();
}

int WhereX() { return pc::TheMachine().video.cursor_col + 1; }
int WhereY() { return pc::TheMachine().video.cursor_row + 1; }

// Bits 4..6, the background, survive. Blink is taken from color, so a colour without it stops the
// blinking: 0x17 with Yellow + Blink (0x8E) gives 0x9E.
void TextColor(Byte color) { TextAttr = Byte((TextAttr & 0x70) | (color & 0x8F)); }
void TextBackground(Byte color) { TextAttr = Byte((TextAttr & 0x8F) | ((color & 0x07) << 4)); }

void CrtWrite(std::string_view bytes) {
  pc::Video& v = pc::TheMachine().video;
  for (char ch : bytes) {
    switch (ch) {
      case '\r':
        v.cursor_col = 0;
        break;
      case '\n':
        LineFeed(v);
        break;
      case '\b':
        if (v.cursor_col > 0) --v.cursor_col;
        break;
      case '\a':
        // Marked before the tone, so that text written ahead of the bell need not wait for the
        // delay to end.
        pc::MarkVideoDirty();
        pc::SpeakerOn(kBellHz);
        pc::DelayMs(kBellMs);
        pc::SpeakerOff();
        break;
      default: {
        uint8_t* cell = Cell(v.cursor_col, v.cursor_row);
        cell[0] = uint8_t(ch);
        cell[1] = TextAttr;
        // The wrap happens right after column 80 is written, so the cursor never rests beyond the
        // row. Writing the bottom right cell therefore scrolls the screen at once.
        if (++v.cursor_col == pc::kTextCols) {
          v.cursor_col = 0;
          LineFeed(v);
        }
      }
    }
  }
  pc::MarkVideoDirty();
}
