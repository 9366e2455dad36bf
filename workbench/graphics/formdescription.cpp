// The stereogram: poles projected from the lower pole of the sphere into
// the primitive circle in the lower right panel, the crystal's x axis down
// the screen and y to the right; a circle marks an upper pole, a cross a
// lower one. The screen under each marker is kept, so that the poles can
// be drawn again for a turned form without touching the circle.
#include "workbench/graphics/formdescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "platform/graph/graph.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/polyhedron.h"

// clang-format off
const Array1Based<String<40>, kFormNameCount> FormNames = {{
    "Jedno\x91" "cian",  // 1
    "Dwu\x91" "cian",  // 2
    "Daszek",  // 3
    "Trapezoedr tetragonalny",  // 4
    "Trapezoedr trygonalny",  // 5
    "Trapezoedr heksagonalny",  // 6
    "S\x8fup jednosko\x91ny",  // 7
    "S\x8fup tetragonalny",  // 8
    "S\x8fup trygonalny",  // 9
    "S\x8fup heksagonalny",  // 10
    "S\x8fup dytetragonalny",  // 11
    "S\x8fup dytrygonalny",  // 12
    "S\x8fup dyheksagonalny",  // 13
    "Piramida rombowa",  // 14
    "Piramida  tetragonalna",  // 15
    "Piramida trygonalna",  // 16
    "Piramida heksagonalna",  // 17
    "Piramida dytetragonalna",  // 18
    "Piramida dytrygonalna",  // 19
    "Piramida dyheksagonalna",  // 20
    "Podw\x8ejna piramida rombowa",  // 21
    "Podw\x8ejna piramida tetragonalna",  // 22
    "Podw\x8ejna piramida trygonalna",  // 23
    "Podw\x8ejna piramida heksagonalna",  // 24
    "Podw\x8ejna piramida dytetragonalna",  // 25
    "Podw\x8ejna piramida dytrygonalna",  // 26
    "Podw\x8ejna piramida dyheksagonalna",  // 27
    "Czworo\x91" "cian rombowy",  // 28
    "Czworo\x91" "cian tetragonalny",  // 29
    "Skalenoedr tetragonalny",  // 30
    "Skalenoedr dytrygonalny",  // 31
    "Romboedr",  // 32
    "Czworo\x91" "cian regularny",  // 33
    "Sze\x91" "cian",  // 34
    "O\x91mio\x91" "cian",  // 35
    "Dwunasto\x91" "cian rombowy",  // 36
    "Dwunasto\x91" "cian pentagonalny",  // 37
    "Dwunasto\x91" "cian deltoidowy",  // 38
    "Czworo\x91" "cian  piramidalny",  // 39
    "Dwunasto\x91" "cian tetraedryczno-pentagonalny",  // 40
    "Dwunasto\x91" "cian pentagonalny podw\x8ejny",  // 41
    "Czworo\x91" "cian posz\x8estny",  // 42
    "Dwudziestocztero\x91" "cian pentagonalny",  // 43
    "Sze\x91" "cian piramidalny",  // 44
    "Dwudziestocztero\x91" "cian deltoidowy",  // 45
    "O\x91mio\x91" "cian piramidalny",  // 46
    "Czterdziestoo\x91mio\x91" "cian",  // 47
    "Sfenoid",  // 48
    "Trzydziesto\x91" "cian rombowy",  // 49
    "Ikosaedr",  // 50
    "Dwunasto\x91" "cian pentagonalny regularny",  // 51
    "Ikosaedr potr\x8ejny",  // 52
    "Sze\x91\x90" "dziesi\x8d" "cio\x91" "cian deltoidowy",  // 53
    "Dwunasto\x91" "cian piramidalny",  // 54
    "Sze\x91\x90" "dziesi\x8d" "cio\x91" "cian pentagonalny",  // 55
}};

