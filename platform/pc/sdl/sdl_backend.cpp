// The sdl backend: a window showing the machine's screen at 4:3, host keys
// and mouse translated for the machine, a square wave for the speaker.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/pc/backend.h"
#include "platform/pc/frame.h"
#include "platform/pc/keys.h"
#include "platform/pc/script.h"

namespace pc {
namespace {

// PollEvents returns early within this span, so a program polling in a tight loop does not pay for
// a pump on each call.
constexpr uint64_t kPumpIntervalMs = 2;
constexpr uint64_t kBlinkMs = 267;
constexpr int kAudioRate = 44100;
constexpr int16_t kAudioAmplitude = 3000;

// Keys of the host that are named keys of the PC.
struct HostNamedKey {
  SDL_Scancode scancode;
  NamedKey key;
};
const HostNamedKey kHostNamedKeys[] = {
    {SDL_SCANCODE_RETURN, NamedKey::Enter},   {SDL_SCANCODE_ESCAPE, NamedKey::Esc},
    {SDL_SCANCODE_TAB, NamedKey::Tab},        {SDL_SCANCODE_BACKSPACE, NamedKey::Backspace},
    {SDL_SCANCODE_UP, NamedKey::Up},          {SDL_SCANCODE_DOWN, NamedKey::Down},
    {SDL_SCANCODE_LEFT, NamedKey::Left},      {SDL_SCANCODE_RIGHT, NamedKey::Right},
    {SDL_SCANCODE_HOME, NamedKey::Home},      {SDL_SCANCODE_END, NamedKey::End},
    {SDL_SCANCODE_PAGEUP, NamedKey::PgUp},    {SDL_SCANCODE_PAGEDOWN, NamedKey::PgDn},
    {SDL_SCANCODE_INSERT, NamedKey::Ins},     {SDL_SCANCODE_DELETE, NamedKey::Del},
    {SDL_SCANCODE_F1, NamedKey::F1},          {SDL_SCANCODE_F2, NamedKey::F2},
    {SDL_SCANCODE_F3, NamedKey::F3},          {SDL_SCANCODE_F4, NamedKey::F4},
    {SDL_SCANCODE_F5, NamedKey::F5},          {SDL_SCANCODE_F6, NamedKey::F6},
    {SDL_SCANCODE_F7, NamedKey::F7},          {SDL_SCANCODE_F8, NamedKey::F8},
    {SDL_SCANCODE_F9, NamedKey::F9},          {SDL_SCANCODE_F10, NamedKey::F10},
    {SDL_SCANCODE_F11, NamedKey::F11},        {SDL_SCANCODE_F12, NamedKey::F12},
    {SDL_SCANCODE_KP_ENTER, NamedKey::Enter},
};

// The keypad: the character and scan code with Num Lock, the key without.
struct KeypadKey {
  SDL_Scancode scancode;
  char ch;
  uint8_t scan;
  std::optional<NamedKey> nav;
};
const KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_7, '7', 0x47, NamedKey::Home},
    {SDL_SCANCODE_KP_8, '8', 0x48, NamedKey::Up},
    {SDL_SCANCODE_KP_9, '9', 0x49, NamedKey::PgUp},
    {SDL_SCANCODE_KP_4, '4', 0x4B, NamedKey::Left},
    {SDL_SCANCODE_KP_5, '5', 0x4C, std::nullopt},
    {SDL_SCANCODE_KP_6, '6', 0x4D, NamedKey::Right},
    {SDL_SCANCODE_KP_1, '1', 0x4F, NamedKey::End},
    {SDL_SCANCODE_KP_2, '2', 0x50, NamedKey::Down},
    {SDL_SCANCODE_KP_3, '3', 0x51, NamedKey::PgDn},
    {SDL_SCANCODE_KP_0, '0', 0x52, NamedKey::Ins},
    {SDL_SCANCODE_KP_PERIOD, '.', 0x53, NamedKey::Del},
    {SDL_SCANCODE_KP_PLUS, '+', 0x4E, std::nullopt},
    {SDL_SCANCODE_KP_MINUS, '-', 0x4A, std::nullopt},
    {SDL_SCANCODE_KP_MULTIPLY, '*', 0x37, std::nullopt},
    {SDL_SCANCODE_KP_DIVIDE, '/', 0x35, std::nullopt},
};

