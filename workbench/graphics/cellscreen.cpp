// The cell screen: a bar of six buttons over the common layout; each pass
// of its loop lets the user choose a button and runs its action, which
// draws over what the last one left. The quizzes draw the cell and ask
// which crystal system, or which Bravais lattice, it belongs to.
#include "workbench/graphics/cellscreen.h"

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/panels.h"
#include "workbench/graphics/screens.h"

// Runs one loop that lets the user pick a button and hands the screen state to the matching quiz
// or view, with the last choice kept as the next starting button. The cell frame is built once on
// entry. Each quiz copies it from CellFramePoints into the shared Points3D, fits, projects and
// draws it, then asks until the right number comes back. Menu numbers double as answers, so the
// tables below are indexed by crystal system or by cell of the 7 x 7 Bravais table. The species
// helpers read AtomSpecies and SpeciesAtom, which FillCellAtoms must have filled first.
const String<16> CellMenuCaptions[7] = {
    "",
    " Uk\x8f"
    "adu krys. ",
    " Bravais\x60go ",
    " Krystaliczna ",
    " Wignera-Seitza ",
    " Odwrotna ",
    " Wyj\x91"
    "cie ",
};

const String<13> CrystalSystemNames[8] = {
    "",
    "Tr\x8ejsko\x91ny   ",
    "Jednosko\x91ny  ",
    "Rombowy      ",
    "Tetragonalny ",
    "Romboedryczny",
    "Heksagonalny ",
    "Regularny    ",
};

// Entry 5 reads trigonal here but rhombohedral in CrystalSystemNames, so the two tables cannot
// stand in for each other.
const String<9> SystemRowLabels[8] = {
    "",          "Tr\x8ejsko\x91.", "Jednosko.", "Rombowy  ",
    "Tetragon.", "Trygon.",         "Heksagon.", "Regularny",
};

// Rows: crystal systems in the order of SystemRowLabels; columns P I F A B C R.
// clang-format off
const Array1Based<Byte, 49> BravaisAllowed = {{
    1, 0, 0, 0, 0, 0, 0,  // triclinic
    1, 0, 0, 1, 0, 1, 0,  // monoclinic
    1, 1, 1, 1, 1, 1, 0,  // orthorhombic
    1, 1, 0, 0, 0, 0, 0,  // tetragonal
    0, 0, 0, 0, 0, 0, 1,  // trigonal
    1, 0, 0, 0, 0, 0, 0,  // hexagonal
    1, 1, 1, 0, 0, 0, 0,  // cubic
}};
// clang-format on

const Array1Based<String<9>, 49> BravaisCellCaptions = [] {
  // Objects in one file are initialised in order of definition, so this table has to stay below
  // BravaisAllowed, which it reads.
  Array1Based<String<9>, 49> captions;
  for (int k = 1; k <= 49; ++k) captions[k] = BravaisAllowed[k] ? "\xb1\xb1" : "\xb0\xb0";
  return captions;
}();

const Array1Based<Byte, 10> SpeciesColours = {{15, 12, 3, 11, 5, 6, 7, 8, 9, 10}};

namespace {

void ShowMouse() {
  if (MousePresent) MouseShow();
}

void ProjectPoints(int first, int last) {
  for (int i = first; i <= last; ++i) ProjectToScreen(i);
}

// The button bar at y = 2, each button 6 pixels after the previous caption.
void BuildCellMenu(TGraphMenu& bar) {
  bar.Init(2, 16, 0);
  AddBarButtons(bar, 2, CellMenuCaptions, 1, 6);
}

// Releases the menu as its last step, so the caller must not touch answers afterwards.
void ShowRightAnswer(TGraphMenu& answers) {
  DrawStatusText("Odpowied\x93 poprawna");
  Delay(2000);
  answers.Done();
}

constexpr std::string_view kWrongChoice = "Niepoprawny wyb\x8er";

}  // namespace

int BravaisAnswer() {
  // Cell 35 is row 5, column 7 (R), whatever LatticeType holds. The other systems use seven cells
  // a row and a LatticeType counted from 0: system 7 with type 2 gives 7 * 6 + 2 + 1 = 45, the
  // cubic F cell.
  if (CrystalSystem == csRhombohedral) return 35;
  return 7 * (CrystalSystem - 1) + CellValues.LatticeType + 1;
}

