#include <gtest/gtest.h>

#include <filesystem>

#include "../demo/demo_app.h"
#include "tvtest.h"

using namespace tvtest;

// The demo run from a script: windows by menu and shortcut, a dialog filled
// in by keys, the message box it shows, the About box, and quitting.
TEST(Demo, ScriptedRunThroughMenusWindowsDialogAndMessageBox) {
  BootWith(
      "key F3\n"     // new window 1 by its shortcut
      "key Alt+F\n"  // File menu by its hot letter
      "key N\n"      // New window (2)
      "key F4\n"     // the dialog
      "type Ala\n"   // name
      "key Tab\n"    // colour
      "key Down\n"   // Green
      "key Enter\n"  // OK (default button)
      "key Y\n"      // message box: Yes
      "key F10\n"    // menu bar
      "key Enter\n"  // opens File
      "key Up\n"     // wraps to Exit...
      "key Up\n"     // ...and About
      "key Enter\n"
      "key Enter\n"   // About box OK
      "key Alt+F3\n"  // close window 2
      "key Alt+X\n");
  TDemoApp app;
  app.Init();
  app.Run();
  EXPECT_EQ(app.windows_opened, 2);
  ASSERT_EQ(app.dialog_results, std::vector<uint16_t>{cmOK});
  EXPECT_EQ(app.Data.Name.str(), "Ala");
  EXPECT_EQ(app.Data.Colour, 1);
  ASSERT_EQ(app.box_results, (std::vector<uint16_t>{cmYes, cmOK}));
  // Window 1 is still open: background plus one window.
  int windows = 0;
  for (TView* v : Desktop->SubViews()) windows += dynamic_cast<TWindow*>(v) != nullptr;
  EXPECT_EQ(windows, 1);
  app.Done();
}

// A desktop with a window and a dialog, written as PNG for a person to look at
// (the wait lets Idle redraw the status line for the new command set).
TEST(Demo, SnapshotOfWindowAndDialog) {
  pc::MachineConfig config;
  config.program_name = "tvdemo";
  config.display = pc::Display::Headless;
  config.snapshot_dir = VORD_TV_SNAPSHOT_DIR;
  config.snapshots = true;
  const std::filesystem::path png = std::filesystem::path(VORD_TV_SNAPSHOT_DIR) / "tv_desktop.png";
  std::filesystem::remove(png);
  config.input_text =
      "key F3\nkey F3\nkey F4\ntype Snapshot\nkey Tab\nkey Down\nkey Down\nwait 100\nsnap "
      "tv_desktop\nkey Esc\nkey Alt+X\n";
  pc::Boot(config);
  TDemoApp app;
  app.Init();
  app.Run();
  app.Done();
  EXPECT_EQ(app.dialog_results, std::vector<uint16_t>{cmCancel});
  EXPECT_TRUE(std::filesystem::exists(png));
}
