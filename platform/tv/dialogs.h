// Dialogs and controls: TDialog, TButton, TStaticText, TLabel,
// TInputLine, TCluster with TRadioButtons and TCheckBoxes (NewSItem),
// TListBox and TSortedListBox.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views.h"

// --- TDialog ---

constexpr int dpGrayDialog = 0;

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);
  explicit TDialog(TStreamLoad tag);
  // Esc: cmCancel; Enter: cmDefault broadcast; modal: ends on cmOK,
  // cmCancel, cmYes and cmNo.
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  // cmCancel is always valid; other commands ask the controls.
  bool Valid(uint16_t command) override;
};

// --- TButton ---

constexpr uint8_t bfNormal = 0x00;
constexpr uint8_t bfDefault = 0x01;
constexpr uint8_t bfLeftJust = 0x02;
constexpr uint8_t bfBroadcast = 0x04;
constexpr uint8_t bfGrabFocus = 0x08;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
  explicit TButton(TStreamLoad tag);
  std::string Title;
  uint16_t Command = 0;
  uint8_t Flags = bfNormal;
  bool AmDefault = false;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void SetState(uint16_t a_state, bool enable) override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
  // Sends the command (or broadcasts it with bfBroadcast).
  virtual void Press();
  void MakeDefault(bool enable);
  void DrawState(bool down);
};

// --- TStaticText ---

class TStaticText : public TView {
 public:
  // #13 breaks a line, #3 at a line's start centres it; words wrap.
  TStaticText(const TRect& bounds, std::string_view text);
  explicit TStaticText(TStreamLoad tag);
  std::string Text;
  void Draw() override;
  const TPalette* GetPalette() const override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
  virtual std::string GetText();
};

// --- TLabel ---

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view text, TView* link);
  explicit TLabel(TStreamLoad tag);
  TView* Link = nullptr;  // non-owning: the control the label focuses
  bool Light = false;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
};

// --- TInputLine ---

class TInputLine : public TView {
 public:
  // Data is MaxLen + 1 bytes: a length byte and MaxLen text bytes.
  TInputLine(const TRect& bounds, int max_len);
  explicit TInputLine(TStreamLoad tag);
  std::vector<uint8_t> Data;
  int MaxLen = 0;
  int CurPos = 0;
  int FirstPos = 0;
  int SelStart = 0;
  int SelEnd = 0;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void SetState(uint16_t a_state, bool enable) override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool Valid(uint16_t command) override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
  void SelectAll(bool enable);

  // The text (length byte's worth of Data).
  std::string Text() const;
  // Sets the text (cut to MaxLen); bytes past it are kept.
  void SetText(std::string_view text);

 private:
  bool CanScroll(int delta) const;
  void DeleteSelect();
  int Length() const { return Data.empty() ? 0 : Data[0]; }
  int ArrowAt(TPoint where);
  int PosAt(TPoint where);
  void MouseDown(const TEvent& event);
  void ScrollWhileHeld(const TEvent& event, int delta);
  void DragSelection(const TEvent& event);
  bool KeyDown(const TEvent& event);
  void MoveCursor(uint16_t key_code);
  void DeleteBackward();
  void DeleteForward();
  void TypeChar(uint8_t ch);
  void ScrollToCursor();
};

// --- Clusters ---

struct TSItem {
  std::string Value;
  TSItem* Next = nullptr;
};
// One item of a cluster's list; the cluster takes the list over.
TSItem* NewSItem(std::string_view str, TSItem* next);

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, TSItem* strings);
  explicit TCluster(TStreamLoad tag);
  uint16_t Value = 0;
  int Sel = 0;
  std::vector<std::string> Strings;

  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void SetState(uint16_t a_state, bool enable) override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
  virtual bool Mark(int item);
  virtual void Press(int item);
  virtual void MovedTo(int item);

 protected:
  void DrawBox(std::string_view icon, char marker);

 private:
  int Row(int item) const;
  int Column(int item) const;
  int FindSel(TPoint p) const;
};

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
  void MovedTo(int item) override;
  void SetData(const void* rec) override;
};

class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};

// --- List boxes ---

// The data of a list box: its collection and the focused item.
struct TListBoxRec {
  TCollection* List = nullptr;
  uint16_t Selection = 0;
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int num_cols, TScrollBar* scroll_bar);
  explicit TListBox(TStreamLoad tag);
  // The collection shown (items are PString); owned only when OwnsList
  // (a list loaded from a stream).
  TCollection* List = nullptr;
  bool OwnsList = false;
  void Done() override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  std::string GetText(int item, int max_len) override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
  // Shows a new collection (the old one stays the caller's).
  virtual void NewList(TCollection* list);
};

class TSortedListBox : public TListBox {
 public:
  TSortedListBox(const TRect& bounds, int num_cols, TScrollBar* scroll_bar);
  explicit TSortedListBox(TStreamLoad tag);
  int SearchPos = -1;
  uint8_t ShiftState = 0;
  // Typed characters search the sorted collection through its Compare.
  void HandleEvent(TEvent& event) override;
  void NewList(TCollection* list) override;
  void Load(TStream& s) override;
  // The key searched for a typed text: a length-prefixed string (256 bytes).
  virtual void* GetKey(const std::string& s);

 private:
  ShortString key_;
};

inline constexpr uint16_t otDialog = 10;
inline constexpr uint16_t otInputLine = 11;
inline constexpr uint16_t otButton = 12;
inline constexpr uint16_t otCluster = 13;
inline constexpr uint16_t otRadioButtons = 14;
inline constexpr uint16_t otCheckBoxes = 15;
inline constexpr uint16_t otListBox = 16;
inline constexpr uint16_t otStaticText = 17;
inline constexpr uint16_t otLabel = 18;
inline constexpr uint16_t otSortedListBox = 20;
// Registers TDialog, TInputLine, TButton, TCluster, TRadioButtons,
// TCheckBoxes, TListBox, TStaticText, TLabel and TSortedListBox.
void RegisterDialogs();
