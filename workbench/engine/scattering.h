// Atomic scattering factors: the table read from atspln.dat, the natural
// cubic spline of one element's f(s), s = sin(theta)/lambda, and the pure
// steps of the scattering-factor screen (element entry, the argument typed
// as sin(theta)/lambda, as 2theta with a wavelength or with an anode, and
// the panel texts). All of it in 6-byte reals.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/rtl.h"
#include "workbench/engine/current.h"

// One element of atspln.dat, 132 bytes: f at s = 0.0, 0.1, .., 1.1 and the
// spline's second derivatives at s = 0.1 .. 1.0.
struct TScatteringRecord {
  Array1Based<Real48, 12> Values;
  Array1Based<Real48, 10> SecondDerivs;
};
static_assert(sizeof(TScatteringRecord) == 132);

inline constexpr int kScatteringElements = 92;
// The largest s of the table.
inline constexpr double kScatteringMaxS = 1.1;

// Record n is the element of atomic number n, H (1) to U (92); zero when
// the file is missing.
extern Array1Based<TScatteringRecord, 92> ScatteringTable;
// The current spline: knots s, f and f'' at the knots.
extern Array1Based<Real48, 12> ScatteringKnots;
extern Array1Based<Real48, 12> ScatteringValues;
extern Array1Based<Real48, 12> ScatteringSecond;

// K-alpha wavelengths in Angstrom of the anodes Cu, Co, Ni, Fe, Cr, Mo.
extern const Array1Based<String<2>, 6> AnodeSymbols;
extern const Array1Based<Real48, 6> AnodeWavelengths;

// Reads atspln.dat from the current directory (at most 92 records); a
// missing file is reported on the text screen and leaves the table zero.
void LoadScatteringTable();
// Makes element z (1..92) the current spline.
void SelectScatteringElement(int z);
// f of the current spline at s (0..1.1; beyond the ends the end values).
Real48 ScatteringFactor(Real48 s);
// First character to upper case, a capital second one to lower case.
void NormalizeElementSymbol(String<2>& s);

// Status-line texts of the scattering-factor screen.
inline constexpr char kEnterElementPrompt[] = "Wprowad\x93 symbol atomu";
inline constexpr char kUnknownElementText[] =
    "Niew\x8f"
    "a\x91"
    "ciwy symbol pierwiastka lub brak danych !";
inline constexpr char kNoElementText[] =
    "Nie okre\x91lono rodzaju atomu dla oblicze\x92 czynnika f";
inline constexpr char kArgumentPrompt[] =
    "Arg. w postaci: 1) sin\xe9/lambda, 2) 2\xe9,lambda, 3) 2\xe9,anoda";
inline constexpr char kUnknownAnodeText[] = "W programie przewidziano anody: Mo,Cu,Ni,Co,Fe,Cr";
inline constexpr char kArgumentRangeText[] = "Argument funkcji poza granicami (0.0, 1.1)";
inline constexpr char kZeroWavelengthText[] = "Niepoprawna d\x8fugo\x91\x90 fali !";
inline constexpr char kBadAngleText[] = "Niepoprawny k\x8ct 2\xe9 !";

// The atomic number of a typed element (its first two characters,
// normalised, among H..U), 0 when there is none.
int FindScatteringElement(std::string_view typed);

// What became of a typed argument.
enum class TScatteringArgument {
  Ok,
  UnknownAnode,    // 2theta with an anode not in the table
  OutOfRange,      // s outside 0..1.1
  ZeroWavelength,  // 2theta with the wavelength 0
  BadAngle,        // 2theta that is no number
};
// s from the typed argument: sin(theta)/lambda itself, or 2theta in degrees
// and, after any character that ends the number, a wavelength in Angstrom
// or an anode symbol. s is set only for Ok.
TScatteringArgument ParseScatteringArgument(std::string_view typed, Real48& s);
// The status-line text of a refused argument (empty for Ok).
std::string_view ScatteringArgumentMessage(TScatteringArgument result);

// The legend line of a plotted element: "Atom : Fe (Z=26)".
std::string ScatteringLegendLine(int z);
// The result line of a readout: "f(" typed ") = " f to 2 decimals.
std::string ScatteringReadoutLine(std::string_view typed, Real48 f);
