// The crystallographic workbench: run it in a window, or headless with
// PC_DISPLAY=headless and an input script in PC_INPUT.
#include "platform/pc/pc.h"
#include "workbench/app/shell.h"

int main() {
  pc::Boot(pc::ConfigFromEnvironment("workbench"));
  // Closing the window quits as Alt-W does.
  pc::SetQuitKey(pc::KeyStroke{0, 0x11});
  WorkbenchMain();
  pc::Exit(0);
}
