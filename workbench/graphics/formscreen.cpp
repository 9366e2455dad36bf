// The crystal-form screen. Each pass of its loop lets the user pick a
// button of the bar:
// - options: face labels, the stereogram, or neither;
// - construction: a point group of the crystal system, the equivalent
//   faces of the form (or of every simple form of the list), the
//   polyhedron, its drawing with the normals, the counts, the Euler check
//   and the names of the forms;
// - rotation: the form turns step by step about a typed direction, then
//   for a rotoinversion shrinks through the centre to its inverted image.
#include "workbench/graphics/formscreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "screenkit/codepage.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/formdescription.h"
#include "workbench/graphics/graphmenu.h"
#include "workbench/graphics/laserjet.h"
#include "workbench/graphics/panels.h"
#include "workbench/graphics/polyhedron.h"
#include "workbench/graphics/screens.h"

const String<16> FormMenuCaptions[7] = {
    "",
    " Opcje ",
    " Klasa symetrii ",
    " Obr\x8et ",
    " Kopia ekranu ",
    " HP LaserJet4 ",
    " Wyj\x91"
    "cie ",
};
const String<16> FormOptionCaptions[3] = {"",
                                          " Opisy \x91"
                                          "cian ",
                                          " Projekcja "};

const Array1Based<TVec3, 3> IcosahedralAxes = {{
    {0, 0, 1},
    {0.381862f, 0, 1},
    {0, 0.618094f, 1},
}};

Array1Based<String<70>, 10> FormNameTexts;
Byte FormNameCount = 0;

