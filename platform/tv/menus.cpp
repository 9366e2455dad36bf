#include "menus.h"

#include <algorithm>

#include "tvinternal.h"

namespace {
// Results passed from a submenu box to the menu that opened it.
constexpr uint16_t kMenuLeft = 0xFFF1;
constexpr uint16_t kMenuRight = 0xFFF2;

// Menu palette into the application palette: normal, disabled, hot,
// selected, selected disabled, selected hot.
const TPalette kMenuPalette = "\x02\x03\x04\x05\x06\x07";

bool IsLine(const TMenuItem* p) { return p->Name.empty(); }
bool ItemDisabled(const TMenuItem* p) {
  return p->Disabled || (!p->SubMenu && !TView::CommandEnabled(p->Command));
}
}  // namespace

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

uint16_t TMenuView::GetHelpCtx() {
  TMenuView* m = this;
  while (m && !(m->Current && m->Current->HelpCtx != hcNoContext)) m = m->ParentMenu;
  return m ? m->Current->HelpCtx : HelpCtx;
}

TMenuItem* TMenuView::FindItem(char ch) {
  ch = UpCaseAscii(ch);
  if (!Menu || ch == 0) return nullptr;
  for (TMenuItem* p = Menu->Items; p; p = p->Next)
    if (!IsLine(p) && ::HotKey(p->Name) == ch) return p;
  return nullptr;
}

namespace {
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

TRect TMenuView::GetItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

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
  if (it == items.end()) return items.front();
  int i = int(it - items.begin());
  int n = int(items.size());
  i = forwards ? (i + 1) % n : (i - 1 + n) % n;
  return items[size_t(i)];
}

// Box bounds for a menu: widest item, one row per item, frame around.
TRect BoxBounds(TMenu* m, TPoint at, TPoint room) {
  int w = 10, h = 2;
  for (TMenuItem* p = m->Items; p; p = p->Next) {
    int l = CStrLen(p->Name) + 6;
    if (!p->Param.empty()) l += int(p->Param.size()) + 2;
    if (p->SubMenu) l += 2;
    w = std::max(w, l);
    ++h;
  }
  int x = std::max(0, std::min(at.X, room.X - w));
  int y = std::max(0, std::min(at.Y, room.Y - h));
  return TRect(x, y, x + w, y + h);
}
}  // namespace

uint16_t TMenuView::Execute() {
  bool pre_open = pre_open_;
  bool has_first = has_first_event_;
  TEvent first = first_event_;
  pre_open_ = has_first_event_ = false;
  return RunMenu(pre_open, has_first ? &first : nullptr);
}

uint16_t TMenuView::RunMenu(bool pre_open, TEvent* first_event) {
  if (!Menu) return 0;
  if (!Current || IsLine(Current))
    Current = Menu->Default && !IsLine(Menu->Default) ? Menu->Default : Step(Menu, nullptr, true);
  bool open = pre_open && Current && Current->SubMenu;
  bool armed = false;
  uint16_t result = 0;
  DrawView();
  TEvent e;
  bool have_event = false;
  if (first_event) {
    e = *first_event;
    have_event = true;
  }
  for (;;) {
    if (open && Current && Current->SubMenu) {
      open = false;
      TRect r = GetItemRect(Current);
      TPoint at = IsBar() ? TPoint{Origin.X + r.A.X, Origin.Y + 1}
                          : TPoint{Origin.X + Size.X - 4, Origin.Y + r.A.Y};
      TPoint room = Owner ? Owner->Size : TPoint{80, 25};
      TMenuView* box = NewSubView(BoxBounds(Current->SubMenu, at, room), Current->SubMenu, this);
      uint16_t r2 = Owner ? Owner->ExecView(box) : 0;
      delete box;
      if (r2 == kMenuLeft || r2 == kMenuRight) {
        Current = Step(Menu, Current, r2 == kMenuRight);
        open = true;
        DrawView();
        continue;
      }
      if (r2 != 0) {
        result = r2;
        break;
      }
      DrawView();
      if (!IsBar()) continue;
      // Esc in the box: the bar stays highlighted.
    }
    if (!have_event) GetEvent(e);
    have_event = false;
    if (e.What == evMouseDown || e.What == evMouseUp || e.What == evMouseMove) {
      TPoint m = MakeLocal(e.Mouse.Where);
      bool inside = GetExtent().Contains(m);
      if (e.What == evMouseDown) {
        if (!inside) {
          if (!IsBar()) PutEvent(e);
          result = 0;
          break;
        }
        TMenuItem* item = ItemAt(m);
        if (item) {
          Current = item;
          DrawView();
          if (item->SubMenu)
            open = true;
          else
            armed = true;
        }
      } else if (e.What == evMouseUp) {
        TMenuItem* item = inside ? ItemAt(m) : nullptr;
        if (armed && item && item == Current && !item->SubMenu) {
          if (!ItemDisabled(item)) {
            result = item->Command;
            break;
          }
        }
        armed = false;
      } else if (e.What == evMouseMove && e.Mouse.Buttons && inside) {
        TMenuItem* item = ItemAt(m);
        if (item && item != Current) {
          Current = item;
          DrawView();
          if (item->SubMenu && IsBar()) open = true;
        }
        // Dragged into a box from the bar: releasing on an item chooses it.
        if (item && !item->SubMenu && !IsBar()) armed = true;
      } else if (e.What == evMouseMove && e.Mouse.Buttons && ParentMenu) {
        // Dragged onto another item of the menu that opened this box: that menu takes over.
        TPoint pm = ParentMenu->MakeLocal(e.Mouse.Where);
        TMenuItem* item = ParentMenu->GetExtent().Contains(pm) ? ParentMenu->ItemAt(pm) : nullptr;
        if (item && item != ParentMenu->Current) {
          PutEvent(e);
          result = 0;
          break;
        }
      }
      continue;
    }
    if (e.What == evKeyDown) {
      switch (e.KeyCode) {
        case kbLeft:
        case kbRight:
          if (IsBar()) {
            Current = Step(Menu, Current, e.KeyCode == kbRight);
            DrawView();
          } else if (ParentMenu && ParentMenu->IsBar()) {
            return e.KeyCode == kbRight ? kMenuRight : kMenuLeft;
          } else if (e.KeyCode == kbLeft) {
            return 0;
          } else if (Current && Current->SubMenu) {
            open = true;
          }
          continue;
        case kbUp:
        case kbDown:
          if (IsBar()) {
            if (e.KeyCode == kbDown && Current && Current->SubMenu) open = true;
          } else {
            Current = Step(Menu, Current, e.KeyCode == kbDown);
            DrawView();
          }
          continue;
        case kbHome:
        case kbEnd:
          if (!IsBar()) {
            Current = e.KeyCode == kbHome ? Step(Menu, nullptr, true) : nullptr;
            if (!Current)
              for (TMenuItem* p = Menu->Items; p; p = p->Next)
                if (!IsLine(p)) Current = p;
            DrawView();
          }
          continue;
        case kbEnter:
          if (Current) {
            if (Current->SubMenu) {
              open = true;
            } else if (!ItemDisabled(Current)) {
              result = Current->Command;
              goto done;
            }
          }
          continue;
        case kbEsc:
          result = 0;
          goto done;
        case kbF10:
          if (IsBar()) {
            result = 0;
            goto done;
          }
          break;
        default:
          break;
      }
      char ch = GetAltChar(e.KeyCode);
      bool alt = ch != 0;
      if (!alt) ch = char(e.CharCode);
      TMenuItem* item = FindItem(ch);
      if (item) {
        Current = item;
        DrawView();
        if (item->SubMenu) {
          open = true;
        } else if (!ItemDisabled(item)) {
          result = item->Command;
          break;
        }
        continue;
      }
      if (alt && !IsBar()) {
        // An Alt letter of another menu: close this box and let the bar see it.
        PutEvent(e);
        result = 0;
        break;
      }
      TMenuView* top = this;
      while (top->ParentMenu) top = top->ParentMenu;
      if (TMenuItem* hot = top->HotKey(e.KeyCode)) {
        if (!ItemDisabled(hot)) {
          result = hot->Command;
          break;
        }
      }
      continue;
    }
    if (e.What == evCommand && e.Command != cmMenu) {
      // A command from elsewhere (a status line key): close the menus and let it act.
      PutEvent(e);
      result = 0;
      break;
    }
  }
done:
  if (IsBar()) {
    Current = nullptr;
  }
  DrawView();
  return result;
}

