// The model tables and files, the kit's start-up, the window layout, the
// projection and the small drawing routines.
#include <cmath>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "platform/graph/graph.h"

// Loads the points, connections and symmetry matrices from text files into global tables counted
// from 1, derives the window rectangles from the screen size, and maps model points to pixels.
// InitLessonKit reads the files, then opens graphics just long enough to build the images and
// measure the screen. For a drawing, FitToWindow works out an origin and scale, the caller sets
// the view globals, ProjectPoints fills ScreenPoints and DrawConnections joins those stored
// pixels. Changing the view or a point therefore shows only after ProjectPoints has run again.
Array1Based<TVector, kMaxPoints> Points;
Array1Based<TScreenPoint, kMaxPoints> ScreenPoints;
Array1Based<TConnection, kMaxConnections> Connections;
Array1Based<TMatrix, kSymmetryMatrixCount> SymmetryMatrices;
// Index just past the rows read from the file, so 1 means an empty file. Entries from here up are
// free for work points.
Word FirstWorkPoint = 1;
Word FirstWorkConnection = 1;
Word NextWorkPoint = 1;
Word NextWorkConnection = 1;
TMatrix StepRotation = IdentityMatrix;

double ViewScale = 1;
double ViewAspect = 1;
int ViewOriginX = 0;
int ViewOriginY = 0;
// Zero turns the perspective off in the oblique projections. The distance below is a divisor
// there, so it must not be zero.
double PerspFactor = 0;
double PerspDistance = 1;
double PerspCentreU = 0;
double PerspCentreV = 0;

Array1Based<TWindowRect, kWindowCount> WindowRects;
int ScreenMaxX = 639;
int ScreenMaxY = 479;
int CharHeight = 8;
int CharWidth = 8;
int LineHeight = 10;
int KitGraphMode = 0;

namespace {

double ReadReal(Text& f) {
  double x = 0;
  Read(f, x);
  return RoundToReal48(x);
}

void ReadPoints() {
  Text f;
  Assign(f, "XYZPNT.QEL");
  Reset(f);
  FirstWorkPoint = 1;
  while (!Eof(f)) {
    // The last table entry stays free for the first work point.
    if (FirstWorkPoint >= kMaxPoints) RunError(201, "XYZPNT.QEL");
    TVector& p = Points[FirstWorkPoint];
    for (int i = 1; i <= 3; ++i) p[i] = ReadReal(f);
    ReadLnEnd(f);
    ++FirstWorkPoint;
  }
  Close(f);
}

void ReadConnections() {
  Text f;
  Assign(f, "XYZCON.QEL");
  Reset(f);
  FirstWorkConnection = 1;
  while (!Eof(f)) {
    // Tested before the read, so a file may hold at most kMaxConnections - 1 rows and one entry
    // stays free.
    if (FirstWorkConnection >= kMaxConnections) RunError(201, "XYZCON.QEL");
    TConnection& c = Connections[FirstWorkConnection];
    Read(f, c.FromPoint, c.ToPoint, c.LineStyle, c.Thickness, c.Color);
    ReadLnEnd(f);
    ++FirstWorkConnection;
  }
  Close(f);
}

void ReadSymmetryMatrices() {
  Text f;
  Assign(f, "MATSYM.QEL");
  Reset(f);
  for (int k = 1; k <= kSymmetryMatrixCount; ++k) {
    // SeekEof skips blanks and line ends, so blank lines at the end do not pass for another
    // matrix. Rows beyond the fixed count are not read.
    if (SeekEof(f)) RunError(100, "MATSYM.QEL");
    TMatrix& m = SymmetryMatrices[k];
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) m(i, j) = ReadReal(f);
    ReadLnEnd(f);
  }
  Close(f);
}

// Keeps the low 16 bits and reads them as a signed number: 40000 becomes -25536.
int16_t Wrap16(int64_t v) { return int16_t(uint16_t(uint64_t(v) & 0xFFFF)); }

// Gives u to the right and v upwards in model units, before scale, aspect and origin. An unknown
// kind gives (0, 0).
void Project(double x, double y, double z, int kind, double& u, double& v) {
  double k = PerspFactor, d = PerspDistance, e = PerspCentreU, f = PerspCentreV;
  switch (kind) {
    case pkPlan:
      u = y;
      v = -x;
      break;
    case pkObliqueX: {
      // The shift grows with depth and is zero at x = 0. With k = 0.04, d = 80 and x = 4, s = 0.04
      // * 4 * 84 / 80 = 0.168. A point at y = e, z = f stays in place at every depth.
      double s = k * x * (x + d) / d;
      u = y + (y - e) * s;
      v = z + (z - f) * s;
      break;
    }
    case pkFlat:
      u = x;
      v = y;
      break;
    case pkObliqueZ: {
      double s = k * z * (z + d) / d;
      u = x + (x - e) * s;
      v = y + (y - f) * s;
      break;
    }
    default:
      u = 0;
      v = 0;
  }
}

}  // namespace

