/*
 * Starts the workbench and routes its commands. WorkbenchMain prepares the default crystal and
 * indices, shows the title screen and then runs TWorkbenchApp. Menu items and hot keys produce
 * command events; HandleEvent lets the framework take its own first and passes the rest to result
 * windows, tables, graphics screens or dialogs. Between events, Idle keeps the clock and the free
 * memory display current. A cell picked in the database browser is applied late, at the next
 * command, through CellRecordPending.
 */
#include "workbench/app/shell.h"

#include "platform/rtl/crt.h"
#include "platform/rtl/dos.h"
#include "screenkit/screenkit.h"
#include "substdb/database.h"
#include "workbench/app/calculations.h"
#include "workbench/app/dialogs.h"
#include "workbench/app/results.h"
#include "workbench/app/tables.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/laserjet.h"
#include "workbench/graphics/screens.h"

// Set to 1 when the database browser is requested. The browser is modeless, so its choice comes
// after that command has ended; the next command to reach HandleEvent applies the cell and resets
// this to 0.
int CellRecordPending = 0;
// Points to a local object of WorkbenchMain, so it is valid from just before Init until just after
// Done and null otherwise.
TWorkbenchApp* WorkbenchApp = nullptr;

// --- Banner ---

// clang-format off
const std::array<std::array<Byte, 8>, 16> BannerGlyphs = {{
    // V
    {0b11000110, 0b11000110, 0b11000110, 0b11000110, 0b01101100, 0b00111000, 0b00010000, 0b00000000},
    // O
    {0b01111100, 0b11000110, 0b11000110, 0b11000110, 0b11000110, 0b11000110, 0b01111100, 0b00000000},
    // R
    {0b11111100, 0b11000110, 0b11000110, 0b11111100, 0b11011000, 0b11001100, 0b11000110, 0b00000000},
    // D
    {0b11111000, 0b11001100, 0b11000110, 0b11000110, 0b11000110, 0b11001100, 0b11111000, 0b00000000},
    // A
    {0b00111000, 0b01101100, 0b11000110, 0b11000110, 0b11111110, 0b11000110, 0b11000110, 0b00000000},
    // M
    {0b11000110, 0b11101110, 0b11111110, 0b11010110, 0b11000110, 0b11000110, 0b11000110, 0b00000000},
    // E
    {0b11111110, 0b11000000, 0b11000000, 0b11111100, 0b11000000, 0b11000000, 0b11111110, 0b00000000},
    // L
    {0b11000000, 0b11000000, 0b11000000, 0b11000000, 0b11000000, 0b11000000, 0b11111110, 0b00000000},
    // I
    {0b01111110, 0b00011000, 0b00011000, 0b00011000, 0b00011000, 0b00011000, 0b01111110, 0b00000000},
    // N
    {0b11000110, 0b11100110, 0b11110110, 0b11011110, 0b11001110, 0b11000110, 0b11000110, 0b00000000},
    // T
    {0b11111110, 0b00111000, 0b00111000, 0b00111000, 0b00111000, 0b00111000, 0b00111000, 0b00000000},
    // E
    {0b11111110, 0b11000000, 0b11000000, 0b11111100, 0b11000000, 0b11000000, 0b11111110, 0b00000000},
    // K
    {0b11000110, 0b11001100, 0b11011000, 0b11110000, 0b11011000, 0b11001100, 0b11000110, 0b00000000},
    // A
    {0b00111000, 0b01101100, 0b11000110, 0b11000110, 0b11111110, 0b11000110, 0b11000110, 0b00000000},
    // blank
    {0b00000000, 0b00000000, 0b00000000, 0b00000000, 0b00000000, 0b00000000, 0b00000000, 0b00000000},
    // 2
    {0b01111100, 0b11000110, 0b00000110, 0b00011100, 0b01110000, 0b11000000, 0b11111110, 0b00000000},
}};
// clang-format on

// Written before the screen font is loaded, so plain ASCII.
const char kCreditLine[] =
    "Autorzy: Tolvek, Morbelan, Drelnow"
    "           "
    "wersja 2"
    "           "
    "1993";
// The title screen has exactly 68 columns for this line. A longer text would make its trailing
// padding negative, which cannot be a string length.
static_assert(sizeof(kCreditLine) - 1 == 68);

