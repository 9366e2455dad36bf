// The lattice symmetry screen. The lattice (the cell, or the outline of the
// hexagonal prism, with its nodes) is drawn in white, centred on the
// cell's middle. Each typed operation is animated in light red in
// exclusive-or mode, frame by frame in steps of 3 degrees, each frame
// erased by drawing it again; the last frame stays and the white starting
// lattice is drawn over it, so that the user sees whether the lattice went
// over into itself. A rotoinversion then shrinks the turned lattice through
// the centre to its inverse. A picked node is followed by a red disc.
#include "workbench/graphics/latticesymmetry.h"

#include <cmath>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "screenkit/codepage.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/panels.h"

const String<13> SymmetryMenuCaptions[5] = {
    "",
    " Stan pocz. ",
    " W\x8d"
    "ze\x8f ",
    " Operacja ",
    " Wyj\x91"
    "cie ",
};

const TVec3 LatticeCentres[3] = {{}, {0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}};

namespace {

void ProjectAll() {
  for (int i = 1; i <= PointCount; ++i) ProjectToScreen(i);
}

// ViewMatrix := DrawScale x (ViewBasis x orientation).
void SetViewOrientation(const TMat3& orientation) {
  TMat3 m;
  MulMat3(ViewBasis, orientation, m);
  ScaleMat3(DrawScale, m, ViewMatrix);
}

void FreeNodeImage(TLatticeSymmetry& screen) { screen.NodeImage.clear(); }

void SaveNodeImage(TLatticeSymmetry& screen, TScreenPos p) {
  screen.NodeImageAt = p;
  screen.NodeImage.resize(ImageSize(p.X - 8, p.Y - 8, p.X + 8, p.Y + 8));
  GetImage(p.X - 8, p.Y - 8, p.X + 8, p.Y + 8, screen.NodeImage.data());
}

// Puts the saved rectangle back where it was taken.
void RestoreNodeImage(const TLatticeSymmetry& screen) {
  const TScreenPos p = screen.NodeImageAt;
  if (!screen.NodeImage.empty()) PutImage(p.X - 8, p.Y - 8, screen.NodeImage.data(), CopyPut);
}

// The frames of one animation: frame s shows the lattice for `place`(s);
// each frame but the last is erased by drawing it again in XOR. Returns
// the node's screen position in the last frame.
template <class Place>
TScreenPos AnimateFrames(TLatticeSymmetry& screen, int frames, Place place) {
  const int node = screen.SymmetryNode;
  TScreenPos last = node ? ScreenPositions[node] : TScreenPos{};
  for (int s = 0; s <= frames; ++s) {
    place(s);
    ProjectAll();
    DrawSegments(1, SegmentCount);
    if (node) {
      last = ScreenPositions[node];
      SaveNodeImage(screen, last);
      DrawBalls(node, node, 7);
    }
    Delay(200);
    if (node) RestoreNodeImage(screen);
    if (s < frames)
      DrawSegments(1, SegmentCount);
    else
      DrawBalls(1, PointCount, 4);
  }
  return last;
}

// The starting lattice in white over the turned one, and the node's disc
// where the last frame left it.
void RedrawStartingLattice(const TLatticeSymmetry& screen, TScreenPos node_pos) {
  SetColor(White);
  SetWriteMode(CopyPut);
  ScaleMat3(DrawScale, ViewBasis, ViewMatrix);
  for (int p = 1; p <= PointCount; ++p) Points3D[p] = CellFramePoints[p];
  ProjectAll();
  DrawSegments(1, SegmentCount);
  DrawBalls(1, PointCount, 4);
  if (screen.SymmetryNode) {
    SetColor(Red);
    SetFillStyle(SolidFill, Red);
    PieSlice(node_pos.X, node_pos.Y, 0, 360, 7);
    SetColor(White);
  }
}

TVec3 CartesianAxis(const TSymmetryOperation& op) {
  TVec3 axis;
  MulMat3Vec3(CrystalMatrix, op.Axis, axis);
  return axis;
}

}  // namespace

