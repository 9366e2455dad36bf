// Set-up, state, palette, viewports, lines, curves, fills and images.
#include "platform/graph/graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

#include "platform/graph/egavga_driver.inc"
#include "platform/graph/graph_internal.h"
#include "platform/pc/pc.h"
#include "platform/rtl/rtl.h"

namespace graph_internal {

// The static local is built on the first call and lives until the program ends. Drawing calls,
// settings and registrations in this code all reach the same object through here, so a change made
// by one call is seen by the next.
State& S() {
  static State state;
  return state;
}

// Bitwise reflected CRC-32: the register starts as all ones and is inverted at the end, so empty
// input gives 0. No table is needed, at the price of eight steps a byte.
uint32_t Crc32(const uint8_t* data, std::size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Built byte by byte, low byte first, so p needs no alignment and the host's byte order does not
// matter: 0x15 0x01 gives 0x0115.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Gate for calls that touch the pixels: when graphics is closed it records grNoInitGraph and the
// caller returns. When open it leaves an earlier unread error in place.
bool Ready() {
  State& s = S();
  if (!s.open) {
    s.result = grNoInitGraph;
    return false;
  }
  return true;
}

void Done() { pc::MarkVideoDirty(); }

// Drops the registered driver and the font images. An open screen stays open, but the next
// InitGraph has to find its driver file on disk again unless a driver is registered first.
void ForgetRegistrations() {
  State& s = S();
  s.driver_registered = false;
  s.driver_image.clear();
  s.driver_name.clear();
  for (auto& f : s.fonts) f.clear();
}

// Clip rectangle in screen coordinates.
void ClipRect(int& x1, int& y1, int& x2, int& y2) {
  State& s = S();
  x1 = 0;
  y1 = 0;
  x2 = s.width - 1;
  y2 = s.height - 1;
  // The viewport can only narrow the screen rectangle, never widen it. The bounds are inclusive on
  // both sides.
  if (s.view.Clip) {
    x1 = std::max(x1, s.view.X1);
    y1 = std::max(y1, s.view.Y1);
    x2 = std::min(x2, s.view.X2);
    y2 = std::min(y2, s.view.Y2);
  }
}

// Takes a snapshot of the clip rectangle and viewport origin, so a Painter made before a viewport
// change keeps the old ones. pix is null while graphics is closed, which is why callers check
// Ready first. The origin applies even when clipping is off.
Painter::Painter() {
  State& s = S();
  pix = s.open ? pc::TheMachine().video.pixels.data() : nullptr;
  stride = s.width;
  ClipRect(cx1, cy1, cx2, cy2);
  ox = s.view.X1;
  oy = s.view.Y1;
}

// Starts one XOR operation with a stamp number of its own. Cells left by earlier operations hold
// other numbers, so the array need not be cleared for each line.
void Painter::BeginXor() {
  State& s = S();
  xor_mode = true;
  if (s.stamps.size() != std::size_t(s.width) * s.height)
    s.stamps.assign(std::size_t(s.width) * s.height, 0);
  // When the counter wraps to 0, old cells could match new stamps again, so the array is cleared
  // and counting restarts at 1. Zero stays reserved for cells not yet stamped.
  if (++s.stamp == 0) {
    std::fill(s.stamps.begin(), s.stamps.end(), 0);
    s.stamp = 1;
  }
  stamps = s.stamps.data();
  stamp = s.stamp;
}

}  // namespace graph_internal

using namespace graph_internal;

namespace {

// Indexed by line style, for the styles below UserBitLn. Bit 15 is the first point: 0xCCCC draws
// two points and skips two, 0xF8F8 draws five and skips three.
constexpr std::array<uint16_t, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Indexed by fill style below UserFill, so the order must match the style numbers. Each byte is
// one row of an 8 by 8 tile, with bit 7 as its leftmost pixel.
constexpr FillPatternType kFillPatterns[12] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // slashes
    {0x81, 0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03},  // back slashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light back slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

// --- Driver images ---
constexpr std::size_t kDriverHeader = 21;  // up to and with the mode count
// ParseDriver uses the first six bytes of a record: driver, mode, then width and height as 16-bit
// values.
constexpr std::size_t kModeRecord = 8;

struct DriverMode {
  int driver, mode, width, height;
};

// Validates a driver image; fills name and modes. Returns grOk or an error code.
int ParseDriver(const uint8_t* p, std::size_t size, std::string& name,
                std::vector<DriverMode>& modes) {
  // The smallest image is a header with no modes plus a four-byte checksum, 25 bytes. Checking
  // that first keeps the fixed header reads below inside the buffer.
  if (p == nullptr || size < kDriverHeader + 4) return grInvalidDriver;
  if (std::memcmp(p, "VORDBGI\x1a", 8) != 0) return grInvalidDriver;
  if (Le16(p + 8) != 1) return grInvalidVersion;
  std::size_t total = Le16(p + 10);
  std::size_t count = p[20];
  // The stated length must agree with the mode count: one mode gives 21 + 8 + 4 = 33. Bytes after
  // that length are tolerated, but a buffer shorter than it is refused before the checksum reads
  // that far.
  if (total > size || total != kDriverHeader + count * kModeRecord + 4) return grInvalidDriver;
  // The checksum is the last four bytes and covers everything before them.
  if (Crc32(p, total - 4) != Le32(p + total - 4)) return grInvalidDriver;
  // The name field is eight bytes and has no terminator when all eight are used, hence the bounded
  // length.
  name.assign(reinterpret_cast<const char*>(p + 12),
              strnlen(reinterpret_cast<const char*>(p + 12), 8));
  modes.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t* m = p + kDriverHeader + i * kModeRecord;
    modes.push_back({m[0], m[1], Le16(m + 2), Le16(m + 4)});
  }
  return grOk;
}

// Indexed by driver number; InitGraph refuses numbers outside 1 to 10 before looking here. Several
// numbers share one driver name, so the mode records carry the driver number as well.
constexpr const char* kDriverNames[11] = {"",        "CGA",  "CGA", "EGAVGA", "EGAVGA", "EGAVGA",
                                          "IBM8514", "HERC", "ATT", "EGAVGA", "PC3270"};

// The host file of name in the DOS folder path (empty: the current folder).
std::string DriverHostFile(const std::string& path, const std::string& name) {
  // A separator is added only where one is needed. After a bare drive such as "C:" none is added,
  // since that would turn the drive's current folder into its root.
  std::string dos = path;
  if (!dos.empty() && dos.back() != '\\' && dos.back() != '/' && dos.back() != ':') dos += '\\';
  return HostFileName(dos + name);
}

// Looks up the driver and mode as a pair; the first match wins. found is left untouched when
// nothing matches.
bool ValidMode(const std::vector<DriverMode>& modes, int driver, int mode, DriverMode& found) {
  for (const DriverMode& m : modes) {
    if (m.driver == driver && m.mode == mode) {
      found = m;
      return true;
    }
  }
  return false;
}

// Keeps what RestoreTextScreen needs to bring the text screen back. It must run before the switch
// to graphics, and not again while graphics is open, or the saved text state would be replaced by
// the graphics one.
void SaveTextScreen() {
  State& s = S();
  pc::Video& v = pc::TheMachine().video;
  s.saved.mode = v.mode;
  s.saved.text = v.text;
  s.saved.font = v.font;
  s.saved.code_page = v.code_page;
  s.saved.cursor_col = v.cursor_col;
  s.saved.cursor_row = v.cursor_row;
  s.saved.cursor_start = v.cursor_start;
  s.saved.cursor_end = v.cursor_end;
  s.saved.palette = v.palette;
}

void RestoreTextScreen() {
  State& s = S();
  // The mode is set before the contents are copied back, so that whatever the switch resets is
  // overwritten by the saved values.
  pc::SetVideoMode(s.saved.mode);
  pc::Video& v = pc::TheMachine().video;
  v.text = s.saved.text;
  v.font = s.saved.font;
  v.code_page = s.saved.code_page;
  v.cursor_col = s.saved.cursor_col;
  v.cursor_row = s.saved.cursor_row;
  v.cursor_start = s.saved.cursor_start;
  v.cursor_end = s.saved.cursor_end;
  v.palette = s.saved.palette;
  pc::MarkVideoDirty();
}

// --- Line drawing ---
struct Pen {
  uint16_t pattern = 0xFFFF;
  int thickness = 1;
  int color = 15;
};

// A copy of the style and colour, so a line in progress does not depend on later changes to the
// state.
Pen CurrentPen() {
  State& s = S();
  return {s.line.Pattern, s.line.Thickness, s.color};
}

// Line in screen coordinates; the pattern starts with bit 15 at the first point.
void RawLine(Painter& p, int x1, int y1, int x2, int y2, const Pen& pen) {
  // Widened to 64 bits because the difference of two ints may not fit in an int.
  int64_t dx = std::abs(int64_t(x2) - x1), dy = std::abs(int64_t(y2) - y1);
  int half = pen.thickness >= 3 ? 1 : 0;
  // Trivially outside the clip rectangle.
  if (std::max(x1, x2) + half < p.cx1 || std::min(x1, x2) - half > p.cx2 ||
      std::max(y1, y2) + half < p.cy1 || std::min(y1, y2) - half > p.cy2)
    return;
  // A thick line is widened across its main direction: sideways when steep, up and down otherwise.
  // Widening along it would add almost nothing.
  bool steep = dy > dx;
  unsigned bit = 0;
  const uint8_t c = uint8_t(pen.color & 15);
  WalkLine(x1, y1, x2, y2, [&](int x, int y) {
    // The pattern repeats after 16 points. With 0xCCCC points 0 and 1 are drawn, 2 and 3 skipped,
    // and so on.
    if (pen.pattern & (0x8000u >> (bit & 15))) {
      if (half == 0) {
        p.Line(x, y, c);
      } else if (steep) {
        for (int k = -1; k <= 1; ++k) p.Line(x + k, y, c);
      } else {
        for (int k = -1; k <= 1; ++k) p.Line(x, y + k, c);
      }
    }
    // Counts skipped points as well as drawn ones; otherwise the gaps in a dashed line would
    // vanish.
    ++bit;
  });
}

Painter LinePainter() {
  Painter p;
  if (S().write_mode == XORPut) p.BeginXor();
  return p;
}

// A polyline in the current line style; XOR only when xor_allowed and the write mode says so.
void PolyLine(const PointType* pts, int n, bool closed, bool xor_allowed = true) {
  // The whole polyline uses one Painter, and so one XOR stamp for all its segments, including the
  // corners where two of them meet.
  Painter p = xor_allowed ? LinePainter() : Painter();
  Pen pen = CurrentPen();
  for (int i = 0; i + 1 < n; ++i) {
    // RawLine starts its pattern afresh, so dashes begin again at each corner.
    RawLine(p, pts[i].X + p.ox, pts[i].Y + p.oy, pts[i + 1].X + p.ox, pts[i + 1].Y + p.oy, pen);
  }
  // A single point has no segments and draws nothing here; DrawPoly deals with that case itself.
  if (closed && n > 1) {
    RawLine(p, pts[n - 1].X + p.ox, pts[n - 1].Y + p.oy, pts[0].X + p.ox, pts[0].Y + p.oy, pen);
  }
}

// --- Fill painting ---
void FillSpan(Painter& p, int y, int xa, int xb) {
  // Both ends of the span are inclusive. Callers may pass spans partly or wholly outside the clip
  // rectangle; an inverted one, such as 3 to 2, draws nothing.
  if (y < p.cy1 || y > p.cy2) return;
  xa = std::max(xa, p.cx1);
  xb = std::min(xb, p.cx2);
  if (xa > xb) return;
  State& s = S();
  // The pattern is anchored to the screen, not to the shape, so neighbouring fills join without a
  // seam. At x = 10 the tested bit is 0x80 >> 2 = 0x20.
  const uint8_t row = s.pattern[y & 7];
  const uint8_t c = uint8_t(s.fill.Color & 15);
  uint8_t* line = p.pix + std::size_t(y) * p.stride;
  // Solid and blank rows give the same pixels as the loop below, but as one block write. Clear
  // pattern bits paint colour 0; they do not let the old picture through.
  if (row == 0xFF) {
    std::memset(line + xa, c, std::size_t(xb - xa + 1));
  } else if (row == 0) {
    std::memset(line + xa, 0, std::size_t(xb - xa + 1));
  } else {
    for (int x = xa; x <= xb; ++x) line[x] = (row & (0x80 >> (x & 7))) ? c : 0;
  }
}

// The same pattern rule as FillSpan for one pixel, used for polygon edges, which are walked point
// by point and need their own clip check.
void FillPixel(Painter& p, int x, int y) {
  if (!p.Inside(x, y)) return;
  State& s = S();
  p.pix[std::size_t(y) * p.stride + x] =
      (s.pattern[y & 7] & (0x80 >> (x & 7))) ? uint8_t(s.fill.Color & 15) : 0;
}

// Fills a polygon given in screen coordinates: the pixels whose centres lie
// inside (even-odd) and the pixels of its edges.
void FillPolygonScreen(Painter& p, const std::vector<PointType>& pts) {
  int n = int(pts.size());
  if (n == 0) return;
  int ymin = pts[0].Y, ymax = pts[0].Y;
  for (const PointType& q : pts) {
    ymin = std::min(ymin, q.Y);
    ymax = std::max(ymax, q.Y);
  }
  // Rows outside the clip rectangle are dropped here, so a polygon far larger than the screen
  // costs only its visible rows.
  ymin = std::max(ymin, p.cy1);
  ymax = std::min(ymax, p.cy2);
  std::vector<double> xs;
  for (int y = ymin; y <= ymax; ++y) {
    xs.clear();
    for (int i = 0; i < n; ++i) {
      const PointType& a = pts[i];
      const PointType& b = pts[(i + 1) % n];
      // A horizontal edge has no single crossing and would divide by zero below. The edge pass at
      // the end paints it.
      if (a.Y == b.Y) continue;
      int lo = std::min(a.Y, b.Y), hi = std::max(a.Y, b.Y);
      // The lower end of the range counts and the upper does not. Where an edge from y 0 to 4
      // meets one from 4 to 8, row 4 is crossed once, not twice, so the crossings stay in pairs.
      if (y < lo || y >= hi) continue;
      // Where the edge crosses this row: from (0, 0) to (10, 4), row 2 gives 0 + 2 * 10 / 4 = 5.
      xs.push_back(a.X + double(y - a.Y) * (b.X - a.X) / double(b.Y - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Rounding goes inwards: crossings at 2.3 and 5.7 fill 3 to 5, while 2.3 and 2.6 give 3 to
      // 2, which FillSpan drops.
      FillSpan(p, y, int(std::ceil(xs[k])), int(std::floor(xs[k + 1])));
    }
  }
  // The edges themselves, so that the fill reaches the outline everywhere.
  for (int i = 0; i < n; ++i) {
    const PointType& a = pts[i];
    // The index wraps, which closes the polygon. With a single point the edge runs from that point
    // to itself.
    const PointType& b = pts[(i + 1) % n];
    if (std::max(a.X, b.X) < p.cx1 || std::min(a.X, b.X) > p.cx2 || std::max(a.Y, b.Y) < p.cy1 ||
        std::min(a.Y, b.Y) > p.cy2)
      continue;
    WalkLine(a.X, a.Y, b.X, b.Y, [&](int x, int y) { FillPixel(p, x, y); });
  }
}

// --- Curves ---
// The outline of an ellipse as offsets from the centre (y up), in
// anticlockwise order from angle 0; consecutive points are 8-neighbours.
std::vector<PointType> EllipseOutline(int a, int b) {
  a = std::abs(a);
  b = std::abs(b);
  std::vector<PointType> q;  // first quadrant, from (0, b) to (a, 0)
  // A zero radius flattens the ellipse to a line, or to one point when both are zero, so the
  // result is never empty. The line is walked out and back like any other outline.
  if (a == 0 || b == 0) {
    if (a == 0) {
      for (int y = b; y >= 0; --y) q.push_back({0, y});
    } else {
      for (int x = 0; x <= a; ++x) q.push_back({x, 0});
    }
  } else {
    double a2 = double(a) * a, b2 = double(b) * b;
    int x = 0, y = b;
    // Midpoint method: the sign of d1 tells whether the point half a pixel below the next step
    // lies inside the ellipse. In this flat part x moves at each step and y only now and then.
    double d1 = b2 - a2 * b + a2 / 4;
    while (b2 * x < a2 * y) {
      q.push_back({x, y});
      if (d1 < 0) {
        d1 += b2 * (2.0 * x + 3);
      } else {
        d1 += b2 * (2.0 * x + 3) + a2 * (-2.0 * y + 2);
        --y;
      }
      ++x;
    }
    // From here the curve is steep, so y moves at each step, and the decision value is worked out
    // anew for the midpoint between x and x + 1. With both radii 2 the two parts give (0, 2), (1,
    // 2), then (2, 1), (2, 0).
    double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
    while (y >= 0) {
      q.push_back({x, y});
      if (d2 > 0) {
        d2 += a2 * (-2.0 * y + 3);
      } else {
        d2 += b2 * (2.0 * x + 2) + a2 * (-2.0 * y + 3);
        ++x;
      }
      --y;
    }
    // The last step may end short of (a, 0).
    while (q.back().X < a) q.push_back({q.back().X + 1, 0});
  }
  std::reverse(q.begin(), q.end());  // now from (a, 0) to (0, b)
  std::vector<PointType> out;
  out.reserve(q.size() * 4);
  out.insert(out.end(), q.begin(), q.end());
  // The quadrant is mirrored three times, skipping the points on the axes that are already in the
  // list; doubles there would upset the step counts in ArcPoints. Radius 2 gives 4 + 3 + 3 + 2 =
  // 12 points.
  for (std::size_t i = q.size(); i-- > 0;) {
    if (i + 1 == q.size()) continue;
    out.push_back({-q[i].X, q[i].Y});
  }
  for (std::size_t i = 1; i < q.size(); ++i) out.push_back({-q[i].X, -q[i].Y});
  for (std::size_t i = q.size(); i-- > 0;) {
    if (i + 1 == q.size() || i == 0) continue;
    out.push_back({q[i].X, -q[i].Y});
  }
  return out;
}

// The angle is the ellipse's parameter, not the angle seen from the centre: with radii 100 and 50,
// 45 degrees aims at about (70.7, 35.4), seen at about 26.6 degrees. On a tie the lower index
// wins.
std::size_t NearestIndex(const std::vector<PointType>& outline, int a, int b, double deg) {
  double t = deg * std::numbers::pi / 180.0;
  double px = a * std::cos(t), py = b * std::sin(t);
  std::size_t best = 0;
  double bd = 1e300;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    double dx = outline[i].X - px, dy = outline[i].Y - py;
    double d = dx * dx + dy * dy;
    if (d < bd) {
      bd = d;
      best = i;
    }
  }
  return best;
}

// The remainder keeps the sign of d, so negative angles are lifted by one turn: -90 becomes 270,
// and 360 becomes 0.
int NormDeg(int d) {
  d %= 360;
  return d < 0 ? d + 360 : d;
}

// The arc's points as screen offsets in anticlockwise order; full is set for a whole curve.
std::vector<PointType> ArcPoints(int a, int b, int st, int end, bool& full) {
  std::vector<PointType> outline = EllipseOutline(a, b);
  int s = NormDeg(st), e = NormDeg(end);
  // The end is moved past the start so that the sweep runs anticlockwise: 270 to 90 becomes 270 to
  // 450. 0 to 360 becomes a full turn, while two equal angles stay a single point.
  if (e <= s && end != st) e += 360;
  full = (e - s >= 360);
  if (full) return outline;
  std::size_t n = outline.size();
  std::size_t is = NearestIndex(outline, a, b, s), ie = NearestIndex(outline, a, b, e);
  // Both ends fall on the same pixel although the sweep is over half a turn, so the arc is the
  // whole curve and not one point.
  if (is == ie && e - s > 180) {
    full = true;
    return outline;
  }
  // On a tiny curve the nearest points of a short arc may come out in the wrong order.
  if (e - s <= 180 && (ie + n - is) % n > n / 2) ie = is;
  std::vector<PointType> arc;
  // Walks from start to end inclusive, wrapping past the end of the outline. At least one point
  // comes out, which DrawSector needs for front() and back().
  for (std::size_t i = is;; i = (i + 1) % n) {
    arc.push_back(outline[i]);
    if (i == ie) break;
  }
  return arc;
}

// Plots curve points (offsets, y up) around the centre (screen coordinates) in the current colour
// and thickness.
void PlotCurve(Painter& p, int cx, int cy, const std::vector<PointType>& pts) {
  State& s = S();
  const uint8_t c = uint8_t(s.color & 15);
  int half = s.line.Thickness >= 3 ? 1 : 0;
  for (const PointType& q : pts) {
    // The offsets have y pointing up while screen rows grow downwards, hence the minus.
    int x = cx + q.X, y = cy - q.Y;
    // A thick curve is a 3 by 3 block at each point. The line pattern plays no part in curves.
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) p.Copy(x + dx, y + dy, c);
  }
}

// The vertical radius that goes with a horizontal one. Equal aspect values leave it unchanged;
// 8333 to 10000 turns 100 into 83. A zero yasp is not divided by.
int AspectRadius(int r) {
  State& s = S();
  if (s.yasp == 0) return r;
  return int(std::lround(double(r) * s.xasp / s.yasp));
}

// Shared by pies, sectors and filled ellipses. The fill comes first and the curve and radii after
// it, so the outline lies on top.
void DrawSector(int x, int y, int st, int end, int a, int b, bool fill_whole_ellipse) {
  if (!Ready()) return;
  Painter p;
  int cx = x + p.ox, cy = y + p.oy;
  bool full = false;
  std::vector<PointType> arc =
      fill_whole_ellipse ? (full = true, EllipseOutline(a, b)) : ArcPoints(a, b, st, end, full);
  std::vector<PointType> poly;
  poly.reserve(arc.size() + 1);
  // The centre is a corner of a slice. A whole ellipse leaves it out, as it would cut a notch
  // towards the middle.
  if (!full) poly.push_back({cx, cy});
  for (const PointType& q : arc) poly.push_back({cx + q.X, cy - q.Y});
  FillPolygonScreen(p, poly);
  PlotCurve(p, cx, cy, arc);
  if (!full) {
    State& s = S();
    // The two radii are solid whatever the line style, like the curve they join; only the
    // thickness and colour are taken over.
    Pen pen{0xFFFF, s.line.Thickness, s.color};
    RawLine(p, cx, cy, cx + arc.front().X, cy - arc.front().Y, pen);
    RawLine(p, cx, cy, cx + arc.back().X, cy - arc.back().Y, pen);
  }
  Done();
}

}  // namespace

