// Point operations and point groups: the 72 integer operations (36 proper
// rotations and their products with the inversion), the 32 crystallographic
// point groups read from pntgroup.dat as sets of those operations, the 60
// rotations of the icosahedral group, and the faces equivalent to a face
// under a group.
#pragma once

#include <cstdint>

#include "platform/rtl/rtl.h"
#include "workbench/engine/current.h"
#include "workbench/engine/vecmat.h"

// One point operation on column vectors of coordinates along the crystal
// axes: a row-major 3x3 matrix of small integers, nine bytes.
struct TPointOperation {
  int8_t m[3][3] = {};

  int8_t& operator()(int i, int j) { return m[i - 1][j - 1]; }
  int8_t operator()(int i, int j) const { return m[i - 1][j - 1]; }
};
static_assert(sizeof(TPointOperation) == 9);

// A set of the operations 1..72, nine bytes: operation n is bit (n-1) mod 8
// of byte (n-1) div 8, as pntgroup.dat holds it.
struct TOperationSet {
  uint8_t Bits[9] = {};

  bool Contains(int op) const { return (Bits[(op - 1) / 8] >> ((op - 1) % 8)) & 1; }
  void Include(int op) { Bits[(op - 1) / 8] |= uint8_t(1 << ((op - 1) % 8)); }
};
static_assert(sizeof(TOperationSet) == 9);

// The Miller indices of one face.
struct TIndexTriple {
  int8_t h = 0, k = 0, l = 0;

  bool operator==(const TIndexTriple&) const = default;
};

inline constexpr int kPointGroupCount = 32;
inline constexpr int kIcosahedralCount = 60;

// Operations 1..36; operation n > 36 is the negative of operation n - 36.
// Rows 1..24 act in orthogonal axes, rows 25..36 in hexagonal axes.
extern Array1Based<TPointOperation, 36> PointOperations;
// The hexagonal axes a, b, c as columns in Cartesian coordinates, and the
// inverse.
extern TMat3 HexAxesMatrix;
extern TMat3 HexAxesInverse;
// The operations of each point group 1..32; empty until read.
extern Array1Based<TOperationSet, 32> PointGroupOps;
// Short Hermann-Mauguin symbols of the groups 1..34 (33 and 34 icosahedral).
extern const Array1Based<String<5>, 34> PointGroupSymbols;
// Number of point groups and the first group of each crystal system 1..8.
extern const Array1Based<Byte, 8> PointGroupCounts;
extern const Array1Based<Byte, 8> PointGroupFirst;
// The group chosen on the form screen, 1..34 (0 before).
extern Byte PointGroup;
// The rotations of the icosahedral group in Cartesian coordinates; entries
// 1..60 are valid after start-up.
extern Array1Based<TMat3, 150> IcosahedralMatrices;
// Faces generated for the forms of the current polyhedron.
extern Array1Based<TIndexTriple, 100> FaceIndices;

// The start-up step: builds the operations, reads pntgroup.dat from the
// current directory (a missing file ends the program with the run-time's
// I/O error) and generates the icosahedral group, reporting it on Output.
void InitPointGroups();
// The three steps of InitPointGroups.
void BuildPointOperations();
void LoadPointGroups();
void GenerateIcosahedralGroup();

// HexAxesMatrix and its inverse.
void BuildHexAxesMatrices(TMat3& h, TMat3& h_inv);
// m := HexAxesInverse m HexAxesMatrix: a Cartesian rotation acting on
// coordinates along the hexagonal axes.
void ToHexagonalAxes(TMat3& m);
// Each element of m rounded to the nearest integer (halves to even).
void RoundToOperation(TMat3 m, TPointOperation& op);
// w := operation op (1..72) applied to v.
void ApplyOperation(Byte op, TVec3 v, TVec3& w);
// Appends after FaceIndices[first] the distinct faces equivalent to hkl
// under group 1..32 through the current cell's metric and returns their
// number; faces beyond entry 100 are dropped.
Byte GenerateEquivalentFaces(TIndexTriple hkl, Byte group, Byte first);
