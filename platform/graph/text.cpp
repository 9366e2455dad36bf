// Text: the 8x8 bitmap font and the stroked fonts, justification, sizes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/graph_internal.h"
#include "platform/graph/stroke_fonts.inc"
#include "platform/pc/pc.h"

using namespace graph_internal;

namespace {

#include "platform/graph/font8x8.inc"
// Eight bytes per glyph, top row first; bit 7 of a row is its leftmost pixel.
const uint8_t* Glyph8(uint8_t c) { return kFont8x8 + 8 * c; }

// --- Stroked font images (format in DRIVER.md) ---
constexpr std::size_t kFontHeader = 26;

// A view into an image held in State::fonts. It owns nothing, so it must not outlive a
// RegisterBGIfont call that replaces the same font number.
struct StrokeFont {
  const uint8_t* image = nullptr;
  int ascent = 0, descent = 0;
  // A table entry is three bytes: a 16-bit offset to the strokes, then the advance in font units.
  const uint8_t* Entry(uint8_t c) const { return image + kFontHeader + 3 * c; }
  int Advance(uint8_t c) const { return Entry(c)[2]; }
  // Offsets count from the end of the 256-entry table, byte 794 of the image. Strokes are
  // three-byte records (op, signed x, signed y), and op 0 ends the list.
  const uint8_t* Strokes(uint8_t c) const { return image + kFontHeader + 3 * 256 + Le16(Entry(c)); }
};

// Validates a font image; returns its font number or grInvalidFont.
int CheckFont(const uint8_t* p, std::size_t size) {
  // 798 bytes is the least that holds header, table and checksum, so the fixed-position reads
  // below stay inside the image.
  if (p == nullptr || size < kFontHeader + 3 * 256 + 4) return grInvalidFont;
  if (std::memcmp(p, "VORDCHR\x1a", 8) != 0 || Le16(p + 8) != 1) return grInvalidFont;
  // The declared length may be shorter than the buffer; whatever follows it is ignored.
  std::size_t total = Le32(p + 10);
  if (total > size || total < kFontHeader + 3 * 256 + 4) return grInvalidFont;
  // The last four bytes hold the checksum of everything before them.
  if (Crc32(p, total - 4) != Le32(p + total - 4)) return grInvalidFont;
  int number = p[18];
  if ((number != TriplexFont && number != SansSerifFont && number != 2 && number != 4) ||
      p[19] != 0 || Le16(p + 20) != 256)
    return grInvalidFont;
  std::size_t data = kFontHeader + 3 * 256, end = total - 4;
  // DrawStrokeText follows strokes with no bounds check of its own. Every code's list is therefore
  // walked here, and must reach its op 0 before the checksum with no op above 2.
  for (int c = 0; c < 256; ++c) {
    std::size_t at = data + Le16(p + kFontHeader + 3 * c);
    for (;;) {
      if (at + 3 > end) return grInvalidFont;
      uint8_t op = p[at];
      if (op > 2) return grInvalidFont;
      at += 3;
      if (op == 0) break;
    }
  }
  return number;
}

// Leaves f untouched when it returns false, which happens for a number out of range or a font not
// registered.
bool GetStrokeFont(int number, StrokeFont& f) {
  State& s = S();
  if (number < 1 || number > 4 || s.fonts[number].empty()) return false;
  f.image = s.fonts[number].data();
  f.ascent = int8_t(f.image[22]);
  f.descent = int8_t(f.image[23]);
  return true;
}

// Scale of a stroked font in pixels per font unit: size / 5 (size 5 is the drawn size).
void StrokeScale(double& sx, double& sy) {
  State& s = S();
  if (s.text.CharSize == UserCharSize) {
    // A user ratio of 1/1 equals size 4 (4 * 0.2 = 0.8), and 3/2 gives 1.2. The max keeps a zero
    // divisor out of the division.
    sx = 0.8 * s.user_mx / std::max(1, s.user_dx);
    sy = 0.8 * s.user_my / std::max(1, s.user_dy);
  } else {
    sx = sy = 0.2 * s.text.CharSize;
  }
}

// Whole-pixel scale of the 8x8 font.
void BitmapScale(int& kx, int& ky) {
  State& s = S();
  if (s.text.CharSize == UserCharSize) {
    // Rounds to the nearest whole factor but never below 1: 3/2 becomes 2, and 1/4 becomes 1
    // rather than making the text vanish.
    kx = std::max(1, int(std::lround(double(s.user_mx) / std::max(1, s.user_dx))));
    ky = std::max(1, int(std::lround(double(s.user_my) / std::max(1, s.user_dy))));
  } else {
    kx = ky = s.text.CharSize;
  }
}

int StrokeWidth(const StrokeFont& f, std::string_view text, double sx) {
  int units = 0;
  for (char ch : text) units += f.Advance(uint8_t(ch));
  // Rounding once, after summing, keeps errors from piling up: three advances of 7 at 0.2 give 4,
  // where rounding each would give 3.
  return int(std::lround(units * sx));
}

// Maps a point of the text box (u along the run, v down from the box top)
// to the screen for the direction.
struct Frame {
  bool vertical = false;
  int left = 0, top = 0;  // horizontal: box top-left; vertical: column left and run bottom
  void Map(int u, int v, int& x, int& y) const {
    if (!vertical) {
      x = left + u;
      y = top + v;
    } else {
      x = left + v;
      // Vertical text climbs the screen, so u is subtracted, while v, down from the box top, turns
      // into rightward.
      y = top - u;
    }
  }
  void Map(double u, double v, int& x, int& y) const {
    Map(int(std::lround(u)), int(std::lround(v)), x, y);
  }
};

// w is the length along the run and h the size across it, whichever the direction.
Frame Place(int x, int y, int w, int h) {
  State& s = S();
  Frame f;
  f.vertical = s.text.Direction == VertDir;
  // The -1 puts the last pixel on the given point: with w = 24 and x = 100, right-justified text
  // covers columns 77 to 100.
  int along = s.text.Horiz == CenterText ? w / 2 : s.text.Horiz == RightText ? w - 1 : 0;
  int across = s.text.Vert == CenterText ? h / 2 : s.text.Vert == BottomText ? h - 1 : 0;
  if (!f.vertical) {
    f.left = x - along;
    f.top = y - across;
  } else {
    f.top = y + along;  // the run's first (bottom) row
    f.left = x - across;
  }
  return f;
}

// Paints set bits only, so the background shows through between them.
void DrawBitmapText(Painter& p, const Frame& fr, std::string_view text, int kx, int ky) {
  const uint8_t c = uint8_t(S().color & 15);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint8_t* g = Glyph8(uint8_t(text[i]));
    for (int row = 0; row < 8; ++row) {
      uint8_t bits = g[row];
      if (bits == 0) continue;
      for (int col = 0; col < 8; ++col) {
        if (!(bits & (0x80 >> col))) continue;
        for (int a = 0; a < ky; ++a) {
          for (int b = 0; b < kx; ++b) {
            // Each font pixel becomes a kx by ky block. With kx = 2, column 3 of the second
            // character covers u = 16 + 6, that is 22 and 23.
            int u = int(i) * 8 * kx + col * kx + b, v = row * ky + a;
            int x, y;
            fr.Map(u, v, x, y);
            p.Copy(x + p.ox, y + p.oy, c);
          }
        }
      }
    }
  }
}

