// Boots the sdl backend (run under SDL_VIDEODRIVER=offscreen), draws in both
// modes, takes a scripted key and quits with status 0.
#include <cstdio>

#include "platform/pc/pc.h"

int main() {
  pc::MachineConfig config = pc::ConfigFromEnvironment("pc_sdl_smoke");
  config.display = pc::Display::Sdl;
  config.input_text = "wait 50\nkey x\n";
  pc::Boot(config);
  pc::Machine& m = pc::TheMachine();
  m.video.text[0] = 'A';
  m.video.text[1] = 0x1E;
  pc::MarkVideoDirty();
  pc::MouseReset();
  pc::MouseShowCursor();
  pc::DelayMs(20);
  pc::SetVideoMode(pc::VideoMode::Vga640x480);
  for (int x = 0; x < 640; ++x) m.video.pixels[240 * 640 + x] = uint8_t(x % 16);
  pc::MarkVideoDirty();
  pc::SpeakerOn(440);
  while (!pc::KeyAvailable()) {
  }
  pc::SpeakerOff();
  const pc::KeyStroke key = pc::ReadKeyStroke();
  if (key.ch != 'x' || key.scan != 0x2D) {
    std::fprintf(stderr, "pc_sdl_smoke: got key %02X %02X\n", key.ch, key.scan);
    pc::Exit(1);
  }
  pc::Exit(0);
}