// Rows by point group, columns by index kind (ClassifyFormIndices).
const Array1Based<Array1Based<Byte, 7>, 34> FormNameIndex = {{
    {{ 1,  1,  1,  1,  1,  1,  1}},  // 1      1
    {{ 2,  2,  2,  2,  2,  2,  2}},  // 2     -1
    {{48, 48,  2, 48,  2,  1,  2}},  // 3      2
    {{ 3,  3,  1,  3,  1,  2,  1}},  // 4      m
    {{ 7,  7,  2,  7,  2,  2,  2}},  // 5    2/m
    {{28,  7,  7,  7,  2,  2,  2}},  // 6    222
    {{14,  3,  3,  7,  2,  2,  1}},  // 7    mm2
    {{21,  7,  7,  7,  2,  2,  2}},  // 8    mmm
    {{15, 15, 15,  8,  8,  8,  1}},  // 9      4
    {{29, 29, 29,  8,  8,  8,  2}},  // 10    -4
    {{22, 22, 22,  8,  8,  8,  2}},  // 11   4/m
    {{ 4, 22, 22, 11,  8,  8,  2}},  // 12   422
    {{18, 15, 15, 11,  8,  8,  1}},  // 13   4mm
    {{30, 29, 22, 11,  8,  8,  2}},  // 14  -42m
    {{25, 22, 22, 11,  8,  8,  2}},  // 15 4/mmm
    {{16, 16, 16,  9,  9,  9,  1}},  // 16     3
    {{32, 32, 32, 10, 10, 10,  2}},  // 17    -3
    {{ 5, 32, 23, 12, 10,  9,  2}},  // 18    32
    {{19, 16, 17, 12,  9, 10,  1}},  // 19    3m
    {{31, 32, 24, 13, 10, 10,  2}},  // 20   -3m
    {{17, 17, 17, 10, 10, 10,  1}},  // 21     6
    {{23, 23, 23,  9,  9,  9,  2}},  // 22    -6
    {{24, 24, 24, 10, 10, 10,  2}},  // 23   6/m
    {{ 6, 24, 24, 13, 10, 10,  2}},  // 24   622
    {{20, 17, 17, 13, 10, 10,  1}},  // 25   6mm
    {{26, 23, 24, 12,  9, 10,  2}},  // 26  -6m2
    {{27, 24, 24, 13, 10, 10,  2}},  // 27 6/mmm
    {{40, 38, 39, 37, 33, 36, 34}},  // 28    23
    {{41, 46, 45, 37, 35, 36, 34}},  // 29   m-3
    {{43, 46, 45, 44, 35, 36, 34}},  // 30   432
    {{42, 38, 39, 44, 33, 36, 34}},  // 31  -43m
    {{47, 46, 45, 44, 35, 36, 34}},  // 32  m-3m
    {{49, 50, 51, 52, 53, 54, 55}},  // 33   235
    {{49, 50, 51, 52, 53, 54, 55}},  // 34  m-3-5
}};
// clang-format on

Array1Based<void*, kMaxPoles> PoleImages;
// Upper left corners of the saved boxes, not the pole centres; the next Mode 1 call puts the
// images back at these places.
Array1Based<TScreenPos, kMaxPoles> PolePositions;
Array1Based<bool, kMaxPoles> PoleUpper;
// True once a buffer holds real screen contents; an allocated buffer alone has nothing fit to put
// back.
Array1Based<bool, kMaxPoles> PoleSaved;

