/*
 * Turns a table of rotation axes into integer matrices and uses them to list the faces equivalent
 * to a given one. InitPointGroups must run first: it fills PointOperations from the axes and
 * PointGroupOps from pntgroup.dat, whose bits number those operations. GenerateEquivalentFaces
 * then walks a group's bits, sends the face normal through ApplyOperation and collects the results
 * in FaceIndices; it also needs the current cell's metric matrices. The icosahedral matrices take
 * a separate path, grown from seeds by multiplication.
 */
#include "workbench/engine/pointgroups.h"

#include <cmath>

#include "workbench/engine/crystal.h"

Array1Based<TPointOperation, 36> PointOperations;
TMat3 HexAxesMatrix;
TMat3 HexAxesInverse;
Array1Based<TOperationSet, 32> PointGroupOps;
Byte PointGroup = 0;
Array1Based<TMat3, 150> IcosahedralMatrices;
Array1Based<TIndexTriple, 100> FaceIndices;

// clang-format off
const Array1Based<String<5>, 34> PointGroupSymbols = {{
    "1", "\x83", "2", "m", "2/m", "222", "mm2", "mmm",
    "4", "\x86", "4/m", "422", "4mm", "\x86m", "4/mmm",
    "3", "\x85", "32", "3m", "\x85m",
    "6", "\x88", "6/m", "622", "6mm", "\x88m", "6/mmm",
    "23", "m3", "432", "\x86" "3m", "m\x85m",
    "235", "2/m\x85\x87",
}};
// clang-format on

// Triclinic, monoclinic, orthorhombic, tetragonal, trigonal, hexagonal,
// cubic (with the two icosahedral groups), rhombohedral axes.
const Array1Based<Byte, 8> PointGroupCounts = {{2, 3, 3, 7, 5, 7, 7, 0}};
// Running sums of the counts: cubic starts at 1+2+3+3+7+5+7 = 28. Its seven groups reach 34, but
// PointGroupOps ends at 32, so the icosahedral pair has no operation set.
const Array1Based<Byte, 8> PointGroupFirst = {{1, 3, 6, 9, 16, 21, 28, 0}};

