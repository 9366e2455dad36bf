/*
 * Evaluates an element's scattering factor from a cubic spline and turns typed text into the
 * spline's argument. LoadScatteringTable must come first, since it also sets the knots and the end
 * conditions; SelectScatteringElement then copies one element into the shared spline arrays, which
 * ScatteringFactor reads. Intermediate results are rounded through R to the 6-byte format, so
 * regrouping an expression can change the last digits.
 */
#include "workbench/engine/scattering.h"

#include <cmath>

#include "platform/rtl/crt.h"

Array1Based<TScatteringRecord, 92> ScatteringTable;
Array1Based<Real48, 12> ScatteringKnots;
Array1Based<Real48, 12> ScatteringValues;
Array1Based<Real48, 12> ScatteringSecond;

const Array1Based<String<2>, 6> AnodeSymbols = {{"Cu", "Co", "Ni", "Fe", "Cr", "Mo"}};
const Array1Based<Real48, 6> AnodeWavelengths = {{1.5418, 1.7902, 1.6591, 1.9373, 2.2909, 0.7101}};

namespace {

// One 6-byte real operation: the result rounded to the format.
double R(double x) { return RoundToReal48(x); }

const double kRealPi = RoundToReal48(3.14159265358979323846);

}  // namespace

void LoadScatteringTable() {
  FileOf<TScatteringRecord> f;
  Assign(f, "atspln.dat");
  bool opened = false;
  {
    // With I/O checks off, a failed Reset leaves a code for IOResult instead of ending the
    // program.
    IOChecksOff unchecked;
    Reset(f);
    opened = IOResult() == 0;
  }
  if (!opened) {
    WriteLn(Output, "BRAK ZBIORU !!", char(7));
    Delay(1500);
  } else {
    // Records past the last element have no place in the table.
    for (int n = 1; n <= kScatteringElements && !Eof(f); ++n) Read(f, ScatteringTable[n]);
    Close(f);
  }
  // The natural end conditions. SelectScatteringElement writes entries 2..11 and relies on these
  // two zeros staying in place.
  ScatteringSecond[1] = 0;
  ScatteringSecond[12] = 0;
  for (int i = 1; i <= 12; ++i) ScatteringKnots[i] = R(i / 10.0) - R(0.1);
}

void SelectScatteringElement(int z) {
  const TScatteringRecord& r = ScatteringTable[z];
  for (int i = 1; i <= 12; ++i) ScatteringValues[i] = r.Values[i];
  // The record holds the inner knots alone, hence the shift by one.
  for (int i = 1; i <= 10; ++i) ScatteringSecond[i + 1] = r.SecondDerivs[i];
}

Real48 ScatteringFactor(Real48 s_real) {
  const double s = s_real;
  const auto x = [](int i) { return double(ScatteringKnots[i]); };
  const auto y = [](int i) { return double(ScatteringValues[i]); };
  const auto m = [](int i) { return double(ScatteringSecond[i]); };
  if (s <= x(1)) return ScatteringValues[1];
  if (s >= x(12)) return ScatteringValues[12];
  // Since s lies below knot 12, the interval starts at knot 11 at the latest and i + 1 stays in
  // range. For s = 0.25 the search stops at i = 3, with h = 0.05.
  int i = 11;
  while (i > 1 && R(s - x(i)) < 0) --i;
  const double h = R(s - x(i));
  const double d = R(x(i + 1) - x(i));
  // y[i] + h*((y[i+1]-y[i])/D - D*(2*m[i]+m[i+1])/6 + h*(m[i]/2 + h*(m[i+1]-m[i])/(6*D))),
  // left to right
  const double inner = R(m(i) / 2 + R(R(h * R(m(i + 1) - m(i))) / R(6 * d)));
  // The slope at the left knot. At h = 0 the polynomial gives y(i); at h = d the second-derivative
  // terms cancel and it gives y(i+1).
  const double slope = R(R(R(y(i + 1) - y(i)) / d) - R(R(d * R(R(2 * m(i)) + m(i + 1))) / 6));
  return R(y(i) + R(h * R(slope + R(h * inner))));
}

void NormalizeElementSymbol(String<2>& s) {
  s[1] = char(std::toupper(static_cast<unsigned char>(s[1])));
  if (s[2] >= 'A' && s[2] <= 'Z') s[2] = char(s[2] - 'A' + 'a');
}

int FindScatteringElement(std::string_view typed) {
  String<2> symbol = typed;
  NormalizeElementSymbol(symbol);
  for (int z = 1; z <= kScatteringElements; ++z)
    if (ElementSymbols[z] == symbol) return z;
  return 0;
}

TScatteringArgument ParseScatteringArgument(std::string_view typed, Real48& s) {
  double v = 0;
  int p = 0;
  Val(typed, v, p);
  double value = v;
  // Val reports the 1-based position of the character that stopped it, which serves as the
  // separator. For "44.5,Cu" p is 5, the halves are "44.5" and "Cu", and s = sin(22.25 degrees) /
  // 1.5418 = 0.2456.
  if (p > 0) {
    const std::string_view a = typed.substr(0, size_t(p - 1));
    const std::string_view b = size_t(p) < typed.size() ? typed.substr(size_t(p)) : "";
    double two_theta = 0;
    int angle_code = 0;
    Val(a, two_theta, angle_code);
    double lambda = 0;
    int code = 0;
    Val(b, lambda, code);
    if (code != 0) {
      String<2> anode = b;
      NormalizeElementSymbol(anode);
      int found = 0;
      for (int i = 1; i <= 6 && !found; ++i)
        if (AnodeSymbols[i] == anode) found = i;
      if (!found) return TScatteringArgument::UnknownAnode;
      lambda = AnodeWavelengths[found];
    }
    // Tested after the anode lookup, so an entry with both halves bad is reported as an unknown
    // anode.
    if (angle_code != 0) return TScatteringArgument::BadAngle;
    if (lambda == 0) return TScatteringArgument::ZeroWavelength;
    value = R(R(std::sin(R(R(kRealPi * R(two_theta)) / 360))) / lambda);
  }
  // This also refuses a negative wavelength, which with a positive angle below 360 degrees makes
  // the value negative.
  if (value < 0 || value > R(kScatteringMaxS)) return TScatteringArgument::OutOfRange;
  s = value;
  return TScatteringArgument::Ok;
}

std::string_view ScatteringArgumentMessage(TScatteringArgument result) {
  switch (result) {
    case TScatteringArgument::UnknownAnode:
      return kUnknownAnodeText;
    case TScatteringArgument::OutOfRange:
      return kArgumentRangeText;
    case TScatteringArgument::ZeroWavelength:
      return kZeroWavelengthText;
    case TScatteringArgument::BadAngle:
      return kBadAngleText;
    case TScatteringArgument::Ok:
      break;
  }
  return {};
}

std::string ScatteringLegendLine(int z) {
  return "Atom : " + ElementSymbols[z] + " (Z=" + StrInt(z) + ")";
}

std::string ScatteringReadoutLine(std::string_view typed, Real48 f) {
  return "f(" + std::string(typed) + ") = " + StrReal(f, 5, 2);
}
