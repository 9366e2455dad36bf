// The workbench's program body and application: start-up of the units, the
// default crystal, the text-mode title screen, the menu bar and status line,
// the clock and free-memory views, and the dispatch of every workbench
// command to the routine that carries it out.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/rtl/rtl.h"
#include "platform/tv/tv.h"

// Commands of the menus beside the calculations (calculations.h) and the
// tables (tables.h).
enum : uint16_t {
  cmCellGraphics = 117,
  cmLatticeSymmetry = 118,
  cmSimpleForm = 119,
  cmComplexForm = 120,
  cmScatteringFactor = 150,
  cmStructureFactor = 151,
  cmReadCell = 207,
  cmDefineCell = 208,
  cmEditIndices = 209,
  cmEditFourIndices = 210,
  cmEditFormList = 212,
};

// 1 while a record picked in the database browser waits in CellData: the
// next command that reaches the application's dispatch applies it first.
extern int CellRecordPending;

// Two decimal digits with a leading zero (7 gives "07"); wider numbers whole.
std::string TwoDigitText(Word n);

// The clock in the top right corner of the screen.
class TTimeView : public TView {
 public:
  explicit TTimeView(const TRect& bounds);

  // Seconds that must pass before a redraw.
  Byte Refresh = 1;
  // Year, month, day, hour, minute, second of the time shown; only hour,
  // minute and second are written.
  std::array<Word, 6> LastTime;
  String<10> TimeStr;

  void Draw() override;
  // "HH:MM:SS".
  virtual std::string FormatTime(Word hour, Word minute, Word second);
  // Reads the time of day and redraws when the second changed.
  virtual void Update();
};

// The free heap, right-aligned, over the status line.
class TFreeMemView : public TView {
 public:
  explicit TFreeMemView(const TRect& bounds);

  // The free heap size last shown.
  LongInt LastMem = 0;

  void Draw() override;
  // Redraws when the free heap changed.
  void Update();
};

class TWorkbenchApp : public TApplication {
 public:
  // Graphics driver and mode handed to the kit (0: detect).
  Integer GraphDriver = 0;
  Integer GraphMode = 0;
  // Driver directory handed to the kit; owned, freed by Done.
  PString DriverPath = nullptr;
  // Non-owning: sub-views of the application.
  TTimeView* ClockView = nullptr;
  TFreeMemView* MemoryView = nullptr;

  void Init() override;
  void Done() override;
  void HandleEvent(TEvent& event) override;
  void Idle() override;
  void InitMenuBar() override;
  void InitStatusLine() override;
  void OutOfMemory() override;
  // True when the free heap is below what one more window may take.
  bool LowMemory() override;
};

// The application while WorkbenchMain runs it, else nullptr.
extern TWorkbenchApp* WorkbenchApp;

// Free heap below which no window is opened (the largest window, a table
// of 100 lines, takes about 27 000 bytes).
inline constexpr LongInt kLowMemorySize = 32768;

// 16 glyphs of 8 x 8 cells, one byte a row, bit 7 the leftmost cell:
// VORDAMELINTEKA and " 2".
extern const std::array<std::array<Byte, 8>, 16> BannerGlyphs;
// The credit line under the title's frame, 68 characters.
extern const char kCreditLine[];

// Draws glyph 1..16 of BannerGlyphs in full blocks with its top-left cell
// at text column col, row row (1-based).
void DrawBannerGlyph(int glyph, int col, int row);
// The title screen in text mode; returns when a key waits (left unread for
// the shell) or the mouse moved or its buttons changed.
void ShowTitleScreen();

// The program body: start-up, title screen, the application's run.
void WorkbenchMain();

// Start-up steps of the engine's units.
void InitPointGroups();
void LoadScatteringTable();
