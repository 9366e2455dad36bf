// The current crystal: the cell as numbers, its motif, the matrices derived
// from the cell, the lattice facts, the two current directions and planes in
// 3- and 4-index form, the list of simple forms, and the element table.
// ApplyCellDefinition rebuilds the cell state from CellData;
// ApplyIndexSymbols and ApplyFourIndexSymbols rebuild the indices.
#pragma once

#include <cstdint>

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"
#include "substdb/celldata.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/vecmat.h"

// One motif atom: atomic number (0 when the symbol is unknown) and
// fractional position.
struct TMotifAtom {
  uint8_t Element = 0;
  TVec3 Pos;
};

// One simple form of the complex form: "{hkl}" and its central distance.
struct TFormEntry {
  String<5> Symbol;
  String<4> Distance;
};

// Crystal-system codes of CrystalSystem.
enum : uint8_t {
  csTriclinic = 1,
  csMonoclinic = 2,
  csOrthorhombic = 3,
  csTetragonal = 4,
  csTrigonal = 5,  // hexagonal axes, lattice R
  csHexagonal = 6,
  csCubic = 7,
  csRhombohedral = 8,  // rhombohedral axes
};

inline constexpr int kMaxMotifAtoms = 12;
inline constexpr int kElementCount = 99;

extern TCellValues CellValues;
// Number of motif atoms, 0..12.
extern uint8_t MotifCount;
extern Array1Based<TMotifAtom, kMaxMotifAtoms> Motif;
// G, the metric tensor, and G* = G^-1.
extern TMat3 MetricMatrix;
extern TMat3 ReciprocalMetric;
// A: columns a, b, c in Cartesian Angstrom; A^-1; (A^-1)^T with columns
// a*, b*, c*.
extern TMat3 CrystalMatrix;
extern TMat3 InverseCrystalMatrix;
extern TMat3 ReciprocalMatrix;
// The cell turned by +120 and -120 degrees about z (hexagonal axes only).
extern TMat3 HexCopyPlus;
extern TMat3 HexCopyMinus;
extern bool HexagonalAxes;
// Lattice points per cell.
extern uint8_t LatticePoints;
// 1..8, see the cs constants.
extern uint8_t CrystalSystem;
// False when the cell parameters span no cell (zero or negative lengths,
// flat or impossible angles): the derived matrices are then not usable.
extern bool CellValid;
// Fractional lattice nodes: the 8 corners, then the centring points
// (filled by BuildCellFrame).
extern Array1Based<TVec3, 14> CellNodes;
extern int CellNodeCount;
// Direction 1, direction 2 "[uvw]", plane 1, plane 2 "(hkl)"; one
// character per index, a barred digit (kBarredDigitBase + d) for -d.
extern Array1Based<String<5>, 4> IndexSymbols;
extern Array1Based<TVec3, 4> IndexValues;
// The same as "[uvtw]" and "(hkil)".
extern Array1Based<String<6>, 4> FourIndexSymbols;
extern Array1Based<Array1Based<float, 4>, 4> FourIndexValues;
extern Array1Based<TFormEntry, 10> FormList;
// The reciprocal basis (columns a*, b*, c*) and a*, b*, c*, alpha*, beta*,
// gamma*, written by the reciprocal-cell calculation and the drawings that
// show the reciprocal cell.
extern TMat3 ReciprocalScratch;
extern TVec3 ReciprocalLengths;
extern TVec3 ReciprocalAngles;

// Element table by atomic number 1..99.
extern const Array1Based<String<2>, kElementCount> ElementSymbols;
extern const Array1Based<float, kElementCount> AtomicMasses;
extern const Array1Based<float, kElementCount> AtomicRadii;

// The lattice type that the reflection rules (CentringMultiplier) take:
// CellValues.LatticeType, but R on rhombohedral axes is primitive.
int EffectiveLatticeType();

// Atomic number of an exactly spelled symbol, 0 when there is none.
int FindElement(std::string_view symbol);

// Rebuilds all cell state above from CellData.
void ApplyCellDefinition();
// Rebuilds IndexValues, FourIndexValues and the 4-index texts from IndexSymbols.
// A minus typed before a digit counts as that digit barred: such a text is
// first rewritten, "(1-10" as "(1" chr(131) "0)".
void ApplyIndexSymbols();
// Rebuilds FourIndexValues, IndexValues and the 3-index texts from
// FourIndexSymbols (the 4-index dialog's follow-up); a typed minus as in
// ApplyIndexSymbols.
void ApplyFourIndexSymbols();

// The default crystal (gold, Fm-3m, F, a = 4.079) into CellData.
void SetDefaultCrystal();
// The default forms {100} {110} {111} and the index texts [100] [111]
// (100) (110) with their 4-index texts.
void SetDefaultIndices();