void StrokeLine(Painter& p, int x1, int y1, int x2, int y2, uint8_t c) {
  WalkLine(x1, y1, x2, y2, [&](int x, int y) { p.Copy(x, y, c); });
}

void DrawStrokeText(Painter& p, const Frame& fr, const StrokeFont& f, std::string_view text,
                    double sx, double sy) {
  const uint8_t c = uint8_t(S().color & 15);
  // The pen stays fractional across characters, so the run ends where StrokeWidth's unrounded sum
  // puts it.
  double pen = 0;
  for (char ch : text) {
    uint8_t code = uint8_t(ch);
    const uint8_t* r = f.Strokes(code);
    int lx = 0, ly = 0;
    for (; r[0] != 0; r += 3) {
      // Font y grows upward from the baseline; subtracting it from the ascent gives the distance
      // down from the box top. With ascent 20, y = 20 maps to 0 and y = -5 to 25 units.
      double u = pen + int8_t(r[1]) * sx, v = (f.ascent - int8_t(r[2])) * sy;
      int x, y;
      fr.Map(u, v, x, y);
      x += p.ox;
      y += p.oy;
      // Op 2 draws from the previous point, and op 1 only moves there. Both update lx and ly.
      if (r[0] == 2) StrokeLine(p, lx, ly, x, y, c);
      lx = x;
      ly = y;
    }
    pen += f.Advance(code) * sx;
  }
}

// Reports the text's box, clipped, to the machine. The 8x8 font follows code
// page 437; the stroked fonts hold ASCII and the Polish letters of the
// programs' code page.
void NoteText(const Painter& p, const Frame& fr, int w, int h, std::string_view text,
              bool stroked) {
  int x1 = fr.left + p.ox, y1 = fr.top + p.oy, x2 = x1 + w - 1, y2 = y1 + h - 1;
  if (fr.vertical) {
    // For vertical text fr.top is the bottom row, so the box reaches up from it by w - 1 and is h
    // wide.
    x2 = x1 + h - 1;
    y2 = y1;
    y1 = y2 - (w - 1);
  }
  x1 = std::max(x1, p.cx1);
  y1 = std::max(y1, p.cy1);
  x2 = std::min(x2, p.cx2);
  y2 = std::min(y2, p.cy2);
  pc::NoteGraphicsText(x1, y1, x2, y2, uint8_t(S().color & 15), text,
                       stroked ? pc::TextCodePage::ProgramFont : pc::TextCodePage::Cp437);
}

