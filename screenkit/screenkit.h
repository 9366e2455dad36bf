// The screen and graphics kit shared by both programs: the 8x16 screen font
// and its upload to the text-mode character generator, the graphics driver,
// the switch between the text shell and a graphics screen; in the workbench
// variant also the mouse, text in the screen font, line input, the common
// screen frame, arrows and the screen dump.
//
// Built in two variants: SCREENKIT_WORKBENCH (vord_screenkit_wb) and
// SCREENKIT_LESSONS (vord_screenkit_lessons). Each program links one and has
// its own kit state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/rtl/rtl.h"
#include "platform/tv/objects.h"

#if defined(SCREENKIT_WORKBENCH) == defined(SCREENKIT_LESSONS)
#error "define exactly one of SCREENKIT_WORKBENCH and SCREENKIT_LESSONS"
#endif

// 256 glyphs of 16 rows, row 0 on top, bit 7 the leftmost pixel: the layout
// of vordfnt.bin, of the buffer and of a character generator block.
using TScreenFont = std::array<std::array<Byte, 16>, 256>;

// Driver file names by the driver number DetectGraph gives (1..10; entry 0 unused).
extern const String<8> BgiDriverNames[11];

// --- Kit state ---
extern TScreenFont* FontBuffer;  // the screen font; allocated once, never freed
extern bool InGraphics;          // a graphics screen is open
extern void* DriverBuffer;       // registered driver image (owned by the kit)
extern Word DriverBufferSize;
extern PString BgiPath;  // driver folder (lessons); the caller keeps it alive
extern int BgiDriver;    // 0: detect; negative after a failed InitGraph
extern int BgiMode;
extern int GraphMaxX;  // GetMaxX / GetMaxY of the open mode
extern int GraphMaxY;
#if defined(SCREENKIT_WORKBENCH)
extern bool MousePresent;  // a mouse driver answered the last EnterGraphics
#endif

// Frees P (when not nil) and sets P nil and Size 0.
void FreeBuffer(void*& P, Word& Size);
// Loads and registers the driver file of driver number Driver. True when registered.
bool LoadBgiDriver(int Driver);
// Fills FontBuffer from vordfnt.bin (a missing file is run-time error 2).
void LoadScreenFont();
// Puts the 256 glyphs at Font into the text-mode character generator (video BIOS).
void UploadScreenFont(const void* Font);
// Stores the driver settings, loads the driver file and the screen font.
bool InitGraphics(int Driver, int Mode, PString Path, bool LoadDriver, bool LoadFont);
// Stops the shell's services and opens graphics; on False the shell runs again.
bool EnterGraphics();
// Closes graphics, uploads the font when ReloadFont, restarts and redraws the shell.
void LeaveGraphics(bool ReloadFont);

#if defined(SCREENKIT_WORKBENCH)
// Closes graphics if open, frees the driver image, resets the driver settings.
void DoneGraphics();
// Start-up: registers the linked Triplex font and writes a line.
void InitScreenKit();

// --- Mouse (driver service 33h) ---
bool MouseReset();
void MouseShow();
void MouseHide();
void GetMouseState(int& X, int& Y, int& Buttons);
// Button 1 left, 2 right, 3 middle.
bool MouseButtonDown(int Button);
// Inside the rectangle (corners included) with exactly these buttons down.
bool MouseInRect(int X1, int Y1, int X2, int Y2, int Buttons);
// Within Radius of (X, Y) with exactly these buttons down.
bool MouseInCircle(int X, int Y, int Radius, int Buttons);

// --- Screen-font text ---
// S in the screen font in the current colour; 0 bits leave the pixels alone.
void OutTextFont(int X, int Y, std::string_view S);
// Shows Prompt at (X, Y) and reads a line after it until Enter.
void ReadGraphLine(int X, int Y, std::string_view Prompt, Byte PromptColor, Byte InputColor,
                   Byte BlockColor, ShortString& S);

// --- Screen layout (from GraphMaxX, GraphMaxY) ---
extern const String<25> ScreenTitles[12];  // 1..11; entry 0 unused
void DrawTopBar();
void DrawScreenFrame();
void DrawLowerPanel();
void DrawScreenTitle(Byte N);
void ClearDrawingArea();
void DrawStatusText(std::string_view S);

// A line with a filled head of sides HeadLen at (X2, Y2); a short one is a dot.
void DrawArrow(double HeadLen, LongInt X1, LongInt Y1, LongInt X2, LongInt Y2);

// --- Screen dump to the dot-matrix printer on LPT1 ---
extern const std::array<Byte, 8> EgaBitMasks;
extern const std::array<Byte, 8> HercBitMasks;
// The status line's message when the printer does not take the bytes.
inline constexpr char kPrinterErrorText[] =
    "B\x8f\x8c"
    "d drukarki - wydruk przerwany !";
// How a dump ended.
enum class THardCopyResult { Printed, Stopped, PrinterFailed };
// Prints the graphics screen; Positive False prints the negative. Esc
// between bands stops; a printer that does not take a byte stops the dump
// and is reported on the status line.
THardCopyResult HardCopy(bool Positive);
// One byte to the printer BIOS; the status byte it returns.
Byte BiosPrintByte(Byte B);
#endif

namespace screenkit_internal {
// The DOS name LoadBgiDriver opens for driver number Driver (1..10).
std::string DriverFileName(int Driver);
}  // namespace screenkit_internal
