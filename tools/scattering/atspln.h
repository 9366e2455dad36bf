// The scattering-factor file atspln.dat from the four-Gaussian coefficients
// of it92.txt: per element f(s) at s = 0.0, 0.1, .., 1.1 (f(0) = Z) and the
// second derivatives of the natural cubic spline through those values at
// the inner knots, as 6-byte reals.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace atspln {

// One element's coefficients: f(s) = sum a_i exp(-b_i s^2) + c.
struct Coefficients {
  int z = 0;
  std::string symbol;
  std::array<double, 4> a{}, b{};
  double c = 0;
};

inline constexpr int kElements = 92;
inline constexpr int kKnots = 12;
inline constexpr int kRecordSize = 132;

// Reads the coefficient file; the lines of elements 1..92 in order, '#'
// lines skipped. Empty on a fault (reported on stderr).
std::vector<Coefficients> ReadCoefficients(const std::string& path);
// The Gaussian sum at s = sin(theta)/lambda.
double GaussianSum(const Coefficients& e, double s);
// f at the 12 knots: Z at s = 0, the Gaussian sum at the others, each
// rounded to a 6-byte real.
std::array<double, kKnots> KnotValues(const Coefficients& e);
// Second derivatives at the 12 knots of the natural spline through y
// (0 at both ends).
std::array<double, kKnots> NaturalSplineSecond(const std::array<double, kKnots>& y);
// The whole file: one 132-byte record per element.
std::string AtsplnBytes(const std::vector<Coefficients>& elements);

}  // namespace atspln
