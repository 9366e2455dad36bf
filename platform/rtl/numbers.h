// The old run time's rounding and number texts: Round, Trunc, Str and Val.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/rtl/real48.h"

// --- Rounding ---
// Halves away from zero (6-byte real code).
int64_t Round(double x);
// Halves to even (the coprocessor's float code).
int64_t RoundEven(double x);
int64_t Trunc(double x);
double Frac(double x);
double Int(double x);

// --- Number texts ---
// Str(x:w:d); d < 0 means no ":d" (scientific form as the old run time gave it).
std::string StrReal(double x, int width = -1, int decimals = -1);
// Str(n:w).
std::string StrInt(int64_t n, int width = 0);
// Val: code is 0 on success, else the 1-based position of the first bad
// character (one past the end for a text that stops short, e.g. "" or "1e").
// Leading blanks are skipped; trailing blanks are bad characters. On an error
// the number is 0. Integers take an optional sign and decimal digits or '$'
// and hex digits; a digit that takes the value out of range is the bad one.
// Reals beyond the 6-byte range give the position one past the end.
void ValReal(std::string_view s, double& x, int& code);
void ValInt(std::string_view s, int64_t& n, int& code);  // LongInt range
void ValInt(std::string_view s, int64_t& n, int& code, int64_t min, int64_t max);
// Val(S, V, Code) for any Pascal number type.
inline void Val(std::string_view s, double& x, int& code) { ValReal(s, x, code); }
inline void Val(std::string_view s, float& x, int& code) {
  double d = 0;
  ValReal(s, d, code);
  x = float(d);
}
inline void Val(std::string_view s, Real48& x, int& code) {
  double d = 0;
  ValReal(s, d, code);
  x = d;
}
namespace rtl_internal {
// The range Val and Read give an integer type (at most LongInt's).
template <class T>
constexpr int64_t IntMin() {
  if constexpr (!std::is_signed_v<T>)
    return 0;
  else if constexpr (sizeof(T) >= 4)
    return std::numeric_limits<int32_t>::min();
  else
    return std::numeric_limits<T>::min();
}
template <class T>
constexpr int64_t IntMax() {
  if constexpr (sizeof(T) >= 4)
    return std::numeric_limits<int32_t>::max();
  else
    return std::numeric_limits<T>::max();
}
}  // namespace rtl_internal
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void Val(std::string_view s, T& n,
                                                                     int& code) {
  int64_t v = 0;
  ValInt(s, v, code, rtl_internal::IntMin<T>(), rtl_internal::IntMax<T>());
  n = T(v);
}
