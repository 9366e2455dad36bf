// The 6-byte real: its storage in records and files and its exact
// conversion to and from double.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// A 6-byte real as records and files hold it: 6 bytes, no alignment.
// Arithmetic is done in double; assignment rounds to the nearest 6-byte value.
struct Real48 {
  uint8_t b[6] = {};
  Real48() = default;
  Real48(double x) { *this = x; }
  Real48& operator=(double x);
  operator double() const;
};
static_assert(sizeof(Real48) == 6 && alignof(Real48) == 1);

using Real48Bytes = std::array<uint8_t, 6>;
// Exact conversion; values beyond the format's range saturate, tiny ones become 0.
Real48Bytes DoubleToReal48(double x);
double Real48ToDouble(const Real48Bytes& r);
// Rounds a double to the nearest value the 6-byte format holds.
double RoundToReal48(double x);
inline Real48& Real48::operator=(double x) {
  Real48Bytes r = DoubleToReal48(x);
  std::memcpy(b, r.data(), 6);
  return *this;
}
inline Real48::operator double() const {
  Real48Bytes r;
  std::memcpy(r.data(), b, 6);
  return Real48ToDouble(r);
}
