// The symmetry-equivalent planes lesson: a group chosen from the list, its
// stereogram, the pole of a plane moved over it in 5-degree steps with the
// arrows (snapping onto special positions), and on Enter the images of the
// pole under every operation of the group, one after another with a tone.
#include <cmath>

#include "lessons/symmetry/pointgroups.h"
#include "lessons/symmetry/symmetry.h"
#include "platform/graph/graph.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/heap.h"

namespace {

constexpr int kEquivalentPlanesHelp = 18;
constexpr int kPoleColor = 14;
constexpr int kFlashColor = 6;
const TVector StartPole{{1, 1, 0}};

// The moving pole and the screen area beneath its marker.
struct TMovingPole {
  TVector vector = StartPole;
  void* image = nullptr;
  int sx = 0, sy = 0;

  void Release() {
    if (image) FreeMem(image, ImageSize(1, 1, 15, 15));
    image = nullptr;
  }
  void PutBack() {
    if (!image) return;
    PutImage(sx - 7, sy - 7, image, NormalPut);
    Release();
  }
};

void DrawPoleMark(int sx, int sy, bool upper, int color) {
  if (upper) {
    SetColor(color);
    Circle(sx, sy, 6);
  } else {
    DrawCross(sx, sy, 3, color);
  }
}

// The marker of a pole: a thick yellow circle above the primitive's plane, a
// cross below; Flashes > 1 flashes it that many times in brown. With `saved`
// the area beneath is kept first.
void DrawMovingPole(const TVector& p, int flashes, int& sx, int& sy, void** saved) {
  TVector u;
  ScaleVector(1 / std::sqrt(DotProduct(p, p)), p, u);
  const double f = 1 / (1 + std::abs(u[3]));
  ProjectXYZ(f * u[1], f * u[2], 0, sx, sy, pkPlan);
  if (saved) {
    GetMem(*saved, ImageSize(1, 1, 15, 15));
    GetImage(sx - 7, sy - 7, sx + 7, sy + 7, *saved);
  }
  const bool upper = p[3] > -0.0001;
  SetLineStyle(SolidLn, 0, ThickWidth);
  DrawPoleMark(sx, sy, upper, kPoleColor);
  if (flashes <= 1) return;
  for (int i = 0; i < flashes; ++i) {
    DrawPoleMark(sx, sy, upper, kFlashColor);
    Delay(80);
    DrawPoleMark(sx, sy, upper, kPoleColor);
    Delay(80);
  }
}

void PlayPoleTone() {
  for (Word hz = 329; hz >= 278; --hz) {
    Sound(hz);
    Delay(2);
  }
  Sound(390);
  Delay(50);
  NoSound();
}

// The arrows move the pole until Enter (EscPressed False) or Esc (True).
void MovePole(TMovingPole& pole, Word group) {
  pole.vector = StartPole;
  DrawMovingPole(pole.vector, 1, pole.sx, pole.sy, &pole.image);
  for (;;) {
    LastKey = GetKey();
    switch (LastKey) {
      case kKeyUp:
      case kKeyDown:
      case kKeyLeft:
      case kKeyRight:
        if (LastKey == kKeyUp) TiltPoleUp(pole.vector, group);
        if (LastKey == kKeyDown) TiltPoleDown(pole.vector, group);
        if (LastKey == kKeyLeft) TurnPoleLeft(pole.vector, group);
        if (LastKey == kKeyRight) TurnPoleRight(pole.vector, group);
        pole.PutBack();
        DrawMovingPole(pole.vector, 1, pole.sx, pole.sy, &pole.image);
        break;
      case kKeyF1:
        CurrentWindow = 3;
        ShowHelp(kEquivalentPlanesHelp);
        LastKey = 0;
        break;
      case kKeyEsc:
        EscPressed = true;
        LastKey = 0;
        pole.Release();
        return;
      case kKeyEnter:
        EscPressed = false;
        pole.Release();  // the accepted marker stays
        return;
      default:
        break;
    }
  }
}

void ShowEquivalentPoles(const TVector& pole, Word group) {
  for (int i = 1; i <= CurrentGroupOps.Size() && CurrentGroupOps[i] > 0; ++i) {
    const TVector q = EquivalentPole(pole, CurrentGroupOps[i], group);
    PlayPoleTone();
    int sx = 0, sy = 0;
    DrawMovingPole(q, 3, sx, sy, nullptr);
    Delay(600);
  }
}

}  // namespace

void RunEquivalentPlanesLesson() {
  SetUpGroupScreen();
  for (;;) {
    Word group = 0;
    SelectPointGroup(group, kEquivalentPlanesHelp);
    if (EscPressed) return;
    LoadGroupRow(Byte(group));
    ShowGroupStereogram(Byte(group), 1, kEquivalentPlanesHelp);
    double nz = 0;
    DrawDirectionPole(GroupDirMatrix, 0, 0, 1, 3, nz);
    DrawDirectionPole(GroupDirMatrix, 0, 1, 0, 3, nz);
    DrawDirectionPole(GroupDirMatrix, 1, 0, 0, 3, nz);
    ShowStatus("Zmiana pozycji - \x18\x19\x1a\x1b , akceptacja - ENTER, Help - F1, Stop - ESC");
    SelectWindow(3);
    TMovingPole pole;
    MovePole(pole, group);
    if (EscPressed) return;
    ShowEquivalentPoles(pole.vector, group);
    if (!AwaitNewChoice(kEquivalentPlanesHelp)) return;
  }
}
