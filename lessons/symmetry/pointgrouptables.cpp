// The point-group tables, the current group and the group list's moves.
#include <cmath>
#include <cstdio>

#include "lessons/symmetry/pointgroups.h"

namespace {

// Keeps the point groups as fixed-width text rows and as lists of symmetry-element numbers, and
// splits the row of a chosen group into operation numbers, symbol and system. BuildGroupRows joins
// the parts at start-up and LoadGroupRow cuts them apart by counting back from the row's end, so
// both depend on the same padded widths. Element numbers index SymmetryElementRows and are a
// different numbering from the operation numbers. MoveInGroupList and GroupOfListCode share one
// coding of list rows, and BuildGroupMatrices derives the direction and plane matrices from
// GroupMetric.
struct TGroupRowParts {
  const char* ops;
  const char* symbol;
  const char* system;
};

// Blank padding brings each system name to 17 characters. A name of another width would shift both
// the symbol and the system that LoadGroupRow cuts out.
const char kTriclinic[] = "uk\x92. tr\xa2jsko\x9eny  ";
const char kMonoclinic[] = "uk\x92. jednosko\x9eny ";
const char kOrthorhombic[] = "uk\x92. rombowy     ";
const char kTetragonal[] = "uk\x92. tetragonalny";
const char kTrigonal[] = "uk\x92. trygonalny  ";
const char kHexagonal[] = "uk\x92. heksagonalny";
const char kCubic[] = "uk\x92. regularny   ";

// clang-format off
const TGroupRowParts kGroupRows[kPointGroupCount] = {
    {"01", " 1   ", kTriclinic},
    {"0102", "-1   ", kTriclinic},
    {"0103", " 2   ", kMonoclinic},
    {"0126", " m   ", kMonoclinic},
    {"01020326", " 2/m ", kMonoclinic},
    {"01030405", " 222 ", kOrthorhombic},
    {"01032728", " mm2 ", kOrthorhombic},
    {"0102030405262728", " mmm ", kOrthorhombic},
    {"01031213", " 4   ", kTetragonal},
    {"01033536", "-4   ", kTetragonal},
    {"0102031213263536", " 4/m ", kTetragonal},
    {"0103040506091213", " 422 ", kTetragonal},
    {"0103121327282932", " 4mm ", kTetragonal},
    {"0103040529323536", "-42m ", kTetragonal},
    {"01020304050609121326272829323536", "4/mmm", kTetragonal},
    {"015051", " 3   ", kTrigonal},
    {"010250515455", "-3   ", kTrigonal},
    {"012950516163", " 3m  ", kTrigonal},
    {"010650515760", " 32  ", kTrigonal},
    {"010206295051545557606163", "-3m  ", kTrigonal},
    {"010349505152", " 6   ", kHexagonal},
    {"012650515356", "-6   ", kHexagonal},
    {"010203264950515253545556", " 6/m ", kHexagonal},
    {"010329324950515261626364", " 6mm ", kHexagonal},
    {"010626325051535657606264", "-6m2 ", kHexagonal},
    {"010306094950515257585960", " 622 ", kHexagonal},
    {"010203060926293249505152535455565758596061626364", "6/mmm", kHexagonal},
    {"010304051819202122232425", " 23  ", kCubic},
    {"010203040518192021222324252627284142434445464748", " m3  ", kCubic},
    {"010304051819202122232425293031323334353637383940", "-43m ", kCubic},
    {"010304050607080910111213141516171819202122232425", " 432 ", kCubic},
    {"01", " m3m ", kCubic},
};
// clang-format on

Array1Based<std::string, kPointGroupCount> BuildGroupRows() {
  Array1Based<std::string, kPointGroupCount> rows;
  for (int g = 1; g <= kPointGroupCount; ++g) {
    const TGroupRowParts& p = kGroupRows[g - 1];
    // The tail after the operations is 5 + 17 + 1 = 23 characters, the number LoadGroupRow
    // subtracts from the row length.
    rows[g] = std::string(p.ops) + p.symbol + p.system + "*";
  }
  return rows;
}

// N is deduced from the braced list and has to stay within kGroupElementSlots.
template <int N>
Array1Based<Byte, kGroupElementSlots> Slots(const Byte (&rows)[N]) {
  Array1Based<Byte, kGroupElementSlots> slots;
  for (int i = 0; i < N; ++i) slots[i + 1] = rows[i];
  return slots;
}

}  // namespace

// Filled by a function call during dynamic initialisation, so static initialisers in other
// translation units must not rely on it.
const Array1Based<std::string, kPointGroupCount> PointGroupRows = BuildGroupRows();

