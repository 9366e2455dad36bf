/*
 * Keeps the current crystal, its directions, planes and forms as shared globals, and derives the
 * numbers from the edited texts. ApplyCellDefinition reads CellData into CellValues and the motif,
 * then builds the matrices, flags and cell frame from them. ApplyIndexSymbols and
 * ApplyFourIndexSymbols are opposites: each treats one notation as the source and overwrites the
 * other, with slots 1 and 2 holding directions and 3 and 4 planes. The two default setters fill
 * texts only, so an apply function must run before the numbers agree with them.
 */
#include "workbench/engine/current.h"

#include <cmath>
#include <numeric>
#include <string>

#include "workbench/graphics/drawing.h"

TCellValues CellValues;
uint8_t MotifCount = 0;
Array1Based<TMotifAtom, kMaxMotifAtoms> Motif;
TMat3 MetricMatrix;
// Inverse of MetricMatrix, made in place from a copy of it.
TMat3 ReciprocalMetric;
TMat3 CrystalMatrix;
TMat3 InverseCrystalMatrix;
// Transposed inverse of CrystalMatrix, so its columns are the reciprocal vectors: for a cubic cell
// of 4.079 the diagonal is about 0.245.
TMat3 ReciprocalMatrix;
// The direct matrix turned by +120 and -120 degrees about z. Both copies are rebuilt only for a
// hexagonal cell and otherwise keep their previous contents, so test HexagonalAxes before using
// them.
TMat3 HexCopyPlus;
TMat3 HexCopyMinus;
bool HexagonalAxes = false;
uint8_t LatticePoints = 1;
uint8_t CrystalSystem = csTriclinic;
// The matrices are computed even when this is false, so code that needs a cell with volume has to
// check it.
bool CellValid = false;
Array1Based<TVec3, 14> CellNodes;
int CellNodeCount = 0;
Array1Based<String<5>, 4> IndexSymbols;
Array1Based<TVec3, 4> IndexValues;
Array1Based<String<6>, 4> FourIndexSymbols;
Array1Based<Array1Based<float, 4>, 4> FourIndexValues;
Array1Based<TFormEntry, 10> FormList;
TMat3 ReciprocalScratch;
TVec3 ReciprocalLengths;
TVec3 ReciprocalAngles;