void LoadModelFiles() {
  ReadPoints();
  ReadConnections();
  ReadSymmetryMatrices();
}

void ComputeWindowLayout() {
  const int mx = ScreenMaxX, my = ScreenMaxY, ch = CharHeight, cw = CharWidth, lh = LineHeight;
  // At 640 x 480 with 8 x 8 characters: rp = 461, b = 463, q = 451 / 4 = 112 and h = 314.
  // Neighbouring windows are kept 6 apart, as in rp - 6 = 455 beside 461.
  const int rp = mx - 22 * cw - 2, b = my - ch - 8, q = (my - ch - 20) / 4, h = (mx - 11) / 2;
  // The position in this table is the window's number less one, so reordering rows renumbers the
  // windows.
  const TWindowRect rects[kWindowCount] = {
      {2, my - ch - 2, mx - 2, my - 2},
      {rp, 2, mx - 2, b},
      {2, 2, rp - 6, b},
      {2, 2, h + 2, my - 7 * ch - 30},
      {mx - 2 - h, 2, mx - 2, my - 7 * ch - 30},
      {2, my - 7 * ch - 24, h + 2, my - 4 * ch - 20},
      {mx - 2 - h, my - 7 * ch - 24, mx - 2, my - 4 * ch - 20},
      {2, my - 4 * ch - 14, h + 2, b},
      {mx - 2 - h, my - 4 * ch - 14, mx - 2, b},
      {rp, 2, mx - 2, q + 2},
      {rp, q + 8, mx - 2, 2 * q + 8},
      {rp, 2 * q + 14, mx - 2, 3 * q + 14},
      {rp, 3 * q + 20, mx - 2, b},
      {15 * cw + 10, 2, mx - 15 * cw - 10, b},
      {2, 2, 15 * cw + 4, b},
      {mx - 15 * cw - 4, 2, mx - 2, b},
      {rp, 2, mx - 2, 2 * q + 8},
      {rp, 2 * q + 14, mx - 2, b},
      {mx / 4, my / 5, 3 * (mx / 4), 4 * (my / 5)},
      {rp, 2, mx - 2, 16 * lh + 4},
      {rp, 16 * lh + 10, mx - 2, b},
  };
  for (int n = 1; n <= kWindowCount; ++n) WindowRects[n] = rects[n - 1];
}

// Needs graphics open, and must set the screen size before the layout is computed from it.
void lessonkit_internal::MeasureScreen() {
  ScreenMaxX = GetMaxX();
  ScreenMaxY = GetMaxY();
  int xasp = 1, yasp = 1;
  GetAspectRatio(xasp, yasp);
  ViewAspect = RoundToReal48(double(xasp) / double(yasp));
  ComputeWindowLayout();
}

void InitKitGraphics() {
  int driver = Detect;
  DetectGraph(driver, KitGraphMode);
  InitGraph(driver, KitGraphMode, kKitDriverDir);
  // Reading GraphResult also clears the stored error, so the code is kept for both the test and
  // the message.
  const int result = GraphResult();
  if (result == grOk) return;
  // Without graphics the images and the layout could not be built.
  const std::string message = "Nie mozna uruchomic grafiki: " + GraphErrorMsg(result);
  WriteLn(Output, message);
  WriteErrorLine(message);
  Halt(1);
}

void InitLessonKit() {
  // Read before graphics open, so a bad file stops the program while the screen is still in text
  // mode.
  LoadModelFiles();
  // Ten degrees in radians; the matrix turns about the z axis.
  const double angle = 0.174532925;
  StepRotation = TMatrix{
      {{std::cos(angle), -std::sin(angle), 0}, {std::sin(angle), std::cos(angle), 0}, {0, 0, 1}}};
  for (auto& row : StepRotation.a)
    for (double& e : row) e = RoundToReal48(e);

  InitKitGraphics();
  ClearDevice();
  SetActivePage(0);
  SetBkColor(1);
  lessonkit_internal::BuildKitImages();
  lessonkit_internal::MeasureScreen();
  // The measured sizes and the layout stay in the globals, but a caller must open graphics again
  // before drawing.
  CloseGraph();
}

void SetConnection(int N, int FromPoint, int ToPoint, int LineStyle, int Thickness, int Color) {
  if (N < 1 || N > kMaxConnections) return;
  Connections[N] = TConnection{FromPoint, ToPoint, LineStyle, Thickness, Color};
}