namespace {

enum : int {
  fbOptions = 1,
  fbConstruct = 2,
  fbRotate = 3,
  fbScreenDump = 4,
  fbLaserJet = 5,
  fbLeave = 6,
};

// The commands of the two screens.
constexpr Integer kSimpleFormCommand = 119;
constexpr Integer kComplexFormCommand = 120;

enum : int { lmNone = 0, lmFaceLabels = 1, lmStereogram = 2 };

constexpr std::string_view kTooManyFaces =
    "Za duzo \x91"
    "cian !! Zredukuj liczb\x8d postaci prostych.";
constexpr std::string_view kComplexFormName = "Posta\x90 z\x8fo\x94ona";

// The state of one run of the screen, shared by its steps.
struct TFormScreen {
  Integer Command = 0;
  TGraphMenu Bar;
  int Choice = fbOptions;
  int LabelMode = lmFaceLabels;
  TMat3 FormOrientation;
  String<20> LastRotation;
  int FormVertexCount = 0;
  int FormEdgeCount = 0;
  int FormNameNumber = 0;
  ShortString FormName;
  int FormTextX = 0;
  // A form was built on this screen: the drawing model holds it.
  bool Built = false;
};

void RedrawFormScreen(TFormScreen& screen) {
  MouseHide();
  DrawScreenFrame();
  screen.Bar.DrawRange(1, 6);
  MouseShow();
}

// The point group from a bar of the groups of the crystal system (the
// trigonal ones too for a hexagonal crystal); 0 on Esc or when the system
// has none.
Byte ChoosePointGroup() {
  MouseHide();
  int first = PointGroupFirst[CrystalSystem];
  int count = PointGroupCounts[CrystalSystem];
  if (CrystalSystem == csHexagonal) {
    first = 16;
    count = 5 + 7;
  }
  TGraphMenu bar;
  bar.Init(2, 16, 0);
  AddBarButtons(bar, GraphMaxY - 18, PointGroupSymbols, first, count);
  bar.DrawRange(1, count);
  MouseShow();
  const int choice = count > 0 ? bar.Choose(1, 1, count) : 0;
  bar.Done();
  return choice == 0 ? Byte(0) : Byte(choice + first - 1);
}

// The index triple of characters 2..4 of a form's symbol "{hkl}".
TIndexTriple SymbolIndices(std::string_view s) {
  const auto at = [&](size_t i) { return i < s.size() ? s[i] : ' '; };
  return TIndexTriple{int8_t(RoundEven(IndexCharValue(at(1)))),
                      int8_t(RoundEven(IndexCharValue(at(2)))),
                      int8_t(RoundEven(IndexCharValue(at(3))))};
}

void ProjectPoints(int first, int last) {
  for (int i = first; i <= last; ++i) ProjectToScreen(i);
}

void DrawFormName(const TFormScreen& screen) {
  SetColor(Yellow);
  OutTextFont(AtX(0.28) - 4 * FormNames[screen.FormNameNumber].Length(), AtY(0.9),
              screen.FormName.view());
  SetColor(White);
}

// The normals (dotted where their face is hidden, solid again beyond the
// outline) and the face symbols in the panel and beside each face.
void DrawFaceLabels() {
  ProjectPoints(PointCount + 1, PointCount + 2 * FaceCount);
  for (int f = 1; f <= FaceCount; ++f)
    Segments[EdgeCount + f].LineStyle = FaceVisible[f] ? SolidLn : DottedLn;
  FindOutlineEdges();
  SetColor(LightBlue);
  DrawSegments(EdgeCount + 1, EdgeCount + FaceCount);
  for (int f = 1; f <= FaceCount; ++f)
    if (!FaceVisible[f])
      DrawToOutline(ScreenPositions[PointCount + f], ScreenPositions[PointCount + FaceCount + f]);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(White);
  for (int f = 1; f <= FaceCount; ++f) {
    const TIndexTriple& hkl = FaceIndices[f];
    const String<5> s = PlaneSymbol(TVec3{float(hkl.h), float(hkl.k), float(hkl.l)});
    OutTextFont(AtX(0.66) + 44 * ((f - 1) % 4),
                int(RoundEven((0.45 + 0.04 * ((f - 1) / 4)) * GraphMaxY)), s.view());
    const TScreenPos tip = ScreenPositions[PointCount + FaceCount + f];
    OutTextFont(tip.X - 20, tip.Y - 6, s.view());
  }
}

void ChooseFormOptions(TFormScreen& screen) {
  screen.Bar.DrawItem(fbOptions);
  MouseHide();
  TGraphMenu bar;
  bar.Init(2, 16, 104);
  for (int i = 1; i <= 2; ++i)
    bar.Add(i, 2 + 110 * (i - 1), GraphMaxY - 18, DarkGray, LightGray, Red, Green,
            FormOptionCaptions[i].view());
  bar.DrawRange(1, 2);
  MouseShow();
  screen.LabelMode = bar.Choose(1, 1, 2);
  bar.Done();
  DrawStatusText("");
}

// Vertices, normal tips and segments of the polyhedron in the drawing
// model: point v vertex v, VertexCount + f the tip of face f's unit
// normal, VertexCount + FaceCount + f the tip of twice the normal;
// segment e edge e, EdgeCount + f the normal of face f.
void FillFormModel(const TFormScreen& screen) {
  for (int v = 1; v <= VertexCount; ++v) Points3D[v] = Vertices[v].Pos;
  for (int f = 1; f <= FaceCount; ++f) {
    Points3D[VertexCount + f] = Faces[f].Normal;
    ScaleVec3(2, Faces[f].Normal, Points3D[VertexCount + FaceCount + f]);
  }
  PointCount = VertexCount;
  for (int e = 1; e <= EdgeCount; ++e) Segments[e] = TSegment{Edges[e].V1, Edges[e].V2, SolidLn};
  MarkHiddenFaces(0, screen.FormOrientation);
  for (int f = 1; f <= FaceCount; ++f)
    Segments[EdgeCount + f] = TSegment{VertexCount + f, VertexCount + FaceCount + f, SolidLn};
  SegmentCount = EdgeCount + FaceCount;
}

// The faces of the simple form or of every simple form of the list; the
// total, also when it is more than the polyhedron holds.
int CollectFormFaces(const TFormScreen& screen) {
  if (screen.Command == kSimpleFormCommand) {
    const TVec3& plane = IndexValues[3];
    const TIndexTriple hkl{int8_t(RoundEven(plane.X)), int8_t(RoundEven(plane.Y)),
                           int8_t(RoundEven(plane.Z))};
    return AddFormFaces(0, 1.0f, hkl);
  }
  int total = 0;
  FormNameCount = 0;
  do {
    ++FormNameCount;
    const TFormEntry& form = FormList[FormNameCount];
    float d = 0;
    int code = 0;
    Val(form.Distance.view(), d, code);
    total = AddFormFaces(total, d, SymbolIndices(form.Symbol.view()));
  } while (FormNameCount < 10 && !(FormList[FormNameCount + 1].Symbol == "{   }") &&
           total <= kMaxFormFaces);
  return total;
}

void DrawFormTexts(TFormScreen& screen) {
  SetColor(LightCyan);
  DrawFormCounts(screen.FormTextX, 80, screen.FormVertexCount, screen.FormEdgeCount, RealFaceCount);
  OutTextFont(screen.FormTextX, 145, "Grupa punktowa:" + PointGroupSymbols[PointGroup]);
  if (screen.FormVertexCount > 3 &&
      RealFaceCount + screen.FormVertexCount - screen.FormEdgeCount != 2)
    OutTextFont(screen.FormTextX, 145, "Prawo Eulera wykrylo blad !!!");
  if (screen.Command == kComplexFormCommand) {
    OutTextFont(screen.FormTextX, 165, "Postacie proste: ");
    for (int n = 1; n <= FormNameCount; ++n) {
      const std::string s = FormList[n].Symbol + FormList[n].Distance;
      OutTextFont(screen.FormTextX - 30 + 85 * ((n - 1) % 3),
                  int(RoundEven((0.39 + 0.04 * ((n - 1) / 3)) * GraphMaxY)), s);
      screen.FormNameNumber =
          FormNameIndex[PointGroup][ClassifyFormIndices(SymbolIndices(s), PointGroup)];
      FormNameTexts[n] = s + "  " + FormNames[screen.FormNameNumber];
    }
    screen.FormName = kComplexFormName;
  } else {
    OutTextFont(screen.FormTextX, 170,
                "Powielana \x91"
                "ciana: " +
                    IndexSymbols[3]);
    const TIndexTriple hkl{int8_t(RoundEven(IndexValues[3].X)), int8_t(RoundEven(IndexValues[3].Y)),
                           int8_t(RoundEven(IndexValues[3].Z))};
    screen.FormNameNumber = FormNameIndex[PointGroup][ClassifyFormIndices(hkl, PointGroup)];
    screen.FormName = FormNames[screen.FormNameNumber];
    DrawFormName(screen);
  }
}

void ConstructForm(TFormScreen& screen) {
  screen.Bar.DrawItem(fbConstruct);
  const Byte group = ChoosePointGroup();
  if (group == 0) {
    // Esc, or a crystal system without point groups: nothing is built.
    DrawStatusText("");
    return;
  }
  MouseHide();
  ClearDrawingArea();
  DrawLowerPanel();
  DrawStatusText("Prosz\x8d czeka\x90! Trwa konstrukcja postaci");

  // The last valid form stays when this one does not fit.
  const TPolyhedron saved = Polyhedron;
  const auto saved_aux = AuxEdges;
  const auto saved_indices = FaceIndices;
  const Byte saved_group = PointGroup, saved_name_count = FormNameCount;
  PointGroup = group;
  const auto refuse = [&] {
    Polyhedron = saved;
    AuxEdges = saved_aux;
    FaceIndices = saved_indices;
    PointGroup = saved_group;
    FormNameCount = saved_name_count;
    DrawStatusText(kTooManyFaces);
    MouseShow();
  };
  const int total = CollectFormFaces(screen);
  if (total > kMaxFormFaces) {
    refuse();
    return;
  }
  FaceCount = Byte(total);
  const int vertices = ComputeFormVertices();
  const int edges = BuildFormEdges();
  if (PolyhedronTooLarge) {
    refuse();
    return;
  }
  screen.FormVertexCount = vertices;
  screen.FormEdgeCount = edges;
  SetIdentityMat3(screen.FormOrientation);
  screen.LastRotation = "";
  screen.Built = true;
  SetColor(White);
  FillFormModel(screen);

  SetLineStyle(SolidLn, 0, NormWidth);
  FitView(1, PointCount + 2 * FaceCount);
  if (screen.LabelMode == lmStereogram) DrawStereogram(0, PointGroup, screen.FormOrientation);
  ProjectPoints(1, PointCount);
  DrawSegments(1, EdgeCount);
  if (PointGroup < 33 && screen.LabelMode == lmFaceLabels) DrawFaceLabels();

  DrawFormTexts(screen);
  SetColor(White);
  DrawStatusText("");
  MouseShow();
}

// One frame of the turning form: the view turned by m, hidden faces
// marked, the poles moved.
void DrawTurnedForm(const TFormScreen& screen, const TMat3& m) {
  TMat3 turned;
  MulMat3(ViewBasis, m, turned);
  ScaleMat3(DrawScale, turned, ViewMatrix);
  ProjectPoints(1, PointCount);
  MarkHiddenFaces(0, m);
  SetLineStyle(SolidLn, 0, NormWidth);
  if (screen.LabelMode == lmStereogram) DrawStereogram(1, PointGroup, m);
  ClearDrawingArea();
  DrawSegments(1, EdgeCount);
}

// The form shrinks through the centre to its image under the inversion,
// in 20 frames; it stays inverted.
void InvertForm(const TFormScreen& screen) {
  DrawStatusText(" Inwersja");
  const int points = PointCount + 2 * FaceCount;
  Array1Based<TVec3, kMaxFigurePoints> kept = Points3D;
  for (int k = 9; k >= -10; --k) {
    ClearDrawingArea();
    if (k == -1) {
      for (int f = 1; f <= FaceCount; ++f) ScaleVec3(-1, Faces[f].Normal, Faces[f].Normal);
      MarkHiddenFaces(0, screen.FormOrientation);
      if (screen.LabelMode == lmStereogram) DrawStereogram(1, PointGroup, screen.FormOrientation);
    }
    for (int i = 1; i <= points; ++i) {
      ScaleVec3(k / 10.0f, kept[i], Points3D[i]);
      ProjectToScreen(i);
    }
    DrawSegments(1, EdgeCount);
  }
}

void RotateForm(TFormScreen& screen) {
  screen.Bar.DrawItem(fbRotate);
  ShortString s;
  ReadGraphLine(5, GraphMaxY - 18, "Obr\x8et :", Red, DarkGray, LightGray, s);
  if (s.empty()) s = screen.LastRotation;
  screen.LastRotation = s;
  const TFormRotation rotation = ParseRotation(s.view());
  if (rotation.Kind == TFormRotation::rkNone || !screen.Built) {
    DrawStatusText("");
    return;
  }
  if (rotation.Kind == TFormRotation::rkZeroAxis) {
    DrawStatusText("Niepoprawna o\x91 obrotu !");
    return;
  }
  TVec3 axis;
  MulMat3Vec3(CrystalMatrix, rotation.Axis, axis);

  SetColor(GetMaxColor());
  ClearDrawingArea();
  MouseHide();
  DrawStatusText(" Obr\x8et");
  AnimRotation = screen.FormOrientation;
  const int steps = RotationStepCount(rotation.Angle);
  for (int step = 1; step <= steps; ++step) {
    TMat3 turn;
    AxisAngleRotation(axis.X, axis.Y, axis.Z, RotationStepAngle(rotation.Angle, step, steps), turn);
    MulMat3(turn, screen.FormOrientation, AnimRotation);
    DrawTurnedForm(screen, AnimRotation);
    Delay(100);
  }
  screen.FormOrientation = AnimRotation;
  if (rotation.Rotoinversion) InvertForm(screen);
  if (screen.LabelMode == lmFaceLabels && PointGroup < 33) DrawFaceLabels();
  if (screen.Command == kSimpleFormCommand) DrawFormName(screen);
  SetColor(White);
  MouseShow();
  DrawStatusText("");
}

}  // namespace

