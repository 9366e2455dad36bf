// Small drawing services of the workbench's graphics screens: opening one,
// positions as fractions of the screen, a modal message box in graphics,
// the text panels of the right-hand part of the screen, the labels and
// angle arcs of a drawn cell, and picking a drawn point with the mouse.
#pragma once

#include <string_view>

#include "workbench/engine/current.h"

// The pixel at fraction F of the screen's width, and of its height.
int AtX(double F);
int AtY(double F);
// The baseline of line N of the lower right-hand panel.
int PanelY(int N);

// Opens graphics for a screen; when it cannot, the driver's error in a
// message box of the shell, and False.
bool EnterGraphicsScreen();

// Msg and "Dowolny klawisz!" in a box in the middle of the screen; beeps,
// waits for a key or a click in the box, and puts the screen back.
void GraphMessage(std::string_view Msg);
// Name, space group, structure type and the six parameters of Cell, left
// edge at about X.
void DrawCellPanel(int X, int Y, const TCellValues& Cell);
// The reciprocal cell, each edge multiplied by Mult[i] (kept so in
// ReciprocalLengths), and the headings of the extinction-rule table.
void DrawReciprocalPanel(int X, int Y, const Array1Based<int, 3>& Mult);
// The nine elements of M on a light-blue box between bracket arcs.
void DrawMatrixPanel(int X, int Y, const TMat3& M);
// Labels the edges of the drawn cell (corners 1..8 projected) and draws its
// three angle arcs; points 1..3 of the drawing tables are used up.
void DrawCellAngles();
// Waits for a click of the left button alone within 4 pixels of one of the
// projected points First..Last, marks it and returns its number; 0 at once
// for an empty range, and 0 when Esc cancels.
int PickScreenPoint(int First, int Last);
