// The run-time: length-limited strings, the 6-byte real format, the old
// rounding and number-text rules, files with I/O results, run-time error
// exit, Random and the heap figures. Global names, as the programs use them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A string of at most N bytes: a length byte, then N bytes, exactly as stored
// in records and files. Assignment cuts to N. Indexing is 1-based like S[i].
template <int N>
struct String {
  static_assert(N >= 1 && N <= 255);
  uint8_t len = 0;
  char s[N] = {};

  String() = default;
  String(std::string_view v) { Assign(v); }
  String(const char* v) { Assign(v); }
  template <int M>
  String(const String<M>& o) { Assign(o.view()); }
  String& operator=(std::string_view v) { Assign(v); return *this; }
  String& operator=(const char* v) { Assign(v); return *this; }
  template <int M>
  String& operator=(const String<M>& o) { Assign(o.view()); return *this; }

  void Assign(std::string_view v) {
    size_t n = v.size() < size_t(N) ? v.size() : size_t(N);
    std::memmove(s, v.data(), n);
    len = uint8_t(n);
  }
  int Length() const { return len; }
  static constexpr int Capacity() { return N; }
  // S[i], 1-based.
  char& operator[](int i) { return s[i - 1]; }
  char operator[](int i) const { return s[i - 1]; }
  std::string_view view() const { return std::string_view(s, len); }
  std::string str() const { return std::string(s, len); }
  operator std::string() const { return str(); }
  bool operator==(std::string_view v) const { return view() == v; }
  template <int M>
  bool operator==(const String<M>& o) const { return view() == o.view(); }
};
static_assert(sizeof(String<8>) == 9, "String<N> must be N+1 bytes");

// Pascal's plain String.
using ShortString = String<255>;

// --- 6-byte real ---
using Real48Bytes = std::array<uint8_t, 6>;
// Exact conversion; values beyond the format's range saturate, tiny ones become 0.
Real48Bytes DoubleToReal48(double x);
double Real48ToDouble(const Real48Bytes& r);
// Rounds a double to the nearest value the 6-byte format holds.
double RoundToReal48(double x);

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
// Val: code is 0 on success, else the 1-based position of the first bad character.
void ValReal(std::string_view s, double& x, int& code);
void ValInt(std::string_view s, int64_t& n, int& code);
