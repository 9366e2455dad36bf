// A small application on the framework: menus, numbered windows with a
// scroller, a dialog and message boxes. Used by the tests and by tvdemo.
#pragma once

#include <vector>

#include "platform/rtl/rtl.h"
#include "platform/tv/tv.h"

constexpr uint16_t cmNewWindow = 200;
constexpr uint16_t cmEditDialog = 201;
constexpr uint16_t cmAbout = 202;

// The dialog's data record, in the order of its data controls.
#pragma pack(push, 1)
struct TDemoData {
  String<20> Name;
  uint16_t Colour = 0;
  uint16_t Options = 0;
};
#pragma pack(pop)

class TDemoApp : public TApplication {
 public:
  void InitMenuBar() override;
  void InitStatusLine() override;
  void HandleEvent(TEvent& event) override;

  void NewWindow();
  void EditDialog();

  TDemoData Data;
  int windows_opened = 0;
  std::vector<uint16_t> dialog_results;
  std::vector<uint16_t> box_results;
};
