/*
 * Draws the text panels, the message box and the cell labels straight onto the graphics screen,
 * and polls keyboard and mouse for the box and for picking a point. Cell data come from shared
 * matrices and tables, not only from arguments. ScreenPositions must hold projected points before
 * DrawCellAngles or PickScreenPoint reads it. DrawCellAngles then overwrites entries 1 to 3, so
 * those points need projecting again before they can be picked.
 */
#include "workbench/graphics/panels.h"

#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "platform/tv/msgbox.h"
#include "screenkit/screenkit.h"
#include "workbench/graphics/drawing.h"

namespace {

constexpr char kEsc = 27;

// Str(value:w:d).
std::string Str(float value, int width, int decimals) {
  return StrReal(double(value), width, decimals);
}

// Caps a panel line at n characters, so that an unusually wide number cannot run on past its
// column.
std::string Cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

void ProjectPoint(int i, TVec3 p) {
  Points3D[i] = p;
  ProjectToScreen(i);
}

}  // namespace

// Ties go to the even pixel. With GraphMaxX at 639, F = 0.64 gives 408.96, so pixel 409.
int AtX(double F) { return int(RoundEven(F * GraphMaxX)); }
int AtY(double F) { return int(RoundEven(F * GraphMaxY)); }
int PanelY(int N) { return int(RoundEven(0.13 * GraphMaxY + 18 * N)); }

bool EnterGraphicsScreen() {
  if (EnterGraphics()) return true;
  MessageBox(GraphErrorMsg(GraphResult()) + ".", nullptr, mfError | mfOKButton);
  return false;
}

void GraphMessage(std::string_view Msg) {
  const int saved_color = GetColor();
  ViewPortType view;
  GetViewSettings(view);
  TextSettingsType text;
  GetTextSettings(text);
  // The cursor must be off the screen before GetImage, or it would be saved and put back with the
  // background.
  if (MousePresent) MouseHide();
  SetViewPort(0, 0, GraphMaxX, GraphMaxY, ClipOn);

  const int x1 = GraphMaxX / 2 - 150, x2 = x1 + 300;
  const int y1 = GraphMaxY / 2 - 75, y2 = y1 + 150;
  const unsigned size = ImageSize(x1, y1, x2, y2);
  void* saved = nullptr;
  GetMem(saved, size);
  GetImage(x1, y1, x2, y2, saved);

  SetFillStyle(SolidFill, Yellow);
  Bar(x1, y1, x2, y2);
  SetColor(Red);
  Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  Rectangle(x1 + 5, y1 + 5, x2 - 5, y2 - 5);
  // Centres Msg at 8 pixels a character; more than 37 characters would be wider than the 300-pixel
  // box.
  const int x = x1 + 150 - 4 * int(Msg.size());
  OutTextFont(x, y1 + 60, Msg);
  OutTextFont(x, y1 + 80, "Dowolny klawisz!");
  if (MousePresent) MouseShow();
  Sound(1000);
  Delay(100);
  NoSound();

  // A button still held from an earlier click would otherwise close the box at once.
  if (MousePresent)
    while (MouseButtonDown(1)) {
    }
  for (;;) {
    if (MousePresent && MouseInRect(x1, y1, x2, y2, 1)) break;
    if (KeyPressed()) {
      ReadKey();
      break;
    }
  }

  if (MousePresent) MouseHide();
  // Still in the full-screen viewport: PutImage counts from the viewport's corner, so the caller's
  // viewport comes back only afterwards.
  PutImage(x1, y1, saved, CopyPut);
  FreeMem(saved, size);
  SetColor(saved_color);
  SetViewPort(view.X1, view.Y1, view.X2, view.Y2, view.Clip);
  SetTextJustify(text.Horiz, text.Vert);
  if (MousePresent) MouseShow();
}

void DrawCellPanel(int X, int Y, const TCellValues& Cell) {
  const int saved_color = GetColor();
  SetColor(White);
  OutTextFont(X - 8, Y, "Subst.:");
  OutTextFont(X - 8, Y + 20, "Grupa przestrzenna: ");
  OutTextFont(X - 8, Y + 40, "Typ struktury: ");
  OutTextFont(X + 32, Y + 65, "Parametry kom\x8erki");
  SetColor(Yellow);
  // Right-aligned to X + 208: a 6-character name starts at X + 160.
  OutTextFont(X + 8 * (26 - int(Cell.Name.Length())), Y, Cell.Name.view());
  const char letters[] = "abc";
  for (int i = 1; i <= 3; ++i) {
    // The fields add up to exactly 25 characters, so a length of 100.00, one wider, costs the line
    // its degree sign.
    std::string line = std::string(1, letters[i - 1]) + "\x9e = " + Str(Cell.Param(i), 5, 2) +
                       " \x80   " + char(0xE0 + i - 1) + " = " + Str(Cell.Param(i + 3), 5, 1) +
                       "\xf8";
    OutTextFont(X, Y + 70 + 20 * i, Cut(line, 25));
  }
  OutTextFont(X + 8 * (26 - int(Cell.SpaceGroup.Length())), Y + 20, Cell.SpaceGroup.view());
  OutTextFont(X + 8 * (26 - int(Cell.StructureType.Length())), Y + 40, Cell.StructureType.view());
  SetColor(saved_color);
}

