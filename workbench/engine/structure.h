// The structure factor of a reflection hkl for the current crystal: complex
// numbers on the 6-byte real, the motif sum (one phasor f exp(2 pi i h.r)
// per atom, chained head to tail), the cell sum (the motif sum turned by
// the phase of each centring node), the intensity |F|^2, the result-list
// line and the range of the Argand diagrams.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/rtl.h"
#include "workbench/engine/current.h"
#include "workbench/engine/vecmat.h"

// A complex number of two 6-byte reals.
struct TComplex {
  Real48 Re, Im;
};
static_assert(sizeof(TComplex) == 12);

// z := (re, im)
void SetComplex(Real48 re, Real48 im, TComplex& z);
// z := amp exp(2 pi i phase), the phase in turns.
void PolarToComplex(Real48 amp, Real48 phase, TComplex& z);
// z := a + b
void AddComplex(TComplex a, TComplex b, TComplex& z);
// z := a b
void MulComplex(TComplex a, TComplex b, TComplex& z);
// |z|
Real48 ComplexAbs(TComplex z);

// Smallest and largest real and imaginary parts of a chain's points; all
// start from 0.
struct TArgandExtents {
  double MinRe = 0, MaxRe = 0, MinIm = 0, MaxIm = 0;
};

// The sums of one reflection.
struct TStructureSums {
  // Fm[k]: the sum of the first k atom phasors, Fm[0] = 0.
  TComplex Fm[kMaxMotifAtoms + 1] = {};
  // Fc[0] = 0, Fc[1] = the motif sum, Fc[j+1] = Fc[j] + the motif sum
  // turned by centring node j.
  TComplex Fc[5] = {};
  // Motif atoms and centring translations summed.
  int Atoms = 0;
  int Nodes = 0;
  TArgandExtents MotifExtents, CellExtents;
  // F = Fc[Nodes + 1] and |F|^2.
  TComplex F;
  Real48 Intensity;
};

// What became of a reflection.
enum class TReflectionResult {
  Ok,              // d and the sums computed
  BeyondTable,     // s = 1/(2d) above 1.1: d computed, the sums left alone
  ZeroReflection,  // 000 has no direction: nothing computed
  UnknownElement,  // a motif atom without scattering data: nothing computed
};

// The reflection of a typed symbol, one index character each (a barred
// digit for a negative index); missing characters count as 0.
TVec3 ReflectionIndices(std::string_view typed);
// d (Angstrom) and, when s <= 1.1, the sums of reflection h for the
// current crystal. The scattering spline is left on the last atom's element.
TReflectionResult ComputeStructureFactor(TVec3 h, float& d, TStructureSums& sums);

// Texts of the structure-factor screen.
inline constexpr char kReflectionPrompt[] = "Podaj symbol refleksu HKL";
inline constexpr char kReflectionHeader[] =
    "  Refleks HKL   d[\x80]    \xb3"
    "F\xb3\xfd";
inline constexpr char kBeyondTableText[] =
    "Zbyt w\x8cski zakres danych dla czynnik\x8ew atomowych; d >= 0.45\x80 !!!";
inline constexpr char kNoReflectionText[] =
    "Nie okre\x91lono kierunku dyfrakcji (w\x8dz\x8f"
    "a HKL)           Dowolny klawisz !";
inline constexpr char kZeroReflectionText[] = "Refleks 000 nie okre\x91la kierunku dyfrakcji !";
inline constexpr char kUnknownElementFactorText[] = "Brak czynnika atomowego dla atomu motywu !";
// The status-line text of a refused reflection (empty for Ok).
std::string_view ReflectionMessage(TReflectionResult result);

// The result-list line of a reflection computed or beyond the table: the
// typed symbol, d to 2 decimals, then the intensity as a whole number with
// all its digits, or "   ----" beyond the table.
std::string ReflectionResultLine(std::string_view typed, float d, TReflectionResult result,
                                 Real48 intensity);

// The half-width r of an Argand diagram (a round number strictly above the
// extents) and its tick spacing.
void ArgandRange(const TArgandExtents& e, double& r, double& tick);
