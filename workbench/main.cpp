// The crystallographic workbench: run it in a window, or headless with
// PC_DISPLAY=headless and an input script in PC_INPUT.
#include "platform/pc/pc.h"
#include "screenkit/codepage.h"
#include "workbench/app/shell.h"

int main() {
  pc::MachineConfig config = pc::ConfigFromEnvironment("workbench");
  config.program_code_page = kProgramCodePage;
  pc::Boot(config);
  // Closing the window quits as Alt-W does.
  pc::SetQuitKey(pc::KeyStroke{0, 0x11});
  WorkbenchMain();
  pc::Exit(0);
}
