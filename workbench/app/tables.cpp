/*
 * Opens, fills and paints the reference-table windows. OpenTableWindow turns a menu command into a
 * table number and a window, whose constructor reads the file into Lines and then lays a scrolling
 * viewer over them. The viewer keeps only a reference to the lines, so they must outlive it or be
 * emptied through FreeTableLines, after which it paints blanks.
 */
#include "workbench/app/tables.h"

#include <string>

const std::array<String<12>, kTableCount> TableFileNames = {
    "Uklady.TBL",  "Bravais.TBL", "GrupyPkt.TBL", "GrupyPrz.TBL",
    "Podzial.TBL", "TypyStr.TBL", "Pearson.TBL",
};

int CurrentTable = 1;

namespace {

bool ValidTable(int n) { return n >= 1 && n <= kTableCount; }

// The attribute of a '#' line from its characters 2..4; the normal colour
// when they are no number of 0..255.
uint8_t LineAttribute(std::string_view line, uint8_t normal) {
  Byte attr = 0;
  int code = 0;
  // Needs a non-empty line, which Draw checks first. For "#030abc" the digits "030" give attribute
  // 30 and Draw shows "abc".
  Val(line.substr(1, 3), attr, code);
  return code == 0 ? attr : normal;
}

}  // namespace

void ReadTableFile(int n, TTableLines& lines) {
  FreeTableLines(lines);
  if (!ValidTable(n)) return;
  const String<12>& name = TableFileNames[size_t(n - 1)];
  Text f;
  Assign(f, name.view());
  {
    // Runtime checks are off in this block so that a failed Reset is reported through IOResult and
    // the program can print its own message before halting.
    IOChecksOff unchecked;
    Reset(f);
    if (IOResult() != 0) {
      std::string message = "Nie potrafi\x8d znale\x93\x90 " + name.str();
      WriteLn(Output, message);
      WriteErrorLine(message);
      Halt(1);
    }
  }
  while (!Eof(f) && lines.Count < kMaxTableLines) {
    std::string line;
    ReadLn(f, line);
    lines.Lines[size_t(lines.Count)] = NewStr(line);
    ++lines.Count;
  }
  Close(f);
}

void FreeTableLines(TTableLines& lines) {
  for (int i = 0; i < lines.Count; ++i) {
    DisposeStr(lines.Lines[size_t(i)]);
    lines.Lines[size_t(i)] = nullptr;
  }
  // Done and the destructor both free the lines; with the count at 0 a second call does nothing.
  lines.Count = 0;
}

// --- TTableViewer ---

TTableViewer::TTableViewer(const TRect& bounds, TScrollBar* h_scroll_bar, TScrollBar* v_scroll_bar,
                           const TTableLines& lines)
    : TScroller(bounds, h_scroll_bar, v_scroll_bar), lines_(lines) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Options |= ofFramed;
  SetLimit(kTableColumns, lines_.Count);
}

void TTableViewer::Draw() {
  uint8_t normal = uint8_t(GetColor(1));
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, Size.X);
    int i = Delta.Y + y;
    if (i >= 0 && i < lines_.Count && lines_.Lines[size_t(i)]) {
      std::string_view line = lines_.Lines[size_t(i)]->view();
      uint8_t attr = normal;
      std::string_view shown = line;
      if (!line.empty() && line[0] == '#') {
        attr = LineAttribute(line, normal);
        shown = line.size() > 4 ? line.substr(4) : std::string_view();
      }
      // A line scrolled past its end stays blank; substr would throw for a start beyond the text.
      if (size_t(Delta.X) < shown.size())
        b.MoveStr(0, shown.substr(size_t(Delta.X), size_t(Size.X)), attr);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

// --- TTableWindow ---

TTableWindow::TTableWindow(const TRect& bounds, int n)
    : TWindow(bounds, ValidTable(n) ? TableFileNames[size_t(n - 1)].view() : std::string_view(),
              n) {
  // Must precede InsertViewer, as the viewer takes its vertical scroll limit from Lines.Count.
  ReadTableFile(n, Lines);
  InsertViewer(bounds);
}

TTableWindow::~TTableWindow() { FreeTableLines(Lines); }

void TTableWindow::Done() {
  FreeTableLines(Lines);
  TWindow::Done();
}

void TTableWindow::InsertViewer(const TRect&) {
  TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
  TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
  TRect inner = GetExtent();
  inner.Grow(-1, -1);
  Insert(new TTableViewer(inner, h, v, Lines));
}

void OpenTableWindow(uint16_t command) {
  if (!ValidTable(int(command) - 120) || !Desktop || !Application) return;
  CurrentTable = int(command) - 120;
  if (Application->LowMemory()) {
    Application->OutOfMemory();
    return;
  }
  // The 24 by 7 window moves by 0..54 columns and 0..15 rows, so its right edge is at most 78 and
  // its bottom 22.
  TRect bounds(0, 0, 24, 7);
  int dx = int(Random(55));
  int dy = int(Random(16));
  bounds.Move(dx, dy);
  Desktop->Insert(new TTableWindow(bounds, CurrentTable));
}
