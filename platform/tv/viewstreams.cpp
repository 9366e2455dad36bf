// Load and Store of the views and their registrations. The byte layout is
// described in STREAMS.md; every count and length read is checked against
// what the stream still holds, so damaged data end in a stream error.
#include <algorithm>

#include "app.h"
#include "dialogs.h"
#include "menus.h"
#include "tvinternal.h"
#include "views.h"

using namespace tv_internal;

namespace {

// Links to sibling views read before the siblings exist; resolved when the
// owner's sub-views are all loaded.
struct Fixup {
  // The view whose Load asked for the link. It is compared by address with the loaded views before
  // slot is written, because slot points into this object.
  TView* holder;
  TView** slot;
  // 1-based position in insertion order. Index 0 means no link and is not recorded as a fixup.
  int index;
};
// One group's load in progress. It lives on the stack of TGroup::Load, so it must leave Contexts()
// before that call returns.
struct LoadContext {
  std::vector<TView*> loaded;  // insertion order
  std::vector<Fixup> fixups;
};
// A stack, because a group can hold groups: back() belongs to the innermost group still reading
// its sub-views.
std::vector<LoadContext*>& Contexts() {
  static std::vector<LoadContext*> contexts;
  return contexts;
}

// States that belong to the running screen, not to stored data.
constexpr uint16_t kTransientStates = sfModal | sfFocused | sfActive | sfDragging | sfExposed;

bool Enough(TStream& s, int64_t bytes) {
  int32_t rest = s.Remaining();
  // A negative Remaining() passes whatever the size asked for. Otherwise the bytes must fit: 20
  // wanted with 20 left passes, with 19 left it fails.
  return Check(s, s.Status == stOk && (rest < 0 || bytes <= rest));
}

int32_t ReadLongClamped(TStream& s, int32_t lo, int32_t hi) {
  int32_t v = s.ReadLong();
  if (v < lo || v > hi) {
    Check(s, false);
    return lo;
  }
  return v;
}

void WriteMenu(TStream& s, TMenu* m, int depth);
TMenu* ReadMenu(TStream& s, int depth);

// The top menu has depth 0, so submenus nest down to depth 8. Writer and reader must share this
// limit.
constexpr int kMaxMenuDepth = 8;

// Each item is preceded by a byte 1 and the list ends with a byte 0, so no count is stored. A null
// menu writes just the end byte and default index 0, and reads back as an empty menu.
void WriteMenu(TStream& s, TMenu* m, int depth) {
  int default_index = 0, i = 0;
  for (TMenuItem* p = m ? m->Items : nullptr; p; p = p->Next) {
    ++i;
    if (p == m->Default) default_index = i;
    s.WriteByte(1);
    s.WriteString(p->Name);
    s.WriteWord(p->Command);
    s.WriteByte(p->Disabled ? 1 : 0);
    s.WriteWord(p->KeyCode);
    s.WriteWord(p->HelpCtx);
    // At depth 8 a submenu is left out and its item is written as kind 0, since ReadMenu refuses
    // kind 1 at that depth.
    if (p->SubMenu && depth < kMaxMenuDepth) {
      s.WriteByte(1);
      WriteMenu(s, p->SubMenu, depth + 1);
    } else {
      s.WriteByte(0);
      s.WriteString(p->Param);
    }
  }
  s.WriteByte(0);
  s.WriteWord(uint16_t(default_index));
}

// Returns a menu even when the stream fails, holding the items read so far; the caller owns it.
// Callers must look at the stream status to tell a complete menu from a partial one.
TMenu* ReadMenu(TStream& s, int depth) {
  auto* m = new TMenu;
  // Points at the link to fill next, which keeps the stored order without a special case for the
  // first item.
  TMenuItem** tail = &m->Items;
  std::vector<TMenuItem*> items;
  for (;;) {
    uint8_t more = s.ReadByte();
    if (s.Status != stOk || more == 0) break;
    // The smallest item takes 9 bytes: 8 for the fixed fields and the kind byte, and at least one
    // for Name.
    if (more != 1 || !Enough(s, 9)) break;
    // The item is linked in before its fields are read, so a break further down leaves it
    // reachable from m.
    auto* p = new TMenuItem;
    *tail = p;
    tail = &p->Next;
    items.push_back(p);
    p->Name = s.ReadString();
    p->Command = s.ReadWord();
    p->Disabled = s.ReadByte() != 0;
    p->KeyCode = s.ReadWord();
    p->HelpCtx = s.ReadWord();
    uint8_t kind = s.ReadByte();
    if (kind == 1) {
      if (!Check(s, depth < kMaxMenuDepth)) break;
      p->SubMenu = ReadMenu(s, depth + 1);
    } else if (kind == 0) {
      p->Param = s.ReadString();
    } else {
      Check(s, false);
      break;
    }
  }
  uint16_t d = s.ReadWord();
  // The index is 1-based: 2 picks items[1]. With 0 or an index past the end, the first item
  // becomes the default.
  if (d >= 1 && d <= items.size())
    m->Default = items[d - 1];
  else
    m->Default = m->Items;
  return m;
}

}  // namespace

