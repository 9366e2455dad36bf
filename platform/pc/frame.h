// The screen as shown: video memory turned into RGB pixels (palette applied),
// for the window and for snapshots.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/pc.h"

namespace pc {

// Palette registers after a mode set.
constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

// Text mode is drawn 8 pixels a cell: 640x400.
constexpr int kTextPixelWidth = kTextCols * 8;
constexpr int kTextPixelHeight = kTextRows * kGlyphRows;

// 0x00RRGGBB of one of the 64 EGA colours (bits 0-2 blue, green, red at 2/3; bits 3-5 at 1/3).
uint32_t EgaColourRgb(uint8_t ega);

// What is laid over video memory when showing it.
enum class Overlay : uint8_t { None, Cursors };

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0x00RRGGBB, row-major
};

// Size of the current mode's screen in pixels.
void ScreenSize(const Video& video, int& width, int& height);
// Draws the text screen from the character generator into 640x400 pixels.
void RenderText(const Video& video, uint32_t* rgb, bool cursor_shown);
// Converts the graphics pixels (colour numbers) to RGB through the palette.
void RenderGraphics(const Video& video, uint32_t* rgb);
// The whole screen: with Overlay::Cursors, the mouse cursor (when the driver
// shows it) and, when cursor_blink_on, the text cursor.
void RenderFrame(const Machine& machine, Overlay overlay, bool cursor_blink_on, Frame& frame);

// Scales a frame to dw x dh pixels (nearest pixel) into rows of pitch_px pixels.
void ScaleFrame(const Frame& frame, uint32_t* out, int pitch_px, int dw, int dh);

}  // namespace pc
