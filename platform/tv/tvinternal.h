// Shared state of the framework's units (not part of the public interface).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TView;
class TStream;
struct TEvent;
struct TPoint;

namespace tv_internal {

// The view that owns the whole screen (the application), nullptr before Init.
extern TView* screen_root;
// The view ExecView runs now (nullptr outside ExecView).
extern TView* top_view;
// False between DoneVideo and InitVideo: nothing is drawn.
extern bool video_active;
// False between DoneEvents and InitEvents.
extern bool events_active;
// Nesting of running event loops (TGroup::Execute).
extern int loop_depth;
// Nesting of event dispatch outside loops (HandleEvent, Message).
extern int dispatch_depth;
// Set when the current command set changes; Idle broadcasts cmCommandSetChanged.
extern bool command_set_changed;

// Keeps a freed view until the loop it was freed in is done (once however
// often it is freed).
void DeferDestroy(TView* v);
// Destroys the freed views whose Free happened at loop depth >= depth.
void DestroyFreedFrom(int depth);
// Whether cell local of view v shows on the screen (shadowed: under a shadow).
bool CellVisibleFor(TView* v, TPoint local, bool* shadowed);
// Places the hardware cursor at the focused view's cursor, or hides it.
void UpdateCursor();
// An evCommand event carrying command and info, ready for PutEvent.
TEvent CommandEvent(uint16_t command, void* info = nullptr);

// Stream helpers with bounds: a string of Word length (texts longer than 255).
std::string ReadLongString(TStream& s);
void WriteLongString(TStream& s, std::string_view text);
// Marks the stream damaged (stReadError) unless ok; true while ok and the stream is sound.
bool Check(TStream& s, bool ok);

// Keeps the dispatch depth raised while alive.
struct DispatchScope {
  DispatchScope() { ++dispatch_depth; }
  ~DispatchScope();
};

// One row of a wrapped static text and whether it is centred.
struct TextRow {
  std::string text;
  bool centred = false;
};
// Breaks text into rows of at most width: #13 ends a line (a #10 after it
// is skipped), #3 at a line's start centres it, long lines wrap at blanks.
std::vector<TextRow> WrapText(std::string_view text, int width);
}  // namespace tv_internal
