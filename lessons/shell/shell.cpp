/*
 * Starts in text mode with a title that stays until a key is pressed, then runs a menu application
 * that opens graphics around the chosen lesson. LessonsMain fixes the order: fonts and driver are
 * registered, the start screen is shown, the kit is initialised, and only then is the application
 * set up and run. Menu items carry command numbers; HandleEvent looks the number up in
 * LessonCommands and RunInGraphics calls the function found there. A new lesson therefore needs a
 * command inside the tested range, a row in the table and a menu item.
 */
#include "lessons/shell/shell.h"

#include <iterator>
#include <string>

#include "lessons/defects/defects.h"
#include "lessons/kit/lessonkit.h"
#include "lessons/lattice/lattice.h"
#include "lessons/projection/projection.h"
#include "lessons/symmetry/symmetry.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/dos.h"
#include "screenkit/screenkit.h"

PString DriverPath = nullptr;

// HandleEvent finds a row by comparing commands, so the order of the rows is free, but a command
// listed twice would start two lessons in turn.
const TLessonCommand LessonCommands[] = {
    {cmCrystalSystems, RunCrystalSystemsLesson},
    {cmIndexing, RunIndexingLesson},
    {cmReciprocalLattice2D, RunReciprocalLattice2DLesson},
    {cmLatticeConjugation, RunLatticeConjugationLesson},
    {cmReciprocalLattice3D, RunReciprocalLattice3DLesson},
    {cmStereographicConstruction, RunStereographicConstructionLesson},
    {cmCyclographicConstruction, RunCyclographicConstructionLesson},
    {cmProjectionComparison, RunProjectionComparisonLesson},
    {cmArbitraryStructure, RunArbitraryStructureLesson},
    {cmSymmetryElements, RunSymmetryElementsLesson},
    {cmPointGroupPresentation, RunPointGroupPresentationLesson},
    {cmPointGroupGeneration, RunPointGroupGenerationLesson},
    {cmEquivalentPlanes, RunEquivalentPlanesLesson},
    {cmPointDefects, RunPointDefectsLesson},
    {cmDislocationClimb, RunDislocationClimbLesson},
    {cmDislocationSlip, RunDislocationSlipLesson},
};
const size_t LessonCommandCount = std::size(LessonCommands);

// clang-format off
const std::array<std::array<Byte, 8>, 16> TitleLetters = {{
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
    // 1
    {0b00011000, 0b00111000, 0b01111000, 0b00011000, 0b00011000, 0b00011000, 0b01111110, 0b00000000},
}};
// clang-format on

// Written before the screen font is loaded, so plain ASCII.
const char kCreditLine[] = "Autorzy: Tolvek, Morbelan, Drelnow  1993";

namespace {

// Letters count from 1, hence the index letter - 1. Each row byte becomes eight characters, taken
// from bit 7 down: 0b00010000 gives three blanks, a solid block and four blanks.
void DrawTitleLetter(int letter, int col, int row) {
  for (int r = 0; r < 8; ++r) {
    GotoXY(col, row + r);
    std::string cells;
    const Byte bits = TitleLetters[size_t(letter - 1)][size_t(r)];
    for (int bit = 7; bit >= 0; --bit) cells.push_back((bits >> bit) & 1 ? '\xDB' : ' ');
    Write(Output, cells);
  }
}

// EnterGraphics, the lesson, LeaveGraphics; nothing when graphics do not open.
void RunInGraphics(void (*lesson)()) {
  if (!EnterGraphics()) return;
  lesson();
  LeaveGraphics(true);
}

}  // namespace

void ShowStartScreen() {
  TextBackground(7);
  TextColor(1);
  ClrScr();
  // Two lines of eight glyphs, each eight columns wide: i = 8 starts at column 64 and ends at 71,
  // between the frame's sides at 7 and 74. Glyphs 1 to 8 fill rows 5 to 12, glyphs 9 to 16 rows 14
  // to 21, just above the bottom edge at row 22.
  for (int i = 1; i <= 8; ++i) {
    DrawTitleLetter(i, 8 * i, 5);
    DrawTitleLetter(i + 8, 8 * i, 14);
  }
  GotoXY(7, 3);
  Write(Output, '\xDA' + std::string(66, '\xC4') + '\xBF');
  for (int row = 4; row <= 21; ++row) {
    GotoXY(7, row);
    Write(Output, "\xB3");
    GotoXY(74, row);
    Write(Output, "\xB3");
  }
  GotoXY(7, 22);
  Write(Output, '\xC0' + std::string(66, '\xC4') + '\xD9');
  // sizeof counts the terminating zero, so one is taken off. The 40 characters start at 41 - 20 =
  // 21 and end at column 60, centred on 80 columns.
  const int credit_length = int(sizeof(kCreditLine) - 1);
  GotoXY(41 - credit_length / 2, 23);
  Write(Output, kCreditLine);
  TextColor(4);
  GotoXY(2, 25);
  Write(Output, "Dowolny klawisz - START");
  GotoXY(80, 25);
  while (!KeyPressed()) {
  }
  ClrScr();
}

