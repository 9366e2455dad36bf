// Random numbers as the old run time gave them.
#pragma once

#include <cstdint>

// The generator's state; 0 at start, so every run gives the same sequence
// until Randomize.
extern uint32_t RandSeed;
// Seeds from the time of day.
void Randomize();
// 0 <= result < n (0 for n <= 0).
int32_t Random(int32_t n);
// 0 <= result < 1.
double Random();