// --- Peer links ---

void TView::PutPeerViewPtr(TStream& s, TView* p) {
  // Only siblings can be stored as peers. A null link, a view without owner or a target in another
  // group is written as 0.
  int index = (Owner && p && p->Owner == Owner) ? Owner->IndexOf(p) : 0;
  s.WriteWord(uint16_t(index));
}

void TView::GetPeerViewPtr(TStream& s, TView** p) {
  uint16_t index = s.ReadWord();
  *p = nullptr;
  // The link stays null here even for a good index, because the sibling may come later in the
  // stream. The Load that called this must not use it yet.
  if (index == 0 || s.Status != stOk || Contexts().empty()) return;
  // p must stay valid until the owning group finishes loading, so it has to point into this view,
  // not at a local variable.
  Contexts().back()->fixups.push_back({this, p, index});
}

void TGroup::PutSubViewPtr(TStream& s, TView* p) {
  s.WriteWord(uint16_t(p && p->Owner == this ? IndexOf(p) : 0));
}

void TGroup::GetSubViewPtr(TStream& s, TView** p) {
  uint16_t index = s.ReadWord();
  *p = (s.Status == stOk) ? At(index) : nullptr;
  // Index 0 is a valid "none"; any other index without a sub-view means damaged data.
  if (index != 0 && !*p) Check(s, false);
}

// --- TView ---

void TView::Load(TStream& s) {
  if (!Enough(s, 20)) return;
  Origin.X = s.ReadInteger();
  Origin.Y = s.ReadInteger();
  Size.X = s.ReadInteger();
  Size.Y = s.ReadInteger();
  Cursor.X = s.ReadInteger();
  Cursor.Y = s.ReadInteger();
  GrowMode = s.ReadByte();
  DragMode = s.ReadByte();
  HelpCtx = s.ReadWord();
  // Masked on reading as well as in Store, so stored data cannot bring up a view as modal or
  // focused. For example 0x0831 becomes 0x0021: visible and selected stay, active and exposed go.
  State = uint16_t(s.ReadWord() & ~kTransientStates);
  Options = s.ReadWord();
  EventMask = s.ReadWord();
  // A zero size is accepted. A rejected size stays in the fields; only the failed check reports
  // it.
  if (Size.X < 0 || Size.Y < 0 || Size.X > 1000 || Size.Y > 1000) Check(s, false);
}

void TView::Store(TStream& s) {
  // Geometry is kept in 16 bits, so values outside -32768..32767 do not survive storing.
  s.WriteInteger(int16_t(Origin.X));
  s.WriteInteger(int16_t(Origin.Y));
  s.WriteInteger(int16_t(Size.X));
  s.WriteInteger(int16_t(Size.Y));
  s.WriteInteger(int16_t(Cursor.X));
  s.WriteInteger(int16_t(Cursor.Y));
  s.WriteByte(GrowMode);
  s.WriteByte(DragMode);
  s.WriteWord(HelpCtx);
  s.WriteWord(uint16_t(State & ~kTransientStates));
  s.WriteWord(Options);
  s.WriteWord(EventMask);
}

// --- TGroup ---

