// A figure is drawn in this order: fill Points3D (and Segments), FitView
// over the points that must fit, ProjectToScreen for every point, then
// DrawSegments and DrawBalls in the colours the caller sets.
#include "workbench/graphics/drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graph/graph.h"
#include "screenkit/screenkit.h"

// Builds the cell model and draws figures through global arrays that the callers share.
// BuildCellFrame fills CellNodes, CellFramePoints and Segments, and FillCellAtoms then places the
// motif on those nodes, so it has to come second. SetObliqueView sets the unscaled ViewBasis;
// FitView measures Points3D with it and derives ViewMatrix and the screen origin, which
// ProjectToScreen applies to give ScreenPositions. The drawing routines read just those positions,
// so a changed point must be projected again before it shows.
Array1Based<TVec3, kMaxFigurePoints> Points3D;
Array1Based<TScreenPos, kMaxFigurePoints> ScreenPositions;
Array1Based<TSegment, kMaxFigurePoints> Segments;
int PointCount = 0;
int SegmentCount = 0;
TMat3 ViewBasis;
TVec3 ViewVector;
float DrawScale = 1;
float ScreenOriginX = 0;
float ScreenOriginY = 0;
TMat3 ViewMatrix;
TMat3 AnimRotation;
std::bitset<151> AuxEdges;
Array1Based<TVec3, 20> CellFramePoints;
Array1Based<TCellAtom, kMaxCellAtoms> CellAtoms;
int CellAtomCount = 0;
Array1Based<Byte, 12> AtomSpecies;
Array1Based<Byte, 12> SpeciesAtom;
Byte SpeciesCount = 0;

const Array1Based<TVec3, 17> CellNodeTable = {{
    {0, 0, 0},
    {1, 0, 0},
    {1, 1, 0},
    {0, 1, 0},
    {0, 0, 1},
    {1, 0, 1},
    {1, 1, 1},
    {0, 1, 1},
    {0.5f, 0.5f, 0.5f},
    {0, 0.5f, 0.5f},
    {0.5f, 0, 0.5f},
    {0.5f, 0.5f, 0},
    {1, 0.5f, 0.5f},
    {0.5f, 1, 0.5f},
    {0.5f, 0.5f, 1},
    {2.0f / 3, 1.0f / 3, 1.0f / 3},
    {1.0f / 3, 2.0f / 3, 2.0f / 3},
}};

// Four edges of the bottom face, four of the top face, then the four uprights. BuildCellFrame
// picks edges by these positions.
const int CellEdgeFrom[12] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4};
const int CellEdgeTo[12] = {2, 3, 4, 1, 6, 7, 8, 5, 5, 6, 7, 8};
// The bottom path from corner 4 round to corner 2, the same path on top from 8 to 6, then the
// three uprights between them.
const int HexEdgeFrom[11] = {4, 9, 10, 11, 8, 12, 13, 14, 9, 10, 11};
const int HexEdgeTo[11] = {9, 10, 11, 2, 12, 13, 14, 6, 12, 13, 14};

namespace {

constexpr double kDegree = std::numbers::pi / 180;

TVec3 Row(const TMat3& m, int r) { return TVec3{m(r, 1), m(r, 2), m(r, 3)}; }

// The line style of a segment, thick.
void SetSegmentStyle(int line_style) {
  // The pattern 0x8888 lights every fourth pixel; it counts only with the user line style.
  if (line_style == 4)
    SetLineStyle(UserBitLn, 0x8888, ThickWidth);
  else
    SetLineStyle(line_style, 0, ThickWidth);
}

int RoundScreen(double v) { return int(RoundEven(v)); }

// Inserts an image, or drops it when one stands there already.
void InsertImage(TAtomImageCollection& images, Byte atom, TVec3 pos) {
  auto* image = new TAtomImage(atom, pos);
  // A refused duplicate leaves Count unchanged and still belongs to this function, which must free
  // it. An accepted image belongs to the collection.
  const int before = images.Count;
  images.Insert(image);
  if (images.Count == before) image->Free();
}

// The images of the fractional point p of motif atom `atom`: in the cell,
// and in the two turned cells that fill the hexagonal prism.
void InsertImages(TAtomImageCollection& images, Byte atom, TVec3 p) {
  TVec3 cart;
  MulMat3Vec3(CrystalMatrix, p, cart);
  InsertImage(images, atom, cart);
  // The three cells share the c axis, so an atom at the origin comes out three times in one place,
  // and InsertImage keeps one.
  if (HexagonalAxes) {
    MulMat3Vec3(HexCopyPlus, p, cart);
    InsertImage(images, atom, cart);
    MulMat3Vec3(HexCopyMinus, p, cart);
    InsertImage(images, atom, cart);
  }
}

// The first atom without a number opens a species, and later atoms of the same element join it.
// Elements 11, 17, 11 give species 1, 2, 1, with atoms 1 and 2 standing for them. Atoms of unknown
// element, 0, share one species.
void NumberSpecies() {
  for (int i = 1; i <= MotifCount; ++i) AtomSpecies[i] = 0;
  Byte s = 0;
  for (;;) {
    int j = 1;
    while (j <= MotifCount && AtomSpecies[j] != 0) ++j;
    if (j > MotifCount) break;
    ++s;
    AtomSpecies[j] = s;
    SpeciesAtom[s] = Byte(j);
    for (int k = j + 1; k <= MotifCount; ++k)
      if (AtomSpecies[k] == 0 && Motif[k].Element == Motif[j].Element) AtomSpecies[k] = s;
  }
  SpeciesCount = s;
}

bool InsideCell(TVec3 p) {
  // The margin of 0.01 keeps atoms on both the near and the far faces despite rounding. The
  // negated test also turns away a coordinate that is not a number.
  for (int a = 1; a <= 3; ++a)
    if (!(p[a] > -0.01f && p[a] < 1.01f)) return false;
  return true;
}

}  // namespace

