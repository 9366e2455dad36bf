// Seeded random input scripts for the programs: keys and mouse over the whole
// screen, never a command that quits.
#pragma once

#include <cstdint>
#include <string>

// The script of `events` lines drawn from `seed`; the same seed always gives
// the same script.
std::string MonkeyScript(uint32_t seed, int events);
