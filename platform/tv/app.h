// The application: TBackground, TDesktop, TProgram and TApplication, and
// the globals Application, Desktop, MenuBar and StatusLine.
//
// Two-phase start: construct the application object, then call Init (a
// derived Init calls the base Init first; the base Init calls the virtual
// InitScreen, InitDesktop, InitStatusLine and InitMenuBar of the derived
// type). Run executes the event loop until cmQuit is accepted by Valid of
// every view; Done tears down (derived Done calls the base Done last).
#pragma once

#include "dialogs.h"
#include "drivers.h"
#include "menus.h"
#include "views.h"

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);
  explicit TBackground(TStreamLoad tag);
  char Pattern = '\xB1';
  void Draw() override;
  const TPalette* GetPalette() const override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
};

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);
  explicit TDesktop(TStreamLoad tag);
  TBackground* Background = nullptr;  // non-owning: the background sub-view
  void HandleEvent(TEvent& event) override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
  virtual void InitBackground();
};

// Application palettes.
constexpr int apColor = 0;

class TProgram : public TGroup {
 public:
  TProgram();
  ~TProgram() override;

  // Starts the program: bounds of the screen, desktop, status line and menu bar.
  virtual void Init();
  // Frees desktop, status line, menu bar and every other sub-view.
  void Done() override;
  virtual void InitScreen();
  virtual void InitDesktop();
  virtual void InitMenuBar();
  virtual void InitStatusLine();
  // Called whenever no event waits: updates the status line and sends
  // cmCommandSetChanged after a change of the command set.
  virtual void Idle();
  virtual void OutOfMemory();
  // Less than the safety pool (4096 bytes) of the heap is free.
  virtual bool LowMemory();

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void EventError(TEvent& event) override;
  // Runs the event loop until cmQuit.
  virtual void Run();
  // p after Valid(cmValid), else nullptr (p freed).
  TView* ValidView(TView* p);
  // Inserts a valid window into the desktop; nullptr when refused.
  TWindow* InsertWindow(TWindow* p);
  // Runs a dialog on the desktop with data (may be nullptr); frees it.
  uint16_t ExecuteDialog(TDialog* p, void* data);

  int AppPalette = apColor;

 private:
  TEvent pending_;
  bool initialized_ = false;
};

class TApplication : public TProgram {
 public:
  TApplication() = default;
  // Starts memory, video, events and the system-error handler, then TProgram::Init.
  void Init() override;
  // TProgram::Done, then stops the services.
  void Done() override;
  void HandleEvent(TEvent& event) override;
};

extern TProgram* Application;
extern TDesktop* Desktop;
extern TMenuView* MenuBar;
extern TStatusLine* StatusLine;

inline constexpr uint16_t otBackground = 30;
inline constexpr uint16_t otDesktop = 31;
// Registers TBackground and TDesktop.
void RegisterApp();
