// The crystallography lessons: run them in a window, or headless with
// PC_DISPLAY=headless and an input script in PC_INPUT.
#include "lessons/shell/shell.h"
#include "platform/pc/pc.h"
#include "screenkit/codepage.h"

int main() {
  pc::MachineConfig config = pc::ConfigFromEnvironment("lessons");
  config.program_code_page = kProgramCodePage;
  pc::Boot(config);
  // Closing the window quits as Alt-W does.
  pc::SetQuitKey(pc::KeyStroke{0, 0x11});
  LessonsMain();
  pc::Exit(0);
}
