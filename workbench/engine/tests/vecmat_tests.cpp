/*
 * Exercises the vector and matrix routines with small numbers that can be checked by hand. Where
 * inputs and results are small integers the comparisons are exact; elsewhere a tolerance is used.
 * Special attention goes to outputs that overwrite an input and to values just inside or outside
 * the cut-offs for normalizing, chopping and comparing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "workbench/engine/current.h"
#include "workbench/engine/vecmat.h"

namespace {

// Fills from index 1 to match the matrix's own numbering; elements not listed stay 0.
TMat3 Rows(std::initializer_list<std::initializer_list<float>> rows) {
  TMat3 m;
  int i = 1;
  for (auto row : rows) {
    int j = 1;
    for (float x : row) m(i, j++) = x;
    ++i;
  }
  return m;
}

void ExpectMatNear(const TMat3& a, const TMat3& b, float tolerance) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(a(i, j), b(i, j), tolerance) << i << "," << j;
}

TEST(VecMat, ProductsInPlace) {
  const TMat3 a = Rows({{1, 2, 3}, {0, 1, 4}, {5, 6, 0}});
  const TMat3 b = Rows({{2, 0, 1}, {1, 3, 0}, {0, 1, 1}});
  const TMat3 ab = Rows({{4, 9, 4}, {1, 7, 4}, {16, 18, 5}});
  TMat3 x = a;
  // The output is also the left factor, and below the right one. A product written straight into
  // its output would use already changed elements; the first one is 1·2 + 2·1 + 3·0 = 4.
  MulMat3(x, b, x);
  ExpectMatNear(x, ab, 0);
  TMat3 y = b;
  MulMat3(a, y, y);
  ExpectMatNear(y, ab, 0);

  TVec3 v{1, -1, 2};
  MulMat3Vec3(a, v, v);
  EXPECT_EQ(v.X, 5);
  EXPECT_EQ(v.Y, 7);
  EXPECT_EQ(v.Z, -1);

  TVec3 w;
  CrossVec3(TVec3{1, 0, 0}, TVec3{0, 1, 0}, w);
  EXPECT_EQ(w.Z, 1);
  CrossVec3(TVec3{1, 2, 3}, TVec3{4, 5, 6}, w);
  EXPECT_EQ(w.X, -3);
  EXPECT_EQ(w.Y, 6);
  EXPECT_EQ(w.Z, -3);
  EXPECT_EQ(DotVec3(TVec3{1, 2, 3}, TVec3{4, 5, 6}), 32);
}

TEST(VecMat, InvertGivesInverseAndRejectsSingular) {
  const TMat3 a = Rows({{4, 0, 0}, {-1.2f, 3.5f, 0}, {0.7f, 1.1f, 6.2f}});
  TMat3 inv = a;
  ASSERT_TRUE(InvertMat3(inv));
  TMat3 product;
  MulMat3(a, inv, product);
  TMat3 unit;
  SetIdentityMat3(unit);
  ExpectMatNear(product, unit, 1e-6f);

  // The second row is twice the first, so the determinant is 0. The matrix must come back zeroed,
  // not unchanged.
  TMat3 singular = Rows({{1, 2, 3}, {2, 4, 6}, {0, 1, 1}});
  EXPECT_FALSE(InvertMat3(singular));
  ExpectMatNear(singular, TMat3{}, 0);
  TMat3 zero;
  EXPECT_FALSE(InvertMat3(zero));
}

TEST(VecMat, NormalizeKeepsNearUnitAndZeroVectors) {
  // The squared length 0.999995 lies inside the accepted band, so the vector must stay identical
  // to the last bit.
  TVec3 near_unit{std::sqrt(0.999995f), 0, 0};
  const float before = near_unit.X;
  NormalizeVec3(near_unit);
  EXPECT_EQ(near_unit.X, before);

  TVec3 two{0, 2, 0};
  NormalizeVec3(two);
  EXPECT_EQ(two.Y, 1);

  TVec3 v{3, 0, 4};
  NormalizeVec3(v);
  EXPECT_FLOAT_EQ(v.X, 0.6f);
  EXPECT_FLOAT_EQ(v.Z, 0.8f);

  TVec3 zero;
  NormalizeVec3(zero);
  EXPECT_EQ(zero.X, 0);
  EXPECT_FALSE(std::isnan(zero.X));
}

TEST(VecMat, Tolerances) {
  TMat3 m = Rows({{0.000009f, 0.00002f, -0.000009f}, {1, 0, 0}, {0, 0, 1}});
  m(2, 2) = std::nextafter(0.00001f, 0.0f);  // prints as 0.00001, lies below
  ChopMat3(m);
  EXPECT_EQ(m(1, 1), 0);
  EXPECT_EQ(m(1, 2), 0.00002f);
  EXPECT_EQ(m(1, 3), 0);
  EXPECT_EQ(m(2, 2), 0);

  struct Case {
    TVec3 u, v;
    bool same;
  };
  // The limit of 0.05 holds for each component on its own: 0.04 passes, and a single 0.06 is
  // enough to fail.
  const Case cases[] = {
      {{0, 0, 0}, {0.04f, -0.04f, 0}, true},
      {{0, 0, 0}, {0, 0, 0.06f}, false},
      {{1, 2, 3}, {1, 2, 3.06f}, false},
      {{1, 2, 3}, {1.01f, 1.99f, 3}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(SameVec3(c.u, c.v), c.same);

  TMat3 a, b;
  SetIdentityMat3(a);
  b = a;
  EXPECT_TRUE(SameMat3(a, b));
  b(3, 1) = 0.000002f;
  EXPECT_FALSE(SameMat3(a, b));
}

TEST(VecMat, MetricDotChopsRoundOff) {
  // A cubic metric with the round-off of cos(90 degrees) left in it.
  MetricMatrix = Rows({{16.638f, 2e-7f, 2e-7f}, {2e-7f, 16.638f, 2e-7f}, {2e-7f, 2e-7f, 16.638f}});
  // The product is just the off-diagonal 2e-7, under the 0.000001 cut-off, so exactly 0 is
  // expected.
  EXPECT_EQ(MetricDot(TVec3{1, 0, 0}, TVec3{0, 1, 0}, 1), 0);
  EXPECT_FLOAT_EQ(MetricDot(TVec3{1, 0, 0}, TVec3{1, 0, 0}, 1), 16.638f);
  // Kind 0 leaves the metric out: 1 + 2 + 3 = 6.
  EXPECT_EQ(MetricDot(TVec3{1, 2, 3}, TVec3{1, 1, 1}, 0), 6);
}

TEST(VecMat, Parity) {
  struct Case {
    int n;
    bool odd, even;
  };
  // Negative numbers matter because -3 % 2 is -1 in C++, not 1.
  const Case cases[] = {{-3, true, false}, {-2, false, true}, {0, false, true}, {7, true, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsOdd(c.n), c.odd) << c.n;
    EXPECT_EQ(IsEven(c.n), c.even) << c.n;
  }
}

}  // namespace
