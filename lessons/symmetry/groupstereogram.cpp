// The group stereogram: the model cell of each crystal system and its
// projection, the symbols of the symmetry axes, the element list, the
// two-page group list and the presentation lesson that shows one group after
// another, element by element.
#include <cmath>
#include <string>

#include "lessons/projection/stereogeometry.h"
#include "lessons/symmetry/pointgroups.h"
#include "lessons/symmetry/symmetry.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"

namespace {

constexpr int kSymbolColor = 11;
constexpr int kAxisSymbolSize = 15;
constexpr int kListGap = 5;
constexpr int kPresentationHelp = 16;

const char kChoiceStatus[] =
    "Wyb\xa2r \x18\x19 PgUp PgDn, akceptacja - ENTER, Help - F1, Stop - ESC";
const char kRenewStatus[] = "Ponowny wyb\xa2r - ENTER, Help - F1, Stop - ESC";

// The model point in the stereogram plane under the screen point (X, Y).
void ModelPointOf(int X, int Y, double& px, double& py) {
  // Screen rows grow with model x and screen columns with model y, so X and Y change places here.
  // Only the vertical scale carries ViewAspect.
  px = (Y - ViewOriginY) / (ViewAspect * ViewScale);
  py = (X - ViewOriginX) / ViewScale;
}

struct TPlanePoint {
  double x = 0, y = 0;
};

PointType ScreenOf(TPlanePoint p) {
  int sx = 0, sy = 0;
  ProjectXYZ(p.x, p.y, 0, sx, sy, pkPlan);
  return PointType{sx, sy};
}

// The outline must be solid and in the fill colour: FillSymbol stops at that colour and would leak
// through a dashed line such as DrawAxisElement sets.
void StartSymbol() {
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(kSymbolColor);
}

// (X, Y) must lie inside a closed outline in kSymbolColor. Pixels of other colours inside it, such
// as a mirror line, are painted over.
void FillSymbol(int X, int Y) {
  SetFillStyle(SolidFill, kSymbolColor);
  FloodFill(X, Y, kSymbolColor);
}

// DrawPoly does not close the figure, so callers repeat the first point at the end.
void DrawPolyOf(std::initializer_list<PointType> points) {
  DrawPoly(int(points.size()), points.begin());
}

}  // namespace

// Takes the first row whose last_group is not below Group, so the rows must stay in ascending
// order. Group 20 passes 2, 5, 8 and 15 and stops at 27: a = b = 2, c = 3.2, gamma = 120. A number
// above 32 leaves G and GInv unchanged.
void SetGroupCell(Word Group, TMatrix& G, TMatrix& GInv) {
  struct TCell {
    int last_group;
    double a, b, c, alpha, beta, gamma;
  };
  static constexpr TCell kCells[] = {
      {2, 2, 2.5, 3, 110, 80, 105},  // triclinic
      {5, 2, 2.5, 3, 90, 90, 110},   // monoclinic, unique axis c
      {8, 2, 2.5, 3, 90, 90, 90},    // orthorhombic
      {15, 2, 2, 3, 90, 90, 90},     // tetragonal
      {27, 2, 2, 3.2, 90, 90, 120},  // trigonal and hexagonal, hexagonal axes
      {32, 2, 2, 2, 90, 90, 90},     // cubic
  };
  for (const TCell& cell : kCells) {
    if (Group > cell.last_group) continue;
    ComputeMetricMatrices(cell.a, cell.b, cell.c, Rad(cell.alpha), Rad(cell.beta), Rad(cell.gamma),
                          G, GInv);
    return;
  }
}

// --- Axis symbols ---

