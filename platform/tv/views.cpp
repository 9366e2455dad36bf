/*
 * Implements a text-mode view tree: groups hold views, views draw rows of cells, and PutCells
 * copies the visible ones into the machine's text memory. A group keeps its children front-most
 * first, so drawing walks the list backwards while hit tests walk it forwards. Events go down from
 * group to child until a handler sets What to evNothing, which marks them as consumed. SetState is
 * the hub for side effects: visibility, selection, focus and cursor changes pass through it and
 * trigger redraws or broadcasts. Views freed while an event loop or a dispatch is running are
 * parked and destroyed later, so code still on the stack can finish with them. The screen root,
 * the depth counters and the enabled command set are globals shared by the whole tree.
 */
#include "views.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/pc.h"
#include "tvinternal.h"

namespace tv_internal {

// A view can be drawn when its owner chain ends here. While this is nullptr, Clipping and Exposed
// report that nothing is on the screen.
TView* screen_root = nullptr;
TView* top_view = nullptr;
bool video_active = false;
bool events_active = false;
// Count of nested Execute loops. As long as this or dispatch_depth is above zero, Free parks a
// view instead of deleting it.
int loop_depth = 0;
int dispatch_depth = 0;

namespace {
// A view waiting for destruction, with the loop_depth at which Free was called. A view freed at
// depth 1 outlives the turns of a loop at depth 2, because the code of the outer loop may still be
// using it.
struct FreedView {
  TView* view;
  int depth;
};
std::vector<FreedView>& FreedViews() {
  static std::vector<FreedView> freed;
  return freed;
}
}  // namespace

// Destroys parked views whose depth is at least the given one. With entries at depths 1 and 2, a
// call with 2 destroys the second and keeps the first.
void DestroyFreedFrom(int depth) {
  auto& freed = FreedViews();
  // Done of a freed view may free more views; loop until none is left.
  for (;;) {
    // The search starts again from the beginning each time, since Done can add entries or destroy
    // others and would invalidate a kept iterator.
    auto it = std::find_if(freed.begin(), freed.end(),
                           [&](const FreedView& f) { return f.depth >= depth; });
    if (it == freed.end()) break;
    TView* v = it->view;
    // Taken off the list before Done runs, so that a nested call made from there cannot find the
    // same view and delete it twice.
    freed.erase(it);
    v->Done();
    delete v;
  }
}

DispatchScope::~DispatchScope() {
  // Only the outermost scope cleans up, and only outside any modal loop. Inside a loop,
  // TGroup::Execute does this work after each event.
  if (--dispatch_depth == 0 && loop_depth == 0) DestroyFreedFrom(0);
}

// Turns a failed condition into a stream error without replacing an error already recorded. The
// result is also false when ok is true but the stream had failed before.
bool Check(TStream& s, bool ok) {
  if (!ok && s.Status == stOk) s.Error(stReadError, 0);
  return ok && s.Status == stOk;
}

// Reads a 16-bit length followed by that many bytes. Any failure gives an empty string, so callers
// tell it from a stored empty string by the stream status.
std::string ReadLongString(TStream& s) {
  uint16_t n = s.ReadWord();
  if (s.Status != stOk) return {};
  int32_t rest = s.Remaining();
  // A length larger than the data left is rejected before memory is set aside for it. A negative
  // Remaining skips this test, and then the read itself has to fail.
  if (rest >= 0 && n > rest) {
    s.Error(stReadError, 0);
    return {};
  }
  std::string text(n, '\0');
  if (n) s.Read(text.data(), n);
  if (s.Status != stOk) return {};
  return text;
}

// Longer text is cut so that the length word matches the bytes written: 70000 bytes are stored as
// 65535.
void WriteLongString(TStream& s, std::string_view text) {
  size_t n = std::min<size_t>(text.size(), 0xFFFF);
  s.WriteWord(uint16_t(n));
  if (n) s.Write(text.data(), uint32_t(n));
}

namespace {
// The view whose cursor shows: the end of the chain of current views.
TView* FocusedLeaf() {
  TView* v = screen_root;
  while (v) {
    auto* g = dynamic_cast<TGroup*>(v);
    // Stops at a group with no current view or a hidden one, which makes the group itself the end
    // of the chain.
    if (!g || !g->Current || !g->Current->GetState(sfVisible)) break;
    v = g->Current;
  }
  return v;
}
}  // namespace

bool CellVisibleFor(TView* v, TPoint local, bool* shadowed);

// Recomputes the hardware cursor from the focused view. It shows only if that view has both cursor
// and focus bits and the cursor's cell is neither clipped nor covered by a view in front.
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
  // The shape left when no cursor is to show: a start beyond the end.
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

using namespace tv_internal;

// --- TRect ---

void TRect::Move(int dx, int dy) {
  A.X += dx;
  A.Y += dy;
  B.X += dx;
  B.Y += dy;
}
// Moves both edges outwards, so the width changes by twice dx. Negative values shrink: columns 0
// to 10 grown by -1 become 1 to 9.
void TRect::Grow(int dx, int dy) {
  A.X -= dx;
  A.Y -= dy;
  B.X += dx;
  B.Y += dy;
}
// Rectangles that do not meet give a start beyond the end, which Empty reports: 0 to 5 with 8 to
// 10 gives A.X = 8 and B.X = 5.
void TRect::Intersect(const TRect& r) {
  A.X = std::max(A.X, r.A.X);
  A.Y = std::max(A.Y, r.A.Y);
  B.X = std::min(B.X, r.B.X);
  B.Y = std::min(B.Y, r.B.Y);
}
void TRect::Union(const TRect& r) {
  A.X = std::min(A.X, r.A.X);
  A.Y = std::min(A.Y, r.A.Y);
  B.X = std::max(B.X, r.B.X);
  B.Y = std::max(B.Y, r.B.Y);
}
// The A edges belong to the rectangle and the B edges do not, so B - A is the size and neighbours
// sharing an edge do not overlap.
bool TRect::Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
bool TRect::Empty() const { return A.X >= B.X || A.Y >= B.Y; }

// --- Keys ---

namespace {
// Scan codes of the letter keys A..Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

char UpCaseAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Maps an Alt key code back to its character, or 0 if there is none. Such codes carry the scan
// code in the high byte and zero in the low byte; a non-zero low byte means an ordinary character
// key.
char GetAltChar(uint16_t key_code) {
  if ((key_code & 0xFF) != 0) return 0;
  uint8_t scan = key_code >> 8;
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return char('A' + i);
  // The digits 1 to 9 have consecutive scan codes: 0x78 gives '1' and 0x80 gives '9'. Zero follows
  // at 0x81 and needs its own case.
  if (scan >= 0x78 && scan <= 0x80) return char('1' + scan - 0x78);
  if (scan == 0x81) return '0';
  return 0;
}

// The inverse of GetAltChar, ignoring the case of letters. 'a' and 'A' both give 0x1E00, '3' gives
// 0x7A00, and a character without an Alt code gives 0.
uint16_t GetAltCode(char c) {
  c = UpCaseAscii(c);
  if (c >= 'A' && c <= 'Z') return uint16_t(kLetterScan[c - 'A'] << 8);
  if (c >= '1' && c <= '9') return uint16_t((0x78 + c - '1') << 8);
  if (c == '0') return 0x8100;
  return 0;
}

// --- TCommandSet ---

bool TCommandSet::Has(uint16_t cmd) const {
  // The set has bits for commands 0 to 255 only. Larger numbers count as enabled, and Enable and
  // Disable ignore them. Within the set, command 13 is bit 5 of byte 1.
  if (cmd > 255) return true;
  return bits_[cmd >> 3] & (1 << (cmd & 7));
}
void TCommandSet::Enable(uint16_t cmd) {
  if (cmd <= 255) bits_[cmd >> 3] |= uint8_t(1 << (cmd & 7));
}
void TCommandSet::Disable(uint16_t cmd) {
  if (cmd <= 255) bits_[cmd >> 3] &= uint8_t(~(1 << (cmd & 7)));
}
void TCommandSet::Enable(const TCommandSet& s) {
  for (int i = 0; i < 32; ++i) bits_[i] |= s.bits_[i];
}
void TCommandSet::Disable(const TCommandSet& s) {
  for (int i = 0; i < 32; ++i) bits_[i] &= uint8_t(~s.bits_[i]);
}
void TCommandSet::EnableAll() { std::memset(bits_, 0xFF, sizeof bits_); }

namespace {
// The one set of enabled commands that all views share. It is built on the first call, so it is
// ready whatever the order in which static objects are initialised.
TCommandSet& CurCommandSet() {
  static TCommandSet set = [] {
    TCommandSet s;
    s.EnableAll();
    // Window commands start disabled; windows enable them while selected.
    s.Disable(cmZoom);
    s.Disable(cmClose);
    s.Disable(cmResize);
    s.Disable(cmNext);
    s.Disable(cmPrev);
    return s;
  }();
  return set;
}
}  // namespace
// Raised by EnableCommands, DisableCommands and SetCommands when the set really becomes different.
// None of them lowers it.
bool tv_internal::command_set_changed = false;

// --- TDrawBuffer ---

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxViewWidth; ++i) {
    // Cells left of the buffer still use up the count: indent -2 with count 5 fills cells 0 to 2.
    if (i < 0) continue;
    if (c) cells[i] = uint16_t((cells[i] & 0xFF00) | uint8_t(c));
    if (attr) cells[i] = uint16_t((cells[i] & 0x00FF) | (attr << 8));
  }
}
// Returns the number of columns passed, including those left of the buffer, so a caller can go on
// writing at indent plus the result. A zero attr keeps the old attributes.
int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
  int n = 0;
  for (char c : str) {
    int i = indent + n;
    if (i >= kMaxViewWidth) break;
    if (i >= 0) {
      cells[i] = uint16_t((cells[i] & 0xFF00) | uint8_t(c));
      if (attr) cells[i] = uint16_t((cells[i] & 0x00FF) | (attr << 8));
    }
    ++n;
  }
  return n;
}
// Writes text in which each '~' switches between the low and the high attribute byte. The marks
// take no column: "~F~ile" fills four cells, the F in the high attribute. Unlike MoveStr, it
// writes an attribute of zero too.
int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
  int n = 0;
  bool hot = false;
  for (char c : str) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    int i = indent + n;
    if (i >= kMaxViewWidth) break;
    uint8_t a = hot ? uint8_t(attrs >> 8) : uint8_t(attrs & 0xFF);
    if (i >= 0) cells[i] = uint16_t(uint8_t(c) | (a << 8));
    ++n;
  }
  return n;
}
// The explicit length lets zero bytes in the source through as characters. A negative count copies
// nothing.
void TDrawBuffer::MoveBuf(int indent, const void* source, uint8_t attr, int count) {
  MoveStr(indent, std::string_view(static_cast<const char*>(source), size_t(std::max(count, 0))),
          attr);
}
void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < kMaxViewWidth)
    cells[indent] = uint16_t((cells[indent] & 0xFF00) | uint8_t(c));
}
void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth)
    cells[indent] = uint16_t((cells[indent] & 0x00FF) | (attr << 8));
}

