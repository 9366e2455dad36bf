// The crystal-structure view: the cell frame with the motif atoms' images
// as discs of their species' colour and atomic radius and a legend; then a
// sub-bar whose actions pick atoms among the images (points PointCount + 1
// .. PointCount + n of the drawing tables), build the structure node by
// node, or search the coordination shells of a picked atom and draw the
// polyhedron of its nearest neighbours.
#include "workbench/graphics/structureview.h"

#include <cmath>
#include <string>

#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "screenkit/screenkit.h"
#include "workbench/engine/crystal.h"
#include "workbench/graphics/drawing.h"
#include "workbench/graphics/panels.h"

// Draws the cell with its atoms, then runs the actions of a sub-bar until the user leaves. The
// actions share the drawing tables: frame points come first, atom images directly behind them, and
// the coordination polyhedron behind the images while it is shown. A pick yields a point number,
// from which an action gets both the element symbol and the position, so the images in the tables
// must agree with CellAtoms whenever an action starts. Actions that refill these tables therefore
// load the whole cell again before they return.
const String<13> StructureMenuCaptions[6] = {
    "",
    " Po\x8f"
    "o\x94"
    "enie ",
    " Odleg\x8f"
    "o\x91\x90 ",
    " Motyw ",
    " Koordynacja ",
    " Wyj\x91"
    "cie ",
};

// Slot 0 only fills the place, so that button numbers index the array directly, as in
// StructureMenuCaptions.
const String<7> ShellMenuCaptions[3] = {"", "Dalej",
                                        "Wyj\x91"
                                        "cie"};

namespace {

constexpr std::string_view kPickAtom =
    "Wybierz myszk\x8c \x94\x8c"
    "dany atom";
constexpr std::string_view kNoImages = "Brak atom\x8ew w kom\x8erce do wybrania";

std::string Cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

std::string Str(float v, int width, int decimals) { return StrReal(double(v), width, decimals); }

// Number 0 marks an element without a symbol and is answered before the table is indexed.
std::string ElementSymbol(int z) { return z == 0 ? "?" : std::string(ElementSymbols[z].view()); }

// The element symbol of the motif atom behind image point p.
std::string ImageSymbol(int p) {
  // Point numbers become image numbers by taking off the frame points: with PointCount = 8, point
  // 11 is CellAtoms[3], whose Atom field is the index into Motif. A frame point must not be
  // passed.
  return ElementSymbol(Motif[CellAtoms[p - PointCount].Atom].Element);
}

TVec3 Fractional(TVec3 cartesian) {
  TVec3 f;
  MulMat3Vec3(InverseCrystalMatrix, cartesian, f);
  return f;
}

// Takes fractional positions, not Cartesian ones; the metric of the cell turns their difference
// into a length, also for oblique axes. In a cubic cell of edge 4, a difference of (0.5, 0, 0)
// gives 2.
float Distance(TVec3 f1, TVec3 f2) {
  TVec3 d;
  SubVec3(f1, f2, d);
  return float(std::sqrt(double(MetricDot(d, d, 1))));
}

void ProjectPoints(int first, int last) {
  for (int i = first; i <= last; ++i) ProjectToScreen(i);
}

// A filled disc of the current style with a black circle around it.
void DrawAtomDisc(int point, int radius) {
  DrawBalls(point, point, radius);
  // The pen stays black afterwards, so callers set a colour again before drawing anything else.
  SetColor(Black);
  Circle(ScreenPositions[point].X, ScreenPositions[point].Y, radius);
}

// Images 1..n, already projected behind the frame points.
void DrawImages(int n) {
  // SetCellAtomStyle both sets the style and returns the radius; as an argument it is evaluated
  // before the disc is drawn.
  for (int i = 1; i <= n; ++i) DrawAtomDisc(PointCount + i, SetCellAtomStyle(i));
  SetColor(White);
}

// Frame points and the images of CellAtoms into the drawing tables.
void LoadImagePoints(TCellScreen& screen) {
  // Only image positions are copied here; callers load the frame points themselves and must
  // project the images before drawing or picking them. Without a motif the count is 0, whatever
  // CellAtoms holds.
  screen.ImageCount = MotifCount == 0 ? 0 : CellAtomCount;
  for (int i = 1; i <= screen.ImageCount; ++i) Points3D[PointCount + i] = CellAtoms[i].Pos;
}

// Picks one of the images; 0 when there is none to pick (said on the
// status line) or the user gave up.
int PickImage(TCellScreen& screen) {
  if (screen.ImageCount == 0) {
    DrawStatusText(kNoImages);
    return 0;
  }
  return PickScreenPoint(PointCount + 1, PointCount + screen.ImageCount);
}

void BuildSubBar(TGraphMenu& bar) {
  bar.Init(2, 16, 0);
  AddBarButtons(bar, 2, StructureMenuCaptions, 1, 5);
}

// The legend: one disc and "-- atom X" per species, 40 pixels apart.
void DrawLegend() {
  for (int s = 1; s <= SpeciesCount; ++s) {
    const int r = SetSpeciesStyle(Byte(s));
    // The fill takes the pen colour of the species, so this must come before the pen turns white
    // for the text.
    SetFillStyle(SolidFill, GetColor());
    PieSlice(400, 220 + 40 * s, 0, 360, r);
    SetColor(White);
    OutTextFont(430, 212 + 40 * s, "-- atom " + std::string(SpeciesSymbol(Byte(s))));
  }
}

}  // namespace

