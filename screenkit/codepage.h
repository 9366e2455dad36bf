// The programs' code page: the codes of the screen font (vordfnt.bin) that
// differ from code page 437.
#pragma once

#include <cstdint>

// Barred digit d, the index -d, is the code kBarredDigitBase + d.
inline constexpr uint8_t kBarredDigitBase = 130;
