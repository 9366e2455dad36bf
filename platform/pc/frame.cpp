/*
 * Turns the machine's video state into a picture of 0xRRGGBB pixels and stretches such a picture
 * to an output size. RenderFrame is the full path: it sizes the frame for the current mode, draws
 * text cells or graphics pixels through the 16-entry palette, and lays the mouse cursor on top.
 * ScaleFrame is a separate step that works on a finished frame. Machine state is only read here,
 * so rendering again from the same state gives the same picture.
 */
#include "platform/pc/frame.h"

#include <algorithm>

namespace pc {
namespace {

// Graphics mouse cursor: '#' outline (black), '.' fill (white).
const char* const kArrow[] = {
    "#",        "##",       "#.#",       "#..#",       "#...#",       "#....#",
    "#.....#",  "#......#", "#.......#", "#........#", "#.....#####", "#..#..#",
    "#.# #..#", "##  #..#", "#    #..#", "     #..#",  "      ##",
};

// Palette entries are EGA colour codes, not RGB, so each goes through EgaColourRgb.
std::array<uint32_t, 16> PaletteRgb(const Video& video) {
  std::array<uint32_t, 16> rgb{};
  for (int i = 0; i < 16; ++i) rgb[i] = EgaColourRgb(video.palette[i]);
  return rgb;
}

// The tip of the arrow sits exactly on the mouse position. Pixels are clipped one by one, so the
// arrow can hang over an edge, and blanks in the pattern leave the picture as it is.
void DrawArrow(const Mouse& mouse, Frame& frame) {
  for (int r = 0; r < int(std::size(kArrow)); ++r) {
    int y = mouse.y + r;
    if (y < 0 || y >= frame.height) continue;
    for (int c = 0; kArrow[r][c]; ++c) {
      int x = mouse.x + c;
      if (x < 0 || x >= frame.width) continue;
      char p = kArrow[r][c];
      if (p == '#')
        frame.rgb[y * frame.width + x] = 0x000000;
      else if (p == '.')
        frame.rgb[y * frame.width + x] = 0xFFFFFF;
    }
  }
}

// One text cell; attr_xor inverts colours (the text mouse cursor).
void RenderCell(const Video& video, const std::array<uint32_t, 16>& colours, int row, int col,
                bool cursor_shown, uint8_t attr_xor, uint32_t* rgb) {
  // A cell is two bytes: character code, then attribute.
  const int cell = (row * kTextCols + col) * 2;
  const uint8_t code = video.text[cell];
  const uint8_t attr = video.text[cell + 1] ^ attr_xor;
  const uint32_t fg = colours[attr & 0x0F];
  // The whole high nibble selects the background, giving 16 colours with no blink bit.
  const uint32_t bg = colours[attr >> 4];
  const uint8_t* glyph = &video.font[code * kGlyphRows];
  const bool cursor_here = cursor_shown && row == video.cursor_row && col == video.cursor_col;
  uint32_t* out = rgb + (row * kGlyphRows) * kTextPixelWidth + col * 8;
  for (int gy = 0; gy < kGlyphRows; ++gy, out += kTextPixelWidth) {
    uint8_t bits = glyph[gy];
    // The cursor is a solid foreground bar over scan lines cursor_start to cursor_end, both
    // included.
    if (cursor_here && gy >= video.cursor_start && gy <= video.cursor_end) bits = 0xFF;
    for (int gx = 0; gx < 8; ++gx) out[gx] = (bits & (0x80 >> gx)) ? fg : bg;
  }
}

}  // namespace

// Each channel has a strong bit worth 0xAA and a weak one worth 0x55, so together they reach 0xFF.
// Code 0x14 has strong red and weak green: 0xAA5500, brown.
uint32_t EgaColourRgb(uint8_t ega) {
  auto level = [ega](int strong_bit, int weak_bit) -> uint32_t {
    return ((ega >> strong_bit) & 1) * 0xAA + ((ega >> weak_bit) & 1) * 0x55;
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

void ScreenSize(const Video& video, int& width, int& height) {
  if (video.mode == VideoMode::Text80x25) {
    width = kTextPixelWidth;
    height = kTextPixelHeight;
  } else {
    width = video.width;
    height = video.height;
  }
}

void RenderText(const Video& video, uint32_t* rgb, bool cursor_shown) {
  const std::array<uint32_t, 16> colours = PaletteRgb(video);
  for (int row = 0; row < kTextRows; ++row)
    for (int col = 0; col < kTextCols; ++col)
      RenderCell(video, colours, row, col, cursor_shown, 0, rgb);
}

void RenderGraphics(const Video& video, uint32_t* rgb) {
  const std::array<uint32_t, 16> colours = PaletteRgb(video);
  const int n = video.width * video.height;
  const uint8_t* px = video.pixels.data();
  // The mask keeps the index inside the 16-entry table.
  for (int i = 0; i < n; ++i) rgb[i] = colours[px[i] & 0x0F];
}

// Nearest-neighbour scaling. pitch_px counts pixels, not bytes, and anything in a row beyond dw is
// left unwritten.
void ScaleFrame(const Frame& frame, uint32_t* out, int pitch_px, int dw, int dh) {
  if (dw <= 0 || dh <= 0 || frame.width <= 0 || frame.height <= 0) return;
  std::vector<int> column(dw);
  // Source columns are worked out once for all rows. From 640 to 960 wide, x = 0, 1, 2 read
  // columns 0, 0, 1, and x = 959 reads 639.
  for (int x = 0; x < dw; ++x) column[x] = x * frame.width / dw;
  int last_sy = -1;
  uint32_t* last_row = nullptr;
  for (int y = 0; y < dh; ++y, out += pitch_px) {
    const int sy = y * frame.height / dh;
    // A row with the same source as the one before is copied from the output. Starting last_sy at
    // -1 makes the first row render, so last_row is set before its first use.
    if (sy == last_sy) {
      std::copy(last_row, last_row + dw, out);
      continue;
    }
    const uint32_t* src = frame.rgb.data() + size_t(sy) * frame.width;
    for (int x = 0; x < dw; ++x) out[x] = src[column[x]];
    last_sy = sy;
    last_row = out;
  }
}

void RenderFrame(const Machine& machine, Overlay overlay, bool cursor_blink_on, Frame& frame) {
  const Video& video = machine.video;
  ScreenSize(video, frame.width, frame.height);
  // Must follow ScreenSize and precede drawing, since the renderers write straight into this
  // buffer.
  frame.rgb.resize(size_t(frame.width) * frame.height);
  const Mouse& mouse = machine.mouse;
  const bool mouse_shown = overlay == Overlay::Cursors && mouse.installed && mouse.show_count >= 0;
  if (video.mode == VideoMode::Text80x25) {
    // A start line below the end line hides the text cursor.
    const bool cursor =
        overlay == Overlay::Cursors && cursor_blink_on && video.cursor_start <= video.cursor_end;
    RenderText(video, frame.rgb.data(), cursor);
    // The text mouse cursor inverts the colours of the cell under it.
    const int col = mouse.x / 8, row = mouse.y / 8;
    // Redraws the finished cell with 0x77 flipped, which swaps 0x07 to 0x70 but keeps both
    // intensity bits. Passing cursor again keeps the text cursor visible there.
    if (mouse_shown && col >= 0 && col < kTextCols && row >= 0 && row < kTextRows)
      RenderCell(video, PaletteRgb(video), row, col, cursor, 0x77, frame.rgb.data());
    return;
  }
  RenderGraphics(video, frame.rgb.data());
  // Drawn last, because RenderGraphics overwrites every pixel.
  if (mouse_shown) DrawArrow(mouse, frame);
}

}  // namespace pc
