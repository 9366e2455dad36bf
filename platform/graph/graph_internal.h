// State shared by the parts of the graphics library.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/pc.h"

namespace graph_internal {

// Palette registers after InitGraph and GraphDefaults.
inline constexpr std::array<int8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                           56, 57, 58, 59, 60, 61, 62, 63};

struct SavedText {
  pc::VideoMode mode = pc::VideoMode::Text80x25;
  std::array<uint8_t, pc::kTextCols* pc::kTextRows* 2> text = {};
  std::array<uint8_t, 256 * pc::kGlyphRows> font = {};
  pc::TextCodePage code_page = pc::TextCodePage::Cp437;
  int cursor_col = 0, cursor_row = 0;
  uint8_t cursor_start = 13, cursor_end = 14;
  std::array<uint8_t, 16> palette = {};
};

struct State {
  bool open = false;
  int result = grOk;
  int mode = VGAHi;
  int width = 640, height = 480;
  std::string last_driver_file = "EGAVGA.BGI";
  std::string last_font;
  // Registered driver image.
  bool driver_registered = false;
  std::string driver_name;
  std::vector<uint8_t> driver_image;
  // Registered stroked fonts by number (1..4).
  std::array<std::vector<uint8_t>, 5> fonts;

  int color = 15, bk = 0;
  ViewPortType view{0, 0, 639, 479, true};
  int cpx = 0, cpy = 0;
  LineSettingsType line;
  int write_mode = CopyPut;
  FillSettingsType fill;
  FillPatternType pattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  FillPatternType user_pattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  TextSettingsType text;
  int user_mx = 1, user_dx = 1, user_my = 1, user_dy = 1;
  int xasp = 10000, yasp = 10000;
  std::array<int8_t, 16> palette = kDefaultPalette;
  SavedText saved;

  // XOR mode plots each pixel once a call: stamp of the last call that touched it.
  std::vector<uint16_t> stamps;
  uint16_t stamp = 0;
  std::vector<uint8_t> flood_seen;
};

State& S();
uint32_t Crc32(const uint8_t* data, std::size_t size);
uint16_t Le16(const uint8_t* p);
uint32_t Le32(const uint8_t* p);
void ClipRect(int& x1, int& y1, int& x2, int& y2);
// True when graphics are open, else notes grNoInitGraph.
bool Ready();
// Notes the change for the backends (once a call).
void Done();
// Drops the registered driver and fonts (tests).
void ForgetRegistrations();

// Steps from (x1, y1) to (x2, y2) pixel by pixel (Bresenham), both ends
// included, calling plot(x, y) at each.
template <class Plot>
void WalkLine(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int64_t dx = std::abs(int64_t(x2) - x1), dy = std::abs(int64_t(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx - dy;
  int x = x1, y = y1;
  for (;;) {
    plot(x, y);
    if (x == x2 && y == y2) break;
    const int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

// Writes pixels in screen coordinates inside the clip rectangle.
struct Painter {
  uint8_t* pix = nullptr;
  int stride = 640;
  int cx1 = 0, cy1 = 0, cx2 = -1, cy2 = -1;  // clip rectangle
  int ox = 0, oy = 0;                        // viewport origin
  bool xor_mode = false;
  uint16_t* stamps = nullptr;
  uint16_t stamp = 0;

  Painter();
  void BeginXor();
  bool Inside(int x, int y) const { return x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2; }
  void Copy(int x, int y, uint8_t c) {
    if (Inside(x, y)) pix[std::size_t(y) * stride + x] = c;
  }
  // A pixel of a line: copied, or XORed at most once per call.
  void Line(int x, int y, uint8_t c) {
    if (!Inside(x, y)) return;
    std::size_t i = std::size_t(y) * stride + x;
    if (!xor_mode) {
      pix[i] = c;
    } else if (stamps[i] != stamp) {
      stamps[i] = stamp;
      pix[i] ^= c;
    }
  }
};

}  // namespace graph_internal
