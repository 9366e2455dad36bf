// The lessons' model: fixed points and connections that the lessons address
// by number. The layout (which lesson uses which range) is described in
// data/MODEL.md; keep the two in step.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/lessons/lessondata.h"

namespace lessondata {
namespace {

// Line styles, thicknesses and colours of the graphics library.
constexpr int kSolid = 0, kNormal = 1, kThick = 3;
constexpr int kCyan = 3, kLightGrey = 7, kLightBlue = 9, kLightCyan = 11, kLightRed = 12,
              kYellow = 14;

class Model {
 public:
  // Appends point number `n`; the numbers must come in order.
  void P(int n, double x, double y, double z) {
    Expect(n == int(points_.size()) + 1, "point", n);
    points_.push_back({x, y, z});
  }
  void C(int n, int from, int to, int style, int thickness, int color) {
    Expect(n == int(connections_.size()) + 1, "connection", n);
    connections_.push_back({from, to, style, thickness, color});
  }
  int NextPoint() const { return int(points_.size()) + 1; }
  int NextConnection() const { return int(connections_.size()) + 1; }
  std::vector<Point> points_;
  std::vector<Connection> connections_;

 private:
  static void Expect(bool ok, const char* what, int n) {
    if (!ok) {
      std::fprintf(stderr, "model %s %d out of order\n", what, n);
      std::abort();
    }
  }
};

// Axes and tips 1..19, connections 1..15: the origin, the three axes from
// -1.5 to 1.5 with their positive tips 2, 4, 6, and a four-barbed head at
// each tip. Barbs 4-5, 10-11 and 14-15 lie in the planes that show best in
// the cell scenes, which draw only those.
void AddAxes(Model& m) {
  const double tip = 1.5, base = 1.35, w = 0.05;
  m.P(1, 0, 0, 0);
  m.P(2, tip, 0, 0);
  m.P(3, -tip, 0, 0);
  m.P(4, 0, tip, 0);
  m.P(5, 0, -tip, 0);
  m.P(6, 0, 0, tip);
  m.P(7, 0, 0, -tip);
  m.P(8, base, 0, w);
  m.P(9, base, 0, -w);
  m.P(10, base, w, 0);
  m.P(11, base, -w, 0);
  m.P(12, w, base, 0);
  m.P(13, -w, base, 0);
  m.P(14, 0, base, w);
  m.P(15, 0, base, -w);
  m.P(16, w, 0, base);
  m.P(17, -w, 0, base);
  m.P(18, 0, w, base);
  m.P(19, 0, -w, base);
  m.C(1, 3, 2, kSolid, kNormal, kCyan);
  m.C(2, 5, 4, kSolid, kNormal, kCyan);
  m.C(3, 7, 6, kSolid, kNormal, kCyan);
  for (int i = 0; i < 4; ++i) m.C(4 + i, 2, 8 + i, kSolid, kNormal, kCyan);
  for (int i = 0; i < 4; ++i) m.C(8 + i, 4, 12 + i, kSolid, kNormal, kCyan);
  for (int i = 0; i < 4; ++i) m.C(12 + i, 6, 16 + i, kSolid, kNormal, kCyan);
}

// Construction cell 20..27, connections 16..27: a cube of edge 1 about the
// origin, ordered so that (20 + 26) / 2, (20 + 25) / 2 and (20 + 24) / 2 are
// the half edges along x, y and z.
void AddConstructionCell(Model& m) {
  const double s = 0.5;
  const double corners[8][3] = {{s, s, s},   {-s, -s, -s}, {-s, s, s},  {s, -s, s},
                                {-s, -s, s}, {-s, s, -s},  {s, -s, -s}, {s, s, -s}};
  for (int i = 0; i < 8; ++i) m.P(20 + i, corners[i][0], corners[i][1], corners[i][2]);
  int n = 16;
  for (int i = 0; i < 8; ++i) {
    for (int j = i + 1; j < 8; ++j) {
      int differ = 0;
      for (int k = 0; k < 3; ++k) differ += corners[i][k] != corners[j][k];
      if (differ == 1) m.C(n++, 20 + i, 20 + j, kSolid, kNormal, kYellow);
    }
  }
}

// Symmetry scenes 28..116, connections 28..64.
void AddSymmetryScenes(Model& m) {
  // Extent of the element scenes and the vertical axis 32..33.
  m.P(28, 1.5, 0, 0);
  m.P(29, -1.5, 0, 0);
  m.P(30, 0, 1.5, 0);
  m.P(31, 0, -1.5, 0);
  m.P(32, 0, 0, -2.2);
  m.P(33, 0, 0, 2.2);
  // Motif bases: 34 above the upper plates (its image by the centre lies
  // below the lower one), 35 between the plates of the axis scenes.
  m.P(34, 0.6, 0.7, 1.7);
  m.P(35, 0.7, -0.6, -0.2);
  // Horizontal plates, corners in order with the back corner first, then
  // the centre: 36..40 upper plate of the rotation axes, 41..45 lower plate
  // of all axis scenes, 46..50 upper plate of the centre and inversion axes.
  auto plate = [&](int first, double half, double z) {
    m.P(first, -half, -half, z);
    m.P(first + 1, half, -half, z);
    m.P(first + 2, half, half, z);
    m.P(first + 3, -half, half, z);
    m.P(first + 4, 0, 0, z);
  };
  plate(36, 0.9, 0.9);
  plate(41, 1.0, -1.0);
  plate(46, 1.0, 1.0);
  // Mirror scene: base of the second motif, the mirror z = 0 and the feet
  // of the two motifs on it.
  m.P(51, -0.5, -0.8, -1.2);
  m.P(52, -1.2, -1.2, 0);
  m.P(53, 1.2, -1.2, 0);
  m.P(54, 1.2, 1.2, 0);
  m.P(55, -1.2, 1.2, 0);
  m.P(56, 0.6, 0.7, 0);
  m.P(57, -0.5, -0.8, 0);
  // Screw axes: two motifs one translation t = 2 apart, the arrow of t
  // (head 60, tail 61) and the marks of the translations 62, 63.
  m.P(58, 0.8, 0, 0.5);
  m.P(59, 0.8, 0, -1.5);
  m.P(60, 0, 0, 1);
  m.P(61, 0, 0, -1);
  m.P(62, 0, 0, 2);
  m.P(63, 0, 0, -2);
  // Glide scenes: the cell of edge 2 (64 origin, 65 a, 66 b, 68 c) and the
  // axes beyond it (72..74) and behind it (75..77).
  const double e = 2;
  m.P(64, 0, 0, 0);
  m.P(65, e, 0, 0);
  m.P(66, 0, e, 0);
  m.P(67, e, e, 0);
  m.P(68, 0, 0, e);
  m.P(69, e, 0, e);
  m.P(70, 0, e, e);
  m.P(71, e, e, e);
  m.P(72, e + 0.6, 0, 0);
  m.P(73, 0, e + 0.6, 0);
  m.P(74, 0, 0, e + 0.6);
  m.P(75, -0.5, 0, 0);
  m.P(76, 0, -0.5, 0);
  m.P(77, 0, 0, -0.5);
  // Glide planes through the origin: a in y = 0, b and n in z = 0 (for n
  // the lesson moves the x of 84 and 85 to 3.3), c in y = 0 reaching far up
  // (the c scene enlarges the view three times), d in x = y.
  const double lo = -0.3, hi = 2.3;
  m.P(78, lo, 0, lo);
  m.P(79, hi, 0, lo);
  m.P(80, hi, 0, hi);
  m.P(81, lo, 0, hi);
  m.P(82, lo, lo, 0);
  m.P(83, lo, hi, 0);
  m.P(84, hi, hi, 0);
  m.P(85, hi, lo, 0);
  m.P(86, -1, 0, -2.4);
  m.P(87, 3, 0, -2.4);
  m.P(88, 3, 0, 7);
  m.P(89, -1, 0, 7);
  m.P(90, lo, lo, lo);
  m.P(91, hi, hi, lo);
  m.P(92, hi, hi, hi);
  m.P(93, lo, lo, hi);
  // Glide vectors t of the kinds a, b, c, n, d (point 3 kind + 91) with the
  // ends of their two barbs.
  const double back = 0.15, w = 0.06;
  const double t[5][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0.5, 0.5, 0}};
  for (int kind = 1; kind <= 5; ++kind) {
    const double* v = t[kind - 1];
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    double b[3];
    for (int k = 0; k < 3; ++k) b[k] = v[k] - back * v[k] / length;
    const int first = 3 * kind + 91;
    m.P(first, v[0], v[1], v[2]);
    if (kind == 3) {  // vertical: barbs across y
      m.P(first + 1, b[0], w, b[2]);
      m.P(first + 2, b[0], -w, b[2]);
    } else {  // horizontal: barbs across z
      m.P(first + 1, b[0], b[1], w);
      m.P(first + 2, b[0], b[1], -w);
    }
  }
  // Motif bases of the glide scenes, two per kind, one apart.
  m.P(109, 0.2, 0.5, 0.6);
  m.P(110, 0.2, 0.5, 1.6);
  m.P(111, 0.5, 0.2, 0.5);
  m.P(112, 1.5, 0.2, 0.5);
  m.P(113, 0.5, 0.5, 0.2);
  m.P(114, 1.5, 0.5, 0.2);
  m.P(115, 0.8, 0.2, 0.5);
  m.P(116, 0.8, 0.2, 1.5);

