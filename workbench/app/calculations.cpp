/*
 * Turns the current crystal, directions and planes, held in globals of the engine, into the title
 * and five lines of a result window. CalculationText picks the function for a command; that
 * function tests what its quantity needs, such as CellValid or non-zero indices, and returns a
 * Message text when the test fails. Otherwise it starts from Titled and fills in the lines. The
 * matrices are read as they stand, so the cell and index definitions must have been applied before
 * a call. ResultWindowText then joins the lines into one string for the window.
 */
#include "workbench/app/calculations.h"

#include <cmath>

#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"

// The order must follow the command numbers, because Titled looks a title up by command - 100. The
// three angle commands, 111 to 113, share one title, and their heading line tells them apart.
const std::array<String<14>, 17> ResultTitles = {
    "Parametry",
    "Wska\x93niki",
    "Kom\x8erka odwr.",
    "Macierz A\x9e",
    "Macierz A\x9e\x81",
    "Macierz G",
    "Macierz G\x81",
    "Odl. m.w\x8dz\x8fowa",
    "Odl. m.p\x8fszcz",
    "Obj\x8dto\x91\x90",
    "G\x8dsto\x91\x90",
    "K\x8ct",
    "K\x8ct",
    "K\x8ct",
    "O\x91 pasa",
    "Dwa pasy",
    "Wsp. k\x8ctowe",
};

namespace {

// Shown instead of a number when the cell parameters span no cell.
constexpr const char* kBadCell =
    "B\x8f\x8d"
    "dna kom\x8erka !";
// Shown when an index vector needed by the command is (000).
constexpr const char* kZeroIndex = "Wska\x93nik zerowy !";
constexpr const char* kNoData = "Brak danych !";
constexpr const char* kUnknownElement = "Nieznany pierwiastek !";

// Str(x:w:2).
std::string Num(double x, int width = 6) { return StrReal(x, width, 2); }

// Does no range check: command must be 100..116, or the index falls outside ResultTitles. Command
// 107, for example, takes entry 7.
TResultText Titled(uint16_t command) {
  TResultText text;
  text.Title = ResultTitles[command - cmCellParameters];
  return text;
}

// A text whose only line is a message in the middle.
TResultText Message(uint16_t command, const char* message) {
  TResultText text = Titled(command);
  text.Lines[2] = message;
  return text;
}

// Compares exactly, so a vector with even a tiny component counts as non-zero.
bool IsZero(TVec3 v) { return v.X == 0 && v.Y == 0 && v.Z == 0; }

// The 3-index and the 4-index symbol of direction or plane n (1, 2: directions; 3, 4: planes).
std::string IndexText(int n) { return IndexSymbols[n].str(); }
std::string FourIndexText(int n) { return FourIndexSymbols[n].str(); }

// The shared path of the four matrix commands. m is passed by reference to a global, and its
// elements are read after the CellValid test has passed.
TResultText MatrixText(uint16_t command, const TMat3& m) {
  if (!CellValid) return Message(command, kBadCell);
  TResultText text = Titled(command);
  FormatMatrixText(m, text);
  return text;
}

// first and second are numbers into IndexValues: 1 and 2 are directions, 3 and 4 planes. kind must
// agree with them: 1 for two directions, 2 for two planes, 3 for a direction followed by a plane.
TResultText AngleText(uint16_t command, const std::string& heading, int first, int second,
                      int kind) {
  if (!CellValid) return Message(command, kBadCell);
  // A zero vector has no direction and so no angle; it is caught before MetricAngle gets it.
  if (IsZero(IndexValues[first]) || IsZero(IndexValues[second]))
    return Message(command, kZeroIndex);
  TResultText text = Titled(command);
  double t = MetricAngle(IndexValues[first], IndexValues[second], kind);
  text.Lines[1] = heading;
  text.Lines[2] = "\xe0{" + IndexText(first) + "," + IndexText(second) + "}=" + Num(t) + "\xf8";
  return text;
}

// rho and phi of one plane or direction; phi 0 along z, where it has no value.
std::string AngularLine(int n, bool plane) {
  // The message takes the place of this one row, so the other three symbols still show their
  // angles.
  if (IsZero(IndexValues[n])) return IndexText(n) + "  wska\x93nik zerowy";
  TVec3 v;
  // Plane indices are coordinates on the reciprocal axes and direction indices on the cell's own
  // axes, hence the two matrices. Both give v in the same Cartesian frame.
  MulMat3Vec3(plane ? ReciprocalMatrix : CrystalMatrix, IndexValues[n], v);
  NormalizeVec3(v);
  double rho = CartesianAngle(v, TVec3{0, 0, 1});
  // With Z dropped, v is the projection on the xy plane, where phi is measured. If nothing
  // remains, the vector lay along z and phi stays 0.
  v.Z = 0;
  double phi = 0;
  if (!IsZero(v)) {
    phi = CartesianAngle(v, TVec3{0, 1, 0});
    // The angle between two vectors does not tell the two sides of the y axis apart. (1,0,0) and
    // (-1,0,0) both give 90; the sign of X turns the second into 270.
    if (v.X < 0) phi = 360 - phi;
  }
  return IndexText(n) + Num(rho, 7) + "\xf8" + Num(phi, 7) + "\xf8";
}

}  // namespace

