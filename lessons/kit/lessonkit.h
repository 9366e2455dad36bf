// The lesson kit: the model every lesson draws (points, their screen
// positions, connections and the 64 symmetry matrices, read once from the
// model files), the one-time start-up that measures the graphics screen and
// lays out the 21 lesson windows, the pseudo-perspective projection with its
// camera, fitting into a window, small drawing routines; windows, the status
// line, text with the Polish letters drawn as base letter plus marks, keys,
// the error beep, the number and index entry fields, the help box and the
// small index images. Vector and matrix arithmetic is in vecmat.h.
#pragma once

#include <string_view>

#include "lessons/kit/helptopics.h"
#include "lessons/kit/vecmat.h"
#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"

// --- Model ---

inline constexpr int kMaxPoints = 500;
inline constexpr int kMaxConnections = 500;
inline constexpr int kSymmetryMatrixCount = 64;
inline constexpr int kWindowCount = 21;

// Pixels relative to the current viewport.
struct TScreenPoint {
  int16_t X = 0;
  int16_t Y = 0;
};

struct TConnection {
  int FromPoint = 0;
  int ToPoint = 0;
  int LineStyle = 0;
  int Thickness = 1;
  int Color = 0;
};

// Inclusive screen corners in pixels.
struct TWindowRect {
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  bool operator==(const TWindowRect&) const = default;
};

// 1-based tables as in the model files: Points[i] is line i of XYZPNT.QEL.

extern Array1Based<TVector, kMaxPoints> Points;
extern Array1Based<TScreenPoint, kMaxPoints> ScreenPoints;
extern Array1Based<TConnection, kMaxConnections> Connections;
extern Array1Based<TMatrix, kSymmetryMatrixCount> SymmetryMatrices;
extern Word FirstWorkPoint;
extern Word FirstWorkConnection;
extern Word NextWorkPoint;
extern Word NextWorkConnection;
extern TMatrix StepRotation;

// Camera and view.
extern double ViewScale;
extern double ViewAspect;
extern int ViewOriginX;
extern int ViewOriginY;
extern double PerspFactor;
extern double PerspDistance;
extern double PerspCentreU;
extern double PerspCentreV;

extern Array1Based<TWindowRect, kWindowCount> WindowRects;
extern int ScreenMaxX;
extern int ScreenMaxY;
extern int CharHeight;
extern int CharWidth;
extern int LineHeight;
extern int KitGraphMode;

// Projection kinds.
inline constexpr int pkPlan = 0;
inline constexpr int pkObliqueX = 1;
inline constexpr int pkFlat = 2;
inline constexpr int pkObliqueZ = 3;

// The driver folder of the kit's own graphics start-up.
inline constexpr const char* kKitDriverDir = "C:\\TP\\BGI";

// Reads the model files, opens graphics once to measure the screen and build
// the images, lays out the windows and closes graphics again. Graphics that
// cannot be opened end the program with a message (exit status 1).
void InitLessonKit();
// XYZPNT.QEL, XYZCON.QEL, MATSYM.QEL. A missing file is run-time error 2, a
// bad number 106; more lines than the tables hold (499 points or
// connections) is error 201 and a MATSYM.QEL of fewer than 64 lines error
// 100, each naming the file.
void LoadModelFiles();
// Opens graphics with the detected driver and mode; ends the program with a
// message when they cannot be opened.
void InitKitGraphics();
void ComputeWindowLayout();

void SetConnection(int N, int FromPoint, int ToPoint, int LineStyle, int Thickness, int Color);
void DrawConnections(int First, int Last);
void ProjectPoints(int Kind, int First, int Last);
void ProjectXYZ(double X, double Y, double Z, int& SX, int& SY, int Kind);
double ProjectedCoordinate(int Index, int Axis, int Kind);
void FitToWindow(int First, int Last, int Width, int Height, int Kind, int& OriginX, int& OriginY,
                 double& Scale);
void DrawDot(int X, int Y, int Radius, int Color);
// The gleam of a ball: Pairs pairs of arcs in the current colour and line
// style at its upper left and right, each halving the remaining gap to the rim.
void DrawBallGleam(int X, int Y, int Radius, int Pairs = 4);
void DrawCross(int X, int Y, int Size, int Color);
// Puts back and frees an area saved with GetImage into a buffer of ImageSize bytes.
void PutAndFreeImage(int X1, int Y1, int X2, int Y2, void* P);