// clang-format off
const Array1Based<const char*, kSymmetryElementCount> SymmetryElementRows = {{
    "Inwersja", " 1 0 0 1", " 2 0 0 1", " 2 0 1 0", " 2 1 0 0", " 2 1 1 0", " 2 1 0 1",
    " 2 0 1 1", " 2-1 1 0", " 2-1 0 1", " 2 0-1 1", " 4 0 0 1", " 4 0 1 0", " 4 1 0 0",
    " 3 1 1 1", " 3-1 1 1", " 3 1-1 1", " 3-1-1 1", " m 0 0 1", " m 0 1 0", " m 1 0 0",
    " m 1 1 0", " m 1 0 1", " m 0 1 1", " m-1 1 0", " m-1 0 1", " m 0-1 1", "-4 0 0 1",
    "-4 0 1 0", "-4 1 0 0", "-3 1 1 1", "-3-1 1 1", "-3 1-1 1", "-3-1-1 1", " 3 0 0 1",
    " 6 0 0 1", "-3 0 0 1", "-6 0 0 1", " 2 2 1 0", " 2 1 2 0", " m-2 1 0", " m 1-2 0",
}};

// Group 5 (2/m) lists elements 1, 3 and 19, the centre, the axis 2 0 0 1 and the mirror m 0 0 1,
// while its operations are 1, 2, 3 and 26.
const Array1Based<Array1Based<Byte, kGroupElementSlots>, kPointGroupCount> GroupElementLists = {{
    Slots({2}),
    Slots({1}),
    Slots({3}),
    Slots({19}),
    Slots({1, 3, 19}),
    Slots({3, 4, 5}),
    Slots({3, 20, 21}),
    Slots({1, 3, 4, 5, 19, 20, 21}),
    Slots({12}),
    Slots({28}),
    Slots({1, 19, 12}),
    Slots({4, 5, 6, 9, 12}),
    Slots({12, 20, 21, 22, 25}),
    Slots({4, 5, 22, 25, 28}),
    Slots({1, 4, 5, 6, 9, 12, 19, 20, 21, 22, 25}),
    Slots({35}),
    Slots({37}),
    Slots({22, 35, 41, 42}),
    Slots({4, 5, 6, 35}),
    Slots({1, 4, 5, 6, 22, 37, 41, 42}),
    Slots({36}),
    Slots({38}),
    Slots({1, 19, 36}),
    Slots({20, 21, 22, 25, 41, 42, 36}),
    Slots({4, 5, 6, 20, 21, 25, 38}),
    Slots({4, 5, 6, 9, 39, 40, 36}),
    Slots({1, 4, 5, 6, 9, 19, 20, 21, 22, 25, 36, 39, 40, 41, 42}),
    Slots({3, 4, 5, 15, 16, 17, 18}),
    Slots({1, 3, 4, 5, 19, 20, 21, 31, 32, 33, 34}),
    Slots({15, 16, 17, 18, 22, 23, 24, 25, 26, 27, 28, 29, 30}),
    Slots({6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}),
    Slots({1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31, 32, 33, 34}),
}};
// clang-format on

const Array1Based<Word, 4> LensArcAngles = {{135, 225, 315, 45}};

std::string CurrentGroupList;
std::string CurrentGroupSymbol;
std::string CurrentGroupSystem;
Array1Based<Byte, 49> CurrentGroupOps;

// Group runs from 1 to 32 and is used as an index at once. For 2/m the row has 31 characters, so
// the first 31 - 23 = 8 are the list "01020326".
void LoadGroupRow(Byte Group) {
  const std::string& row = PointGroupRows[Group];
  const size_t l = row.size();
  CurrentGroupList = row.substr(0, l - 23);
  CurrentGroupSymbol = row.substr(l - 23, 5);
  CurrentGroupSystem = row.substr(l - 18, 17);
  // Clearing first leaves zeros behind the last operation when a smaller group follows a larger
  // one; with at most 48 operations, slot 49 stays zero.
  CurrentGroupOps = {};
  if (Group < kPointGroupCount) {
    for (size_t i = 1; i <= (l - 23) / 2; ++i)
      CurrentGroupOps[int(i)] = Byte((row[2 * i - 2] - '0') * 10 + (row[2 * i - 1] - '0'));
    return;
  }
  // The last group holds all 48 operations, so its table row carries just "01" and the list is
  // generated. Numbers 2 to 9 get a leading blank, not a zero, which is why the operations are
  // filled by a counter and not parsed from this text.
  CurrentGroupList = "01";
  for (int i = 2; i <= 48; ++i) {
    char two[4];
    std::snprintf(two, sizeof two, "%2d", i);
    CurrentGroupList += two;
  }
  for (int i = 1; i <= 48; ++i) CurrentGroupOps[i] = Byte(i);
}

