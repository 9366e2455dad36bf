// The framework's shared state: freed views, dispatch depth, the cursor, stream helpers.
#include "tvinternal.h"

#include <algorithm>

#include "platform/pc/pc.h"
#include "views.h"

namespace tv_internal {

TView* screen_root = nullptr;
TView* top_view = nullptr;
bool video_active = false;
bool events_active = false;
int loop_depth = 0;
int dispatch_depth = 0;

namespace {
struct FreedView {
  TView* view;
  int depth;
};
// A static inside the function is built on first use, so the list doesn't depend on the order in
// which units initialise their globals.
std::vector<FreedView>& FreedViews() {
  static std::vector<FreedView> freed;
  return freed;
}
}  // namespace

// The first call decides the depth. A second entry for the same view would make DestroyFreedFrom
// delete it twice.
void DeferDestroy(TView* v) {
  auto& freed = FreedViews();
  if (std::none_of(freed.begin(), freed.end(), [&](const FreedView& f) { return f.view == v; }))
    freed.push_back({v, loop_depth});
}

void DestroyFreedFrom(int depth) {
  auto& freed = FreedViews();
  // Done of a freed view may free more views; loop until none is left.
  for (;;) {
    // With depth 2, views freed at depth 1 stay in the list, because the outer loop may still be
    // using them.
    auto it = std::find_if(freed.begin(), freed.end(),
                           [&](const FreedView& f) { return f.depth >= depth; });
    if (it == freed.end()) break;
    // The pointer is taken and the entry erased before Done, which may add entries and so
    // invalidate the iterator.
    TView* v = it->view;
    freed.erase(it);
    v->Done();
    delete v;
  }
}

DispatchScope::~DispatchScope() {
  // Inside a running loop the views are left for that loop, even when the outermost dispatch ends.
  if (--dispatch_depth == 0 && loop_depth == 0) DestroyFreedFrom(0);
}

bool Check(TStream& s, bool ok) {
  // An earlier error is kept, and it makes the result false even when ok is true.
  if (!ok && s.Status == stOk) s.Error(stReadError, 0);
  return ok && s.Status == stOk;
}

std::string ReadLongString(TStream& s) {
  uint16_t n = s.ReadWord();
  if (s.Status != stOk) return {};
  int32_t rest = s.Remaining();
  // Tested before the string is allocated: a length of 5000 with 20 bytes left fails at once. A
  // negative Remaining skips the test.
  if (rest >= 0 && n > rest) {
    s.Error(stReadError, 0);
    return {};
  }
  std::string text(n, '\0');
  if (n) s.Read(text.data(), n);
  if (s.Status != stOk) return {};
  return text;
}

void WriteLongString(TStream& s, std::string_view text) {
  // The length has to fit the word in front of the text, so 70000 characters are cut to 65535.
  size_t n = std::min<size_t>(text.size(), 0xFFFF);
  s.WriteWord(uint16_t(n));
  if (n) s.Write(text.data(), uint32_t(n));
}

namespace {
// The view whose cursor shows: the end of the chain of current views.
TView* FocusedLeaf() {
  // Stops at a group whose current view is absent or hidden, and then gives that group itself.
  TView* v = screen_root;
  while (v) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->Current || !g->Current->GetState(sfVisible)) break;
    v = g->Current;
  }
  return v;
}
}  // namespace

void UpdateCursor() {
  auto& video = pc::TheMachine().video;
  TView* v = FocusedLeaf();
  bool show = false;
  int col = 0, row = 0;
  if (video_active && v && v->GetState(sfCursorVis) && v->GetState(sfFocused)) {
    if (CellVisibleFor(v, v->Cursor, nullptr)) {
      TPoint g = v->MakeGlobal(v->Cursor);
      col = g.X;
      row = g.Y;
      show = true;
    }
  }
  // This shape hides the cursor; it stays when the focused view shows none or its cursor cell is
  // covered.
  uint8_t start = 0x20, end = 0;
  if (show) {
    if (v->GetState(sfCursorIns)) {
      start = 0;
      end = 15;
    } else {
      start = 13;
      end = 14;
    }
  }
  // A hidden cursor keeps its place: only its shape tells whether it changed.
  const bool moved = show && (video.cursor_col != col || video.cursor_row != row);
  if (moved || video.cursor_start != start || video.cursor_end != end) {
    if (show) {
      video.cursor_col = col;
      video.cursor_row = row;
    }
    video.cursor_start = start;
    video.cursor_end = end;
    pc::MarkVideoDirty();
  }
}

TEvent CommandEvent(uint16_t command, void* info) {
  TEvent e;
  e.What = evCommand;
  e.Command = command;
  e.InfoPtr = info;
  return e;
}

}  // namespace tv_internal
