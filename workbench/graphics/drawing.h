// The drawing engine of every 3-D figure of the workbench: Cartesian points,
// their oblique parallel projection on the screen and the segments between
// them; and the cell model the cell screens share: the lattice nodes, the
// frame of the cell (or of the hexagonal prism) with its edges, and the
// images of the motif atoms inside the cell sorted back to front.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/tv/objects.h"
#include "workbench/engine/current.h"

struct TScreenPos {
  int X = 0, Y = 0;
};

// LineStyle: 0 solid, 1 dotted, 4 the dotted user pattern $8888.
struct TSegment {
  int FromPoint = 0, ToPoint = 0;
  int LineStyle = 0;
};

inline constexpr int kMaxFigurePoints = 250;
inline constexpr int kMaxCellAtoms = 100;

// The current figure: points (Angstrom, or the figure's own unit), their
// screen positions and its segments.
extern Array1Based<TVec3, kMaxFigurePoints> Points3D;
extern Array1Based<TScreenPos, kMaxFigurePoints> ScreenPositions;
extern Array1Based<TSegment, kMaxFigurePoints> Segments;
extern int PointCount;
extern int SegmentCount;
// Rows 1 and 2: the screen x and y directions of the oblique view.
extern TMat3 ViewBasis;
// Towards the viewer.
extern TVec3 ViewVector;
// Set by FitView: pixels per unit, the screen position of the origin and
// ViewBasis times DrawScale.
extern float DrawScale;
extern float ScreenOriginX;
extern float ScreenOriginY;
extern TMat3 ViewMatrix;
// The rotation of the current animation step (filled by the figures that turn).
extern TMat3 AnimRotation;
// Segment numbers 1..150 drawn in the auxiliary colour 13.
extern std::bitset<151> AuxEdges;

// Fractional nodes: corners 1..8, body centre 9, face centres 10..15, R points 16, 17.
extern const Array1Based<TVec3, 17> CellNodeTable;
// Cartesian frame: nodes, then the hexagonal prism and its R points.
extern Array1Based<TVec3, 20> CellFramePoints;
// The 12 cell edges as corner numbers, and the 11 further prism edges as
// frame point numbers; indexed from 0.
extern const int CellEdgeFrom[12];
extern const int CellEdgeTo[12];
extern const int HexEdgeFrom[11];
extern const int HexEdgeTo[11];

struct TCellAtom {
  Byte Atom = 0;  // motif atom number
  TVec3 Pos;      // Cartesian
};
// Images of the motif atoms inside the cell, back to front.
extern Array1Based<TCellAtom, kMaxCellAtoms> CellAtoms;
extern int CellAtomCount;
// Species of each motif atom, numbered by first appearance; the motif atom
// that stands for each species.
extern Array1Based<Byte, 12> AtomSpecies;
extern Array1Based<Byte, 12> SpeciesAtom;
extern Byte SpeciesCount;

// One atom image; the key is Pos.
class TAtomImage : public TObject {
 public:
  Byte Atom = 0;
  TVec3 Pos;
  TAtomImage(Byte AAtom, TVec3 APos) : Atom(AAtom), Pos(APos) {}
};

// Images in increasing Cartesian x, then y, then z (within 0.0001); an
// image on the place of another is refused.
class TAtomImageCollection : public TSortedCollection {
 public:
  TAtomImageCollection(int ALimit, int ADelta) : TSortedCollection(ALimit, ADelta) {}
  int Compare(void* Key1, void* Key2) override;
  void* KeyOf(void* Item) override;
};

// One coordination shell: distance (Angstrom), element, neighbour count.
class TShellItem : public TObject {
 public:
  float Distance = 0;
  Byte Element = 0;
  Byte Count = 1;
  TShellItem(float ADistance, Byte AElement) : Distance(ADistance), Element(AElement) {}
};

// Shells in increasing distance (within 0.05), then atomic number; a new
// item equal to a stored one is refused and counts one more neighbour of it.
class TShellCollection : public TSortedCollection {
 public:
  TShellCollection(int ALimit, int ADelta) : TSortedCollection(ALimit, ADelta) {}
  int Compare(void* Key1, void* Key2) override;
};

// Sets ViewBasis and ViewVector: y to the right, z up, x receding at
// AngleDeg shortened by K.
void SetObliqueView(float AngleDeg, float K);
// Nodes, frame points, PointCount and the cell's segments from Segments[First]
// on with SegmentCount; Mode 3 leaves only the prism's outline solid.
void BuildCellFrame(TMat3 M, const TCellValues& Cell, int First, int Mode);
// Species and images of the current motif inside the cell; Node 0 every
// node of CellNodes, else that node alone.
void FillCellAtoms(int Node);
void ProjectToScreen(int I);
void DrawSegments(int First, int Last);
// The first Fraction of segment I (from its FromPoint end), or for a
// negative Fraction its last part at the ToPoint end.
void DrawPartialSegment(int I, float Fraction);
// Filled discs of the current colour at ScreenPositions First..Last.
void DrawBalls(int First, int Last, int Radius);
// Scale and origin that fit points First..Last into Width x Height; an
// origin of 0 is free (centred), any other fixed.
void FitScale(int First, int Last, int Width, int Height, int& OriginX, int& OriginY, float& Scale);
// Fits points First..Last into the drawing area.
void FitView(int First, int Last);