void TMenuView::HandleEvent(TEvent& event) {
  if (!Menu) return;
  auto run = [&](bool pre_open, TEvent* first) {
    uint16_t cmd = 0;
    if (Owner) {
      first_event_ = first ? *first : TEvent{};
      has_first_event_ = first != nullptr;
      pre_open_ = pre_open;
      cmd = Owner->ExecView(this);
    }
    if (cmd != 0 && CommandEnabled(cmd)) PutEvent(tv_internal::CommandEvent(cmd));
    ClearEvent(event);
  };
  switch (event.What) {
    case evMouseDown:
      if (IsBar() && MouseInView(event.Mouse.Where)) {
        TEvent first = event;
        run(false, &first);
      }
      break;
    case evKeyDown: {
      char ch = GetAltChar(event.KeyCode);
      if (ch && IsBar()) {
        if (TMenuItem* item = FindItem(ch)) {
          Current = item;
          run(true, nullptr);
          break;
        }
      }
      if (event.KeyCode == kbF10 && IsBar()) {
        Current = nullptr;
        run(false, nullptr);
        break;
      }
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
  owns_menu_ = true;
}

TMenuBar::TMenuBar(TStreamLoad tag) : TMenuView(tag) { owns_menu_ = true; }

TMenuView::~TMenuView() {
  if (owns_menu_) DisposeMenu(Menu);
}

TRect TMenuBar::GetItemRect(TMenuItem* item) {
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
  uint16_t normal = GetColor(0x0301), disabled = GetColor(0x0202), selected = GetColor(0x0604),
           sel_disabled = GetColor(0x0505);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(normal), Size.X);
  bool active = GetState(sfSelected) || GetState(sfModal);
  for (TMenuItem* p = Menu ? Menu->Items : nullptr; p; p = p->Next) {
    if (IsLine(p)) continue;
    TRect r = GetItemRect(p);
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

void TStatusLine::FindItems() {
  TStatusDef* d = Defs;
  while (d && (HelpCtx < d->Min || HelpCtx > d->Max)) d = d->Next;
  Items = d ? d->Items : nullptr;
}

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
      do {
        TStatusItem* item = key_at(e.Mouse.Where);
        if (item != pressed_) {
          pressed_ = item;
          DrawView();
        }
      } while (MouseEvent(e, evMouseMove));
      TStatusItem* released = key_at(e.Mouse.Where);
      if (pressed_) {
        pressed_ = nullptr;
        DrawView();
      }
      if (released && CommandEnabled(released->Command)) {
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
  TView* top = tv_internal::top_view ? tv_internal::top_view : tv_internal::screen_root;
  uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  if (h != HelpCtx || shown_ctx_ != h) {
    HelpCtx = h;
    shown_ctx_ = h;
    FindItems();
    DrawView();
  }
}