// Gives the columns MoveCStr will use, so that marked text can be measured before it is placed:
// "~F~ile" has 6 characters but a length of 4.
int CStrLen(std::string_view s) { return int(s.size() - std::count(s.begin(), s.end(), '~')); }

// The upper-cased character after the first '~', or 0 if there is no mark or nothing follows it.
char HotKey(std::string_view s) {
  size_t p = s.find('~');
  if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
  return UpCaseAscii(s[p + 1]);
}

// --- Cell output with clipping ---

namespace tv_internal {

namespace {
struct Occluder {
  TRect rect;   // absolute
  bool shadow;  // casts a shadow
};

// Collects what clips view v: the absolute clip rectangle and the views in front.
// False when v is not on the screen.
bool Clipping(TView* v, TPoint& origin, TRect& clip, std::vector<Occluder>& occluders) {
  if (!video_active || !screen_root) return false;
  // Absolute origins of the chain.
  std::vector<TView*> chain;
  for (TView* p = v; p; p = p->Owner) {
    if (!p->GetState(sfVisible)) return false;
    chain.push_back(p);
  }
  // A chain that ends elsewhere belongs to a tree not attached to the screen.
  if (chain.back() != screen_root) return false;
  // From the root down.
  TPoint abs{0, 0};
  clip = TRect(0, 0, pc::kTextCols, pc::kTextRows);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    TView* p = *it;
    abs = abs + p->Origin;
    TRect r(abs, abs + p->Size);
    // Each level narrows the clip further, so a view never shows outside any of its owners. A
    // group at (10,5) with a child at (2,1) puts that child's origin at (12,6).
    clip.Intersect(r);
    TGroup* g = p->Owner;
    if (g) {
      // Siblings are placed relative to their group, so its absolute origin is recovered by taking
      // p's own offset off again.
      TPoint gabs = abs - p->Origin;
      for (TView* s : g->SubViews()) {
        // Siblings are listed front-most first, so those before p can cover it. The ones after it
        // lie behind and do not matter.
        if (s == p) break;
        if (!s->GetState(sfVisible)) continue;
        TRect sr(gabs + s->Origin, gabs + s->Origin + s->Size);
        occluders.push_back({sr, s->GetState(sfShadow)});
      }
    }
  }
  origin = abs;
  return !clip.Empty();
}

// The shadow is an L made of a strip to the right and one below, both set off from the near
// corner. With a ShadowSize of 2 by 1, a view 10 wide and 5 high at (0,0) shades columns 10 and 11
// of rows 1 to 5, and columns 2 to 11 of row 5.
bool InShadow(const TRect& r, TPoint p) {
  TRect right(r.B.X, r.A.Y + ShadowSize.Y, r.B.X + ShadowSize.X, r.B.Y + ShadowSize.Y);
  TRect bottom(r.A.X + ShadowSize.X, r.B.Y, r.B.X + ShadowSize.X, r.B.Y + ShadowSize.Y);
  return right.Contains(p) || bottom.Contains(p);
}

// Test and the per-cell decision: 0 hidden, 1 shown, 2 shown in shadow.
int CellState(const TRect& clip, const std::vector<Occluder>& occ, TPoint p) {
  if (!clip.Contains(p)) return 0;
  bool shadowed = false;
  // Occluders are listed root level first; a nearer level covers deeper ones
  // anyway, so any covering rectangle hides the cell.
  for (const Occluder& o : occ) {
    if (o.rect.Contains(p)) return 0;
    // The loop goes on after a shadow is found, because a later view may still hide the cell
    // altogether. Several shadows on one cell count as one.
    if (o.shadow && InShadow(o.rect, p)) shadowed = true;
  }
  return shadowed ? 2 : 1;
}

// The outermost locked owner of v, nullptr when none.
TGroup* LockedOwner(TView* v) {
  TGroup* locked = nullptr;
  // The last locked group found on the way up wins, since redrawing the outermost one also redraws
  // what the inner ones hold back.
  for (TGroup* g = v->Owner; g; g = g->Owner)
    if (g->lock_flag_) locked = g;
  // A group counts as its own lock holder only when no owner is locked.
  if (auto* g = dynamic_cast<TGroup*>(v); g && g->lock_flag_ && !locked) locked = g;
  return locked;
}
}  // namespace

bool CellVisibleFor(TView* v, TPoint local, bool* shadowed) {
  TPoint origin;
  TRect clip;
  std::vector<Occluder> occ;
  // Nothing is stored in shadowed on this path, so callers need their own starting value if they
  // read it after false.
  if (!Clipping(v, origin, clip, occ)) return false;
  int st = CellState(clip, occ, origin + local);
  if (shadowed) *shadowed = st == 2;
  return st != 0;
}

// The way by which cells written by views reach text memory. Coordinates are local to v, and
// cells[0] belongs to column x even when x is outside the view.
void PutCells(TView* v, int x, int y, int count, const uint16_t* cells) {
  if (count <= 0) return;
  // Under a lock nothing is written, only a redraw noted. The output is not lost, because the
  // final Unlock draws the whole locked group again.
  if (TGroup* locked = LockedOwner(v)) {
    locked->redraw_pending_ = true;
    return;
  }
  TPoint origin;
  TRect clip;
  std::vector<Occluder> occ;
  if (!Clipping(v, origin, clip, occ)) return;
  auto& text = pc::TheMachine().video.text;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    int lx = x + i;
    if (lx < 0 || lx >= v->Size.X || y < 0 || y >= v->Size.Y) continue;
    TPoint p = origin + TPoint{lx, y};
    int st = CellState(clip, occ, p);
    if (st == 0) continue;
    uint8_t ch = cells[i] & 0xFF;
    uint8_t attr = cells[i] >> 8;
    // A shadow replaces the colours but leaves the character readable.
    if (st == 2) attr = kShadowAttr;
    // Each cell takes two bytes, the character and then its attribute. On an 80-column screen,
    // column 3 of row 1 starts at byte 166. The clip has already kept p inside the screen.
    size_t at = size_t(p.Y * pc::kTextCols + p.X) * 2;
    // Comparing first means that repainting identical content does not mark the display as
    // changed.
    if (text[at] != ch || text[at + 1] != attr) {
      text[at] = ch;
      text[at + 1] = attr;
      changed = true;
    }
  }
  if (changed) pc::MarkVideoDirty();
}

}  // namespace tv_internal

// --- TView ---

TView::TView(const TRect& bounds) { SetBounds(bounds); }
TView::TView(TStreamLoad) {}

TView::~TView() {
  // RemoveView merely unlinks. Delete would hide the view and change states, which would run
  // handlers on an object already partly destroyed.
  if (Owner) Owner->RemoveView(this);
}

// Takes the view off the screen and out of its owner. The destroying paths here call it just
// before delete, while virtual calls still reach the derived class.
void TView::Done() {
  if (Owner) {
    Hide();
    // The owner is tested again because Hide can change the selection and send messages, and a
    // handler may have unlinked the view in the meantime.
    if (Owner) Owner->Delete(this);
  }
}

// Unlinks the view at once but destroys it at once only when no loop or dispatch is active.
// Callers must not touch the view afterwards in either case.
void TView::Free() {
  if (Owner) Owner->Delete(this);
  if (loop_depth > 0 || dispatch_depth > 0) {
    auto& freed = FreedViews();
    // A second Free of a view still waiting is ignored, so it is deleted once.
    if (std::none_of(freed.begin(), freed.end(),
                     [&](const FreedView& f) { return f.view == this; }))
      freed.push_back({this, loop_depth});
    return;
  }
  Done();
  delete this;
}

// Destroys parked views of any depth, including those an outer loop may still refer to, so it
// suits places where no handler is using a view.
void DestroyFreedViews() { DestroyFreedFrom(0); }

// The default look: one row of blanks in the view's first colour, repeated for its full height.
void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

// The usual way to ask for a repaint. It may be called at any time: without video or off the
// screen it does nothing, and under a lock it only leaves a note for Unlock.
void TView::DrawView() {
  if (!video_active) return;
  if (TGroup* locked = LockedOwner(this)) {
    locked->redraw_pending_ = true;
    return;
  }
  if (Exposed()) {
    Draw();
    UpdateCursor();
  }
}

// Tells whether the view has a size and a visible chain up to the screen root. Views in front are
// not considered here; PutCells decides about them cell by cell.
bool TView::Exposed() {
  if (!video_active || !screen_root) return false;
  TView* p = this;
  for (; p; p = p->Owner) {
    if (!p->GetState(sfVisible)) return false;
    if (!p->Owner) break;
  }
  return p == screen_root && Size.X > 0 && Size.Y > 0;
}