// Visits the motif atoms of a box of cells around the origin cell, groups those within the radius
// into shells, and in the same pass keeps a separate list of the nearest ones.
void FindCoordinationShells(TVec3 f0, TCoordination& result) {
  result = TCoordination{};
  int n[4] = {};
  float radius = 0;
  for (int i = 1; i <= 3; ++i) {
    TVec3 e;
    e[i] = 1;
    // The spacing of the lattice planes across axis i decides how many cells to take along it, and
    // the smallest depth covered becomes the radius. Spacings of 3 and 2 give 2.5 and 3.75,
    // rounded to 2 and 4 cells, which cover 6 and 8, so the radius is 6. A spacing of 15 or more
    // rounds to 0 cells, the radius becomes 0 and no neighbour is found.
    const float d = float(1 / std::sqrt(double(MetricDot(e, e, 2))));
    n[i] = int(RoundEven(7.5 / double(d)));
    const float covered = float(n[i]) * d;
    if (i == 1 || covered < radius) radius = covered;
  }
  result.Radius = radius;

  TShellCollection shells(100, 15);
  // The radius stays below 15, so the first neighbour accepted always replaces this start value.
  float nearest = 100;
  // Translation 0 is the cell corner; the others are the centring nodes from CellNodes[9] on. With
  // LatticePoints = 4 and 14 nodes, c runs from 0 to 3 and uses nodes 9, 10 and 11. The limit
  // keeps 8 + c within CellNodeCount.
  const int translations = std::min<int>(LatticePoints, CellNodeCount - 7);
  for (int u = -n[1]; u <= n[1]; ++u)
    for (int v = -n[2]; v <= n[2]; ++v)
      for (int w = -n[3]; w <= n[3]; ++w)
        for (int c = 0; c < translations; ++c)
          for (int m = 1; m <= MotifCount; ++m) {
            TVec3 x{float(u), float(v), float(w)};
            if (c >= 1) AddVec3(x, CellNodes[8 + c], x);
            AddVec3(x, Motif[m].Pos, x);
            const float dist = Distance(x, f0);
            // The lower bound leaves out the centre atom itself.
            if (!(dist > 0.01f && dist < radius)) continue;
            auto* item = new TShellItem(dist, Motif[m].Element);
            const int before = shells.Count;
            shells.Insert(item);
            // An unchanged count means the collection did not keep the new item, so it has to be
            // released here.
            if (shells.Count == before) item->Free();
            // Distances within 0.05 count as equal. After a first neighbour at 2.50, one at 2.48
            // joins the list, one at 2.60 is passed over, and one at 2.40 empties the list and
            // starts it again with itself.
            if (dist < nearest - 0.05f) {
              result.NearestCount = 0;
              nearest = dist;
            }
            if (std::fabs(dist - nearest) < 0.05f && result.NearestCount < kMaxNearestNeighbours)
              result.Nearest[++result.NearestCount] = x;
          }
  result.NearestDistance = result.NearestCount > 0 ? nearest : 0;
  // The values are copied out before Done ends the life of the collection.
  for (int k = 0; k < shells.Count; ++k) {
    const auto* item = static_cast<TShellItem*>(shells.At(k));
    result.Shells.push_back(TShell{item->Distance, item->Element, item->Count});
  }
  shells.Done();
}

