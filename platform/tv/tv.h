// The text-mode application framework: one include for programs.
//
// An application:
//   class TMyApp : public TApplication {
//     void Init() override { TApplication::Init(); ... }   // two-phase start
//     void InitMenuBar() override;     // MenuBar = new TMenuBar(r, NewMenu(...))
//     void InitStatusLine() override;  // StatusLine = new TStatusLine(r, NewStatusDef(...))
//     void HandleEvent(TEvent& e) override {
//       TApplication::HandleEvent(e);
//       if (e.What == evCommand && e.Command == cmMine) { ...; ClearEvent(e); }
//     }
//     void Idle() override { TApplication::Idle(); ... }   // runs whenever no input waits
//   };
//   TMyApp app; app.Init(); app.Run(); app.Done();
//
// Views are created with new and owned by the group they are inserted into;
// Free() destroys a view (later, when called while an event is handled).
// Modal dialogs: Desktop->ExecView(dialog) returns the ending command;
// dialog->Free() afterwards. Graphics screens stop the services with
// DoneSysError, DoneEvents, DoneVideo, DoneMemory and restart them with
// InitMemory, InitVideo, InitEvents, InitSysError, then Application->Redraw().
#pragma once

#include "app.h"
#include "dialogs.h"
#include "drivers.h"
#include "menus.h"
#include "msgbox.h"
#include "objects.h"
#include "views.h"
