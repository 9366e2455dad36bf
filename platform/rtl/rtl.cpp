#include "platform/rtl/rtl.h"

#include <cmath>
#include <cstdio>
#include <limits>

// --- 6-byte real ---
// Byte 0: exponent biased by 129 (0 means zero). Bytes 1..5: 39 bits of
// mantissa below a hidden leading 1, least significant first; byte 5 bit 7
// is the sign.

namespace {

constexpr double kReal48Max = 1.7014118346031449e38;  // (2 - 2^-39) * 2^126
constexpr uint64_t kMantissaOne = uint64_t(1) << 39;

Real48Bytes MaxReal48(bool negative) {
  Real48Bytes r{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  if (negative) r[5] |= 0x80;
  return r;
}

}  // namespace

Real48Bytes DoubleToReal48(double x) {
  Real48Bytes r{};
  if (std::isnan(x) || x == 0) return r;
  bool negative = std::signbit(x);
  if (std::isinf(x)) return MaxReal48(negative);
  int k = 0;
  double f = std::frexp(std::fabs(x), &k);  // f in [0.5, 1)
  // 40 significant bits, rounded to nearest (ties to even).
  double scaled = std::nearbyint(std::ldexp(f, 40));
  uint64_t m = uint64_t(scaled);
  if (m == (uint64_t(1) << 40)) {
    m >>= 1;
    ++k;
  }
  int e = k + 128;
  if (e > 255) return MaxReal48(negative);
  if (e < 1) return r;
  m -= kMantissaOne;  // drop the hidden bit
  r[0] = uint8_t(e);
  for (int i = 1; i <= 5; ++i) {
    r[i] = uint8_t(m & 0xFF);
    m >>= 8;
  }
  if (negative) r[5] |= 0x80;
  return r;
}

double Real48ToDouble(const Real48Bytes& r) {
  if (r[0] == 0) return 0.0;
  uint64_t m = 0;
  for (int i = 5; i >= 1; --i) m = (m << 8) | r[i];
  m &= kMantissaOne - 1;
  double v = std::ldexp(double(m | kMantissaOne), int(r[0]) - 129 - 39);
  return (r[5] & 0x80) ? -v : v;
}

double RoundToReal48(double x) { return Real48ToDouble(DoubleToReal48(x)); }

// --- Rounding ---

namespace {

int64_t ClampToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return int64_t(v);
}

}  // namespace

int64_t Round(double x) { return ClampToInt64(std::round(x)); }
int64_t RoundEven(double x) { return ClampToInt64(std::nearbyint(x)); }
int64_t Trunc(double x) { return ClampToInt64(std::trunc(x)); }
double Frac(double x) { return x - std::trunc(x); }
double Int(double x) { return std::trunc(x); }

// --- Number texts ---