  // Connections 28, 29, 31 are spare lines of the scene extent; 30 is the
  // screw axis.
  m.C(28, 32, 33, kSolid, kNormal, kLightCyan);
  m.C(29, 29, 28, kSolid, kNormal, kLightGrey);
  m.C(30, 32, 33, kSolid, kThick, kLightBlue);
  m.C(31, 31, 30, kSolid, kNormal, kLightGrey);
  // 32..49: the glide cell, its edges a, b, c from the origin thick.
  const int edges[12][2] = {{64, 65}, {64, 66}, {64, 68}, {65, 67}, {65, 69}, {66, 67},
                            {66, 70}, {68, 69}, {68, 70}, {67, 71}, {69, 71}, {70, 71}};
  for (int i = 0; i < 12; ++i)
    m.C(32 + i, edges[i][0], edges[i][1], kSolid, i < 3 ? kThick : kNormal,
        i < 3 ? kLightRed : kLightGrey);
  m.C(44, 65, 72, kSolid, kNormal, kLightRed);
  m.C(45, 66, 73, kSolid, kNormal, kLightRed);
  m.C(46, 68, 74, kSolid, kNormal, kLightRed);
  m.C(47, 64, 75, kSolid, kNormal, kLightRed);
  m.C(48, 64, 76, kSolid, kNormal, kLightRed);
  m.C(49, 64, 77, kSolid, kNormal, kLightRed);
  // 50..64: shaft and barbs of each glide vector (3 kind + 47 .. + 49).
  for (int kind = 1; kind <= 5; ++kind) {
    const int v = 3 * kind + 91, c = 3 * kind + 47;
    m.C(c, 64, v, kSolid, kThick, kYellow);
    m.C(c + 1, v, v + 1, kSolid, kNormal, kYellow);
    m.C(c + 2, v, v + 2, kSolid, kNormal, kYellow);
  }
}

// Indexing cell block 117..143, connections 65..101: the 27 nodes of the
// 2 x 2 x 2 cells about the origin, node (x, y, z) (each -1..1) being
// 117 + 9 (x + 1) + 3 (y + 1) + (z + 1); 139, 133 and 131 are the edge ends
// a, b, c. Lines run back to front: the back layer, the back halves of the
// lines along x, the middle layer, the front halves, the front layer.
int BlockNode(int x, int y, int z) { return 117 + 9 * (x + 1) + 3 * (y + 1) + (z + 1); }

void AddIndexingBlock(Model& m) {
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) m.P(BlockNode(x, y, z), x, y, z);
  auto layer = [&](int x) {
    for (int z = -1; z <= 1; ++z)
      m.C(m.NextConnection(), BlockNode(x, -1, z), BlockNode(x, 1, z), kSolid, kNormal, kLightGrey);
    for (int y = -1; y <= 1; ++y)
      m.C(m.NextConnection(), BlockNode(x, y, -1), BlockNode(x, y, 1), kSolid, kNormal, kLightGrey);
  };
  auto halves = [&](int x) {
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z)
        m.C(m.NextConnection(), BlockNode(x, y, z), BlockNode(x + 1, y, z), kSolid, kNormal,
            kLightGrey);
  };
  layer(-1);   // 65..70
  halves(-1);  // 71..79, 75 on the x axis
  layer(0);    // 80..85
  halves(0);   // 86..94, 90 on the x axis
  layer(1);    // 95..100
  // 101: the back half of the x axis again, drawn over a plane with h < 0.
  m.C(101, BlockNode(-1, 0, 0), BlockNode(0, 0, 0), kSolid, kNormal, kLightGrey);
}

