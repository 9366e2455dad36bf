/*
 * Sums atomic phasors over the motif, then repeats that sum with the phase of each centring node
 * to get a reflection's structure factor and intensity. ComputeStructureFactor drives the complex
 * helpers and the shared scattering spline, whose table must be loaded, and reads the current
 * crystal. The partial sums and their extents are kept for ArgandRange and the diagrams.
 */
#include "workbench/engine/structure.h"

#include <algorithm>
#include <cmath>

#include "workbench/engine/crystal.h"
#include "workbench/engine/scattering.h"

namespace {

// One 6-byte real operation: the result rounded to the format.
double R(double x) { return RoundToReal48(x); }

const double kTwoPi = RoundToReal48(2 * 3.14159265358979323846);

// The extents start at 0, so Min <= 0 <= Max holds and one value can never move both limits; the
// else branches depend on this.
void Extend(TArgandExtents& e, const TComplex& z) {
  const double re = z.Re, im = z.Im;
  if (re < e.MinRe)
    e.MinRe = re;
  else if (re > e.MaxRe)
    e.MaxRe = re;
  if (im < e.MinIm)
    e.MinIm = im;
  else if (im > e.MaxIm)
    e.MaxIm = im;
}

}  // namespace

void SetComplex(Real48 re, Real48 im, TComplex& z) {
  z.Re = re;
  z.Im = im;
}

void PolarToComplex(Real48 amp, Real48 phase, TComplex& z) {
  // Whole turns are dropped before scaling to radians, which keeps precision for large phases: 1.5
  // turns becomes 0.5 and the angle pi.
  const double t = R(kTwoPi * R(Frac(phase)));
  const double a = amp;
  z.Re = a * R(std::cos(t));
  z.Im = a * R(std::sin(t));
}

void AddComplex(TComplex a, TComplex b, TComplex& z) {
  z.Re = double(a.Re) + double(b.Re);
  z.Im = double(a.Im) + double(b.Im);
}

// The operands are copies, so z may be one of them, as in the centring loop below.
void MulComplex(TComplex a, TComplex b, TComplex& z) {
  z.Re = R(double(a.Re) * double(b.Re)) - R(double(a.Im) * double(b.Im));
  z.Im = R(double(a.Re) * double(b.Im)) + R(double(a.Im) * double(b.Re));
}

Real48 ComplexAbs(TComplex z) {
  return std::sqrt(R(R(double(z.Re) * double(z.Re)) + R(double(z.Im) * double(z.Im))));
}

TVec3 ReflectionIndices(std::string_view typed) {
  TVec3 h;
  for (int i = 1; i <= 3; ++i)
    h[i] = IndexCharValue(size_t(i) <= typed.size() ? typed[size_t(i - 1)] : '\0');
  return h;
}

TReflectionResult ComputeStructureFactor(TVec3 h, float& d, TStructureSums& sums) {
  if (h.X == 0 && h.Y == 0 && h.Z == 0) return TReflectionResult::ZeroReflection;
  for (int k = 1; k <= MotifCount; ++k)
    if (Motif[k].Element < 1 || Motif[k].Element > kScatteringElements)
      return TReflectionResult::UnknownElement;

  // q = |h*| = 1/d, s = sin(theta)/lambda = q/2.
  const long double q = std::sqrt((long double)MetricDot(h, h, 2));
  const long double s = q / 2;
  // Set before the range check because the result line shows d even beyond the table.
  d = float(1 / q);
  // Written as a negation so that a NaN is refused too. The limit corresponds to d = 1/2.2, about
  // 0.4545.
  if (!(s <= 1.1L)) return TReflectionResult::BeyondTable;

  // Built locally and copied out at the end, so a refused reflection leaves the caller's sums
  // untouched.
  TStructureSums r;
  r.Atoms = MotifCount;
  r.Nodes = LatticePoints - 1;
  for (int k = 1; k <= MotifCount; ++k) {
    SelectScatteringElement(Motif[k].Element);
    const Real48 f = ScatteringFactor(double(s));
    TComplex p;
    PolarToComplex(f, DotVec3(h, Motif[k].Pos), p);
    AddComplex(r.Fm[k - 1], p, r.Fm[k]);
    Extend(r.MotifExtents, r.Fm[k]);
  }
  r.CellExtents = r.MotifExtents;
  const TComplex motif = r.Fm[MotifCount];
  r.Fc[1] = motif;
  // Nodes 1..8 are corners, whose phases are whole turns, so the sum starts at node 9. On an F
  // lattice (100) gets the factors 1, -1, -1 and 1 and cancels, while (111) gives four times the
  // motif sum.
  for (int j = 1; j <= r.Nodes; ++j) {
    TComplex w;
    PolarToComplex(1.0, DotVec3(h, CellNodes[8 + j]), w);
    MulComplex(w, motif, w);
    AddComplex(w, r.Fc[j], r.Fc[j + 1]);
    Extend(r.CellExtents, r.Fc[j + 1]);
  }
  r.F = r.Fc[r.Nodes + 1];
  const double f_abs = ComplexAbs(r.F);
  r.Intensity = f_abs * f_abs;
  sums = r;
  return TReflectionResult::Ok;
}

std::string_view ReflectionMessage(TReflectionResult result) {
  switch (result) {
    case TReflectionResult::BeyondTable:
      return kBeyondTableText;
    case TReflectionResult::ZeroReflection:
      return kZeroReflectionText;
    case TReflectionResult::UnknownElement:
      return kUnknownElementFactorText;
    case TReflectionResult::Ok:
      break;
  }
  return {};
}

std::string ReflectionResultLine(std::string_view typed, float d, TReflectionResult result,
                                 Real48 intensity) {
  std::string line = "     " + std::string(typed) + "     " + StrReal(d, 7, 2).substr(0, 7);
  // An intensity of 10^7 or more keeps all its digits.
  line += result == TReflectionResult::Ok ? StrReal(intensity, 7, 0) : "   ----";
  return line;
}

void ArgandRange(const TArgandExtents& e, double& r, double& tick) {
  r = std::max({std::abs(e.MinRe), e.MaxRe, std::abs(e.MinIm), e.MaxIm});
  double u = 100;
  if (r < 100) u = 10;
  if (r < 10) u = 1;
  // Adding 1 puts r strictly above the extents: 37 gives 40 and 40 gives 50.
  r = (Int(r / u) + 1) * u;
  const int64_t n = Round(r / u);
  // An odd n drops one unit before halving, so ticks stay multiples of u: r = 40 gives 20, r = 50
  // also gives 20.
  tick = n % 2 == 0 ? r / 2 : (r - u) / 2;
}