namespace {

constexpr int kRadius = 100;  // of the primitive circle
constexpr int kMarker = 5;    // half the side of a pole's box

int RoundScreen(double v) { return int(RoundEven(v)); }

// Exchanges a and b when a < b.
void OrderPair(int& a, int& b) {
  if (a < b) std::swap(a, b);
}

// Returns a column of FormNameIndex, as do the other classifiers. Later tests overrule earlier
// ones, and signs play no part: (0, 1, 1) gives 2, (1, 0, 0) gives 5 and (0, 0, 1) gives 7. In the
// row of group 8, (1, 1, 1) is kind 1 and so name 21.
int ClassifyLowSymmetry(int h, int k, int l) {
  if (h * k * l != 0) return 1;
  int kind = 0;
  if (k * l != 0) kind = 2;
  if (h * l != 0) kind = 3;
  if (h * k != 0) kind = 4;
  if (k == 0 && l == 0) kind = 5;
  if (h == 0 && l == 0) kind = 6;
  if (h == 0 && k == 0) kind = 7;
  return kind;
}

int ClassifyTetragonal(int h, int k, int l) {
  h = std::abs(h);
  k = std::abs(k);
  l = std::abs(l);
  // Signs and the order of h and k do not change the kind here. Putting the larger first lets h *
  // l alone catch both h0l and 0kl: (0, -2, 1) becomes (2, 0, 1), kind 3.
  OrderPair(h, k);
  if (h * k * l != 0) return h != k ? 1 : 2;
  int kind = 0;
  if (h * l != 0) kind = 3;
  if (h * k != 0) kind = h != k ? 4 : 5;
  if (k == 0 && l == 0) kind = 6;
  if (h == 0 && k == 0) kind = 7;
  return kind;
}

// On h, k of the three-index symbol, i = -(h + k).
int ClassifyHexagonal(int h, int k, int l) {
  // Must come first, since the h * k == 0 test at the end would otherwise claim the basal face.
  if (h == 0 && k == 0) return 7;
  int kind = 0;
  if (h * k != 0) {
    // True when two of h, k and i are equal: (2, -1, 0) has i = -1, equal to k, and gives 6.
    if (h == k || h + k == -k || h + k == -h)
      kind = l == 0 ? 6 : 3;
    else
      kind = l == 0 ? 4 : 1;
  }
  // One of h, k, i is zero. This overrules the branch above, which had given (1, -1, 0) kind 4;
  // with i = 0 it becomes 5.
  if (h * k == 0 || h + k == 0) kind = l == 0 ? 5 : 2;
  return kind;
}

int ClassifyCubic(int h, int k, int l) {
  h = std::abs(h);
  k = std::abs(k);
  l = std::abs(l);
  // Three exchanges sort the indices into h >= k >= l, so the tests below need to look at
  // neighbours only. (1, 2, 1) becomes (2, 1, 1), kind 3, while (2, 2, 1) is kind 2.
  OrderPair(h, k);
  OrderPair(k, l);
  OrderPair(h, k);
  int kind = 0;
  if (h * k * l != 0) {
    if (h != k && k != l) kind = 1;
    if (h == k && h > l) kind = 2;
    if (k == l && k < h) kind = 3;
    if (h == k && k == l) kind = 5;
  } else {
    // After sorting, a zero index is l at least. (2, 1, 0) gives 4 and (1, 1, 0) gives 6; (1, 0,
    // 0) gives 4 at first, then the next line makes it 7.
    kind = h != k ? 4 : 6;
    if (k == 0 && l == 0) kind = 7;
  }
  return kind;
}

// Looks only at which indices are zero, not at their sizes or signs, so (1, 1, 1) and (3, 2, 1)
// are both kind 7.
int ClassifyIcosahedral(int h, int k, int l) {
  const bool x = h != 0, y = k != 0, z = l != 0;
  if (x && !y && !z) return 1;
  if (!x && y && !z) return 2;
  if (!x && !y && z) return 3;
  if (x && y && !z) return 4;
  if (!x && y && z) return 5;
  if (x && !y && z) return 6;
  return 7;
}

// The traces of the cubic mirror planes: two diameters, two diagonals and
// the eight arcs of the {110} great circles from the rim to a diagonal.
void DrawCubicTraces(int cx, int cy) {
  Line(cx - kRadius, cy, cx + kRadius, cy);
  Line(cx, cy - kRadius, cx, cy + kRadius);
  const int d = RoundScreen(0.7071 * kRadius);
  Line(cx - d, cy - d, cx + d, cy + d);
  Line(cx - d, cy + d, cx + d, cy - d);
  // The arc starts on the rim, at 0 across and 100 along, and advances by 10 degrees a step. At t
  // = 9 the height is 0.7071 and r is 100 / 1.7071 = 58.6, so it ends 41 pixels from the centre on
  // a diameter.
  int a = 0, b = kRadius;
  for (int t = 1; t <= 9; ++t) {
    const double angle = t * std::numbers::pi / 18;
    const double z = 0.7071 * std::sin(angle);
    const double r = kRadius / (std::abs(z) + 1);
    const int v = RoundScreen(r * z);
    const int w = RoundScreen(r * std::cos(angle));
    for (int sx : {1, -1})
      for (int sy : {1, -1}) {
        // Swapping the coordinates in the second line and running through both signs turns one
        // computed arc into eight.
        Line(cx + sx * a, cy + sy * b, cx + sx * v, cy + sy * w);
        Line(cx + sx * b, cy + sy * a, cx + sx * w, cy + sy * v);
      }
    a = v;
    b = w;
  }
}

}  // namespace

void AllocatePoleImages() {
  // The boxes saved later are 11 pixels square; this size covers 12, since both corners count.
  // FreePoleImages must work out the same size.
  const unsigned size = ImageSize(0, 0, 2 * kMarker + 1, 2 * kMarker + 1);
  for (int f = 1; f <= kMaxPoles; ++f) {
    // Buffers already held are kept, so a repeated call leaks nothing; the flags are cleared
    // either way, which forgets the old contents.
    if (PoleImages[f] == nullptr) GetMem(PoleImages[f], size);
    PoleSaved[f] = false;
  }
}

void FreePoleImages() {
  const unsigned size = ImageSize(0, 0, 2 * kMarker + 1, 2 * kMarker + 1);
  for (int f = 1; f <= kMaxPoles; ++f) {
    FreeMem(PoleImages[f], size);
    // A null pointer lets DrawStereogram go on without saving and lets the next allocation start
    // afresh.
    PoleImages[f] = nullptr;
  }
}

