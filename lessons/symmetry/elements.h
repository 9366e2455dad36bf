// The symmetry-elements lesson's own parts: the list of elements, the
// three-ball motif with its drawing toolkit, and the scenes of the centre,
// the mirror, the rotation and inversion axes, the screw axes and the glide
// planes. One run of the lesson shares the state below.
#pragma once

#include "lessons/kit/lessonkit.h"

namespace symmetry_elements {

// A screen area saved under a motif, with its rectangle (viewport pixels).
struct TSavedArea {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  void* Image = nullptr;
};

// First points (in Points) of the scene's motifs.
extern int MotifFirst;
extern int SecondMotifFirst;
// Model radii of the three balls of the motif about to be drawn, and two
// stored sets for two motifs of different sizes.
extern Array1Based<double, 3> BallRadius;
extern Array1Based<double, 3> RadiusSetA;
extern Array1Based<double, 3> RadiusSetB;
// Strength of the size perspective of balls, trail marks and dots.
extern double BallDepthFactor;
// Pixel radius of the last trail mark.
extern int TrailRadius;
extern TSavedArea SavedMotif1;
extern TSavedArea SavedMotif2;
// Toggled every cycle of the mirror and glide scenes; True draws dashed.
extern bool ScenePhase;

// --- The list ---

// Item codes in list order: page 1 rows 5..23, page 2 rows 106..124 (+100).
inline constexpr int kFirstPageTwoCode = 106;

// Where a list key takes the bar: the new code, the page to draw first (0:
// none) and whether the key is refused with the error beep.
struct TListMove {
  int code = 5;
  int page = 0;
  bool beep = false;
};
TListMove MoveInElementList(int code, unsigned char key);

void ShowElementListPage1();
void ShowElementListPage2();
void WriteElementLine(int Col, int Row, std::string_view S);
void DrawRowOverbar(int Col, int Row);
void PutRowDigit(int N, int Col, int Row);
// Runs the scene of an item code; other codes do nothing.
void RunElementScene(int Code);

// --- The motif toolkit ---

// Appends the three points of a motif on Points[Index] after NextWorkPoint:
// ball 1 of radius Size there, ball 2 (0.7 Size) below, ball 3 (0.4 Size)
// beside and above. Nothing when the tables are full (First is then 0).
void AddMotifPoints(int Index, double Size, double& Radius2, double& Radius3, int& First);
// Pixel radius of ball k of the motif whose first point is First.
int BallPixelRadius(int First, int k);
// The three balls of Points[First..First + 2], the nearest last.
void DrawMotif(int First, bool Dashed);
// As DrawMotif, after saving the screen around ball 1 into Saved.
void DrawMotifSaved(int First, bool Dashed, TSavedArea& Saved);
void DrawBallShading(int Count, int X, int Y, int Radius, int Color, bool Dashed);
// Puts back and frees a saved area; nothing when none is held.
void RestoreSavedArea(TSavedArea& Saved);
// Frees a saved area without putting it back.
void ReleaseSavedArea(TSavedArea& Saved);
// Turns Points[First..First + 2] by 10 degrees about z.
void TurnMotifStep(int First);
// Size perspective: 1 + k x (x + D) / D at depth x.
double DepthScale(double k, double x);
void DrawTrailMark(int First, int Radius, int Color);
void DrawPathDots(int Index, int X0, int Y0, int Steps, double Depth0);
void DrawTwinPathDots(int IndexA, int IndexB, int X0a, int Y0a, int X0b, int Y0b, int Steps,
                      int Color, double Depth0a, double Depth0b, double Size);
// Kind 1: the thick light red radius from the axis to ball 1 of the first
// motif; kind 2 also to ball 1 of the motif after it.
void DrawAxisRadius(int Kind);

// --- The scenes ---

// Camera, fit and work-point reset that every scene starts from.
void SetUpSceneCamera(bool FitElementExtent);
// The plate with corners First..First + 3 in the dotted fill of Color.
void FillPlate(int First, int Color);
// A motif on model point Base with ball 1 of radius Size, its radii into
// Radii; 0 when the tables are full.
int AddSceneMotif(int Base, double Size, Array1Based<double, 3>& Radii);
// Projects the points of both motifs.
void ProjectSceneMotifs();
// DrawMotif, then DrawMotifSaved into Saved: the motif is in its saved area.
void DrawMotifAndSave(int First, bool Dashed, TSavedArea& Saved);
// Both motifs drawn and saved, the first into SavedMotif1, the second into SavedMotif2.
void DrawMotifsAndSave(bool Dashed);
// Puts back the screen under both saved motifs.
void RestoreMotifAreas();
// Frees the saved areas at the end of a scene.
void EndScene();
void ShowCentreScene();
void ShowMirrorScene();
void ShowAxisScene(int Order, bool Inversion);
void ShowScrewScene(int Order, int Shift);
void ShowGlideScene(int Kind);
// One 1/6 step of a screw motif up the axis; past z = 2.2 it comes back 4 lower.
void LiftScrewMotif(int First);
// A glide path point P of kind 1..5 past the cell (x, y or z above 1.85 for
// a, b, c; y above 2.15 for n, d) jumps back by one cell edge together with
// the motif at First.
void WrapGlidePath(int Kind, TVector& P, int First);

}  // namespace symmetry_elements