// Val reports the position of the first character it cannot read. "In" fails at 1 and marks the
// centre, " m" fails at 2 and marks a mirror; otherwise Kind is the signed order, such as -4.
void DecodeElementRow(Byte Row, int& U, int& V, int& W, int& Kind) {
  const std::string_view s = SymmetryElementRows[Row];
  int code = 0;
  Kind = 0;
  Val(s.substr(0, 2), Kind, code);
  if (code == 1) Kind = kKindCentre;
  if (code == 2) Kind = kKindMirror;
  U = V = W = 0;
  // Row 1 is a word without indices, so its direction stays 0 0 0. Row 9, " 2-1 1 0", gives -1, 1,
  // 0 from its two-character fields.
  if (Row > 1) {
    Val(s.substr(2, 2), U, code);
    Val(s.substr(4, 2), V, code);
    Val(s.substr(6, 2), W, code);
  }
}

// --- The group list ---

namespace {

bool In(int code, int first, int last) { return code >= first && code <= last; }

}  // namespace

// A code is a row of the list, with 100 added on page 2. The second field of the result is the
// page to switch to, or 0 to stay; a code with no move for the key comes back unchanged.
TGroupListMove MoveInGroupList(int code, unsigned char key) {
  TGroupListMove m{code, 0};
  const bool page2 = code > 100;
  switch (key) {
    case kKeyDown:
      // Down steps by one inside a block and by four from a block's last row to the next block, as
      // from 10 to 14. Row 28 leads to page 2 and row 128 is the end.
      if (In(code, 6, 9) || In(code, 14, 19) || In(code, 24, 27) || In(code, 105, 110) ||
          In(code, 115, 116) || In(code, 121, 122) || code == 127)
        m.code = code + 1;
      else if (code == 10 || code == 20 || code == 111 || code == 117 || code == 123)
        m.code = code + 4;
      else if (code == 28)
        m = {105, 2};
      break;
    case kKeyUp:
      if (In(code, 7, 10) || In(code, 15, 20) || In(code, 25, 28) || In(code, 106, 111) ||
          In(code, 116, 117) || In(code, 122, 123) || code == 128)
        m.code = code - 1;
      else if (code == 14 || code == 24 || code == 115 || code == 121 || code == 127)
        m.code = code - 4;
      else if (code == 105)
        m = {28, 1};
      break;
    case kKeyPgDn:
      m = page2 ? TGroupListMove{128, 0} : TGroupListMove{105, 2};
      break;
    case kKeyPgUp:
      m = page2 ? TGroupListMove{28, 1} : TGroupListMove{6, 0};
      break;
    default:
      break;
  }
  return m;
}

// Groups run backwards down the list: code 6 gives 38 - 6 = 32 and code 128 gives 129 - 128 = 1.
// Rows between the blocks give 0.
int GroupOfListCode(int code) {
  if (In(code, 6, 10)) return 38 - code;
  if (In(code, 14, 20)) return 41 - code;
  if (In(code, 24, 28)) return 44 - code;
  if (In(code, 105, 111)) return 120 - code;
  if (In(code, 115, 117)) return 123 - code;
  if (In(code, 121, 123)) return 126 - code;
  if (In(code, 127, 128)) return 129 - code;
  return 0;
}

// --- Group matrices ---

TMatrix GroupMetric = IdentityMatrix;
TMatrix GroupMetricInv = IdentityMatrix;
TMatrix GroupDirMatrix = IdentityMatrix;
TMatrix GroupPlaneMatrix = IdentityMatrix;

// GroupMetric and GroupMetricInv must already belong together, since both are read here and
// neither is computed.
void BuildGroupMatrices() {
  auto cell_vector_length = [](const TVector& v) {
    double sum = 0;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) sum += GroupMetric(i, j) * v[i] * v[j];
    return std::sqrt(sum);
  };
  // x along the normal of (100), z along [001], in direct-lattice components.
  TVector a, b, c{{0, 0, 1}}, c_x_a;
  TransformVector(GroupMetricInv, TVector{{1, 0, 0}}, a);
  // The cross product of two direct vectors comes out in reciprocal components, so the inverse
  // metric turns it back into direct ones. Its missing volume factor disappears when the columns
  // are normalised.
  CrossProduct(c, a, c_x_a);
  TransformVector(GroupMetricInv, c_x_a, b);
  TMatrix m;
  const TVector* columns[3] = {&a, &b, &c};
  for (int j = 1; j <= 3; ++j) {
    const double length = cell_vector_length(*columns[j - 1]);
    for (int i = 1; i <= 3; ++i) m(i, j) = (*columns[j - 1])[i] / length;
  }
  // The columns are the unit Cartesian axes in lattice components, so the inverse takes lattice
  // directions to Cartesian ones. For a hexagonal metric with a = 1, the y column is (0, 1, 0),
  // along b.
  InvertMatrix(m);
  GroupDirMatrix = m;
  // Plane indices first become the direct components of the normal through the inverse metric,
  // then Cartesian.
  MultiplyMatrices(GroupDirMatrix, GroupMetricInv, GroupPlaneMatrix);
}
