// Menus and the status line: TMenuItem/TMenu lists built with NewItem,
// NewSubMenu, NewLine and NewMenu; TMenuBar and TMenuBox; TStatusLine with
// NewStatusDef and NewStatusKey.
#pragma once

#include <string>
#include <string_view>

#include "views.h"

struct TMenu;

// One menu entry: a command item, a submenu (SubMenu set) or a separator
// line (empty Name). A menu owns its items and submenus.
struct TMenuItem {
  TMenuItem* Next = nullptr;
  std::string Name;
  uint16_t Command = 0;
  bool Disabled = false;
  uint16_t KeyCode = kbNoKey;
  uint16_t HelpCtx = hcNoContext;
  std::string Param;         // shortcut text shown at the right
  TMenu* SubMenu = nullptr;  // owned
};

struct TMenu {
  TMenuItem* Items = nullptr;    // owned list
  TMenuItem* Default = nullptr;  // non-owning
};

TMenuItem* NewItem(std::string_view name, std::string_view param, uint16_t key_code,
                   uint16_t command, uint16_t help_ctx, TMenuItem* next);
TMenuItem* NewSubMenu(std::string_view name, uint16_t help_ctx, TMenu* sub_menu, TMenuItem* next);
TMenuItem* NewLine(TMenuItem* next);
TMenu* NewMenu(TMenuItem* items);
// Frees a menu with its items and submenus.
void DisposeMenu(TMenu* menu);

// Common part of the bar and the boxes.
class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parent);
  explicit TMenuView(TStreamLoad tag);
  // Frees the menu when the view owns it (a bar, or a view loaded from a stream).
  ~TMenuView() override;
  TMenuView* ParentMenu = nullptr;  // non-owning
  TMenu* Menu = nullptr;
  TMenuItem* Current = nullptr;  // non-owning

  uint16_t Execute() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  uint16_t GetHelpCtx() override;
  void Store(TStream& s) override;
  void Load(TStream& s) override;
  // The item with the hot letter ch (first match), nullptr when none.
  TMenuItem* FindItem(char ch);
  // The item (anywhere below this menu) with the shortcut key_code.
  TMenuItem* HotKey(uint16_t key_code);
  // Where the submenu box of item opens, in the owner's coordinates.
  virtual TRect GetItemRect(TMenuItem* item);
  virtual bool IsBar() const { return false; }
  virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parent);

 protected:
  // Runs this menu's loop; pre_open: open the current item's submenu at once.
  uint16_t RunMenu(bool pre_open, TEvent* first_event);
  TMenuItem* ItemAt(TPoint local);
  bool owns_menu_ = false;
  // How the next Execute starts (set by HandleEvent before ExecView).
  bool pre_open_ = false;
  bool has_first_event_ = false;
  TEvent first_event_;

 private:
  struct MenuRun;  // the state and the handlers of one RunMenu
};

class TMenuBar : public TMenuView {
 public:
  // The bar owns the menu.
  TMenuBar(const TRect& bounds, TMenu* menu);
  explicit TMenuBar(TStreamLoad tag);
  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
  bool IsBar() const override { return true; }
};

class TMenuBox : public TMenuView {
 public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent);
  explicit TMenuBox(TStreamLoad tag);
  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
};

// --- Status line ---

struct TStatusItem {
  TStatusItem* Next = nullptr;
  std::string Text;  // empty: a key shown nowhere
  uint16_t KeyCode = kbNoKey;
  uint16_t Command = 0;
};

struct TStatusDef {
  TStatusDef* Next = nullptr;
  uint16_t Min = 0;
  uint16_t Max = 0xFFFF;
  TStatusItem* Items = nullptr;  // owned list
};

TStatusItem* NewStatusKey(std::string_view text, uint16_t key_code, uint16_t command,
                          TStatusItem* next);
TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next);

class TStatusLine : public TView {
 public:
  // The status line owns the definitions.
  TStatusLine(const TRect& bounds, TStatusDef* defs);
  explicit TStatusLine(TStreamLoad tag);
  ~TStatusLine() override;
  TStatusItem* Items = nullptr;  // non-owning: the items of the current definition
  TStatusDef* Defs = nullptr;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void Store(TStream& s) override;
  void Load(TStream& s) override;
  // Text shown right of the keys for a help context (none by default).
  virtual std::string Hint(uint16_t help_ctx);
  // Picks the definition for the focused view's help context and redraws.
  void Update();

 private:
  void FindItems();
  TStatusItem* ItemAt(int x);
  uint16_t shown_ctx_ = 0xFFFF;
  TStatusItem* pressed_ = nullptr;  // the key under the held mouse button, drawn selected
};

inline constexpr uint16_t otMenuBar = 40;
inline constexpr uint16_t otMenuBox = 41;
inline constexpr uint16_t otStatusLine = 42;
// Registers TMenuBar, TMenuBox and TStatusLine.
void RegisterMenus();
