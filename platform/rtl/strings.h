// Length-limited strings: String<N> as records and files store it, and
// their concatenation.
#pragma once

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
  String(const std::string& v) { Assign(v); }
  template <int M>
  String(const String<M>& o) {
    Assign(o.view());
  }
  String& operator=(std::string_view v) {
    Assign(v);
    return *this;
  }
  String& operator=(const char* v) {
    Assign(v);
    return *this;
  }
  String& operator=(const std::string& v) {
    Assign(v);
    return *this;
  }
  template <int M>
  String& operator=(const String<M>& o) {
    Assign(o.view());
    return *this;
  }

  void Assign(std::string_view v) {
    size_t n = v.size() < size_t(N) ? v.size() : size_t(N);
    if (n) std::memmove(s, v.data(), n);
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
  bool operator==(const String<M>& o) const {
    return view() == o.view();
  }
  // Byte-wise order, as Pascal compares strings.
  auto operator<=>(std::string_view v) const { return view() <=> v; }
  template <int M>
  auto operator<=>(const String<M>& o) const {
    return view() <=> o.view();
  }
  bool empty() const { return len == 0; }
  const char* data() const { return s; }
  // S := S + v, cut to N.
  String& operator+=(std::string_view v) {
    size_t n = v.size() < size_t(N - len) ? v.size() : size_t(N - len);
    if (n) std::memmove(s + len, v.data(), n);
    len = uint8_t(len + n);
    return *this;
  }
  String& operator+=(char c) { return *this += std::string_view(&c, 1); }
};
static_assert(sizeof(String<8>) == 9, "String<N> must be N+1 bytes");

// Concatenation gives a std::string; assigning it to a String<N> cuts it.
template <int N>
std::string operator+(const String<N>& a, std::string_view b) {
  return a.str().append(b);
}
template <int N>
std::string operator+(std::string_view a, const String<N>& b) {
  return std::string(a).append(b.view());
}
template <int N, int M>
std::string operator+(const String<N>& a, const String<M>& b) {
  return a.str().append(b.view());
}
template <int N>
std::string operator+(const String<N>& a, char b) {
  return a.str() + b;
}
template <int N>
std::string operator+(char a, const String<N>& b) {
  return a + b.str();
}

// Pascal's plain String.
using ShortString = String<255>;
