/*
 * Runs the pull-down menus and the status line. A press, Alt letter, F10 or cmMenu reaches
 * HandleEvent of the bar, which has its owner run it through ExecView; Execute then enters
 * RunMenu, whose loop passes events to a MenuRun. A submenu is a new box run by a nested ExecView,
 * and its outcome travels back as the return value: 0 for no choice, a Left or Right marker, or a
 * command. HandleEvent queues a chosen command only after the boxes have closed. Menus and status
 * definitions are linked lists on the heap, freed by the bar and the status line that show them.
 */
#include "menus.h"

#include <algorithm>

#include "tvinternal.h"

namespace {
// Results passed from a submenu box to the menu that opened it.
constexpr uint16_t kMenuLeft = 0xFFF1;
// Both markers share the uint16_t result with real commands, so no menu item may use these two
// values as its command.
constexpr uint16_t kMenuRight = 0xFFF2;

// Menu palette into the application palette: normal, disabled, hot,
// selected, selected disabled, selected hot.
const TPalette kMenuPalette = "\x02\x03\x04\x05\x06\x07";

// An empty name is what marks a separator line; it can be neither selected nor clicked.
bool IsLine(const TMenuItem* p) { return p->Name.empty(); }
bool ItemDisabled(const TMenuItem* p) {
  // An item with a submenu depends only on its own flag, because its Command is not used.
  return p->Disabled || (!p->SubMenu && !TView::CommandEnabled(p->Command));
}
}  // namespace

// Takes the rest of the list as next, so nested calls build a menu from its last item forwards.
// DisposeMenu frees the items.
TMenuItem* NewItem(std::string_view name, std::string_view param, uint16_t key_code,
                   uint16_t command, uint16_t help_ctx, TMenuItem* next) {
  auto* p = new TMenuItem;
  p->Next = next;
  p->Name = std::string(name);
  p->Param = std::string(param);
  p->KeyCode = key_code;
  p->Command = command;
  p->HelpCtx = help_ctx;
  return p;
}

// The item takes over sub_menu, which DisposeMenu frees along with it; one submenu must not hang
// under two items.
TMenuItem* NewSubMenu(std::string_view name, uint16_t help_ctx, TMenu* sub_menu, TMenuItem* next) {
  auto* p = new TMenuItem;
  p->Next = next;
  p->Name = std::string(name);
  p->HelpCtx = help_ctx;
  p->SubMenu = sub_menu;
  return p;
}

TMenuItem* NewLine(TMenuItem* next) {
  auto* p = new TMenuItem;
  p->Next = next;
  return p;
}

TMenu* NewMenu(TMenuItem* items) {
  auto* m = new TMenu;
  m->Items = items;
  m->Default = items;
  return m;
}

void DisposeMenu(TMenu* menu) {
  if (!menu) return;
  TMenuItem* p = menu->Items;
  while (p) {
    TMenuItem* next = p->Next;
    // Submenus go before the item that holds them; the null SubMenu of a plain item returns at
    // once.
    DisposeMenu(p->SubMenu);
    delete p;
    p = next;
  }
  delete menu;
}

// --- TMenuView ---

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TView(bounds), ParentMenu(parent), Menu(menu) {
  EventMask |= evBroadcast;
}

TMenuView::TMenuView(TStreamLoad tag) : TView(tag) { EventMask |= evBroadcast; }

const TPalette* TMenuView::GetPalette() const { return &kMenuPalette; }

// Looks from this menu up through its parents for a current item with a help context, and falls
// back to the view's own.
uint16_t TMenuView::GetHelpCtx() {
  TMenuView* m = this;
  while (m && !(m->Current && m->Current->HelpCtx != hcNoContext)) m = m->ParentMenu;
  return m ? m->Current->HelpCtx : HelpCtx;
}

TMenuItem* TMenuView::FindItem(char ch) {
  ch = UpCaseAscii(ch);
  // A key without a character must not match an item, so 0 is refused.
  if (!Menu || ch == 0) return nullptr;
  for (TMenuItem* p = Menu->Items; p; p = p->Next)
    if (!IsLine(p) && ::HotKey(p->Name) == ch) return p;
  return nullptr;
}