int TAtomImageCollection::Compare(void* Key1, void* Key2) {
  const TVec3& k1 = *static_cast<TVec3*>(Key1);
  const TVec3& k2 = *static_cast<TVec3*>(Key2);
  for (int a = 1; a <= 3; ++a) {
    const float d = k2[a] - k1[a];
    if (d > 0.0001f) return -1;
    if (d < -0.0001f) return 1;
  }
  return 0;
}

void* TAtomImageCollection::KeyOf(void* Item) { return &static_cast<TAtomImage*>(Item)->Pos; }

// Counting happens inside the comparison, so any search that meets an equal shell raises its Count
// too, not just an insertion. With 2.88 stored, a new 2.90 of the same element differs by 0.02,
// returns 0 and makes the count 2.
int TShellCollection::Compare(void* Key1, void* Key2) {
  auto* stored = static_cast<TShellItem*>(Key1);
  auto* added = static_cast<TShellItem*>(Key2);
  int result = 0;
  const float d = added->Distance - stored->Distance;
  if (std::fabs(d) < 0.05f) {
    const int e = int(added->Element) - int(stored->Element);
    result = e > 0 ? -1 : e < 0 ? 1 : 0;
  } else {
    result = d >= 0.05f ? -1 : 1;
  }
  if (result == 0) ++stored->Count;
  return result;
}

void SetObliqueView(float AngleDeg, float K) {
  int xasp = 0, yasp = 0;
  GetAspectRatio(xasp, yasp);
  // The pixel aspect ratio scales the vertical terms, so that a unit looks equally long both ways
  // on pixels that are not square.
  const double a = double(xasp) / double(yasp);
  const double phi = AngleDeg * kDegree;
  ClearMat3(ViewBasis);
  ViewBasis(1, 1) = float(-K * std::cos(phi));
  ViewBasis(1, 2) = 1;
  ViewBasis(2, 1) = float(K * std::sin(phi) * a);
  // Negative because screen y grows downwards while z points up.
  ViewBasis(2, 3) = float(-a);
  // The direction that projects to a single point: in row 1, -K cos(phi) / K + cos(phi) = 0, and
  // row 2 cancels likewise. K must not be 0.
  ViewVector = TVec3{float(1 / double(K)), float(std::cos(phi)), float(std::sin(phi))};
}