// --- Windows, text, keys, editors, help ---

// Key codes of GetKey: extended keys are 128 + scan code.
inline constexpr unsigned char kKeyBackspace = 8;
inline constexpr unsigned char kKeyTab = 9;
inline constexpr unsigned char kKeyEnter = 13;
inline constexpr unsigned char kKeyEsc = 27;
inline constexpr unsigned char kKeyF1 = 187;
inline constexpr unsigned char kKeyF2 = 188;
inline constexpr unsigned char kKeyUp = 200;
inline constexpr unsigned char kKeyPgUp = 201;
inline constexpr unsigned char kKeyLeft = 203;
inline constexpr unsigned char kKeyRight = 205;
inline constexpr unsigned char kKeyDown = 208;
inline constexpr unsigned char kKeyPgDn = 209;

extern int CurrentWindow;  // starts on window 3, the main drawing area
extern int WindowWidth;
extern int WindowHeight;
extern unsigned char LastKey;
extern bool EscPressed;

extern void* CursorCellImage;
extern void* BlankCellImage;
extern Array1Based<void*, 10> DigitImages;  // 1..9, [10] the digit 0
extern Array1Based<void*, 4> GreekImages;   // alpha, beta, gamma, not-equal
extern void* OverbarImage;
extern void* BlankBarImage;
extern void* InfinityImage;
extern void* WideOverbarImage;

extern const char NumberChars[];
extern const char IndexEditHint[];
extern const char ListKeysHint[];
extern const char ChoiceKeysHint[];

void SelectFullScreen();
void SelectWindow(int N);
void SelectFramedWindow(int N);
void ShowStatus(std::string_view S);
void OutTextAtCell(int Col, int Row, std::string_view S);
void OutTextCentred(int Row, std::string_view S);
// Mode "c" or "C" centres S in the current window. S is in Mazovia codes.
void WriteText(std::string_view Mode, int Col, int Row, int Color, std::string_view S, int Gap);
void InvertListRow(int Row, int Win);
// The choice loop of an in-lesson list of rows First..Last in window Win, the
// bar already on Row: Up and Down move the bar round the list, F1 shows help
// topic HelpTopic over window Win. Returns on the first key that is one of
// Exits, with that key in LastKey and Row the barred row.
void ChooseListRow(int Win, int First, int Last, int& Row, int HelpTopic, std::string_view Exits);

// Waits for a key; an extended key is 128 + its scan code. Keys whose scan
// code would not fit are dropped.
unsigned char GetKey();
void ErrorBeep();
// The rising four-note tune of a right answer, 2.5 s.
void PlaySuccessTune();

// Esc returns 0 with EscPressed set.
double EditNumber(int Col, int Row, std::string_view Template, int HelpTopic);
void EditIndices(int Col, int Row, int Win, int HelpTopic, int& H, int& K, int& L);

void ShowHelp(int Topic);

void PutDigitImage(int X, int Y, int N, int Mode);
void DrawIndices(int X, int Y, int H, int K, int L, int Mode, double Side);
void PutNumberImage(int& X, int Y, int N, int Mode);
void DrawIndicesWide(int X, int Y, int H, int K, int L, int Mode);

// --- Planes in the cell and poles ---

// Edge vectors a, b, c of the cell that DrawPlaneInCell draws planes in.
extern TVector CellEdgeA;
extern TVector CellEdgeB;
extern TVector CellEdgeC;

// The plane (HKL) in the cell, projected with pkObliqueX into the current
// window: dotted light red with a thick outline; what lies under it shows
// through. (000) draws nothing. Leaves colour 12, the thick line and the fill set.
void DrawPlaneInCell(int H, int K, int L);
// The stereographic pole of the plane (HKL) turned by M in window Win (primitive
// of radius ViewScale about the view origin), with its indices; drawn only
// in the upper hemisphere. Nz is the z of the unit normal.
void DrawPlanePole(const TMatrix& M, int H, int K, int L, int Win, double& Nz);
// The pole of the direction [UVW] turned by M: a dot above, a cross below
// the equator, and the letters X, Y, Z for the components that are 1.
void DrawDirectionPole(const TMatrix& M, int U, int V, int W, int Win, double& Nz);

namespace lessonkit_internal {
// Builds the glyph and cell images on the open, cleared graphics screen.
void BuildKitImages();
// Measures the open screen and lays out the windows (steps after the images).
void MeasureScreen();
}  // namespace lessonkit_internal