void DrawTwofoldSymbol(int X, int Y, int Size) {
  StartSymbol();
  double px = 0, py = 0;
  ModelPointOf(X, Y, px, py);
  const double s = Size / ViewScale;
  // No direction is defined at the centre, so the lens takes angle 0 there; elsewhere it follows
  // the radius through (X, Y).
  const double a = std::abs(px) < 0.001 && std::abs(py) < 0.001 ? 0 : PolarAngleDeg(px, py);
  const TPlanePoint r{-std::sin(Rad(a)), std::cos(Rad(a))};
  // The arc centres lie Size to either side of (X, Y), across the radius. With radius sqrt(2) *
  // Size the arcs cross at distance Size along it: for Size 15 the arc radius is 21, and the lens
  // reaches about 15 pixels lengthwise and 6 sideways from its middle.
  const int radius = int(Round(std::sqrt(2.0) * Size));
  const PointType c1 = ScreenOf({px + s * r.x, py + s * r.y});
  const PointType c2 = ScreenOf({px - s * r.x, py - s * r.y});
  const int a0 = int(Round(a));
  auto reduced = [](int angle) { return angle >= 360 ? angle - 360 : angle; };
  int s1 = reduced(LensArcAngles[1] + a0), e1 = reduced(LensArcAngles[2] + a0);
  int s2 = reduced(LensArcAngles[3] + a0), e2 = reduced(LensArcAngles[4] + a0);
  // One degree more at the rounded end closes the lens.
  if (a - a0 < 0) {
    // An angle of 44.6 is rounded up to 45, so both arcs start a degree earlier; 44.4 becomes 44
    // and they end a degree later. A gap at a tip would let the flood fill escape.
    --s1;
    --s2;
  } else {
    ++e1;
    ++e2;
  }
  Arc(c1.X, c1.Y, s1, e1, radius);
  Arc(c2.X, c2.Y, s2, e2, radius);
  FillSymbol(X, Y);
}

void DrawThreefoldSymbol(int X, int Y, int Kind, int Size) {
  StartSymbol();
  double px = 0, py = 0;
  ModelPointOf(X, Y, px, py);
  const double s = Size / ViewScale;
  // At the centre a vertex points straight up.
  const double a =
      std::abs(px) < 0.001 && std::abs(py) < 0.001 ? 30 : double(Round(PolarAngleDeg(px, py)));
  // r points across the radius and t along it. At the centre, with a = 30, v3 comes out at (-s,
  // 0), which is up because model x runs down the screen.
  const TPlanePoint r{-std::sin(Rad(a)), std::cos(Rad(a))}, t{std::cos(Rad(a)), std::sin(Rad(a))};
  const double h = std::sqrt(3.0) / 2 * s;
  const PointType v1 = ScreenOf({px - s * r.x, py - s * r.y});
  const PointType v2 = ScreenOf({px + h * t.x + s / 2 * r.x, py + h * t.y + s / 2 * r.y});
  const PointType v3 = ScreenOf({px - h * t.x + s / 2 * r.x, py - h * t.y + s / 2 * r.y});
  Line(v1.X, v1.Y, v2.X, v2.Y);
  Line(v2.X, v2.Y, v3.X, v3.Y);
  Line(v3.X, v3.Y, v1.X, v1.Y);
  // This circle fits just inside the three sides. The fill then stops at it, so an inversion axis
  // shows a filled disc in an open triangle.
  if (Kind < 0) Circle(X, Y, Size / 2);
  FillSymbol(X, Y);
}

void DrawFourfoldSymbol(int X, int Y, int Kind, int Size) {
  StartSymbol();
  const int h = int(Round(Size * ViewAspect));
  DrawPolyOf({{X, Y - h}, {X - Size, Y}, {X, Y + h}, {X + Size, Y}, {X, Y - h}});
  if (Kind < 0) {
    const int radius = int(Round(std::sqrt(2.0) * Size));
    // The arcs are centred on the left and right corners and pass through the top and bottom ones,
    // since a side measures sqrt(2) * Size. The fill stays in the lens between them and leaves the
    // rest of the square open.
    Arc(X - Size, Y, 315, 45, radius);
    Arc(X + Size, Y, 135, 225, radius);
  }
  FillSymbol(X, Y);
}

void DrawSixfoldSymbol(int X, int Y, int Kind, int Size) {
  StartSymbol();
  const int dx = int(Round(Size * std::cos(Rad(30))));
  const int dy = int(Round(Size * std::sin(Rad(30)) * ViewAspect));
  const int h = int(Round(Size * ViewAspect));
  DrawPolyOf({{X, Y - h},
              {X - dx, Y - dy},
              {X - dx, Y + dy},
              {X, Y + h},
              {X + dx, Y + dy},
              {X + dx, Y - dy},
              {X, Y - h}});
  // The triangle joins every other corner of the hexagon, and the fill from the middle stays
  // inside it.
  if (Kind < 0) DrawPolyOf({{X, Y - h}, {X - dx, Y + dy}, {X + dx, Y + dy}, {X, Y - h}});
  FillSymbol(X, Y);
}