// ================= Set-up =================

void DetectGraph(int& driver, int& mode) {
  // No hardware is probed: the answer is the same on each call.
  driver = VGA;
  mode = VGAHi;
}

// The checks come before the first change to the screen, so a failed call leaves the picture and
// the open state as they were. On failure the error code goes into driver too, so the caller must
// set driver again before retrying.
void InitGraph(int& driver, int& mode, const std::string& path) {
  State& s = S();
  auto fail = [&](int code) {
    s.result = code;
    driver = code;
  };
  if (driver == Detect) DetectGraph(driver, mode);
  if (driver < 1 || driver > 10) return fail(grInvalidDriver);
  std::string want = kDriverNames[driver];
  // Noted before the file is looked for, so that GraphErrorMsg can name it when the search fails.
  s.last_driver_file = want + ".BGI";
  // The registered image, else the driver file.
  std::vector<uint8_t> file_image;
  const std::vector<uint8_t>* image = &s.driver_image;
  // A registered image serves only if its name is the one wanted; otherwise the file on disk is
  // read.
  if (!s.driver_registered || s.driver_name != want) {
    std::ifstream in(DriverHostFile(path, s.last_driver_file), std::ios::binary);
    if (!in.is_open()) return fail(grFileNotFound);
    file_image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    image = &file_image;
  }
  std::string name;
  std::vector<DriverMode> modes;
  int code = ParseDriver(image->data(), image->size(), name, modes);
  if (code != grOk) return fail(code);
  // Guards against a valid image stored under another driver's file name.
  if (name != want) return fail(grInvalidDriver);
  DriverMode m;
  if (!ValidMode(modes, driver, mode, m)) return fail(grInvalidMode);
  // The screen below is set to 640 by 480, so other sizes are refused even when the driver lists
  // them.
  if (m.width != 640 || m.height != 480) return fail(grInvalidMode);

  // Not repeated when graphics is already open, as the saved text screen would be lost.
  if (!s.open) SaveTextScreen();
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  pc::Video& v = pc::TheMachine().video;
  s.width = v.width;
  s.height = v.height;
  // The size and the open flag must be set before GraphDefaults, which builds the viewport from
  // the size and loads the screen palette only when open.
  s.open = true;
  s.mode = mode;
  GraphDefaults();
  s.result = grOk;
  pc::MarkVideoDirty();
}

