// Event and video managers of the text-mode framework: keyboard and mouse
// input from the emulated machine as TEvent, the text screen, and the stop
// and start calls of the framework's services around graphics screens.
#pragma once

#include <cstdint>

#include "views.h"

// Screen size in cells.
extern int ScreenWidth;
extern int ScreenHeight;
// Milliseconds between two clicks of a double click, before and between
// evMouseAuto events.
extern uint32_t DoubleDelay;
extern uint32_t RepeatDelay;
extern uint32_t AutoDelay;
// True when a mouse driver answered InitEvents.
extern bool MouseEvents;
// Last known mouse position (cells) and buttons.
extern TPoint MouseWhere;
extern uint8_t MouseButtons;

// A mouse event from the driver's state, or evNothing.
void GetMouseEvent(TEvent& event);
// A key from the keyboard buffer, or evNothing.
void GetKeyEvent(TEvent& event);

// Service start and stop calls. Done... stop a service, Init... start it
// again; after the Init calls, Application->Redraw() shows everything again.
void InitMemory();
void DoneMemory();
// Text mode 80x25 (kept when already set, so an uploaded font stays), cursor hidden.
void InitVideo();
// Clears the screen, shows the cursor; drawing stops until InitVideo.
void DoneVideo();
// Resets and shows the mouse; input is read from now on.
void InitEvents();
// Hides the mouse; GetEvent gives nothing until InitEvents.
void DoneEvents();
void InitSysError();
void DoneSysError();
// Clears the text screen (blank cells in light grey on black).
void ClearScreen();
