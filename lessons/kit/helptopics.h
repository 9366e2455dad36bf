// Lines of the help topics 0..30 in HELP.QEL, in file order: the help box
// reads by them and the file's generator checks its source against them.
#pragma once

#include <array>

inline constexpr std::array<int, 31> HelpLineCounts = {2, 6, 7,  12, 5,  4,  4,  14, 4, 6,  5,
                                                       9, 6, 12, 6,  10, 11, 19, 21, 7, 14, 12,
                                                       8, 8, 5,  4,  14, 13, 1,  1,  1};
