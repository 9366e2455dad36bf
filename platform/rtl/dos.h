// The Dos unit: file names (FExpand, FSplit), directory search (FindFirst,
// FindNext with DosError), the time of day, and interrupt services as Intr.
// DOS names map onto the host as HostFileName (rtl.h) says: drive C:'s root
// is the current directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/rtl.h"

using PathStr = String<79>;
using DirStr = String<67>;
using NameStr = String<8>;
using ExtStr = String<4>;

// File attributes.
inline constexpr Byte ReadOnly = 0x01, Hidden = 0x02, SysFile = 0x04, VolumeID = 0x08,
                      Directory = 0x10, Archive = 0x20, AnyFile = 0x3F;

// Result of the last Dos call: 0, 2 file not found, 3 path not found, 18 no more files.
extern int DosError;

// The full DOS name: drive, path from the root, "." and ".." resolved, in
// upper case, cut to 79 characters. "" gives the current directory "C:\".
// A host path (beginning with '/') comes back unchanged.
std::string FExpand(std::string_view path);
// Splits a name into folder (up to the last '\' or ':'), name and extension
// (from the last '.'), each cut to its type's length.
void FSplit(std::string_view path, DirStr& dir, NameStr& name, ExtStr& ext);

struct SearchRec {
  Byte Attr = 0;
  LongInt Time = 0;  // packed DOS date and time
  LongInt Size = 0;
  String<12> Name;
  // Internal: the entries left to give.
  std::vector<SearchRec> rest;
};
// Finds the first entry matching a name with wildcards (* and ?, DOS rules
// for name and extension) and attributes: normal files always, folders,
// hidden and system files when attr asks for them. Entries whose host name is
// no DOS 8.3 name are not seen; names come in upper case, in name order.
void FindFirst(std::string_view path, Word attr, SearchRec& s);
void FindNext(SearchRec& s);

void GetTime(Word& hour, Word& minute, Word& second, Word& sec100);

// Processor registers of an interrupt call. ES:BP data is passed as es_bp.
struct Registers {
  Word ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
  const void* es_bp = nullptr;

  Byte ah() const { return Byte(ax >> 8); }
  Byte al() const { return Byte(ax); }
  Byte bh() const { return Byte(bx >> 8); }
  Byte bl() const { return Byte(bx); }
  Byte ch() const { return Byte(cx >> 8); }
  Byte cl() const { return Byte(cx); }
  Byte dh() const { return Byte(dx >> 8); }
  Byte dl() const { return Byte(dx); }
  void set_ah(Byte v) { ax = Word((ax & 0x00FF) | (v << 8)); }
  void set_al(Byte v) { ax = Word((ax & 0xFF00) | v); }
  void set_bh(Byte v) { bx = Word((bx & 0x00FF) | (v << 8)); }
  void set_bl(Byte v) { bx = Word((bx & 0xFF00) | v); }
};

// The services the programs call:
//   10h AX=1100h: load user font (ES:BP glyphs, BH bytes a glyph, CX count, DX first).
//   33h AX=0..3: mouse reset (AX=FFFFh and BX=2 when a driver is installed),
//       show, hide, state (BX buttons, CX x, DX y). Without a driver nothing changes.
//   17h AH=0: print AL on printer DX (0 = LPT1); AH := status.
// Other calls leave the registers unchanged.
void Intr(Byte int_no, Registers& regs);