// A second call does nothing and reports no error. The driver and font registrations are kept, so
// InitGraph can be called again without registering.
void CloseGraph() {
  State& s = S();
  if (!s.open) return;
  s.open = false;
  RestoreTextScreen();
}

// Reading the result clears it, so a caller that needs the code twice, say to test and then to
// print it, must keep a copy.
int GraphResult() {
  State& s = S();
  int r = s.result;
  s.result = grOk;
  return r;
}

// Works from the code passed in and leaves the stored result alone. The names shown are those of
// the last driver or font file noted, which need not belong to the code passed in.
std::string GraphErrorMsg(int code) {
  State& s = S();
  // " (NAME)" when a file name is known.
  auto named = [](const std::string& name) {
    return name.empty() ? std::string() : " (" + name + ")";
  };
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not initialised (InitGraph was not called)";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Graphics driver file not found" + named(s.last_driver_file);
    case grInvalidDriver:
      return "Invalid graphics driver" + named(s.last_driver_file);
    case grNoLoadMem:
      return "Not enough memory to load the graphics driver";
    case grNoScanMem:
      return "Not enough memory for the scan fill";
    case grNoFloodMem:
      return "Not enough memory for the flood fill";
    case grFontNotFound:
      return "Font not found" + named(s.last_font);
    case grNoFontMem:
      return "Not enough memory to load the font";
    case grInvalidMode:
      return "Invalid graphics mode for the chosen driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics input/output error";
    case grInvalidFont:
      return "Invalid font file" + named(s.last_font);
    case grInvalidFontNum:
      return "Invalid font number";
    case grInvalidVersion:
      return "Invalid driver version";
    default:
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

int RegisterBGIdriver(const void* image, std::size_t size) {
  State& s = S();
  const uint8_t* p = static_cast<const uint8_t*>(image);
  if (p != nullptr && size == kUnknownImageSize) {
    // The header tells the length; read it only as far as it says.
    size = (std::memcmp(p, "VORDBGI\x1a", 8) == 0) ? Le16(p + 10) : 0;
  }
  // ParseDriver checks the image before anything is stored, so a refused image leaves an earlier
  // registration in place.
  std::string name;
  std::vector<DriverMode> modes;
  int code = ParseDriver(p, size, name, modes);
  if (code != grOk) {
    s.result = code;
    return code;
  }
  // Copied, so the caller may release its buffer afterwards. Bytes beyond the length in the header
  // are left out.
  s.driver_image.assign(p, p + Le16(p + 10));
  s.driver_name = name;
  s.driver_registered = true;
  return VGA;
}

int GetMaxX() { return S().width - 1; }
int GetMaxY() { return S().height - 1; }
int GetMaxColor() { return 15; }

void GetAspectRatio(int& xasp, int& yasp) {
  xasp = S().xasp;
  yasp = S().yasp;
}

void SetAspectRatio(int xasp, int yasp) {
  State& s = S();
  // Refused values leave the old ratio in force; yasp is a divisor in AspectRadius.
  if (xasp <= 0 || yasp <= 0) {
    s.result = grError;
    return;
  }
  s.xasp = xasp;
  s.yasp = yasp;
}

void SetActivePage(int page) {
  if (page != 0) S().result = grError;
}
void SetVisualPage(int page) {
  if (page != 0) S().result = grError;
}

// Resets the drawing settings but not the pixels. It needs the screen size to be set already.
void GraphDefaults() {
  State& s = S();
  s.view = {0, 0, s.width - 1, s.height - 1, true};
  s.cpx = s.cpy = 0;
  s.color = GetMaxColor();
  s.bk = 0;
  s.line = {};
  s.write_mode = CopyPut;
  s.fill = {SolidFill, GetMaxColor()};
  s.pattern = kFillPatterns[SolidFill];
  s.user_pattern = kFillPatterns[SolidFill];
  s.text = {};
  s.user_mx = s.user_dx = s.user_my = s.user_dy = 1;
  s.xasp = s.yasp = 10000;
  // With graphics closed the video palette belongs to the text screen and must not be touched.
  if (s.open) {
    pc::Video& v = pc::TheMachine().video;
    for (int i = 0; i < 16; ++i) v.palette[i] = uint8_t(kDefaultPalette[i]);
    s.palette = kDefaultPalette;
    pc::MarkVideoDirty();
  }
}

// ================= Colour and palette =================

void SetColor(int color) { S().color = color & 15; }
int GetColor() { return S().color; }

// The background is palette entry 0, so pixels of value 0 change their look at once without being
// redrawn. Out-of-range colours are refused, not wrapped as in SetColor.
void SetBkColor(int color) {
  State& s = S();
  if (color < 0 || color > 15) {
    s.result = grError;
    return;
  }
  s.bk = color;
  if (!s.open) return;
  s.palette[0] = kDefaultPalette[color];
  pc::TheMachine().video.palette[0] = uint8_t(kDefaultPalette[color]);
  pc::MarkVideoDirty();
}

int GetBkColor() { return S().bk; }

// Entries run from 0 to 15 and colours from 0 to 63. With graphics closed only the copy that
// GetPalette reads is changed.
void SetPalette(int color_num, int color) {
  State& s = S();
  if (color_num < 0 || color_num > 15 || color < 0 || color > 63) {
    s.result = grError;
    return;
  }
  s.palette[color_num] = int8_t(color);
  if (!s.open) return;
  pc::TheMachine().video.palette[color_num] = uint8_t(color);
  pc::MarkVideoDirty();
}

void GetPalette(PaletteType& palette) {
  palette.Size = 16;
  palette.Colors = S().palette;
}

void SetAllPalette(const PaletteType& palette) {
  int n = std::min<int>(palette.Size, 16);
  for (int i = 0; i < n; ++i) {
    // A negative entry means leave this one as it is. One that is too large sets grError in
    // SetPalette, and the remaining entries are still applied.
    if (palette.Colors[i] >= 0) SetPalette(i, palette.Colors[i]);
  }
}

void GetDefaultPalette(PaletteType& palette) {
  palette.Size = 16;
  palette.Colors = kDefaultPalette;
}

// ================= Lines =================

void MoveTo(int x, int y) {
  S().cpx = x;
  S().cpy = y;
}
void MoveRel(int dx, int dy) {
  S().cpx += dx;
  S().cpy += dy;
}
int GetX() { return S().cpx; }
int GetY() { return S().cpy; }

// Takes viewport coordinates and leaves the current position alone; LineTo is the one that moves
// it.
void Line(int x1, int y1, int x2, int y2) {
  if (!Ready()) return;
  Painter p = LinePainter();
  RawLine(p, x1 + p.ox, y1 + p.oy, x2 + p.ox, y2 + p.oy, CurrentPen());
  Done();
}

void LineTo(int x, int y) {
  State& s = S();
  int x0 = s.cpx, y0 = s.cpy;
  // The position moves before drawing, so it ends at the target even if the line is clipped away
  // or graphics is closed.
  s.cpx = x;
  s.cpy = y;
  Line(x0, y0, x, y);
}

void LineRel(int dx, int dy) {
  State& s = S();
  LineTo(s.cpx + dx, s.cpy + dy);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  if (!Ready()) return;
  // Sorted corners make the outline run the same way round whichever corners are given, so dashes
  // fall in the same places.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  PointType pts[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  PolyLine(pts, 4, true);
  Done();
}

void DrawPoly(int num_points, const PointType* points) {
  if (!Ready() || num_points <= 0 || points == nullptr) return;
  // PolyLine needs two points for a segment, so a lone point is drawn as a line of zero length.
  if (num_points == 1) {
    Line(points[0].X, points[0].Y, points[0].X, points[0].Y);
    return;
  }
  PolyLine(points, num_points, false);
  Done();
}

void SetLineStyle(int line_style, uint16_t pattern, int thickness) {
  State& s = S();
  if (line_style < SolidLn || line_style > UserBitLn ||
      (thickness != NormWidth && thickness != ThickWidth)) {
    s.result = grError;
    return;
  }
  s.line.LineStyle = line_style;
  // The pattern argument counts only for UserBitLn; the other styles take theirs from the table.
  s.line.Pattern = line_style == UserBitLn ? pattern : kLinePatterns[line_style];
  s.line.Thickness = thickness;
}

void GetLineSettings(LineSettingsType& settings) { settings = S().line; }

void SetWriteMode(int mode) {
  // Other modes are ignored without an error, and the current one stays.
  if (mode == CopyPut || mode == XORPut) S().write_mode = mode;
}

// ================= Curves =================

void Circle(int x, int y, int radius) { Ellipse(x, y, 0, 360, radius, AspectRadius(radius)); }

// The radius is the horizontal one; the vertical one follows from the aspect ratio.
void Arc(int x, int y, int st_angle, int end_angle, int radius) {
  Ellipse(x, y, st_angle, end_angle, radius, AspectRadius(radius));
}

void Ellipse(int x, int y, int st_angle, int end_angle, int x_radius, int y_radius) {
  if (!Ready()) return;
  Painter p;
  bool full = false;
  PlotCurve(p, x + p.ox, y + p.oy, ArcPoints(x_radius, y_radius, st_angle, end_angle, full));
  Done();
}

// ================= Fills =================

void FillEllipse(int x, int y, int x_radius, int y_radius) {
  DrawSector(x, y, 0, 360, x_radius, y_radius, true);
}

void PieSlice(int x, int y, int st_angle, int end_angle, int radius) {
  DrawSector(x, y, st_angle, end_angle, radius, AspectRadius(radius), false);
}

void Sector(int x, int y, int st_angle, int end_angle, int x_radius, int y_radius) {
  DrawSector(x, y, st_angle, end_angle, x_radius, y_radius, false);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (!Ready()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Painter p;
  int ya = std::max(y1 + p.oy, p.cy1), yb = std::min(y2 + p.oy, p.cy2);
  for (int y = ya; y <= yb; ++y) FillSpan(p, y, x1 + p.ox, x2 + p.ox);
  pc::NotePaintedOver(std::max(x1 + p.ox, p.cx1), ya, std::min(x2 + p.ox, p.cx2), yb);
  Done();
}

void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top) {
  if (!Ready()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A fill: its outline is never XORed.
  State& s = S();
  // Rectangle and Line read the write mode from the shared state, so it is switched for the whole
  // drawing and put back at the end. A return added in between would leave it changed.
  int write_mode = s.write_mode;
  s.write_mode = CopyPut;
  Bar(x1, y1, x2, y2);
  Rectangle(x1, y1, x2, y2);
  if (depth > 0) {
    // Three quarters of the depth: 20 gives a rise of 15.
    int dy = depth * 3 / 4;  // the depth part runs up and right at about 37 degrees
    // Without the top, the edges shared with a bar stacked above are left out.
    if (top) {
      Line(x1, y1, x1 + depth, y1 - dy);
      Line(x1 + depth, y1 - dy, x2 + depth, y1 - dy);
    }
    Line(x2, y1, x2 + depth, y1 - dy);
    Line(x2 + depth, y1 - dy, x2 + depth, y2 - dy);
    Line(x2 + depth, y2 - dy, x2, y2);
  }
  s.write_mode = write_mode;
}

void FillPoly(int num_points, const PointType* points) {
  if (!Ready() || num_points <= 0 || points == nullptr) return;
  Painter p;
  std::vector<PointType> pts;
  pts.reserve(std::size_t(num_points));
  for (int i = 0; i < num_points; ++i) pts.push_back({points[i].X + p.ox, points[i].Y + p.oy});
  FillPolygonScreen(p, pts);
  // The outline takes the original points, since PolyLine adds the viewport origin itself; passing
  // pts would shift it twice.
  PolyLine(points, num_points, true, false);
  Done();
}

void FloodFill(int x, int y, int border) {
  if (!Ready()) return;
  State& s = S();
  Painter p;
  // Confined to the viewport (and the screen) whatever the clip flag.
  int x1 = std::max(0, s.view.X1), y1 = std::max(0, s.view.Y1);
  int x2 = std::min(s.width - 1, s.view.X2), y2 = std::min(s.height - 1, s.view.Y2);
  // FillSpan clips to the painter's rectangle, so it is replaced by the same bounds the search
  // uses.
  p.cx1 = x1;
  p.cy1 = y1;
  p.cx2 = x2;
  p.cy2 = y2;
  int sx = x + p.ox, sy = y + p.oy;
  const uint8_t b = uint8_t(border & 15);
  if (sx < x1 || sx > x2 || sy < y1 || sy > y2) return;
  if (p.pix[std::size_t(sy) * p.stride + sx] == b) return;
  std::vector<uint8_t>& seen = s.flood_seen;
  // Filled pixels must be remembered apart from their colour: a patterned fill leaves pixels that
  // still differ from the border, and without the marks they would be filled again without end.
  seen.assign(std::size_t(s.width) * s.height, 0);
  auto open = [&](int px, int py) {
    std::size_t i = std::size_t(py) * p.stride + px;
    return !seen[i] && p.pix[i] != b;
  };
  std::vector<std::pair<int, int>> stack;
  stack.push_back({sx, sy});
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    // Another span may have covered this seed since it was pushed.
    if (!open(px, py)) continue;
    int l = px, r = px;
    while (l > x1 && open(l - 1, py)) --l;
    while (r < x2 && open(r + 1, py)) ++r;
    for (int i = l; i <= r; ++i) seen[std::size_t(py) * p.stride + i] = 1;
    FillSpan(p, py, l, r);
    for (int ny : {py - 1, py + 1}) {
      if (ny < y1 || ny > y2) continue;
      bool in_run = false;
      for (int i = l; i <= r; ++i) {
        // One seed per unbroken run is enough, as the run is widened when popped. If the span
        // covers 5 to 20 and the next row has a border at 12, the seeds are 5 and 13.
        bool o = open(i, ny);
        if (o && !in_run) stack.push_back({i, ny});
        in_run = o;
      }
    }
  }
  Done();
}

void SetFillStyle(int pattern, int color) {
  State& s = S();
  if (pattern < EmptyFill || pattern > UserFill) {
    s.result = grError;
    return;
  }
  s.fill = {pattern, color & 15};
  // UserFill brings back the last pattern given to SetFillPattern, which picking a stock style
  // does not erase.
  s.pattern = pattern == UserFill ? s.user_pattern : kFillPatterns[pattern];
}

void SetFillPattern(const FillPatternType& pattern, int color) {
  State& s = S();
  s.user_pattern = pattern;
  s.pattern = pattern;
  s.fill = {UserFill, color & 15};
}

void GetFillSettings(FillSettingsType& settings) { settings = S().fill; }
void GetFillPattern(FillPatternType& pattern) { pattern = S().user_pattern; }

// ================= Pixels and images =================

void PutPixel(int x, int y, int color) {
  if (!Ready()) return;
  Painter p;
  p.Copy(x + p.ox, y + p.oy, uint8_t(color & 15));
  Done();
}

int GetPixel(int x, int y) {
  State& s = S();
  // Returns 0 when graphics is closed without recording an error, unlike the calls that go through
  // Ready. Points off the screen also read as 0, and the viewport's clipping does not apply.
  if (!s.open) return 0;
  x += s.view.X1;
  y += s.view.Y1;
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return pc::TheMachine().video.pixels[std::size_t(y) * s.width + x];
}

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  unsigned w = unsigned(std::abs(x2 - x1)) + 1, h = unsigned(std::abs(y2 - y1)) + 1;
  // Four bytes for width and height, then one byte a pixel. Corners are inclusive: (0, 0) to (9,
  // 4) takes 4 + 10 * 5 = 54 bytes.
  return 4 + w * h;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (!Ready() || bitmap == nullptr) return;
  State& s = S();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  uint8_t* out = static_cast<uint8_t*>(bitmap);
  // The layout PutImage reads back: width and height as 16-bit values, low byte first. The buffer
  // must hold at least what ImageSize gives for the same corners.
  out[0] = uint8_t(w);
  out[1] = uint8_t(w >> 8);
  out[2] = uint8_t(h);
  out[3] = uint8_t(h >> 8);
  const uint8_t* pix = pc::TheMachine().video.pixels.data();
  uint8_t* dst = out + 4;
  for (int j = 0; j < h; ++j) {
    // Pixels off the screen are stored as 0 and not skipped, so the rows keep their full width.
    int sy = y1 + j + s.view.Y1;
    for (int i = 0; i < w; ++i) {
      int sx = x1 + i + s.view.X1;
      *dst++ = (sx >= 0 && sy >= 0 && sx < s.width && sy < s.height)
                   ? pix[std::size_t(sy) * s.width + sx]
                   : 0;
    }
  }
}