// U, V and W must not all be zero, because the vector is divided by its length.
// ShowGroupStereogram keeps the centre, whose indices are 0, away from here.
void DrawAxisElement(int U, int V, int W, int Kind) {
  auto draw_axis_symbol = [](int x, int y, int size, int kind) {
    switch (std::abs(kind)) {
      case 2:
        DrawTwofoldSymbol(x, y, size);
        break;
      case 3:
        DrawThreefoldSymbol(x, y, kind, size);
        break;
      case 4:
        DrawFourfoldSymbol(x, y, kind, size);
        break;
      case 6:
        DrawSixfoldSymbol(x, y, kind, size);
        break;
      default:
        break;  // a 1-fold axis has no symbol
    }
  };
  TVector n;
  TransformVector(GroupDirMatrix, TVector{{double(U), double(V), double(W)}}, n);
  ScaleVector(1 / std::sqrt(DotProduct(n, n)), n, n);
  // Stereographic projection into the unit circle: n = (0.6, 0, 0.8) gives f = 1 / 1.8 and lands
  // at x = 0.33. The absolute value keeps f between 0.5 and 1, so no point falls outside the
  // circle.
  const double f = 1 / (1 + std::abs(n[3]));
  int sx = 0, sy = 0;
  ProjectXYZ(f * n[1], f * n[2], 0, sx, sy, pkPlan);
  if (W == 0) {
    // An axis in the plane of projection: a diameter with a symbol at both ends.
    int sx2 = 0, sy2 = 0;
    ProjectXYZ(-f * n[1], -f * n[2], 0, sx2, sy2, pkPlan);
    SetColor(3);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(sx, sy, sx2, sy2);
    draw_axis_symbol(sx2, sy2, kAxisSymbolSize, Kind);
  }
  draw_axis_symbol(sx, sy, kAxisSymbolSize, Kind);
}

// --- Element list and title ---

void DrawElementLabel(int U, int V, int W, int Kind, int Row, int RowBase, int X) {
  SetTextJustify(LeftText, TopText);
  SetColor(11);
  const int y = (Row + RowBase) * 13, cw = CharWidth;
  const std::string digit(1, char('0' + std::abs(Kind) % 10));
  if (Kind == kKindCentre) {
    OutTextXY(X + 10 * cw, y, "1");
    OutTextXY(X + 10 * cw, y - 5, "-");
    return;
  }
  if (Kind == kKindMirror) {
    OutTextXY(X + 8 * cw, y - 1, "m");
    OutTextXY(X + 9 * cw, y, "(   )");
  } else {
    OutTextXY(X + 8 * cw, y, digit);
    if (Kind < 0) OutTextXY(X + 8 * cw, y - 5, "-");
    OutTextXY(X + 9 * cw, y, "[   ]");
  }
  DrawIndices(X + 10 * cw - 4, y - 5, U, V, W, 0, 1.0);
}

void ShowGroupTitle() {
  SetColor(12);
  OutTextAtCell(1, 1, "Grupa punktowa");
  // A leading dash stands for a bar: "-43m" is written as "43m" with the dash raised over the 4.
  if (!CurrentGroupSymbol.empty() && CurrentGroupSymbol[0] == '-') {
    OutTextAtCell(16, 1, CurrentGroupSymbol.substr(1, 4));
    OutTextXY(16 * CharWidth, 5, "-");
  } else {
    OutTextAtCell(16, 1, CurrentGroupSymbol);
  }
  WriteText("", 22, 1, 12, CurrentGroupSystem, 2);
}

// --- The stereogram ---

