/*
 * Exercises the 3 by 3 matrix routines, the vector routines and the angle functions of the kit.
 * Results that come out exactly are compared with EXPECT_EQ, while general inverses and most
 * angles get a tolerance because rounding enters them. Several cases pass one object as both input
 * and output, which holds only while the routines read their inputs before they write. Each test
 * builds its own data, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "lessons/kit/vecmat.h"
#include "platform/rtl/rtl.h"

namespace {

// Indices start at 1, as in the routines under test. EXPECT_NEAR carries on after a mismatch, so
// one run lists each wrong element with its position.
void ExpectNear(const TMatrix& expected, const TMatrix& actual, double tolerance) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(expected(i, j), actual(i, j), tolerance) << "element " << i << "," << j;
}

TEST(Vecmat, InvertIdentityAndPermutationExactly) {
  TMatrix m = IdentityMatrix;
  InvertMatrix(m);
  EXPECT_EQ(IdentityMatrix, m);

  // Zeros on the diagonal need row exchanges; the inverse of a permutation
  // is its transpose.
  const TMatrix cycle{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
  const TMatrix cycle_inverse{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};
  m = cycle;
  InvertMatrix(m);
  EXPECT_EQ(cycle_inverse, m);

  // The upper left block is a quarter turn, so its inverse is the opposite turn; the -1 in the
  // corner is its own inverse.
  const TMatrix swap_signed{{{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  m = swap_signed;
  InvertMatrix(m);
  EXPECT_EQ((TMatrix{{{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}}), m);
}

TEST(Vecmat, InvertGeneralMatrixGivesItsInverse) {
  const TMatrix a{{{2, 1, 0.5}, {1, 3, 1}, {-1, 1, 4}}};
  TMatrix inverse = a;
  InvertMatrix(inverse);
  TMatrix product;
  MultiplyMatrices(a, inverse, product);
  ExpectNear(IdentityMatrix, product, 1e-10);
  MultiplyMatrices(inverse, a, product);
  ExpectNear(IdentityMatrix, product, 1e-10);

  // A metric matrix of a hexagonal cell (a = 2, c = 3.2).
  const TMatrix g{{{4, -2, 0}, {-2, 4, 0}, {0, 0, 10.24}}};
  // The upper block has determinant 4 * 4 - (-2) * (-2) = 12, which gives 4 / 12 = 1/3 and 2 / 12
  // = 1/6.
  TMatrix g_inverse = g;
  InvertMatrix(g_inverse);
  ExpectNear((TMatrix{{{1.0 / 3, 1.0 / 6, 0}, {1.0 / 6, 1.0 / 3, 0}, {0, 0, 1 / 10.24}}}),
             g_inverse, 1e-11);
}

TEST(Vecmat, InvertLeavesSingularMatrixAlone) {
  const TMatrix cases[] = {
      TMatrix{},                                       // zero: fails on the first pass
      TMatrix{{{1, 2, 0}, {2, 4, 0}, {0, 0, 1}}},      // rank 2: fails on the last pass
      TMatrix{{{1, 0, 0}, {0, 1e-40, 0}, {0, 0, 1}}},  // pivot below 1e-35
  };
  for (const TMatrix& singular : cases) {
    TMatrix m = singular;
    InvertMatrix(m);
    EXPECT_EQ(singular, m);
  }
}

TEST(Vecmat, MatrixRoutinesAllowResultAsInput) {
  const TMatrix a{{{1, 2, 0}, {0, 1, 3}, {4, 0, 1}}};
  const TMatrix b{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}};
  TMatrix expected;
  MultiplyMatrices(a, b, expected);
  EXPECT_EQ((TMatrix{{{-2, 1, 0}, {-1, 0, 6}, {0, 4, 2}}}), expected);

  TMatrix m = a;
  // Writing straight into m would put -2 in element (1,1) first, and element (1,2) would then come
  // out as -2 instead of 1.
  MultiplyMatrices(m, b, m);
  EXPECT_EQ(expected, m);
  m = b;
  MultiplyMatrices(a, m, m);
  EXPECT_EQ(expected, m);
  m = a;
  MultiplyMatrices(m, m, m);
  TMatrix square;
  MultiplyMatrices(a, a, square);
  EXPECT_EQ(square, m);

  TVector v{1, 2, 3};
  // If v were overwritten on the way, the third component would be 4 * 5 + 3 = 23 instead of 7.
  TransformVector(a, v, v);
  EXPECT_EQ((TVector{5, 11, 7}), v);
}

TEST(Vecmat, VectorRoutinesAllowResultAsInput) {
  TVector a{1, 2, 3};
  const TVector b{4, 5, 6};
  CrossProduct(a, b, a);
  EXPECT_EQ((TVector{-3, 6, -3}), a);
  TVector c{4, 5, 6};
  CrossProduct(TVector{1, 2, 3}, c, c);
  EXPECT_EQ((TVector{-3, 6, -3}), c);

  TVector s{1, 2, 3};
  AddVectors(s, s, s);
  EXPECT_EQ((TVector{2, 4, 6}), s);
  SubtractVectors(s, b, s);
  EXPECT_EQ((TVector{-2, -1, 0}), s);
  ScaleVector(-2, s, s);
  EXPECT_EQ((TVector{4, 2, 0}), s);
  EXPECT_EQ(32, DotProduct(TVector{1, 2, 3}, b));
}

TEST(Vecmat, ValueFormsGiveWhatTheRoutinesWrite) {
  const TVector a{1, 2, 3}, b{4, 5, 6};
  EXPECT_EQ((TVector{5, 7, 9}), Sum(a, b));
  EXPECT_EQ((TVector{-3, -3, -3}), Difference(a, b));
  TVector third;
  ScaleVector(1.0 / 3, b, third);
  EXPECT_EQ(third, Scaled(1.0 / 3, b));
}

TEST(Vecmat, ResultsAreSixByteReals) {
  TVector r;
  ScaleVector(1.0 / 3, TVector{1, 0, 0}, r);
  // 1/3 has no finite binary form, so the stored value must differ from the double once it has
  // been narrowed.
  EXPECT_NE(1.0 / 3, r[1]);
  EXPECT_NEAR(1.0 / 3, r[1], 1e-11);
  EXPECT_EQ(RoundToReal48(1.0 / 3), r[1]);
}

TEST(Vecmat, MatricesEqualWithinTolerance) {
  TMatrix b = IdentityMatrix;
  // The limit itself still counts as equal. The cases below also cover a difference of the
  // opposite sign, 1 - 0.9998.
  b(2, 3) = 1e-4;
  EXPECT_TRUE(MatricesEqual(IdentityMatrix, b));
  b(2, 3) = 1.1e-4;
  EXPECT_FALSE(MatricesEqual(IdentityMatrix, b));
  b = IdentityMatrix;
  b(3, 3) = 0.9998;
  EXPECT_FALSE(MatricesEqual(IdentityMatrix, b));
}

TEST(Vecmat, AngleFunctionsAtSpecialAngles) {
  struct Case {
    TVector a, b;
    double degrees;
  };
  const Case cases[] = {
      {{1, 0, 0}, {2, 0, 0}, 0},
      {{1, 1, 0}, {1, 0, 0}, 45},  // cosine just below the 0.707107 switch
      {{1, 0, 0}, {1, 1, 0}, 45},
      {{1, 0, 0}, {0, 1, 0}, 90},
      {{0, 0, 3}, {1, 1, 0}, 90},
      {{1, 0, 0}, {-1, 0, 0}, 180},
      {{1, 1, 0}, {-1, 0, 0}, 135},
      {{1, 2, 3}, {1, 2, 3}, 0},  // cosine may round above 1
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.degrees, VectorAngleDeg(c.a, c.b), 1e-9) << c.degrees;
  }
  // Exact equality is possible here: the cosine is 0, so nothing is subtracted from 90.
  EXPECT_EQ(90, VectorAngleDeg(TVector{1, 0, 0}, TVector{0, 1, 0}));
  EXPECT_EQ(0, VectorAngleDeg(TVector{}, TVector{1, 0, 0}));

  EXPECT_EQ(90, ArcCosDeg(0));
  EXPECT_NEAR(0, ArcCosDeg(1), 1e-12);
  EXPECT_NEAR(45, ArcCosDeg(0.70710678118654752), 1e-9);
  EXPECT_NEAR(60, ArcCosDeg(0.5), 1e-9);
  EXPECT_NEAR(120, ArcCosDeg(-0.5), 1e-9);
  EXPECT_NEAR(180, ArcCosDeg(-1), 1e-9);
  EXPECT_NEAR(180, ArcCosDeg(-1.0000001), 1e-9);
}

}  // namespace