namespace {

// Reports an image put over the box (x1, y1)-(x2, y2) of the screen, whose
// top-left pixel is the image's at first (stride bytes a row): a copy paints
// the texts over, and so does NotPut unless it inverts what is there (an
// image just taken from the same place); the other operations mix with the
// texts and keep them.
void NoteImage(const Painter& p, const uint8_t* first, int stride, int x1, int y1, int x2, int y2,
               int op) {
  // The image was clipped away entirely, so first must not be read.
  if (x1 > x2 || y1 > y2) return;
  if (op == NotPut) {
    bool same = true;
    for (int y = y1; y <= y2 && same; ++y)
      same = std::memcmp(p.pix + std::size_t(y) * p.stride + x1,
                         first + std::size_t(y - y1) * stride, std::size_t(x2 - x1 + 1)) == 0;
    if (same) {
      pc::NoteInverted(x1, y1, x2, y2);
      return;
    }
  }
  if (op == CopyPut || op == NotPut) pc::NotePaintedOver(x1, y1, x2, y2);
}

}  // namespace

void PutImage(int x, int y, const void* bitmap, int op) {
  if (!Ready() || bitmap == nullptr) return;
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  int w = Le16(in), h = Le16(in + 2);
  const uint8_t* src = in + 4;
  Painter p;
  int sx0 = x + p.ox, sy0 = y + p.oy;
  // The visible part in image coordinates: an image placed at screen column -5 with the clip edge
  // at 0 starts at its column 5. If nothing is visible the ranges are empty and the loops do not
  // run.
  int ja = std::max(0, p.cy1 - sy0), jb = std::min(h - 1, p.cy2 - sy0);
  int ia = std::max(0, p.cx1 - sx0), ib = std::min(w - 1, p.cx2 - sx0);
  // Must come before the loop, because it compares the image with the screen as it was.
  NoteImage(p, src + std::size_t(ja) * w + ia, w, sx0 + ia, sy0 + ja, sx0 + ib, sy0 + jb, op);
  for (int j = ja; j <= jb; ++j) {
    const uint8_t* row = src + std::size_t(j) * w;
    uint8_t* dst = p.pix + std::size_t(sy0 + j) * p.stride + sx0;
    switch (op) {
      case XORPut:
        // The masks keep pixels to the 16 colours. XORing the same image twice brings back the old
        // picture.
        for (int i = ia; i <= ib; ++i) dst[i] = uint8_t((dst[i] ^ row[i]) & 15);
        break;
      case OrPut:
        for (int i = ia; i <= ib; ++i) dst[i] = uint8_t((dst[i] | row[i]) & 15);
        break;
      case AndPut:
        for (int i = ia; i <= ib; ++i) dst[i] = uint8_t(dst[i] & row[i] & 15);
        break;
      case NotPut:
        for (int i = ia; i <= ib; ++i) dst[i] = uint8_t(~row[i] & 15);
        break;
      default:
        for (int i = ia; i <= ib; ++i) dst[i] = uint8_t(row[i] & 15);
        break;
    }
  }
  Done();
}