namespace {

struct TElement {
  const char* symbol;
  float mass;    // atomic mass units
  float radius;  // Angstrom
};

// The row position is the atomic number less one. FindElement returns that number and the motif
// stores it, so rows must not be reordered or left out.
const TElement kElements[kElementCount] = {
    {"H", 1.0079f, 1.0f},      // 1
    {"He", 4.0026f, 1.22f},    // 2
    {"Li", 6.941f, 1.55f},     // 3
    {"Be", 9.0122f, 1.13f},    // 4
    {"B", 10.81f, 0.83f},      // 5
    {"C", 12.011f, 0.77f},     // 6
    {"N", 14.0067f, 0.74f},    // 7
    {"O", 15.9994f, 0.73f},    // 8
    {"F", 18.9984f, 0.71f},    // 9
    {"Ne", 20.179f, 1.6f},     // 10
    {"Na", 22.9898f, 1.89f},   // 11
    {"Mg", 24.305f, 1.6f},     // 12
    {"Al", 26.98154f, 1.43f},  // 13
    {"Si", 28.0855f, 1.17f},   // 14
    {"P", 30.97376f, 1.1f},    // 15
    {"S", 32.06f, 1.04f},      // 16
    {"Cl", 35.453f, 0.99f},    // 17
    {"Ar", 39.948f, 1.92f},    // 18
    {"K", 39.0983f, 2.36f},    // 19
    {"Ca", 40.08f, 1.97f},     // 20
    {"Sc", 44.9559f, 1.64f},   // 21
    {"Ti", 47.9f, 1.46f},      // 22
    {"V", 50.9414f, 1.34f},    // 23
    {"Cr", 51.996f, 1.27f},    // 24
    {"Mn", 54.938f, 1.3f},     // 25
    {"Fe", 55.847f, 1.26f},    // 26
    {"Co", 58.9332f, 1.25f},   // 27
    {"Ni", 58.71f, 1.24f},     // 28
    {"Cu", 63.546f, 1.28f},    // 29
    {"Zn", 65.38f, 1.39f},     // 30
    {"Ga", 69.72f, 1.39f},     // 31
    {"Ge", 72.59f, 1.22f},     // 32
    {"As", 74.9216f, 1.21f},   // 33
    {"Se", 78.96f, 1.17f},     // 34
    {"Br", 79.904f, 1.14f},    // 35
    {"Kr", 83.8f, 1.98f},      // 36
    {"Rb", 85.4678f, 2.48f},   // 37
    {"Sr", 87.62f, 2.15f},     // 38
    {"Y", 88.9059f, 1.81f},    // 39
    {"Zr", 91.22f, 1.6f},      // 40
    {"Nb", 92.9064f, 1.45f},   // 41
    {"Mo", 95.94f, 1.39f},     // 42
    {"Tc", 98.9062f, 1.36f},   // 43
    {"Ru", 101.07f, 1.34f},    // 44
    {"Rh", 102.9055f, 1.34f},  // 45
    {"Pd", 106.4f, 1.37f},     // 46
    {"Ag", 107.868f, 1.44f},   // 47
    {"Cd", 112.41f, 1.56f},    // 48
    {"In", 114.82f, 1.66f},    // 49
    {"Sn", 118.69f, 1.58f},    // 50
    {"Sb", 121.75f, 1.61f},    // 51
    {"Te", 127.6f, 1.37f},     // 52
    {"I", 126.9045f, 1.33f},   // 53
    {"Xe", 131.3f, 2.18f},     // 54
    {"Cs", 132.9054f, 2.68f},  // 55
    {"Ba", 137.33f, 2.21f},    // 56
    {"La", 138.9055f, 1.87f},  // 57
    {"Ce", 140.12f, 1.83f},    // 58
    {"Pr", 140.9077f, 1.82f},  // 59
    {"Nd", 144.24f, 1.82f},    // 60
    {"Pm", 145.0f, 1.82f},     // 61
    {"Sm", 150.4f, 1.81f},     // 62
    {"Eu", 151.96f, 2.02f},    // 63
    {"Gd", 157.25f, 1.79f},    // 64
    {"Tb", 158.9254f, 1.77f},  // 65
    {"Dy", 162.5f, 1.77f},     // 66
    {"Ho", 164.9304f, 1.76f},  // 67
    {"Er", 167.26f, 1.75f},    // 68
    {"Tm", 168.9342f, 1.74f},  // 69
    {"Yb", 173.04f, 1.93f},    // 70
    {"Lu", 174.97f, 1.74f},    // 71
    {"Hf", 178.49f, 1.59f},    // 72
    {"Ta", 180.947f, 1.46f},   // 73
    {"W", 183.85f, 1.4f},      // 74
    {"Re", 186.207f, 1.37f},   // 75
    {"Os", 190.2f, 1.35f},     // 76
    {"Ir", 192.22f, 1.35f},    // 77
    {"Pt", 195.09f, 1.38f},    // 78
    {"Au", 196.9665f, 1.44f},  // 79
    {"Hg", 200.59f, 1.6f},     // 80
    {"Tl", 204.37f, 1.71f},    // 81
    {"Pb", 207.2f, 1.75f},     // 82
    {"Bi", 208.9808f, 1.82f},  // 83
    {"Po", 209.0f, 1.9f},      // 84
    {"At", 210.0f, 1.6f},      // 85
    {"Rn", 222.0f, 2.4f},      // 86
    {"Fr", 223.0f, 2.8f},      // 87
    {"Ra", 226.0254f, 2.3f},   // 88
    {"Ac", 227.0f, 1.9f},      // 89
    {"Th", 232.0381f, 1.8f},   // 90
    {"Pa", 231.0359f, 1.62f},  // 91
    {"U", 238.029f, 1.53f},    // 92
    {"Np", 237.0482f, 1.5f},   // 93
    {"Pu", 244.0f, 1.5f},      // 94
    {"Am", 243.0f, 1.5f},      // 95
    {"Cm", 247.0f, 1.5f},      // 96
    {"Bk", 247.0f, 1.5f},      // 97
    {"Cf", 251.0f, 1.5f},      // 98
    {"Es", 252.0f, 1.5f},      // 99
};

// Copies one field of the zero-based table into an array that starts at 1, so the column is
// indexed directly by atomic number.
template <typename T, typename F>
Array1Based<T, kElementCount> ElementColumn(F field) {
  Array1Based<T, kElementCount> column;
  for (int i = 1; i <= kElementCount; ++i) column[i] = field(kElements[i - 1]);
  return column;
}

// The number a text reads as; an unreadable text gives 0.
float TextValue(std::string_view text) {
  double x = 0;
  int code = 0;
  ValReal(text, x, code);
  // An unreadable length or angle becomes 0, which IsValidCell later refuses, so a bad entry ends
  // in CellValid being false.
  if (code != 0 || !std::isfinite(x)) return 0;
  return float(x);
}

// Character i of a text, '0' where the text is too short.
char CharOr0(std::string_view text, int i) {
  // i counts from 1 with the opening bracket as character 1, so indices start at 2. A text "(1"
  // therefore reads as 1, 0, 0.
  return i <= int(text.size()) ? text[size_t(i - 1)] : '0';
}

template <int N>
void EnsureBrackets(String<N>& s, bool direction) {
  // A text of full length keeps the brackets it already has.
  if (s.Length() >= N) return;
  // Only the length and the two brackets are set; the characters between them are not initialised,
  // so the caller must write positions 2 to N-1, as the callers below do.
  s.len = uint8_t(N);
  s[1] = direction ? '[' : '(';
  s[N] = direction ? ']' : ')';
}

// A minus typed before a digit stands for that digit barred, as in the
// line editor of the graphics screens: "(1-10" reads as (1 -1 0), "-1-11"
// as [-1 -1 1]. Such a text is rewritten as brackets around count index
// characters ('0' for missing ones); a text without a typed minus is left
// as it is. Returns true when the text was rewritten.
template <int N>
bool FoldTypedMinus(String<N>& s, int count, bool direction) {
  // t looks into s itself, so s may be assigned only after the last read of t.
  const std::string_view t = s.view();
  auto minus_digit = [&](size_t i) {
    return t[i] == '-' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9';
  };
  bool typed_minus = false;
  for (size_t i = 0; i < t.size(); ++i) typed_minus = typed_minus || minus_digit(i);
  if (!typed_minus) return false;
  std::string indices;
  // For "(1-10" the bracket is skipped, 1 is kept, the minus takes the next 1 as a barred digit,
  // and 0 follows, giving three index characters. Anything past count is dropped.
  for (size_t i = 0; i < t.size() && int(indices.size()) < count; ++i) {
    const char c = t[i];
    if (c == '[' || c == ']' || c == '(' || c == ')' || c == ' ' || c == '-') {
      if (minus_digit(i)) {
        // The increment consumes the digit together with its minus, so the loop does not add it
        // again as a positive index. '0' - '1' gives -1.
        indices.push_back(IndexValueChar(float('0' - t[++i])));
      }
      continue;
    }
    indices.push_back(c);
  }
  // Fills up short input: "-1-1" with count 3 becomes [-1 -1 0].
  indices.resize(size_t(count), '0');
  s = std::string(1, direction ? '[' : '(') + indices + (direction ? ']' : ')');
  return true;
}

int LatticePointsOf(int lattice_type, bool hexagonal_axes) {
  switch (lattice_type) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
    case 4:
    case 5:
      return 2;
    case 6:
      // An R lattice has three points in the hexagonal cell but one in its own rhombohedral cell.
      // EffectiveLatticeType follows the same distinction, so change them together.
      return hexagonal_axes ? 3 : 1;
    default:
      return 1;
  }
}

}  // namespace

