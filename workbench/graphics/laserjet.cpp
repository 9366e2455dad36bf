// One figure of the LaserJet page, in this order: the reset (on a new
// sheet), fonts and the frame of the half sheet, a grey bar under the
// title, the primitive circle with the cubic symmetry traces, the poles
// (lower ones as circles on white squares, upper ones as discs), the face
// labels, the polyhedron's edges scaled from the screen, the title, the
// form's name, its counts and faces, and the crystal's data; then the end
// of the figure and, after the lower half, the eject. All coordinates are
// HP-GL/2 plotter units with y upwards.
#include "workbench/graphics/laserjet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/graphics/cellscreen.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/formscreen.h"
#include "workbench/graphics/polyhedron.h"

Byte SheetHalf = 0;

const Array1Based<Byte, 18> PrinterLetterCodes = {{
    0xB1, 0xEA, 0xF3, 0xB3, 0xE6, 0xB6, 0xF1, 0xBC, 0xBF,  // a e o l c s n z z
    0xA1, 0xCA, 0xD3, 0xA3, 0xC6, 0xA6, 0xD1, 0xAC, 0xAF,  // A E O L C S N Z Z
}};

namespace {

const std::string kEsc = "\x1b";
constexpr char kComplexFormName[] = "Posta\x90 z\x8fo\x94ona";

void Send(std::string_view s) { WriteText(Lst, s); }
std::string N(int64_t n) { return StrInt(n); }
int R(double x) { return int(RoundEven(x)); }

// The half sheet's geometry.
struct TPageFrame {
  int X0 = 1000, X1 = 7600, Y0 = 0, Y1 = 0;
  int d = 0, cx = 0, cy = 0, R = 0;
};

TPageFrame Frame() {
  TPageFrame p;
  p.Y0 = SheetHalf == 0 ? 5430 : 50;
  p.Y1 = SheetHalf == 0 ? 10800 : 5380;
  p.d = (p.X1 - p.X0) / 4;
  p.cx = p.X0 + p.d;
  p.cy = p.Y1 - p.d;
  p.R = R(0.85 * p.d);
  return p;
}

// The traces of the nine cubic symmetry planes on the primitive circle.
void PlotCubicTraces(const TPageFrame& p) {
  const int cx = p.cx, cy = p.cy, r0 = p.R;
  const int D = R(0.7071 * r0);
  PlotSegment(cx - D, cy - D, cx + D, cy + D);
  PlotSegment(cx - D, cy + D, cx + D, cy - D);
  PlotSegment(cx - r0, cy, cx + r0, cy);
  PlotSegment(cx, cy - r0, cx, cy + r0);
  int a = 0, b = r0;
  for (int t = 1; t <= 9; ++t) {
    const float angle = float(t * 3.14159265358979323846 / 18);
    const double z = 0.7071 * std::sin(double(angle));
    const float r = float(r0 / (std::abs(z) + 1));
    const int v = R(double(r) * z), w = R(double(r) * std::cos(double(angle)));
    PlotSegment(cx + a, cy + b, cx + v, cy + w);
    PlotSegment(cx - a, cy + b, cx - v, cy + w);
    PlotSegment(cx + a, cy - b, cx + v, cy - w);
    PlotSegment(cx - a, cy - b, cx - v, cy - w);
    PlotSegment(cx + b, cy + a, cx + w, cy + v);
    PlotSegment(cx - b, cy + a, cx - w, cy + v);
    PlotSegment(cx + b, cy - a, cx + w, cy - v);
    PlotSegment(cx - b, cy - a, cx - w, cy - v);
    a = v;
    b = w;
  }
}

struct TPole {
  int x = 0, y = 0;
  bool upper = false;
};

bool HasEdges(int f) { return FaceEdgeCounts[f] > 0; }

// The label of a face: the indices as on the screen, a bar over a negative
// one, "?" for one of two digits.
std::string FaceLabel(const TIndexTriple& hkl) {
  std::string s = "\x08\x08(";
  for (int i : {int(hkl.h), int(hkl.k), int(hkl.l)}) {
    if (i > 9 || i < -9) {
      s += '?';
      continue;
    }
    if (i < 0) s += "\xb0\x08";
    s += char('0' + std::abs(i));
  }
  return s + ")";
}

// The polyhedron's drawing box on the screen and the page units a pixel.
struct TDrawingBox {
  int centre_x = 0, centre_y = 0;
  int L = 0;
  bool empty = true;
};

TDrawingBox DrawingBox() {
  Word min_x = 60000, min_y = 60000, max_x = 0, max_y = 0;
  for (int e = 1; e <= EdgeCount; ++e)
    for (int v : {int(Edges[e].V1), int(Edges[e].V2)}) {
      const Word sx = Word(ScreenPositions[v].X), sy = Word(ScreenPositions[v].Y);
      min_x = std::min(min_x, sx);
      max_x = std::max(max_x, sx);
      min_y = std::min(min_y, sy);
      max_y = std::max(max_y, sy);
    }
  const Word hx = Word(max_x - min_x) >> 1, hy = Word(max_y - min_y) >> 1;
  const Word h = std::max(hx, hy);
  TDrawingBox box;
  // A box of no size (all edge ends on one point) gives no scale.
  if (h == 0) return box;
  box.empty = false;
  box.L = R(0.9 * 1650 / h);
  box.centre_x = min_x + hx;
  box.centre_y = min_y + hy;
  return box;
}

std::string CellLine(const char* letters[3], const float values[3], const char* unit) {
  std::string s;
  for (int i = 0; i < 3; ++i)
    s += std::string(letters[i]) + " = " + StrReal(values[i], 5, 2) + unit;
  return s;
}

void SendFigure(std::string_view form_name, Byte face_total, Byte vertex_total, Byte edge_total,
                const TMat3& M) {
  const TPageFrame p = Frame();
  // 1-2: reset on a new sheet, fonts, the frame.
  if (SheetHalf == 0) Send(kEsc + "E");
  Send(kEsc + "(8U" + kEsc + "(s0p20h1s3b4099T" + kEsc + "%0BIN" + "SP1" + "PU " + N(p.X0) + "," +
       N(p.Y0) + "EA " + N(p.X1) + "," + N(p.Y1));
  // 3: the grey bar under the title.
  Send("PU " + N(p.X0) + "," + N(p.Y1 - R(1.92 * p.d)) + kEsc + "%1A" + kEsc + "*c15G" + kEsc +
       "*c1950a140B" + kEsc + "*c2P" + kEsc + "%0B");
  // 4-5: the primitive circle and, for cubic crystals, the symmetry traces.
  Send("PU " + N(p.cx) + "," + N(p.cy) + "CI" + N(p.R) + "PW0.05" + "TR0");
  if (CrystalSystem == csCubic) PlotCubicTraces(p);

  // 6-7: the drawing box and the poles.
  const TDrawingBox box = DrawingBox();
  Array1Based<TPole, kFaceSlots> poles;
  for (int f = 1; f <= FaceCount; ++f) {
    if (!HasEdges(f)) continue;
    TVec3 q;
    MulMat3Vec3(M, Faces[f].Normal, q);
    const float r = float(p.R / (std::abs(double(q.Z)) + 1));
    poles[f] = {p.cx + R(double(r) * double(q.Y)), p.cy - R(double(r) * double(q.X)), q.Z >= 0};
  }
  // 8-9: lower poles as circles on white squares, upper ones as discs.
  for (int f = 1; f <= FaceCount; ++f)
    if (HasEdges(f) && !poles[f].upper)
      Send("SP0PU " + N(poles[f].x - 50) + "," + N(poles[f].y - 50) + "Rr 100,100SP1PU " +
           N(poles[f].x) + "," + N(poles[f].y) + "CI 50");
  Send("PW0.1");
  for (int f = 1; f <= FaceCount; ++f)
    if (HasEdges(f) && poles[f].upper)
      Send("PU " + N(poles[f].x) + "," + N(poles[f].y) + "WG 30,0,360");
  // 10: face labels on white patches.
  if (PointGroup < 33)
    for (int f = 1; f <= FaceCount; ++f) {
      if (!HasEdges(f)) continue;
      const int y = poles[f].upper ? poles[f].y + 70 : poles[f].y - 140;
      Send("SP0PU " + N(poles[f].x - 100) + "," + N(y - 20) + "Rr 250,100SP1PU " + N(poles[f].x) +
           "," + N(y) + kEsc + "%1A" + FaceLabel(FaceIndices[f]) + kEsc + "%0B");
    }
  // 11: the polyhedron's edges as last drawn.
  if (!box.empty) {
    Send("PW0.35");
    auto page_x = [&](int v) {
      return 3 * p.d + p.X0 + (ScreenPositions[v].X - box.centre_x) * box.L;
    };
    auto page_y = [&](int v) { return p.Y1 - p.d - (ScreenPositions[v].Y - box.centre_y) * box.L; };
    for (int e = 1; e <= EdgeCount; ++e) {
      Send(Segments[e].LineStyle == 0 ? "LT" : "LT1,0.1");
      PlotSegment(page_x(Edges[e].V1), page_y(Edges[e].V1), page_x(Edges[e].V2),
                  page_y(Edges[e].V2));
    }
  }
  // 12-13: the title and the form's name.
  const int yt = p.Y1 - R(2.05 * p.d);
  Send("PU" + N(p.X0 + 500) + "," + N(yt) + kEsc + "%1A" + kEsc + "(2N" + kEsc +
       "(s1p14v0s3b4101T" + "Projekcja stereograficzna");
  if (!form_name.empty()) {
    Send(kEsc + "%0B");
    const int n = int(form_name.size());
    if (n < 70) Send("PU" + N(3 * p.d + p.X0 - 45 * n) + "," + N(yt));
    Send(kEsc + "%1A");
    PrintFontText(form_name);
  }
  // 14: the counts, then the simple forms or the face symbols.
  const int yc = yt - 150;
  Send(kEsc + "%0BPU" + N(p.X0 + R(2.1 * p.d)) + "," + N(yc) + kEsc + "%1A" + kEsc + "(2N" + kEsc +
       "(s1p10v0s3b4101T" + kEsc + "&a110L");
  PrintFontText(
      "\x9a"
      "cian: " +
      N(face_total) + "     Wierzcho\x8fk\x8ew: " + N(vertex_total) +
      "     Kraw\x8d"
      "dzi: " +
      N(edge_total));
  Send("\r\n\r\n");
  if (form_name == kComplexFormName) {
    for (int i = 1; i <= FormNameCount; ++i) {
      PrintFontText(FormNameTexts[i].view());
      Send("\r\n");
    }
  } else if (PointGroup < 33) {
    for (int f = 1; f <= FaceCount; ++f) {
      if (!HasEdges(f)) continue;
      const TIndexTriple& hkl = FaceIndices[f];
      PrintFontText(PlaneSymbol(TVec3{float(hkl.h), float(hkl.k), float(hkl.l)}).view());
      PrintFontText("     ");
      if (f % 6 == 0) Send("\r\n");
    }
  }
  // 15: the crystal's data.
  Send(kEsc + "%0BPU" + N(p.X0 + 300) + "," + N(yc) + kEsc + "%1A" + kEsc + "&a40L");
  PrintFontText("Substancja: " + CellValues.Name);
  Send("\r\n\r\n");
  // Rhombohedral axes have no name of their own: the trigonal system's.
  const int system = CrystalSystem == csRhombohedral ? int(csTrigonal) : int(CrystalSystem);
  PrintFontText(
      "Uk\x8f"
      "ad krystalograficzny: " +
      CrystalSystemNames[system]);
  Send("\r\n");
  PrintFontText("Grupa punktowa: " + PointGroupSymbols[PointGroup]);
  Send("\r\n\r\n");
  PrintFontText("Parametry kom\x8erki: ");
  Send("\r\n");
  const char* lengths[3] = {"a", "b", "c"};
  const char* angles[3] = {"\xe0", "\xe1", "\xe2"};
  const float abc[3] = {CellValues.A, CellValues.B, CellValues.C};
  const float greek[3] = {CellValues.Alpha, CellValues.Beta, CellValues.Gamma};
  PrintFontText(CellLine(lengths, abc, "\x80  "));
  Send("\r\n");
  PrintFontText(CellLine(angles, greek, "\xf8  "));
  Send("\r\n");
  // 16: the end of the figure; the lower half ejects the sheet.
  Send(kEsc + "9");
  if (SheetHalf == 1) Send(kEsc + "E");
}

}  // namespace

