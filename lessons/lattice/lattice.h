// The lessons of the menu group of crystal systems and indexing, and of the
// reciprocal lattice.
#pragma once

#include <array>
#include <string>

// The crystal systems lesson; runs in graphics until Esc. LastKey is Esc on
// return from the system list, 0 from a system screen.
void RunCrystalSystemsLesson();

// Point Index of the model (projected with pkObliqueX) as a shaded ball
// whose size grows with its depth.
void DrawShadedBall(int Index, int Size, int Color, int HighlightColor);

namespace crystal_systems_internal {
// The three rows of the metric matrix the panel of system 1..7 shows.
std::array<std::string, 3> MetricMatrixRows(int System);
}  // namespace crystal_systems_internal