// ================= Viewports =================

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  State& s = S();
  // A refused viewport leaves the old one in force. Keeping the rectangle inside the screen is
  // what lets ClearViewPort write its rows without clipping.
  if (x1 < 0 || y1 < 0 || x2 >= s.width || y2 >= s.height || x1 > x2 || y1 > y2) {
    s.result = grError;
    return;
  }
  s.view = {x1, y1, x2, y2, clip};
  // The position is relative to the viewport, so it starts again at the new corner.
  s.cpx = s.cpy = 0;
}

void GetViewSettings(ViewPortType& view_port) { view_port = S().view; }

void ClearViewPort() {
  if (!Ready()) return;
  State& s = S();
  uint8_t* pix = pc::TheMachine().video.pixels.data();
  // Clears to colour 0, the background entry, whatever the fill style or clip flag.
  for (int y = s.view.Y1; y <= s.view.Y2; ++y)
    std::memset(pix + std::size_t(y) * s.width + s.view.X1, 0,
                std::size_t(s.view.X2 - s.view.X1 + 1));
  pc::NotePaintedOver(s.view.X1, s.view.Y1, s.view.X2, s.view.Y2);
  s.cpx = s.cpy = 0;
  Done();
}

void ClearDevice() {
  if (!Ready()) return;
  State& s = S();
  std::memset(pc::TheMachine().video.pixels.data(), 0, std::size_t(s.width) * s.height);
  pc::NotePaintedOver(0, 0, s.width - 1, s.height - 1);
  // The whole screen is cleared but the viewport stays, so this position is the viewport's corner
  // and not necessarily the screen's.
  s.cpx = s.cpy = 0;
  Done();
}