void TGroup::Load(TStream& s) {
  TView::Load(s);
  uint16_t count = s.ReadWord();
  // Every sub-view takes at least its type word and the view fields.
  if (!Enough(s, int64_t(count) * 22)) return;
  LoadContext ctx;
  // From here to pop_back the loop leaves by break, not return; otherwise Contexts() would keep a
  // pointer to a dead local.
  Contexts().push_back(&ctx);
  for (int i = 0; i < count; ++i) {
    // Get runs the sub-view's own Load, which may add fixups to ctx or, for a nested group, push a
    // context of its own.
    TObject* o = s.Get();
    if (!o) {
      Check(s, false);
      break;
    }
    auto* v = dynamic_cast<TView*>(o);
    if (!v) {
      // No group has taken this object yet, so it has to be freed here.
      o->Free();
      Check(s, false);
      break;
    }
    // Loaded in insertion order: each goes in front of the ones before.
    subviews_.insert(subviews_.begin(), v);
    // Set only after the sub-view's Load has returned, so no Load may rely on Owner.
    v->Owner = this;
    ctx.loaded.push_back(v);
  }
  Contexts().pop_back();
  for (const Fixup& f : ctx.fixups) {
    // A view whose load failed never reached loaded and may be gone, so its slot must not be
    // written. This test compares pointers without following them.
    if (std::find(ctx.loaded.begin(), ctx.loaded.end(), f.holder) == ctx.loaded.end()) continue;
    if (f.index >= 1 && f.index <= int(ctx.loaded.size()))
      *f.slot = ctx.loaded[size_t(f.index - 1)];
    else
      Check(s, false);
  }
  // Sub-views read before an error stay in the group, which owns them.
  if (s.Status != stOk) return;
  // Assigned directly, without SetCurrent, so no selection change runs here; the sub-view's
  // sfSelected bit came with its own State.
  GetSubViewPtr(s, &Current);
}

void TGroup::Store(TStream& s) {
  TView::Store(s);
  s.WriteWord(uint16_t(subviews_.size()));
  // Back to front is insertion order, which the stored indices count in. With subviews_ {C, B, A}
  // the stream gets A, B, C, and Load, putting each in front, rebuilds {C, B, A}.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) s.Put(*it);
  PutSubViewPtr(s, Current);
}

// --- TScrollBar, TScroller, TListViewer ---

void TScrollBar::Load(TStream& s) {
  TView::Load(s);
  if (!Enough(s, 20)) return;
  Value = s.ReadLong();
  Min = s.ReadLong();
  Max = s.ReadLong();
  PgStep = s.ReadLong();
  ArStep = s.ReadLong();
  // Must come before the clamp, which is undefined when Min is above Max. Min 5, Max 3, Value 9
  // ends as Max 5, Value 5.
  if (Max < Min) Max = Min;
  Value = std::clamp(Value, Min, Max);
}

void TScrollBar::Store(TStream& s) {
  TView::Store(s);
  s.WriteLong(Value);
  s.WriteLong(Min);
  s.WriteLong(Max);
  s.WriteLong(PgStep);
  s.WriteLong(ArStep);
}

void TScroller::Load(TStream& s) {
  TView::Load(s);
  // Both bars are still null for the rest of this Load; the owning group fills them in when its
  // sub-views are complete.
  GetPeerViewPtr(s, reinterpret_cast<TView**>(&HScrollBar));
  GetPeerViewPtr(s, reinterpret_cast<TView**>(&VScrollBar));
  if (!Enough(s, 16)) return;
  Delta.X = s.ReadLong();
  Delta.Y = s.ReadLong();
  Limit.X = s.ReadLong();
  Limit.Y = s.ReadLong();
}

void TScroller::Store(TStream& s) {
  TView::Store(s);
  PutPeerViewPtr(s, HScrollBar);
  PutPeerViewPtr(s, VScrollBar);
  s.WriteLong(Delta.X);
  s.WriteLong(Delta.Y);
  s.WriteLong(Limit.X);
  s.WriteLong(Limit.Y);
}

void TListViewer::Load(TStream& s) {
  TView::Load(s);
  GetPeerViewPtr(s, reinterpret_cast<TView**>(&HScrollBar));
  GetPeerViewPtr(s, reinterpret_cast<TView**>(&VScrollBar));
  if (!Enough(s, 16)) return;
  NumCols = ReadLongClamped(s, 1, 100);
  // The upper bound is the largest int, so this and the next two reads reject only negative
  // values.
  TopItem = ReadLongClamped(s, 0, 0x7FFFFFFF);
  Focused = ReadLongClamped(s, 0, 0x7FFFFFFF);
  Range = ReadLongClamped(s, 0, 0x7FFFFFFF);
}

