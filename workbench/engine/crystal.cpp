/*
 * Turns cell parameters and index triples into angles, matrices, symbols and lattice rules. Work
 * is done in long double and narrowed to float when stored. The two cell builders and IsValidCell
 * share CosGammaStar or the same rounded degree constant, so validity and matrix shape are judged
 * on the same numbers. Functions depend mainly on their arguments, but PeriodFactor reads the
 * global direction and axis flag, MetricAngle works through the current metric, and
 * ClassifyCrystalSystem writes a global, so that shared state must be up to date first.
 */
#include "workbench/engine/crystal.h"

#include <cmath>
#include <cstdlib>

#include "screenkit/codepage.h"
#include "workbench/engine/current.h"

namespace {

using Ext = long double;

constexpr Ext kPi = 3.14159265358979323846264338327950288L;
// Being rounded, this puts the cosine of 90 degrees near -4e-8 instead of 0, which is why both
// cell matrices go through ChopMat3 last.
constexpr Ext kDegToRadCell = 0.017453293L;  // the cell matrices' constant
constexpr Ext kDegToRad = kPi / 180;
constexpr Ext kRadToDeg = 180 / kPi;

// theta = arccos(uv / sqrt(uu vv)), by the arc tangent on the better
// conditioned side of 45 degrees.
float AngleFromDots(float uu, float vv, float uv) {
  Ext norm = std::sqrt(Ext(uu) * vv);
  // The negated test also catches NaN, which the root gives when exactly one squared length is
  // negative.
  if (!(norm > 0) || !std::isfinite(norm)) return 0;
  float c = float(std::fabs(uv / norm));
  if (c > 1) c = 1;  // round-off of parallel vectors
  float theta;
  // Works on the absolute cosine and restores the sign at the end. For c = 0.5, t = 0.577, whose
  // arc tangent is 30, so theta = 60; with a negative uv it becomes 120.
  if (c < 0.707107L) {
    float t = float(c / std::sqrt(1 - Ext(c) * c));
    theta = float(90 - std::atan(Ext(t)) * kRadToDeg);
  } else {
    float t = float(std::sqrt(1 - Ext(c) * c) / c);
    theta = float(std::atan(Ext(t)) * kRadToDeg);
  }
  if (uv < 0) theta = float(180 - Ext(theta));
  return theta;
}

// cos gamma* of the cell angles (radians); false, leaving c as it is, when
// alpha or beta is flat.
bool CosGammaStar(Ext alpha, Ext beta, Ext gamma, Ext& c) {
  Ext denominator = std::sin(alpha) * std::sin(beta);
  if (denominator == 0) return false;
  c = (std::cos(alpha) * std::cos(beta) - std::cos(gamma)) / denominator;
  return true;
}

// The factor 1/2 applies when half of [uvw] is a vector of the centred lattice.
bool HalfIsLatticeVector(char letter, int u, int v, int w) {
  switch (letter) {
    case 'I':
      return IsOdd(u) && IsOdd(v) && IsOdd(w);
    case 'F':
      return IsEven(u + v + w);
    case 'A':
      return IsEven(u) && IsEven(v + w);
    case 'B':
      return IsEven(v) && IsEven(u + w);
    case 'C':
      return IsEven(w) && IsEven(u + v);
    default:
      return false;
  }
}

// The C++ remainder keeps the sign of n, so -1 % 3 is -1; adding 3 brings it to 2, within 0..2.
int Mod3(int n) { return ((n % 3) + 3) % 3; }

}  // namespace

char LatticeLetter(int lattice_type) {
  return lattice_type >= 0 && lattice_type <= 6 ? LatticeLetters[lattice_type] : 'P';
}

float IndexCharValue(char c) {
  // Where char is signed, a code above 127 would be negative without this cast and would read as
  // 0.
  int code = uint8_t(c);
  if (code >= kBarredDigitBase) return float(-(code - kBarredDigitBase));
  if (code >= 48) return float(code - 48);
  return 0;
}

// The size of n is not limited here, so callers must pass a single digit; IndexSymbolChar checks
// this first.
char IndexValueChar(float v) {
  int64_t n = RoundEven(v);
  if (n >= 0) return char(48 + n);
  return char(kBarredDigitBase - n);
}