namespace {

// The exact decimal digits of |x|: integer digits and fraction digits (every
// double has a finite expansion; glibc prints it exactly).
struct Decimal {
  std::string digits;  // all digits, no point
  int point = 0;       // digits before the point
};

Decimal ExactDecimal(double x) {
  static constexpr int kFraction = 1100;  // enough for any double's expansion
  std::string buf(kFraction + 400, '\0');
  int n = std::snprintf(buf.data(), buf.size(), "%.*f", kFraction, std::fabs(x));
  buf.resize(size_t(n));
  Decimal d;
  size_t dot = buf.find('.');
  d.digits = buf.substr(0, dot) + buf.substr(dot + 1);
  d.point = int(dot);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the exact
// rest. May grow by one digit on a carry (returns true then).
bool RoundDigits(std::string& digits, size_t keep) {
  if (keep >= digits.size()) {
    digits.append(keep - digits.size(), '0');
    return false;
  }
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (size_t i = keep; i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  digits.insert(digits.begin(), '1');
  return true;
}

std::string FixedForm(double x, int decimals) {
  Decimal d = ExactDecimal(x);
  std::string digits = d.digits;
  size_t keep = size_t(d.point + decimals);
  if (RoundDigits(digits, keep)) ++d.point;
  // Strip leading zeros of the integer part, keeping one.
  int int_len = d.point;
  size_t lead = 0;
  while (int_len - int(lead) > 1 && digits[lead] == '0') ++lead;
  std::string out;
  if (x < 0) out += '-';
  out.append(digits, lead, size_t(int_len) - lead);
  if (decimals > 0) {
    out += '.';
    out.append(digits, size_t(int_len), size_t(decimals));
  }
  return out;
}

// " d.ddddE+xx": sign or blank, one digit, the decimals, a two-digit exponent.
std::string ScientificForm(double x, int decimals) {
  std::string out = x < 0 ? "-" : " ";
  std::string digits;
  int exponent = 0;
  if (x == 0 || std::isnan(x)) {
    digits.assign(size_t(decimals) + 1, '0');
  } else {
    Decimal d = ExactDecimal(x);
    size_t first = d.digits.find_first_not_of('0');
    exponent = d.point - int(first) - 1;
    digits = d.digits.substr(first);
    if (RoundDigits(digits, size_t(decimals) + 1)) {
      digits.pop_back();
      ++exponent;
    }
  }
  out += digits[0];
  if (decimals > 0) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int e = exponent < 0 ? -exponent : exponent;
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

}  // namespace

std::string StrReal(double x, int width, int decimals) {
  if (std::isnan(x)) return PadText("NAN", width);  // no 6-byte value; shown, not hidden
  if (std::isinf(x)) x = x > 0 ? kReal48Max : -kReal48Max;
  if (decimals >= 0) {
    if (decimals > 60) decimals = 60;
    return PadText(FixedForm(x, decimals), width);
  }
  // Scientific: 17 characters by default (ten decimals), at least one decimal;
  // a narrower width gives fewer decimals, a wider one leading blanks.
  constexpr int kDefaultWidth = 17;
  constexpr int kFrame = 7;  // sign, first digit, point, E, exponent sign, two digits
  int w = width < 0 ? kDefaultWidth : width;
  int dec = w - kFrame;
  if (dec < 1) dec = 1;
  if (dec > 10) dec = 10;
  return PadText(ScientificForm(x, dec), w);
}

std::string StrInt(int64_t n, int width) { return PadText(std::to_string(n), width); }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void ValReal(std::string_view s, double& x, int& code) {
  x = 0;
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t int_digits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    ++i;
    ++int_digits;
  }
  size_t frac_digits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++frac_digits;
    }
  }
  if (int_digits + frac_digits == 0) {
    code = int(i) + 1;
    return;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
      ++exp_digits;
    }
    if (exp_digits == 0) {
      code = int(i) + 1;
      return;
    }
  }
  if (i < s.size()) {
    code = int(i) + 1;
    return;
  }
  std::string text(s.substr(start, i - start));
  double v = std::strtod(text.c_str(), nullptr);
  if (std::isinf(v) || std::fabs(v) > kReal48Max) {
    code = int(s.size()) + 1;  // beyond the 6-byte range
    return;
  }
  x = v;
  code = 0;
}

void ValInt(std::string_view s, int64_t& n, int& code, int64_t min, int64_t max) {
  n = 0;
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  }
  uint64_t v = 0;
  size_t digits = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int digit;
    if (IsDigit(c))
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    v = v * (hex ? 16 : 10) + uint64_t(digit);
    // Hex digits give the 32-bit pattern; decimal ones must stay in range.
    bool over = hex ? v > 0xFFFFFFFFu
                    : (negative ? v > uint64_t(-(min + 1)) + 1 : v > uint64_t(max < 0 ? 0 : max));
    if (over) {
      code = int(i) + 1;
      return;
    }
    ++digits;
  }
  if (digits == 0 || i < s.size()) {
    code = int(i) + 1;
    return;
  }
  int64_t r = hex ? int64_t(int32_t(uint32_t(v))) : int64_t(v);
  if (negative) r = -r;
  if (r < min || r > max) {
    code = int(s.size()) + 1;
    return;
  }
  n = r;
  code = 0;
}

void ValInt(std::string_view s, int64_t& n, int& code) {
  ValInt(s, n, code, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// --- Random ---

uint32_t RandSeed = 0;

namespace {

uint32_t NextRandom() {
  RandSeed = RandSeed * 134775813u + 1u;
  return RandSeed;
}

}  // namespace

int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  return int32_t((uint64_t(NextRandom()) * uint64_t(n)) >> 32);
}

double Random() { return std::ldexp(double(NextRandom()), -32); }