// Three numbers of width 6, a blank and two bars make 21 characters, the same as the corner lines,
// so the box closes and stays below the limit of 23. A number wider than 6 characters would push
// the right bar out.
void FormatMatrixText(const TMat3& m, TResultText& text) {
  text.Lines[0] = "\xda                   \xbf";
  text.Lines[4] = "\xc0                   \xd9";
  for (int i = 1; i <= 3; ++i)
    text.Lines[size_t(i)] = "\xb3" + Num(m(i, 1)) + Num(m(i, 2)) + Num(m(i, 3)) + " \xb3";
}

// The separator goes before every line but the first, so no break trails at the end. An empty line
// still gets its chr(3), which keeps the five lines at their heights.
std::string ResultWindowText(const TResultText& text) {
  std::string s;
  for (size_t i = 0; i < text.Lines.size(); ++i) {
    if (i > 0) s += '\r';
    s += '\x03';
    s += text.Lines[i].view();
  }
  return s;
}

// There is no CellValid test here: the parameters are shown as defined even when they span no
// cell, so the user can see what was typed.
TResultText CellParametersText() {
  TResultText text = Titled(cmCellParameters);
  text.Lines[0] = CellValues.Name;
  // Param 1..3 are the lengths and 4..6 the angles. 96 + r gives the letters a, b, c and 223 + r
  // the codes 224..226. A row takes exactly 23 characters, the full capacity of a line, so nothing
  // can be added to it.
  for (int r = 1; r <= 3; ++r)
    text.Lines[size_t(r)] = std::string(1, char(96 + r)) + "\x9e=" + Num(CellValues.Param(r)) +
                            "\x80" + "   " + char(223 + r) + " =" + Num(CellValues.Param(r + 3)) +
                            "\xf8";
  return text;
}

// Shows the stored symbol texts and not the numeric IndexValues, and therefore needs no valid
// cell.
TResultText IndexSymbolsText() {
  TResultText text = Titled(cmIndexSymbols);
  text.Lines[0] = " 3-cyfr.  i  4-cyfr.";
  text.Lines[1] = "kier1 =" + IndexText(1) + "   " + FourIndexText(1);
  text.Lines[2] = "kier2 =" + IndexText(2) + "   " + FourIndexText(2);
  text.Lines[3] = "p\x8fszcz1=" + IndexText(3) + "  " + FourIndexText(3);
  text.Lines[4] = "p\x8fszcz2=" + IndexText(4) + "  " + FourIndexText(4);
  return text;
}

TResultText ReciprocalCellText() {
  if (!CellValid) return Message(cmReciprocalCell, kBadCell);
  TResultText text = Titled(cmReciprocalCell);
  // TransposeMat3 works in place, so it gets a copy; InverseCrystalMatrix must stay intact for its
  // own command and other users. The transposed inverse holds the reciprocal axes, from which
  // ReciprocalParams takes lengths and angles.
  ReciprocalScratch = InverseCrystalMatrix;
  TransposeMat3(ReciprocalScratch);
  ReciprocalParams(ReciprocalScratch, ReciprocalLengths, ReciprocalAngles);
  // The lengths have width 5 here because the unit needs an extra slash; the row comes to 22
  // characters.
  for (int r = 1; r <= 3; ++r)
    text.Lines[size_t(r)] = std::string(1, char(96 + r)) + "\x81=" + Num(ReciprocalLengths[r], 5) +
                            "/\x80  " + char(223 + r) + "\x81=" + Num(ReciprocalAngles[r]) + "\xf8";
  return text;
}

