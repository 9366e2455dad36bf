// The lattice symmetry screen: the lattice of the current cell centred on
// the cell's middle; point operations typed one after another are animated
// on it in exclusive-or mode over the unchanged starting lattice, a picked
// node is followed by a red disc, and the product of the operations is
// shown as a matrix.
#pragma once

#include <string_view>
#include <vector>

#include "platform/rtl/rtl.h"
#include "workbench/engine/vecmat.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/graphmenu.h"

inline constexpr int kMaxSymmetryOperations = 6;

extern const String<13> SymmetryMenuCaptions[5];  // 1..4
// The point of the cell the drawing turns about: the cell's middle, and for
// hexagonal axes the middle of the c axis.
extern const TVec3 LatticeCentres[3];  // 1..2

// One typed operation: a rotation by Angle degrees about Axis (along the
// cell axes), followed by the inversion for a rotoinversion.
struct TSymmetryOperation {
  float Angle = 0;
  TVec3 Axis;
  bool Rotoinversion = false;
};

enum class TOperationParse {
  Ok,
  NoAngle,   // no number before "[", or 0, or unreadable
  ZeroAxis,  // [000]: no direction to turn about
};

// "2[001]", "180[001]", "[uvtw]" axes, barred digits for a rotoinversion;
// an order below 7 is turned into its angle.
TOperationParse ParseSymmetryOperation(std::string_view text, TSymmetryOperation& op);
// The matrix of the operation: Cartesian, or in hexagonal axes for a cell
// with hexagonal axes.
void SymmetryOperationMatrix(const TSymmetryOperation& op, TMat3& m);

// The state of one run of the screen.
struct TLatticeSymmetry {
  TGraphMenu Bar;
  int Choice = 1;
  // Picked point of the drawing tables, 0 when none.
  int SymmetryNode = 0;
  // The screen under the picked node's disc (17 x 17 pixels).
  std::vector<unsigned char> NodeImage;
  // Where NodeImage was taken.
  TScreenPos NodeImageAt;
  int OperationCount = 0;
  ShortString LastOperationText;
  // Product of the Cartesian rotations applied to the drawing since the reset.
  TMat3 LatticeOrientation;
  // Product of the entered operations, the newest on the left.
  TMat3 CompositeOperation;
};

// The whole screen (command 118); returns when the user leaves it.
void RunLatticeSymmetry();
// The screen's bar of four buttons.
void BuildSymmetryMenu(TLatticeSymmetry& screen);
// Back to the initial state, the lattice drawn afresh.
void ResetLatticeSymmetry(TLatticeSymmetry& screen);
// Lets the user pick a node with the mouse.
void PickSymmetryNode(TLatticeSymmetry& screen);
// Reads one operation and animates it.
void ApplySymmetryOperation(TLatticeSymmetry& screen);
