// The machine's services: video BIOS, keyboard buffer, mouse driver, speaker,
// printer port, clock, and the pump that feeds script and host input in.
//
// Input requests (KeyAvailable, ReadKeyStroke, MouseGetState) first pump the
// backend, then hand the program the next script event when it has used up
// the previous one and is idle. When the script is used up and the program
// goes on waiting, the run ends (status 3). Empty polls sleep: virtually in
// headless, in a window until something can happen.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/pc/backend.h"
#include "platform/pc/frame.h"
#include "platform/pc/keys.h"
#include "platform/pc/pc.h"
#include "platform/pc/script.h"

namespace pc {
namespace {

#include "platform/pc/font8x16.inc"

// Held as a std::array so that SetVideoMode can restore the whole font by assignment. The copy
// takes 4096 bytes, so the included table must have at least 256 glyphs of 16 rows.
const std::array<uint8_t, 256 * kGlyphRows> kStandardFont = [] {
  std::array<uint8_t, 256 * kGlyphRows> font{};
  std::memcpy(font.data(), kFont8x16, font.size());
  return font;
}();

constexpr int kEmptyPollsBeforeSleep = 16;
// The longest an idle machine sleeps in real time without a host event.
constexpr uint64_t kLongestIdleWaitMs = 1000;
constexpr uint64_t kPresentIntervalMs = 16;
constexpr uint64_t kScriptIdleEndMs = 1000;
// Polls in a row without input after which a polling program is idle: the
// text shell's event loop polls the mouse and the keyboard, runs its idle
// work and counts one more, so this many span a whole pass.
constexpr int kIdlePolls = 3;
// Esc keys a close request sends to graphics screens before it gives up.
constexpr int kQuitEscapes = 32;
// Input the program leaves unread holds the script back for this many requests.
constexpr int kUnreadInputRequests = 8;

// Tells DeliverScriptEvent whether an unread mouse change may hold the script back. A blocking
// read takes only keys, so for it the mouse change does not count.
enum class Request : uint8_t { Poll, Blocking };

struct ScriptState {
  bool active = false;  // input comes from a script (always in headless)
  std::deque<ScriptEvent> events;
  bool waiting = false;  // a wait event is running
  uint64_t wait_until_ms = 0;
  uint64_t last_input_ms = 0;   // when input last went in
  bool held_modifiers = false;  // shift flags set by a script key
  bool mouse_unread = false;    // a script mouse change the program has not read
  int pending_requests = 0;     // requests the last event may stay unread
};

struct State {
  Machine machine;
  MachineConfig config;
  std::unique_ptr<Backend> backend;
  bool booted = false;
  ScriptState script;
  KeyStroke quit_key = {0, 0x2D};  // Alt+X
  bool quit_pending = false;       // a close request waits for graphics to end
  int quit_escapes = 0;            // Esc keys the close request has sent in graphics
  int empty_polls = 0;             // polls in a row without input
  int polls_to_sleep = 0;          // of them, those since the last delay
  int read_mouse_x = -1, read_mouse_y = -1, read_mouse_buttons = -1;  // last state a program read
  uint32_t presented_generation = ~0u;
  int presented_mouse_x = -1, presented_mouse_y = -1;
  bool presented_mouse_shown = false;
  uint64_t last_present_ms = 0;
  uint32_t idle_generation = ~0u;  // video generation at the last empty poll
  int polls_since_wait = 0;        // empty polls since the last long idle wait
  std::FILE* printer = nullptr;    // the host file behind LPT1
  std::FILE* sound_log = nullptr;
};

// Built on first use. Boot comes through here before it registers AtExitFlush, so at exit the
// flush runs before the state is destroyed.
State& S() {
  static State state;
  return state;
}

void EnsureBooted() {
  if (!S().booted) {
    MachineConfig config;
    config.program_name = "pc";
    config.display = Display::Headless;
    Boot(config);
  }
}

Backend& B() {
  EnsureBooted();
  return *S().backend;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::exit(2);
}

void ResetMouseRanges(Mouse& mouse, const Video& video) {
  mouse.min_x = 0;
  mouse.min_y = 0;
  mouse.max_x = 639;
  // Text mode uses the mouse driver's 640x200 grid, 8 units to a cell, while video.height stays
  // 480 there; hence the test of the mode. Ega640x350 gives 349.
  mouse.max_y = video.mode == VideoMode::Text80x25 ? 199 : video.height - 1;
  mouse.x = std::clamp(mouse.x, mouse.min_x, mouse.max_x);
  mouse.y = std::clamp(mouse.y, mouse.min_y, mouse.max_y);
}

[[noreturn]] void EndOfScript() {
  State& s = S();
  // The snapshot has to come before Exit, which shuts the backend down.
  if (s.config.snapshots) WriteSnapshot("end");
  std::fprintf(stderr, "input script ended\n");
  std::fflush(stderr);
  Exit(3);
}

bool KeyboardEmpty() {
  const Keyboard& kb = S().machine.keyboard;
  return kb.head == kb.tail;
}

// A headless run without a script is active with no events, so it counts as used up from the
// start.
bool ScriptUsedUp() {
  const ScriptState& sc = S().script;
  return sc.active && sc.events.empty() && !sc.waiting;
}

// Script positions are pixels of the snapshot: 640x400 in text mode, where
// the driver counts 640x200; the graphics modes count their own pixels.
int ScriptYToDriver(int y) {
  return S().machine.video.mode == VideoMode::Text80x25 ? y * 200 / (kTextRows * kGlyphRows) : y;
}

void DeliverScriptEvent(Request request) {
  State& s = S();
  ScriptState& sc = s.script;
  if (!sc.active) return;
  // The next event goes in once the program has taken the last one and
  // gone idle (a blocking read, or a few polls in a row without input, so
  // that a polling loop has had its idle work done); or, when it leaves the
  // last one unread, a few requests later.
  const bool mouse_unread = sc.mouse_unread && request != Request::Blocking;
  if (!KeyboardEmpty() || mouse_unread) {
    if (sc.pending_requests > 0) {
      --sc.pending_requests;
      return;
    }
  } else if (request == Request::Poll && s.empty_polls < kIdlePolls) {
    return;
  }
  while (!sc.events.empty()) {
    ScriptEvent& ev = sc.events.front();
    const uint64_t now = B().NowMs();
    switch (ev.kind) {
      case ScriptEvent::Kind::Snap:
        WriteSnapshot(ev.name);
        sc.events.pop_front();
        continue;
      case ScriptEvent::Kind::Wait:
        if (!sc.waiting) {
          sc.waiting = true;
          sc.wait_until_ms = now + ev.ms;
        }
        if (now < sc.wait_until_ms) return;
        sc.waiting = false;
        sc.last_input_ms = now;
        sc.events.pop_front();
        continue;
      case ScriptEvent::Kind::Key:
        // A full buffer loses the key, as the keyboard BIOS does.
        if (sc.held_modifiers || ev.shift_flags) {
          s.machine.keyboard.shift_flags = ev.shift_flags;
          sc.held_modifiers = ev.shift_flags != 0;
        }
        PushKey(ev.key);
        break;
      case ScriptEvent::Kind::Mouse:
        if (sc.held_modifiers) {
          s.machine.keyboard.shift_flags = 0;
          sc.held_modifiers = false;
        }
        SetMouseState(ev.x, ScriptYToDriver(ev.y), ev.buttons);
        sc.mouse_unread = true;
        break;
    }
    sc.pending_requests = kUnreadInputRequests;
    sc.last_input_ms = now;
    sc.events.pop_front();
    return;
  }
}

// One step of a close request: the quit key in the text shell, else Esc
// (and the request stays pending).
void QuitStep() {
  State& s = S();
  if (s.machine.video.mode == VideoMode::Text80x25) {
    s.quit_pending = false;
    s.quit_escapes = 0;
    PushKey(s.quit_key);
  } else if (++s.quit_escapes > kQuitEscapes) {
    // A screen that takes Esc without leaving (a line editor, a quiz that
    // wants the right answer) keeps the request from ending: drop it rather
    // than feed it keys for ever. A later close tries again.
    s.quit_pending = false;
    s.quit_escapes = 0;
  } else {
    s.quit_pending = true;
    PushKey({0x1B, 0x01});
  }
}

// After a close request in graphics: Esc whenever the program waits with an
// empty buffer, until the text shell is back; then its quit key.
void ContinueQuit() {
  // The empty-buffer test sends one Esc at a time; without it each request would add another until
  // the ring is full.
  if (S().quit_pending && KeyboardEmpty()) QuitStep();
}

// Pumps and hands over script input; the start of every input request.
void InputRequest(Request request) {
  // The order counts: host input and the clock are brought up to date first, then the script may
  // add an event, and a pending quit comes last, so that a key just delivered holds back its Esc.
  Pump();
  DeliverScriptEvent(request);
  ContinueQuit();
}

// True when video memory or the mouse cursor changed since the last present.
bool ScreenChanged() {
  const State& s = S();
  const Machine& m = s.machine;
  const bool mouse_shown = m.mouse.installed && m.mouse.show_count >= 0;
  return m.video.generation != s.presented_generation || mouse_shown != s.presented_mouse_shown ||
         (mouse_shown && (m.mouse.x != s.presented_mouse_x || m.mouse.y != s.presented_mouse_y));
}

void ShowIfChanged() {
  State& s = S();
  const Machine& m = s.machine;
  const bool mouse_shown = m.mouse.installed && m.mouse.show_count >= 0;
  const bool changed = ScreenChanged();
  const uint64_t now = s.backend->NowMs();
  if (now - s.last_present_ms < kPresentIntervalMs) return;
  if (!changed && !s.backend->WantsPresent()) return;
  s.backend->Present();
  s.presented_generation = m.video.generation;
  s.presented_mouse_shown = mouse_shown;
  s.presented_mouse_x = m.mouse.x;
  s.presented_mouse_y = m.mouse.y;
  s.last_present_ms = now;
}

void CloseFiles() {
  State& s = S();
  if (s.printer) std::fclose(s.printer);
  s.printer = nullptr;
  if (s.sound_log) std::fclose(s.sound_log);
  s.sound_log = nullptr;
}

void LogSound(int freq_hz) {
  State& s = S();
  if (s.sound_log)
    std::fprintf(s.sound_log, "%llu %d\n", static_cast<unsigned long long>(NowMs()), freq_hz);
}

std::string ReadWholeFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // ok tells only whether the file opened. An empty file is a success and gives an empty string.
  ok = bool(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Covers an end of the process through std::exit without Shutdown. After Shutdown both pointers
// are null and nothing is left to do.
void AtExitFlush() {
  State& s = S();
  if (s.printer) std::fflush(s.printer);
  if (s.sound_log) std::fflush(s.sound_log);
}

// How long a waiting program may sleep in real time: until a host event, the
// next change of the wall clock's second (the programs' clocks), a screen
// change still to be shown, or the script's next deadline.
uint32_t IdleTimeoutMs() {
  State& s = S();
  Backend& backend = *s.backend;
  const uint64_t now = backend.NowMs();
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  backend.WallTime(hour, minute, second, hundredths);
  uint64_t timeout = std::min<uint64_t>(kLongestIdleWaitMs, uint64_t(100 - hundredths) * 10 + 1);
  if (ScreenChanged() || backend.WantsPresent()) {
    const uint64_t due = s.last_present_ms + kPresentIntervalMs;
    timeout = std::min<uint64_t>(timeout, due > now ? due - now : 0);
  }
  const ScriptState& sc = s.script;
  if (sc.active) {
    if (sc.waiting)
      timeout = std::min<uint64_t>(timeout, sc.wait_until_ms > now ? sc.wait_until_ms - now : 0);
    else if (!sc.events.empty())
      timeout = 0;
    else if (ScriptUsedUp())
      timeout = std::min<uint64_t>(timeout, sc.last_input_ms + kScriptIdleEndMs + 1 > now
                                                ? sc.last_input_ms + kScriptIdleEndMs + 1 - now
                                                : 0);
  }
  return uint32_t(timeout);
}

// An empty poll in real time. A program that keeps changing the screen, or
// holds a mouse button (auto-repeat), sleeps a millisecond a poll as it
// always did; an idle one sleeps until something can happen, once per few
// polls so that it does its idle work (a clock) between the waits.
void IdleWait() {
  State& s = S();
  const uint32_t generation = s.machine.video.generation;
  const bool active = generation != s.idle_generation || s.machine.mouse.buttons != 0;
  s.idle_generation = generation;
  if (active) {
    s.polls_since_wait = 0;
    s.backend->WaitForInput(1);
    return;
  }
  if (++s.polls_since_wait < kIdlePolls) return;
  s.polls_since_wait = 0;
  s.backend->WaitForInput(std::max<uint32_t>(IdleTimeoutMs(), 1));
}

}  // namespace

MachineConfig ConfigFromEnvironment(const char* program_name) {
  MachineConfig config;
  config.program_name = program_name ? program_name : "";
  auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
  };
  if (const char* v = env("PC_DISPLAY")) {
    std::string d = v;
    if (d == "sdl")
      config.display = Display::Sdl;
    else if (d == "headless")
      config.display = Display::Headless;
    else
      Fail("PC_DISPLAY '" + d + "' is not sdl or headless");
  }
  if (const char* v = env("PC_SCALE")) {
    char* end = nullptr;
    long scale = std::strtol(v, &end, 10);
    if (*end || scale < 1 || scale > 16)
      Fail(std::string("PC_SCALE '") + v + "' is not a scale 1..16");
    config.scale = int(scale);
  }
  if (const char* v = env("PC_MOUSE")) config.mouse = std::string(v) != "0";
  if (const char* v = env("PC_INPUT")) config.input_path = v;
  if (const char* v = std::getenv("PC_SNAPSHOTS")) {
    config.snapshots = true;
    config.snapshot_dir = *v ? v : ".";
  }
  if (const char* v = env("PC_CLOCK")) config.clock = v;
  if (const char* v = env("PC_SOUND_LOG")) config.sound_log = v;
  if (const char* v = env("PC_PRINTER")) config.printer = v;
  return config;
}

void Boot(const MachineConfig& config) {
  State& s = S();
  if (s.booted) Shutdown();
  s.machine = Machine{};
  s.config = config;
  s.script = ScriptState{};
  s.empty_polls = 0;
  s.polls_to_sleep = 0;
  s.read_mouse_x = s.read_mouse_y = s.read_mouse_buttons = -1;
  s.presented_generation = ~0u;
  s.last_present_ms = 0;
  s.idle_generation = ~0u;
  s.polls_since_wait = 0;
  s.quit_key = {0, 0x2D};
  s.quit_pending = false;
  s.quit_escapes = 0;
  s.machine.mouse.installed = config.mouse;

  std::string script_text = config.input_text;
  bool have_script = !config.input_text.empty();
  if (!config.input_path.empty()) {
    bool ok = false;
    script_text = ReadWholeFile(config.input_path, ok);
    if (!ok) Fail("PC_INPUT: cannot read '" + config.input_path + "'");
    have_script = true;
  }
  std::vector<ScriptEvent> events;
  ScriptError error;
  if (!ParseScript(script_text, events, error)) {
    const std::string where = config.input_path.empty() ? "input script" : config.input_path;
    Fail(where + " line " + std::to_string(error.line) + ": " + error.message);
  }
  s.script.events.assign(events.begin(), events.end());
  s.script.active = have_script || config.display == Display::Headless;

  std::string reason;
  if (config.display == Display::Sdl) {
    s.backend = MakeSdlBackend(config, reason);
    if (!s.backend)
      Fail("cannot open a display: " + reason +
           "\nTo run without a window, set PC_DISPLAY=headless (input from PC_INPUT).");
  } else {
    s.backend = MakeHeadlessBackend(config, reason);
    if (!s.backend) Fail(reason);
  }
  if (!config.sound_log.empty()) {
    s.sound_log = std::fopen(config.sound_log.c_str(), "w");
    if (!s.sound_log) Fail("PC_SOUND_LOG: cannot write '" + config.sound_log + "'");
  }
  static bool registered = false;
  if (!registered) {
    std::atexit(AtExitFlush);
    registered = true;
  }
  s.booted = true;
  SetVideoMode(VideoMode::Text80x25);
  s.script.last_input_ms = s.backend->NowMs();
}

void Shutdown() {
  State& s = S();
  if (!s.booted) return;
  // The tone is stopped while the backend and the sound log are still there, so both get the final
  // 0.
  if (s.machine.speaker.freq_hz != 0) SpeakerOff();
  CloseFiles();
  s.backend.reset();
  s.booted = false;
}

void Exit(int status) {
  std::fflush(stdout);
  Shutdown();
  std::exit(status);
}

Machine& TheMachine() { return S().machine; }

const MachineConfig& CurrentConfig() { return S().config; }

// --- Pump and present ---

void Pump() {
  // B() boots a headless machine if none is running, so s.backend is set when ShowIfChanged uses
  // it.
  Backend& backend = B();
  backend.PollEvents();
  S().machine.clock.now_ms = backend.NowMs();
  ShowIfChanged();
}

void NoteEmptyPoll() {
  State& s = S();
  EnsureBooted();
  ++s.empty_polls;
  if (++s.polls_to_sleep >= kEmptyPollsBeforeSleep) {
    if (s.backend->VirtualTime())
      s.backend->WaitForInput(1);
    else
      IdleWait();
  }
  s.machine.clock.now_ms = s.backend->NowMs();
  if (ScriptUsedUp() && s.machine.clock.now_ms - s.script.last_input_ms > kScriptIdleEndMs)
    EndOfScript();
}

// --- Video BIOS ---

void SetVideoMode(VideoMode mode) {
  EnsureBooted();
  Video& v = S().machine.video;
  v.mode = mode;
  v.palette = kDefaultPalette;
  v.gc_index = 0;
  v.read_map = 0;
  v.cursor_col = 0;
  v.cursor_row = 0;
  v.cursor_start = 13;
  v.cursor_end = 14;
  v.font = kStandardFont;
  v.code_page = TextCodePage::Cp437;
  for (int i = 0; i < kTextCols * kTextRows; ++i) {
    v.text[i * 2] = 0x20;
    v.text[i * 2 + 1] = 0x07;
  }
  v.pixels.fill(0);
  v.texts.clear();
  if (mode == VideoMode::Ega640x350) {
    v.width = 640;
    v.height = 350;
  } else {
    v.width = 640;
    v.height = 480;
  }
  ResetMouseRanges(S().machine.mouse, v);
  MarkVideoDirty();
}

void LoadUserFont(const uint8_t* glyphs, int bytes_per_glyph, int first, int count) {
  EnsureBooted();
  Video& v = S().machine.video;
  if (!glyphs || bytes_per_glyph <= 0 || first < 0 || count <= 0) return;
  // Only the rows given are replaced: with 8-byte glyphs, rows 8 to 15 keep what the font had
  // before. The source still advances by the full bytes_per_glyph.
  const int rows = std::min(bytes_per_glyph, kGlyphRows);
  // Glyphs past code 255 are dropped: first 250 with count 10 loads six.
  for (int i = 0; i < count && first + i < 256; ++i)
    std::memcpy(&v.font[(first + i) * kGlyphRows], glyphs + size_t(i) * bytes_per_glyph, rows);
  v.code_page = TextCodePage::ProgramFont;
  MarkVideoDirty();
}

const std::array<uint8_t, 256 * kGlyphRows>& StandardFont() { return kStandardFont; }

void OutPort(uint16_t port, uint8_t value) {
  EnsureBooted();
  Video& v = S().machine.video;
  if (port == 0x3CE)
    v.gc_index = value;
  else if (port == 0x3CF && v.gc_index == 4)
    v.read_map = value & 3;
}

uint8_t InPort(uint16_t port) {
  EnsureBooted();
  const Video& v = S().machine.video;
  if (port == 0x3CE) return v.gc_index;
  if (port == 0x3CF) return v.gc_index == 4 ? v.read_map : 0;
  return 0xFF;
}

uint8_t ReadVideoByte(uint32_t offset) {
  EnsureBooted();
  const Video& v = S().machine.video;
  if (v.mode == VideoMode::Text80x25) return 0;
  // 80 bytes make a row and each byte covers 8 pixels: offset 81 is row 1, column 1, pixels 648 to
  // 655 of the array.
  const uint32_t row = offset / 80, col = offset % 80;
  // In Ega640x350 every offset from 350 * 80 = 28000 on reads as 0.
  if (row >= uint32_t(v.height)) return 0;
  const uint8_t* px = &v.pixels[row * v.width + col * 8];
  uint8_t byte = 0;
  // Takes bit read_map of each pixel's colour, with the leftmost pixel ending up in bit 7. With
  // read_map 2, a pixel of colour 4 gives a 1 and one of colour 3 a 0.
  for (int i = 0; i < 8; ++i) byte = uint8_t(byte << 1 | ((px[i] >> v.read_map) & 1));
  return byte;
}

// --- Keyboard BIOS ---

bool PushKey(KeyStroke key) {
  EnsureBooted();
  Keyboard& kb = S().machine.keyboard;
  const int next = (kb.tail + 1) % int(kb.ring.size());
  // One of the 16 slots stays free, because head == tail means empty. With head 0 and tail 15 the
  // ring holds 15 keys and the next one is refused.
  if (next == kb.head) return false;
  kb.ring[kb.tail] = key;
  kb.tail = next;
  return true;
}

bool KeyAvailable() {
  InputRequest(Request::Poll);
  if (!KeyboardEmpty()) {
    S().empty_polls = 0;
    S().polls_to_sleep = 0;
    return true;
  }
  NoteEmptyPoll();
  return false;
}

KeyStroke PeekKey() {
  EnsureBooted();
  const Keyboard& kb = S().machine.keyboard;
  // Does not pump, so it sees only what is already in the buffer; an empty buffer gives {0, 0}.
  return kb.head == kb.tail ? KeyStroke{} : kb.ring[kb.head];
}

KeyStroke ReadKeyStroke() {
  State& s = S();
  for (;;) {
    InputRequest(Request::Blocking);
    if (!KeyboardEmpty()) break;
    ScriptState& sc = s.script;
    if (ScriptUsedUp()) EndOfScript();
    if (sc.active && s.backend->VirtualTime()) {
      // Nothing but a running wait can come: let its time pass.
      if (sc.waiting && sc.wait_until_ms > s.backend->NowMs())
        s.backend->SleepMs(uint32_t(sc.wait_until_ms - s.backend->NowMs()));
      else
        s.backend->SleepMs(1);
    } else {
      s.backend->WaitForInput(std::max<uint32_t>(IdleTimeoutMs(), 1));
    }
  }
  s.empty_polls = 0;
  s.polls_to_sleep = 0;
  Keyboard& kb = s.machine.keyboard;
  KeyStroke key = kb.ring[kb.head];
  kb.head = (kb.head + 1) % int(kb.ring.size());
  return key;
}

uint8_t ShiftFlags() {
  EnsureBooted();
  return S().machine.keyboard.shift_flags;
}

// Boot puts Alt+X back, so this has to be called after it.
void SetQuitKey(KeyStroke key) { S().quit_key = key; }

void RequestQuit() {
  S().quit_escapes = 0;
  QuitStep();
}

bool TypedLetterCode(char32_t code_point, uint8_t& code) {
  if (code_point >= 0x20 && code_point < 0x7F) {
    code = uint8_t(code_point);
    return true;
  }
  const CodePage& page = S().config.program_code_page;
  for (int c = 0x80; c < 256; ++c) {
    if (page[size_t(c)] == CodePoint{code_point, 0}) {
      code = uint8_t(c);
      return true;
    }
  }
  return false;
}

// --- Mouse driver ---

bool MouseReset() {
  EnsureBooted();
  Mouse& mouse = S().machine.mouse;
  if (!mouse.installed) return false;
  mouse.show_count = -1;
  mouse.buttons = 0;
  mouse.queued_count = 0;
  mouse.buttons_unread = false;
  ResetMouseRanges(mouse, S().machine.video);
  mouse.x = (mouse.max_x + 1) / 2;
  mouse.y = (mouse.max_y + 1) / 2;
  return true;
}

void MouseShowCursor() {
  EnsureBooted();
  Mouse& mouse = S().machine.mouse;
  // The count stops at 0, so extra shows are not saved up, while hides are: after two hides from 0
  // it takes two shows to bring the pointer back.
  if (mouse.installed && mouse.show_count < 0) ++mouse.show_count;
}

void MouseHideCursor() {
  EnsureBooted();
  Mouse& mouse = S().machine.mouse;
  if (mouse.installed) --mouse.show_count;
}

void MouseGetState(int& x, int& y, int& buttons) {
  State& s = S();
  InputRequest(Request::Poll);
  Mouse& mouse = s.machine.mouse;
  if (!mouse.installed) {
    x = y = buttons = 0;
    NoteEmptyPoll();  // still a poll: it idles and ends a finished script
    return;
  }
  if (!mouse.buttons_unread && mouse.queued_count > 0) {
    mouse.buttons = mouse.queued[0];
    std::copy(mouse.queued.begin() + 1, mouse.queued.end(), mouse.queued.begin());
    --mouse.queued_count;
  }
  mouse.buttons_unread = false;
  const bool changed = mouse.x != s.read_mouse_x || mouse.y != s.read_mouse_y ||
                       mouse.buttons != s.read_mouse_buttons;
  x = s.read_mouse_x = mouse.x;
  y = s.read_mouse_y = mouse.y;
  buttons = s.read_mouse_buttons = mouse.buttons;
  s.script.mouse_unread = false;
  if (changed) {
    s.empty_polls = 0;
    s.polls_to_sleep = 0;
  } else
    NoteEmptyPoll();
}

void SetMouseState(int x, int y, int buttons) {
  EnsureBooted();
  Mouse& mouse = S().machine.mouse;
  mouse.x = std::clamp(x, mouse.min_x, mouse.max_x);
  mouse.y = std::clamp(y, mouse.min_y, mouse.max_y);
  const int latest = mouse.queued_count > 0 ? mouse.queued[mouse.queued_count - 1] : mouse.buttons;
  if (buttons == latest) return;
  if (!mouse.buttons_unread && mouse.queued_count == 0) {
    mouse.buttons = buttons;
    mouse.buttons_unread = true;
  } else if (mouse.queued_count < Mouse::kQueuedStates) {
    mouse.queued[mouse.queued_count++] = uint8_t(buttons);
  } else {
    mouse.queued[Mouse::kQueuedStates - 1] = uint8_t(buttons);
  }
}

// --- Speaker ---

void SpeakerOn(int freq_hz) {
  EnsureBooted();
  if (freq_hz <= 0) {
    SpeakerOff();
    return;
  }
  Speaker& sp = S().machine.speaker;
  // A repeated frequency is not passed on, so the backend and the log get changes only.
  if (sp.freq_hz == freq_hz) return;
  sp.freq_hz = freq_hz;
  S().backend->SpeakerChanged(freq_hz);
  LogSound(freq_hz);
}

void SpeakerOff() {
  EnsureBooted();
  Speaker& sp = S().machine.speaker;
  if (sp.freq_hz == 0) return;
  sp.freq_hz = 0;
  S().backend->SpeakerChanged(0);
  LogSound(0);
}

// --- Printer ---

uint8_t PrinterWrite(uint8_t byte) {
  State& s = S();
  EnsureBooted();
  // A program that prints is busy: its polls between the bytes must not
  // sleep (a screen dump looks for Esc after every band).
  s.polls_to_sleep = 0;
  PrinterPort& port = s.machine.printer;
  if (!s.printer && !port.offline) {
    s.printer = std::fopen(s.config.printer.c_str(), "ab");
    port.offline = s.printer == nullptr;
  }
  port.status = s.printer && std::fputc(byte, s.printer) != EOF ? 0x90 : 0x29;
  return port.status;
}

// --- Clock ---

uint64_t NowMs() {
  Backend& backend = B();
  S().machine.clock.now_ms = backend.NowMs();
  return S().machine.clock.now_ms;
}

void DelayMs(uint32_t ms) {
  Backend& backend = B();
  // A program that waits is not spinning: the polls between its delays
  // must not stretch the delays (they still count toward idleness).
  S().polls_to_sleep = 0;
  if (backend.VirtualTime()) {
    backend.SleepMs(ms);
    Pump();
    return;
  }
  const uint64_t until = backend.NowMs() + ms;
  for (;;) {
    Pump();
    const uint64_t now = backend.NowMs();
    if (now >= until) break;
    backend.SleepMs(uint32_t(std::min<uint64_t>(until - now, 5)));
  }
}

void WallTime(int& hour, int& minute, int& second, int& hundredths) {
  B().WallTime(hour, minute, second, hundredths);
}

}  // namespace pc
