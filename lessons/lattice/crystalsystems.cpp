// The crystal systems lesson: a list of the seven systems; for the chosen one
// the relations of its cell, the parameters and metric matrix of a
// demonstration cell, and the cell drawn with one face parallel to the screen.
#include <cmath>
#include <string>

#include "lessons/kit/lessonkit.h"
#include "lessons/lattice/lattice.h"
#include "platform/graph/graph.h"

namespace {

// Indexed by system number, with entry 0 unused. Each name is padded to 19 characters. The
// literals are split after an escape because the letters a and d are hex digits and would
// otherwise be read as part of it.
const char* const kSystemNames[8] = {
    "",
    "  Uk\x92"
    "ad regularny  ",
    "Uk\x92"
    "ad tetragonalny ",
    "   Uk\x92"
    "ad rombowy   ",
    " Uk\x92"
    "ad jednosko\x9eny ",
    " Uk\x92"
    "ad tr\xa2jsko\x9eny  ",
    "Uk\x92"
    "ad heksagonalny ",
    "Uk\x92"
    "ad romboedryczny",
};

// Indexed by the number of the axis whose edge is left out of the plane, 1 to 3; the list shows
// them in rows 18 to 20.
const char* const kScreenPlaneNames[4] = {
    "",
    "p\x92. YZ : (100)",
    "p\x92. XZ : (010)",
    "p\x92. XY : (001)",
};

// The three edge tables are read with the same system index, so their rows belong together. Edge a
// lies along x, b in the xy plane with y above 0, and c has z above 0. This makes each cell
// right-handed, which TurnModel relies on for the direction of its normal.
const TVector kSystemEdgesA[8] = {
    {}, {{3, 0, 0}}, {{2, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}, {{3, 0, 0}},
};
// The slanted entries encode length and angle: (1.02606, 2.819078, 0) has length 3 and stands at
// 70 degrees to x, and (-1.5, 2.598076, 0) has length 3 at 120 degrees.
const TVector kSystemEdgesB[8] = {
    {},
    {{0, 3, 0}},
    {{0, 2, 0}},
    {{0, 3, 0}},
    {{0, 2, 0}},
    {{1.02606, 2.819078, 0}},
    {{-1.5, 2.598076, 0}},
    {{1.02606, 2.819078, 0}},
};
// In system 4 the edge (-1.368081, 0, 3.75877) has length 4 and makes 110 degrees with a and 90
// with b.
const TVector kSystemEdgesC[8] = {
    {},
    {{0, 0, 3}},
    {{0, 0, 4}},
    {{0, 0, 4}},
    {{-1.368081, 0, 3.75877}},
    {{-1.368079, 1.23711, 3.549355}},
    {{0, 0, 2}},
    {{1.02606, 0.718456, 2.72599}},
};

// The relation rows of each system: texts of rows 4 and 5 and the images
// (GreekImages number, column) put into their blanks.
struct TImageAt {
  int image;  // 1 alpha, 2 beta, 3 gamma, 4 not equal
  int column;
};
// The texts start in column 3, so an image in column n falls on character n - 3 of its text, which
// must be a blank. The counts tell how many array entries are used; the rest are zero and must not
// be drawn.
struct TRelationRows {
  const char* edges;
  TImageAt edge_images[3];
  int edge_image_count;
  const char* angles;
  TImageAt angle_images[6];
  int angle_image_count;
};

constexpr int kAlpha = 1, kBeta = 2, kGamma = 3, kNotEqual = 4;

// In "a = b   c" the image in column 9 falls on character 6, the middle blank between b and c.
// Changing the spacing of a text means changing its columns too.
const TRelationRows kRelations[8] = {
    {},
    {"a = b = c", {}, 0, "  =   =   = 90", {{kAlpha, 3}, {kBeta, 7}, {kGamma, 11}}, 3},
    {"a = b   c",
     {{kNotEqual, 9}},
     1,
     "  =   =   = 90",
     {{kAlpha, 3}, {kBeta, 7}, {kGamma, 11}},
     3},
    {"a   b   c   a",
     {{kNotEqual, 5}, {kNotEqual, 9}, {kNotEqual, 13}},
     3,
     "  =   =   = 90",
     {{kAlpha, 3}, {kBeta, 7}, {kGamma, 11}},
     3},
    {"a   b   c   a",
     {{kNotEqual, 5}, {kNotEqual, 9}, {kNotEqual, 13}},
     3,
     "  =   = 90;     90",
     {{kAlpha, 3}, {kGamma, 7}, {kBeta, 15}, {kNotEqual, 17}},
     4},
    {"a   b   c   a",
     {{kNotEqual, 5}, {kNotEqual, 9}, {kNotEqual, 13}},
     3,
     "            90",
     {{kAlpha, 3}, {kNotEqual, 5}, {kBeta, 7}, {kNotEqual, 9}, {kGamma, 11}, {kNotEqual, 13}},
     6},
    {"a = b   c",
     {{kNotEqual, 9}},
     1,
     "  =   = 90;   = 120",
     {{kAlpha, 3}, {kBeta, 7}, {kGamma, 15}},
     3},
    {"a = b = c",
     {},
     0,
     "  =   =     90",
     {{kAlpha, 3}, {kBeta, 7}, {kGamma, 11}, {kNotEqual, 13}},
     4},
};

// State of one run of the lesson.
struct TCrystalSystemsLesson {
  // The system number, 1 to 7, indexes all the tables above; the plane number, 1 to 3, also picks
  // the angle image in DrawScreenFace.
  int system = 1;
  int plane = 1;
  TVector a_edge, b_edge, c_edge;
  double a = 0, b = 0, c = 0;
  double alpha = 0, beta = 0, gamma = 0;
  // The metric matrix of the cell, followed by the rotation that lays the chosen face parallel to
  // the screen.
  TMatrix g;
  TMatrix turn;

  // Work points and connections are counted in full width.
  int FirstPoint() const { return FirstWorkPoint; }
  int FirstConnection() const { return FirstWorkConnection; }

  void ShowSystemList();
  void ChooseSystem();
  void ShowSystemScreen();
  void MeasureSystemCell();
  void BuildSystemModel();
  void BuildScreenPlaneTurn(const TVector& v1, const TVector& v2);
  void TurnModel(int plane_no);
  double FitTurnedModel(int plane_no);
  void ChooseSystemScale();
  void DrawSystemCell();
  void DrawScreenFace();
  void DrawAxisArrows();
  void DrawUnitMarks();
  void WriteScreenPlaneName(int index, int color);
  void PutImageAtCell(int image, int column, int row);
};

double Length(const TVector& v) { return std::sqrt(DotProduct(v, v)); }

// The vector must not be zero, since its length is the divisor.
TVector Unit(const TVector& v) {
  TVector r;
  ScaleVector(1 / Length(v), v, r);
  return r;
}

// Three fields of width 6 with 3 decimals; 16 appears as "16.000".
std::string MatrixRow(const TMatrix& g, int i) {
  return StrReal(g(i, 1), 6, 3) + " " + StrReal(g(i, 2), 6, 3) + " " + StrReal(g(i, 3), 6, 3);
}

// Always starts again at system 1, with its row 3 already inverted to match the row from which
// ChooseSystem begins.
void TCrystalSystemsLesson::ShowSystemList() {
  ClearDevice();
  SetBkColor(1);
  SetColor(11);
  for (int n : {1, 3, 20, 21}) SelectFramedWindow(n);
  SelectWindow(20);
  SetColor(12);
  WriteText("c", 1, 1, 12,
            "WYB\xa3R UK\x9c"
            "ADU",
            5);
  for (int i = 1; i <= 7; ++i) WriteText("c", 1, i + 2, 11, kSystemNames[i], 5);
  system = 1;
  InvertListRow(3, 20);
}

// Systems 1 to 7 occupy rows 3 to 9, hence the offset of 2. Enter and Esc both end the choice and
// both store the row, so callers test EscPressed before they use the system.
void TCrystalSystemsLesson::ChooseSystem() {
  ShowStatus("Wyb\xa2r- \x18\x19, Akceptacja- ENTER, Help- F1, Stop- ESC");
  CurrentWindow = 20;
  int row = system + 2;
  ChooseListRow(20, 3, 9, row, 1, "\r\x1b");
  system = row - 2;
  EscPressed = LastKey == kKeyEsc;
}

// Derives lengths, angles and the metric matrix from the three edge vectors, which must be set
// before the call.
void TCrystalSystemsLesson::MeasureSystemCell() {
  a = Length(a_edge);
  b = Length(b_edge);
  c = Length(c_edge);
  alpha = VectorAngleDeg(b_edge, c_edge);
  beta = VectorAngleDeg(a_edge, c_edge);
  gamma = VectorAngleDeg(a_edge, b_edge);
  auto cosine = [](double deg) { return std::cos(Rad(deg)); };
  // Element (i, j) is the scalar product of edges i and j, built here from lengths and angles. For
  // system 4, with a = 3, c = 4 and beta = 110 degrees, g(1, 3) is 12 cos 110, about -4.104. The
  // lower half is copied, so the matrix is exactly symmetric.
  g(1, 1) = a * a;
  g(1, 2) = (a * b) * cosine(gamma);
  g(1, 3) = (a * c) * cosine(beta);
  g(2, 1) = g(1, 2);
  g(2, 2) = b * b;
  g(2, 3) = (b * c) * cosine(alpha);
  g(3, 1) = g(1, 3);
  g(3, 2) = g(2, 3);
  g(3, 3) = c * c;
  for (auto& row : g.a)
    for (double& e : row) e = RoundToReal48(e);
}

// Fills work points 1 to 14 with the unturned model: the origin, the ends of a, b and c, the sums
// a+b, b+c, c+a and a+b+c, then three arrow tips and three arrowhead bases. TurnModel writes the
// turned copies to points 15 to 28.
void TCrystalSystemsLesson::BuildSystemModel() {
  const int f = FirstPoint(), w = FirstConnection();
  const TVector ua = Unit(a_edge), ub = Unit(b_edge), uc = Unit(c_edge);
  Points[f + 1] = ZeroVector;
  Points[f + 2] = a_edge;
  Points[f + 3] = b_edge;
  Points[f + 4] = c_edge;
  AddVectors(a_edge, b_edge, Points[f + 5]);
  AddVectors(b_edge, c_edge, Points[f + 6]);
  AddVectors(c_edge, a_edge, Points[f + 7]);
  AddVectors(Points[f + 5], c_edge, Points[f + 8]);
  // The axis tips lie one unit beyond the edge ends, and the arrowhead bases 0.6 beyond, so a head
  // takes up the last 0.4 unit.
  AddVectors(a_edge, ua, Points[f + 9]);
  AddVectors(b_edge, ub, Points[f + 10]);
  AddVectors(c_edge, uc, Points[f + 11]);
  TVector s;
  ScaleVector(0.6, ua, s);
  AddVectors(a_edge, s, Points[f + 12]);
  ScaleVector(0.6, ub, s);
  AddVectors(b_edge, s, Points[f + 13]);
  ScaleVector(0.6, uc, s);
  AddVectors(c_edge, s, Points[f + 14]);

  // Connections join the turned copies, 14 places after the originals, so they can be drawn only
  // after TurnModel and a projection.
  auto t = [f](int n) { return f + 14 + n; };
  // The first twelve pairs are the cell edges, beginning with the three that leave the origin and
  // get their own colour. The last three extend the axes to the arrow tips and are thin.
  const int links[15][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 7}, {3, 5},  {3, 6}, {4, 6},
                            {4, 7}, {8, 5}, {8, 6}, {8, 7}, {2, 9}, {3, 10}, {4, 11}};
  for (int n = 1; n <= 15; ++n) {
    const int thickness = n <= 12 ? 3 : 1;
    const int color = n <= 3 ? 12 : n <= 12 ? 4 : 11;
    SetConnection(w + n, t(links[n - 1][0]), t(links[n - 1][1]), SolidLn, thickness, color);
  }
}

// Builds an orthonormal frame from the face normal n, the direction u of v1, and m, which lies in
// the face. As columns these carry x, y, z onto n, u, m, and the inverse carries them back. The
// face thus ends up at x = 0 with v1 along +y and v2 on the side of positive z. The two vectors
// must not be parallel, or the normal has no length.
void TCrystalSystemsLesson::BuildScreenPlaneTurn(const TVector& v1, const TVector& v2) {
  TVector n, u, m;
  CrossProduct(v1, v2, n);
  n = Unit(n);
  u = Unit(v1);
  CrossProduct(n, u, m);
  m = Unit(m);
  for (int i = 1; i <= 3; ++i) {
    turn(i, 1) = n[i];
    turn(i, 2) = u[i];
    turn(i, 3) = m[i];
  }
  InvertMatrix(turn);
}

// The pairs are taken in cyclic order, b-c, c-a, a-b, so the normal points to the side of the
// remaining edge and that edge gets a positive x. For the cubic cell and plane 3, a becomes (0, 3,
// 0), b (0, 0, 3) and c (3, 0, 0).
void TCrystalSystemsLesson::TurnModel(int plane_no) {
  switch (plane_no) {
    case 1:
      BuildScreenPlaneTurn(b_edge, c_edge);
      break;
    case 2:
      BuildScreenPlaneTurn(c_edge, a_edge);
      break;
    default:
      BuildScreenPlaneTurn(a_edge, b_edge);
      break;
  }
  const int f = FirstPoint();
  // The originals are left alone, so each plane starts from the same points and rounding does not
  // build up from turn to turn.
  for (int i = 1; i <= 14; ++i) TransformVector(turn, Points[f + i], Points[f + 14 + i]);
}

// Leaves the model turned, window 3 selected and the view origin fitted, but only returns the
// scale. ChooseSystemScale can therefore compare the planes, and DrawSystemCell can ignore the
// result. The window is selected first because WindowWidth and WindowHeight follow it.
double TCrystalSystemsLesson::FitTurnedModel(int plane_no) {
  TurnModel(plane_no);
  SelectWindow(3);
  ViewOriginX = 0;
  ViewOriginY = 0;
  double s = 0;
  FitToWindow(FirstPoint() + 15, FirstPoint() + 28, WindowWidth - 50, WindowHeight - 50, pkObliqueX,
              ViewOriginX, ViewOriginY, s);
  return s;
}

// Takes the smallest of the three fits, so the cell keeps one size whichever face is shown. The
// value 10000 is just a start above the expected fits. On return the model is still turned for
// plane 3.
void TCrystalSystemsLesson::ChooseSystemScale() {
  ViewScale = 10000;
  for (int p = 1; p <= 3; ++p) {
    double s = FitTurnedModel(p);
    if (s < ViewScale) ViewScale = s;
  }
  ViewScale = RoundToReal48(0.9 * ViewScale);
}

void TCrystalSystemsLesson::PutImageAtCell(int image, int column, int row) {
  if (GreekImages[image])
    PutImage(column * CharWidth, row * LineHeight, GreekImages[image], NormalPut);
}

void TCrystalSystemsLesson::WriteScreenPlaneName(int index, int color) {
  SetColor(color);
  WriteText("", 4, index + 17, color, kScreenPlaneNames[index], 5);
}

// The edges come first, since the measurements and the model are both computed from them, and the
// perspective values are set before the scale is fitted. The method then stays in the plane list
// until Esc or Tab, which the caller tells apart by LastKey.
void TCrystalSystemsLesson::ShowSystemScreen() {
  SetBkColor(1);
  a_edge = kSystemEdgesA[system];
  b_edge = kSystemEdgesB[system];
  c_edge = kSystemEdgesC[system];
  MeasureSystemCell();
  BuildSystemModel();

  PerspFactor = 0.04;
  PerspDistance = 80;
  // Perspective centre for each system, with entry 0 unused.
  static const double kCentres[8][2] = {{0, 0}, {7, 11}, {7, 11}, {7, 11},
                                        {8, 8}, {-3, 1}, {5, 5},  {-5, 2}};
  PerspCentreU = kCentres[system][0];
  PerspCentreV = kCentres[system][1];
  ChooseSystemScale();

  SetColor(12);
  SelectWindow(21);
  WriteText("", 1, 2, 12, kSystemNames[system], 2);
  SetColor(11);
  const TRelationRows& rel = kRelations[system];
  OutTextAtCell(3, 4, rel.edges);
  for (int i = 0; i < rel.edge_image_count; ++i)
    PutImageAtCell(rel.edge_images[i].image, rel.edge_images[i].column, 4);
  OutTextAtCell(3, 5, rel.angles);
  for (int i = 0; i < rel.angle_image_count; ++i)
    PutImageAtCell(rel.angle_images[i].image, rel.angle_images[i].column, 5);

  OutTextCentred(9, "Parametry sieci:");
  const struct {
    const char* name;
    double length, angle;
    int image;
  } params[3] = {{"a = ", a, alpha, kAlpha}, {"b = ", b, beta, kBeta}, {"c = ", c, gamma, kGamma}};
  for (int i = 0; i < 3; ++i) {
    // Rounding hides the small errors of the decimal edge components. With a one-digit length the
    // text "a = 3     = 90" leaves column 10 blank for the angle's image.
    std::string text = std::string(params[i].name) + StrInt(Round(params[i].length)) + "     = " +
                       StrInt(Round(params[i].angle));
    OutTextAtCell(2, 11 + i, text);
    PutImageAtCell(params[i].image, 10, 11 + i);
  }
  OutTextCentred(15, "Macierz metryczna");
  for (int i = 1; i <= 3; ++i) OutTextCentred(16 + i, MatrixRow(g, i));
  WriteText("c", 1, 21, 11,
            "Wyb\xa2r p\x92"
            "aszczyzny",
            2);
  WriteText("c", 1, 22, 11,
            "r\xa2wnoleg\x92"
            "ej do ekranu",
            2);
  for (int i = 1; i <= 3; ++i) WriteScreenPlaneName(i, 11);

  ShowStatus("Wyb\xa2r- \x18\x19, Akceptacja-ENTER, Zmiana uk\x92.-TAB, Help-F1, Stop-ESC");
  SelectWindow(21);
  CurrentWindow = 21;
  plane = 1;
  InvertListRow(plane + 17, 21);
  int row = plane + 17;
  for (;;) {
    // Only Enter draws and stays in the loop. The row is passed back in, so the next choice starts
    // from the plane just drawn.
    ChooseListRow(21, 18, 20, row, 2, "\r\x1b\t");
    plane = row - 17;
    if (LastKey != kKeyEnter) break;
    DrawSystemCell();
    // DrawSystemCell leaves window 3 selected, while the list lives in window 21.
    SelectWindow(21);
  }
}

// Drawing runs from the face through axes and edges to the unit marks and balls, so that later
// items cover earlier ones. The projection must come first, because the drawing steps read
// ScreenPoints.
void TCrystalSystemsLesson::DrawSystemCell() {
  // Places the turned cell in window 3; the scale stays the one chosen for all three planes.
  FitTurnedModel(plane);
  ClearViewPort();
  const int f = FirstPoint(), w = FirstConnection();
  // Half of the 50-pixel allowance made in FitTurnedModel, which leaves a margin on each side; it
  // is taken off again at the end.
  ViewOriginX += 25;
  ViewOriginY += 25;
  ProjectPoints(pkObliqueX, f + 15, f + 28);
  DrawScreenFace();
  DrawAxisArrows();
  DrawConnections(w + 13, w + 15);
  DrawConnections(w + 1, w + 12);
  DrawUnitMarks();
  for (int i = f + 15; i <= f + 22; ++i) DrawShadedBall(i, 3, 4, 12);
  ViewOriginX -= 25;
  ViewOriginY -= 25;
}

// Finds the face edges among the turned edge ends instead of working them out from the plane
// number. After the turn both have x near 0, and the one that also has z near 0 is v1. The
// tolerance 1e-8 absorbs the rounding of the matrix and the points.
void TCrystalSystemsLesson::DrawScreenFace() {
  const int f = FirstPoint();
  TVector v1, v2;
  for (int i = f + 16; i <= f + 18; ++i) {
    const TVector& p = Points[i];
    if (std::fabs(p[1]) >= 1e-8) continue;
    if (std::fabs(p[3]) < 1e-8)
      v1 = p;
    else
      v2 = p;
  }
  TVector sum;
  AddVectors(v1, v2, sum);
  PointType poly[4];
  const TScreenPoint& o = ScreenPoints[f + 15];
  poly[0] = PointType{o.X, o.Y};
  // Going from the origin by v1, the sum and v2 follows the outline; with v2 before the sum the
  // sides would cross.
  const TVector* corners[3] = {&v1, &sum, &v2};
  for (int k = 0; k < 3; ++k) {
    int sx = 0, sy = 0;
    ProjectXYZ((*corners[k])[1], (*corners[k])[2], (*corners[k])[3], sx, sy, pkObliqueX);
    poly[k + 1] = PointType{sx, sy};
  }
  SetFillStyle(SolidFill, 9);
  FillPoly(4, poly);
  SetColor(11);
  // The arc starts at 0 degrees because v1 points along +y, to the right on the screen. Its radius
  // is one model unit in pixels.
  Arc(o.X, o.Y, 0, int(Round(VectorAngleDeg(v1, v2))), int(Round(ViewScale)));
  // The plane number doubles as the image number: the face of b and c encloses alpha, that of c
  // and a beta, and that of a and b gamma.
  if (GreekImages[plane])
    PutImage(o.X + int(Round(0.75 * ViewScale)), o.Y - int(Round(0.75 * ViewScale * ViewAspect)),
             GreekImages[plane], NormalPut);
}

// Reads tips from points 23 to 25 and arrowhead bases from 26 to 28, so both must have been
// projected.
void TCrystalSystemsLesson::DrawAxisArrows() {
  const int f = FirstPoint();
  SetColor(11);
  SetTextJustify(CenterText, CenterText);
  SetLineStyle(SolidLn, 0, NormWidth);
  const char* const labels[3] = {"X", "Y", "Z"};
  for (int i = 1; i <= 3; ++i) {
    const TScreenPoint& p = ScreenPoints[f + 22 + i];
    const TScreenPoint& q = ScreenPoints[f + 25 + i];
    // Screen rows grow downwards, so dy is taken the other way round to point up.
    const double dx = p.X - q.X, dy = q.Y - p.Y;
    const double l = std::sqrt(dx * dx + dy * dy);
    if (l == 0) {
      // Tip and base on one pixel: no direction for a head.
      OutTextXY(p.X, p.Y, labels[i - 1]);
      continue;
    }
    // Each rounded component is -1, 0 or 1, which puts the label 8 pixels away in one of eight
    // directions.
    OutTextXY(p.X + 8 * int(Round(dx / l)), p.Y + 8 * int(Round(-dy / l)), labels[i - 1]);
    // (ex, ey) is perpendicular to the shaft and about 3 pixels long. For an arrow to the right,
    // dx = 10 and dy = 0 give (0, 3), so the head opens above and below.
    const int ex = int(Round(3 * dy / l)), ey = int(Round(3 * dx / l));
    Line(q.X + ex, q.Y + ey, p.X, p.Y);
    Line(q.X - ex, q.Y - ey, p.X, p.Y);
  }
}

void TCrystalSystemsLesson::DrawUnitMarks() {
  const int f = FirstPoint();
  SetColor(11);
  const double lengths[3] = {a, b, c};
  const TScreenPoint& o = ScreenPoints[f + 15];
  for (int i = 1; i <= 3; ++i) {
    const int n = int(Round(lengths[i - 1]));
    // Also keeps the divisions below from dividing by zero.
    if (n < 1) continue;
    const TScreenPoint& e = ScreenPoints[f + 15 + i];
    const int sx = (e.X - o.X) / n, sy = (e.Y - o.Y) / n;
    for (int j = 1; j <= n; ++j) Circle(o.X + j * sx, o.Y + j * sy, 1);
  }
}

}  // namespace

