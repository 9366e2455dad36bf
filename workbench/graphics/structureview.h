// The crystal-structure view of the cell screen: the motif atoms' images as
// discs with a legend of the species, and its sub-bar of actions on the
// drawing: the coordinates of a picked atom, the distance of two, the
// structure built node by node, and the coordination shells of an atom with
// the polyhedron of its nearest shell.
#pragma once

#include <vector>

#include "platform/rtl/array1based.h"
#include "workbench/engine/vecmat.h"
#include "workbench/graphics/cellscreen.h"

inline constexpr int kMaxNearestNeighbours = 12;

// Buttons of the structure view's sub-bar.
enum : int {
  sbPosition = 1,
  sbDistance = 2,
  sbMotif = 3,
  sbCoordination = 4,
  sbLeave = 5,
};

extern const String<13> StructureMenuCaptions[6];  // 1..5
extern const String<7> ShellMenuCaptions[3];       // 1..2

// One coordination shell: neighbours of one element at one distance.
struct TShell {
  float Distance = 0;  // Angstrom
  Byte Element = 0;
  int Count = 0;
};

// The neighbours of an atom up to the radius the search box covers.
struct TCoordination {
  float Radius = 0;  // Angstrom
  // In increasing distance, then atomic number.
  std::vector<TShell> Shells;
  // Fractional positions of the neighbours nearest the centre; more than 12
  // of them are not kept.
  Array1Based<TVec3, kMaxNearestNeighbours> Nearest;
  int NearestCount = 0;
  float NearestDistance = 0;
};

// The shells around the fractional point f0 of the current crystal, over
// every lattice translation and motif atom in the box of cells that covers
// a sphere of about 7.5 Angstrom.
void FindCoordinationShells(TVec3 f0, TCoordination& result);

// The four actions; each first draws its button of the sub-bar normal.
void ShowAtomPosition(TCellScreen& screen, TGraphMenu& bar);
void ShowAtomDistance(TCellScreen& screen, TGraphMenu& bar);
void ShowMotifReplication(TCellScreen& screen, TGraphMenu& bar);
void ShowCoordination(TCellScreen& screen, TGraphMenu& bar);
