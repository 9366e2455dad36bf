// The printer stream read byte by byte. Outside a page, ESC "*" or ESC "L"
// starts a dump and ESC "E" a sheet. A dump takes bit-image bands (pin 1 on
// top, 1/72 inch a dot both ways) and line feeds at the set line spacing,
// and ends with ESC "2". A sheet takes PCL text and escapes, and HP-GL/2
// between ESC "%0B" and ESC "%1A" (or "%0A"); it ends with the next ESC "E"
// once something is on it.
#include "tools/printview/printview.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace printview {
namespace {

#include "platform/graph/font8x8.inc"

constexpr uint8_t kEsc = 0x1B;

// --- Dump ---

struct TDump {
  std::vector<std::vector<uint8_t>> rows;  // 0 white, 1 ink
  int y = 0;
  int spacing = 12;  // dots; 1/6 inch
  bool inked = false;

  void Column(int x, uint8_t pins) {
    for (int r = 0; r < 8; ++r) {
      const size_t row = size_t(y + r);
      if (rows.size() <= row) rows.resize(row + 1);
      if (rows[row].size() <= size_t(x)) rows[row].resize(size_t(x) + 1);
      if (pins & (0x80 >> r)) rows[row][size_t(x)] = 1;
    }
    inked = true;
  }
  TPage Page() const {
    TPage p;
    p.kind = TPageKind::Dump;
    for (const auto& r : rows) p.width = std::max(p.width, int(r.size()));
    p.height = std::max(int(rows.size()), y);
    p.grey.assign(size_t(p.width) * size_t(p.height), 255);
    for (size_t yy = 0; yy < rows.size(); ++yy)
      for (size_t x = 0; x < rows[yy].size(); ++x)
        if (rows[yy][x]) p.grey[yy * size_t(p.width) + x] = 0;
    return p;
  }
};

// --- Sheet ---

struct TSheet {
  TPage page;
  bool inked = false;
  // Pen position in plotter units (y upwards), pen 1 black, 0 white.
  double px = 0, py = 0;
  int pen = 1;
  double width_mm = 0.35;
  bool dashed = false;
  // PCL cursor in plotter units (y upwards) and the x a CR goes back to.
  double cx = 0, cy = 0, margin_x = 0;
  // PCL rectangle fill: size in 1/300 inch dots and shade in per cent.
  double rect_w = 0, rect_h = 0, shade = 0;