const Array1Based<String<2>, kElementCount> ElementSymbols =
    ElementColumn<String<2>>([](const TElement& e) { return String<2>(e.symbol); });
const Array1Based<float, kElementCount> AtomicMasses =
    ElementColumn<float>([](const TElement& e) { return e.mass; });
const Array1Based<float, kElementCount> AtomicRadii =
    ElementColumn<float>([](const TElement& e) { return e.radius; });

int EffectiveLatticeType() {
  int lattice = CellValues.LatticeType;
  // On rhombohedral axes R is primitive and must be handled as P. HexagonalAxes has to belong to
  // the present cell, so call this after ApplyCellDefinition.
  if (lattice == 6 && !HexagonalAxes) lattice = 0;
  return lattice;
}

int FindElement(std::string_view symbol) {
  for (int j = 1; j <= kElementCount; ++j)
    if (ElementSymbols[j] == symbol) return j;
  // 0 is no valid index into the element tables, which start at 1. The motif stores it for an
  // unknown symbol, so test it before looking up a mass or radius.
  return 0;
}

void ApplyCellDefinition() {
  CellValues.Name = CellData.Name;
  CellValues.SpaceGroup = CellData.SpaceGroup;
  CellValues.StructureType = CellData.StructureType;
  CellValues.LatticeType = int16_t(CellData.LatticeType);
  CellValues.A = TextValue(CellData.A.view());
  CellValues.B = TextValue(CellData.B.view());
  CellValues.C = TextValue(CellData.C.view());
  CellValues.Alpha = TextValue(CellData.Alpha.view());
  CellValues.Beta = TextValue(CellData.Beta.view());
  CellValues.Gamma = TextValue(CellData.Gamma.view());

  // The count is a two-digit text; the motif has 12 rows.
  int64_t count = 0;
  int code = 0;
  ValInt(CellData.AtomCount.view(), count, code);
  // An unreadable or negative count gives no atoms, and 15 is cut to 12, which keeps the loop
  // below inside Motif.
  if (code != 0 || count < 0) count = 0;
  if (count > kMaxMotifAtoms) count = kMaxMotifAtoms;
  MotifCount = uint8_t(count);
  // Rows beyond MotifCount are not cleared and may still hold atoms of the previous crystal.
  for (int i = 1; i <= MotifCount; ++i) {
    const TAtomText& atom = CellData.Atoms[i - 1];
    Motif[i].Element = uint8_t(FindElement(atom.Symbol.view()));
    Motif[i].Pos =
        TVec3{TextValue(atom.X.view()), TextValue(atom.Y.view()), TextValue(atom.Z.view())};
  }

  BuildMetricMatrix(CellValues, MetricMatrix);
  // InvertMat3 works in place, hence the copy; its result is kept for the validity test below.
  ReciprocalMetric = MetricMatrix;
  bool metric_ok = InvertMat3(ReciprocalMetric);
  BuildDirectMatrix(CellValues, CrystalMatrix);
  // Must be set before the lattice points are counted and the rotated copies are made, since both
  // depend on it.
  HexagonalAxes = IsHexagonalCell(CellValues);
  LatticePoints = uint8_t(LatticePointsOf(CellData.LatticeType, HexagonalAxes));
  if (HexagonalAxes) {
    AxisRotation(3, 120, HexCopyPlus);
    AxisRotation(3, -120, HexCopyMinus);
    // The rotation is both left operand and destination, so this relies on MulMat3 reading its
    // operands before it overwrites them.
    MulMat3(HexCopyPlus, CrystalMatrix, HexCopyPlus);
    MulMat3(HexCopyMinus, CrystalMatrix, HexCopyMinus);
  }
  InverseCrystalMatrix = CrystalMatrix;
  bool direct_ok = InvertMat3(InverseCrystalMatrix);
  ReciprocalMatrix = InverseCrystalMatrix;
  TransposeMat3(ReciprocalMatrix);
  // Requires sensible parameters as well as both inversions, since the inverses are what later
  // calculations would use.
  CellValid = IsValidCell(CellValues) && metric_ok && direct_ok;
  ClassifyCrystalSystem(CellValues);
  // Comes last because it takes the finished CrystalMatrix; it runs for an invalid cell too.
  BuildCellFrame(CrystalMatrix, CellValues, 1, 1);
}