int SetSpeciesStyle(Byte Species) {
  // Species count from 1, so the index is shifted down for the remainder and up again: species 11
  // gives 10 % 10 + 1 = 1, the first colour.
  const Byte colour = SpeciesColours[(Species - 1) % SpeciesColours.Size() + 1];
  SetColor(colour);
  SetFillStyle(SolidFill, colour);
  const int z = Motif[SpeciesAtom[Species]].Element;
  if (z == 0) return 10;
  // Ten pixels to the Angstrom: a radius of 1.44 gives a disc of 14. An unknown element has
  // returned above, before its number 0 could index the radii.
  return int(RoundEven(10 * double(AtomicRadii[z])));
}

int SetCellAtomStyle(int I) { return SetSpeciesStyle(AtomSpecies[CellAtoms[I].Atom]); }

std::string_view SpeciesSymbol(Byte Species) {
  const int z = Motif[SpeciesAtom[Species]].Element;
  return z == 0 ? std::string_view("?") : ElementSymbols[z].view();
}

void RedrawCellScreen(TCellScreen& screen) {
  MouseHide();
  DrawScreenFrame();
  screen.Bar.DrawRange(1, 6);
  MouseShow();
}

void DrawCellScreenHeader(TCellScreen& screen) {
  DrawScreenTitle(Byte(screen.Choice));
  SetColor(White);
  DrawCellPanel(AtX(0.64), AtY(0.17), CellValues);
}

void QuizCrystalSystem(TCellScreen& screen) {
  RedrawCellScreen(screen);
  // RedrawCellScreen ends with the pointer shown, so it is hidden again until the answer loop.
  MouseHide();
  SetColor(GetMaxColor());
  // Corners 2, 4 and 5 are the ends of the a, b and c edges. Stretched copies of them become
  // points 9 to 11, the arrow tips, and take part in the fit so that the arrows stay in the
  // drawing area. CellFramePoints is left untouched for the next quiz.
  for (int i = 1; i <= 8; ++i) Points3D[i] = CellFramePoints[i];
  ScaleVec3(1.5f, Points3D[2], Points3D[9]);
  ScaleVec3(1.3f, Points3D[4], Points3D[10]);
  ScaleVec3(1.3f, Points3D[5], Points3D[11]);
  FitView(1, 11);
  ProjectPoints(1, 11);
  DrawSegments(1, 12);

  const auto& sp = ScreenPositions;
  DrawArrow(10, sp[2].X, sp[2].Y, sp[9].X, sp[9].Y);
  OutTextXY(sp[9].X + 20, sp[9].Y + 10, "X");
  DrawArrow(10, sp[4].X, sp[4].Y, sp[10].X, sp[10].Y);
  OutTextXY(sp[10].X - 10, sp[10].Y + 20, "Y");
  DrawArrow(10, sp[5].X, sp[5].Y, sp[11].X, sp[11].Y);
  OutTextXY(sp[11].X - 20, sp[11].Y + 20, "Z");
  DrawBalls(1, 8, 4);
  DrawCellAngles();

  // The literal is split because a hex escape swallows the hex digits after it: \x8fad would be
  // read as a single character.
  DrawStatusText(
      "Wybierz odpowiedni uk\x8f"
      "ad krystalograficzny");
  DrawCellScreenHeader(screen);
  OutTextFont(AtX(0.6) + 12, AtY(0.49) + 8,
              " Uk\x8f"
              "ad krystalograficzny");

  TGraphMenu answers;
  answers.Init(2, 16, 104);
  for (int k = 1; k <= 7; ++k)
    answers.Add(k, AtX(0.7) + 8, int(RoundEven(k * 0.05 * GraphMaxY)) + AtY(0.5) + 8, Black, Cyan,
                White, Magenta, CrystalSystemNames[k].view());
  answers.DrawRange(1, 7);
  for (;;) {
    ShowMouse();
    const int e = answers.Choose(1, 1, 7);
    // A csTrigonal crystal is answered by button 6, hexagonal, and the first test shuts out its
    // own number. A csRhombohedral one is answered by button 5.
    const bool right = (e == CrystalSystem && CrystalSystem != csTrigonal) ||
                       (e == 6 && CrystalSystem == csTrigonal) ||
                       (e == 5 && CrystalSystem == csRhombohedral);
    if (right) break;
    GraphMessage(kWrongChoice);
    answers.DrawItem(e);
  }
  ShowRightAnswer(answers);
}