void TListViewer::Store(TStream& s) {
  TView::Store(s);
  PutPeerViewPtr(s, HScrollBar);
  PutPeerViewPtr(s, VScrollBar);
  s.WriteLong(NumCols);
  s.WriteLong(TopItem);
  s.WriteLong(Focused);
  s.WriteLong(Range);
}

// The scroll bars found by peer links must be scroll bars.
namespace {
// A peer link is stored as a bare position, so damaged data can name a sibling of any type. Runs
// after TGroup::Load has resolved the links, and drops a wrong one to null without failing the
// load.
template <typename T>
void CheckBars(TStream& s, T* v) {
  if (s.Status != stOk) return;
  if (v->HScrollBar && !dynamic_cast<TScrollBar*>(static_cast<TView*>(v->HScrollBar)))
    v->HScrollBar = nullptr;
  if (v->VScrollBar && !dynamic_cast<TScrollBar*>(static_cast<TView*>(v->VScrollBar)))
    v->VScrollBar = nullptr;
}
}  // namespace

// --- TWindow ---

void TWindow::Load(TStream& s) {
  TGroup::Load(s);
  // Flags, ZoomRect, Number with Palette, and the frame index; the title's length is not known
  // yet.
  if (!Enough(s, 1 + 8 + 4 + 2)) return;
  Flags = s.ReadByte();
  ZoomRect.A.X = s.ReadInteger();
  ZoomRect.A.Y = s.ReadInteger();
  ZoomRect.B.X = s.ReadInteger();
  ZoomRect.B.Y = s.ReadInteger();
  Number = s.ReadInteger();
  Palette = s.ReadInteger();
  TView* frame = nullptr;
  GetSubViewPtr(s, &frame);
  Frame = dynamic_cast<TFrame*>(frame);
  // A window without a frame is valid, but an index that leads to another kind of view is an
  // error.
  if (frame && !Frame) Check(s, false);
  Title = s.ReadString();
  // Peer links of sub-views that must be scroll bars.
  for (TView* v : SubViews()) {
    if (auto* sc = dynamic_cast<TScroller*>(v)) CheckBars(s, sc);
    if (auto* lv = dynamic_cast<TListViewer*>(v)) CheckBars(s, lv);
  }
}

void TWindow::Store(TStream& s) {
  TGroup::Store(s);
  s.WriteByte(Flags);
  s.WriteInteger(int16_t(ZoomRect.A.X));
  s.WriteInteger(int16_t(ZoomRect.A.Y));
  s.WriteInteger(int16_t(ZoomRect.B.X));
  s.WriteInteger(int16_t(ZoomRect.B.Y));
  s.WriteInteger(int16_t(Number));
  s.WriteInteger(int16_t(Palette));
  PutSubViewPtr(s, Frame);
  s.WriteString(Title);
}

// --- Controls ---

void TButton::Load(TStream& s) {
  TView::Load(s);
  Title = s.ReadString();
  Command = s.ReadWord();
  Flags = s.ReadByte();
  AmDefault = s.ReadByte() != 0;
  // The stored state may not match the command set in force now. The bit is only added here, so a
  // button stored as disabled stays disabled.
  if (s.Status == stOk && !CommandEnabled(Command)) State |= sfDisabled;
}

void TButton::Store(TStream& s) {
  TView::Store(s);
  s.WriteString(Title);
  s.WriteWord(Command);
  s.WriteByte(Flags);
  s.WriteByte(AmDefault ? 1 : 0);
}

void TStaticText::Load(TStream& s) {
  TView::Load(s);
  Text = ReadLongString(s);
}

void TStaticText::Store(TStream& s) {
  TView::Store(s);
  WriteLongString(s, Text);
}

void TLabel::Load(TStream& s) {
  TStaticText::Load(s);
  GetPeerViewPtr(s, &Link);
  // Not part of the stored data, so a loaded label starts unlit.
  Light = false;
}

void TLabel::Store(TStream& s) {
  TStaticText::Store(s);
  PutPeerViewPtr(s, Link);
}