void PlotSegment(int X1, int Y1, int X2, int Y2) {
  Send("PU " + N(X1) + "," + N(Y1) + ",PD " + N(X2) + "," + N(Y2));
}

void PrintFontText(std::string_view S) {
  std::string out;
  for (const char ch : S) {
    const Byte c = Byte(ch);
    if (c == 0x80) {
      out += kEsc + "(8U\xd0" + kEsc + "(2N";
    } else if (c >= 0xE0 && c <= 0xE2) {
      out += kEsc + "(8M" + char(c - 127) + kEsc + "(2N";
    } else if (c == 0xF8) {
      out += '\xb0';
    } else if (c == 0xFA) {
      out += kEsc + "(6M\xe1" + kEsc + "(2N";
    } else if (c >= 0x8C && c <= 0x9D) {
      out += char(PrinterLetterCodes[c - 139]);
    } else if (c >= 0x9E && c <= 0xA7) {
      out += kEsc + "*p+14Y" + char(c - 110) + kEsc + "*p-14Y";
    } else if (c >= 0x83 && c <= 0x8B) {
      out += std::string(1, char(c - 82)) + "\x08" + kEsc + "(8U\xb0" + kEsc + "(2N";
    } else {
      out += ch;
    }
  }
  Send(out);
}

void ResetPrintSheet() { SheetHalf = 0; }

void PrintFormPage(std::string_view FormName, Byte FaceTotal, Byte VertexTotal, Byte EdgeTotal,
                   const TMat3& M) {
  // A printer that is off or cannot take the bytes: the figure is lost,
  // not the program; the sheet stays on the half it was.
  int failure = 0;
  {
    IOChecksOff unchecked;
    SendFigure(FormName, FaceTotal, VertexTotal, EdgeTotal, M);
    failure = IOResult();
  }
  if (failure != 0) {
    DrawStatusText(kPrinterErrorText);
    return;
  }
  SheetHalf = SheetHalf == 1 ? 0 : 1;
}
