// The graphics library: driver and font registration, InitGraph/CloseGraph,
// lines, curves, fills, images, viewports, palette and text, drawn into the
// emulated VGA (640x480, 16 colours, one byte a pixel). Global names, as the
// programs use them. Coordinates are relative to the viewport; drawing is
// clipped to the viewport when clipping is on and to the screen always.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/colors.h"

// --- Drivers and modes ---
constexpr int CurrentDriver = -128;
constexpr int Detect = 0;
constexpr int CGA = 1;
constexpr int MCGA = 2;
constexpr int EGA = 3;
constexpr int EGA64 = 4;
constexpr int EGAMono = 5;
constexpr int IBM8514 = 6;
constexpr int HercMono = 7;
constexpr int ATT400 = 8;
constexpr int VGA = 9;
constexpr int PC3270 = 10;

constexpr int VGALo = 0;
constexpr int VGAMed = 1;
constexpr int VGAHi = 2;

// --- Result codes ---
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;
constexpr int grInvalidDriver = -4;
constexpr int grNoLoadMem = -5;
constexpr int grNoScanMem = -6;
constexpr int grNoFloodMem = -7;
constexpr int grFontNotFound = -8;
constexpr int grNoFontMem = -9;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grIOerror = -12;
constexpr int grInvalidFont = -13;
constexpr int grInvalidFontNum = -14;
constexpr int grInvalidVersion = -18;

// --- Colours ---
// Black .. White: platform/rtl/colors.h (shared with Crt).
constexpr int MaxColors = 15;

struct PaletteType {
  uint8_t Size = 16;
  std::array<int8_t, MaxColors + 1> Colors = {};  // EGA colours 0..63; -1 in SetAllPalette: keep
};

// --- Lines ---
constexpr int SolidLn = 0;
constexpr int DottedLn = 1;
constexpr int CenterLn = 2;
constexpr int DashedLn = 3;
constexpr int UserBitLn = 4;  // the 16-bit pattern of SetLineStyle, bit 15 first
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

struct LineSettingsType {
  int LineStyle = SolidLn;
  uint16_t Pattern = 0xFFFF;
  int Thickness = NormWidth;
};

// Write modes of lines and rectangles (fills, curves, pixels and text always copy).
constexpr int CopyPut = 0;
constexpr int XORPut = 1;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;
constexpr int NormalPut = CopyPut;

// --- Fills ---
constexpr int EmptyFill = 0;  // colour 0 everywhere
constexpr int SolidFill = 1;
constexpr int LineFill = 2;
constexpr int LtSlashFill = 3;
constexpr int SlashFill = 4;
constexpr int BkSlashFill = 5;
constexpr int LtBkSlashFill = 6;
constexpr int HatchFill = 7;
constexpr int XHatchFill = 8;
constexpr int InterleaveFill = 9;
constexpr int WideDotFill = 10;
constexpr int CloseDotFill = 11;
constexpr int UserFill = 12;

// 8 rows, top first; bit 7 is the leftmost pixel. 1 bits paint the fill colour,
// 0 bits colour 0. Patterns are aligned to the screen (row y mod 8, column x mod 8).
using FillPatternType = std::array<uint8_t, 8>;

struct FillSettingsType {
  int Pattern = SolidFill;
  int Color = White;
};

struct PointType {
  int X = 0;
  int Y = 0;
};

// --- Viewport ---
constexpr bool ClipOn = true;
constexpr bool ClipOff = false;

struct ViewPortType {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Clip = true;
};

// --- Text ---
constexpr int DefaultFont = 0;    // 8x8 bitmap, code page 437
constexpr int TriplexFont = 1;    // stroked, registered with RegisterBGIfont
constexpr int SansSerifFont = 3;  // stroked, registered with RegisterBGIfont
constexpr int HorizDir = 0;
constexpr int VertDir = 1;       // turned a quarter anticlockwise: runs upwards
constexpr int UserCharSize = 0;  // size set by SetUserCharSize

// Justification. Horizontal: LeftText, CenterText, RightText; vertical:
// BottomText, CenterText, TopText. The text box is TextWidth x TextHeight:
//   LeftText   its first column is x      BottomText  its last row is y
//   CenterText it starts at x - w/2       CenterText  it starts at y - h/2
//   RightText  its last column is x       TopText     its first row is y
// (w/2, h/2 rounded down). Vertical text: the run goes up from y and the
// same table applies with the roles turned (horizontal justification along
// the run, upwards; BottomText puts the glyphs' bottom edge at column x,
// TopText their top edge).
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int BottomText = 0;
constexpr int TopText = 2;

struct TextSettingsType {
  int Font = DefaultFont;
  int Direction = HorizDir;
  int CharSize = 1;
  int Horiz = LeftText;
  int Vert = TopText;
};