void ShowAtomPosition(TCellScreen& screen, TGraphMenu& bar) {
  bar.DrawItem(sbPosition);
  // Atoms are picked with the mouse, so without one the action ends here.
  if (!MousePresent) return;
  DrawStatusText(kPickAtom);
  const int p = PickImage(screen);
  if (p == 0) return;
  DrawStatusText(
      Cut("Wsp\x8e\x8frz\x8d"
          "dne atomu " +
              ImageSymbol(p) + ": " + FormatVec3(Fractional(Points3D[p])),
          40));
}

void ShowAtomDistance(TCellScreen& screen, TGraphMenu& bar) {
  bar.DrawItem(sbDistance);
  if (!MousePresent) return;
  DrawStatusText("Wybierz myszk\x8c pierwszy atom");
  const int p1 = PickImage(screen);
  if (p1 == 0) return;
  // Waits for the button to be released; otherwise the click that picked the first atom could also
  // pick the second.
  while (MouseButtonDown(1)) {
  }
  const TVec3 f1 = Fractional(Points3D[p1]);
  std::string t = "Odleg\x8fo\x91\x90 od " + ImageSymbol(p1) + " " + FormatVec3(f1);

  DrawStatusText("Wybierz myszk\x8c drugi atom");
  const int p2 = PickImage(screen);
  if (p2 == 0) return;
  const TVec3 f2 = Fractional(Points3D[p2]);
  t += " do " + ImageSymbol(p2) + " " + FormatVec3(f2);
  t += "     d =" + Str(Distance(f1, f2), 5, 2) + "\x80";

  MouseHide();
  SetColor(White);
  Line(ScreenPositions[p1].X, ScreenPositions[p1].Y, ScreenPositions[p2].X, ScreenPositions[p2].Y);
  MouseShow();
  DrawStatusText(Cut(t, 80));
}

// Draws the bare frame in the current view, then adds the images of one node after another. The
// area is not cleared between steps, so the discs of earlier nodes remain.
void ShowMotifReplication(TCellScreen& screen, TGraphMenu& bar) {
  bar.DrawItem(sbMotif);
  MouseHide();
  for (int i = 1; i <= PointCount; ++i) Points3D[i] = CellFramePoints[i];
  ProjectPoints(1, PointCount);
  ClearDrawingArea();
  SetColor(White);
  DrawSegments(1, SegmentCount);
  SetLineStyle(SolidLn, 0, NormWidth);
  MouseShow();
  for (int k = 1; k <= CellNodeCount; ++k) {
    FillCellAtoms(k);
    LoadImagePoints(screen);
    ProjectPoints(PointCount + 1, PointCount + screen.ImageCount);
    MouseHide();
    DrawImages(screen.ImageCount);
    MouseShow();
    DrawStatusText("Dodane atomy motywu w\x8dz\x8f" + std::string("a ") + FormatVec3(CellNodes[k]) +
                   "   Naci\x91nij << ENTER >> ");
    // Other keys are read and dropped; each node, the last one included, needs its own Enter.
    while (ReadKey() != 13) {
    }
  }
  DrawStatusText(" Struktura utworzona przez powielanie motywu ");
  // The tables now hold the images of the last node's step. The whole cell is loaded and projected
  // again, without drawing, so that later picks find the right atoms.
  FillCellAtoms(0);
  LoadImagePoints(screen);
  ProjectPoints(PointCount + 1, PointCount + screen.ImageCount);
}