// glyph counts from 1; a number outside 1..16 draws nothing. col and row give the top left of an
// area of 8 by 8 cells.
void DrawBannerGlyph(int glyph, int col, int row) {
  if (glyph < 1 || glyph > int(BannerGlyphs.size())) return;
  for (int r = 0; r < 8; ++r) {
    GotoXY(col, row + r);
    std::string cells;
    Byte bits = BannerGlyphs[size_t(glyph - 1)][size_t(r)];
    // The highest bit is the leftmost cell: 11000110 gives two blocks, three blanks, two blocks
    // and a blank. The blanks are written too, so they overwrite what was there.
    for (int bit = 7; bit >= 0; --bit) cells.push_back((bits >> bit) & 1 ? '\xDB' : ' ');
    Write(Output, cells);
  }
}

void ShowTitleScreen() {
  constexpr int kGlyphsPerRow = 8;
  // Eight glyphs of 8 columns take 64 columns, 8 to 71. The frame has its bars at columns 7 and 74
  // with 66 columns between them.
  constexpr int kLeft = 40 - 4 * kGlyphsPerRow;          // 8
  constexpr int kInner = 8 * kGlyphsPerRow + 2;          // 66
  constexpr int kRight = kLeft + 8 * kGlyphsPerRow + 2;  // 74
  TextBackground(LightGray);
  TextColor(Blue);
  ClrScr();
  // Glyphs 1..8 form the upper word on rows 5 to 12, and 9..16 the lower line on rows 14 to 21.
  for (int i = 1; i <= kGlyphsPerRow; ++i) {
    DrawBannerGlyph(i, kLeft + 8 * (i - 1), 5);
    DrawBannerGlyph(kGlyphsPerRow + i, kLeft + 8 * (i - 1), 14);
  }
  GotoXY(kLeft - 1, 3);
  Write(Output, '\xDA' + std::string(kInner, '\xC4') + '\xBF');
  for (int row = 4; row <= 22; ++row) {
    GotoXY(kLeft - 1, row);
    Write(Output, "\xB3");
    GotoXY(kRight, row);
    Write(Output, "\xB3");
  }
  // The loop above has also put side bars on row 22; the corners of the bottom border overwrite
  // them.
  GotoXY(kLeft - 1, 22);
  Write(Output, '\xC0' + std::string(kInner, '\xC4') + '\xD9');
  constexpr int kCreditLength = int(sizeof(kCreditLine) - 1);
  // With 68 characters this is (64 - 68) / 2 + 2 = 0, and the trailing part is 64 + 4 - 0 - 68 =
  // 0, so the credit line spans the full width of the frame.
  constexpr int kLeading = (8 * kGlyphsPerRow - kCreditLength) / 2 + 2;
  constexpr int kTrailing = 8 * kGlyphsPerRow + 4 - kLeading - kCreditLength;
  GotoXY(kLeft - 1, 23);
  Write(Output, std::string(kLeading, ' ') + kCreditLine + std::string(kTrailing, ' '));
  GotoXY(80, 25);

  // Leave on a key (not read: it is the shell's first key) or any change of
  // the mouse.
  int x0 = 0, y0 = 0, buttons0 = 0;
  // Takes the starting state, so that a mouse that is simply resting somewhere does not end the
  // title screen.
  GetMouseState(x0, y0, buttons0);
  for (;;) {
    if (KeyPressed()) break;
    // Starts from the old state, so a value that the call leaves alone counts as no change.
    int x = x0, y = y0, buttons = buttons0;
    GetMouseState(x, y, buttons);
    if (x != x0 || y != y0 || buttons != buttons0) break;
  }
  ClrScr();
}

// --- Clock ---

