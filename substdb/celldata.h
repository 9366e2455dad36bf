// The current crystal as typed texts: the transfer record of the cell
// dialog and the record of the substance database, 344 bytes laid out as
// stored in the database file (little-endian, no gaps).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rtl/rtl.h"

#pragma pack(push, 1)

// One motif atom: element symbol and fractional coordinates as texts.
struct TAtomText {
  String<2> Symbol;
  String<5> X;
  String<5> Y;
  String<5> Z;
};

// The crystal record; LatticeType 0..6 = P I F A B C R.
struct TCellData {
  String<34> Name;
  String<7> SpaceGroup;
  String<7> StructureType;
  String<5> A;
  String<5> B;
  String<5> C;
  String<5> Alpha;
  String<5> Beta;
  String<5> Gamma;
  uint16_t LatticeType = 0;
  String<2> AtomCount;
  TAtomText Atoms[12];
};

#pragma pack(pop)

static_assert(sizeof(TAtomText) == 21);
static_assert(offsetof(TAtomText, X) == 3);
static_assert(offsetof(TAtomText, Y) == 9);
static_assert(offsetof(TAtomText, Z) == 15);

static_assert(sizeof(TCellData) == 344);
static_assert(offsetof(TCellData, Name) == 0);
static_assert(offsetof(TCellData, SpaceGroup) == 35);
static_assert(offsetof(TCellData, StructureType) == 43);
static_assert(offsetof(TCellData, A) == 51);
static_assert(offsetof(TCellData, B) == 57);
static_assert(offsetof(TCellData, C) == 63);
static_assert(offsetof(TCellData, Alpha) == 69);
static_assert(offsetof(TCellData, Beta) == 75);
static_assert(offsetof(TCellData, Gamma) == 81);
static_assert(offsetof(TCellData, LatticeType) == 87);
static_assert(offsetof(TCellData, AtomCount) == 89);
static_assert(offsetof(TCellData, Atoms) == 92);

// Copies the record to / from its 344 stored bytes (LatticeType little-endian).
void CellDataToBytes(const TCellData& cell, uint8_t (&bytes)[sizeof(TCellData)]);
void CellDataFromBytes(const uint8_t (&bytes)[sizeof(TCellData)], TCellData& cell);

// The current crystal of the workbench.
extern TCellData CellData;