// The character a key of the US layout types without Shift.
char UsChar(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return char('a' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return char('1' + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_MINUS:
      return '-';
    case SDL_SCANCODE_EQUALS:
      return '=';
    case SDL_SCANCODE_LEFTBRACKET:
      return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
      return ']';
    case SDL_SCANCODE_BACKSLASH:
      return '\\';
    case SDL_SCANCODE_SEMICOLON:
      return ';';
    case SDL_SCANCODE_APOSTROPHE:
      return '\'';
    case SDL_SCANCODE_GRAVE:
      return '`';
    case SDL_SCANCODE_COMMA:
      return ',';
    case SDL_SCANCODE_PERIOD:
      return '.';
    case SDL_SCANCODE_SLASH:
      return '/';
    case SDL_SCANCODE_SPACE:
      return ' ';
    default:
      return 0;
  }
}

// The bits are those of the BIOS keyboard flags: each Shift has its own, while left and right Ctrl
// share one, as do both Alts. Left Shift with Caps Lock gives 0x02 | 0x40 = 0x42.
uint8_t ShiftFlagsOf(SDL_Keymod mod) {
  uint8_t flags = 0;
  if (mod & KMOD_RSHIFT) flags |= 0x01;
  if (mod & KMOD_LSHIFT) flags |= 0x02;
  if (mod & KMOD_CTRL) flags |= 0x04;
  if (mod & KMOD_ALT) flags |= 0x08;
  if (mod & KMOD_NUM) flags |= 0x20;
  if (mod & KMOD_CAPS) flags |= 0x40;
  return flags;
}

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override {
    if (audio_) SDL_CloseAudioDevice(audio_);
    if (scaled_) SDL_FreeSurface(scaled_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_StopTextInput();
    SDL_Quit();
  }

  bool Open(const MachineConfig& config, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // SDL falls back to drivers without a screen; those only count when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
      error = "no screen (no X11 or Wayland display found)";
      return false;
    }
    // Without a screen there is no graphics card either: a plain memory
    // framebuffer beats a software-emulated 3D renderer. X11 shows a memory
    // framebuffer itself, at a fraction of a renderer's cost where the 3D
    // renderer is emulated (no graphics card, a virtual display).
    if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "x11") == 0)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    scale_ = config.scale;
    script_ = !config.input_path.empty() || !config.input_text.empty();
    const std::string title = config.program_name.empty() ? "pc" : config.program_name;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kMaxWidth * scale_, kMaxHeight * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      error = SDL_GetError();
      return false;
    }
    if (!SDL_GetWindowSurface(window_)) {
      error = SDL_GetError();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, kMaxWidth / 2, kMaxHeight / 2);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    OpenAudio();
    start_ms_ = SDL_GetTicks64();
    return true;
  }

  // Empties the whole queue before FlushAltGr, because the text that belongs to a right-Alt key
  // comes as a later event of the batch. A last_pump_ms_ of 0 lifts the time limit.
  void PollEvents() override {
    const uint64_t now = NowMs();
    if (now - last_pump_ms_ < kPumpIntervalMs && last_pump_ms_ != 0) return;
    last_pump_ms_ = now;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Handle(ev);
    FlushAltGr();
  }

  // Scales the frame into the window's surface: a blit in software costs less
  // than a renderer for a picture this size, and needs no graphics driver.
  void Present() override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    blink_on_ = (NowMs() / kBlinkMs) % 2 == 0;
    RenderFrame(TheMachine(), Overlay::Cursors, blink_on_, frame_);
    const SDL_Rect dest = Destination(surface->w, surface->h);
    if (exposed_) SDL_FillRect(surface, nullptr, 0);
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      auto* pixels = static_cast<uint32_t*>(surface->pixels);
      const int pitch = surface->pitch / 4;
      ScaleFrame(frame_, pixels + dest.y * pitch + dest.x, pitch, dest.w, dest.h);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      // Other window formats: scale into a kept 32-bit picture of the
      // destination's size, then let SDL convert it in one plain blit.
      if (!scaled_ || scaled_->w != dest.w || scaled_->h != dest.h) {
        if (scaled_) SDL_FreeSurface(scaled_);
        scaled_ = SDL_CreateRGBSurfaceWithFormat(0, dest.w, dest.h, 32, SDL_PIXELFORMAT_RGB888);
        if (!scaled_) return;
      }
      ScaleFrame(frame_, static_cast<uint32_t*>(scaled_->pixels), scaled_->pitch / 4, dest.w,
                 dest.h);
      SDL_Rect d = dest;
      SDL_BlitSurface(scaled_, nullptr, surface, &d);
    }
    SDL_UpdateWindowSurface(window_);
    exposed_ = false;
  }

  // Reports only what the backend itself knows: a window to repaint, or a visible text cursor
  // whose blink phase differs from the one last drawn. A cursor whose start is greater than its
  // end counts as hidden.
  bool WantsPresent() override {
    const Video& v = TheMachine().video;
    const bool blink = (NowMs() / kBlinkMs) % 2 == 0;
    const bool cursor_visible = v.mode == VideoMode::Text80x25 && v.cursor_start <= v.cursor_end;
    return exposed_ || (cursor_visible && blink != blink_on_);
  }

  uint64_t NowMs() override { return SDL_GetTicks64() - start_ms_; }

  void SleepMs(uint32_t ms) override { SDL_Delay(ms); }

  void WaitForInput(uint32_t ms) override {
    // A shown text cursor blinks: wake for its next phase.
    const Video& v = TheMachine().video;
    if (v.mode == VideoMode::Text80x25 && v.cursor_start <= v.cursor_end)
      ms = uint32_t(std::min<uint64_t>(ms, kBlinkMs - NowMs() % kBlinkMs));
    if (ms < 5) {
      SDL_Delay(ms);
      return;
    }
    SDL_WaitEventTimeout(nullptr, int(ms));
    last_pump_ms_ = 0;
  }

  // The frequency is stored before the device resumes, so the first callback already finds it. 0
  // means silence and pauses the device.
  void SpeakerChanged(int freq_hz) override {
    freq_hz_.store(freq_hz);
    if (audio_) SDL_PauseAudioDevice(audio_, freq_hz == 0 ? 1 : 0);
  }

  void WallTime(int& hour, int& minute, int& second, int& hundredths) override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    hundredths = int(ms / 10);
  }

  bool VirtualTime() const override { return false; }

 private:
  // Without a sound device the speaker is silent, with one line that says
  // so: the sound libraries' own complaints on standard error are held back.
  void OpenAudio() {
    std::fflush(stderr);
    const int saved_stderr = ::dup(STDERR_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_stderr >= 0 && null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{}, have{};
      want.freq = kAudioRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 512;
      want.callback = &SdlBackend::AudioCallback;
      want.userdata = this;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (audio_) rate_ = have.freq;
    }
    std::fflush(stderr);
    if (saved_stderr >= 0 && null_fd >= 0) ::dup2(saved_stderr, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
    if (saved_stderr >= 0) ::close(saved_stderr);
    if (!audio_)
      std::fprintf(stderr, "no sound device (%s): the speaker is silent\n", SDL_GetError());
  }

  // phase_ is the position within one wave, 0 to 1, high in the first half and low in the second.
  // At 441 Hz the step is 0.01, so a wave takes 100 samples. The phase carries over between calls,
  // or the wave would jump at each new buffer. One subtraction wraps it as long as the frequency
  // is below the sample rate.
  static void AudioCallback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<SdlBackend*>(userdata);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int n = len / 2;
    const int freq = self->freq_hz_.load();
    if (freq <= 0) {
      std::memset(stream, 0, size_t(len));
      return;
    }
    const double step = double(freq) / self->rate_;
    for (int i = 0; i < n; ++i) {
      self->phase_ += step;
      if (self->phase_ >= 1.0) self->phase_ -= 1.0;
      out[i] = self->phase_ < 0.5 ? kAudioAmplitude : int16_t(-kAudioAmplitude);
    }
  }

  // The largest 4:3 rectangle in the window: a whole multiple of 640x480 when one fits.
  static SDL_Rect Destination(int w, int h) {
    // A window of 1000x600 first gives 1000x750, too tall, so 800x600; then one whole 640x480 fits
    // and wins, centred at 180,60. At 600x500 no whole multiple fits and 600x450 stays. Present
    // and MouseTo must both use this, or clicks would miss what is shown.
    int dw = w, dh = w * 3 / 4;
    if (dh > h) {
      dh = h;
      dw = h * 4 / 3;
    }
    const int whole = std::min(w / kMaxWidth, h / kMaxHeight);
    if (whole >= 1) {
      dw = kMaxWidth * whole;
      dh = kMaxHeight * whole;
    }
    return SDL_Rect{(w - dw) / 2, (h - dh) / 2, dw, dh};
  }

  void Handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
        RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        // Only events that spoil or resize the picture want it drawn again;
        // focus, pointer crossings and moves leave it as it is. Closing the
        // only window also sends SDL_QUIT, which asks the program to quit.
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            exposed_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        TheMachine().keyboard.shift_flags = ShiftFlagsOf(SDL_Keymod(ev.key.keysym.mod));
        if (!script_) KeyDown(ev.key.keysym);
        break;
      case SDL_KEYUP:
        TheMachine().keyboard.shift_flags = ShiftFlagsOf(SDL_Keymod(ev.key.keysym.mod));
        if (!script_ && ev.key.keysym.scancode == SDL_SCANCODE_LALT) AltReleased();
        break;
      case SDL_TEXTINPUT:
        if (!script_) TextInput(ev.text.text);
        break;
      case SDL_MOUSEMOTION:
        buttons_ = ButtonsOf(ev.motion.state);
        if (!script_) MouseTo(ev.motion.x, ev.motion.y, buttons_);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // The event's own button: SDL's current state is already past a
        // press and release that came in one batch.
        if (const int bit = ButtonBit(ev.button.button)) {
          if (ev.type == SDL_MOUSEBUTTONDOWN)
            buttons_ |= bit;
          else
            buttons_ &= ~bit;
        }
        if (!script_) MouseTo(ev.button.x, ev.button.y, buttons_);
        break;
      default:
        break;
    }
  }

  static int ButtonBit(Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT:
        return 1;
      case SDL_BUTTON_RIGHT:
        return 2;
      case SDL_BUTTON_MIDDLE:
        return 4;
      default:
        return 0;
    }
  }

  static int ButtonsOf(Uint32 state) {
    int b = 0;
    if (state & SDL_BUTTON_LMASK) b |= 1;
    if (state & SDL_BUTTON_RMASK) b |= 2;
    if (state & SDL_BUTTON_MMASK) b |= 4;
    return b;
  }

  // Maps window pixels to the units of the video mode, 200 rows in text mode. In a 1280x960
  // window, 1279,959 becomes 639,199. Points on the borders give values outside the mode's range,
  // which are passed on as they are.
  void MouseTo(int wx, int wy, int buttons) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const SDL_Rect d = Destination(ww, wh);
    if (d.w <= 0 || d.h <= 0) return;
    const Video& v = TheMachine().video;
    const int mode_h = v.mode == VideoMode::Text80x25 ? 200 : v.height;
    const int x = (wx - d.x) * kMaxWidth / d.w;
    const int y = (wy - d.y) * mode_h / d.h;
    SetMouseState(x, y, buttons);
  }

  void KeyDown(const SDL_Keysym& sym) {
    const SDL_Keymod mod = SDL_Keymod(sym.mod);
    uint8_t mods = 0;
    if (mod & KMOD_SHIFT) mods |= kModShift;
    if (mod & KMOD_CTRL) mods |= kModCtrl;
    if (mod & KMOD_LALT) mods |= kModAlt;
    drop_text_ = false;
    for (const HostNamedKey& k : kHostNamedKeys) {
      if (k.scancode == sym.scancode) {
        PushKey(NamedKeyStroke(k.key, mods | ((mod & KMOD_RALT) ? kModAlt : 0)));
        return;
      }
    }
    for (const KeypadKey& k : kKeypad) {
      if (k.scancode != sym.scancode) continue;
      // Left Alt with keypad digits enters a character by its code, as the BIOS does.
      if ((mod & KMOD_LALT) && k.ch >= '0' && k.ch <= '9') {
        alt_code_ = (alt_code_.value_or(0) * 10 + (k.ch - '0')) % 256;
        drop_text_ = true;
        return;
      }
      const bool num = ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
      if (k.nav && !num)
        PushKey(NamedKeyStroke(*k.nav, mods & ~kModShift));
      else
        PushKey({uint8_t(k.ch), k.scan});
      drop_text_ = true;
      return;
    }
    const char c = UsChar(sym.scancode);
    if (!c) return;
    // Ctrl and Alt combinations come from the key; plain typing from the text
    // the host makes of it. Right Alt may be AltGr typing a letter: wait for text.
    if (mods & (kModCtrl | kModAlt)) {
      KeyStroke key;
      if (CharKeyStroke(c, mods, key)) PushKey(key);
      drop_text_ = true;
    } else if (mod & KMOD_RALT) {
      KeyStroke key;
      if (CharKeyStroke(c, mods | kModAlt, key)) altgr_key_ = key;
    }
  }

  void TextInput(const char* text) {
    altgr_key_.reset();
    const std::string_view s(text);
    // The text of a key already taken (keypad, Ctrl or Alt with a letter).
    if (drop_text_ && s.size() == 1 && s[0] >= 0x20 && s[0] < 0x7F) {
      // Only one plain ASCII character is dropped; a letter such as "ą" is two bytes long and goes
      // on to be typed.
      drop_text_ = false;
      return;
    }
    drop_text_ = false;
    size_t i = 0;
    while (i < s.size()) {
      char32_t cp = 0;
      if (!DecodeUtf8(s, i, cp)) return;
      uint8_t code = 0;
      if (TypedLetterCode(cp, code)) PushKey(TypedKeyStroke(code));
    }
  }

  // Releasing Alt after keypad digits types the character of that code.
  void AltReleased() {
    if (alt_code_) PushKey({uint8_t(*alt_code_), 0});
    alt_code_.reset();
  }

  // After a batch of events: a right-Alt key that typed no text was Alt.
  void FlushAltGr() {
    if (altgr_key_) PushKey(*altgr_key_);
    altgr_key_.reset();
    // A text that never came must not swallow the next character typed.
    drop_text_ = false;
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* scaled_ = nullptr;  // the scaled picture for windows not in 32 bits
  int scale_ = 2;
  bool script_ = false;
  Frame frame_;
  bool blink_on_ = true;
  bool exposed_ = true;
  bool drop_text_ = false;
  int buttons_ = 0;  // host buttons as the events so far leave them
  std::optional<KeyStroke> altgr_key_;
  std::optional<int> alt_code_;  // code typed so far with Alt and the keypad
  uint64_t start_ms_ = 0;
  uint64_t last_pump_ms_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  int rate_ = kAudioRate;
  std::atomic<int> freq_hz_{0};
  double phase_ = 0;
};

}  // namespace

// Returns null with error set when Open fails; dropping the backend undoes what was opened.
std::unique_ptr<Backend> MakeSdlBackend(const MachineConfig& config, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open(config, error)) return nullptr;
  return backend;
}

}  // namespace pc