void TLessonsApp::Init() {
  TApplication::Init();
  // Has to be set before InitGraphics, which receives it; until here the pointer is null.
  DriverPath = NewStr(FExpand(""));
  InitGraphics(0, 0, DriverPath, true, true);
}

void TLessonsApp::HandleEvent(TEvent& event) {
  // The base class goes first and may consume the event, so the tests below apply to what it
  // leaves.
  TApplication::HandleEvent(event);
  if (event.What != evCommand) return;
  if (event.Command < cmCrystalSystems || event.Command > cmDislocationSlip) return;
  for (size_t i = 0; i < LessonCommandCount; ++i)
    if (LessonCommands[i].command == event.Command) RunInGraphics(LessonCommands[i].entry);
  // Also reached when graphics did not open or no row matched: a command in the range counts as
  // handled either way.
  ClearEvent(event);
}

void TLessonsApp::InitMenuBar() {
  TRect r = GetExtent();
  // The B corner of a Turbo Vision rectangle is exclusive, so this makes the bar one row high.
  r.B.Y = r.A.Y + 1;
  const uint16_t hc = hcNoContext;
  // clang-format off
  TMenu* systems = NewMenu(
      NewItem("~P~rezentacja uk\x8f. kryst.", "", kbNoKey, cmCrystalSystems, hc,
      NewItem("~W~ska\x93nikowanie kier. i p\x8f" "asz.", "", kbNoKey, cmIndexing, hc, nullptr)));
  // Literals are split where a hex escape is followed by a letter from a to f: unsplit, \x94 and
  // the e after it would be read as one longer escape. Each item takes its successor as the last
  // argument, so the nesting gives the order in the menu and nullptr ends the chain.
  TMenu* reciprocal = NewMenu(
      NewItem("Konstrukcja ~2~D", "", kbNoKey, cmReciprocalLattice2D, hc,
      NewItem("~S~prz\x8d\x94" "enie", "", kbNoKey, cmLatticeConjugation, hc,
      NewItem("Konstrukcja ~3~D", "", kbNoKey, cmReciprocalLattice3D, hc, nullptr))));
  TMenu* projections = NewMenu(
      NewItem("~S~tereograficzna (konstr.)", "", kbNoKey, cmStereographicConstruction, hc,
      NewItem("~C~yklograficzna (konstr.)", "", kbNoKey, cmCyclographicConstruction, hc,
      NewItem("~P~or\x8ewnanie", "", kbNoKey, cmProjectionComparison, hc,
      NewItem("~D~owolna stereograficzna", "", kbNoKey, cmArbitraryStructure, hc, nullptr)))));
  TMenu* symmetry = NewMenu(
      NewItem("Prezentacja ~e~lem. symetrii", "", kbNoKey, cmSymmetryElements, hc,
      NewItem("~P~rezentacja grup punktowych", "", kbNoKey, cmPointGroupPresentation, hc,
      NewItem("~G~enerowanie grup punktowych", "", kbNoKey, cmPointGroupGeneration, hc,
      NewItem("P\x8f" "aszcz. symetr. ~r~\x8ewnow.", "", kbNoKey, cmEquivalentPlanes, hc, nullptr)))));
  TMenu* defects = NewMenu(
      NewItem("~D~efekty punktowe", "", kbNoKey, cmPointDefects, hc,
      NewItem("~W~spinanie dyslokacji", "", kbNoKey, cmDislocationClimb, hc,
      NewItem("~P~o\x91lizg dyslokacji", "", kbNoKey, cmDislocationSlip, hc, nullptr))));
  MenuBar = new TMenuBar(r, NewMenu(
      NewSubMenu("~U~k\x8f" "ady-wska\x93nikowanie", hc, systems,
      NewSubMenu("Sie\x90 ~o~dwrotna", hc, reciprocal,
      NewSubMenu("~P~rojekcje", hc, projections,
      NewSubMenu("~S~ymetria", hc, symmetry,
      NewSubMenu("~D~efekty", hc, defects, nullptr)))))));
  // clang-format on
}

void TLessonsApp::InitStatusLine() {
  TRect r = GetExtent();
  r.A.Y = r.B.Y - 1;
  // clang-format off
  StatusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF,
      NewStatusKey("", kbF10, cmMenu,
      NewStatusKey("~Alt-W~ Wyj\x91" "cie", kbAltW, cmQuit, nullptr)),
      nullptr));
  // clang-format on
}

void LessonsMain() {
  // BGI finds linked-in fonts and drivers only once they are registered, so this must come before
  // graphics are first opened.
  RegisterBGIfont(SansSerifFontData, SansSerifFontDataSize);
  RegisterBGIfont(TriplexFontData, TriplexFontDataSize);
  RegisterBGIdriver(EgaVgaDriverData, EgaVgaDriverDataSize);
  ShowStartScreen();
  InitLessonKit();
  TLessonsApp LessonsApp;
  LessonsApp.Init();
  // One pass through graphics before the menu runs; if they cannot be opened, the application
  // still goes on.
  if (EnterGraphics()) LeaveGraphics(true);
  LessonsApp.Run();
  LessonsApp.Done();
}