void QuizBravaisLattice(TCellScreen& screen) {
  RedrawCellScreen(screen);
  SetColor(White);
  for (int i = 1; i <= PointCount; ++i) Points3D[i] = CellFramePoints[i];
  FitView(1, PointCount);
  ProjectPoints(1, PointCount);
  DrawSegments(1, SegmentCount);
  if (HexagonalAxes) {
    // The drawn cell's corners (and R centring points) large, the rest of
    // the prism small.
    DrawBalls(1, 8, 4);
    DrawBalls(9, 14, 3);
    // BuildCellFrame gives 20 points just for an R lattice on hexagonal axes.
    if (PointCount == 20) {
      DrawBalls(15, 16, 4);
      DrawBalls(17, 20, 3);
    }
  } else {
    DrawBalls(1, PointCount, 4);
  }
  DrawCellAngles();

  DrawStatusText("Wybierz odpowiedni typ sieci Bravais\x60go");
  DrawCellScreenHeader(screen);
  OutTextFont(AtX(0.75), AtY(0.5), "Typ sieci");
  OutTextFont(AtX(0.6) + 6, AtY(0.54),
              " Uk\x8f"
              "ad    P  I  F  A  B  C  R");

  TGraphMenu labels;
  labels.Init(2, 16, 72);
  for (int k = 1; k <= 7; ++k)
    labels.Add(k, AtX(0.58) + 6, int(RoundEven(k * 0.05 * GraphMaxY)) + AtY(0.55), Green, Red, Red,
               Green, SystemRowLabels[k].view());
  labels.DrawRange(1, 7);
  labels.Done();

  TGraphMenu table;
  table.Init(2, 16, 16);
  for (int k = 1; k <= 49; ++k) {
    // The inverse of the numbering in BravaisAnswer: k = 45 gives row 6, column 2, both counted
    // from 0.
    const int r = (k - 1) / 7, c = (k - 1) % 7;
    const bool allowed = BravaisAllowed[k] != 0;
    table.Add(k, int(RoundEven(0.04 * GraphMaxX * c)) + AtX(0.71) + 6,
              int(RoundEven(r * 0.05 * GraphMaxY)) + AtY(0.6), allowed ? White : Yellow,
              allowed ? Red : Cyan, Red, White, BravaisCellCaptions[k].view());
  }
  table.SetStep(7);
  table.DrawRange(1, 49);
  for (int k = 1; k <= 49; ++k)
    if (!BravaisAllowed[k]) table.Disable(k);

  const int answer = BravaisAnswer();
  // A cell defined with a centring its system does not have (a cubic A
  // cell, say) has no enabled answer: Esc then ends the quiz.
  const bool answer_offered = answer >= 1 && answer <= 49 && BravaisAllowed[answer] != 0;
  for (;;) {
    ShowMouse();
    const int e = table.Choose(1, 1, 49);
    if (e == answer || (e == 35 && CrystalSystem == csRhombohedral)) break;
    GraphMessage(kWrongChoice);
    table.DrawItem(e);
    // This way out bypasses ShowRightAnswer, so the table is released here. While an enabled
    // answer exists, Esc merely brings the message and another turn.
    if (e == 0 && !answer_offered) {
      table.Done();
      return;
    }
  }
  ShowRightAnswer(table);
}

void RunCellGraphics() {
  if (!EnterGraphicsScreen()) return;
  SetColor(GetMaxColor());
  // Starting at segment 1 matters: the quizzes draw segments 1 to 12 as the cell's own edges.
  BuildCellFrame(CrystalMatrix, CellValues, 1, 1);

  TCellScreen screen;
  BuildCellMenu(screen.Bar);
  screen.Choice = cbCrystalSystem;
  // The set is shared by the figures, and a number left in it would colour an edge of this cell.
  AuxEdges.reset();
  RedrawCellScreen(screen);
  DrawScreenTitle(10);
  while (!screen.Finished) {
    ShowMouse();
    screen.Choice = screen.Bar.Choose(screen.Choice, 1, 6);
    switch (screen.Choice) {
      case cbCrystalSystem:
        QuizCrystalSystem(screen);
        break;
      case cbBravaisLattice:
        QuizBravaisLattice(screen);
        break;
      case cbCrystalStructure:
        ShowCrystalStructure(screen);
        break;
      case cbWignerSeitz:
        ShowWignerSeitzCell(screen);
        break;
      case cbReciprocalLattice:
        ShowReciprocalLattice(screen);
        break;
      // Takes the Leave button and any value without a case, such as the 0 of Esc.
      default:
        screen.Finished = true;
        break;
    }
  }
  screen.Bar.Done();
  LeaveGraphics(true);
}