void BuildCellFrame(TMat3 M, const TCellValues& Cell, int First, int Mode) {
  for (int i = 1; i <= 8; ++i) CellNodes[i] = CellNodeTable[i];
  switch (Cell.LatticeType) {
    case 1:
      CellNodes[9] = CellNodeTable[9];
      CellNodeCount = 9;
      break;
    case 2:
      // The F cell skips table entry 9, the body centre, and takes the six face centres 10 to 15
      // as nodes 9 to 14.
      for (int i = 9; i <= 14; ++i) CellNodes[i] = CellNodeTable[i + 1];
      CellNodeCount = 14;
      break;
    case 3:
    case 4:
    case 5:
      // A pair of opposite faces, three entries apart: type 3 (A) takes entries 10 and 13, the
      // centres at x = 0 and x = 1.
      CellNodes[9] = CellNodeTable[Cell.LatticeType + 7];
      CellNodes[10] = CellNodeTable[Cell.LatticeType + 10];
      CellNodeCount = 10;
      break;
    case 6:
      // Only the hexagonal setting of R is centred; on any other axes the
      // cell is the primitive rhombohedral one (one lattice point).
      if (HexagonalAxes) {
        CellNodes[9] = CellNodeTable[16];
        CellNodes[10] = CellNodeTable[17];
        CellNodeCount = 10;
      } else {
        CellNodeCount = 8;
      }
      break;
    default:
      CellNodeCount = 8;
      break;
  }
  PointCount = CellNodeCount;
  for (int i = 1; i <= PointCount; ++i) MulMat3Vec3(M, CellNodes[i], CellFramePoints[i]);

  if (HexagonalAxes) {
    PointCount = 14;
    // Three corners at 150, 210 and 270 degrees complete the hexagon of corners 2, 3 and 4. They
    // overwrite frame points 9 and up, where the loop above put the centring nodes; CellNodes
    // still holds those for FillCellAtoms.
    for (int i = 9; i <= 11; ++i) {
      const double t = (150 + 60 * (i - 9)) * kDegree;
      const float x = float(Cell.A * std::cos(t)), y = float(Cell.A * std::sin(t));
      CellFramePoints[i] = TVec3{x, y, 0};
      CellFramePoints[i + 3] = TVec3{x, y, Cell.C};
    }
    if (Cell.LatticeType == 6) {
      const double r = Cell.A / 1.73205;
      // The R points of the whole prism, 60 degrees apart at heights C/3 and 2C/3 in turn. The
      // first two, 15 and 16, are the drawn cell's own.
      for (int i = 0; i <= 5; ++i) {
        const double t = 60 * i * kDegree;
        const float z = i % 2 == 0 ? float(Cell.C / 3.0) : float(2 * Cell.C / 3.0);
        CellFramePoints[15 + i] = TVec3{float(r * std::cos(t)), float(r * std::sin(t)), z};
      }
      PointCount = 20;
    }
  }

  for (int k = 0; k < 12; ++k)
    Segments[First + k] = TSegment{CellEdgeFrom[k] + First - 1, CellEdgeTo[k] + First - 1, 0};
  SegmentCount = 12;
  if (HexagonalAxes) {
    SegmentCount = 23;
    // These five edges meet corner 1 or 5, on the prism's axis. They shrink to points instead of
    // being removed, so that the numbers of the other segments hold.
    if (Mode == 3)
      for (int k : {0, 3, 4, 7, 8}) Segments[First + k].ToPoint = Segments[First + k].FromPoint;
    for (int k = 0; k < 11; ++k)
      Segments[First + 12 + k] =
          TSegment{HexEdgeFrom[k] + First - 1, HexEdgeTo[k] + First - 1, Mode == 3 ? 0 : 1};
  }
}

void FillCellAtoms(int Node) {
  if (MotifCount == 0) return;
  NumberSpecies();
  TAtomImageCollection images(50, 10);
  const int first = Node == 0 ? 1 : Node;
  const int last = Node == 0 ? CellNodeCount : Node;
  for (int i = 1; i <= MotifCount; ++i) {
    const TVec3 pos = Motif[i].Pos;
    for (int n = first; n <= last; ++n) {
      TVec3 p;
      AddVec3(pos, CellNodes[n], p);
      if (!InsideCell(p)) continue;
      InsertImages(images, Byte(i), p);
      // A centring translation puts an atom on a far face (coordinate 1);
      // its copy on the near face belongs to the cell as well. Every motif
      // atom takes part, so that no face of the drawing stays empty.
      if (n > 8)
        for (int a = 1; a <= 3; ++a)
          if (pos[a] == 0.5f && p[a] == 1.0f) {
            // An atom at (0.5, 0.5, 0) moved by (0, 0.5, 0.5) lands on (0.5, 1, 0.5), and its copy
            // goes to (0.5, 0, 0.5). The exact comparison works because 0.5 + 0.5 is exact in
            // binary.
            TVec3 q = p;
            q[a] = 0;
            InsertImages(images, Byte(i), q);
          }
    }
  }
  // The images are sorted by x, so when there are too many, those with the largest x are dropped.
  CellAtomCount = std::min(images.Count, kMaxCellAtoms);
  for (int k = 1; k <= CellAtomCount; ++k) {
    const auto* image = static_cast<TAtomImage*>(images.At(k - 1));
    CellAtoms[k] = TCellAtom{image->Atom, image->Pos};
  }
  if (images.Count > kMaxCellAtoms && InGraphics)
    DrawStatusText("Za du\x94o atom\x8ew w kom\x8erce: pokazano pierwsze 100");
  images.Done();
}

