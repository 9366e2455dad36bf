// The crystallography lessons: run them in a window, or headless with
// PC_DISPLAY=headless and an input script in PC_INPUT.
#include "lessons/shell/shell.h"
#include "platform/pc/pc.h"

int main() {
  pc::Boot(pc::ConfigFromEnvironment("lessons"));
  // Closing the window quits as Alt-W does.
  pc::SetQuitKey(pc::KeyStroke{0, 0x11});
  LessonsMain();
  pc::Exit(0);
}