// Finds the shells, steps through them on the status line, shows the polyhedron of the nearest
// neighbours and finally rebuilds the cell view. The early returns come before any drawing table
// is changed, so they only have to release the menu.
void ShowCoordination(TCellScreen& screen, TGraphMenu& bar) {
  bar.DrawItem(sbCoordination);
  if (!MousePresent) return;
  TGraphMenu shells_menu;
  shells_menu.Init(2, 16, 0);
  shells_menu.Add(1, GraphMaxX - 110, GraphMaxY - 18, DarkGray, LightGray, Red, Green,
                  ShellMenuCaptions[1].view());
  shells_menu.Add(2, GraphMaxX - 110 + 46, GraphMaxY - 18, DarkGray, LightGray, Red, Green,
                  ShellMenuCaptions[2].view());
  DrawStatusText(kPickAtom);
  const int p = PickImage(screen);
  if (p == 0) {
    shells_menu.Done();
    return;
  }
  DrawStatusText("Prosz\x8d czeka\x90! Trwa obliczanie stref koordynacji");
  const TVec3 f0 = Fractional(Points3D[p]);
  const std::string centre = ImageSymbol(p) + "-";
  TCoordination found;
  FindCoordinationShells(f0, found);
  if (found.Shells.empty()) {
    // Cells whose spacings exceed the search radius leave nothing to show.
    DrawStatusText("Brak atom\x8ew w odleg\x8fo\x91" + std::string("ci do ") +
                   Str(found.Radius, 5, 2) + "\x80");
    shells_menu.Done();
    return;
  }

  DrawStatusText(StrInt(int64_t(found.Shells.size()), 3) + " stref koordynacji dla d \xf3 " +
                 Str(found.Radius, 5, 2) + "\x80");
  shells_menu.DrawRange(1, 2);
  size_t k = 0;
  bool end = false;
  do {
    const int e = shells_menu.Choose(1, 1, 2);
    // Leaving, or an answer of 0, ends only the list: the shell at k is still written, and the
    // polyhedron follows.
    end = e == 2 || e == 0;
    const TShell& shell = found.Shells[k];
    DrawStatusText("Strefa koordynacji: " + StrInt(int64_t(k + 1), 2) + "     d(" + centre +
                   ElementSymbol(shell.Element) + ")=" + Str(shell.Distance, 5, 2) +
                   "\x80     LK =" + StrInt(shell.Count, 3));
    ++k;
  } while (k < found.Shells.size() && !end);

  // The polyhedron of the nearest shell: centre and neighbours behind the images.
  const Byte z0 = found.Shells[0].Element;
  // Looks for the first motif atom of the nearest shell's element, whose species gives all
  // neighbour discs their style. The bound keeps m0 within the motif.
  int m0 = 1;
  while (m0 < MotifCount && Motif[m0].Element != z0) ++m0;
  const int count = found.NearestCount;
  // The shortest distance between two neighbours; the first pair sets it. Pairs closer than 1.1
  // times this value are joined as edges. In an octahedron with bonds of 2, adjacent corners are
  // 2.83 apart and opposite ones 4, so the limit of 3.11 draws the 12 edges and leaves out the 3
  // diagonals.
  float dmin = 0;
  for (int i = 1; i <= count; ++i)
    for (int j = i + 1; j <= count; ++j) {
      const float d = Distance(found.Nearest[i], found.Nearest[j]);
      if ((i == 1 && j == 2) || d < dmin) dmin = d;
    }
  // The centre takes the first point behind the images and the neighbours follow it. With 8 frame
  // points and 14 images, the centre is point 23 and the first neighbour 24, so no image is
  // overwritten.
  const int base = PointCount + screen.ImageCount + 1;
  MulMat3Vec3(CrystalMatrix, f0, Points3D[base]);
  for (int i = 1; i <= count; ++i) MulMat3Vec3(CrystalMatrix, found.Nearest[i], Points3D[base + i]);
  MouseHide();
  ClearDrawingArea();
  FitView(base, base + count);
  ProjectPoints(base, base + count);
  SetLineStyle(SolidLn, 0, NormWidth);
  DrawAtomDisc(base, SetCellAtomStyle(p - PointCount));
  const int r = SetSpeciesStyle(AtomSpecies[m0]);
  for (int i = 1; i <= count; ++i) {
    // Set again for each neighbour, because DrawAtomDisc leaves the pen black.
    SetSpeciesStyle(AtomSpecies[m0]);
    DrawAtomDisc(base + i, r);
  }
  SetColor(White);
  if (count >= 2)
    for (int i = 1; i <= count; ++i)
      for (int j = i + 1; j <= count; ++j)
        if (Distance(found.Nearest[i], found.Nearest[j]) < 1.1f * dmin) {
          const TScreenPos a = ScreenPositions[base + i], b = ScreenPositions[base + j];
          Line(a.X, a.Y, b.X, b.Y);
        }
  MouseShow();
  DrawStatusText(
      "Wielo\x91"
      "cian koordynacyjny");
  shells_menu.DrawItem(1);
  shells_menu.Choose(1, 1, 1);

  MouseHide();
  ClearDrawingArea();
  // The view was fitted to the polyhedron, so the frame and images are loaded, fitted and
  // projected anew; picks in later actions depend on these screen positions.
  BuildCellFrame(CrystalMatrix, CellValues, 1, 1);
  for (int i = 1; i <= PointCount; ++i) Points3D[i] = CellFramePoints[i];
  FillCellAtoms(0);
  LoadImagePoints(screen);
  FitView(1, PointCount);
  ProjectPoints(1, PointCount + screen.ImageCount);
  SetColor(White);
  DrawSegments(1, SegmentCount);
  DrawImages(screen.ImageCount);
  DrawStatusText(" Struktura");
  MouseShow();
  shells_menu.Done();
}