  TSheet() {
    page.kind = TPageKind::Sheet;
    page.width = kSheetWidth;
    page.height = kSheetHeight;
    page.grey.assign(size_t(kSheetWidth) * size_t(kSheetHeight), 255);
  }
  uint8_t Ink() const { return pen == 0 ? 255 : 0; }
  void Dot(int x, int y, uint8_t g) {
    if (x < 0 || y < 0 || x >= page.width || y >= page.height) return;
    page.grey[size_t(y) * size_t(page.width) + size_t(x)] = g;
    if (g != 255) inked = true;
  }
  static int X(double u) { return int(std::lround(u / kUnitsPerPixel)); }
  static int Y(double v) { return kSheetHeight - 1 - int(std::lround(v / kUnitsPerPixel)); }
  void Disc(int x, int y, int r, uint8_t g) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy <= r * r) Dot(x + dx, y + dy, g);
  }
  void Line(double x1, double y1, double x2, double y2) {
    const int half = std::max(0, int(std::lround(width_mm / 0.25)) / 2);
    const double dx = X(x2) - X(x1), dy = Y(y2) - Y(y1);
    const int n = std::max(1, int(std::max(std::abs(dx), std::abs(dy))));
    for (int i = 0; i <= n; ++i) {
      if (dashed && (i / 4) % 2 == 1) continue;
      const int x = X(x1) + int(std::lround(dx * i / n)), y = Y(y1) + int(std::lround(dy * i / n));
      Disc(x, y, half, Ink());
    }
  }
  void Box(double x1, double y1, double x2, double y2, uint8_t g) {
    const int a = std::min(X(x1), X(x2)), b = std::max(X(x1), X(x2));
    const int c = std::min(Y(y1), Y(y2)), d = std::max(Y(y1), Y(y2));
    for (int y = c; y <= d; ++y)
      for (int x = a; x <= b; ++x) Dot(x, y, g);
  }
  void Circle(double r) {
    const int steps = 90;
    for (int i = 0; i < steps; ++i) {
      const double t1 = 2 * M_PI * i / steps, t2 = 2 * M_PI * (i + 1) / steps;
      Line(px + r * std::cos(t1), py + r * std::sin(t1), px + r * std::cos(t2),
           py + r * std::sin(t2));
    }
  }
  // One HP-GL/2 command.
  void Plot(const std::string& op, const std::vector<double>& a) {
    if (op == "IN") {
      pen = 1;
      width_mm = 0.35;
      dashed = false;
    } else if (op == "PU" || op == "PD" || op == "PA") {
      for (size_t i = 0; i + 1 < a.size(); i += 2) {
        if (op == "PD") Line(px, py, a[i], a[i + 1]);
        px = a[i];
        py = a[i + 1];
      }
    } else if (op == "SP") {
      pen = a.empty() ? 0 : int(a[0]);
    } else if (op == "PW") {
      if (!a.empty()) width_mm = a[0];
    } else if (op == "LT") {
      dashed = !a.empty();
    } else if (op == "EA" && a.size() >= 2) {
      Line(px, py, a[0], py);
      Line(a[0], py, a[0], a[1]);
      Line(a[0], a[1], px, a[1]);
      Line(px, a[1], px, py);
    } else if (op == "RR" && a.size() >= 2) {
      Box(px, py, px + a[0], py + a[1], Ink());
    } else if (op == "CI" && !a.empty()) {
      Circle(a[0]);
    } else if (op == "WG" && !a.empty()) {
      Disc(X(px), Y(py), int(std::lround(a[0] / kUnitsPerPixel)), Ink());
    }
  }
  // A character of PCL text in the symbol set `set` at the cursor, the
  // cursor one cell on; drawn over what is there, so that BS overstrikes.
  void Text(uint8_t c, const std::string& set) {
    constexpr double kCell = 8 * kUnitsPerPixel;
    const int x0 = X(cx), y0 = Y(cy) - 7;
    if (set == "8U" && c == 0xB0) {  // Roman-8 macron: the bar over a digit
      for (int b = 1; b < 7; ++b) Dot(x0 + b, y0 - 1, 0);
    } else {
      const uint8_t g = Glyph(c, set);
      for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b)
          if (kFont8x8[size_t(g) * 8 + size_t(r)] & (0x80 >> b)) Dot(x0 + b, y0 + r, 0);
    }
    cx += kCell;
  }
  // The nearest glyph of the 8x8 font (code page 437).
  static uint8_t Glyph(uint8_t c, const std::string& set) {
    if (c < 0x80) {
      if (set == "8M" && c >= 'a' && c <= 'c') return uint8_t(0xE0 + (c - 'a'));  // alpha..gamma
      return c;
    }
    if (set == "8U") return c == 0xD0 ? 0x8F : '?';  // Angstrom
    if (set != "2N") return '?';
    // Latin 2: the degree sign and the Polish letters.
    static const std::pair<uint8_t, uint8_t> kLatin2[] = {
        {0xB0, 0xF8}, {0xB1, 'a'},  {0xEA, 'e'},  {0xF3, 0xA2}, {0xB3, 'l'},
        {0xE6, 'c'},  {0xB6, 's'},  {0xF1, 0xA4}, {0xBC, 'z'},  {0xBF, 'z'},
        {0xA1, 'A'},  {0xCA, 'E'},  {0xD3, 'O'},  {0xA3, 'L'},  {0xC6, 'C'},
        {0xA6, 'S'},  {0xD1, 0xA5}, {0xAC, 'Z'},  {0xAF, 'Z'},
    };
    for (const auto& [from, to] : kLatin2)
      if (c == from) return to;
    return '?';
  }
  void ShadedRect() {
    // 300 dots an inch, 1016 plotter units an inch; drawn downwards.
    const double w = rect_w * 1016 / 300, h = rect_h * 1016 / 300;
    const uint8_t g = uint8_t(std::lround(255 * (1 - shade / 100)));
    Box(cx, cy, cx + w, cy - h, g);
  }
};