void TInputLine::Load(TStream& s) {
  TView::Load(s);
  if (!Enough(s, 10)) return;
  uint16_t max_len = s.ReadWord();
  // Data[0] holds the text length in a single byte, so no longer text can be represented.
  if (!Check(s, max_len <= 255)) return;
  MaxLen = max_len;
  int cur = s.ReadInteger(), first = s.ReadInteger(), sel_start = s.ReadInteger(),
      sel_end = s.ReadInteger();
  if (!Enough(s, int64_t(MaxLen) + 1)) return;
  // One length byte plus MaxLen characters; sized before Read, which writes straight into the
  // buffer.
  Data.assign(size_t(MaxLen) + 1, 0);
  s.Read(Data.data(), uint32_t(MaxLen + 1));
  if (s.Status != stOk) return;
  // Keeps the length within the buffer: with MaxLen 10, a stored length of 200 becomes 10. The
  // positions below are then limited by this corrected length.
  if (Data[0] > MaxLen) Data[0] = uint8_t(MaxLen);
  int len = Data[0];
  CurPos = std::clamp(cur, 0, len);
  FirstPos = std::clamp(first, 0, len);
  SelStart = std::clamp(sel_start, 0, len);
  // Uses the SelStart already clamped as its lower bound. With length 5, a stored selection 7..2
  // becomes the empty 5..5.
  SelEnd = std::clamp(sel_end, SelStart, len);
}

void TInputLine::Store(TStream& s) {
  TView::Store(s);
  s.WriteWord(uint16_t(MaxLen));
  s.WriteInteger(int16_t(CurPos));
  s.WriteInteger(int16_t(FirstPos));
  s.WriteInteger(int16_t(SelStart));
  s.WriteInteger(int16_t(SelEnd));
  // Writes the whole buffer whatever the text length, since Load expects exactly MaxLen + 1 bytes.
  s.Write(Data.data(), uint32_t(MaxLen + 1));
}

void TCluster::Load(TStream& s) {
  TView::Load(s);
  if (!Enough(s, 6)) return;
  Value = s.ReadWord();
  Sel = s.ReadInteger();
  uint16_t n = s.ReadWord();
  // Each string takes at least one byte, so a count above the bytes left is refused before the
  // loop.
  if (!Enough(s, n)) return;
  Strings.clear();
  for (int i = 0; i < n && s.Status == stOk; ++i) Strings.push_back(s.ReadString());
  // Sel 0 is accepted even with no strings; with three strings, a stored 3 falls back to 0.
  if (Sel < 0 || Sel >= int(std::max<size_t>(Strings.size(), 1))) Sel = 0;
}

void TCluster::Store(TStream& s) {
  TView::Store(s);
  s.WriteWord(Value);
  s.WriteInteger(int16_t(Sel));
  s.WriteWord(uint16_t(Strings.size()));
  for (const std::string& t : Strings) s.WriteString(t);
}

void TListBox::Load(TStream& s) {
  TListViewer::Load(s);
  TObject* o = s.Get();
  List = dynamic_cast<TCollection*>(o);
  if (o && !List) {
    o->Free();
    Check(s, false);
  }
  // The list was created by the stream for this box alone, so Done has to free it.
  OwnsList = List != nullptr;
  // The list's real count replaces the Range read by TListViewer::Load, so the two cannot
  // disagree.
  if (s.Status == stOk) Range = List ? List->Count : 0;
  // With Range 3, a stored focus of 5 becomes 2; an empty list gives 0.
  if (Focused >= Range) Focused = std::max(0, Range - 1);
}

void TListBox::Store(TStream& s) {
  TListViewer::Store(s);
  s.Put(List);
}

void TListBox::Done() {
  if (OwnsList && List) List->Free();
  // Cleared so that a second Done does not free the list again.
  List = nullptr;
  OwnsList = false;
  TListViewer::Done();
}

void TSortedListBox::Load(TStream& s) {
  TListBox::Load(s);
  SearchPos = -1;
}

// --- Desktop ---

void TBackground::Load(TStream& s) {
  TView::Load(s);
  Pattern = char(s.ReadByte());
}

void TBackground::Store(TStream& s) {
  TView::Store(s);
  s.WriteByte(uint8_t(Pattern));
}

void TDesktop::Load(TStream& s) {
  TGroup::Load(s);
  TView* bg = nullptr;
  GetSubViewPtr(s, &bg);
  // A sub-view of another type just leaves Background null; unlike a window's frame, it does not
  // fail the load.
  Background = dynamic_cast<TBackground*>(bg);
}

void TDesktop::Store(TStream& s) {
  TGroup::Store(s);
  PutSubViewPtr(s, Background);
}

// --- Menus and status line ---