void ShowCrystalStructure(TCellScreen& screen) {
  RedrawCellScreen(screen);
  MouseHide();
  SetColor(White);
  for (int i = 1; i <= PointCount; ++i) Points3D[i] = CellFramePoints[i];
  FillCellAtoms(0);
  FitView(1, PointCount);
  LoadImagePoints(screen);
  ProjectPoints(1, PointCount + screen.ImageCount);
  DrawSegments(1, SegmentCount);
  DrawCellScreenHeader(screen);
  DrawCellAngles();
  SetLineStyle(SolidLn, 0, NormWidth);

  // This path returns without setting Finished, unlike leaving through the sub-bar.
  if (MotifCount == 0) {
    MouseShow();
    DrawStatusText(
        "Brak w bazie informacji o po\x8f"
        "o\x94"
        "eniach atom\x8ew !!! Dowolny klawisz");
    // The key stays for the cell screen's bar.
    while (!KeyPressed()) {
    }
    return;
  }
  DrawImages(screen.ImageCount);
  DrawLegend();
  SetColor(White);
  MouseShow();
  DrawStatusText("Struktura");

  TGraphMenu bar;
  BuildSubBar(bar);
  MouseHide();
  DrawTopBar();
  bar.DrawRange(1, 5);
  MouseShow();
  int choice = sbPosition;
  for (;;) {
    choice = bar.Choose(choice, 1, 5);
    if (choice == sbPosition)
      ShowAtomPosition(screen, bar);
    else if (choice == sbDistance)
      ShowAtomDistance(screen, bar);
    else if (choice == sbMotif)
      ShowMotifReplication(screen, bar);
    else if (choice == sbCoordination)
      ShowCoordination(screen, bar);
    else
      break;
  }
  bar.Done();
  // Leaving the sub-bar leaves the cell screen too.
  screen.Choice = choice;
  screen.Finished = true;
}