namespace {

// A rotation by 360/order degrees about (x, y, z); in x and y the value 3
// stands for +sqrt(3) and -3 for -sqrt(3).
struct TRotationRow {
  int8_t order, x, y, z;
};

// The row order is tied to the bit numbers in pntgroup.dat; moving a row would change the meaning
// of the stored groups.
static const TRotationRow RotationTable[36] = {
    {1, 0, 0, 1},     // 1   identity
    {2, 1, 0, 0},     // 2   2 [100]
    {2, 0, 1, 0},     // 3   2 [010]
    {2, 0, 0, 1},     // 4   2 [001]
    {2, 1, 1, 0},     // 5   2 [110]
    {2, 1, -1, 0},    // 6   2 [1-10]
    {2, 1, 0, 1},     // 7   2 [101]
    {2, 1, 0, -1},    // 8   2 [10-1]
    {2, 0, 1, 1},     // 9   2 [011]
    {2, 0, 1, -1},    // 10  2 [01-1]
    {3, 1, 1, 1},     // 11  3 [111]
    {3, -1, -1, -1},  // 12  3 [-1-1-1]
    {3, 1, -1, -1},   // 13
    {3, -1, 1, 1},    // 14
    {3, -1, 1, -1},   // 15
    {3, 1, -1, 1},    // 16
    {3, -1, -1, 1},   // 17
    {3, 1, 1, -1},    // 18
    {4, 1, 0, 0},     // 19  4 [100]
    {4, -1, 0, 0},    // 20
    {4, 0, 1, 0},     // 21  4 [010]
    {4, 0, -1, 0},    // 22
    {4, 0, 0, 1},     // 23  4 [001]
    {4, 0, 0, -1},    // 24
    {1, 0, 0, 1},     // 25  identity, hexagonal axes
    {2, 1, 0, 0},     // 26  2 along Cartesian x: [210]
    {2, 0, 1, 0},     // 27  2 along Cartesian y: [010]
    {2, 0, 0, 1},     // 28  2 [001]
    {2, 3, 1, 0},     // 29  2 [110]
    {2, 3, -1, 0},    // 30  2 [100]
    {2, 1, 3, 0},     // 31  2 [120]
    {2, 1, -3, 0},    // 32  2 [1-10]
    {3, 0, 0, 1},     // 33  3 [001]
    {3, 0, 0, -1},    // 34
    {6, 0, 0, 1},     // 35  6 [001]
    {6, 0, 0, -1},    // 36
};

using Ext = long double;

Ext AxisComponent(int v) {
  if (v == 3) return std::sqrt(Ext(3));
  if (v == -3) return -std::sqrt(Ext(3));
  return v;
}

// Returns false both for a duplicate and for a full list. The cap of 99 also guarantees an end:
// once count stops growing, the closure loop finishes even if rounding keeps producing matrices
// that compare as different.
bool AddIcosahedralMatrix(TMat3 m, int& count) {
  ChopMat3(m);
  for (int i = 1; i <= count; ++i)
    if (SameMat3(m, IcosahedralMatrices[i])) return false;
  if (count >= 99) return false;
  IcosahedralMatrices[++count] = m;
  if (count == 98) WriteLn(Output, "Za duzo macierzy grupy ikosaedru");
  return true;
}

// One pass of products between the entries 2..old and old+1..last and
// among old+1..last.
void CloseIcosahedralGroup(int old, int last, int& count) {
  // Entry 1 is the identity and would add nothing. The bound last is fixed for the pass, so
  // matrices appended here are first used as factors in the next one. Both factor orders are
  // formed because rotations do not commute in general.
  TMat3 p;
  for (int i = 2; i <= old; ++i)
    for (int j = old + 1; j <= last; ++j) {
      MulMat3(IcosahedralMatrices[i], IcosahedralMatrices[j], p);
      AddIcosahedralMatrix(p, count);
    }
  for (int i = 2; i <= old; ++i)
    for (int j = old + 1; j <= last; ++j) {
      MulMat3(IcosahedralMatrices[j], IcosahedralMatrices[i], p);
      AddIcosahedralMatrix(p, count);
    }
  for (int i = old + 1; i <= last; ++i)
    for (int j = old + 1; j <= last; ++j) {
      MulMat3(IcosahedralMatrices[j], IcosahedralMatrices[i], p);
      AddIcosahedralMatrix(p, count);
    }
}

}  // namespace

void BuildHexAxesMatrices(TMat3& h, TMat3& h_inv) {
  ClearMat3(h);
  h(1, 1) = float(std::sqrt(Ext(3)) * 0.5L);
  h(2, 1) = -0.5f;
  h(2, 2) = 1;
  h(3, 3) = 1;
  h_inv = h;
  InvertMat3(h_inv);
}

// In these axes the rotations of rows 25..36 become integer. A turn of +60 degrees takes a to a +
// b and b to -a, giving the columns (1,1,0) and (-1,0,0), where the Cartesian matrix holds 0.5 and
// sqrt(3)/2.
void ToHexagonalAxes(TMat3& m) {
  MulMat3(HexAxesInverse, m, m);
  MulMat3(m, HexAxesMatrix, m);
}

void RoundToOperation(TMat3 m, TPointOperation& op) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) op(i, j) = int8_t(RoundEven(m(i, j)));
}

void BuildPointOperations() {
  BuildHexAxesMatrices(HexAxesMatrix, HexAxesInverse);
  for (int n = 1; n <= 36; ++n) {
    const TRotationRow& r = RotationTable[n - 1];
    TMat3 m;
    AxisAngleRotation(float(AxisComponent(r.x)), float(AxisComponent(r.y)), float(r.z),
                      360.0f / r.order, m);
    if (n >= 25) ToHexagonalAxes(m);
    ChopMat3(m);
    RoundToOperation(m, PointOperations[n]);
  }
}

void LoadPointGroups() {
  File f;
  Assign(f, "pntgroup.dat");
  // Record size 1 makes the BlockRead counts bytes.
  Reset(f, 1);
  for (int g = 1; g <= kPointGroupCount; ++g) {
    uint32_t got = 0;
    BlockRead(f, PointGroupOps[g].Bits, 9, &got);
  }
  Close(f);
}