// A click on an unselected, selectable view tries to focus it. The event goes on to the derived
// handler only if that worked and ofFirstClick is set; otherwise the click is used up by the
// selection.
void TView::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    if (!(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
      if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
    }
  }
}

const TPalette* TView::GetPalette() const { return nullptr; }

// Translates a colour index, counted from 1, through the palette of each view on the way to the
// root. If one palette turns 1 into 4, the next one is asked for its entry 4. Views without a
// palette pass the index on, and what comes out at the top is the attribute.
uint8_t TView::MapColor(uint8_t index) {
  if (index == 0) return kErrorAttr;
  for (TView* v = this; v; v = v->Owner) {
    const TPalette* p = v->GetPalette();
    if (p && !p->empty()) {
      // An index beyond a palette, like index 0, gives the error attribute rather than a read past
      // the end.
      if (index > p->size()) return kErrorAttr;
      index = uint8_t((*p)[index - 1]);
      if (index == 0) return kErrorAttr;
    }
  }
  return index;
}

// Maps two indices at once, one in each byte, giving the attribute pair MoveCStr expects. A zero
// high byte stays zero and is not mapped to the error attribute.
uint16_t TView::GetColor(uint16_t color) {
  uint16_t r = MapColor(uint8_t(color & 0xFF));
  if (color >> 8) r |= uint16_t(MapColor(uint8_t(color >> 8)) << 8);
  return r;
}

// The buffer holds h rows of exactly w cells each, one after the other. WriteLine instead shows
// the same single row h times.
void TView::WriteBuf(int x, int y, int w, int h, const void* buf) {
  const uint16_t* cells = static_cast<const uint16_t*>(buf);
  for (int row = 0; row < h; ++row) PutCells(this, x, y + row, w, cells + size_t(row) * size_t(w));
}

void TView::WriteLine(int x, int y, int w, int h, const void* buf) {
  const uint16_t* cells = static_cast<const uint16_t*>(buf);
  for (int row = 0; row < h; ++row) PutCells(this, x, y + row, w, cells);
}

// The colour is a palette index here, not an attribute, and the run is limited to the width of one
// draw buffer.
void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  if (count <= 0) return;
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), std::min(count, kMaxViewWidth));
  PutCells(this, x, y, std::min(count, kMaxViewWidth), b.cells);
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, str, MapColor(color));
  PutCells(this, x, y, n, b.cells);
}

// Changes the state bits, then lets the change take effect through the owner. Without an owner
// just the bits change, which is why InsertBefore links a view first and shows it afterwards.
void TView::SetState(uint16_t a_state, bool enable) {
  uint16_t old = State;
  if (enable)
    State |= a_state;
  else
    State &= uint16_t(~a_state);
  if (!Owner) return;
  if (a_state & sfVisible) {
    if ((old ^ State) & sfVisible) {
      // The owner is redrawn, not just this view, because hiding uncovers what lies behind.
      Owner->DrawView();
      if (Options & ofSelectable) {
        // The front-most visible selectable view becomes current.
        if (!enable && Owner->Current == this) Owner->SetCurrent(nullptr, normalSelect);
        TView* front = nullptr;
        for (TView* s : Owner->SubViews())
          if (s->GetState(sfVisible) && (s->Options & ofSelectable) && !(s->State & sfDisabled)) {
            front = s;
            break;
          }
        if (front && front != Owner->Current) Owner->SetCurrent(front, normalSelect);
      }
    }
  }
  if (a_state & (sfCursorVis | sfCursorIns)) UpdateCursor();
  if (a_state & sfShadow) Owner->DrawView();
  // The broadcasts go out only when the focus really changed. Setting a bit that is already set
  // stays silent.
  if ((a_state & sfFocused) && ((old ^ State) & sfFocused)) {
    Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    UpdateCursor();
  }
}

bool TView::Valid(uint16_t) { return true; }
uint16_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}
// A plain view has no event loop, so running it modally ends at once as cancelled.
uint16_t TView::Execute() { return cmCancel; }

// Passes the command up to the nearest modal view. Nothing happens if there is none or if it is
// this view, since a plain view has no loop to end.
void TView::EndModal(uint16_t command) {
  TView* top = TopView();
  if (top && top != this) top->EndModal(command);
}

TView* TView::TopView() {
  for (TView* p = this; p; p = p->Owner)
    if (p->GetState(sfModal)) return p;
  return nullptr;
}

// Stores the position and size without redrawing. Use ChangeBounds or Locate when the change must
// show.
void TView::SetBounds(const TRect& bounds) {
  Origin = bounds.A;
  Size = bounds.B - bounds.A;
}

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }
TRect TView::GetExtent() const { return TRect(TPoint{0, 0}, Size); }
// The part of the view inside its direct owner, in the view's own coordinates. A view 10 wide at
// column -3 of a wider owner gets columns 3 to 10.
TRect TView::GetClipRect() const {
  TRect r = GetBounds();
  if (Owner) r.Intersect(Owner->GetExtent());
  r.Move(-Origin.X, -Origin.Y);
  return r;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (Owner)
    max = Owner->Size;
  else
    max = {0x7FFF, 0x7FFF};
}

// Works out new bounds after the owner has grown by delta. The owner must already have its new
// size, since the old one is derived as size minus delta.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  auto grow = [&](int& i, int s, int d) {
    if (GrowMode & gfGrowRel) {
      // Scales an edge with rounding. For an owner grown from 80 to 100, s is 100 and d is 20, so
      // edge 40 becomes (4000 + 40) / 80 = 50. An old size of zero leaves the edge alone.
      if (s - d != 0) i = (i * s + ((s - d) >> 1)) / (s - d);
    } else {
      i += d;
    }
  };
  int sx = Owner ? Owner->Size.X : 0, sy = Owner ? Owner->Size.Y : 0;
  if (GrowMode & gfGrowLoX) grow(bounds.A.X, sx, delta.X);
  if (GrowMode & gfGrowHiX) grow(bounds.B.X, sx, delta.X);
  if (GrowMode & gfGrowLoY) grow(bounds.A.Y, sy, delta.Y);
  if (GrowMode & gfGrowHiY) grow(bounds.B.Y, sy, delta.Y);
  TPoint min, max;
  SizeLimits(min, max);
  // The upper limit is raised to the lower one where needed, because std::clamp requires its
  // limits in order. The near corner stays and only the far edge gives way.
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
}

// Moves or resizes within SizeLimits and writes the adjusted rectangle back to the caller. Bounds
// that end up unchanged cause no redraw.
void TView::Locate(TRect& bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  bounds.B.X = bounds.A.X + std::clamp(bounds.B.X - bounds.A.X, min.X, std::max(min.X, max.X));
  bounds.B.Y = bounds.A.Y + std::clamp(bounds.B.Y - bounds.A.Y, min.Y, std::max(min.Y, max.Y));
  if (bounds == GetBounds()) return;
  // The lock holds back the view's own drawing during the change. The pending mark then makes
  // Unlock repaint the owner, including the area the view has left.
  if (Owner) Owner->Lock();
  ChangeBounds(bounds);
  if (Owner) {
    Owner->redraw_pending_ = true;
    Owner->Unlock();
  }
}

void TView::MoveTo(int x, int y) {
  TRect r(x, y, x + Size.X, y + Size.Y);
  Locate(r);
}

// The arguments are a new width and height, not a position.
void TView::GrowTo(int x, int y) {
  TRect r(Origin.X, Origin.Y, Origin.X + x, Origin.Y + y);
  Locate(r);
}

// Adds up the origins to the top of the tree. That gives screen coordinates only for a view that
// is attached to the screen root.
TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p = p + v->Origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->Owner) p = p - v->Origin;
  return p;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

// Marks the event as consumed and leaves this view in InfoPtr, which is how Message tells its
// sender who answered.
void TView::ClearEvent(TEvent& event) {
  event.What = evNothing;
  event.InfoPtr = this;
}

// Requests climb to the top of the tree. A view at the top that does not override this gets no
// events.
void TView::GetEvent(TEvent& event) {
  if (Owner)
    Owner->GetEvent(event);
  else
    event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (Owner) Owner->PutEvent(event);
}

// Looks ahead by taking the next event and putting it back, so PutEvent must lead to the same
// source GetEvent reads from.
bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  if (e.What != evNothing) PutEvent(e);
  return e.What != evNothing;
}

// Waits for an event in the mask and returns false once the button is released, which suits a
// while loop during a drag. Other events met on the way are dropped.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.What & (mask | evMouseUp)));
  return event.What != evMouseUp;
}

// Waits for a key and drops everything else. It needs an owner chain that delivers events, since
// it has no other way to end.
void TView::KeyEvent(TEvent& event) {
  do {
    GetEvent(event);
  } while (event.What != evKeyDown);
}

uint16_t TView::GetHelpCtx() {
  if (GetState(sfDragging)) return hcDragging;
  return HelpCtx;
}

void TView::Select() {
  if (!(Options & ofSelectable)) return;
  // Raised before it becomes current, so the view is already in front when selection handlers run.
  if (Options & ofTopSelect) MakeFirst();
  if (Owner) Owner->SetCurrent(this, normalSelect);
}

// Makes this view current along the whole chain, owners first, and returns false if a view
// refuses. A view already selected or modal counts as done, and the climb stops there.
bool TView::Focus() {
  bool result = true;
  if (!(State & (sfSelected | sfModal))) {
    if (Owner) {
      result = Owner->Focus();
      if (result) {
        TView* cur = Owner->Current;
        // The current view can refuse to lose the focus if it has ofValidate set, for instance
        // while its input is not acceptable.
        if (!cur || !(cur->Options & ofValidate) || cur->Valid(cmReleasedFocus))
          Select();
        else
          result = false;
      }
    }
  }
  return result;
}