void DrawFormCounts(int X, int Y, int vertex_count, int edge_count, int face_count) {
  const auto line = [](std::string_view label, int n) {
    std::string number = std::to_string(n);
    // Pads to three places, so 8 becomes two blanks and the digit. Longer numbers are kept whole.
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    return std::string(label) + number;
  };
  OutTextFont(X, Y, line("Liczba wierzcho\x8fk\x8ew: ", vertex_count));
  OutTextFont(X, Y + 20,
              line("Liczba kraw\x8d"
                   "dzi:     ",
                   edge_count));
  OutTextFont(X, Y + 40,
              line("Liczba \x91"
                   "cian:        ",
                   face_count));
}

// The result is the column of FormNameIndex for the row Group, so the classifier has to follow the
// system whose columns that row uses.
int ClassifyFormIndices(TIndexTriple HKL, Byte Group) {
  const int h = HKL.h, k = HKL.k, l = HKL.l;
  switch (CrystalSystem) {
    case csTetragonal:
      return ClassifyTetragonal(h, k, l);
    case csTrigonal:
    case csHexagonal:
      return ClassifyHexagonal(h, k, l);
    case csCubic:
      // Groups 33 and 34 are icosahedral but share the cubic system, so the group number tells
      // them apart.
      return Group >= 33 ? ClassifyIcosahedral(h, k, l) : ClassifyCubic(h, k, l);
    default:
      return ClassifyLowSymmetry(h, k, l);
  }
}

// Mode 0 draws the circle and the poles as they stand; Mode 1 leaves the circle, puts back what
// lay under the old markers and draws the poles turned by M. The work goes in three passes:
// restore, save, draw. Were each marker drawn right after its save, a neighbouring box could
// capture it and bring it back on the next turn.
void DrawStereogram(Byte Mode, Byte Group, const TMat3& M) {
  const int colour = GetColor();
  const int cx = GraphMaxX - 135, cy = GraphMaxY - 130;
  SetColor(LightCyan);
  if (Mode == 0) {
    Circle(cx, cy, kRadius);
    // Group numbers from 28 on are the cubic and icosahedral ones.
    if (Group > 27) DrawCubicTraces(cx, cy);
  }
  SetColor(Yellow);
  SetLineStyle(SolidLn, 0, NormWidth);
  // The pole arrays hold kMaxPoles entries, so further faces get no marker.
  const int poles = std::min<int>(FaceCount, kMaxPoles);
  // A pole whose image was never saved (the form was built without the
  // stereogram) has nothing to put back.
  if (Mode == 1)
    for (int f = 1; f <= poles; ++f)
      if (FaceEdgeCounts[f] > 0 && PoleImages[f] && PoleSaved[f])
        PutImage(PolePositions[f].X, PolePositions[f].Y, PoleImages[f], CopyPut);
  Array1Based<TScreenPos, kMaxPoles> centres;
  for (int f = 1; f <= poles; ++f) {
    // A face without edges does not appear on the form, so it has no pole either.
    if (FaceEdgeCounts[f] == 0) continue;
    TVec3 p = Faces[f].Normal;
    if (Mode == 1) MulMat3Vec3(M, p, p);
    // Stereographic projection of a unit normal. (0, 0, 1) falls on the centre and (1, 0, 0) on
    // the rim, 100 pixels below it; (0.577, 0.577, 0.577) gives r = 63.4 and lies 37 pixels right
    // and 37 down. The absolute value folds lower poles into the same circle.
    const double r = kRadius / (std::abs(p.Z) + 1.0);
    const int x = cx + RoundScreen(r * p.Y), y = cy + RoundScreen(r * p.X);
    centres[f] = TScreenPos{x, y};
    PolePositions[f] = TScreenPos{x - kMarker, y - kMarker};
    // A pole exactly on the rim counts as upper and gets a circle.
    PoleUpper[f] = p.Z >= 0;
    if (PoleImages[f]) {
      // Replaces the image put back above, so each buffer matches the position just stored.
      GetImage(x - kMarker, y - kMarker, x + kMarker, y + kMarker, PoleImages[f]);
      PoleSaved[f] = true;
    }
  }
  for (int f = 1; f <= poles; ++f) {
    if (FaceEdgeCounts[f] == 0) continue;
    const int x = centres[f].X, y = centres[f].Y;
    if (PoleUpper[f]) {
      Circle(x, y, kMarker);
    } else {
      Line(x - kMarker, y - kMarker, x + kMarker, y + kMarker);
      Line(x - kMarker, y + kMarker, x + kMarker, y - kMarker);
    }
  }
  // The caller's colour comes back, but the line style stays solid and thin.
  SetColor(colour);
}