void GenerateIcosahedralGroup() {
  // d is cos 36 = 0.809 and e is cos 72 = 0.309. The trace of entry 7 is 0.5 + d + e = 1.618 = 1 +
  // 2 cos 72, hence a turn of 72 degrees.
  const Ext d = (std::sqrt(Ext(5)) + 1) / 4;
  const Ext e = (std::sqrt(Ext(5)) - 1) / 4;
  auto& ico = IcosahedralMatrices;
  SetIdentityMat3(ico[1]);
  ClearMat3(ico[2]);
  ico[2](1, 1) = -1;
  ico[2](2, 2) = -1;
  ico[2](3, 3) = 1;
  // The three-fold rotation about [111].
  ClearMat3(ico[3]);
  ico[3](1, 3) = 1;
  ico[3](2, 1) = 1;
  ico[3](3, 2) = 1;
  MulMat3(ico[3], ico[3], ico[4]);
  MulMat3(ico[2], ico[3], ico[5]);
  MulMat3(ico[2], ico[4], ico[6]);
  // A five-fold rotation.
  ico[7].m[0][0] = 0.5f;
  ico[7].m[0][1] = float(e);
  ico[7].m[0][2] = float(d);
  ico[7].m[1][0] = float(e);
  ico[7].m[1][1] = float(d);
  ico[7].m[1][2] = -0.5f;
  ico[7].m[2][0] = float(-d);
  ico[7].m[2][1] = 0.5f;
  ico[7].m[2][2] = float(e);
  MulMat3(ico[7], ico[7], ico[8]);
  MulMat3(ico[7], ico[8], ico[9]);
  MulMat3(ico[8], ico[8], ico[10]);

  // Entries 7..10, the powers of the five-fold rotation, count as new in the first pass. The loop
  // ends when a pass adds nothing.
  int old = 6, last = 10, count = 10;
  for (;;) {
    CloseIcosahedralGroup(old, last, count);
    if (count == last) break;
    old = last;
    last = count;
  }
  WriteLn(Output, "Wygenerowano ", count, "elementow symetrii grupy Ikosaedru");
}

void InitPointGroups() {
  BuildPointOperations();
  LoadPointGroups();
  GenerateIcosahedralGroup();
}

void ApplyOperation(Byte op, TVec3 v, TVec3& w) {
  // Operation 40, for example, is the negative of 4, the two-fold axis [001]: diag(1,1,-1), a
  // mirror.
  const TPointOperation& p = PointOperations[op <= 36 ? op : op - 36];
  const double sign = op <= 36 ? 1 : -1;
  TVec3 r;
  for (int i = 1; i <= 3; ++i) {
    double sum = 0;
    for (int j = 1; j <= 3; ++j) sum += double(p(i, j)) * double(v[j]);
    r[i] = float(sign * sum);
  }
  w = r;
}

// The operations act on coordinates along the cell axes, not on indices, so G* converts hkl before
// and G converts back after. With hexagonal axes, operation 35 takes (100) to (010) this way;
// applied to the indices directly it would give (110).
Byte GenerateEquivalentFaces(TIndexTriple hkl, Byte group, Byte first) {
  TVec3 v;
  SetVec3(hkl.h, hkl.k, hkl.l, v);
  // The plane normal along the cell axes.
  MulMat3Vec3(ReciprocalMetric, v, v);
  int count = 0;
  for (int op = 1; op <= 72; ++op) {
    if (!PointGroupOps[group].Contains(op)) continue;
    TVec3 w;
    ApplyOperation(Byte(op), v, w);
    MulMat3Vec3(MetricMatrix, w, w);
    const TIndexTriple face{int8_t(RoundEven(w.X)), int8_t(RoundEven(w.Y)), int8_t(RoundEven(w.Z))};
    bool known = false;
    // The search covers this call's faces alone, so a face already stored for an earlier form is
    // entered again.
    for (int i = first + 1; i <= first + count; ++i)
      if (FaceIndices[i] == face) known = true;
    if (!known && first + count < 100) FaceIndices[first + ++count] = face;
  }
  return Byte(count);
}
