// The result windows of the calculation commands: small modeless dialogs
// with five centred lines at a random place on the desktop.
#pragma once

#include <cstdint>
#include <string_view>

#include "workbench/app/calculations.h"

// Computes command 100..116 for the current crystal and opens its window.
void ShowCalculation(uint16_t command);
// Opens a 25 x 7 modeless dialog with the title and the static text at a
// random place on the desktop.
void ShowResultWindow(std::string_view title, std::string_view text);