// --- Set-up ---
// The card: VGA, VGAHi.
void DetectGraph(int& driver, int& mode);
// Opens graphics. driver Detect asks DetectGraph. The driver image is the one
// registered with RegisterBGIdriver, else the file <name>.BGI (EGAVGA.BGI for
// the EGA and VGA numbers) in path (a DOS path; empty: the current folder).
// On failure driver receives the (negative) error code, GraphResult too, and
// the screen stays as it was.
void InitGraph(int& driver, int& mode, const std::string& path);
// Back to the text mode the program had, the text screen (cells, cursor,
// character generator) restored as it was. Harmless when graphics is closed.
void CloseGraph();
// The last result code; reading it resets it to grOk.
int GraphResult();
// Our own English text for a result code.
std::string GraphErrorMsg(int code);
// Registers a driver image (format in DRIVER.md). The image is validated and
// copied; size is the buffer's length when known. Returns the driver number
// (VGA) or a negative code (grInvalidDriver, grInvalidVersion).
constexpr std::size_t kUnknownImageSize = static_cast<std::size_t>(-1);
int RegisterBGIdriver(const void* image, std::size_t size = kUnknownImageSize);
// Registers a stroked font image (TriplexFontData, SansSerifFontData). The
// image is validated and copied. Returns the font number or grInvalidFont.
int RegisterBGIfont(const void* image, std::size_t size = kUnknownImageSize);
int GetMaxX();
int GetMaxY();
int GetMaxColor();
// xasp = yasp = 10000 for the square pixels of 640x480; valid before InitGraph.
void GetAspectRatio(int& xasp, int& yasp);
void SetAspectRatio(int xasp, int yasp);
// Page 0 only; another page gives grError.
void SetActivePage(int page);
void SetVisualPage(int page);
// Viewport full screen, position (0, 0), default palette, colours, styles,
// fill, text settings, write mode and aspect ratio.
void GraphDefaults();

// The linked-in images (generated; see tools/graph_data.py).
extern const unsigned char EgaVgaDriverData[];
extern const unsigned int EgaVgaDriverDataSize;
extern const unsigned char TriplexFontData[];
extern const unsigned int TriplexFontDataSize;
extern const unsigned char SansSerifFontData[];
extern const unsigned int SansSerifFontDataSize;

// --- Colour and palette ---
void SetColor(int color);
int GetColor();
// Sets palette register 0 to the default palette's colour of color; no pixel changes.
void SetBkColor(int color);
int GetBkColor();
void SetPalette(int color_num, int color);
void GetPalette(PaletteType& palette);
void SetAllPalette(const PaletteType& palette);
void GetDefaultPalette(PaletteType& palette);

// --- Lines ---
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void DrawPoly(int num_points, const PointType* points);
void SetLineStyle(int line_style, uint16_t pattern, int thickness);
void GetLineSettings(LineSettingsType& settings);
// CopyPut or XORPut: lines and rectangles only.
void SetWriteMode(int mode);

// --- Curves ---
// Angles in degrees, anticlockwise from 3 o'clock, taken mod 360; an end
// below the start runs across 0; 0..360 is the whole curve. The y radius of
// Circle, Arc and PieSlice is radius * xasp / yasp. Curves take the line
// thickness but not the pattern: their outlines are always closed.
void Circle(int x, int y, int radius);
void Arc(int x, int y, int st_angle, int end_angle, int radius);
void Ellipse(int x, int y, int st_angle, int end_angle, int x_radius, int y_radius);

// --- Fills (fill pattern and colour, outline in the current colour) ---
void FillEllipse(int x, int y, int x_radius, int y_radius);
void PieSlice(int x, int y, int st_angle, int end_angle, int radius);
void Sector(int x, int y, int st_angle, int end_angle, int x_radius, int y_radius);
// The pattern only, no outline.
void Bar(int x1, int y1, int x2, int y2);
// Bar with a rectangle outline and a depth part drawn to the upper right.
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
// Fill, then the outline in the current colour and line style.
void FillPoly(int num_points, const PointType* points);
// Fills the 4-connected area around the seed up to pixels of the border
// colour, inside the viewport. A seed on the border colour or outside the
// viewport fills nothing.
void FloodFill(int x, int y, int border);
void SetFillStyle(int pattern, int color);
void SetFillPattern(const FillPatternType& pattern, int color);
void GetFillSettings(FillSettingsType& settings);
void GetFillPattern(FillPatternType& pattern);

// --- Pixels and images ---
void PutPixel(int x, int y, int color);
// Colour of a pixel; 0 off the screen.
int GetPixel(int x, int y);
// Bytes of an image of the rectangle: a 4-byte header (width, height as
// 16-bit numbers) and one byte a pixel.
unsigned ImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle into bitmap (ImageSize bytes); parts off the screen read 0.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
// Puts an image with its top-left corner at (x, y), clipped. op: NormalPut
// (CopyPut), XORPut, OrPut, AndPut, NotPut (the 4-bit complement of the image).
void PutImage(int x, int y, const void* bitmap, int op);

// --- Viewports ---
// Screen coordinates; a rectangle off the screen or turned round gives grError.
// Moves the current position to (0, 0).
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& view_port);
// The viewport in colour 0; position (0, 0).
void ClearViewPort();
// The whole screen in colour 0 (the viewport stays); position (0, 0).
void ClearDevice();

// --- Text (bytes of the programs' code page) ---
// At the current position; moves it by the text width when horizontal and LeftText.
void OutText(std::string_view text);
void OutTextXY(int x, int y, std::string_view text);
// size 1..10; UserCharSize for the ratios of SetUserCharSize. The 8x8 font
// scales by whole sizes; a stroked font that is not registered gives
// grFontNotFound and the 8x8 font is used.
void SetTextStyle(int font, int direction, int char_size);
void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& settings);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
