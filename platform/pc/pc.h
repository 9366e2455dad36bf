// The emulated PC: video (text mode with its character generator, 16-colour
// graphics planes, palette), keyboard buffer, mouse driver, speaker, printer
// port and clock, gathered in one machine object. Backends (sdl, headless)
// show the machine and feed it input; the layers above call the services
// below and never see a backend.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/codepage.h"

namespace pc {

constexpr int kTextCols = 80;
constexpr int kTextRows = 25;
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;
constexpr int kGlyphRows = 16;

// BIOS video modes the machine knows.
enum class VideoMode : uint8_t { Text80x25 = 0x03, Ega640x350 = 0x10, Vga640x480 = 0x12 };

// Code page the text-mode snapshot uses to turn cell codes into Unicode.
enum class TextCodePage : uint8_t { Cp437, ProgramFont };

// A text drawn in graphics, kept for the snapshot's text until it is painted over.
struct GraphicsText {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // its box on the screen, corners included
  uint8_t color = 0;
  TextCodePage code_page = TextCodePage::Cp437;  // of codes
  std::string codes;                             // the characters as drawn
};

struct Video {
  VideoMode mode = VideoMode::Text80x25;
  // Text mode: cells of (code, attribute), row-major, 2 bytes a cell.
  std::array<uint8_t, kTextCols* kTextRows* 2> text = {};
  // Character generator: 256 glyphs of 16 rows, bit 7 the leftmost pixel.
  std::array<uint8_t, 256 * kGlyphRows> font = {};
  // Which code page the glyphs in the character generator follow.
  TextCodePage code_page = TextCodePage::Cp437;
  int cursor_col = 0;
  int cursor_row = 0;
  uint8_t cursor_start = 13;  // scan lines of the text cursor; start > end hides it
  uint8_t cursor_end = 14;
  // Graphics: one byte a pixel, the colour number 0..15 (bit p is plane p).
  std::array<uint8_t, kMaxWidth* kMaxHeight> pixels = {};
  int width = 640;  // of the current graphics mode
  int height = 480;
  // Palette registers: colour number -> EGA colour 0..63.
  std::array<uint8_t, 16> palette = {};
  // Graphics controller: index register (3CEh) and read map select (index 4).
  uint8_t gc_index = 0;
  uint8_t read_map = 0;
  // Graphics texts still on the screen, in drawing order (test support only).
  std::vector<GraphicsText> texts = {};
  // Bumped on every change the backends should show.
  uint32_t generation = 0;
};

struct KeyStroke {
  uint8_t ch = 0;    // ASCII code, 0 for an extended key
  uint8_t scan = 0;  // PC scan code
};

struct Keyboard {
  static constexpr int kCapacity = 15;
  std::array<KeyStroke, kCapacity + 1> ring = {};
  int head = 0;             // next to read
  int tail = 0;             // next free
  uint8_t shift_flags = 0;  // BIOS 40:17h: bit 0 right shift, 1 left shift, 2 ctrl, 3 alt
};

struct Mouse {
  bool installed = true;
  int show_count = -1;  // driver's cursor flag: visible when 0
  int x = 0;            // pixels of the current mode
  int y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int min_x = 0, max_x = 639, min_y = 0, max_y = 479;
  // Button states that came while an earlier change was still unread, in
  // order: each poll takes one, so a quick press and release both arrive.
  static constexpr int kQueuedStates = 8;
  std::array<uint8_t, kQueuedStates> queued = {};
  int queued_count = 0;
  bool buttons_unread = false;  // buttons changed since the last poll
};

struct Speaker {
  int freq_hz = 0;  // 0: silent
};

// LPT1 as the printer BIOS reports it; the bytes go to a host file.
struct PrinterPort {
  uint8_t status = 0x90;  // of the last byte: 0x90 not busy, selected; 0x29 time-out, I/O error
  bool offline = false;   // the host file cannot be opened: every byte times out
};

// Headless, time is virtual and kept here: it passes only when the program
// waits, and the wall clock is wall_start_s plus it. With a window the clock
// follows the host's.
struct Clock {
  uint64_t now_ms = 0;                // monotonic milliseconds since boot
  uint32_t wall_start_s = 12 * 3600;  // headless: wall clock at boot, seconds after midnight
};

struct Machine {
  Video video;
  Keyboard keyboard;
  Mouse mouse;
  Speaker speaker;
  PrinterPort printer;
  Clock clock;
};

enum class Display : uint8_t { Sdl, Headless };

// What the machine is booted with; ConfigFromEnvironment reads the PC_* variables.
struct MachineConfig {
  std::string program_name;          // window title
  Display display = Display::Sdl;    // PC_DISPLAY
  int scale = 2;                     // PC_SCALE
  bool mouse = true;                 // PC_MOUSE
  std::string input_path;            // PC_INPUT: script file
  std::string input_text;            // script given directly (tests)
  std::string snapshot_dir = ".";    // PC_SNAPSHOTS
  bool snapshots = false;            // PC_SNAPSHOTS was set
  std::string clock = "12:00:00";    // PC_CLOCK (headless)
  std::string sound_log;             // PC_SOUND_LOG
  std::string printer = "LPT1.PRN";  // PC_PRINTER
  // What the codes of the programs' own font show, as the programs register
  // it: the text of snapshots once that font is loaded and of the texts drawn
  // in it, the lines on standard error, and the codes typed characters go in as.
  CodePage program_code_page = kCp437CodePage;
};

MachineConfig ConfigFromEnvironment(const char* program_name);

// Starts the machine with the chosen backend (a second Boot starts afresh).
// Exits with status 2 and a message when the sdl backend cannot open a
// display or the configuration or input script is bad. Services called
// before Boot boot a headless machine.
void Boot(const MachineConfig& config);
// Stops the backend and flushes the printer and logs.
void Shutdown();
// Shutdown, then ends the process with the status.
[[noreturn]] void Exit(int status);

// The machine state (valid after Boot).
Machine& TheMachine();

// --- Pump and present ---
// Processes backend events and script events and shows the screen when it
// changed. Every poll, delay and blocking read calls it.
void Pump();
// A poll that found no input. After repeated empty polls the machine
// sleeps: in headless a virtual millisecond a poll; in a window a
// millisecond while the screen keeps changing, else until the next host
// event or the next second of the wall clock. Ends a finished script run
// once polls go on for a second without input.
void NoteEmptyPoll();
// Notes a change of video memory so that the backends show it.
inline void MarkVideoDirty() { ++TheMachine().video.generation; }

// --- Video BIOS (interrupt 10h) ---
// AH=00h: sets the mode, clears its memory, restores the standard font in text mode.
void SetVideoMode(VideoMode mode);
// AX=1100h: loads count glyphs of bytes_per_glyph rows at first into the character generator.
void LoadUserFont(const uint8_t* glyphs, int bytes_per_glyph, int first, int count);
// The standard 8x16 font of the card (code page 437).
const std::array<uint8_t, 256 * kGlyphRows>& StandardFont();
// Graphics controller ports 3CEh (index) / 3CFh (data); index 4 is read map select.
void OutPort(uint16_t port, uint8_t value);
uint8_t InPort(uint16_t port);
// A byte of video segment A000h as the card gives it: plane read_map of 8 pixels.
uint8_t ReadVideoByte(uint32_t offset);

// --- Keyboard BIOS (interrupt 16h) ---
// KeyAvailable, ReadKeyStroke and MouseGetState are input requests: each hands
// the program the next script event once it has taken the previous one and
// is idle (a blocking read, or a few empty polls in a row). With
// the script used up, a blocking read, or polls for a second without input,
// end the run (snapshot "end" when PC_SNAPSHOTS is set, status 3).
// AH=01h: true when a key waits; pumps events and counts an empty poll.
bool KeyAvailable();
// AH=01h without consuming: the waiting key (valid when KeyAvailable).
KeyStroke PeekKey();
// AH=00h: waits for a key and takes it from the buffer.
KeyStroke ReadKeyStroke();
// AH=02h: shift state.
uint8_t ShiftFlags();
// Puts a key at the end of the buffer (backends, scripts, tests). False when full.
bool PushKey(KeyStroke key);
// The key a window-close request sends while the text shell runs (graphics screens get Esc).
void SetQuitKey(KeyStroke key);
// A window-close request from the host: the quit key in text mode; in
// graphics Esc, and Esc again whenever the program waits with an empty
// buffer, until the text mode is back, then the quit key.
void RequestQuit();

// The code a typed character goes in as: printable ASCII is itself, another
// character the code of the programs' code page that shows it; false when none.
bool TypedLetterCode(char32_t code_point, uint8_t& code);

// --- Mouse driver (interrupt 33h) ---
// Function 0: reset; returns false when no driver is installed.
bool MouseReset();
// Functions 1 and 2: show and hide (the driver counts them).
void MouseShowCursor();
void MouseHideCursor();
// Function 3: position and buttons; pumps events and counts a poll. Button
// changes come one a poll, in the order they happened.
void MouseGetState(int& x, int& y, int& buttons);
// Mouse input from backends and scripts: a button change that comes before
// the program has read the last one waits for the next poll.
void SetMouseState(int x, int y, int buttons);

// --- Speaker ---
void SpeakerOn(int freq_hz);
void SpeakerOff();

// --- Printer BIOS (interrupt 17h, LPT1) ---
// AH=00h: sends one byte; returns the printer status byte (0x90: ready, selected).
uint8_t PrinterWrite(uint8_t byte);

// --- Clock ---
// Monotonic milliseconds since boot.
uint64_t NowMs();
// Waits ms milliseconds, pumping events (virtual in headless: time jumps).
void DelayMs(uint32_t ms);
// Wall time of day.
void WallTime(int& hour, int& minute, int& second, int& hundredths);

// --- Texts drawn in graphics (test support; nothing is drawn) ---
// The graphics library and the screen kits report what they draw, so that a
// graphics snapshot can list the texts still on the screen.
// A text drawn over the box (x1, y1)-(x2, y2): the texts it overlaps are
// dropped; it extends the last text when it goes on where that one ends
// (the same rows, colour and code page).
void NoteGraphicsText(int x1, int y1, int x2, int y2, uint8_t color, std::string_view codes,
                      TextCodePage code_page);
// The box was painted over (a clear, a bar, an image): the texts wholly inside it are dropped.
void NotePaintedOver(int x1, int y1, int x2, int y2);
// The box was inverted in place: the texts wholly inside it now show colour 15 - colour.
void NoteInverted(int x1, int y1, int x2, int y2);

// --- Snapshots ---
// Writes NAME.png and NAME.txt into the snapshot folder.
void WriteSnapshot(const std::string& name);
// The text of the screen as the snapshot gives it: 25 UTF-8 rows of 80
// characters, each ending in '\n'; or in graphics "graphics 640x480\n" and
// a line "X Y COLOUR TEXT\n" for each text still on the screen (its box's
// top-left pixel), in drawing order. Code page 437, or once a user font is
// loaded (and for texts in the programs' font) the programs' code page.
std::string SnapshotText();
// A text in the programs' own code page as UTF-8, by the table the snapshots
// use; ASCII, control codes included, stays as it is.
std::string ProgramTextToUtf8(std::string_view text);

}  // namespace pc
