// The Crt unit: keyboard (ReadKey, KeyPressed), speaker (Sound, NoSound),
// Delay, and text output at the cursor of the emulated text screen; and the
// printer file Lst on LPT1.
#pragma once

#include <string_view>

#include "platform/rtl/colors.h"
#include "platform/rtl/rtl.h"

// Colours of TextColor and TextBackground.
inline constexpr Byte Blink = 128;  // Black .. White: colors.h

// Attribute of the characters Crt writes (foreground, background << 4).
extern Byte TextAttr;

// Waits for a key and takes it. An extended key gives 0, then its scan code
// on the next call (which reads no new key).
char ReadKey();
// True when a key waits (the second half of an extended key too); takes
// nothing. Counts as a poll of the machine.
bool KeyPressed();

void Sound(Word hz);
void NoSound();
// Waits ms milliseconds, pumping the machine.
void Delay(Word ms);

// Clears the screen in TextAttr's background and puts the cursor at (1, 1).
void ClrScr();
// Cursor to column x (1..80), row y (1..25); other positions are ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void TextColor(Byte color);       // bits 0..3 and the Blink bit
void TextBackground(Byte color);  // 0..7

// Teletype output at the cursor in TextAttr: CR, LF (scrolling up at the
// last row), BS (one column back), BEL (a short tone); other bytes are
// written as characters, wrapping at column 80. Output goes here.
void CrtWrite(std::string_view bytes);

// The printer: a text file open for output whose bytes go to LPT1. A
// printer error (time-out, I/O error, out of paper) is error 160.
extern Text Lst;