int AddFormFaces(int First, float Distance, TIndexTriple HKL) {
  if (PointGroup < 33) {
    const int n = GenerateEquivalentFaces(HKL, PointGroup, Byte(First));
    if (First + n <= kMaxFormFaces)
      for (int i = First + 1; i <= First + n; ++i) {
        const TIndexTriple& f = FaceIndices[i];
        TVec3 normal;
        MulMat3Vec3(ReciprocalMatrix, TVec3{float(f.h), float(f.k), float(f.l)}, normal);
        NormalizeVec3(normal);
        Faces[i] = TFace{normal, Distance};
      }
    return First + n;
  }
  // Icosahedral groups: the 60 rotations act on a Cartesian direction.
  TVec3 v{0, 0, 0};
  const int hkl[3] = {HKL.h, HKL.k, HKL.l};
  for (int i = 1; i <= 3; ++i) {
    TVec3 e = IcosahedralAxes[i];
    NormalizeVec3(e);
    TVec3 part;
    ScaleVec3(float(hkl[i - 1]), e, part);
    AddVec3(v, part, v);
  }
  NormalizeVec3(v);
  Array1Based<TVec3, kIcosahedralCount> own;
  int count = 0;
  for (int q = 1; q <= kIcosahedralCount; ++q) {
    TVec3 w;
    MulMat3Vec3(IcosahedralMatrices[q], v, w);
    NormalizeVec3(w);
    bool known = false;
    for (int i = 1; i <= count && !known; ++i) known = SameVec3(own[i], w);
    if (known) continue;
    own[++count] = w;
    if (First + count <= kMaxFormFaces) Faces[First + count] = TFace{w, Distance};
  }
  return First + count;
}

