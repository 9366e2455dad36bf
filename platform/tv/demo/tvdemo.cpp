// The framework demo: run it in a window, or headless with PC_INPUT.
#include "demo_app.h"
#include "platform/pc/pc.h"

int main() {
  pc::Boot(pc::ConfigFromEnvironment("tvdemo"));
  TDemoApp app;
  app.Init();
  app.Run();
  app.Done();
  pc::Exit(0);
}
