/*
 * Turns the Gaussian coefficients of each element into one packed binary record. AtsplnBytes
 * samples the curve with KnotValues, hands those values to NaturalSplineSecond and appends both
 * results through AppendReal. The spline is solved on values already rounded to 6-byte reals, so
 * its second derivatives belong to the knot values as stored.
 */
#include "tools/scattering/atspln.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/rtl/rtl.h"

namespace atspln {

namespace {

constexpr double kStep = 0.1;

void AppendReal(std::string& bytes, double x) {
  const Real48Bytes r = DoubleToReal48(x);
  bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
}

}  // namespace

std::vector<Coefficients> ReadCoefficients(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::perror(path.c_str());
    return {};
  }
  std::vector<Coefficients> elements;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Coefficients e;
    s >> e.z >> e.symbol;
    for (int i = 0; i < 4; ++i) s >> e.a[size_t(i)] >> e.b[size_t(i)];
    s >> e.c;
    std::string rest;
    // A missing or malformed number leaves the stream failed, and the extra read catches trailing
    // text. z must be one more than the count so far: after 78 elements only 79 passes.
    if (!s || (s >> rest) || e.z != int(elements.size()) + 1) {
      std::fprintf(stderr, "%s: bad line: %s\n", path.c_str(), line.c_str());
      return {};
    }
    elements.push_back(e);
  }
  if (elements.size() != size_t(kElements)) {
    std::fprintf(stderr, "%s: %zu elements, not %d\n", path.c_str(), elements.size(), kElements);
    return {};
  }
  return elements;
}

double GaussianSum(const Coefficients& e, double s) {
  double f = e.c;
  for (int i = 0; i < 4; ++i) f += e.a[size_t(i)] * std::exp(-e.b[size_t(i)] * s * s);
  return f;
}

std::array<double, kKnots> KnotValues(const Coefficients& e) {
  std::array<double, kKnots> y{};
  y[0] = e.z;
  for (int i = 1; i < kKnots; ++i) y[size_t(i)] = RoundToReal48(GaussianSum(e, i * kStep));
  return y;
}

std::array<double, kKnots> NaturalSplineSecond(const std::array<double, kKnots>& y) {
  // m[i-1] + 4 m[i] + m[i+1] = 6 (y[i+1] - 2 y[i] + y[i-1]) / h^2 for the
  // inner knots, m = 0 at the ends: solved by elimination down the diagonal.
  constexpr int n = kKnots - 2;
  std::array<double, n> diag{}, rhs{};
  for (int i = 0; i < n; ++i) {
    diag[size_t(i)] = 4;
    rhs[size_t(i)] = 6 * (y[size_t(i + 2)] - 2 * y[size_t(i + 1)] + y[size_t(i)]) / (kStep * kStep);
  }
  // Both off-diagonals are 1, so w alone is the multiplier. The diagonal runs 4, 3.75, 3.733.. and
  // stays above 3, so no pivoting is needed.
  for (int i = 1; i < n; ++i) {
    const double w = 1 / diag[size_t(i - 1)];
    diag[size_t(i)] -= w;
    rhs[size_t(i)] -= w * rhs[size_t(i - 1)];
  }
  std::array<double, kKnots> m{};
  // Back substitution starts from m[11], still 0 from the initialiser, which is the end condition.
  for (int i = n - 1; i >= 0; --i)
    m[size_t(i + 1)] = (rhs[size_t(i)] - m[size_t(i + 2)]) / diag[size_t(i)];
  return m;
}

std::string AtsplnBytes(const std::vector<Coefficients>& elements) {
  std::string bytes;
  for (const Coefficients& e : elements) {
    const auto y = KnotValues(e);
    const auto m = NaturalSplineSecond(y);
    for (double v : y) AppendReal(bytes, v);
    // The two zero ends are left out: 12 + 10 reals of 6 bytes make 132.
    for (int i = 1; i <= kKnots - 2; ++i) AppendReal(bytes, m[size_t(i)]);
  }
  return bytes;
}

}  // namespace atspln