void ApplyIndexSymbols() {
  // Has to come first: the code below reads fixed character positions, and a typed minus would
  // shift the later indices by one.
  for (int n = 1; n <= 4; ++n) FoldTypedMinus(IndexSymbols[n], 3, n <= 2);
  for (int n = 1; n <= 4; ++n) {
    std::string_view s = IndexSymbols[n].view();
    IndexValues[n] = TVec3{IndexCharValue(CharOr0(s, 2)), IndexCharValue(CharOr0(s, 3)),
                           IndexCharValue(CharOr0(s, 4))};
  }
  // Planes (hkl) -> (hkil), i = -(h + k).
  for (int n = 3; n <= 4; ++n) {
    std::string_view s = IndexSymbols[n].view();
    String<6>& four = FourIndexSymbols[n];
    EnsureBrackets(four, false);
    float h = IndexValues[n].X, k = IndexValues[n].Y, l = IndexValues[n].Z;
    // For (110) this gives i = -2. For h = k = 5 it gives -10, shown as '?' in the symbol, while
    // FourIndexValues keeps the true number.
    float i = -h - k;
    four[2] = CharOr0(s, 2);
    four[3] = CharOr0(s, 3);
    four[5] = CharOr0(s, 4);
    four[4] = IndexSymbolChar(i);
    FourIndexValues[n][1] = h;
    FourIndexValues[n][2] = k;
    FourIndexValues[n][3] = i;
    FourIndexValues[n][4] = l;
  }
  // Directions [UVW] -> [uvtw] = (2U - V, 2V - U, -(U + V), 3W), reduced to
  // the smallest integers, so that u + v + t = 0.
  for (int n = 1; n <= 2; ++n) {
    int U = int(RoundEven(IndexValues[n].X));
    int V = int(RoundEven(IndexValues[n].Y));
    int W = int(RoundEven(IndexValues[n].Z));
    // Traced: [100] gives (2, -1, -1, 0), and [111] gives (1, 1, -2, 3). [300] gives (6, -3, -3,
    // 0), which the divisor 3 reduces to the same symbol as [100].
    int q[4] = {2 * U - V, 2 * V - U, -(U + V), 3 * W};
    int g = std::gcd(std::gcd(q[0], q[1]), std::gcd(q[2], q[3]));
    String<6>& four = FourIndexSymbols[n];
    EnsureBrackets(four, true);
    for (int j = 0; j < 4; ++j) {
      // For [000] the divisor is 0, so testing for more than 1 also prevents a division by zero.
      if (g > 1) q[j] /= g;
      FourIndexValues[n][j + 1] = float(q[j]);
      four[j + 2] = IndexSymbolChar(float(q[j]));
    }
  }
}