// Direction block 144..207 and its axes 208..219, connections 102..190: the
// 64 nodes at 0..3, node (x, y, z) being 144 + 16 x + 4 y + z; per layer x
// first the lines along x from the layer before, then the layer's lines
// along y and z. Each axis has its tip (208, 212, 216), a label point and
// two barbs; the lesson moves them with the block.
int DirectionNode(int x, int y, int z) { return 144 + 16 * x + 4 * y + z; }

void AddDirectionBlock(Model& m) {
  for (int x = 0; x <= 3; ++x)
    for (int y = 0; y <= 3; ++y)
      for (int z = 0; z <= 3; ++z) m.P(DirectionNode(x, y, z), x, y, z);
  const double tip = 1, label = 1.25, base = 0.8, w = 0.07;
  m.P(208, tip, 0, 0);
  m.P(209, label, 0, 0);
  m.P(210, base, 0, w);
  m.P(211, base, 0, -w);
  m.P(212, 0, tip, 0);
  m.P(213, 0, label, 0);
  m.P(214, 0, base, w);
  m.P(215, 0, base, -w);
  m.P(216, 0, 0, tip);
  m.P(217, 0, 0, label);
  m.P(218, 0, w, base);
  m.P(219, 0, -w, base);
  for (int x = 0; x <= 3; ++x) {
    if (x > 0) {
      for (int y = 0; y <= 3; ++y)
        for (int z = 0; z <= 3; ++z)
          m.C(m.NextConnection(), DirectionNode(x - 1, y, z), DirectionNode(x, y, z), kSolid,
              kNormal, kLightGrey);
    }
    for (int y = 0; y <= 3; ++y)
      m.C(m.NextConnection(), DirectionNode(x, y, 0), DirectionNode(x, y, 3), kSolid, kNormal,
          kLightGrey);
    for (int z = 0; z <= 3; ++z)
      m.C(m.NextConnection(), DirectionNode(x, 0, z), DirectionNode(x, 3, z), kSolid, kNormal,
          kLightGrey);
  }
  for (int tip_point : {208, 212, 216}) {
    m.C(m.NextConnection(), tip_point, tip_point + 2, kSolid, kNormal, kYellow);
    m.C(m.NextConnection(), tip_point, tip_point + 3, kSolid, kNormal, kYellow);
    m.C(m.NextConnection(), tip_point + 2, tip_point + 3, kSolid, kNormal, kYellow);
  }
}

Model BuildModel() {
  Model m;
  AddAxes(m);
  AddConstructionCell(m);
  AddSymmetryScenes(m);
  AddIndexingBlock(m);
  AddDirectionBlock(m);
  return m;
}

std::string FormatNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%10.4f", v == 0 ? 0.0 : v);
  return buffer;
}

}  // namespace

std::vector<Point> ModelPoints() { return BuildModel().points_; }
std::vector<Connection> ModelConnections() { return BuildModel().connections_; }

std::string ModelPointsText() {
  std::string text;
  for (const Point& p : ModelPoints())
    text += FormatNumber(p.x) + FormatNumber(p.y) + FormatNumber(p.z) + "\r\n";
  return text;
}

std::string ModelConnectionsText() {
  std::string text;
  for (const Connection& c : ModelConnections()) {
    char line[64];
    std::snprintf(line, sizeof line, "%5d%5d%3d%3d%4d\r\n", c.from, c.to, c.style, c.thickness,
                  c.color);
    text += line;
  }
  return text;
}

}  // namespace lessondata