void ShowGroupStereogram(Byte Group, Word Wait, int HelpTopic) {
  SelectWindow(3);
  ClearViewPort();
  // The title shows the current group, not the parameter Group, so LoadGroupRow must have run for
  // the same number.
  ShowGroupTitle();
  SetGroupCell(Group, GroupMetric, GroupMetricInv);
  BuildGroupMatrices();
  SetLineStyle(SolidLn, 0, NormWidth);
  Circle(ViewOriginX, ViewOriginY, int(Round(ViewScale)));
  SelectWindow(2);
  ClearViewPort();
  OutTextCentred(1, "ELEMENTY GRUPY");
  int count = 0;

  // After each element: a key (Space, or F1 with help) or a pause. False on Esc.
  auto pause = [&]() {
    if (Wait <= 2000) {
      Delay(Wait);
      return true;
    }
    double nz = 0;
    // The poles of the three cell axes are drawn again after each element, so they stay on top of
    // its lines and symbols.
    DrawDirectionPole(GroupDirMatrix, 0, 0, 1, 3, nz);
    DrawDirectionPole(GroupDirMatrix, 0, 1, 0, 3, nz);
    DrawDirectionPole(GroupDirMatrix, 1, 0, 0, 3, nz);
    for (;;) {
      LastKey = GetKey();
      if (LastKey == ' ') return true;
      if (LastKey == kKeyEsc) return false;
      if (LastKey == kKeyF1) {
        CurrentWindow = 3;
        ShowHelp(HelpTopic);
        // Leaving help counts as Space: the next element is drawn.
        return true;
      }
    }
  };

  // Mirrors and the centre first, then the axes over them.
  for (int pass = 1; pass <= 2; ++pass) {
    for (int slot = 1; slot <= kGroupElementSlots; ++slot) {
      const Byte row = GroupElementLists[Group][slot];
      // An empty slot is skipped, not taken as the end of the list.
      if (row == 0) continue;
      int u = 0, v = 0, w = 0, kind = 0;
      DecodeElementRow(row, u, v, w, kind);
      const bool plane_or_centre = kind == kKindCentre || kind == kKindMirror;
      if (plane_or_centre != (pass == 1)) continue;
      // The count runs on through both passes, so the list has no gap between planes and axes.
      ++count;
      SelectWindow(2);
      DrawElementLabel(u, v, w, kind, count, 2, 0);
      SelectWindow(3);
      if (pass == 1) {
        SetLineStyle(SolidLn, 0, ThickWidth);
        SetColor(3);
        if (kind == kKindMirror) DrawGreatCircle(u, v, w, GroupPlaneMatrix);
      } else {
        DrawAxisElement(u, v, w, kind);
      }
      if (!pause()) return;
    }
  }
}

void SetUpGroupScreen() {
  SetBkColor(1);
  SelectFramedWindow(1);
  SelectFramedWindow(2);
  SelectFramedWindow(3);
  SelectWindow(3);
  ViewOriginX = WindowWidth / 2;
  ViewOriginY = WindowHeight / 2;
  FitToWindow(2, 7, WindowWidth, WindowHeight, pkPlan, ViewOriginX, ViewOriginY, ViewScale);
  // ViewScale is also the circle's radius in pixels, so a fitted 100 draws a circle of radius 120.
  ViewScale = ViewScale * 1.2;
}

// --- The group list ---