namespace {
// Searches depth first, so the first of two items with the same key wins. Only the item's own
// Disabled flag is tested here; callers check whether the command is enabled.
TMenuItem* FindHotKey(TMenu* m, uint16_t key_code) {
  if (!m || key_code == kbNoKey) return nullptr;
  for (TMenuItem* p = m->Items; p; p = p->Next) {
    if (p->SubMenu) {
      if (TMenuItem* q = FindHotKey(p->SubMenu, key_code)) return q;
    } else if (!IsLine(p) && p->KeyCode == key_code && !p->Disabled) {
      return p;
    }
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t key_code) { return FindHotKey(Menu, key_code); }

// The base class has no layout, so its empty rectangles keep ItemAt from finding anything; the bar
// and the box supply real ones.
TRect TMenuView::GetItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

// The caller owns the box; OpenSubMenu deletes it after its run.
TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parent) {
  return new TMenuBox(bounds, menu, parent);
}

TMenuItem* TMenuView::ItemAt(TPoint local) {
  if (!Menu) return nullptr;
  for (TMenuItem* p = Menu->Items; p; p = p->Next) {
    if (IsLine(p)) continue;
    TRect r = GetItemRect(p);
    if (r.Contains(local)) return p;
  }
  return nullptr;
}

namespace {
// The next selectable item after (or before) cur, wrapping.
TMenuItem* Step(TMenu* m, TMenuItem* cur, bool forwards) {
  std::vector<TMenuItem*> items;
  for (TMenuItem* p = m->Items; p; p = p->Next)
    if (!IsLine(p)) items.push_back(p);
  if (items.empty()) return nullptr;
  auto it = std::find(items.begin(), items.end(), cur);
  // With cur null or not selectable, the first item is the answer in either direction. Disabled
  // items are not skipped.
  if (it == items.end()) return items.front();
  int i = int(it - items.begin());
  int n = int(items.size());
  i = forwards ? (i + 1) % n : (i - 1 + n) % n;
  return items[size_t(i)];
}

// Box bounds for a menu: widest item, one row per item, frame around.
TRect BoxBounds(TMenu* m, TPoint at, TPoint room) {
  // Starts from the least width and the two frame rows. An item with 4 visible letters and the
  // parameter F3 needs 4 + 6 + 2 + 2 = 14 cells.
  int w = 10, h = 2;
  for (TMenuItem* p = m->Items; p; p = p->Next) {
    int l = CStrLen(p->Name) + 6;
    if (!p->Param.empty()) l += int(p->Param.size()) + 2;
    if (p->SubMenu) l += 2;
    w = std::max(w, l);
    ++h;
  }
  // Moves the box left or up to fit: 14 cells wide at column 70 of 80, it starts at 66. A box
  // larger than the room starts at 0.
  int x = std::max(0, std::min(at.X, room.X - w));
  int y = std::max(0, std::min(at.Y, room.Y - h));
  return TRect(x, y, x + w, y + h);
}
}  // namespace

// ExecView passes no arguments, so HandleEvent leaves them in members. They are copied and reset
// before the loop, so a later run does not start with an old event.
uint16_t TMenuView::Execute() {
  bool pre_open = pre_open_;
  bool has_first = has_first_event_;
  TEvent first = first_event_;
  pre_open_ = has_first_event_ = false;
  return RunMenu(pre_open, has_first ? &first : nullptr);
}

// One run of a menu's loop: the state its handlers share. Each handler
// tells the loop whether to go on, to close the menu with result, or to
// leave a box at once with result (the box is removed, so it is not
// redrawn).
struct TMenuView::MenuRun {
  enum class Next { Go, Close, Leave };

  TMenuView& menu;
  bool open = false;   // open Current's submenu before the next event
  bool armed = false;  // a press on a command item, chosen when released on it
  uint16_t result = 0;