TOperationParse ParseSymmetryOperation(std::string_view text, TSymmetryOperation& op) {
  op = TSymmetryOperation{};
  const size_t p = text.find('[');
  std::string num(text.substr(0, p == std::string_view::npos ? 0 : p));
  bool all_barred = !num.empty();
  for (char& c : num) {
    if (uint8_t(c) >= kBarredDigitBase)
      c = char(uint8_t(c) - kBarredDigitBase + '0');
    else
      all_barred = false;
  }
  double a = 0;
  int code = 0;
  Val(num, a, code);
  if (code != 0 || a == 0) return TOperationParse::NoAngle;

  // The characters after "["; missing ones count as 0.
  auto at = [&](size_t i) { return p + i < text.size() ? text[p + i] : '\0'; };
  TVec3 axis{IndexCharValue(at(1)), IndexCharValue(at(2)), IndexCharValue(at(3))};
  if (at(4) != ']') axis = TVec3{axis.X - axis.Z, axis.Y - axis.Z, IndexCharValue(at(4))};
  if (axis.X == 0 && axis.Y == 0 && axis.Z == 0) return TOperationParse::ZeroAxis;

  op.Angle = float(a < 7 ? 360 / a : a);
  op.Axis = axis;
  op.Rotoinversion = all_barred;
  return TOperationParse::Ok;
}

void SymmetryOperationMatrix(const TSymmetryOperation& op, TMat3& m) {
  const TVec3 axis = CartesianAxis(op);
  AxisAngleRotation(axis.X, axis.Y, axis.Z, op.Angle, m);
  if (HexagonalAxes) ToHexagonalAxes(m);
  if (op.Rotoinversion) ScaleMat3(-1, m, m);
}

void BuildSymmetryMenu(TLatticeSymmetry& screen) {
  screen.Bar.Init(2, 16, 0);
  AddBarButtons(screen.Bar, 2, SymmetryMenuCaptions, 1, 4);
}

void ResetLatticeSymmetry(TLatticeSymmetry& screen) {
  FreeNodeImage(screen);
  screen.SymmetryNode = 0;
  screen.OperationCount = 0;
  SetIdentityMat3(screen.LatticeOrientation);
  SetIdentityMat3(screen.CompositeOperation);
  screen.LastOperationText = "";

  MouseHide();
  SetColor(White);
  DrawScreenFrame();
  screen.Bar.DrawRange(1, 4);
  DrawStatusText("Wybierz opcj\x8d z menu");
  DrawScreenTitle(6);
  SetColor(LightCyan);
  DrawCellPanel(AtX(0.64), AtY(0.17), CellValues);
  SetColor(White);

  BuildCellFrame(CrystalMatrix, CellValues, 1, 3);
  TVec3 centre;
  MulMat3Vec3(CrystalMatrix, LatticeCentres[HexagonalAxes ? 2 : 1], centre);
  for (int p = 1; p <= PointCount; ++p) {
    SubVec3(CellFramePoints[p], centre, CellFramePoints[p]);
    Points3D[p] = CellFramePoints[p];
  }
  FitView(1, PointCount);
  // Room for turning.
  DrawScale = 0.8f * DrawScale;
  SetViewOrientation(screen.LatticeOrientation);

  ProjectAll();
  DrawSegments(1, SegmentCount);
  DrawBalls(1, PointCount, 4);
  MouseShow();
}

void PickSymmetryNode(TLatticeSymmetry& screen) {
  if (!MousePresent) return;
  DrawStatusText(
      "Wybierz myszk\x8c \x94\x8c"
      "dany w\x8dze\x8f");
  const int node = PickScreenPoint(1, PointCount);
  if (node != 0) {
    screen.SymmetryNode = node;
    MouseHide();
    SaveNodeImage(screen, ScreenPositions[node]);
    SetColor(Red);
    DrawBalls(node, node, 7);
    SetColor(White);
    MouseShow();
  }
  DrawStatusText("");
}