void TView::MakeFirst() { PutInFrontOf(Owner ? Owner->First() : nullptr); }

// A null target sends the view behind all its siblings. Targets in another group are ignored.
void TView::PutInFrontOf(TView* target) {
  if (!Owner || target == this) return;
  if (target && target->Owner != Owner) return;
  Owner->MoveInFront(this, target);
  Owner->DrawView();
}

void TView::Hide() {
  if (State & sfVisible) SetState(sfVisible, false);
}
void TView::Show() {
  if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::SetCursor(int x, int y) {
  Cursor = {x, y};
  UpdateCursor();
}
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// The next view behind this one, wrapping round to the front-most. A view alone in its group gets
// itself.
TView* TView::NextView() const {
  if (!Owner) return nullptr;
  const auto& v = Owner->SubViews();
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return nullptr;
  ++it;
  return it == v.end() ? v.front() : *it;
}

TView* TView::PrevView() const {
  if (!Owner) return nullptr;
  const auto& v = Owner->SubViews();
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return nullptr;
  return it == v.begin() ? v.back() : *(it - 1);
}

// Moves or resizes the view until the button is released or Enter or Esc is pressed. It runs its
// own event loop and returns the last event it read in event.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint min_size, TPoint max_size) {
  auto move_grow = [&](TPoint p, TPoint s) {
    // The size is settled first because the position limits below depend on it.
    s.X = std::clamp(s.X, min_size.X, std::max(min_size.X, max_size.X));
    s.Y = std::clamp(s.Y, min_size.Y, std::max(min_size.Y, max_size.Y));
    // Keeps at least one row and column within the limits. With limits 0 to 80 and a width of 20,
    // the left edge can go from -19 to 79.
    p.X = std::min(std::max(p.X, limits.A.X - s.X + 1), limits.B.X - 1);
    p.Y = std::min(std::max(p.Y, limits.A.Y - s.Y + 1), limits.B.Y - 1);
    // These flags narrow the range so that whole edges stay inside. The high limits come last and
    // win when the view is larger than the limits.
    if (mode & dmLimitLoX) p.X = std::max(p.X, limits.A.X);
    if (mode & dmLimitLoY) p.Y = std::max(p.Y, limits.A.Y);
    if (mode & dmLimitHiX) p.X = std::min(p.X, limits.B.X - s.X);
    if (mode & dmLimitHiY) p.Y = std::min(p.Y, limits.B.Y - s.Y);
    TRect r(p, p + s);
    Locate(r);
  };
  SetState(sfDragging, true);
  if (event.What == evMouseDown) {
    if (mode & dmDragMove) {
      // The distance from mouse to corner stays fixed, so the grabbed cell stays under the
      // pointer. With the origin at 10 and the mouse at 14 it is -4, and moving the mouse to 20
      // puts the view at 16.
      TPoint offset = Origin - (Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where);
      while (MouseEvent(event, evMouseMove)) {
        TPoint m = Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where;
        move_grow(m + offset, Size);
      }
    } else {
      // The same idea for the size: the far corner keeps its distance from the mouse while the
      // origin stays.
      TPoint offset = Size - (Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where);
      while (MouseEvent(event, evMouseMove)) {
        TPoint m = Owner ? Owner->MakeLocal(event.Mouse.Where) : event.Mouse.Where;
        move_grow(Origin, m + offset);
      }
    }
  } else {
    // Kept so that Esc can put the view back; Enter leaves it where it is.
    TRect saved = GetBounds();
    for (;;) {
      KeyEvent(event);
      TPoint p = Origin, s = Size;
      bool shift = (pc::ShiftFlags() & 0x03) != 0;
      // The arrows resize when growing is allowed and Shift is held, or when moving is not allowed
      // at all.
      bool grow = (mode & dmDragGrow) && (shift || !(mode & dmDragMove));
      TPoint* t = grow ? &s : &p;
      switch (event.KeyCode) {
        case kbLeft:
          t->X -= 1;
          break;
        case kbRight:
          t->X += 1;
          break;
        case kbUp:
          t->Y -= 1;
          break;
        case kbDown:
          t->Y += 1;
          break;
        case kbCtrlLeft:
          t->X -= 8;
          break;
        case kbCtrlRight:
          t->X += 8;
          break;
        case kbHome:
          p.X = limits.A.X;
          break;
        case kbEnd:
          p.X = limits.B.X - s.X;
          break;
        case kbPgUp:
          p.Y = limits.A.Y;
          break;
        case kbPgDn:
          p.Y = limits.B.Y - s.Y;
          break;
        default:
          break;
      }
      if (event.KeyCode == kbEnter) break;
      if (event.KeyCode == kbEsc) {
        Locate(saved);
        break;
      }
      // The Home, End and page keys change the position directly, so it is reset here when only
      // resizing is permitted.
      if (!(mode & dmDragMove)) p = Origin;
      move_grow(p, s);
    }
  }
  SetState(sfDragging, false);
}

bool TView::CommandEnabled(uint16_t command) { return CurCommandSet().Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
  TCommandSet before = CurCommandSet();
  CurCommandSet().Enable(commands);
  // Comparing the whole set keeps the flag down when the commands were already enabled.
  if (!(before == CurCommandSet())) command_set_changed = true;
}

void TView::DisableCommands(const TCommandSet& commands) {
  TCommandSet before = CurCommandSet();
  CurCommandSet().Disable(commands);
  if (!(before == CurCommandSet())) command_set_changed = true;
}

void TView::EnableCommand(uint16_t command) {
  TCommandSet s;
  s.Enable(command);
  EnableCommands(s);
}

void TView::DisableCommand(uint16_t command) {
  TCommandSet s;
  // The temporary set names the commands to take away, so the command is enabled in it before the
  // call.
  s.Enable(command);
  DisableCommands(s);
}

void TView::GetCommands(TCommandSet& commands) { commands = CurCommandSet(); }

void TView::SetCommands(const TCommandSet& commands) {
  if (!(CurCommandSet() == commands)) command_set_changed = true;
  CurCommandSet() = commands;
}

// Delivers an event directly to the receiver and waits for it. The result is nullptr if nobody
// consumed the event, otherwise the InfoPtr left by the consumer, normally the view that called
// ClearEvent.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* info_ptr) {
  if (!receiver) return nullptr;
  // Keeps views freed by the handler in memory until the handler has returned.
  DispatchScope scope;
  TEvent e;
  e.What = what;
  e.Command = command;
  e.InfoPtr = info_ptr;
  receiver->HandleEvent(e);
  if (e.What == evNothing) return e.InfoPtr;
  return nullptr;
}

// --- TGroup ---

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  EventMask = 0xFFFF;
}

TGroup::TGroup(TStreamLoad tag) : TView(tag) { EventMask = 0xFFFF; }

TGroup::~TGroup() {
  // A group owns its children and destroys them with itself. Each is unlinked before Done, so that
  // Done does not call back into a group being destroyed.
  while (!subviews_.empty()) {
    TView* v = subviews_.back();
    RemoveView(v);
    v->Done();
    delete v;
  }
  Current = nullptr;
}

// Numbers views from the back, starting at 1, so views added in front get rising numbers: of three
// views the front-most is 3. Not found gives 0, and At reverses the mapping.
int TGroup::IndexOf(const TView* p) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return 0;
  return int(subviews_.end() - it);
}

TView* TGroup::At(int index) const {
  if (index < 1 || index > int(subviews_.size())) return nullptr;
  return subviews_[subviews_.size() - size_t(index)];
}

// Draws the children back to front. The group paints nothing of its own, so cells that no child
// covers keep their old content.
void TGroup::Draw() {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    TView* v = *it;
    if (v->GetState(sfVisible)) v->Draw();
  }
}

void TGroup::Redraw() {
  if (!video_active) return;
  if (Exposed()) {
    Draw();
    UpdateCursor();
  }
}

// Locks nest, and each needs its own Unlock. Drawing stays suspended until the last one is undone.
void TGroup::Lock() { ++lock_flag_; }

void TGroup::Unlock() {
  if (lock_flag_ == 0) return;
  if (--lock_flag_ == 0 && redraw_pending_) {
    // Cleared before drawing, so that a request made while drawing is not wiped out afterwards.
    redraw_pending_ = false;
    DrawView();
  }
}

// Just unlinks p, with no redraw, message or deletion. Current is cleared so that it does not keep
// pointing to a view outside the group.
void TGroup::RemoveView(TView* p) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  if (Current == p) Current = nullptr;
  p->Owner = nullptr;
}

void TGroup::MoveInFront(TView* p, TView* target) {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  if (it == subviews_.end()) return;
  subviews_.erase(it);
  // The target is looked up after the erase, which invalidates earlier iterators. Without a target
  // the view goes to the end, behind the others.
  auto at = target ? std::find(subviews_.begin(), subviews_.end(), target) : subviews_.end();
  subviews_.insert(at, p);
}

void TGroup::Insert(TView* p) { InsertBefore(p, First()); }

// Puts p in front of target, or behind all others if target is null or in another group. A view
// that already has an owner is left alone.
void TGroup::InsertBefore(TView* p, TView* target) {
  if (!p || p->Owner) return;
  if (target && target->Owner != this) target = nullptr;
  uint16_t saved = p->State;
  // Hidden while it is linked in, so that Show afterwards is a real change. With the owner set by
  // then, that change redraws the group and picks the current view.
  p->State &= uint16_t(~sfVisible);
  // Centring uses the group's present size: a view 30 wide in a group of 80 starts at column 25.
  if (p->Options & ofCenterX) p->Origin.X = (Size.X - p->Size.X) / 2;
  if (p->Options & ofCenterY) p->Origin.Y = (Size.Y - p->Size.Y) / 2;
  auto at = target ? std::find(subviews_.begin(), subviews_.end(), target) : subviews_.end();
  subviews_.insert(at, p);
  p->Owner = this;
  if (saved & sfVisible) p->Show();
  if (State & sfActive) p->SetState(sfActive, true);
}