  Next OpenSubMenu();
  Next Handle(const TEvent& e);
  Next MouseDown(const TEvent& e, TPoint m, bool inside);
  Next MouseUp(TPoint m, bool inside);
  Next MouseDrag(const TEvent& e, TPoint m, bool inside);
  Next KeyDown(const TEvent& e);
  Next ArrowAcross(bool right);
  void ArrowAlong(bool down);
  void JumpToEnd(bool home);
  Next Choose(TMenuItem* item);
  Next Letter(const TEvent& e);
  void Select(TMenuItem* item);
};

uint16_t TMenuView::RunMenu(bool pre_open, TEvent* first_event) {
  if (!Menu) return 0;
  // A Current set beforehand, as by an Alt letter, is kept; otherwise the menu starts on its
  // default, or on the first item that is not a line.
  if (!Current || IsLine(Current))
    Current = Menu->Default && !IsLine(Menu->Default) ? Menu->Default : Step(Menu, nullptr, true);
  MenuRun run{*this, pre_open && Current && Current->SubMenu};
  DrawView();
  TEvent e;
  bool have_event = first_event != nullptr;
  if (first_event) e = *first_event;
  MenuRun::Next next = MenuRun::Next::Go;
  while (next == MenuRun::Next::Go) {
    // Loops because Left or Right in a box sets open again for the neighbour. If that neighbour
    // has no submenu, open stays set, and the next move onto an item with one opens it without
    // another key.
    while (next == MenuRun::Next::Go && run.open && Current && Current->SubMenu)
      next = run.OpenSubMenu();
    if (next != MenuRun::Next::Go) break;
    if (!have_event) GetEvent(e);
    have_event = false;
    next = run.Handle(e);
  }
  if (next == MenuRun::Next::Leave) return run.result;
  if (IsBar()) Current = nullptr;
  DrawView();
  return run.result;
}

// Runs Current's submenu box. Left or Right in it moves along the bar and
// opens the neighbour's box; Esc in it comes back here (the bar stays
// highlighted).
TMenuView::MenuRun::Next TMenuView::MenuRun::OpenSubMenu() {
  // Cleared before the box runs, so that coming back with Esc does not open it again.
  open = false;
  TMenuItem* item = menu.Current;
  TRect r = menu.GetItemRect(item);
  // Positions are in the owner's coordinates, hence the added Origin. A box from the bar hangs one
  // row below it under its item; a box from a box overlaps the right edge, its top level with the
  // item.
  TPoint at = menu.IsBar() ? TPoint{menu.Origin.X + r.A.X, menu.Origin.Y + 1}
                           : TPoint{menu.Origin.X + menu.Size.X - 4, menu.Origin.Y + r.A.Y};
  TPoint room = menu.Owner ? menu.Owner->Size : TPoint{80, 25};
  TMenuView* box = menu.NewSubView(BoxBounds(item->SubMenu, at, room), item->SubMenu, &menu);
  // The box has no owner yet, so ExecView inserts it and takes it out again before returning; only
  // then may it be deleted.
  uint16_t chosen = menu.Owner ? menu.Owner->ExecView(box) : 0;
  delete box;
  if (chosen == kMenuLeft || chosen == kMenuRight) {
    menu.Current = Step(menu.Menu, menu.Current, chosen == kMenuRight);
    open = true;
    menu.DrawView();
    return Next::Go;
  }
  // A command closes this menu as well, and each menu above it does the same in turn, which
  // carries the command to the bar.
  if (chosen != 0) {
    result = chosen;
    return Next::Close;
  }
  menu.DrawView();
  return Next::Go;
}

TMenuView::MenuRun::Next TMenuView::MenuRun::Handle(const TEvent& e) {
  if (e.What == evMouseDown || e.What == evMouseUp || e.What == evMouseMove) {
    TPoint m = menu.MakeLocal(e.Mouse.Where);
    bool inside = menu.GetExtent().Contains(m);
    if (e.What == evMouseDown) return MouseDown(e, m, inside);
    if (e.What == evMouseUp) return MouseUp(m, inside);
    return MouseDrag(e, m, inside);
  }
  if (e.What == evKeyDown) return KeyDown(e);
  // cmMenu is ignored, since a menu is already running.
  if (e.What == evCommand && e.Command != cmMenu) {
    // A command from elsewhere (a status line key): close the menus and let it act.
    menu.PutEvent(e);
    return Next::Close;
  }
  return Next::Go;
}

// A press outside closes the menu (a box passes it on to what lies under it).
TMenuView::MenuRun::Next TMenuView::MenuRun::MouseDown(const TEvent& e, TPoint m, bool inside) {
  if (!inside) {
    // The queued press is read next by the menu that opened this box, so one click on another bar
    // item closes the box and opens the new one. The bar itself drops the press.
    if (!menu.IsBar()) menu.PutEvent(e);
    return Next::Close;
  }
  if (TMenuItem* item = menu.ItemAt(m)) {
    // An item with a submenu opens on the press; a command item only becomes armed and waits for
    // the release.
    Select(item);
    if (item->SubMenu)
      open = true;
    else
      armed = true;
  }
  return Next::Go;
}

TMenuView::MenuRun::Next TMenuView::MenuRun::MouseUp(TPoint m, bool inside) {
  TMenuItem* item = inside ? menu.ItemAt(m) : nullptr;
  // The release must be on the item still highlighted; elsewhere it disarms and the menu stays
  // open.
  if (armed && item && item == menu.Current && !item->SubMenu && !ItemDisabled(item)) {
    result = item->Command;
    return Next::Close;
  }
  armed = false;
  return Next::Go;
}

TMenuView::MenuRun::Next TMenuView::MenuRun::MouseDrag(const TEvent& e, TPoint m, bool inside) {
  // Moves without a button held do not change the highlight.
  if (!e.Mouse.Buttons) return Next::Go;
  if (inside) {
    TMenuItem* item = menu.ItemAt(m);
    if (item && item != menu.Current) {
      Select(item);
      // Within a box, dragging onto an item with a submenu highlights it without opening it.
      if (item->SubMenu && menu.IsBar()) open = true;
    }
    // Dragged into a box from the bar: releasing on an item chooses it.
    if (item && !item->SubMenu && !menu.IsBar()) armed = true;
  } else if (TMenuView* parent = menu.ParentMenu) {
    // Dragged onto another item of the menu that opened this box: that menu takes over.
    TPoint pm = parent->MakeLocal(e.Mouse.Where);
    TMenuItem* item = parent->GetExtent().Contains(pm) ? parent->ItemAt(pm) : nullptr;
    // The parent's Current is the item that opened this box, so dragging over it keeps the box
    // open.
    if (item && item != parent->Current) {
      // The parent reads this move next and handles it in its own MouseDrag.
      menu.PutEvent(e);
      return Next::Close;
    }
  }
  return Next::Go;
}

TMenuView::MenuRun::Next TMenuView::MenuRun::KeyDown(const TEvent& e) {
  switch (e.KeyCode) {
    case kbLeft:
    case kbRight:
      return ArrowAcross(e.KeyCode == kbRight);
    case kbUp:
    case kbDown:
      ArrowAlong(e.KeyCode == kbDown);
      return Next::Go;
    case kbHome:
    case kbEnd:
      JumpToEnd(e.KeyCode == kbHome);
      return Next::Go;
    case kbEnter:
      return menu.Current ? Choose(menu.Current) : Next::Go;
    case kbEsc:
      return Next::Close;
    case kbF10:
      // In a box F10 is treated like any other key and goes on to Letter.
      if (menu.IsBar()) return Next::Close;
      break;
    default:
      break;
  }
  return Letter(e);
}

// Left and Right move along the bar; in a box they go to the bar's
// neighbour, back to the box that opened this one (Left), or into the
// current item's submenu (Right).
TMenuView::MenuRun::Next TMenuView::MenuRun::ArrowAcross(bool right) {
  if (menu.IsBar()) {
    Select(Step(menu.Menu, menu.Current, right));
  } else if (menu.ParentMenu && menu.ParentMenu->IsBar()) {
    result = right ? kMenuRight : kMenuLeft;
    return Next::Leave;
  } else if (!right) {
    // result is still 0 here, so the box that opened this one simply carries on.
    return Next::Leave;
  } else if (menu.Current && menu.Current->SubMenu) {
    open = true;
  }
  return Next::Go;
}

// Up and Down move in a box; Down on the bar opens the current submenu.
void TMenuView::MenuRun::ArrowAlong(bool down) {
  if (!menu.IsBar())
    Select(Step(menu.Menu, menu.Current, down));
  else if (down && menu.Current && menu.Current->SubMenu)
    open = true;
}

// Home and End go to the first or the last item of a box.
void TMenuView::MenuRun::JumpToEnd(bool home) {
  if (menu.IsBar()) return;
  TMenuItem* item = home ? Step(menu.Menu, nullptr, true) : nullptr;
  // For End, and for Home without a result, the whole list is walked and the last item that is not
  // a line remains.
  if (!item)
    for (TMenuItem* p = menu.Menu->Items; p; p = p->Next)
      if (!IsLine(p)) item = p;
  Select(item);
}

// Opens item's submenu, or closes the menu with its command when enabled.
TMenuView::MenuRun::Next TMenuView::MenuRun::Choose(TMenuItem* item) {
  if (item->SubMenu) {
    open = true;
  } else if (!ItemDisabled(item)) {
    result = item->Command;
    return Next::Close;
  }
  return Next::Go;
}

// A hot letter (plain or with Alt) of this menu, an Alt letter of another
// menu, or a shortcut key of any item below the bar.
TMenuView::MenuRun::Next TMenuView::MenuRun::Letter(const TEvent& e) {
  char ch = GetAltChar(e.KeyCode);
  bool alt = ch != 0;
  if (!alt) ch = char(e.CharCode);
  // This menu's own letters come first, so an Alt letter present both here and on the bar acts
  // here.
  if (TMenuItem* item = menu.FindItem(ch)) {
    Select(item);
    return Choose(item);
  }
  if (alt && !menu.IsBar()) {
    // An Alt letter of another menu: close this box and let the bar see it.
    menu.PutEvent(e);
    return Next::Close;
  }
  // Shortcuts are searched from the topmost menu, so a key works even when its item lies in a box
  // that is not open.
  TMenuView* top = &menu;
  while (top->ParentMenu) top = top->ParentMenu;
  if (TMenuItem* hot = top->HotKey(e.KeyCode); hot && !ItemDisabled(hot)) {
    result = hot->Command;
    return Next::Close;
  }
  return Next::Go;
}

void TMenuView::MenuRun::Select(TMenuItem* item) {
  menu.Current = item;
  menu.DrawView();
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!Menu) return;
  // Hands the start values to Execute through the members, runs the menu and queues the command it
  // returns. Event is cleared even when nothing was chosen.
  auto run = [&](bool pre_open, TEvent* first) {
    uint16_t cmd = 0;
    if (Owner) {
      first_event_ = first ? *first : TEvent{};
      has_first_event_ = first != nullptr;
      pre_open_ = pre_open;
      cmd = Owner->ExecView(this);
    }
    // Checked after ExecView has restored the command set, so the test uses the commands valid
    // outside the menu.
    if (cmd != 0 && CommandEnabled(cmd)) PutEvent(tv_internal::CommandEvent(cmd));
    ClearEvent(event);
  };
  switch (event.What) {
    case evMouseDown:
      if (IsBar() && MouseInView(event.Mouse.Where)) {
        // The press that activates the bar is also its first event, so the item under it opens at
        // once.
        TEvent first = event;
        run(false, &first);
      }
      break;
    case evKeyDown: {
      char ch = GetAltChar(event.KeyCode);
      if (ch && IsBar()) {
        if (TMenuItem* item = FindItem(ch)) {
          // RunMenu keeps this item as its start, and pre_open opens its submenu directly; a plain
          // command item is only highlighted.
          Current = item;
          run(true, nullptr);
          break;
        }
      }
      if (event.KeyCode == kbF10 && IsBar()) {
        // Null makes RunMenu start on the default item.
        Current = nullptr;
        run(false, nullptr);
        break;
      }
      // The shortcut path runs no menu: the command is queued straight away. A shortcut whose
      // command is disabled leaves the event for other views.
      if (TMenuItem* p = HotKey(event.KeyCode); p && CommandEnabled(p->Command)) {
        PutEvent(tv_internal::CommandEvent(p->Command));
        ClearEvent(event);
      }
      break;
    }
    case evCommand:
      if (event.Command == cmMenu && IsBar()) {
        Current = nullptr;
        run(false, nullptr);
      }
      break;
    case evBroadcast:
      if (event.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

// --- TMenuBar ---

TMenuBar::TMenuBar(const TRect& bounds, TMenu* menu) : TMenuView(bounds, menu, nullptr) {
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
  // The bar owns the whole tree. Boxes leave the flag alone, as each shows a submenu that still
  // belongs to that tree and is needed the next time it opens.
  owns_menu_ = true;
}

TMenuBar::TMenuBar(TStreamLoad tag) : TMenuView(tag) { owns_menu_ = true; }

TMenuView::~TMenuView() {
  if (owns_menu_) DisposeMenu(Menu);
}

TRect TMenuBar::GetItemRect(TMenuItem* item) {
  // Items lie side by side from column 1, each with a blank on both sides: two names of 4 letters
  // take columns 1 to 6 and 7 to 12. Draw and ItemAt both rely on this layout.
  int x = 1;
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    if (IsLine(p)) continue;
    int w = CStrLen(p->Name) + 2;
    if (p == item) return TRect(x, 0, x + w, 1);
    x += w;
  }
  return TRect(0, 0, 0, 0);
}

void TMenuBar::Draw() {
  // Each value is a pair of palette entries, the low byte for the text and the high byte for the
  // hot letter: 0x0301 is normal text with entry 3 as hot colour.
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202), selected = GetColor(0x0604),
           sel_disabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(normal), Size.X);
  bool active = GetState(sfSelected) || GetState(sfModal);
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    if (IsLine(p)) continue;
    TRect r = GetItemRect(p);
    // An item that would not fit whole ends the row, so no name is cut.
    if (r.B.X > Size.X) break;
    bool dis = ItemDisabled(p);
    uint16_t c = dis ? disabled : normal;
    if (active && p == Current) c = dis ? sel_disabled : selected;
    b.MoveChar(r.A.X, ' ', uint8_t(c), 1);
    b.MoveCStr(r.A.X + 1, p->Name, c);
    b.MoveChar(r.B.X - 1, ' ', uint8_t(c), 1);
  }
  WriteLine(0, 0, Size.X, 1, b);
}