TFormRotation ParseRotation(std::string_view S) {
  TFormRotation r;
  const size_t p = S.find('[');
  if (p == std::string_view::npos) return r;
  String<20> num = S.substr(0, p);
  bool all_barred = num.Length() > 0;
  for (int i = 1; i <= num.Length(); ++i) {
    if (uint8_t(num[i]) >= kBarredDigitBase)
      num[i] = char(uint8_t(num[i]) - (kBarredDigitBase - '0'));
    else
      all_barred = false;
  }
  float a = 0;
  int code = 0;
  Val(num.view(), a, code);
  // A negative angle turns nothing, as a 0 does.
  if (!(a > 0)) return r;
  r.Angle = a < 7 ? 360 / a : a;
  r.Rotoinversion = all_barred;
  const auto at = [&](size_t i) { return i < S.size() ? S[i] : ' '; };
  float u = IndexCharValue(at(p + 1)), v = IndexCharValue(at(p + 2)), w = IndexCharValue(at(p + 3));
  if (at(p + 4) != ']') {
    // [uvtw]: t is the third index.
    const float t = w;
    w = IndexCharValue(at(p + 4));
    u -= t;
    v -= t;
  }
  r.Axis = TVec3{u, v, w};
  r.Kind = (u == 0 && v == 0 && w == 0) ? TFormRotation::rkZeroAxis : TFormRotation::rkTurn;
  return r;
}