void TMenuView::Load(TStream& s) {
  TView::Load(s);
  if (s.Status != stOk) return;
  Menu = ReadMenu(s, 0);
  // ReadMenu allocated the whole tree for this view, so the view is marked as its owner, even if
  // reading stopped early.
  owns_menu_ = true;
}

void TMenuView::Store(TStream& s) {
  TView::Store(s);
  WriteMenu(s, Menu, 0);
}

void TStatusLine::Load(TStream& s) {
  TView::Load(s);
  uint16_t n = s.ReadWord();
  // Each definition takes at least 6 bytes: Min, Max and its item count.
  if (!Enough(s, int64_t(n) * 6)) return;
  TStatusDef** tail = &Defs;
  for (int i = 0; i < n && s.Status == stOk; ++i) {
    auto* d = new TStatusDef;
    *tail = d;
    tail = &d->Next;
    d->Min = s.ReadWord();
    d->Max = s.ReadWord();
    uint16_t k = s.ReadWord();
    // An item needs two words and at least one byte of text. On failure the definition stays
    // linked, without items.
    if (!Enough(s, int64_t(k) * 5)) break;
    TStatusItem** it = &d->Items;
    for (int j = 0; j < k && s.Status == stOk; ++j) {
      auto* p = new TStatusItem;
      *it = p;
      it = &p->Next;
      p->Text = s.ReadString();
      p->KeyCode = s.ReadWord();
      p->Command = s.ReadWord();
    }
  }
  // Also reached when a loop stopped early, so it has to cope with a partly read list.
  FindItems();
}

void TStatusLine::Store(TStream& s) {
  TView::Store(s);
  uint16_t n = 0;
  // The linked lists carry no length, so they are walked once to count, because Load needs the
  // number first.
  for (TStatusDef* d = Defs; d; d = d->Next) ++n;
  s.WriteWord(n);
  for (TStatusDef* d = Defs; d; d = d->Next) {
    s.WriteWord(d->Min);
    s.WriteWord(d->Max);
    uint16_t k = 0;
    for (TStatusItem* p = d->Items; p; p = p->Next) ++k;
    s.WriteWord(k);
    for (TStatusItem* p = d->Items; p; p = p->Next) {
      s.WriteString(p->Text);
      s.WriteWord(p->KeyCode);
      s.WriteWord(p->Command);
    }
  }
}

// --- Registrations ---

void RegisterViews() {
  // The number ties stored data to a type, so changing one makes streams already written
  // unreadable. Types must be registered before a stream holding them is loaded.
  RegisterType(MakeStreamRec<TView>(otView));
  RegisterType(MakeStreamRec<TFrame>(otFrame));
  RegisterType(MakeStreamRec<TScrollBar>(otScrollBar));
  RegisterType(MakeStreamRec<TScroller>(otScroller));
  RegisterType(MakeStreamRec<TListViewer>(otListViewer));
  RegisterType(MakeStreamRec<TGroup>(otGroup));
  RegisterType(MakeStreamRec<TWindow>(otWindow));
}

// Does not register the basic views, so a dialog stored with a TFrame or TScrollBar inside needs
// RegisterViews too.
void RegisterDialogs() {
  RegisterType(MakeStreamRec<TDialog>(otDialog));
  RegisterType(MakeStreamRec<TInputLine>(otInputLine));
  RegisterType(MakeStreamRec<TButton>(otButton));
  RegisterType(MakeStreamRec<TCluster>(otCluster));
  RegisterType(MakeStreamRec<TRadioButtons>(otRadioButtons));
  RegisterType(MakeStreamRec<TCheckBoxes>(otCheckBoxes));
  RegisterType(MakeStreamRec<TListBox>(otListBox));
  RegisterType(MakeStreamRec<TStaticText>(otStaticText));
  RegisterType(MakeStreamRec<TLabel>(otLabel));
  RegisterType(MakeStreamRec<TSortedListBox>(otSortedListBox));
}

void RegisterMenus() {
  RegisterType(MakeStreamRec<TMenuBar>(otMenuBar));
  RegisterType(MakeStreamRec<TMenuBox>(otMenuBox));
  RegisterType(MakeStreamRec<TStatusLine>(otStatusLine));
}

// A desktop stored with windows on it also needs the registrations of those windows and their
// sub-views.
void RegisterApp() {
  RegisterType(MakeStreamRec<TBackground>(otBackground));
  RegisterType(MakeStreamRec<TDesktop>(otDesktop));
}