TResultText CrystalMatrixText() { return MatrixText(cmCrystalMatrix, CrystalMatrix); }

TResultText InverseCrystalMatrixText() {
  return MatrixText(cmInverseCrystalMatrix, InverseCrystalMatrix);
}

TResultText MetricMatrixText() { return MatrixText(cmMetricMatrix, MetricMatrix); }

TResultText ReciprocalMetricText() { return MatrixText(cmReciprocalMetric, ReciprocalMetric); }

TResultText NodeDistanceText() {
  if (!CellValid) return Message(cmNodeDistance, kBadCell);
  double r2 = MetricDot(IndexValues[1], IndexValues[1], 1);
  // Written as a negated comparison so that a NaN is refused together with zero and negative
  // values, before the square root.
  if (!(r2 > 0)) return Message(cmNodeDistance, kZeroIndex);
  TResultText text = Titled(cmNodeDistance);
  char letter = LatticeLetter(CellValues.LatticeType);
  double r = std::sqrt(r2);
  text.Lines[1] = "  dla kom\x8erki typu P";
  text.Lines[2] = "   r " + IndexText(1) + " = " + Num(r) + "\x80";
  text.Lines[3] = std::string("  dla kom\x8erki typu ") + letter;
  // r was the length for a primitive cell; the factor of the lattice letter turns it into the
  // period of the actual lattice along the same direction.
  r = PeriodFactor(letter) * r;
  text.Lines[4] = "   r" + IndexText(1) + " = " + Num(r) + "\x80";
  return text;
}

TResultText PlaneSpacingText() {
  if (!CellValid) return Message(cmPlaneSpacing, kBadCell);
  double q = MetricDot(IndexValues[3], IndexValues[3], 2);
  // q is the squared length of the reciprocal vector, that is 1/d^2, so it must be positive for
  // the division below. A NaN fails this test too.
  if (!(q > 0)) return Message(cmPlaneSpacing, kZeroIndex);
  TResultText text = Titled(cmPlaneSpacing);
  char letter = LatticeLetter(CellValues.LatticeType);
  double d = 1 / std::sqrt(q);
  text.Lines[1] = "  dla kom\x8erki typu P";
  text.Lines[2] = "   d " + IndexText(3) + " = " + Num(d) + "\x80";
  text.Lines[3] = std::string("  dla kom\x8erki typu ") + letter;
  // The indices are stored as real numbers. They are rounded before the conversion to int, which
  // would otherwise cut 1.9999 down to 1.
  const TVec3& hkl = IndexValues[3];
  int n = CentringMultiplier(EffectiveLatticeType(), int(RoundEven(hkl.X)), int(RoundEven(hkl.Y)),
                             int(RoundEven(hkl.Z)));
  // Centring puts extra planes between those of the primitive cell. With q = 0.25 the first
  // spacing is 2.00, and n = 2 makes the second 1.00.
  d = d / n;
  text.Lines[4] = "   d " + IndexText(3) + " = " + Num(d) + "\x80";
  return text;
}

namespace {

// The product of the diagonal equals the determinant, and so the volume, as long as CrystalMatrix
// is triangular. The first factor is widened so that the whole product is computed in double.
double CellVolume() {
  return double(CrystalMatrix(1, 1)) * CrystalMatrix(2, 2) * CrystalMatrix(3, 3);
}

}  // namespace

TResultText CellVolumeText() {
  if (!CellValid) return Message(cmCellVolume, kBadCell);
  TResultText text = Titled(cmCellVolume);
  text.Lines[2] = "V = " + Num(CellVolume()) + "[\x80^3]";
  return text;
}

TResultText DensityText() {
  // Tested before the cell, so an empty motif reports missing data even when the cell is invalid
  // too.
  if (MotifCount == 0) return Message(cmDensity, kNoData);
  if (!CellValid) return Message(cmDensity, kBadCell);
  double m = 0;
  for (int i = 1; i <= MotifCount; ++i) {
    int element = Motif[i].Element;
    // Keeps the index into AtomicMasses within 1..kElementCount. One bad atom rejects the whole
    // result, as a partial sum would give a plausible but wrong density.
    if (element < 1 || element > kElementCount) return Message(cmDensity, kUnknownElement);
    m += AtomicMasses[element];
  }
  TResultText text = Titled(cmDensity);
  // m is the mass of one motif, and LatticePoints repeats it over the cell. With m = 50, 4 points
  // and a volume of 100 the result is 1.6604 * 50 * 4 / 100 = 3.32.
  double rho = 1.6604 * m * LatticePoints / CellVolume();
  text.Lines[2] = Num(rho) + " [g/cm^3]";
  return text;
}

