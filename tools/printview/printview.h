// Renders what was sent to the printer port into pictures a person can look
// at: the screen dump's Epson bit-image bands as pixels, one picture a
// dump, and the LaserJet's PCL 5 sheets with their HP-GL/2 figures as
// lines and their texts in an 8x8 font, one picture a sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace printview {

enum class TPageKind { Dump, Sheet };

// A grey picture, 0 black .. 255 white, row-major.
struct TPage {
  TPageKind kind = TPageKind::Dump;
  int width = 0, height = 0;
  std::vector<uint8_t> grey;
  uint8_t At(int x, int y) const { return grey[size_t(y) * size_t(width) + size_t(x)]; }
};

// A sheet is A4 at 10 HP-GL/2 plotter units a pixel.
inline constexpr int kSheetWidth = 840, kSheetHeight = 1188;
inline constexpr int kUnitsPerPixel = 10;

// Splits a printer stream into dumps and sheets and draws each; pages with
// nothing on them are left out.
std::vector<TPage> RenderPrinterStream(const std::vector<uint8_t>& bytes);
// Writes the page as an 8-bit grey PNG; false when the file cannot be written.
bool WritePng(const TPage& page, const std::string& path);

}  // namespace printview
