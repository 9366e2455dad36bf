// The texts of the calculation commands 100..116: each computes one
// quantity of the current crystal and its current directions and planes
// and gives a window title and five lines of at most 23 characters, in the
// screen font's code page. The result windows are built on top of these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/rtl/rtl.h"
#include "workbench/engine/vecmat.h"

// Calculation commands of the "Obliczenia" menu.
enum : uint16_t {
  cmCellParameters = 100,
  cmIndexSymbols = 101,
  cmReciprocalCell = 102,
  cmCrystalMatrix = 103,
  cmInverseCrystalMatrix = 104,
  cmMetricMatrix = 105,
  cmReciprocalMetric = 106,
  cmNodeDistance = 107,
  cmPlaneSpacing = 108,
  cmCellVolume = 109,
  cmDensity = 110,
  cmDirectionAngle = 111,
  cmPlaneAngle = 112,
  cmDirectionPlaneAngle = 113,
  cmZoneAxis = 114,
  cmZonePlane = 115,
  cmAngularCoordinates = 116,
};

// A result window's title and its five lines L1..L5.
struct TResultText {
  String<14> Title;
  std::array<String<23>, 5> Lines;
};

// Window titles of the commands 100..116, indexed by command - 100.
extern const std::array<String<14>, 17> ResultTitles;

// The result of one command 100..116 (another command gives an empty text).
TResultText CalculationText(uint16_t command);

// One function per command.
TResultText CellParametersText();        // 100
TResultText IndexSymbolsText();          // 101
TResultText ReciprocalCellText();        // 102
TResultText CrystalMatrixText();         // 103
TResultText InverseCrystalMatrixText();  // 104
TResultText MetricMatrixText();          // 105
TResultText ReciprocalMetricText();      // 106
TResultText NodeDistanceText();          // 107
TResultText PlaneSpacingText();          // 108
TResultText CellVolumeText();            // 109
TResultText DensityText();               // 110
TResultText DirectionAngleText();        // 111
TResultText PlaneAngleText();            // 112
TResultText DirectionPlaneAngleText();   // 113
TResultText ZoneAxisText();              // 114
TResultText ZonePlaneText();             // 115
TResultText AngularCoordinatesText();    // 116

// Fills L1..L5 with the matrix in a single-line box.
void FormatMatrixText(const TMat3& m, TResultText& text);

// The static text of a result window: each line centred (chr(3)), lines
// separated by chr(13).
std::string ResultWindowText(const TResultText& text);