int RotationStepCount(float A) { return std::max<int>(1, int(RoundEven(A / 2.0))); }

float RotationStepAngle(float A, int Step, int Steps) {
  if (Step == Steps || RoundEven(A) == 2 * Step + 1) return A;
  return float(2 * Step);
}

void RunFormGraphics(Integer Command) {
  TFormScreen screen;
  screen.Command = Command;
  screen.LabelMode = lmFaceLabels;
  if (!EnterGraphicsScreen()) return;
  MouseShow();
  AllocatePoleImages();
  screen.FormTextX = AtX(0.65);
  screen.Bar.Init(2, 16, 0);
  AddBarButtons(screen.Bar, 2, FormMenuCaptions, 1, 6);
  RedrawFormScreen(screen);
  DrawScreenTitle(Command == kSimpleFormCommand ? 7 : 8);
  screen.FormNameNumber = 0;
  bool done = false;
  while (!done) {
    screen.Choice = screen.Bar.Choose(screen.Choice, 1, 6);
    switch (screen.Choice) {
      case fbOptions:
        ChooseFormOptions(screen);
        break;
      case fbConstruct:
        ConstructForm(screen);
        break;
      case fbRotate:
        RotateForm(screen);
        break;
      case fbScreenDump:
        HardCopy(true);
        break;
      case fbLaserJet:
        // Before the first construction there is no form to print.
        if (screen.Built)
          PrintFormPage(screen.FormName.view(), RealFaceCount, Byte(screen.FormVertexCount),
                        Byte(screen.FormEdgeCount), screen.FormOrientation);
        break;
      default:
        done = true;
        break;
    }
  }
  FreePoleImages();
  LeaveGraphics(true);
  screen.Bar.Done();
}
