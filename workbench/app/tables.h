// The reference-table windows: seven text files of the current directory
// shown in scrollable windows; a line beginning with '#' carries its own
// text attribute in its characters 2..4.
#pragma once

#include <array>
#include <cstdint>

#include "platform/rtl/rtl.h"
#include "platform/tv/tv.h"

// Commands of the "Tablice" menu; table N belongs to command 120 + N.
enum : uint16_t {
  cmTableSystems = 121,
  cmTableBravais = 122,
  cmTablePointGroups = 123,
  cmTableSpaceGroups = 124,
  cmTableGroupDivision = 125,
  cmTableStructureTypes = 126,
  cmTablePearson = 127,
};

inline constexpr int kTableCount = 7;
// Lines read of a table file; further lines are ignored.
inline constexpr int kMaxTableLines = 100;
// Columns a table can be scrolled over.
inline constexpr int kTableColumns = 128;

// File names of the tables 1..7, indexed from 0.
extern const std::array<String<12>, kTableCount> TableFileNames;

// The lines of one table file as heap strings (nil for an empty line).
// Every window holds its own.
struct TTableLines {
  std::array<PString, kMaxTableLines> Lines = {};
  int Count = 0;
};

// The table number handed from OpenTableWindow to the new window.
extern int CurrentTable;

// Reads table n (1..7) into lines. A missing file ends the program with
// exit code 1 after a line on the screen.
void ReadTableFile(int n, TTableLines& lines);
// Frees the lines; the count becomes 0.
void FreeTableLines(TTableLines& lines);

// Shows its window's lines; a '#' line in its own attribute.
class TTableViewer : public TScroller {
 public:
  TTableViewer(const TRect& bounds, TScrollBar* h_scroll_bar, TScrollBar* v_scroll_bar,
               const TTableLines& lines);
  void Draw() override;

 private:
  const TTableLines& lines_;
};

// A window of one table; its Number is the table number, its title the
// file name.
class TTableWindow : public TWindow {
 public:
  TTableWindow(const TRect& bounds, int n);
  ~TTableWindow() override;
  void Done() override;
  void InsertViewer(const TRect& bounds);

  TTableLines Lines;
};

// Opens the window of command 121..127 at a random place on the desktop.
void OpenTableWindow(uint16_t command);
