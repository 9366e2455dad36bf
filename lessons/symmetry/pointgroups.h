// The point-group lessons: the tables of the 32 crystallographic point
// groups and of their symmetry elements, the current group, the group
// stereogram with its element symbols and element list, the two-page group
// list, and what the presentation, the generation quiz and the equivalent
// planes lesson need of each other.
#pragma once

#include <string>
#include <string_view>

#include "lessons/kit/lessonkit.h"

// --- Tables ---

inline constexpr int kPointGroupCount = 32;
inline constexpr int kSymmetryElementCount = 42;
inline constexpr int kGroupElementSlots = 23;

// Row g: the operations as two-digit SymmetryMatrices numbers, the 5-character
// symbol ("-" for a bar over the next digit), the 17-character crystal-system
// text and "*". Row 32 (m3m) holds only "01".
extern const Array1Based<std::string, kPointGroupCount> PointGroupRows;
// Kind in characters 1-2 (" 1".." 6", "-3", "-4", "-6", " m"; row 1
// "Inwersja"), then the indices u, v, w in two characters each.
extern const Array1Based<const char*, kSymmetryElementCount> SymmetryElementRows;
// Per group the SymmetryElementRows numbers its stereogram shows, 0 after.
extern const Array1Based<Array1Based<Byte, kGroupElementSlots>, kPointGroupCount> GroupElementLists;
// Arc angles of the 2-fold symbol before it is turned.
extern const Array1Based<Word, 4> LensArcAngles;

// Element kinds of DecodeElementRow.
inline constexpr int kKindCentre = 0;
inline constexpr int kKindMirror = 7;

// --- Current group ---

extern std::string CurrentGroupList;
extern std::string CurrentGroupSymbol;
extern std::string CurrentGroupSystem;
extern Array1Based<Byte, 49> CurrentGroupOps;

// Makes row Group (1..32) the current group; row 32 expands to all 48
// cubic operations.
void LoadGroupRow(Byte Group);
// Kind 0 the centre, 1..6 a rotation axis, -3, -4, -6 an inversion axis, 7 a
// mirror; U, V, W the direction [uvw] or the plane (hkl), 0 for the centre.
void DecodeElementRow(Byte Row, int& U, int& V, int& W, int& Kind);

// --- Group stereogram ---

extern TMatrix GroupMetric;
extern TMatrix GroupMetricInv;
// Direction indices to stereogram coordinates (x down, y right, z up to the viewer).
extern TMatrix GroupDirMatrix;
// Plane indices to the plane normal: GroupDirMatrix times GroupMetricInv.
extern TMatrix GroupPlaneMatrix;

// The model cell of the group's crystal system.
void SetGroupCell(Word Group, TMatrix& G, TMatrix& GInv);
// GroupDirMatrix and GroupPlaneMatrix from GroupMetric: z along [001], x
// along the normal of (100).
void BuildGroupMatrices();

// Axis symbols centred on (X, Y) of the current window, radius Size pixels,
// outlined and filled in light cyan; a negative Kind draws the inversion axis.
void DrawTwofoldSymbol(int X, int Y, int Size);
void DrawThreefoldSymbol(int X, int Y, int Kind, int Size);
void DrawFourfoldSymbol(int X, int Y, int Kind, int Size);
void DrawSixfoldSymbol(int X, int Y, int Kind, int Size);
// The axis [UVW] of kind Kind on the group stereogram.
void DrawAxisElement(int U, int V, int W, int Kind);
// One line of an element list at list row Row + RowBase, from pixel X.
void DrawElementLabel(int U, int V, int W, int Kind, int Row, int RowBase, int X);
void ShowGroupTitle();
// The stereogram of group Group in window 3 with its element list in window
// 2; Wait > 2000 waits for Space after each element, else pauses Wait ms.
void ShowGroupStereogram(Byte Group, Word Wait, int HelpTopic);
// Background, frames and the stereogram's origin and scale.
void SetUpGroupScreen();

// --- The group list ---

// Where a list key takes the bar: the new position code and the page to
// draw first (0: none).
struct TGroupListMove {
  int code = 7;
  int page = 0;
};
// Position codes: page 1 its row numbers, page 2 100 plus the row.
TGroupListMove MoveInGroupList(int code, unsigned char key);
// The group (1..32) of a position code, 0 for none.
int GroupOfListCode(int code);
// Runs the list under its keys on the status line; on Enter sets Group, on
// Esc leaves it with EscPressed set.
void SelectPointGroup(Word& Group, int HelpTopic);
// Offers a new choice on the status line and waits in window 3 for Enter
// (True) or Esc (False); F1 shows help topic HelpTopic meanwhile.
bool AwaitNewChoice(int HelpTopic);

// --- Generation ---

extern Array1Based<Byte, 50> GeneratedList;
extern Byte GeneratedCount;
extern std::string GeneratedText;
extern Byte ChosenCount;
extern Array1Based<Word, 3> ChosenRows;
extern Word ChoiceCursor;

// The six choice lists: the operations offered and the element rows shown.
inline constexpr int kChoiceListCount = 6;
inline constexpr int kLongestChoiceList = 28;
extern const Array1Based<Array1Based<Word, kLongestChoiceList>, kChoiceListCount> GenChoiceMatrices;
extern const Array1Based<Array1Based<Word, kLongestChoiceList>, kChoiceListCount> GenChoiceRows;
extern const Array1Based<int, kChoiceListCount> GenChoiceLengths;
// The list of further elements after item ZChoice (1..8) of list 1.
int ChoiceListAfter(int ZChoice);

// What Enter on an item did to the chosen elements.
enum class TToggle { Chosen, Unchosen, Refused };
// Chooses or un-chooses operation Op shown as element Row; in the Z-axis list
// the choice starts afresh.
TToggle ToggleChosenOp(Word Op, Word Row, bool ZList);

void ResetGeneratedSet();
void InsertGeneratedOp(Word N);
// The highest matrix number equal to M, 0 when none is.
Byte FindMatrixNumber(const TMatrix& M);
void MultiplyAndInsert(Byte I, Byte J);
// Closes GeneratedList under products (stops above 24 operations).
void CloseGeneratedSet();
// The wait screen, then the closure.
void GenerateGroup();
void BuildGeneratedText(std::string& S);
// The group row whose operations have the same (determinant, trace) counts
// as the generated set: the same point group, maybe in another orientation.
// 0 when none has.
int FindGroupOfSameKind();

// --- Equivalent planes ---

// The angle between A and (X, Y, Z) in degrees, 0..180.
double PoleAngleDeg(const TVector& A, double X, double Y, double Z);
// Puts P onto a nearby special position of group Group.
void SnapPole(TVector& P, Word Group);
// 5-degree steps toward and away from [001], each followed by SnapPole.
void TiltPoleUp(TVector& P, Word Group);
void TiltPoleDown(TVector& P, Word Group);
// 5-degree turns about [001], anticlockwise and clockwise on the screen.
void TurnPoleLeft(TVector& P, Word Group);
void TurnPoleRight(TVector& P, Word Group);
// The pole P under operation Op (1..64) of group Group, in stereogram
// coordinates; GroupDirMatrix must be set.
TVector EquivalentPole(const TVector& P, int Op, Word Group);
