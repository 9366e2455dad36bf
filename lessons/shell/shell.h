// The lessons' program body and application: start-up of the units, the
// text-mode start screen, the menu of the sixteen lessons and the status line;
// every lesson runs inside one pass through graphics.
#pragma once

#include <array>
#include <cstdint>

#include "platform/rtl/rtl.h"
#include "platform/tv/tv.h"

enum : uint16_t {
  cmCrystalSystems = 101,
  cmIndexing = 102,
  cmReciprocalLattice2D = 103,
  cmLatticeConjugation = 104,
  cmReciprocalLattice3D = 105,
  cmStereographicConstruction = 106,
  cmCyclographicConstruction = 107,
  cmProjectionComparison = 108,
  cmArbitraryStructure = 109,
  cmSymmetryElements = 110,
  cmPointGroupPresentation = 111,
  cmPointGroupGeneration = 112,
  cmEquivalentPlanes = 113,
  cmPointDefects = 114,
  cmDislocationClimb = 115,
  cmDislocationSlip = 116,
};

// One row of the lessons' menu: the command and the lesson it starts.
struct TLessonCommand {
  uint16_t command;
  void (*entry)();
};

// The lessons that run, one row each; a command of 101..116 without a row
// returns to the menu at once.
extern const TLessonCommand LessonCommands[];
extern const size_t LessonCommandCount;

class TLessonsApp : public TApplication {
 public:
  void Init() override;
  void HandleEvent(TEvent& event) override;
  void InitMenuBar() override;
  void InitStatusLine() override;
};

// The driver folder handed to the kit: the current directory, never freed.
extern PString DriverPath;

// 16 glyphs of 8 x 8 cells, one byte a row, bit 7 the leftmost cell:
// VORDAMELINTEKA, a blank and the digit 1.
extern const std::array<std::array<Byte, 8>, 16> TitleLetters;
// The credit line under the title, inside the frame.
extern const char kCreditLine[];

// The start screen in text mode; returns when a key waits (left unread).
void ShowStartScreen();

// The program body: start-up, start screen, kit, the application's run.
void LessonsMain();