// --- TMenuBox ---

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TMenuView(bounds, menu, parent) {
  State |= sfShadow;
  Options |= ofPreProcess;
}

TMenuBox::TMenuBox(TStreamLoad tag) : TMenuView(tag) {}

TRect TMenuBox::GetItemRect(TMenuItem* item) {
  int y = 1;
  // Lines take a row too, so y advances for them; this must agree with the row count in BoxBounds
  // and with Draw.
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next, ++y)
    if (p == item) return TRect(2, y, Size.X - 2, y + 1);
  return TRect(0, 0, 0, 0);
}

void TMenuBox::Draw() {
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202), selected = GetColor(0x0604),
           sel_disabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, '\xC4', uint8_t(normal), Size.X);
  b.PutChar(0, '\xDA');
  b.PutChar(Size.X - 1, '\xBF');
  WriteLine(0, 0, Size.X, 1, b);
  int y = 1;
  // Stops above the bottom frame row if the box is lower than its list.
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p && y < Size.Y - 1; p = p->Next, ++y) {
    TDrawBuffer row;
    if (IsLine(p)) {
      row.MoveChar(0, '\xC4', uint8_t(normal), Size.X);
      row.PutChar(0, '\xC3');
      row.PutChar(Size.X - 1, '\xB4');
    } else {
      bool dis = ItemDisabled(p);
      uint16_t c = dis ? disabled : normal;
      if (p == Current) c = dis ? sel_disabled : selected;
      row.MoveChar(0, ' ', uint8_t(normal), Size.X);
      row.PutChar(0, '\xB3');
      row.PutChar(Size.X - 1, '\xB3');
      row.MoveChar(1, ' ', uint8_t(c), Size.X - 2);
      row.MoveCStr(3, p->Name, c);
      // A submenu arrow takes the place of the parameter. Parameters are right-aligned: F3 in a
      // box 20 wide starts at 20 - 3 - 2 = 15.
      if (p->SubMenu)
        row.PutChar(Size.X - 4, '\x10');
      else if (!p->Param.empty())
        row.MoveStr(Size.X - 3 - int(p->Param.size()), p->Param, uint8_t(c));
    }
    WriteLine(0, y, Size.X, 1, row);
  }
  TDrawBuffer e;
  e.MoveChar(0, '\xC4', uint8_t(normal), Size.X);
  e.PutChar(0, '\xC0');
  e.PutChar(Size.X - 1, '\xD9');
  WriteLine(0, Size.Y - 1, Size.X, 1, e);
}