void ApplySymmetryOperation(TLatticeSymmetry& screen) {
  if (screen.OperationCount >= kMaxSymmetryOperations) return;
  DrawStatusText("Podaj symbol osi lub k\x8ct obrotu i kierunek osi, np. 2[001] lub 180[001]");
  ++screen.OperationCount;
  const int x = AtX(0.69);
  const int y = int(RoundEven((0.73 - 0.04 * screen.OperationCount) * GraphMaxY));
  ShortString s;
  ReadGraphLine(x, y, "Op." + std::string(1, char('0' + screen.OperationCount)) + " : ", White,
                Yellow, LightBlue, s);
  if (s.Length() == 0) {
    s = screen.LastOperationText;
    SetColor(Yellow);
    OutTextFont(x + 56, y, s.view());
    SetColor(White);
  }
  screen.LastOperationText = s;

  TSymmetryOperation op;
  const TOperationParse parsed = ParseSymmetryOperation(s.view(), op);
  if (parsed == TOperationParse::ZeroAxis) {
    DrawStatusText("Kierunek osi [000] jest nieokre\x91lony");
    return;
  }
  if (parsed != TOperationParse::Ok) {
    DrawStatusText("");
    return;
  }
  const TVec3 axis = CartesianAxis(op);

  MouseHide();
  if (screen.SymmetryNode) RestoreNodeImage(screen);
  DrawStatusText(" Obr\x8et");
  SetWriteMode(XORPut);
  SetColor(LightRed);
  // A negative angle turns the other way, frame by frame as a positive one.
  const int steps = int(RoundEven(op.Angle / 3.0));
  const int sense = steps < 0 ? -1 : 1;
  TScreenPos node_pos = AnimateFrames(screen, sense * steps, [&](int s) {
    TMat3 r;
    AxisAngleRotation(axis.X, axis.Y, axis.Z, float(3 * sense * s), r);
    MulMat3(r, screen.LatticeOrientation, AnimRotation);
    SetViewOrientation(AnimRotation);
    for (int p = 1; p <= PointCount; ++p) Points3D[p] = CellFramePoints[p];
  });
  screen.LatticeOrientation = AnimRotation;
  RedrawStartingLattice(screen, node_pos);

  if (op.Rotoinversion) {
    DrawStatusText(" Inwersja");
    SetWriteMode(XORPut);
    SetColor(LightRed);
    node_pos = AnimateFrames(screen, 50, [&](int s) {
      SetViewOrientation(screen.LatticeOrientation);
      for (int p = 1; p <= PointCount; ++p)
        ScaleVec3(float(1 - 0.04 * s), CellFramePoints[p], Points3D[p]);
    });
    ScaleMat3(-1, screen.LatticeOrientation, screen.LatticeOrientation);
    RedrawStartingLattice(screen, node_pos);
  }

  TMat3 m;
  SymmetryOperationMatrix(op, m);
  MulMat3(m, screen.CompositeOperation, screen.CompositeOperation);
  SetColor(Yellow);
  OutTextFont(AtX(0.655) - 20, AtY(0.76),
              "Macierz operacji z\x8f"
              "o\x94onych");
  SetColor(White);
  DrawMatrixPanel(AtX(0.655) + 10, AtY(0.82), screen.CompositeOperation);
  DrawStatusText("");
  MouseShow();
}

void RunLatticeSymmetry() {
  MouseHide();
  if (!EnterGraphicsScreen()) return;
  AuxEdges.reset();
  TLatticeSymmetry screen;
  BuildSymmetryMenu(screen);
  ResetLatticeSymmetry(screen);
  screen.Bar.DrawRange(1, 4);
  bool done = false;
  while (!done) {
    MouseShow();
    screen.Choice = screen.Bar.Choose(screen.Choice, 1, 4);
    switch (screen.Choice) {
      case 1:
        ResetLatticeSymmetry(screen);
        break;
      case 2:
        PickSymmetryNode(screen);
        break;
      case 3:
        ApplySymmetryOperation(screen);
        break;
      default:
        done = true;
        break;
    }
  }
  FreeNodeImage(screen);
  LeaveGraphics(true);
  screen.Bar.Done();
}