void DrawReciprocalPanel(int X, int Y, const Array1Based<int, 3>& Mult) {
  const int saved_color = GetColor();
  // The rows of the inverse are the reciprocal axes; transposed, they stand in columns like the
  // edges in CrystalMatrix.
  ReciprocalScratch = InverseCrystalMatrix;
  TransposeMat3(ReciprocalScratch);
  ReciprocalParams(ReciprocalScratch, ReciprocalLengths, ReciprocalAngles);
  SetColor(White);
  OutTextFont(X - 8, Y, "PARAMETRY KOM\x97RKI ODWROTNEJ");
  OutTextFont(X + 40, Y + 110, "REGU\x98Y WYGASZE\x9b");
  OutTextFont(X - 30, Y + 135, "Typ sieci  Dozwolone wska\x93niki");
  OutTextFont(X - 30, Y + 155, " rzeczyw.   w sieci odwrotnej");
  SetColor(Yellow);
  const char letters[] = "abc";
  for (int i = 1; i <= 3; ++i) {
    // The lengths were refilled just above, so repeated calls do not multiply twice. Mult[i] is
    // printed as one digit and must stay within 0..9.
    ReciprocalLengths[i] = float(Mult[i]) * ReciprocalLengths[i];
    const char l = letters[i - 1];
    std::string line = std::string(1, l) + "\x81 = " + char('0' + Mult[i]) + l +
                       "\x9e\x81= " + Str(ReciprocalLengths[i], 5, 2) + "/\x80   " +
                       char(0xE0 + i - 1) + "\x81= " + Str(ReciprocalAngles[i], 5, 1) + "\xf8";
    OutTextFont(X - 30, Y + 10 + 20 * i, Cut(line, 35));
  }
  SetColor(saved_color);
}

void DrawMatrixPanel(int X, int Y, const TMat3& M) {
  SetFillStyle(SolidFill, LightBlue);
  Bar(X, Y - 2, X + 160, Y + 60);
  for (int i = 1; i <= 3; ++i) {
    std::string row;
    for (int j = 1; j <= 3; ++j) {
      float v = M(i, j);
      // Rounding noise such as -0.000003 becomes a plain zero, without a stray minus sign.
      if (std::abs(v) < 0.00001f) v = 0;
      row += Str(v, 6, 2);
    }
    OutTextFont(X, Y + 20 * (i - 1), row);
  }
  // The left bracket is one arc; the right one crosses 0 degrees and is drawn as two that meet
  // there.
  Ellipse(X + 80, Y + 27, 155, 205, 80, 70);
  Ellipse(X + 80, Y + 27, 335, 0, 80, 70);
  Ellipse(X + 80, Y + 27, 0, 25, 80, 70);
}

void DrawCellAngles() {
  const int saved_color = GetColor();
  SetColor(Yellow);
  const TScreenPos p2 = ScreenPositions[2], p3 = ScreenPositions[3], p4 = ScreenPositions[4],
                   p8 = ScreenPositions[8];
  OutTextFont((p2.X + p3.X) / 2, (p2.Y + p3.Y) / 2 + 10, "b\x9e");
  OutTextFont((p3.X + p4.X) / 2 + 15, (p3.Y + p4.Y) / 2, "a\x9e");
  OutTextFont((p4.X + p8.X) / 2 + 15, (p4.Y + p8.Y) / 2, "c\x9e");

  // gamma about c*, alpha about a*, beta about b*: from a to b, b to c, c to a.
  struct Arc {
    int axis_row;
    float angle;
    char letter;
  };
  const Arc arcs[3] = {
      {3, CellValues.Gamma, '\xe2'}, {1, CellValues.Alpha, '\xe0'}, {2, CellValues.Beta, '\xe1'}};
  // Starts along a, at a third of its length, and is not reset between arcs: gamma leaves it along
  // b, alpha along c, beta back along a. The order of the arcs therefore matters.
  TVec3 arm{CrystalMatrix(1, 1) / 3, CrystalMatrix(2, 1) / 3, CrystalMatrix(3, 1) / 3};
  for (const Arc& arc : arcs) {
    // A gamma of 120 degrees is drawn as ten chords of 12 degrees each.
    AxisAngleRotation(InverseCrystalMatrix(arc.axis_row, 1), InverseCrystalMatrix(arc.axis_row, 2),
                      InverseCrystalMatrix(arc.axis_row, 3), arc.angle / 10, AnimRotation);
    ProjectPoint(1, arm);
    for (int step = 1; step <= 10; ++step) {
      MulMat3Vec3(AnimRotation, arm, arm);
      ProjectPoint(2, arm);
      // Halfway through, the arm bisects the angle; half its length puts the letter inside the
      // arc.
      if (step == 5) {
        TVec3 half;
        ScaleVec3(0.5f, arm, half);
        ProjectPoint(3, half);
      }
      Line(ScreenPositions[1].X, ScreenPositions[1].Y, ScreenPositions[2].X, ScreenPositions[2].Y);
      ScreenPositions[1] = ScreenPositions[2];
    }
    OutTextFont(ScreenPositions[3].X - 4, ScreenPositions[3].Y - 8, std::string(1, arc.letter));
  }
  SetColor(saved_color);
}

int PickScreenPoint(int First, int Last) {
  if (First > Last) return 0;
  MouseShow();
  int result = 0;
  while (result == 0) {
    if (KeyPressed()) {
      const char k = ReadKey();
      if (k == kEsc) break;
      // An extended key arrives as 0 and a second code, which must be taken too or it would pass
      // for a key of its own.
      if (k == 0) ReadKey();
      continue;
    }
    int x = 0, y = 0, buttons = 0;
    GetMouseState(x, y, buttons);
    if (buttons != 1) continue;
    for (int i = First; i <= Last; ++i) {
      const int dx = x - ScreenPositions[i].X, dy = y - ScreenPositions[i].Y;
      // Offsets of 3 and 2 pixels give 13, a hit; 3 and 3 give 18, a miss, and polling goes on.
      if (dx * dx + dy * dy > 16) continue;
      result = i;
      MouseHide();
      SetColor(Red);
      DrawBalls(i, i, 7);
      SetColor(White);
      MouseShow();
    }
  }
  return result;
}