// --- Status line ---

TStatusItem* NewStatusKey(std::string_view text, uint16_t key_code, uint16_t command,
                          TStatusItem* next) {
  auto* p = new TStatusItem;
  p->Next = next;
  p->Text = std::string(text);
  p->KeyCode = key_code;
  p->Command = command;
  return p;
}

// Min and Max are both inclusive. The status line that receives the list frees it with its items.
TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next) {
  auto* d = new TStatusDef;
  d->Next = next;
  d->Min = min;
  d->Max = max;
  d->Items = items;
  return d;
}

namespace {
void DisposeDefs(TStatusDef* d) {
  while (d) {
    // Next is read before the delete, here and for the items below.
    TStatusDef* next = d->Next;
    TStatusItem* p = d->Items;
    while (p) {
      TStatusItem* n = p->Next;
      delete p;
      p = n;
    }
    delete d;
    d = next;
  }
}
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs) : TView(bounds), Defs(defs) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TStatusLine::TStatusLine(TStreamLoad tag) : TView(tag) {}

TStatusLine::~TStatusLine() { DisposeDefs(Defs); }

const TPalette* TStatusLine::GetPalette() const { return &kMenuPalette; }

std::string TStatusLine::Hint(uint16_t) { return {}; }

// The first definition whose range holds HelpCtx wins, so narrow ranges have to stand before wide
// ones. With no match the line has no items.
void TStatusLine::FindItems() {
  TStatusDef* d = Defs;
  while (d && (HelpCtx < d->Min || HelpCtx > d->Max)) d = d->Next;
  Items = d ? d->Items : nullptr;
}