// Takes p out of the group but does not destroy it, so the caller becomes responsible for it.
void TGroup::Delete(TView* p) {
  if (!p || p->Owner != this) return;
  uint16_t saved = p->State;
  // Hidden while still linked, since SetState needs the owner to repaint the area and to move the
  // selection on.
  p->Hide();
  TView* was_current = Current;
  RemoveView(p);
  // Gives the visible bit back, so that the view appears again if it is inserted somewhere later.
  p->State = uint16_t((p->State & ~sfVisible) | (saved & sfVisible));
  // Hide has normally moved the selection already. This covers a current view that was hidden
  // before or is not selectable, such as one run by ExecView.
  if (was_current == p) {
    // The front-most selectable view becomes current.
    for (TView* s : subviews_)
      if (s->GetState(sfVisible) && (s->Options & ofSelectable) && !(s->State & sfDisabled)) {
        SetCurrent(s, normalSelect);
        break;
      }
  }
  if (saved & sfVisible) DrawView();
}

// Offers the event to the children, front-most first, until one consumes it. A mask of 0 addresses
// every child, otherwise those with a matching option.
void TGroup::ForEachFront(TEvent& event, uint16_t mask) {
  // Works on a copy because handlers may insert, remove or reorder views.
  std::vector<TView*> snapshot = subviews_;
  for (TView* v : snapshot) {
    if (event.What == evNothing) break;
    // Skips views that left during this round. Their memory can still be read, because Free
    // postpones deletion inside a dispatch.
    if (v->Owner != this) continue;
    if (mask && !(v->Options & mask)) continue;
    // Disabled views miss input and commands but still get broadcasts.
    if ((event.What & (evMouse | evKeyboard | evCommand)) && (v->State & sfDisabled)) continue;
    if (event.What & v->EventMask) v->HandleEvent(event);
  }
}

void TGroup::HandleEvent(TEvent& event) {
  DispatchScope scope;
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  auto do_handle = [&](TView* v) {
    if (!v || v->Owner != this) return;
    if ((v->State & sfDisabled) && (event.What & (evMouse | evKeyboard | evCommand))) return;
    if (event.What & v->EventMask) v->HandleEvent(event);
  };
  // Keys and commands make three passes: views with ofPreProcess, then the current view, then
  // views with ofPostProcess. Phase tells a child which pass it is in, and consuming the event
  // ends the sequence.
  if (event.What & (evKeyboard | evCommand)) {
    Phase = phPreProcess;
    ForEachFront(event, ofPreProcess);
    Phase = phFocused;
    if (event.What != evNothing) do_handle(Current);
    Phase = phPostProcess;
    if (event.What != evNothing) ForEachFront(event, ofPostProcess);
    Phase = phFocused;
  } else {
    Phase = phFocused;
    if (event.What & evMouse) {
      TPoint m = MakeLocal(event.Mouse.Where);
      TView* hit = nullptr;
      // The front-most visible view under the mouse is the only one asked. If it ignores the
      // event, the views behind it do not get a chance.
      for (TView* v : subviews_)
        if (v->GetState(sfVisible) && v->GetBounds().Contains(m)) {
          hit = v;
          break;
        }
      do_handle(hit);
    } else {
      ForEachFront(event, 0);
    }
  }
}

// Passes active and dragging on to all children, but focus only to the current one, so a single
// path through the tree has the focus.
void TGroup::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfActive | sfDragging)) {
    // The lock gathers the redraws of the children into one.
    Lock();
    for (TView* v : std::vector<TView*>(subviews_))
      v->SetState(a_state & (sfActive | sfDragging), enable);
    Unlock();
  }
  if ((a_state & sfFocused) && Current) Current->SetState(sfFocused, enable);
  if (a_state & sfExposed) {
    for (TView* v : subviews_) v->SetState(sfExposed, enable);
  }
}

// Leaving the focus concerns only the current view. For other commands every child is asked until
// one refuses, so a refusal can keep a dialog open.
bool TGroup::Valid(uint16_t command) {
  if (command == cmReleasedFocus) {
    if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
    return true;
  }
  std::vector<TView*> snapshot = subviews_;
  for (TView* v : snapshot)
    if (v->Owner == this && !v->Valid(command)) return false;
  return true;
}

uint16_t TGroup::DataSize() {
  uint32_t n = 0;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) n += (*it)->DataSize();
  // Added up in 32 bits and capped, so a large total cannot wrap round to a small one.
  return uint16_t(std::min<uint32_t>(n, 0xFFFF));
}

// The children fill the record one after the other, back-most first. With sizes 2 and 4 they start
// at offsets 0 and 2. SetData uses the same order, so inserting or reordering views changes the
// layout of the record.
void TGroup::GetData(void* rec) {
  uint8_t* p = static_cast<uint8_t*>(rec);
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    (*it)->GetData(p);
    p += (*it)->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  const uint8_t* p = static_cast<const uint8_t*>(rec);
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    (*it)->SetData(p);
    p += (*it)->DataSize();
  }
}

// Runs the modal loop: events are fetched and handled until EndModal sets EndState. If Valid then
// refuses that command, the loop starts again.
uint16_t TGroup::Execute() {
  ++loop_depth;
  int my_depth = loop_depth;
  TEvent e;
  do {
    EndState = 0;
    do {
      GetEvent(e);
      HandleEvent(e);
      // Events that nobody consumed go up to EventError.
      if (e.What != evNothing) EventError(e);
      // The event is finished, so views freed at this depth or deeper can go. Those freed by an
      // outer loop wait for that loop's own turn.
      DestroyFreedFrom(my_depth);
    } while (EndState == 0);
  } while (!Valid(EndState));
  --loop_depth;
  return EndState;
}

// Just notes the result; the loop ends after the current event. Execute tests for non-zero, so a
// command of 0 would leave it running.
void TGroup::EndModal(uint16_t command) {
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
  if (Owner) Owner->EventError(event);
}

// Runs p modally and then restores what was changed: current view, options, top view and enabled
// commands. It inserts p only if p has no owner yet, and p still belongs to the caller afterwards.
uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  uint16_t save_options = p->Options;
  TGroup* save_owner = p->Owner;
  TView* save_current = Current;
  const bool save_selected = save_current && save_current->GetState(sfSelected);
  TCommandSet save_commands;
  GetCommands(save_commands);
  TView* save_top = top_view;
  top_view = p;
  // Otherwise Show, called by Insert, would select p in the normal way and deselect the old
  // current view. SetCurrent with enterSelect leaves that one selected.
  p->Options &= uint16_t(~ofSelectable);
  p->SetState(sfModal, true);
  if (!save_owner) Insert(p);
  SetCurrent(p, enterSelect);
  uint16_t result = p->Execute();
  // Removes p only if it was inserted here and is still in this group.
  if (!save_owner && p->Owner == this) Delete(p);
  // The earlier view may have been removed during the modal run. If so, the current view stays
  // whatever it has become.
  if (save_current && save_current->Owner == this) {
    SetCurrent(save_current, leaveSelect);
    // Deleting p may have moved the selection on and off it again.
    if (save_selected && !save_current->GetState(sfSelected))
      save_current->SetState(sfSelected, true);
  }
  p->SetState(sfModal, false);
  p->Options = save_options;
  top_view = save_top;
  // Undoes any enabling or disabling of commands done while p was running.
  SetCommands(save_commands);
  return result;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta = (bounds.B - bounds.A) - Size;
  // A mere move needs no new layout, since the children are placed relative to the group.
  if (delta.X == 0 && delta.Y == 0) {
    SetBounds(bounds);
    DrawView();
    return;
  }
  // Stored before the children are asked, because their CalcBounds reads the new size of the
  // owner.
  SetBounds(bounds);
  Lock();
  for (TView* v : std::vector<TView*>(subviews_)) {
    TRect r;
    v->CalcBounds(r, delta);
    v->ChangeBounds(r);
  }
  redraw_pending_ = true;
  Unlock();
}

void TGroup::Awaken() {
  for (TView* v : std::vector<TView*>(subviews_)) v->Awaken();
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

// Changes the current view. With enterSelect the old view keeps its selected bit, and with
// leaveSelect the new one is not given it, so ExecView can lay a modal view over a selection.
void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (Current == p) return;
  Lock();
  // The old view loses the focus before the new one gains it, so the broadcasts arrive in that
  // order. Handlers called up to here still find the old view in Current.
  if (Current && (State & sfFocused)) Current->SetState(sfFocused, false);
  if (mode != enterSelect && Current) Current->SetState(sfSelected, false);
  if (mode != leaveSelect && p) p->SetState(sfSelected, true);
  if (p && (State & sfFocused)) p->SetState(sfFocused, true);
  Current = p;
  Unlock();
}

namespace {
TView* FindNext(TGroup* g, bool forwards) {
  const auto& v = g->SubViews();
  if (v.empty()) return nullptr;
  // Insertion order is v reversed; forwards=false walks insertion order on.
  int n = int(v.size());
  // Without a current view the search begins at one end of the list, and that first view is itself
  // a candidate.
  int start = -1;
  if (g->Current) start = int(std::find(v.begin(), v.end(), g->Current) - v.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    if (i < 0)
      i = forwards ? 0 : n - 1;
    else
      i = forwards ? (i + 1) % n : (i - 1 + n) % n;
    TView* p = v[size_t(i)];
    // Coming back to the current view means that no other one qualifies.
    if (p == g->Current) return nullptr;
    if (p->GetState(sfVisible) && (p->Options & ofSelectable) && !(p->State & sfDisabled)) return p;
  }
  return nullptr;
}
}  // namespace