TResultText DirectionAngleText() {
  return AngleText(cmDirectionAngle, " kier1    i    kier2", 1, 2, 1);
}

TResultText PlaneAngleText() {
  return AngleText(cmPlaneAngle, " p\x8fszcz1  i  p\x8fszcz2", 3, 4, 2);
}

TResultText DirectionPlaneAngleText() {
  return AngleText(cmDirectionPlaneAngle, "kier1   i   p\x8fszcz1", 1, 3, 3);
}

namespace {

// The zone axis of two planes (kind 1) or the plane of two zones (kind 2):
// the cross product of index vectors first and second, unreduced.
TResultText ZoneText(uint16_t command, int first, int second, int kind, const char* heading,
                     const char* line3, const char* line4, const char* parallel) {
  // CellValid is not needed: the cross product uses the indices alone, whatever the cell's shape.
  if (IsZero(IndexValues[first]) || IsZero(IndexValues[second]))
    return Message(command, kZeroIndex);
  TResultText text = Titled(command);
  text.Lines[0] = heading;
  text.Lines[1] = "   " + IndexText(first) + "     " + IndexText(second);
  TVec3 cross;
  CrossVec3(IndexValues[first], IndexValues[second], cross);
  // Parallel vectors give exactly zero for whole-number indices: (110) and (220) give (0, 0, 1*2 -
  // 1*2). The message then replaces the result and the last line stays empty.
  if (IsZero(cross)) {
    text.Lines[3] = parallel;
    return text;
  }
  text.Lines[2] = line3;
  text.Lines[3] = line4;
  String<5> s;
  ZoneSymbol(IndexValues[first], IndexValues[second], kind, s);
  text.Lines[4] = s;
  return text;
}

}  // namespace

TResultText ZoneAxisText() {
  return ZoneText(cmZoneAxis, 3, 4, 1, " p\x8fszcz1    p\x8fszcz2", " o\x91 pasa okre\x91lonego ",
                  "przez dwie p\x8f"
                  "aszczyzny",
                  "p\x8f"
                  "aszczyzny r\x8ewnoleg\x8f"
                  "e");
}

TResultText ZonePlaneText() {
  return ZoneText(cmZonePlane, 1, 2, 2, "   pas 1     pas 2",
                  "P\x8f"
                  "aszczyzna wyznaczona",
                  "    przez dwa pasy ",
                  "kierunki r\x8ewnoleg\x8f"
                  "e");
}

TResultText AngularCoordinatesText() {
  if (!CellValid) return Message(cmAngularCoordinates, kBadCell);
  TResultText text = Titled(cmAngularCoordinates);
  text.Lines[0] = "Wsk\x93nik   p     \xe8   ";
  // Line n belongs to symbol n, so the order of these four assignments does not matter.
  text.Lines[3] = AngularLine(3, true);
  text.Lines[4] = AngularLine(4, true);
  text.Lines[1] = AngularLine(1, false);
  text.Lines[2] = AngularLine(2, false);
  return text;
}

TResultText CalculationText(uint16_t command) {
  switch (command) {
    case cmCellParameters:
      return CellParametersText();
    case cmIndexSymbols:
      return IndexSymbolsText();
    case cmReciprocalCell:
      return ReciprocalCellText();
    case cmCrystalMatrix:
      return CrystalMatrixText();
    case cmInverseCrystalMatrix:
      return InverseCrystalMatrixText();
    case cmMetricMatrix:
      return MetricMatrixText();
    case cmReciprocalMetric:
      return ReciprocalMetricText();
    case cmNodeDistance:
      return NodeDistanceText();
    case cmPlaneSpacing:
      return PlaneSpacingText();
    case cmCellVolume:
      return CellVolumeText();
    case cmDensity:
      return DensityText();
    case cmDirectionAngle:
      return DirectionAngleText();
    case cmPlaneAngle:
      return PlaneAngleText();
    case cmDirectionPlaneAngle:
      return DirectionPlaneAngleText();
    case cmZoneAxis:
      return ZoneAxisText();
    case cmZonePlane:
      return ZonePlaneText();
    case cmAngularCoordinates:
      return AngularCoordinatesText();
    default:
      // Returns before Titled is reached, since an unknown command has no entry in ResultTitles.
      return TResultText{};
  }
}