char IndexSymbolChar(float v) {
  int64_t n = RoundEven(v);
  if (n > 9 || n < -9) return '?';
  return IndexValueChar(float(n));
}

String<5> PlaneSymbol(TVec3 v) {
  String<5> s = "(   )";
  for (int i = 1; i <= 3; ++i) s[i + 1] = IndexSymbolChar(v[i]);
  return s;
}

void ZoneSymbol(TVec3 h1, TVec3 h2, int kind, String<5>& s) {
  TVec3 w;
  // The product keeps its common factor: (200) x (020) gives [004], while (100) x (110) gives
  // [001].
  CrossVec3(h1, h2, w);
  s = kind == 1 ? "[   ]" : "(   )";
  for (int i = 1; i <= 3; ++i) s[i + 1] = IndexSymbolChar(w[i]);
}

std::string FormatVec3(TVec3 v) {
  std::string s = "(";
  for (int i = 1; i <= 3; ++i) {
    std::string t = StrReal(v[i], 5, 2);
    // Two decimals in a width of 5 leave at most one leading blank. So 0.5 goes from " 0.50" to
    // "0.5", and 1 from " 1.00" to "1".
    if (!t.empty() && t[0] == ' ') t = t.substr(1);
    if (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    if (t == "-0") t.assign(1, '0');
    s += t;
    s += i < 3 ? ',' : ')';
  }
  // A cut text loses its closing bracket.
  if (s.size() > 20) s.resize(20);
  return s;
}

float CartesianAngle(TVec3 u, TVec3 v) {
  return AngleFromDots(DotVec3(u, u), DotVec3(v, v), DotVec3(u, v));
}

float MetricAngle(TVec3 u, TVec3 v, int kind) {
  float uu, vv, uv;
  // Each vector's squared length needs its own metric here: u is a direction (kind 1), v a plane
  // normal (kind 2), and the mixed product is kind 0.
  if (kind == 3) {
    uu = MetricDot(u, u, 1);
    vv = MetricDot(v, v, 2);
    uv = MetricDot(u, v, 0);
  } else {
    uu = MetricDot(u, u, kind);
    vv = MetricDot(v, v, kind);
    uv = MetricDot(u, v, kind);
  }
  float theta = AngleFromDots(uu, vv, uv);
  // A plane normal has no preferred sense, so 120 degrees folds to 60.
  if ((kind == 2 || kind == 3) && theta > 90) theta = float(180 - Ext(theta));
  if (std::fabs(theta) < 1e-8L) theta = 0;
  return theta;
}

void ReciprocalParams(TMat3 m, TVec3& len, TVec3& ang) {
  // m is the caller's matrix by value, so transposing it to reach the columns as rows changes
  // nothing outside.
  TransposeMat3(m);
  TVec3 row[3];
  for (int i = 0; i < 3; ++i) row[i] = TVec3{m.m[i][0], m.m[i][1], m.m[i][2]};
  for (int i = 1; i <= 3; ++i) len[i] = float(std::sqrt(Ext(DotVec3(row[i - 1], row[i - 1]))));
  // Angle i lies between the two other vectors, in the same way as alpha lies between b and c.
  ang[1] = CartesianAngle(row[1], row[2]);
  ang[2] = CartesianAngle(row[2], row[0]);
  ang[3] = CartesianAngle(row[0], row[1]);
}

void BuildMetricMatrix(const TCellValues& cell, TMat3& g) {
  Ext a = cell.A, b = cell.B, c = cell.C;
  Ext cos_alpha = std::cos(cell.Alpha * kDegToRadCell);
  Ext cos_beta = std::cos(cell.Beta * kDegToRadCell);
  Ext cos_gamma = std::cos(cell.Gamma * kDegToRadCell);
  g(1, 1) = float(a * a);
  g(1, 2) = g(2, 1) = float(a * b * cos_gamma);
  g(1, 3) = g(3, 1) = float(a * c * cos_beta);
  g(2, 2) = float(b * b);
  g(2, 3) = g(3, 2) = float(b * c * cos_alpha);
  g(3, 3) = float(c * c);
  ChopMat3(g);
}

void BuildDirectMatrix(const TCellValues& cell, TMat3& m) {
  Ext a = cell.A, b = cell.B, c = cell.C;
  Ext alpha = cell.Alpha * kDegToRadCell, beta = cell.Beta * kDegToRadCell;
  Ext gamma = cell.Gamma * kDegToRadCell;
  Ext sin_alpha = std::sin(alpha), sin_beta = std::sin(beta);
  // A flat alpha or beta leaves no gamma*: the cell degenerates to a plane.
  Ext cos_gamma_star = 0;
  // The result may be ignored because a failed call leaves the cosine at 0.
  CosGammaStar(alpha, beta, gamma, cos_gamma_star);
  Ext s = 1 - cos_gamma_star * cos_gamma_star;
  // Impossible angles (s < 0) flatten the cell instead of taking a root of
  // a negative number.
  Ext sin_gamma_star = std::fabs(s) < 0.000001L || s < 0 ? 0 : std::sqrt(s);
  m = TMat3{};
  // Rows are x, y, z. With alpha = beta = 90 and gamma = 120, cos gamma* is 0.5, so a becomes
  // (0.866a, -0.5a, 0) and b becomes (0, b, 0).
  m(1, 1) = float(a * sin_beta * sin_gamma_star);
  m(2, 1) = float(-a * sin_beta * cos_gamma_star);
  m(2, 2) = float(b * sin_alpha);
  m(3, 1) = float(a * std::cos(beta));
  m(3, 2) = float(b * std::cos(alpha));
  m(3, 3) = float(c);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (!std::isfinite(m(i, j))) m(i, j) = 0;
  ChopMat3(m);
}

bool IsValidCell(const TCellValues& cell) {
  for (int i = 1; i <= 6; ++i)
    if (!std::isfinite(cell.Param(i))) return false;
  if (!(cell.A > 0 && cell.B > 0 && cell.C > 0)) return false;
  for (int i = 4; i <= 6; ++i)
    if (!(cell.Param(i) > 0 && cell.Param(i) < 180)) return false;
  Ext alpha = cell.Alpha * kDegToRadCell, beta = cell.Beta * kDegToRadCell;
  Ext gamma = cell.Gamma * kDegToRadCell;
  Ext cos_gamma_star = 0;
  if (!CosGammaStar(alpha, beta, gamma, cos_gamma_star)) return false;
  Ext s = 1 - cos_gamma_star * cos_gamma_star;
  // The limit matches the one in BuildDirectMatrix, below which the cell is flattened. Angles 60,
  // 60, 120 give cos gamma* = 1 and s = 0: c lies in the plane of a and b, so the cell is
  // rejected.
  return s >= 0.000001L;
}

bool IsHexagonalCell(const TCellValues& cell) {
  return cell.A == cell.B && cell.B != cell.C && cell.Alpha == cell.Beta && cell.Beta == 90 &&
         cell.Gamma == 120;
}

void ClassifyCrystalSystem(const TCellValues& cell) {
  const float a = cell.A, b = cell.B, c = cell.C;
  const float alpha = cell.Alpha, beta = cell.Beta, gamma = cell.Gamma;
  // Only a = b counts as a pair; a cell with just b = c scores 1.
  int lengths = a == b && b == c ? 3 : a == b && b != c ? 2 : 1;
  int angles = alpha == beta && beta == gamma ? 3 : alpha == beta && beta != gamma ? 2 : 1;
  uint8_t system = csTriclinic;
  if (lengths == 1 && angles == 1) system = csTriclinic;
  // Angles 90, 100, 90 also score 1, so this test has to follow the triclinic one. Cells that
  // match no test stay triclinic.
  if (lengths == 1 && alpha == 90 && gamma == 90 && beta != 90) system = csMonoclinic;
  if (lengths == 1 && angles == 3 && alpha == 90) system = csOrthorhombic;
  if (lengths == 2 && angles == 3 && alpha == 90) system = csTetragonal;
  if (lengths == 2 && angles == 2 && alpha == 90 && gamma == 120)
    system = cell.LatticeType == 6 ? csTrigonal : csHexagonal;  // 6: lattice R
  if (lengths == 3 && angles == 3) system = alpha == 90 ? csCubic : csRhombohedral;
  CrystalSystem = system;
}

// Uses direction 1 as numbers, so IndexValues must already be filled from the symbols.
float PeriodFactor(char letter) {
  int u = int(RoundEven(IndexValues[1].X));
  int v = int(RoundEven(IndexValues[1].Y));
  int w = int(RoundEven(IndexValues[1].Z));
  if (letter == 'R') {
    // Hexagonal axes, obverse setting: (2/3,1/3,1/3) and (1/3,2/3,2/3).
    if (!HexagonalAxes) return 1.0f;
    // Residues make equivalent vectors match: [-1 1 1] reduces to 2, 1, 1 just as [211] does, and
    // both give 1/3.
    int mu = Mod3(u), mv = Mod3(v), mw = Mod3(w);
    bool third = (mu == 2 && mv == 1 && mw == 1) || (mu == 1 && mv == 2 && mw == 2);
    return third ? float(1.0L / 3) : 1.0f;
  }
  return HalfIsLatticeVector(letter, u, v, w) ? 0.5f : 1.0f;
}

int CentringMultiplier(int lattice_type, int h, int k, int l) {
  // The loop ends at n = 2 at the latest for types 1..5 and at n = 3 for type 6. For F, (100)
  // fails since h + l is odd, so the answer is 2, meaning (200).
  for (int n = 1;; ++n) {
    long hn = long(n) * h, kn = long(n) * k, ln = long(n) * l;
    bool allowed;
    switch (lattice_type) {
      case 1:
        allowed = (hn + kn + ln) % 2 == 0;
        break;
      case 2:
        allowed = (kn + ln) % 2 == 0 && (hn + ln) % 2 == 0 && (hn + kn) % 2 == 0;
        break;
      case 3:
        allowed = (kn + ln) % 2 == 0;
        break;
      case 4:
        allowed = (hn + ln) % 2 == 0;
        break;
      case 5:
        allowed = (hn + kn) % 2 == 0;
        break;
      case 6:
        // This is the condition for hexagonal axes; EffectiveLatticeType turns R into P for any
        // other axes.
        allowed = (-hn + kn + ln) % 3 == 0;
        break;
      default:
        allowed = true;
        break;  // P, and any unknown type
    }
    if (allowed) return n;
  }
}

void AxisRotation(int axis, float angle_deg, TMat3& m) {
  m = TMat3{};
  if (axis < 1 || axis > 3) axis = 3;
  Ext t = angle_deg * kDegToRad;
  // Takes the two other axes in cyclic order: axis 3 gives i = 1, j = 2, and axis 2 gives i = 3, j
  // = 1. At +90 about axis 3, a column (1,0,0) goes to (0,-1,0).
  int i = axis % 3 + 1, j = i % 3 + 1;
  m(axis, axis) = 1;
  m(i, i) = float(std::cos(t));
  m(j, j) = float(std::cos(t));
  m(i, j) = float(std::sin(t));
  m(j, i) = float(-std::sin(t));
}

void AxisAngleRotation(float x, float y, float z, float angle_deg, TMat3& m) {
  Ext length = std::sqrt(Ext(x) * x + Ext(y) * y + Ext(z) * z);
  if (!(length > 0) || !std::isfinite(length)) {
    SetIdentityMat3(m);
    return;
  }
  // The formula below holds for a unit axis only. Axis (0,0,2) at 90 degrees becomes (0,0,1) and
  // carries a column (1,0,0) to (0,1,0).
  Ext ux = x / length, uy = y / length, uz = z / length;
  Ext t = angle_deg * kDegToRad;
  Ext c = std::cos(t), s = std::sin(t), q = 1 - c;
  m(1, 1) = float(c + q * ux * ux);
  m(1, 2) = float(q * ux * uy - s * uz);
  m(1, 3) = float(q * ux * uz + s * uy);
  m(2, 1) = float(q * ux * uy + s * uz);
  m(2, 2) = float(c + q * uy * uy);
  m(2, 3) = float(q * uy * uz - s * ux);
  m(3, 1) = float(q * ux * uz - s * uy);
  m(3, 2) = float(q * uy * uz + s * ux);
  m(3, 3) = float(c + q * uz * uz);
  ChopMat3(m);
}