// Goes through Focus, so the current view may refuse. True also covers the case where there is no
// other view to go to; SelectNext moves on without asking.
bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(this, forwards);
  if (p) return p->Focus();
  return true;
}

void TGroup::SelectNext(bool forwards) {
  TView* p = FindNext(this, forwards);
  if (p) p->Select();
}

// --- TFrame ---

namespace {
const TPalette kFramePalette = "\x01\x01\x02\x02\x03";
}

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  // The right and bottom edges follow the owner, so the frame keeps covering the whole window.
  GrowMode = gfGrowHiX | gfGrowHiY;
  EventMask |= evBroadcast;
}

const TPalette* TFrame::GetPalette() const { return &kFramePalette; }

void TFrame::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  // An owner that is not a window still gets a border, but without title, number or icons.
  auto* w = dynamic_cast<TWindow*>(Owner);
  bool active = Owner && Owner->GetState(sfActive);
  bool dragging = Owner && Owner->GetState(sfDragging);
  uint8_t frame_attr, title_attr;
  if (active && !dragging) {
    frame_attr = uint8_t(GetColor(3));
    title_attr = uint8_t(GetColor(4));
  } else {
    frame_attr = uint8_t(GetColor(1));
    title_attr = uint8_t(GetColor(2));
  }
  if (dragging) frame_attr = uint8_t(GetColor(5));
  uint8_t icon_attr = uint8_t(GetColor(5));
  // Double lines mark the active window. While it is dragged it falls back to single lines.
  bool dbl = active && !dragging;
  char tl = dbl ? '\xC9' : '\xDA', tr = dbl ? '\xBB' : '\xBF', bl = dbl ? '\xC8' : '\xC0',
       br = dbl ? '\xBC' : '\xD9', hz = dbl ? '\xCD' : '\xC4', vt = dbl ? '\xBA' : '\xB3';
  int w_ = Size.X;
  TDrawBuffer b;
  // Top row.
  b.MoveChar(0, hz, frame_attr, w_);
  b.PutChar(0, tl);
  b.PutChar(w_ - 1, tr);
  uint8_t flags = w ? w->Flags : 0;
  int number = w ? w->Number : 0;
  bool zoomed = false;
  if (w && w->Owner) {
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    zoomed = w->Size == mx;
  }
  int title_room = w_ - 10;
  const bool show_number = number > 0 && number < 10;
  // Leaves room at the right for the corner, and for the zoom icon if there is one.
  const int number_x = w_ - ((flags & wfZoom) ? 7 : 3);
  if (w && title_room > 0) {
    std::string t = w->GetTitle(title_room);
    if (!t.empty()) {
      int len = int(std::min<size_t>(t.size(), size_t(title_room)));
      int x = (w_ - len) / 2;
      // Example for a width of 20 with both icons and a 10-character title: number_x is 13 and the
      // centred title would cover 5 to 14. It starts at 6 instead and is cut to 6 characters,
      // ending at 11 with a blank at 12.
      if (show_number && x + len >= number_x) {
        // Moved left, then cut, so that the title and its blank end before the number.
        const int min_x = (flags & wfClose) ? 6 : 2;
        x = std::max(min_x, number_x - 1 - len);
        len = std::max(0, std::min(len, number_x - 1 - x));
      }
      b.MoveChar(x - 1, ' ', title_attr, 1);
      b.MoveStr(x, std::string_view(t).substr(0, size_t(len)), title_attr);
      b.MoveChar(x + len, ' ', title_attr, 1);
    }
  }
  if (show_number) b.MoveChar(number_x, char('0' + number), frame_attr, 1);
  if (active && !dragging) {
    // The icon columns, 2 to 4 and the three from w_ - 5, are tested again in HandleEvent. Change
    // both places together.
    if (flags & wfClose) b.MoveStr(2, "[\xFE]", icon_attr);
    if (flags & wfZoom) b.MoveStr(w_ - 5, zoomed ? "[\x12]" : "[\x18]", icon_attr);
  }
  WriteLine(0, 0, w_, 1, b);
  // Middle rows: sides and interior.
  TDrawBuffer m;
  m.MoveChar(0, ' ', frame_attr, w_);
  m.PutChar(0, vt);
  m.PutChar(w_ - 1, vt);
  if (Size.Y > 2) WriteLine(0, 1, w_, Size.Y - 2, m);
  // Bottom row.
  TDrawBuffer e;
  e.MoveChar(0, hz, frame_attr, w_);
  e.PutChar(0, bl);
  e.PutChar(w_ - 1, br);
  if (active && !dragging && (flags & wfGrow)) e.MoveStr(w_ - 2, "\xC4\xD9", icon_attr);
  if (Size.Y > 1) WriteLine(0, Size.Y - 1, w_, 1, e);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(Owner);
  if (!w || event.What != evMouseDown) return;
  TPoint m = MakeLocal(event.Mouse.Where);
  bool active = w->GetState(sfActive);
  // Waits for the button to be released and accepts the click only if that happens over the icon,
  // so the user can still slide off it. It works on a copy and leaves the original event as it
  // was.
  auto track_icon = [&](int x1, int x2) {
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    }
    TPoint u = MakeLocal(e.Mouse.Where);
    return u.Y == 0 && u.X >= x1 && u.X <= x2;
  };
  // Posted instead of carried out here, so the window acts on it after this handler has returned.
  // Naming the window keeps other windows from reacting.
  auto send = [&](uint16_t cmd) { PutEvent(CommandEvent(cmd, w)); };
  if (m.Y == 0) {
    if (active && (w->Flags & wfClose) && m.X >= 2 && m.X <= 4) {
      if (track_icon(2, 4)) send(cmClose);
    } else if (active && (w->Flags & wfZoom) && m.X >= Size.X - 5 && m.X <= Size.X - 3) {
      if (track_icon(Size.X - 5, Size.X - 3)) send(cmZoom);
    } else if (event.Mouse.Double && (w->Flags & wfZoom)) {
      send(cmZoom);
    } else if (w->Flags & wfMove) {
      TPoint mn, mx;
      w->SizeLimits(mn, mx);
      TRect limits = w->Owner ? w->Owner->GetExtent() : TRect(0, 0, 80, 25);
      w->DragView(event, w->DragMode | dmDragMove, limits, mn, mx);
    }
  } else if (active && m.X >= Size.X - 2 && m.Y == Size.Y - 1 && (w->Flags & wfGrow)) {
    TPoint mn, mx;
    w->SizeLimits(mn, mx);
    TRect limits = w->Owner ? w->Owner->GetExtent() : TRect(0, 0, 80, 25);
    w->DragView(event, w->DragMode | dmDragGrow, limits, mn, mx);
  }
  // A press on the frame is used up even if it hit nothing useful.
  ClearEvent(event);
}

// --- TScrollBar ---

namespace {
const TPalette kScrollBarPalette = "\x04\x05\x05";
}

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A width of 1 makes the bar vertical. It then follows the right edge of its owner, while a
  // horizontal one follows the bottom edge.
  if (Size.X == 1)
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  else
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TScrollBar::TScrollBar(TStreamLoad tag) : TView(tag) {}

const TPalette* TScrollBar::GetPalette() const { return &kScrollBarPalette; }

int TScrollBar::Length() const { return Vertical() ? Size.Y : Size.X; }

// Places the indicator between the arrows, rounded to the nearest cell. For length 10 and range 0
// to 100, value 50 gives 1 + (50 * 7 + 50) / 100 = 5. Multiplying in 64 bits avoids overflow with
// large ranges.
int TScrollBar::IndicatorPos() const {
  int room = Length() - 3;
  if (room <= 0 || Max <= Min) return 1;
  return 1 + int((int64_t(Value - Min) * room + (Max - Min) / 2) / (Max - Min));
}

void TScrollBar::Draw() {
  uint8_t page = uint8_t(GetColor(1)), arrows = uint8_t(GetColor(2)), ind = uint8_t(GetColor(3));
  int len = Length();
  TDrawBuffer b;
  b.MoveChar(0, '\xB1', page, len);
  b.MoveChar(0, Vertical() ? '\x1E' : '\x11', arrows, 1);
  if (len > 1) b.MoveChar(len - 1, Vertical() ? '\x1F' : '\x10', arrows, 1);
  if (len > 2) b.MoveChar(IndicatorPos(), '\xFE', ind, 1);
  if (Vertical()) {
    // The row prepared in the buffer is written turned by 90 degrees, one cell per line.
    for (int y = 0; y < len; ++y) WriteBuf(0, y, 1, 1, &b.cells[y]);
  } else {
    WriteLine(0, 0, len, 1, b);
  }
}

// Only the position along the bar counts. Points beyond either end belong to the arrow there.
int TScrollBar::PartAt(TPoint local) const {
  int pos = Vertical() ? local.Y : local.X;
  int len = Length();
  int ind = IndicatorPos();
  if (pos <= 0) return Vertical() ? sbUpArrow : sbLeftArrow;
  if (pos >= len - 1) return Vertical() ? sbDownArrow : sbRightArrow;
  if (pos == ind) return sbIndicator;
  if (pos < ind) return Vertical() ? sbPageUp : sbPageLeft;
  return Vertical() ? sbPageDown : sbPageRight;
}

int TScrollBar::ScrollStep(int part) {
  int step = (part == sbPageLeft || part == sbPageRight || part == sbPageUp || part == sbPageDown)
                 ? PgStep
                 : ArStep;
  if (part == sbLeftArrow || part == sbPageLeft || part == sbUpArrow || part == sbPageUp)
    return -step;
  return step;
}