// Steps through the same widths as Draw, text plus two blanks: a first item of 4 letters answers
// to columns 0 to 5. Items without text take no room but still work as keys.
TStatusItem* TStatusLine::ItemAt(int x) {
  int i = 0;
  for (TStatusItem* p = Items; p; p = p->Next) {
    if (p->Text.empty()) continue;
    int k = i + CStrLen(p->Text) + 2;
    if (x >= i && x < k) return p;
    i = k;
  }
  return nullptr;
}

void TStatusLine::Draw() {
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(normal), Size.X);
  int i = 0;
  for (TStatusItem* p = Items; p; p = p->Next) {
    if (p->Text.empty()) continue;
    int l = CStrLen(p->Text);
    if (i + l + 1 >= Size.X) break;
    uint16_t c = CommandEnabled(p->Command) ? normal : disabled;
    if (p == pressed_) c = GetColor(CommandEnabled(p->Command) ? 0x0604 : 0x0505);
    b.MoveChar(i, ' ', uint8_t(c), 1);
    b.MoveCStr(i + 1, p->Text, c);
    b.MoveChar(i + l + 1, ' ', uint8_t(c), 1);
    i += l + 2;
  }
  std::string hint = Hint(HelpCtx);
  // The hint gets what is left after a divider and a blank: with items ending at 50 of 80 cells,
  // it starts at 52 and is cut to 28.
  if (!hint.empty() && i + 2 < Size.X) {
    b.MoveChar(i, '\xB3', uint8_t(normal), 1);
    b.MoveStr(i + 2, hint.substr(0, size_t(Size.X - i - 2)), uint8_t(normal));
  }
  WriteLine(0, 0, Size.X, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      // The key under the mouse shows selected while the button is held; releasing on it runs it.
      auto key_at = [&](TPoint where) {
        TPoint m = MakeLocal(where);
        return GetExtent().Contains(m) ? ItemAt(m.X) : nullptr;
      };
      TEvent e = event;
      // The body runs once before any mouse event is read, so the key lights up on the press
      // itself.
      do {
        TStatusItem* item = key_at(e.Mouse.Where);
        if (item != pressed_) {
          pressed_ = item;
          DrawView();
        }
      } while (MouseEvent(e, evMouseMove));
      // After the loop e holds the last position, which decides the key; where the press began
      // does not matter.
      TStatusItem* released = key_at(e.Mouse.Where);
      if (pressed_) {
        pressed_ = nullptr;
        DrawView();
      }
      if (released && CommandEnabled(released->Command)) {
        // The press is rewritten as a command for the queue, and then cleared so the current
        // dispatch ends.
        event.What = evCommand;
        event.Command = released->Command;
        event.InfoPtr = nullptr;
        PutEvent(event);
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      for (TStatusItem* p = Items; p; p = p->Next) {
        if (p->KeyCode != kbNoKey && event.KeyCode == p->KeyCode && CommandEnabled(p->Command)) {
          // Changed in place and not cleared: ofPreProcess brings the key here first, and the rest
          // of the same dispatch then carries it on as a command.
          event.What = evCommand;
          event.Command = p->Command;
          event.InfoPtr = nullptr;
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::Update() {
  // The modal view on top, if there is one, decides the help context ahead of the root view.
  TView* top = tv_internal::top_view ? tv_internal::top_view : tv_internal::screen_root;
  uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  // Nothing is looked up or drawn while the context stays the same, so frequent calls cost little.
  if (h != HelpCtx || shown_ctx_ != h) {
    HelpCtx = h;
    shown_ctx_ = h;
    FindItems();
    DrawView();
  }
}