bool IsDigitish(uint8_t c) { return std::isdigit(c) || c == '.' || c == '-' || c == '+'; }

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  std::vector<TPage> Run() {
    while (i_ < b_.size()) {
      const uint8_t c = b_[i_++];
      if (c == kEsc)
        Escape();
      else if (sheet_ && hpgl_)
        PlotByte(c);
      else if (sheet_)
        SheetByte(c);
      else if (dump_ && c == 0x0A)
        dump_->y += dump_->spacing;
    }
    EndDump();
    EndSheet();
    return std::move(pages_);
  }

 private:
  uint8_t Next() { return i_ < b_.size() ? b_[i_++] : 0; }

  void EndDump() {
    if (dump_ && dump_->inked) pages_.push_back(dump_->Page());
    dump_.reset();
  }
  void EndSheet() {
    if (sheet_ && sheet_->inked) pages_.push_back(std::move(sheet_->page));
    sheet_.reset();
    hpgl_ = false;
  }
  TDump& Dump() {
    if (!dump_) {
      EndSheet();
      dump_ = std::make_unique<TDump>();
    }
    return *dump_;
  }

  void Escape() {
    const uint8_t c = Next();
    // The dump's escapes: PCL has no ESC "3" and no ESC "*" with a number.
    if ((c == '*' && i_ < b_.size() && b_[i_] < 16) || (c == 'L' && !sheet_)) {
      if (c == '*') Next();  // the bit-image mode
      BitImage();
      return;
    }
    if (c == '3') {
      Dump().spacing = Next() / 3;
      return;
    }
    if (!sheet_) {
      if (c == '2') EndDump();
      if (c == 'E') {
        EndDump();
        sheet_ = std::make_unique<TSheet>();
      }
      return;
    }
    if (c == 'E') {  // reset: the sheet is ejected
      EndSheet();
      sheet_ = std::make_unique<TSheet>();
      return;
    }
    if (c < 0x21 || c > 0x2F) return;  // two-byte escapes (ESC "9")
    // Parameterised: group, then values each ending in a letter; an upper
    // case letter ends the sequence.
    // ESC "%" has no group; ESC "(" a symbol set, or "s" and a font.
    uint8_t group = 0;
    const bool font = (c == '(' || c == ')') && i_ < b_.size() && b_[i_] == 's';
    if (font || (c != '%' && c != '(' && c != ')')) group = Next();
    for (;;) {
      std::string value;
      while (i_ < b_.size() && IsDigitish(b_[i_])) value += char(b_[i_++]);
      const uint8_t term = Next();
      if (term == 0) return;
      Parameter(c, group, value, term);
      if (std::isupper(term) || ((c == '(' || c == ')') && !font)) return;
    }
  }

  void Parameter(uint8_t c, uint8_t group, const std::string& value, uint8_t term) {
    const double v = value.empty() ? 0 : std::atof(value.c_str());
    const uint8_t t = uint8_t(std::toupper(term));
    TSheet& s = *sheet_;
    if (c == '%') {
      if (t == 'B') hpgl_ = true;
      if (t == 'A') {
        hpgl_ = false;
        if (v >= 1) s.cx = s.margin_x = s.px, s.cy = s.py;
      }
    } else if (c == '(' && group == 0) {
      symbol_set_ = value + char(term);
    } else if (c == '*' && group == 'c') {
      if (t == 'A') s.rect_w = v;
      if (t == 'B') s.rect_h = v;
      if (t == 'G') s.shade = v;
      if (t == 'P') s.ShadedRect();
    } else if (c == '*' && group == 'p' && t == 'Y') {
      s.cy -= v * 1016 / 300;  // dots down the page
    }
  }

  void SheetByte(uint8_t c) {
    TSheet& s = *sheet_;
    if (c == 0x0D)
      s.cx = s.margin_x;
    else if (c == 0x0A)
      s.cy -= 169;  // 6 lines an inch
    else if (c == 0x08)
      s.cx -= 8 * kUnitsPerPixel;
    else if (c >= 0x20)
      s.Text(c, symbol_set_);
  }

  // HP-GL/2: a two-letter mnemonic and its numbers, up to the next letter.
  void PlotByte(uint8_t c) {
    if (!std::isalpha(c)) return;
    std::string op{char(std::toupper(c)), char(std::toupper(Next()))};
    std::vector<double> args;
    std::string num;
    while (i_ < b_.size() && !std::isalpha(b_[i_]) && b_[i_] != kEsc) {
      const uint8_t d = b_[i_++];
      if (IsDigitish(d)) {
        num += char(d);
      } else if (!num.empty()) {
        args.push_back(std::atof(num.c_str()));
        num.clear();
      }
    }
    if (!num.empty()) args.push_back(std::atof(num.c_str()));
    sheet_->Plot(op, args);
  }

  void BitImage() {
    const int n = Next() + 256 * Next();
    TDump& d = Dump();
    for (int x = 0; x < n && i_ < b_.size(); ++x) d.Column(x, Next());
  }

  const std::vector<uint8_t>& b_;
  size_t i_ = 0;
  std::vector<TPage> pages_;
  std::unique_ptr<TDump> dump_;
  std::unique_ptr<TSheet> sheet_;
  bool hpgl_ = false;
  std::string symbol_set_ = "8U";
};

}  // namespace

std::vector<TPage> RenderPrinterStream(const std::vector<uint8_t>& bytes) {
  return Reader(bytes).Run();
}

bool WritePng(const TPage& page, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(page.width), png_uint_32(page.height), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < page.height; ++y)
    png_write_row(png, page.grey.data() + size_t(y) * size_t(page.width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace printview