// The font in use: false for the 8x8 font.
bool CurrentStroke(StrokeFont& f) {
  // Also false when the selected font has no image, so measuring and drawing both fall back to the
  // 8x8 font.
  return S().text.Font != DefaultFont && GetStrokeFont(S().text.Font, f);
}

}  // namespace

// Returns the font number, or a negative code that is also left in the state's result.
int RegisterBGIfont(const void* image, std::size_t size) {
  State& s = S();
  const uint8_t* p = static_cast<const uint8_t*>(image);
  // Without a known size, a wrong signature yields size 0, which CheckFont refuses.
  if (p != nullptr && size == kUnknownImageSize) {
    // The header tells the length; read it only as far as it says.
    size = (std::memcmp(p, "VORDCHR\x1a", 8) == 0) ? Le32(p + 10) : 0;
  }
  int number = CheckFont(p, size);
  if (number < 0) {
    s.result = number;
    return number;
  }
  // Copies just the declared length, so the caller may release its buffer. An earlier font with
  // this number is replaced.
  s.fonts[number].assign(p, p + Le32(p + 10));
  return number;
}

// Measures along the run, so for vertical text this is the extent up the screen.
int TextWidth(std::string_view text) {
  StrokeFont f;
  if (CurrentStroke(f)) {
    double sx, sy;
    StrokeScale(sx, sy);
    return StrokeWidth(f, text, sx);
  }
  int kx, ky;
  BitmapScale(kx, ky);
  return int(text.size()) * 8 * kx;
}

// Depends on font and size alone, not on the characters.
int TextHeight(std::string_view /*text*/) {
  StrokeFont f;
  if (CurrentStroke(f)) {
    double sx, sy;
    StrokeScale(sx, sy);
    return int(std::lround((f.ascent + f.descent) * sy));
  }
  int kx, ky;
  BitmapScale(kx, ky);
  return 8 * ky;
}

void OutTextXY(int x, int y, std::string_view text) {
  if (!Ready() || text.empty()) return;
  Painter p;
  // Measured with the same font and scale as the drawing below, so justification and the reported
  // box match the pixels.
  const int w = TextWidth(text), h = TextHeight(text);
  Frame fr = Place(x, y, w, h);
  StrokeFont f;
  const bool stroked = CurrentStroke(f);
  if (stroked) {
    double sx, sy;
    StrokeScale(sx, sy);
    DrawStrokeText(p, fr, f, text, sx, sy);
  } else {
    int kx, ky;
    BitmapScale(kx, ky);
    DrawBitmapText(p, fr, text, kx, ky);
  }
  NoteText(p, fr, w, h, text, stroked);
  Done();
}

void OutText(std::string_view text) {
  State& s = S();
  OutTextXY(s.cpx, s.cpy, text);
  // Only horizontal, left-justified text moves the current position, letting the next call
  // continue the line; cpy stays put.
  if (s.open && s.text.Direction == HorizDir && s.text.Horiz == LeftText) s.cpx += TextWidth(text);
}

// A bad font number or an unregistered font sets the result and selects the 8x8 font, yet
// direction and size still take effect. A bad direction silently becomes horizontal.
void SetTextStyle(int font, int direction, int char_size) {
  State& s = S();
  if (direction != HorizDir && direction != VertDir) direction = HorizDir;
  char_size = std::clamp(char_size, 0, 10);
  if (font < 0 || font > 4) {
    s.result = grInvalidFontNum;
    font = DefaultFont;
  } else if (font != DefaultFont && s.fonts[font].empty()) {
    static const char* const kNames[5] = {"", "TRIP.CHR", "LITT.CHR", "SANS.CHR", "GOTH.CHR"};
    s.last_font = kNames[font];
    s.result = grFontNotFound;
    font = DefaultFont;
  }
  s.text.Font = font;
  s.text.Direction = direction;
  s.text.CharSize = char_size;
}

void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y) {
  State& s = S();
  // One bad value rejects the whole call and leaves the earlier ratios in force.
  if (mult_x <= 0 || div_x <= 0 || mult_y <= 0 || div_y <= 0) {
    s.result = grError;
    return;
  }
  s.user_mx = mult_x;
  s.user_dx = div_x;
  s.user_my = mult_y;
  s.user_dy = div_y;
  // Makes both scale functions use the ratios, which stay stored if SetTextStyle later picks
  // another size.
  s.text.CharSize = UserCharSize;
}

void SetTextJustify(int horiz, int vert) {
  State& s = S();
  // Checked together, so either both settings change or neither does.
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    s.result = grError;
    return;
  }
  s.text.Horiz = horiz;
  s.text.Vert = vert;
}

void GetTextSettings(TextSettingsType& settings) { settings = S().text; }
