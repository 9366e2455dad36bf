// The reciprocal-lattice view: the box of reciprocal lattice points up to
// the first allowed reflection along each axis, without the extinct ones,
// labelled with their indices; the reciprocal parameters; and the quiz on
// the extinction rule of the cell's lattice type.
#include "workbench/graphics/latticeviews.h"

#include <string>

#include "platform/graph/graph.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/engine/current.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/panels.h"

const String<5> LatticeLetterCaptions[7] = {"  P  ", "  I  ", "  F  ", "  A  ",
                                            "  B  ", "  C  ", "  R  "};

const Array1Based<String<22>, 7> ExtinctionRules = {{
    "dowolne",
    "h+k+l=2n",
    "k+l=2n; h+l=2n; h+k=2n",
    "k+l=2n",
    "h+l=2n",
    "h+k=2n",
    "-h+k+l=3n",
}};

namespace {

int AtX(double f) { return int(RoundEven(f * GraphMaxX)); }
int AtY(double f) { return int(RoundEven(f * GraphMaxY)); }

// The number of a box point: the corners as the cell frame numbers them.
int CornerNumber(const TReciprocalPoint& p, const Array1Based<int, 3>& m) {
  const bool h = p.h == m[1], k = p.k == m[2], l = p.l == m[3];
  if ((p.h != 0 && !h) || (p.k != 0 && !k) || (p.l != 0 && !l)) return 0;
  static const int corners[2][2][2] = {{{1, 5}, {4, 8}}, {{2, 6}, {3, 7}}};
  return corners[h][k][l];
}

}  // namespace

int ExtinctionAnswerType() { return EffectiveLatticeType(); }

int BuildReciprocalLattice(int lattice_type, Array1Based<int, 3>& Mult,
                           Array1Based<TReciprocalPoint, kMaxReciprocalPoints>& points) {
  ReciprocalScratch = InverseCrystalMatrix;
  TransposeMat3(ReciprocalScratch);
  Mult[1] = CentringMultiplier(lattice_type, 1, 0, 0);
  Mult[2] = CentringMultiplier(lattice_type, 0, 1, 0);
  Mult[3] = CentringMultiplier(lattice_type, 0, 0, 1);
  int next = 8;
  for (int h = 0; h <= Mult[1]; ++h)
    for (int k = 0; k <= Mult[2]; ++k)
      for (int l = 0; l <= Mult[3]; ++l) {
        if (CentringMultiplier(lattice_type, h, k, l) != 1) continue;
        const TReciprocalPoint p{h, k, l};
        int number = CornerNumber(p, Mult);
        if (number == 0) number = ++next;
        points[number] = p;
        MulMat3Vec3(ReciprocalScratch, TVec3{float(h), float(k), float(l)}, Points3D[number]);
      }
  return next;
}

void ShowReciprocalLattice(TCellScreen& screen) {
  RedrawCellScreen(screen);
  MouseHide();
  DrawScreenTitle(11);
  const int t = ExtinctionAnswerType();
  Array1Based<int, 3> mult;
  Array1Based<TReciprocalPoint, kMaxReciprocalPoints> points;
  const int m = BuildReciprocalLattice(t, mult, points);

  SetColor(GetMaxColor());
  FitView(1, m);
  for (int i = 1; i <= m; ++i) ProjectToScreen(i);
  DrawSegments(1, 12);
  SetColor(Yellow);
  for (int i = 1; i <= m; ++i) {
    const std::string label{char('0' + points[i].h), char('0' + points[i].k),
                            char('0' + points[i].l)};
    OutTextFont(ScreenPositions[i].X + 5, ScreenPositions[i].Y + 10, label);
  }
  SetColor(Red);
  DrawBalls(1, m, 4);
  SetColor(White);
  DrawReciprocalPanel(AtX(0.64), AtY(0.2), mult);

  const auto row_y = [](int k) { return int(RoundEven(k * 0.05 * GraphMaxY)) + AtY(0.54) - 2; };
  TGraphMenu labels;
  labels.Init(2, 16, 40);
  for (int k = 1; k <= 7; ++k)
    labels.Add(k, AtX(0.58) + 14, row_y(k), Green, Red, Red, Green,
               LatticeLetterCaptions[k - 1].view());
  labels.DrawRange(1, 7);
  labels.Done();

  TGraphMenu answers;
  answers.Init(2, 16, 178);
  for (int k = 1; k <= 7; ++k)
    answers.Add(k, AtX(0.58) + 68, row_y(k), White, Red, Red, White, ExtinctionRules[k].view());
  answers.DrawRange(1, 7);
  MouseShow();

  DrawStatusText("Wybierz odpowiedni\x8c regu\x8f\x8d wygasze\x92");
  for (;;) {
    if (MousePresent) MouseShow();
    const int e = answers.Choose(1, 1, 7);
    if (e - 1 == t) {
      DrawStatusText(" Wyb\x8er poprawny");
      break;
    }
    answers.DrawItem(e);
    GraphMessage(" Niepoprawny wyb\x8er ! ");
  }
  answers.Done();
}

// Filled in when the polyhedron of crystal forms lands.
void ShowWignerSeitzCell(TCellScreen&) {}