std::string TwoDigitText(Word n) {
  // 7 becomes "07", 12 stays "12"; a longer number is not cut.
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

TTimeView::TTimeView(const TRect& bounds) : TView(bounds) {
  // 0xFFFF is no possible second, so the first Update shows the time at once: at second 0 the
  // difference wraps to 1, which is not below Refresh.
  LastTime.fill(0xFFFF);
  TimeStr = "";
  Refresh = 1;
}

std::string TTimeView::FormatTime(Word hour, Word minute, Word second) {
  return TwoDigitText(hour) + ":" + TwoDigitText(minute) + ":" + TwoDigitText(second);
}

void TTimeView::Update() {
  Word hour = 0, minute = 0, second = 0, hundredths = 0;
  GetTime(hour, minute, second, hundredths);
  // The difference is taken as an unsigned Word. Within the same second it is 0 and nothing is
  // redrawn; from 59 to 0 it wraps to 65477, which counts as elapsed, so the turn of the minute
  // needs no case of its own.
  if (Word(second - LastTime[5]) < Refresh) return;
  LastTime[3] = hour;
  LastTime[4] = minute;
  LastTime[5] = second;
  TimeStr = FormatTime(hour, minute, second);
  DrawView();
}

void TTimeView::Draw() {
  TDrawBuffer b;
  uint8_t colour = uint8_t(GetColor(2));
  // Blanks the whole width first, so no old characters remain beside the text.
  b.MoveChar(0, ' ', colour, Size.X);
  b.MoveStr(0, TimeStr.view(), colour);
  WriteLine(0, 0, Size.X, 1, b);
}

// --- Free memory ---

TFreeMemView::TFreeMemView(const TRect& bounds) : TView(bounds) {}

void TFreeMemView::Draw() {
  // The value is recorded here and not in Update, so a redraw started by the framework also brings
  // LastMem up to date.
  LastMem = MemAvail();
  std::string text = StrInt(LastMem, Size.X);
  TDrawBuffer b;
  uint8_t colour = uint8_t(GetColor(2));
  b.MoveChar(0, ' ', colour, Size.X);
  b.MoveStr(0, text, colour);
  WriteLine(0, 0, Size.X, 1, b);
}

void TFreeMemView::Update() {
  // Idle calls this constantly; comparing first avoids drawing when nothing has changed.
  if (MemAvail() != LastMem) DrawView();
}

// --- Application ---

void TWorkbenchApp::Init() {
  // The result is kept until the end of Init, because a message box needs the desktop that
  // TApplication::Init sets up.
  bool mouse = MouseReset();
  TApplication::Init();

  // The framework's stream types, then the database's.
  RegisterDatabaseTypes();

  // The right end of the top row, over the menu bar. On a screen of 80 columns this is columns 71
  // to 79 counted from 0, enough for the 8 characters of the time and a blank.
  TRect r = GetExtent();
  r.A.X = r.B.X - 9;
  r.B.Y = r.A.Y + 1;
  ClockView = new TTimeView(r);
  Insert(ClockView);

  // The right end of the bottom row, over the status line, with one column left free at the edge.
  r = GetExtent();
  r.B.X -= 1;
  r.A.X = r.B.X - 9;
  r.A.Y = r.B.Y - 1;
  MemoryView = new TFreeMemView(r);
  Insert(MemoryView);

  // Allocated here and released in Done, once the graphics that were started with it are shut
  // down.
  DriverPath = NewStr(FExpand("\\tp\\bgi"));
  GraphDriver = 0;
  GraphMode = 0;

  bool graphics = InitGraphics(GraphDriver, GraphMode, DriverPath, true, true);
  // The shell shows the programs' own font from the start, not only after
  // the first graphics screen; so the messages come once it is uploaded.
  if (FontBuffer) {
    UploadScreenFont(FontBuffer);
    Redraw();
  }
  if (!graphics)
    MessageBox(
        "Nie mog\x8d za\x8f"
        "adowa\x90 sterownika graficznego",
        nullptr, mfError | mfOKButton);
  if (!mouse)
    MessageBox(
        "Brak w systemie sterownika MYSZY\x0d   lub mysz nie pod\x8f\x8c"
        "czona!\x0d"
        "Niekt\x8ere opcje b\x8d"
        "d\x8c nieaktywne.",
        nullptr, mfError | mfOKButton);

  LoadScatteringTable();
}

void TWorkbenchApp::Done() {
  DoneGraphics();
  if (DriverPath) {
    DisposeStr(DriverPath);
    DriverPath = nullptr;
  }
  // TApplication::Done frees the inserted views. The pointers are cleared first, so the tests in
  // Idle cannot let a dead view through.
  ClockView = nullptr;
  MemoryView = nullptr;
  TApplication::Done();
}

namespace {

// The commands that open the database browser or a definition dialog.
bool OpensDefinitionView(uint16_t command) {
  switch (command) {
    case cmReadCell:
    case cmDefineCell:
    case cmEditIndices:
    case cmEditFourIndices:
    case cmEditFormList:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TWorkbenchApp::HandleEvent(TEvent& event) {
  // The framework goes first: menus, open windows and its own commands are handled there, and a
  // handled event is cleared. What is still a command afterwards is for the code below.
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  // Must run before the command is carried out, so that it already works with the chosen cell.
  // After F2 and a choice in the browser, F6 first rebuilds the crystal here and then shows the
  // new parameters.
  if (CellRecordPending == 1) {
    ApplyCellDefinition();
    CellRecordPending = 0;
  }
  // Comes after the test above; otherwise the request would be used up by the very command that
  // opens the browser.
  if (event.Command == cmReadCell) CellRecordPending = 1;

  uint16_t command = event.Command;
  if (OpensDefinitionView(command) && LowMemory()) {
    // The browser and the dialogs are built before anything could refuse
    // them; on a nearly full heap they would end the program.
    OutOfMemory();
    ClearEvent(event);
    return;
  }
  // Both range tests rely on the command numbers being consecutive. A new calculation command must
  // fall within its range and also get a case in CalculationText.
  if (command >= cmCellParameters && command <= cmAngularCoordinates) {
    ShowCalculation(command);
  } else if (command >= cmTableSystems && command <= cmTablePearson) {
    OpenTableWindow(command);
  } else {
    switch (command) {
      case cmCellGraphics:
        RunCellGraphics();
        break;
      case cmLatticeSymmetry:
        RunLatticeSymmetry();
        break;
      case cmSimpleForm:
      case cmComplexForm:
        // Both commands lead to the same screen, which learns from the number which of the two was
        // chosen.
        RunFormGraphics(Integer(command));
        break;
      case cmScatteringFactor:
        RunScatteringFactor();
        break;
      case cmStructureFactor:
        RunStructureFactor();
        break;
      case cmReadCell:
        OpenSubstanceDatabase();
        break;
      case cmDefineCell:
        EditCellDefinition();
        break;
      case cmEditIndices:
        EditIndexSymbols();
        break;
      case cmEditFourIndices:
        EditFourIndexSymbols();
        break;
      case cmEditFormList:
        EditFormList();
        break;
      default:
        // Returns without clearing, so a command unknown here stays visible to the caller.
        return;
    }
  }
  ClearEvent(event);
}

void TWorkbenchApp::Idle() {
  TApplication::Idle();
  // The pointers are null once Done has run, hence the tests.
  if (ClockView) ClockView->Update();
  if (MemoryView) MemoryView->Update();
}

void TWorkbenchApp::InitMenuBar() {
  TRect r = GetExtent();
  r.B.Y = r.A.Y + 1;
  // NewItem takes the following item as its last argument, so a menu is one nested expression that
  // ends in nullptr. An added item needs one more closing parenthesis at the end.
  const uint16_t hc = hcNoContext;
  // clang-format off
  TMenu* tables = NewMenu(
      NewItem("Uk\x8f" "ady krystalogr.", "", kbNoKey, cmTableSystems, hc,
      NewItem("Kom\x8erka Bravais\x60go", "", kbNoKey, cmTableBravais, hc,
      NewItem("32 grupy punktowe", "", kbNoKey, cmTablePointGroups, hc,
      NewItem("Grupy przestrzenne", "", kbNoKey, cmTableSpaceGroups, hc,
      NewItem("Podzia\x8f na grupy", "", kbNoKey, cmTableGroupDivision, hc,
      NewItem("Typy struktur A i B", "", kbNoKey, cmTableStructureTypes, hc,
      NewItem("Symbolika Pearsona", "", kbNoKey, cmTablePearson, hc, nullptr))))))));
  // The key is given twice: the text is just what the menu shows, and the kb constant is what
  // reacts. Change both together.
  TMenu* definitions = NewMenu(
      NewItem("Czytanie kom\x8erki", "F2", kbF2, cmReadCell, hc,
      NewItem("Definicja kom\x8erki", "F3", kbF3, cmDefineCell, hc,
      NewItem("~W~ska\x93niki", "F4", kbF4, cmEditIndices, hc,
      NewItem("Wska\x93niki 4-cyfrowe", "", kbNoKey, cmEditFourIndices, hc,
      NewItem("Posta\x90 z\x8fo\x94ona", "F5", kbF5, cmEditFormList, hc,
      NewLine(
      NewItem("W~y~j\x91" "cie", "Alt-W", kbAltW, cmQuit, hc, nullptr))))))));
  // The items are grouped by subject and not by number. The command in the item decides what runs,
  // so the order can change without touching HandleEvent.
  TMenu* calculations = NewMenu(
      NewItem("~P~arametry kom\x8erki", "F6", kbF6, cmCellParameters, hc,
      NewItem("Parametry kom\x8erki odwr.", "", kbNoKey, cmReciprocalCell, hc,
      NewItem("Wska\x93niki", "", kbNoKey, cmIndexSymbols, hc,
      NewItem("Wsp\x8e\x8frz\x8d" "dne k\x8ctowe", "", kbNoKey, cmAngularCoordinates, hc,
      NewItem("G\x8dsto\x91\x90 teoretyczna", "", kbNoKey, cmDensity, hc,
      NewLine(
      NewItem("~M~acierz krystal. A\x9e", "", kbNoKey, cmCrystalMatrix, hc,
      NewItem("Macierz metryczna ~G~", "", kbNoKey, cmMetricMatrix, hc,
      NewItem("Macierz krystal. A\x9e\x81", "", kbNoKey, cmInverseCrystalMatrix, hc,
      NewItem("Macierz metryczna G\x81", "", kbNoKey, cmReciprocalMetric, hc,
      NewLine(
      NewItem("~O~dl. m.p\x8f" "aszczyznowa", "F7", kbF7, cmPlaneSpacing, hc,
      NewItem("Odleg\x8fo\x91\x90 mi\x8d" "dzyw\x8dz\x8fowa", "", kbNoKey, cmNodeDistance, hc,
      NewItem("Obj. kom\x8erki element.", "", kbNoKey, cmCellVolume, hc,
      NewLine(
      NewItem("~K~\x8ct m. p\x8f" "aszczyznami", "F8", kbF8, cmPlaneAngle, hc,
      NewItem("K\x8ct mi\x8d" "dzy kierunkami", "", kbNoKey, cmDirectionAngle, hc,
      NewItem("K\x8ct m. kier. i p\x8fszcz.", "", kbNoKey, cmDirectionPlaneAngle, hc,
      NewLine(
      NewItem("~O~\x91 pasa", "", kbNoKey, cmZoneAxis, hc,
      NewItem("P\x8f" "aszczyzna dw\x8e" "ch pas\x8ew", "", kbNoKey, cmZonePlane, hc,
          nullptr))))))))))))))))))))));
  TMenu* graphics = NewMenu(
      NewItem("~K~om\x8erka", "", kbNoKey, cmCellGraphics, hc,
      NewItem("Symetria sieci", "", kbNoKey, cmLatticeSymmetry, hc,
      NewItem("Posta\x90 prosta", "", kbNoKey, cmSimpleForm, hc,
      NewItem("Posta\x90 z\x8fo\x94ona", "F9", kbF9, cmComplexForm, hc, nullptr)))));
  TMenu* diffraction = NewMenu(
      NewItem("Czynnik ~a~tomowy", "", kbNoKey, cmScatteringFactor, hc,
      NewItem("Czynnik ~s~truktury", "", kbNoKey, cmStructureFactor, hc, nullptr)));
  MenuBar = new TMenuBar(r, NewMenu(
      NewSubMenu("~T~ablice", hc, tables,
      NewSubMenu("~D~efinicje", hc, definitions,
      NewSubMenu("~O~bliczenia", hc, calculations,
      NewSubMenu("~G~rafika", hc, graphics,
      NewSubMenu("~D~yfrakcja", hc, diffraction, nullptr)))))));
  // clang-format on
}

void TWorkbenchApp::InitStatusLine() {
  TRect r = GetExtent();
  // One definition covers all help contexts, 0 to 0xFFFF. Its first entry has no text and so stays
  // invisible, but it still binds F10 to the menu.
  r.A.Y = r.B.Y - 1;
  // clang-format off
  StatusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF,
      NewStatusKey("", kbF10, cmMenu,
      NewStatusKey("~Alt-W~ Wyj\x91" "cie", kbAltW, cmQuit,
      NewStatusKey("~Alt-K~ Kasuj", kbAltK, cmClose, nullptr))),
      nullptr));
  // clang-format on
}

void TWorkbenchApp::OutOfMemory() {
  MessageBox(
      "Brak pami\x8d"
      "ci!.",
      nullptr, mfError | mfOKButton);
}

// HandleEvent asks this before it builds a dialog or the browser. Memory of exactly kLowMemorySize
// still counts as enough.
bool TWorkbenchApp::LowMemory() { return MemAvail() < kLowMemorySize; }

// --- Program body ---

void WorkbenchMain() {
  InitScreenKit();
  InitPointGroups();
  ResetPrintSheet();
  CellRecordPending = 0;
  // The setters fill in the raw definitions and the Apply calls derive the working values from
  // them, so an Apply call must come after its setter.
  SetDefaultCrystal();
  ApplyCellDefinition();
  SetDefaultIndices();
  SetObliqueView(30.0f, 0.4f);
  ApplyIndexSymbols();
  // Writes directly to the text screen, so it has to finish before app.Init takes the screen over.
  ShowTitleScreen();

  TWorkbenchApp app;
  // Set before Init, so code that Init calls can already find the application.
  WorkbenchApp = &app;
  app.Init();
  app.Run();
  app.Done();
  WorkbenchApp = nullptr;
}