// Not an exact inverse of ApplyIndexSymbols: [100] becomes [2 -1 -1 0] there and returns from here
// as [300]. Run it when the four-index symbols are the ones that changed, not merely to refresh
// values.
void ApplyFourIndexSymbols() {
  for (int n = 1; n <= 4; ++n) FoldTypedMinus(FourIndexSymbols[n], 4, n <= 2);
  for (int n = 1; n <= 4; ++n) {
    std::string_view s = FourIndexSymbols[n].view();
    for (int j = 1; j <= 4; ++j) FourIndexValues[n][j] = IndexCharValue(CharOr0(s, j + 1));
  }
  // Planes (hkil) -> (hkl): i is dropped.
  for (int n = 3; n <= 4; ++n) {
    std::string_view s = FourIndexSymbols[n].view();
    String<5>& three = IndexSymbols[n];
    EnsureBrackets(three, false);
    three[2] = CharOr0(s, 2);
    three[3] = CharOr0(s, 3);
    // Position 4 holds i, so l comes from position 5.
    three[4] = CharOr0(s, 5);
    IndexValues[n] = TVec3{FourIndexValues[n][1], FourIndexValues[n][2], FourIndexValues[n][4]};
  }
  // Directions [uvtw] -> [UVW] = (u - t, v - t, w), not reduced: [2 -1 -1 0] is [300].
  for (int n = 1; n <= 2; ++n) {
    float u = FourIndexValues[n][1], v = FourIndexValues[n][2];
    float t = FourIndexValues[n][3], w = FourIndexValues[n][4];
    // Example: [1 1 -2 3] gives (3, 3, 3). Values may exceed 9, as u = 9 with t = -9 gives 18; the
    // symbol then shows '?', but IndexValues holds 18.
    IndexValues[n] = TVec3{u - t, v - t, w};
    String<5>& three = IndexSymbols[n];
    EnsureBrackets(three, true);
    for (int j = 1; j <= 3; ++j) three[j + 1] = IndexSymbolChar(IndexValues[n][j]);
  }
}

void SetDefaultCrystal() {
  // Starts from an empty record so that atom rows and fields not set below keep nothing of the
  // previous crystal.
  CellData = TCellData{};
  CellData.Name = "Au - z\x8foto";
  CellData.SpaceGroup = "Fm\x85m";
  CellData.StructureType = "A1";
  CellData.A = CellData.B = CellData.C = "4.079";
  CellData.Alpha = CellData.Beta = CellData.Gamma = "90.0";
  CellData.LatticeType = 2;
  // Must agree with the number of atom rows filled in below, since ApplyCellDefinition reads just
  // that many.
  CellData.AtomCount = "1";
  CellData.Atoms[0].Symbol = "Au";
  CellData.Atoms[0].X = CellData.Atoms[0].Y = CellData.Atoms[0].Z = "0.0";
}

// IndexValues and FourIndexValues keep their old numbers until one of the two apply functions
// runs.
void SetDefaultIndices() {
  FormList[1] = TFormEntry{"{100}", "0.90"};
  FormList[2] = TFormEntry{"{110}", "1.00"};
  FormList[3] = TFormEntry{"{111}", "0.90"};
  for (int i = 4; i <= 10; ++i) FormList[i] = TFormEntry{"{   }", "0.00"};
  IndexSymbols[1] = "[100]";
  IndexSymbols[2] = "[111]";
  IndexSymbols[3] = "(100)";
  IndexSymbols[4] = "(110)";
  // The literal is split because a hex escape takes in every hex digit that follows; joined, the
  // last '0' would become part of the escape. The three symbols below are split for the same
  // reason.
  FourIndexSymbols[1] =
      "[2\x83\x83"
      "0]";
  FourIndexSymbols[2] =
      "[\x83"
      "2\x83"
      "0]";
  FourIndexSymbols[3] =
      "(10\x83"
      "0)";
  FourIndexSymbols[4] =
      "(11\x84"
      "0)";
}
