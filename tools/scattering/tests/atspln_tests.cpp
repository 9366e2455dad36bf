#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/support/files.h"
#include "tools/scattering/atspln.h"

namespace {

const std::string& DataFile() {
  static const std::string bytes = ReadFile(std::string(VORD_DATA_DIR) + "/atspln.dat");
  return bytes;
}

// A 6-byte real decoded by hand: exponent byte biased by 129 (0 is zero),
// 39 bits of mantissa below an implicit 1 in bytes 1..5, sign in bit 7 of
// byte 5.
double Decode(const std::string& bytes, size_t at) {
  const auto byte = [&](size_t i) { return uint8_t(bytes[at + i]); };
  if (byte(0) == 0) return 0;
  uint64_t mantissa = byte(5) & 0x7F;
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | byte(size_t(i));
  const double x = std::ldexp(1.0 + std::ldexp(double(mantissa), -39), int(byte(0)) - 129);
  return (byte(5) & 0x80) ? -x : x;
}

// Value i (1..12) or second derivative i (1..10) of element z.
double Value(int z, int i) { return Decode(DataFile(), size_t(z - 1) * 132 + size_t(i - 1) * 6); }
double Second(int z, int i) {
  return Decode(DataFile(), size_t(z - 1) * 132 + 72 + size_t(i - 1) * 6);
}

TEST(Atspln, CommittedFileMatchesTheGenerator) {
  const auto elements = atspln::ReadCoefficients(VORD_IT92_FILE);
  ASSERT_EQ(elements.size(), 92u);
  EXPECT_EQ(elements[0].symbol, "H");
  EXPECT_EQ(elements[78].symbol, "Au");
  EXPECT_EQ(elements[91].symbol, "U");
  const std::string bytes = atspln::AtsplnBytes(elements);
  EXPECT_EQ(bytes.size(), 92u * 132);
  EXPECT_EQ(DataFile(), bytes) << "run: cmake --build build --target atspln";
}

TEST(Atspln, RealEncoding) {
  const std::string& f = DataFile();
  ASSERT_EQ(f.size(), 92u * 132);
  // f(0) of H is 1, of C 6 = 1.5 * 2^2.
  EXPECT_EQ(f.substr(0, 6), std::string("\x81\0\0\0\0\0", 6));
  EXPECT_EQ(f.substr(5 * 132, 6), std::string("\x83\0\0\0\0\x40", 6));
  // Au: f(0) = 79 = 1.234375 * 2^6.
  EXPECT_EQ(f.substr(78 * 132, 6), std::string("\x87\0\0\0\0\x1e", 6));
  // The curves bend both ways, so both signs of the second derivative are
  // stored.
  bool negative = false, positive = false;
  for (int z = 1; z <= 92; ++z)
    for (int i = 1; i <= 10; ++i) (Second(z, i) < 0 ? negative : positive) = true;
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(Atspln, ValuesFollowTheCoefficients) {
  const auto elements = atspln::ReadCoefficients(VORD_IT92_FILE);
  ASSERT_EQ(elements.size(), 92u);
  for (const auto& e : elements) {
    EXPECT_EQ(Value(e.z, 1), e.z) << e.symbol;
    // The coefficients themselves give nearly Z at s = 0.
    EXPECT_NEAR(atspln::GaussianSum(e, 0), e.z, 0.1) << e.symbol;
    for (int i = 2; i <= 12; ++i) {
      const double f = atspln::GaussianSum(e, (i - 1) / 10.0);
      EXPECT_NEAR(Value(e.z, i), f, 1e-10 * e.z) << e.symbol << " knot " << i;
      // Scattering falls off with s.
      EXPECT_LT(Value(e.z, i), Value(e.z, i - 1)) << e.symbol << " knot " << i;
    }
  }
}

// The stored second derivatives make the natural spline: the slopes from
// both sides agree at every inner knot.
TEST(Atspln, SecondDerivativesJoinTheSlopes) {
  const double h = 0.1;
  for (int z = 1; z <= 92; ++z) {
    const auto m = [&](int k) { return k == 1 || k == 12 ? 0.0 : Second(z, k - 1); };
    for (int k = 2; k <= 11; ++k) {
      const double left = (Value(z, k) - Value(z, k - 1)) / h + h * (m(k - 1) + 2 * m(k)) / 6;
      const double right = (Value(z, k + 1) - Value(z, k)) / h - h * (2 * m(k) + m(k + 1)) / 6;
      EXPECT_NEAR(left, right, 1e-8 * z) << "Z " << z << " knot " << k;
    }
  }
}

}  // namespace