namespace {

void DrawGroupListRow(int Row) {
  if (!CurrentGroupSymbol.empty() && CurrentGroupSymbol[0] == '-') {
    WriteText("", 10, Row, 11, CurrentGroupSymbol.substr(1, 4), kListGap);
    OutTextXY(10 * CharWidth, Row * (CharHeight + kListGap) - 5, "-");
  } else {
    WriteText("", 9, Row, 11, CurrentGroupSymbol, kListGap);
  }
}

// Groups first..last (descending) on rows from `row` down.
void DrawGroupRows(int first, int last, int row) {
  for (int g = first; g >= last; --g, ++row) {
    // This overwrites the current group, so after a page is drawn the last group listed is loaded,
    // not the chosen one.
    LoadGroupRow(Byte(g));
    DrawGroupListRow(row);
  }
}

// A page of the group list: its headings (row, colour, text) and its blocks
// of groups (first..last on rows from `row` down).
struct TListHeading {
  int row;
  int color;
  const char* text;
};
struct TListBlock {
  int first, last, row;
};

const TListHeading kPage1Headings[] = {
    {1, 12, "WYB\xa3R GRUPY"},
    {2, 12, "PUNKTOWEJ"},
    {31, 12,
     "c.d. poni\xa7"
     "ej"},
    {4, 10,
     "Uk\x92"
     "ad regularny"},
    {12, 10,
     "Uk\x92"
     "ad heksagonalny"},
    {22, 10,
     "Uk\x92"
     "ad trygonalny"},
};
// Group numbers fall as rows go down: 32 to 28 take rows 6 to 10. The rows double as position
// codes, so GroupOfListCode and MoveInGroupList must agree with them.
const TListBlock kPage1Blocks[] = {{32, 28, 6}, {27, 21, 14}, {20, 16, 24}};

const TListHeading kPage2Headings[] = {
    {1, 12, "WYB\xa3R GRUPY C.D."},
    {3, 10,
     "Uk\x92"
     "ad tetragonalny"},
    {13, 10,
     "Uk\x92"
     "ad rombowy"},
    {19, 10,
     "Uk\x92"
     "ad jednosko\x9eny"},
    {25, 10,
     "Uk\x92"
     "ad tr\xa2jsko\x9eny"},
};
const TListBlock kPage2Blocks[] = {{15, 9, 5}, {8, 6, 15}, {5, 3, 21}, {2, 1, 27}};

template <size_t H, size_t B>
void DrawGroupListPage(const TListHeading (&headings)[H], const TListBlock (&blocks)[B]) {
  SelectWindow(2);
  ClearViewPort();
  for (const TListHeading& h : headings) WriteText("c", 0, h.row, h.color, h.text, kListGap);
  for (const TListBlock& b : blocks) DrawGroupRows(b.first, b.last, b.row);
}

void DrawGroupListPage1() { DrawGroupListPage(kPage1Headings, kPage1Blocks); }

void DrawGroupListPage2() { DrawGroupListPage(kPage2Headings, kPage2Blocks); }

int ListRowOf(int code) { return code > 100 ? code - 100 : code; }

}  // namespace

void SelectPointGroup(Word& Group, int HelpTopic) {
  ShowStatus(kChoiceStatus);
  DrawGroupListPage1();
  int code = 7;  // "432"
  InvertListRow(ListRowOf(code), 2);
  for (;;) {
    LastKey = GetKey();
    switch (LastKey) {
      case kKeyEnter:
        EscPressed = false;
        Group = Word(GroupOfListCode(code));
        return;
      case kKeyEsc:
        EscPressed = true;
        LastKey = 0;
        return;
      case kKeyF1:
        CurrentWindow = 2;
        ShowHelp(HelpTopic);
        // Goes back for another key; falling through to the move would hand F1 to MoveInGroupList.
        continue;
      default:
        break;
    }
    const TGroupListMove m = MoveInGroupList(code, LastKey);
    if (m.page == 1) DrawGroupListPage1();
    if (m.page == 2) DrawGroupListPage2();
    // Inverting the old row a second time takes the bar off. After a page change this is left out,
    // because the old bar went with the cleared page.
    if (m.page == 0 && m.code != code) InvertListRow(ListRowOf(code), 2);
    if (m.page != 0 || m.code != code) InvertListRow(ListRowOf(m.code), 2);
    code = m.code;
  }
}

bool AwaitNewChoice(int HelpTopic) {
  ShowStatus(kRenewStatus);
  SelectWindow(3);
  for (;;) {
    CurrentWindow = 3;
    LastKey = GetKey();
    if (LastKey == kKeyEnter) return true;
    if (LastKey == kKeyEsc) return false;
    if (LastKey == kKeyF1) ShowHelp(HelpTopic);
  }
}

// --- The presentation lesson ---

void RunPointGroupPresentationLesson() {
  SetUpGroupScreen();
  for (;;) {
    Word group = 0;
    SelectPointGroup(group, kPresentationHelp);
    if (EscPressed) return;
    // Drawing the list left another group loaded, so the chosen one is loaded before the title
    // reads it.
    LoadGroupRow(Byte(group));
    ShowStatus("Nast\x91pny element grupy - SPACE, Help - F1, Stop - ESC");
    // A Wait of 3000 selects stepping by key, not a three-second pause. Esc there only ends the
    // drawing; AwaitNewChoice still asks before the lesson ends.
    ShowGroupStereogram(Byte(group), 3000, kPresentationHelp);
    if (!AwaitNewChoice(kPresentationHelp)) return;
  }
}