void ProjectToScreen(int I) {
  const TVec3 p = Points3D[I];
  ScreenPositions[I].X = RoundScreen(double(DotVec3(Row(ViewMatrix, 1), p)) + ScreenOriginX);
  ScreenPositions[I].Y = RoundScreen(double(DotVec3(Row(ViewMatrix, 2), p)) + ScreenOriginY);
}

void DrawSegments(int First, int Last) {
  for (int s = First; s <= Last; ++s) {
    const TSegment& seg = Segments[s];
    SetSegmentStyle(seg.LineStyle);
    const TScreenPos a = ScreenPositions[seg.FromPoint], b = ScreenPositions[seg.ToPoint];
    // AuxEdges ends at 150 while Segments goes on to 250, so the bound must be tested before the
    // index.
    if (s <= 150 && AuxEdges[size_t(s)]) {
      const int saved_color = GetColor();
      SetColor(LightMagenta);
      Line(a.X, a.Y, b.X, b.Y);
      SetColor(saved_color);
    } else {
      Line(a.X, a.Y, b.X, b.Y);
    }
  }
  SetLineStyle(SolidLn, 0, NormWidth);
}

void DrawPartialSegment(int I, float Fraction) {
  const TSegment& seg = Segments[I];
  SetSegmentStyle(seg.LineStyle);
  const TScreenPos p1 = ScreenPositions[seg.FromPoint], p2 = ScreenPositions[seg.ToPoint];
  // A negative Fraction makes the offsets point back from the far end: from 100 to 200 with -0.25,
  // dx is -25 and the line runs from 175 to 200.
  const int dx = RoundScreen(double(p2.X - p1.X) * Fraction);
  const int dy = RoundScreen(double(p2.Y - p1.Y) * Fraction);
  if (Fraction > 0)
    Line(p1.X, p1.Y, p1.X + dx, p1.Y + dy);
  else
    Line(p2.X + dx, p2.Y + dy, p2.X, p2.Y);
  SetLineStyle(SolidLn, 0, NormWidth);
}

void DrawBalls(int First, int Last, int Radius) {
  SetFillStyle(SolidFill, GetColor());
  for (int i = First; i <= Last; ++i)
    PieSlice(ScreenPositions[i].X, ScreenPositions[i].Y, 0, 360, Radius);
}

void FitScale(int First, int Last, int Width, int Height, int& OriginX, int& OriginY,
              float& Scale) {
  int* origins[2] = {&OriginX, &OriginY};
  const int sizes[2] = {Width, Height};
  // Noted before anything is written, because the origins are both input and output.
  const bool free_origin[2] = {OriginX == 0, OriginY == 0};
  float scales[2] = {1, 1};
  float sums[2] = {0, 0};
  for (int r = 0; r < 2; ++r) {
    const TVec3 row = Row(ViewBasis, r + 1);
    float lo = 0, hi = 0;
    for (int i = First; i <= Last; ++i) {
      const float v = DotVec3(row, Points3D[i]);
      if (i == First || v < lo) lo = v;
      if (i == First || v > hi) hi = v;
    }
    if (free_origin[r]) {
      // A free axis uses the full spread: -1 to 3 in 400 pixels gives 100. A spread near zero
      // would divide by zero, so it gets a large scale that seldom limits the figure.
      scales[r] = hi - lo < 0.001f ? 1000.0f : float(sizes[r] / double(hi - lo));
      sums[r] = hi + lo;
    } else {
      const int o = *origins[r];
      // A fixed origin must leave room on each side separately: origin 100 of 400 with points from
      // -1 to 2 allows 150 and 100, and the smaller holds. A side without points gets a bound too
      // large to matter.
      const float s1 = hi > 0 ? float((sizes[r] - o) / double(hi)) : 100000.0f;
      const float s2 = lo < 0 ? float(o / std::fabs(double(lo))) : 100000.0f;
      scales[r] = std::min(s1, s2);
    }
  }
  Scale = scales[0] < scales[1] ? scales[0] : scales[1];
  for (int r = 0; r < 2; ++r)
    if (free_origin[r]) *origins[r] = int(RoundEven(sizes[r] - double(Scale) * sums[r])) / 2;
}

void FitView(int First, int Last) {
  const int x1 = 30, y1 = 51;
  const int x2 = int(RoundEven(0.57 * GraphMaxX)) - 30, y2 = GraphMaxY - 51;
  int ox = 0, oy = 0;
  float s = 0;
  FitScale(First, Last, x2 - x1, y2 - y1, ox, oy, s);
  ScreenOriginX = float(ox + x1);
  ScreenOriginY = float(oy + y1);
  DrawScale = s;
  // ViewBasis itself stays unscaled, so repeated fits do not multiply their scales.
  ScaleMat3(s, ViewBasis, ViewMatrix);
}