// The position comes from ScreenPoints, so the point must be projected first, while the radius
// depends on the x in Points. With Size 3 and PerspDistance 80, x = 0 gives radius 6 and x = 3
// gives 12, so nearer balls look larger. An index outside the point table draws nothing.
void DrawShadedBall(int Index, int Size, int Color, int HighlightColor) {
  if (Index < 1 || Index > kMaxPoints) return;
  const double x = Points[Index][1];
  const int r = int(Round(2 * Size * (1 + 0.3 * x * (x + PerspDistance) / PerspDistance)));
  const TScreenPoint& s = ScreenPoints[Index];
  DrawDot(s.X, s.Y, r, Color);
  SetColor(HighlightColor);
  SetLineStyle(SolidLn, 0, NormWidth);
  DrawBallGleam(s.X, s.Y, r);
}

void RunCrystalSystemsLesson() {
  // The 28 work points and 15 connections must fit behind the model.
  if (FirstWorkPoint + 28 > kMaxPoints || FirstWorkConnection + 15 > kMaxConnections) {
    // Reported to the caller in the same way as Esc in the system list.
    LastKey = kKeyEsc;
    EscPressed = true;
    return;
  }
  TCrystalSystemsLesson lesson;
  // Tab on the cell screen falls through to the next round and shows the list again.
  for (;;) {
    lesson.ShowSystemList();
    lesson.ChooseSystem();
    if (EscPressed) return;
    lesson.ShowSystemScreen();
    if (LastKey == kKeyEsc) {
      // Esc on the cell screen is used up here and LastKey returns as 0, whereas Esc in the list
      // leaves LastKey and EscPressed set.
      LastKey = 0;
      return;
    }
  }
}

// Gives the matrix rows as the lesson prints them, without drawing. A system outside 1 to 7 gives
// three empty strings.
std::array<std::string, 3> crystal_systems_internal::MetricMatrixRows(int System) {
  TCrystalSystemsLesson lesson;
  if (System < 1 || System > 7) return {};
  lesson.a_edge = kSystemEdgesA[System];
  lesson.b_edge = kSystemEdgesB[System];
  lesson.c_edge = kSystemEdgesC[System];
  lesson.MeasureSystemCell();
  return {MatrixRow(lesson.g, 1), MatrixRow(lesson.g, 2), MatrixRow(lesson.g, 3)};
}