// Tells the owner's views that the value changed; TScroller and TListViewer recognise their bars
// by the pointer.
void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int value, int min, int max, int pg_step, int ar_step) {
  // An inverted range collapses to min, which also keeps the limits for std::clamp in order.
  if (max < min) max = min;
  value = std::clamp(value, min, max);
  int old_value = Value;
  bool changed = Value != value || Min != min || Max != max;
  Value = value;
  Min = min;
  Max = max;
  PgStep = pg_step;
  ArStep = ar_step;
  if (changed) DrawView();
  // Sent after the new values are stored, so receivers can read them. A smaller range may trigger
  // it too: value 50 with a new maximum of 30 becomes 30. Setting the same value again is silent,
  // which ends the exchange between a list and its bar.
  if (old_value != Value) ScrollDraw();
}

void TScrollBar::SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
void TScrollBar::SetStep(int pg_step, int ar_step) { SetParams(Value, Min, Max, pg_step, ar_step); }
void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    // Sent before the value changes, so that a list using this bar can select itself first.
    Message(Owner, evBroadcast, cmScrollBarClicked, this);
    TPoint m = MakeLocal(event.Mouse.Where);
    int part = PartAt(m);
    if (part == sbIndicator) {
      int room = Length() - 3;
      while (MouseEvent(event, evMouseMove)) {
        TPoint u = MakeLocal(event.Mouse.Where);
        int pos = std::clamp((Vertical() ? u.Y : u.X) - 1, 0, std::max(room, 0));
        // The reverse of IndicatorPos. With 7 steps and a range of 0 to 100, step 4 gives (400 +
        // 3) / 7 = 57, which IndicatorPos draws at the same step.
        if (room > 0) SetValue(Min + int((int64_t(pos) * (Max - Min) + room / 2) / room));
      }
    } else {
      SetValue(Value + ScrollStep(part));
      while (MouseEvent(event, evMouseAuto)) {
        // Repeats while the button is held over the same part. Paging thus stops when the
        // indicator arrives under the mouse.
        if (PartAt(MakeLocal(event.Mouse.Where)) == part) SetValue(Value + ScrollStep(part));
      }
    }
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown && GetState(sfVisible)) {
    int v = Value;
    bool hit = true;
    if (Vertical()) {
      switch (event.KeyCode) {
        case kbUp:
          v -= ArStep;
          break;
        case kbDown:
          v += ArStep;
          break;
        case kbPgUp:
          v -= PgStep;
          break;
        case kbPgDn:
          v += PgStep;
          break;
        case kbCtrlPgUp:
          v = Min;
          break;
        case kbCtrlPgDn:
          v = Max;
          break;
        default:
          hit = false;
      }
    } else {
      switch (event.KeyCode) {
        case kbLeft:
          v -= ArStep;
          break;
        case kbRight:
          v += ArStep;
          break;
        case kbCtrlLeft:
          v -= PgStep;
          break;
        case kbCtrlRight:
          v += PgStep;
          break;
        case kbHome:
          v = Min;
          break;
        case kbEnd:
          v = Max;
          break;
        default:
          hit = false;
      }
    }
    // Values may lie outside the range here, because SetValue clamps them. The key counts as used
    // even if the bar was already at its end.
    if (hit) {
      SetValue(v);
      ClearEvent(event);
    }
  }
}

// --- TScroller ---

namespace {
const TPalette kScrollerPalette = "\x06\x07";
}

TScroller::TScroller(const TRect& bounds, TScrollBar* h, TScrollBar* v)
    : TView(bounds), HScrollBar(h), VScrollBar(v) {
  Options |= ofSelectable;
  // The bars report by broadcast, so the view has to listen for those.
  EventMask |= evBroadcast;
}

TScroller::TScroller(TStreamLoad tag) : TView(tag) {}

const TPalette* TScroller::GetPalette() const { return &kScrollerPalette; }

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  // The ranges of the bars depend on the view's size, so they are worked out again before drawing.
  SetLimit(Limit.X, Limit.Y);
  DrawView();
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // The test of InfoPtr itself keeps a broadcast without a sender from matching a missing bar.
  if (event.What == evBroadcast && event.Command == cmScrollBarChanged &&
      (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar) && event.InfoPtr)
    ScrollDraw();
}

void TScroller::ScrollDraw() {
  TPoint d{HScrollBar ? HScrollBar->Value : 0, VScrollBar ? VScrollBar->Value : 0};
  if (!(d == Delta)) {
    Delta = d;
    DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  if (HScrollBar) HScrollBar->SetValue(x);
  if (VScrollBar) VScrollBar->SetValue(y);
  if (!HScrollBar) Delta.X = x;
  if (!VScrollBar) Delta.Y = y;
  ScrollDraw();
}

// Sets the size of the content. The largest scroll position still fills the view: 100 columns in a
// view of 80 give a maximum of 20 and a page of 79.
void TScroller::SetLimit(int x, int y) {
  Limit = {x, y};
  if (HScrollBar)
    HScrollBar->SetParams(HScrollBar->Value, 0, std::max(0, x - Size.X), std::max(1, Size.X - 1),
                          1);
  if (VScrollBar)
    VScrollBar->SetParams(VScrollBar->Value, 0, std::max(0, y - Size.Y), std::max(1, Size.Y - 1),
                          1);
}

void TScroller::ShowSBar(TScrollBar* bar) {
  if (!bar) return;
  // The bars show only while the view is selected in an active window, so several scrollers can
  // share the same place for them.
  if (GetState(sfActive) && GetState(sfSelected))
    bar->Show();
  else
    bar->Hide();
}

void TScroller::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfActive | sfSelected)) {
    ShowSBar(HScrollBar);
    ShowSBar(VScrollBar);
  }
}

// --- TListViewer ---

namespace {
const TPalette kListViewerPalette = "\x1A\x1A\x1B\x1C\x1D";
}

TListViewer::TListViewer(const TRect& bounds, int num_cols, TScrollBar* h, TScrollBar* v)
    : TView(bounds), HScrollBar(h), VScrollBar(v), NumCols(std::max(1, num_cols)) {
  // With ofFirstClick the click that selects the list also picks an item.
  Options |= ofFirstClick | ofSelectable;
  EventMask |= evBroadcast;
  if (VScrollBar) {
    // A single column pages by one row less than its height, which keeps one item in sight: 9 for
    // 10 rows. Several columns page by the full content, 30 for three columns of 10.
    int pg = NumCols == 1 ? Size.Y - 1 : Size.Y * NumCols;
    VScrollBar->SetParams(0, 0, 0, std::max(1, pg), 1);
  }
  if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / NumCols), 1);
}

TListViewer::TListViewer(TStreamLoad tag) : TView(tag) {}

const TPalette* TListViewer::GetPalette() const { return &kListViewerPalette; }

void TListViewer::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / NumCols), HScrollBar->ArStep);
  DrawView();
}

