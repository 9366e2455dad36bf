/*
 * Checks the run-time library by value: the 6-byte real, rounding, number formatting and parsing,
 * fixed-capacity strings, the random generator and the counted heap. Most number tests walk a
 * table and print the failing input with the mismatch. The random and heap tests work on state
 * shared by the whole process, so they set RandSeed themselves or measure against a starting
 * MemAvail. The clock test boots the machine layer first and shuts it down again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/pc/pc.h"
#include "platform/rtl/rtl.h"

// --- 6-byte real ---

TEST(Rtl, Real48Vectors) {
  // The first byte is the exponent plus 129, so 1.0 gives 0x81; the top bit of the last byte is
  // the sign, and the leading one of the mantissa is not stored.
  EXPECT_EQ(DoubleToReal48(1.0), (Real48Bytes{0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DoubleToReal48(-2.0), (Real48Bytes{0x82, 0, 0, 0, 0, 0x80}));
  // 0.1 is 1.6 * 2^-4, so the exponent byte is 0x81 - 4 = 0x7D; the repeating 0xCC pattern rounds
  // up to 0xCD in the lowest mantissa byte.
  EXPECT_EQ(DoubleToReal48(0.1), (Real48Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  EXPECT_EQ(DoubleToReal48(0.0), (Real48Bytes{}));
  EXPECT_EQ(Real48ToDouble({0x81, 0, 0, 0, 0, 0}), 1.0);
  EXPECT_EQ(Real48ToDouble({0x82, 0, 0, 0, 0, 0x80}), -2.0);
  // Exponent 0 is zero whatever the other bytes hold.
  EXPECT_EQ(Real48ToDouble({0x00, 0x12, 0x34, 0, 0, 0x80}), 0.0);
}

TEST(Rtl, Real48RoundsToNearestAndSaturates) {
  // 1 + 2^-40 lies halfway between 1 and the next value: ties go to even (1).
  EXPECT_EQ(RoundToReal48(1.0 + std::ldexp(1.0, -40)), 1.0);
  // Just above the halfway point the value must go up, to the next step of 2^-39.
  EXPECT_EQ(RoundToReal48(1.0 + std::ldexp(1.0, -40) + std::ldexp(1.0, -50)),
            1.0 + std::ldexp(1.0, -39));
  // A mantissa of all ones carries into the exponent.
  EXPECT_EQ(RoundToReal48(2.0 - std::ldexp(1.0, -45)), 2.0);
  // Exponent byte 0xFF means 2^126. Larger magnitudes and infinity stop at this value.
  const Real48Bytes max{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(DoubleToReal48(1e39), max);
  EXPECT_EQ(DoubleToReal48(INFINITY), max);
  EXPECT_EQ(Real48ToDouble(max), (2.0 - std::ldexp(1.0, -39)) * std::ldexp(1.0, 126));
  // The smallest exponent byte, 1, stands for 2^-128, about 2.9e-39, so 1e-40 becomes zero while
  // 2^-128 itself survives.
  EXPECT_EQ(DoubleToReal48(1e-40), Real48Bytes{});
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(std::ldexp(1.0, -128))), std::ldexp(1.0, -128));
}

TEST(Rtl, Real48RoundTripOfRandomDoubles) {
  std::mt19937_64 gen(12345);
  std::uniform_real_distribution<double> mant(1.0, 2.0);
  // These exponents cover the nonzero exponent bytes, 1 to 255, so the inputs neither flush to
  // zero nor start above the range.
  std::uniform_int_distribution<int> expo(-128, 126);
  for (int i = 0; i < 20000; ++i) {
    double x = std::ldexp(mant(gen), expo(gen)) * (i % 2 ? -1 : 1);
    double r = RoundToReal48(x);
    // Half of the last mantissa step, 2^-39, is the largest rounding error, relative to a mantissa
    // of at least 1.
    EXPECT_LE(std::fabs(r - x), std::fabs(x) * std::ldexp(1.0, -40)) << x;
    // A value that is already rounded must pass through the bytes unchanged.
    EXPECT_EQ(Real48ToDouble(DoubleToReal48(r)), r) << x;
    Real48 stored = x;
    EXPECT_EQ(double(stored), r);
  }
}

// --- Rounding ---

TEST(Rtl, RoundingTable) {
  // Expected results for halves away from zero, halves to even, and cutting toward zero. The last
  // row needs a result wider than 32 bits.
  struct Case {
    double x;
    int64_t away, even, trunc;
  } cases[] = {
      {2.5, 3, 2, 2},
      {3.5, 4, 4, 3},
      {-2.5, -3, -2, -2},
      {-3.5, -4, -4, -3},
      {0.5, 1, 0, 0},
      {-0.5, -1, 0, 0},
      {1.49999, 1, 1, 1},
      {-1.7, -2, -2, -1},
      {1e12 + 0.5, 1000000000001, 1000000000000, 1000000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.x), c.away) << c.x;
    EXPECT_EQ(RoundEven(c.x), c.even) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  // Int cuts toward zero and Frac keeps the sign, so the two parts add up to the argument: -2.0 +
  // -0.75.
  EXPECT_EQ(Frac(-2.75), -0.75);
  EXPECT_EQ(Int(-2.75), -2.0);
  EXPECT_EQ(Frac(3.25), 0.25);
}

// --- Str ---

TEST(Rtl, StrRealTable) {
  // A negative decimals value selects exponent form, where the width sets the digits: width 10
  // leaves 3 decimals, with at least 1 and at most 10. Width 3 therefore still yields 8
  // characters, and width 20 pads with blanks.
  struct Case {
    double x;
    int width, decimals;
    const char* text;
  } cases[] = {
      {0.125, 5, 2, " 0.13"},
      {-0.125, 0, 2, "-0.13"},
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {3.5, 3, 0, "  4"},
      {0.375, 0, 2, "0.38"},
      {1.005, 0, 2, "1.00"},  // the double lies just below 1.005
      {9.9999, 0, 2, "10.00"},
      {0.0, 6, 2, "  0.00"},
      {4.079, 6, 2, "  4.08"},
      {123.456, 4, 1, "123.5"},
      {-0.001, 0, 2, "-0.00"},
      {1e10, 0, 0, "10000000000"},
      {90.0, 6, 2, " 90.00"},
      {0.5, 0, 0, "1"},
      {12.0, 1, 3, "12.000"},
      {1.0, -1, -1, " 1.0000000000E+00"},
      {-2.0, -1, -1, "-2.0000000000E+00"},
      {0.1, -1, -1, " 1.0000000000E-01"},
      {0.0, -1, -1, " 0.0000000000E+00"},
      {123.456, 10, -1, " 1.235E+02"},
      {123.456, 8, -1, " 1.2E+02"},
      {123.456, 3, -1, " 1.2E+02"},
      {-123.456, 20, -1, "   -1.2345600000E+02"},
      {9.99999999999, -1, -1, " 1.0000000000E+01"},
      {1.5e-20, 9, -1, " 1.50E-20"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrReal(c.x, c.width, c.decimals), c.text)
        << c.x << ":" << c.width << ":" << c.decimals;
  EXPECT_EQ(StrReal(NAN, 5, 2), "  NAN");
  // Infinity is first limited to the largest 6-byte real, 2^127 - 2^87, and printed in full.
  EXPECT_EQ(StrReal(INFINITY, 0, 0), "170141183460314489226776631181521715200");
}

TEST(Rtl, StrIntTable) {
  EXPECT_EQ(StrInt(42), "42");
  EXPECT_EQ(StrInt(-42, 5), "  -42");
  EXPECT_EQ(StrInt(123456, 3), "123456");
  EXPECT_EQ(StrInt(0, 2), " 0");
}

// --- Val ---

TEST(Rtl, ValRealTable) {
  // The code is 0 on success, otherwise the 1-based position of the offending character, or length
  // + 1 when the text ends too early. Leading blanks are skipped, trailing ones are errors: "12 "
  // stops at 3. A real that is too large also reports length + 1, so "1e39" gives 5.
  struct Case {
    const char* text;
    double x;
    int code;
  } cases[] = {
      {"30,Cu", 0, 3}, {"4.079", 4.079, 0}, {"  12", 12, 0},     {"12 ", 0, 3},  {"", 0, 1},
      {"   ", 0, 4},   {"1e", 0, 3},        {"-1.5e2", -150, 0}, {".5", 0.5, 0}, {"5.", 5, 0},
      {"abc", 0, 1},   {"+", 0, 2},         {"1E+3", 1000, 0},   {"1e39", 0, 5}, {"90.0\xf8", 0, 5},
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that a failed Val writes 0 instead of leaving the variable alone.
    double x = -1;
    int code = -1;
    Val(c.text, x, code);
    EXPECT_EQ(code, c.code) << '"' << c.text << '"';
    EXPECT_EQ(x, c.x) << '"' << c.text << '"';
  }
}

TEST(Rtl, ValIntegerTable) {
  // Unlike the real version, overflow reports the digit that leaves the range: "32768" fails at 5,
  // its last character.
  struct Case {
    const char* text;
    int64_t n;
    int code;
  } cases[] = {
      {"32767", 32767, 0}, {"-32768", -32768, 0}, {"32768", 0, 5}, {"-32769", 0, 6},
      {"1.5", 0, 2},       {"$FF", 255, 0},       {" 7", 7, 0},    {"7 ", 0, 2},
      {"", 0, 1},          {"-", 0, 2},           {"12a", 0, 3},
  };
  for (const Case& c : cases) {
    Integer n = -1;
    int code = -1;
    Val(c.text, n, code);
    EXPECT_EQ(code, c.code) << '"' << c.text << '"';
    EXPECT_EQ(n, c.n) << '"' << c.text << '"';
  }
  LongInt big = 0;
  int code = 0;
  Val("2147483647", big, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(big, 2147483647);
  Val("2147483648", big, code);
  EXPECT_EQ(code, 10);
  Byte b = 0;
  // The minus sign is accepted for an unsigned type; the digit after it takes the value below 0,
  // hence position 2.
  Val("-1", b, code);
  EXPECT_EQ(code, 2);
}

// --- Strings ---

TEST(Rtl, StringsCutAndConcatenate) {
  String<5> s = "abcdefgh";
  EXPECT_EQ(s, "abcde");
  // s is already full, so appending changes nothing.
  s += "xyz";
  EXPECT_EQ(s.Length(), 5);
  // The sum is not limited to the 5 characters of s; only the target's capacity of 8 counts.
  String<8> t = s + "123";
  EXPECT_EQ(t, "abcde123");
  EXPECT_EQ("<" + t + '>', "<abcde123>");
  EXPECT_TRUE(String<3>("ab") < String<3>("b"));
  EXPECT_TRUE(String<3>("\x90") > String<3>("z"));  // bytes compare unsigned
}

// --- Random ---

TEST(Rtl, RandomIsTheSameEveryRunUntilRandomize) {
  RandSeed = 0;
  int first[8];
  for (int& v : first) v = Random(100);
  RandSeed = 0;
  for (int v : first) EXPECT_EQ(Random(100), v);
  // The linear congruential step: seed * 134775813 + 1.
  RandSeed = 0;
  // Each call advances the seed one step: 0 becomes 1, then 1 * 134775813 + 1 = 134775814.
  Random(10);
  EXPECT_EQ(RandSeed, 1u);
  Random(10);
  EXPECT_EQ(RandSeed, 134775814u);
  EXPECT_EQ(Random(0), 0);
  for (int i = 0; i < 1000; ++i) {
    int32_t n = Random(7);
    EXPECT_TRUE(n >= 0 && n < 7);
    double r = Random();
    EXPECT_TRUE(r >= 0 && r < 1);
  }
}

TEST(Rtl, RandomizeSeedsFromTheClock) {
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.clock = "08:30:15";
  pc::Boot(config);
  RandSeed = 0;
  Randomize();
  uint32_t seed = RandSeed;
  EXPECT_NE(seed, 0u);
  // Moves the clock on, so that the second Randomize has a different time to read.
  pc::DelayMs(1000);
  Randomize();
  EXPECT_NE(RandSeed, seed);
  pc::Shutdown();
}

// --- Heap ---

namespace {

// Its 100 bytes are charged as 13 units of 8, that is 104.
struct Counted : HeapObject {
  char payload[100];
};

}  // namespace

TEST(Rtl, HeapFiguresFollowWhatIsHeld) {
  const int32_t start = MemAvail();
  EXPECT_GT(start, 0);
  EXPECT_EQ(MaxAvail(), start);
  void* p = nullptr;
  GetMem(p, 10);  // counted in units of 8 bytes
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(MemAvail(), start - 16);
  Counted* c = new Counted;
  EXPECT_EQ(MemAvail(), start - 16 - 104);
  int* n = New<int>(7);
  EXPECT_EQ(*n, 7);
  EXPECT_EQ(MemAvail(), start - 16 - 104 - 8);
  Dispose(n);
  delete c;
  FreeMem(p, 10);
  // Freeing a null pointer must leave the count as it is.
  FreeMem(nullptr, 10);
  EXPECT_EQ(MemAvail(), start);
}

TEST(Rtl, HeapBudgetLimitsBlocks) {
  const int32_t start = MemAvail();
  // One block takes the entire budget, after which even a single byte is refused with a null
  // pointer.
  void* a = HeapAlloc(size_t(start));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(MemAvail(), 0);
  EXPECT_EQ(HeapAlloc(1), nullptr);
  EXPECT_EQ(new (std::nothrow) Counted, nullptr);
  HeapFree(a);
  EXPECT_EQ(MemAvail(), start);
}

TEST(RtlDeathTest, HeapErrorsEndTheProgram) {
  // This style runs the child by starting the test binary again, so it does not inherit the
  // parent's threads in a forked state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        void* p = nullptr;
        GetMem(p, size_t(MemAvail()) + 1);
      },
      ::testing::ExitedWithCode(203), "Runtime error 203: Heap overflow error");
  // A stack address was never handed out by the heap, so FreeMem must reject it.
  int local = 0;
  EXPECT_EXIT(FreeMem(&local, 4), ::testing::ExitedWithCode(204),
              "Runtime error 204: Invalid pointer operation");
}