void DrawConnections(int First, int Last) {
  for (int i = First; i <= Last; ++i) {
    if (i < 1 || i > kMaxConnections) continue;
    const TConnection& c = Connections[i];
    // SetConnection does not check the end points, so a connection to a point outside the table is
    // skipped here.
    if (c.FromPoint < 1 || c.FromPoint > kMaxPoints || c.ToPoint < 1 || c.ToPoint > kMaxPoints)
      continue;
    SetLineStyle(c.LineStyle, 0, c.Thickness);
    SetColor(c.Color);
    const TScreenPoint& a = ScreenPoints[c.FromPoint];
    const TScreenPoint& b = ScreenPoints[c.ToPoint];
    Line(a.X, a.Y, b.X, b.Y);
  }
}

void ProjectXYZ(double X, double Y, double Z, int& SX, int& SY, int Kind) {
  double u = 0, v = 0;
  Project(X, Y, Z, Kind, u, v);
  SX = Wrap16(ViewOriginX + Round(u * ViewScale));
  // Screen y grows downwards, hence the minus. Only the vertical goes through the aspect ratio.
  SY = Wrap16(ViewOriginY - Round(v * ViewAspect * ViewScale));
}

void ProjectPoints(int Kind, int First, int Last) {
  for (int i = First; i <= Last; ++i) {
    if (i < 1 || i > kMaxPoints) continue;
    int sx = 0, sy = 0;
    ProjectXYZ(Points[i][1], Points[i][2], Points[i][3], sx, sy, Kind);
    ScreenPoints[i] = TScreenPoint{int16_t(sx), int16_t(sy)};
  }
}

double ProjectedCoordinate(int Index, int Axis, int Kind) {
  if (Index < 1 || Index > kMaxPoints) return 0;
  double u = 0, v = 0;
  Project(Points[Index][1], Points[Index][2], Points[Index][3], Kind, u, v);
  return Axis == 1 ? u : v * ViewAspect;
}

// A zero origin asks for centring on that axis; any other value is kept and the scale is fitted
// around it.
void FitToWindow(int First, int Last, int Width, int Height, int Kind, int& OriginX, int& OriginY,
                 double& Scale) {
  double axis_scale[3] = {0, 0, 0};
  double sum[3] = {0, 0, 0};
  for (int a = 1; a <= 2; ++a) {
    const int size = a == 1 ? Width : Height;
    const int origin = a == 1 ? OriginX : OriginY;
    double mx = ProjectedCoordinate(First, a, Kind);
    double mn = mx;
    for (int i = First + 1; i <= Last; ++i) {
      double c = ProjectedCoordinate(i, a, Kind);
      if (c > mx)
        mx = c;
      else if (c < mn)
        mn = c;
    }
    if (origin == 0) {
      axis_scale[a] = size / (mx - mn);
      sum[a] = mx + mn;
    } else {
      // Each side of a given origin sets its own limit and the smaller wins; 100000 stands for a
      // side with no extent. For a width of 200, an origin at 20 and u from 1 to 4, high is 180 /
      // 4 = 45 and low is 100000.
      double high = mx > 0 ? (size - origin) / mx : 100000;
      double low = mn < 0 ? origin / std::fabs(mn) : 100000;
      axis_scale[a] = high <= low ? high : low;
    }
  }
  // The smaller scale lets both axes fit.
  Scale = RoundToReal48(axis_scale[1] < axis_scale[2] ? axis_scale[1] : axis_scale[2]);
  const bool x_free = OriginX == 0, y_free = OriginY == 0;
  if (x_free) OriginX = int(Round(Width - Scale * sum[1]) / 2);
  // The sum is added here and subtracted for x because ProjectXYZ subtracts v.
  if (y_free) OriginY = int(Round(Scale * sum[2] + Height) / 2);
}

void DrawDot(int X, int Y, int Radius, int Color) {
  SetFillStyle(SolidFill, Color);
  SetColor(Color);
  SetLineStyle(SolidLn, 0, NormWidth);
  PieSlice(X, Y, 0, 360, Radius);
  Line(X, Y, X + Radius, Y);
}

void DrawBallGleam(int X, int Y, int Radius, int Pairs) {
  int h = Radius;
  for (int k = 0; k < Pairs; ++k) {
    // Integer halving: radius 10 gives gaps 5, 2, 1 and 0, so arcs at 5, 8, 9 and 10.
    h /= 2;
    Arc(X, Y, 140, 285, Radius - h);
    Arc(X, Y, 0, 60, Radius - h);
  }
}

void DrawCross(int X, int Y, int Size, int Color) {
  SetColor(Color);
  Line(X - Size, Y - Size, X + Size, Y + Size);
  Line(X - Size, Y + Size, X + Size, Y - Size);
}

// Takes over P and frees it. The corners must be those the image was saved with, since the size to
// free is computed from them.
void PutAndFreeImage(int X1, int Y1, int X2, int Y2, void* P) {
  if (!P) return;
  PutImage(X1, Y1, P, NormalPut);
  FreeMem(P, ImageSize(X1, Y1, X2, Y2));
}