std::string TListViewer::GetText(int, int) { return {}; }
bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int) { Message(Owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int range) {
  Range = std::max(0, range);
  // A shrinking list pulls the focus back to its last item, or to 0 when it becomes empty.
  if (Focused >= Range) Focused = std::max(0, Range - 1);
  if (VScrollBar)
    VScrollBar->SetParams(Focused, 0, std::max(0, Range - 1), VScrollBar->PgStep,
                          VScrollBar->ArStep);
  DrawView();
}

// Moves the focus and scrolls just enough to show the item. The number is not checked here;
// FocusItemNum clamps it and ignores an empty list.
void TListViewer::FocusItem(int item) {
  Focused = item;
  // Focused is stored first, because the bar answers with a broadcast and HandleEvent compares its
  // value with Focused to stop there.
  if (VScrollBar) VScrollBar->SetValue(item);
  int per_page = std::max(1, Size.Y * NumCols);
  if (item < TopItem) {
    TopItem = NumCols == 1 ? item : item - item % std::max(1, Size.Y);
  } else if (item >= TopItem + per_page) {
    // One column puts the item on the last row: with 5 rows, item 7 gives a top of 3. Several
    // columns keep the top at the start of a column: with 5 rows and 2 columns, item 12 gives 12 -
    // 2 - 5 = 5.
    TopItem = NumCols == 1 ? item - Size.Y + 1
                           : item - item % std::max(1, Size.Y) - Size.Y * (NumCols - 1);
  }
  if (TopItem < 0) TopItem = 0;
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (Range <= 0) return;
  FocusItem(std::clamp(item, 0, Range - 1));
}

void TListViewer::Draw() {
  bool active = GetState(sfSelected) && GetState(sfActive);
  uint8_t normal = uint8_t(active ? GetColor(1) : GetColor(2));
  uint8_t focused_c = uint8_t(GetColor(3));
  uint8_t selected_c = uint8_t(GetColor(4));
  uint8_t divider = uint8_t(GetColor(5));
  int col_width = Size.X / NumCols + 1;
  int indent = HScrollBar ? HScrollBar->Value : 0;
  for (int i = 0; i < Size.Y; ++i) {
    TDrawBuffer b;
    for (int j = 0; j < NumCols; ++j) {
      // Items run down a column and then continue at the top of the next one.
      int item = j * Size.Y + i + TopItem;
      int cur_col = j * col_width;
      uint8_t color = normal;
      if (active && Focused == item && Range > 0)
        color = focused_c;
      else if (item < Range && IsSelected(item))
        color = selected_c;
      b.MoveChar(cur_col, ' ', color, col_width);
      if (item < Range) {
        // Asks for extra length because the first indent characters are cut off when scrolled
        // sideways.
        std::string text = GetText(item, col_width + indent);
        std::string shown = indent < int(text.size()) ? text.substr(size_t(indent)) : std::string();
        if (int(shown.size()) > col_width - 1) shown.resize(size_t(std::max(0, col_width - 1)));
        b.MoveStr(cur_col + 1, shown, color);
      } else if (i == 0 && j == 0 && Range == 0) {
        b.MoveStr(cur_col + 1, "<empty>", uint8_t(GetColor(1)));
      }
      if (j < NumCols - 1) b.MoveChar(cur_col + col_width - 1, '\xB3', divider, 1);
    }
    WriteLine(0, i, Size.X, 1, b);
  }
  if (active && Range > 0) {
    // Finds the cell of the focused item, if it is in sight, by reversing the column and row
    // calculation.
    int rel = Focused - TopItem;
    if (rel >= 0 && rel < Size.Y * NumCols)
      SetCursor((rel / std::max(1, Size.Y)) * col_width + 1, rel % std::max(1, Size.Y));
  }
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evMouseDown) {
    int col_width = Size.X / NumCols + 1;
    // Uses the same column width and order as Draw, so a click finds the item shown there.
    auto item_at = [&](TPoint m) { return TopItem + (m.X / col_width) * Size.Y + m.Y; };
    // A press below the last item moves no focus, and a double click there selects nothing.
    bool on_item = item_at(MakeLocal(event.Mouse.Where)) < Range;
    if (on_item) FocusItemNum(item_at(MakeLocal(event.Mouse.Where)));
    // Held down, the focus follows the mouse, and scrolls while it is beyond the list.
    TEvent e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      TPoint m = MakeLocal(e.Mouse.Where);
      if (GetExtent().Contains(m)) {
        int item = item_at(m);
        if (item < Range && item != Focused) FocusItemNum(item);
      } else if (e.What == evMouseAuto && Range > 0) {
        // Above or below the list the focus moves by one item for each repeat. To the side it
        // moves by a whole column, and only if there are several.
        int step = 0;
        if (m.Y < 0)
          step = -1;
        else if (m.Y >= Size.Y)
          step = 1;
        else if (NumCols > 1)
          step = m.X < 0 ? -Size.Y : Size.Y;
        if (step) FocusItemNum(std::clamp(Focused + step, 0, Range - 1));
      }
    }
    if (on_item && event.Mouse.Double) SelectItem(Focused);
    ClearEvent(event);
    return;
  }
  if (event.What == evKeyDown) {
    if (event.CharCode == ' ' && Range > 0) {
      SelectItem(Focused);
      ClearEvent(event);
      return;
    }
    int n = Focused;
    int page = std::max(1, Size.Y * NumCols);
    switch (event.KeyCode) {
      case kbUp:
        n -= 1;
        break;
      case kbDown:
        n += 1;
        break;
      case kbRight:
        // In a single column the left and right keys are left unconsumed, so that a horizontal bar
        // handling keys afterwards can use them.
        if (NumCols > 1)
          n += Size.Y;
        else
          return;
        break;
      case kbLeft:
        if (NumCols > 1)
          n -= Size.Y;
        else
          return;
        break;
      case kbPgDn:
        n += page;
        break;
      case kbPgUp:
        n -= page;
        break;
      // Home and End go to the first and last item in sight; the Ctrl page keys go to the ends of
      // the list. FocusItemNum corrects any number out of range.
      case kbHome:
        n = TopItem;
        break;
      case kbEnd:
        n = TopItem + page - 1;
        break;
      case kbCtrlPgDn:
        n = Range - 1;
        break;
      case kbCtrlPgUp:
        n = 0;
        break;
      default:
        return;
    }
    FocusItemNum(n);
    ClearEvent(event);
    return;
  }
  if (event.What == evBroadcast) {
    if (!(Options & ofSelectable)) return;
    if (event.Command == cmScrollBarClicked && event.InfoPtr &&
        (event.InfoPtr == HScrollBar || event.InfoPtr == VScrollBar)) {
      Select();
    } else if (event.Command == cmScrollBarChanged && event.InfoPtr) {
      if (event.InfoPtr == VScrollBar) {
        // Needed to end the round trip, since FocusItem sets the bar and the bar broadcasts in
        // return.
        if (VScrollBar->Value != Focused) FocusItemNum(VScrollBar->Value);
      } else if (event.InfoPtr == HScrollBar) {
        DrawView();
      }
    }
  }
}

void TListViewer::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfSelected | sfActive)) {
    auto show = [&](TScrollBar* bar) {
      if (!bar) return;
      // Unlike TScroller, a list shows its bars whenever its window is active, selected or not.
      if (GetState(sfActive))
        bar->Show();
      else
        bar->Hide();
    };
    show(HScrollBar);
    show(VScrollBar);
    DrawView();
  }
}

// --- TWindow ---

namespace {
// Window palettes into the application palette: passive frame, active frame,
// frame icons, scroll bar page, scroll bar controls, scroller normal,
// scroller selected, reserved.
const TPalette kBlueWindowPalette = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
const TPalette kCyanWindowPalette = "\x10\x11\x12\x13\x14\x15\x16\x17";
const TPalette kGrayWindowPalette = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view title, int number)
    : TGroup(bounds), Number(number), Title(title) {
  State |= sfShadow;
  Options |= ofSelectable | ofTopSelect;
  GrowMode = gfGrowAll | gfGrowRel;
  // Called from the constructor, so this class's InitFrame runs even if a derived class has its
  // own.
  InitFrame();
  // Inserted first, so views inserted later lie in front of the frame and get the mouse before it.
  if (Frame) Insert(Frame);
  ZoomRect = GetBounds();
}

TWindow::TWindow(TStreamLoad tag) : TGroup(tag) {}

void TWindow::InitFrame() { Frame = new TFrame(GetExtent()); }

const TPalette* TWindow::GetPalette() const {
  switch (Palette) {
    case wpCyanWindow:
      return &kCyanWindowPalette;
    case wpGrayWindow:
      return &kGrayWindowPalette;
    default:
      return &kBlueWindowPalette;
  }
}

std::string TWindow::GetTitle(int max_size) {
  if (max_size < 0) max_size = 0;
  return Title.size() > size_t(max_size) ? Title.substr(0, size_t(max_size)) : Title;
}

// Closes only if every subview agrees. Free parks the window while a loop or dispatch runs, so a
// handler of this window may call this and still return.
void TWindow::Close() {
  if (Valid(cmClose)) Free();
}

// Switches between full size and the bounds saved before. Having the largest allowed size counts
// as zoomed, even if the window was dragged to it.
void TWindow::Zoom() {
  TPoint mn, mx;
  SizeLimits(mn, mx);
  if (!(Size == mx)) {
    ZoomRect = GetBounds();
    TRect r(0, 0, mx.X, mx.Y);
    Locate(r);
  } else {
    TRect r = ZoomRect;
    Locate(r);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  min = MinWinSize;
}

void TWindow::SetState(uint16_t a_state, bool enable) {
  TGroup::SetState(a_state, enable);
  if (a_state & sfSelected) {
    // Selecting a window also activates it. The nested call carries only sfActive, so it does not
    // come back to this block.
    SetState(sfActive, enable);
    TCommandSet window_commands;
    window_commands.Enable(cmNext);
    window_commands.Enable(cmPrev);
    if (Flags & (wfGrow | wfMove)) window_commands.Enable(cmResize);
    if (Flags & wfClose) window_commands.Enable(cmClose);
    if (Flags & wfZoom) window_commands.Enable(cmZoom);
    // SetCurrent normally deselects the old window before it selects the new one, so commands that
    // both support end up enabled.
    if (enable)
      EnableCommands(window_commands);
    else
      DisableCommands(window_commands);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  // The subviews go first; the window handles only what they leave.
  TGroup::HandleEvent(event);
  if (event.What == evCommand) {
    switch (event.Command) {
      case cmResize:
        if (Flags & (wfMove | wfGrow)) {
          TPoint mn, mx;
          SizeLimits(mn, mx);
          TRect limits = Owner ? Owner->GetExtent() : TRect(0, 0, 80, 25);
          uint8_t mode = DragMode;
          if (Flags & wfMove) mode |= dmDragMove;
          if (Flags & wfGrow) mode |= dmDragGrow;
          DragView(event, mode, limits, mn, mx);
          ClearEvent(event);
        }
        break;
      case cmClose:
        // Without a sender the command is meant for whichever window receives it, otherwise for
        // the one named.
        if ((Flags & wfClose) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          ClearEvent(event);
          if (!(State & sfModal)) {
            Close();
          } else {
            // A modal window is still inside its Execute, so it is asked to cancel instead of
            // being freed.
            PutEvent(CommandEvent(cmCancel));
          }
        }
        break;
      case cmZoom:
        if ((Flags & wfZoom) && (event.InfoPtr == nullptr || event.InfoPtr == this)) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.What == evKeyDown) {
    if (event.KeyCode == kbTab) {
      // False walks the list from front to back towards the front, the order in which views were
      // inserted, and Shift+Tab goes the other way.
      FocusNext(false);
      ClearEvent(event);
    } else if (event.KeyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  } else if (event.What == evBroadcast && event.Command == cmSelectWindowNum &&
             event.InfoInt == Number && Number != 0 && (Options & ofSelectable)) {
    // Reached only with a number other than 0, so windows without a number cannot be picked this
    // way.
    Select();
    ClearEvent(event);
  }
}

// Creates a bar on the window's border, which the window then owns. In a window 40 wide and 10
// high, a vertical bar takes column 39 of rows 1 to 8 and a horizontal one columns 2 to 37 of row
// 9.
TScrollBar* TWindow::StandardScrollBar(uint16_t options) {
  TRect r = GetExtent();
  if (options & sbVertical)
    r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
  else
    r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
  auto* bar = new TScrollBar(r);
  Insert(bar);
  // Lets the bar see the keys that the current view did not use, without needing the focus itself.
  if (options & sbHandleKeyboard) bar->Options |= ofPostProcess;
  return bar;
}
