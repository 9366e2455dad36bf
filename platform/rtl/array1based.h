// Arrays indexed from 1, as the programs' tables are numbered.
#pragma once

#include <cassert>

// An array indexed 1..N.
template <typename T, int N>
struct Array1Based {
  T items[N] = {};

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  static constexpr int Size() { return N; }
};
