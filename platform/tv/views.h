// Views and groups of the text-mode framework: geometry, events, command
// sets, draw buffers, palettes, TView, TGroup, TFrame, TScrollBar,
// TScroller, TListViewer and TWindow.
//
// Drawing: a view writes cells through WriteBuf/WriteLine/WriteChar/WriteStr;
// each cell goes to the text screen only where no visible view in front of
// the view (or of one of its owners) covers it, and inside every owner's
// extent; cells under the shadow of a view in front get the shadow attribute.
// Colours are palette indices mapped through the palettes of the view and
// its owners up to the application's palette.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects.h"

// --- Geometry ---

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
  TPoint operator+(const TPoint& o) const { return {X + o.X, Y + o.Y}; }
  TPoint operator-(const TPoint& o) const { return {X - o.X, Y - o.Y}; }
};

struct TRect {
  TPoint A;  // top-left, inside
  TPoint B;  // bottom-right, outside

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}
  void Assign(int ax, int ay, int bx, int by) { *this = TRect(ax, ay, bx, by); }
  void Move(int dx, int dy);
  void Grow(int dx, int dy);
  void Intersect(const TRect& r);
  void Union(const TRect& r);
  bool Contains(TPoint p) const;
  bool Empty() const;
  bool operator==(const TRect&) const = default;
};

// --- Events ---

constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;
constexpr uint16_t evKeyDown = 0x0010;
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;
constexpr uint16_t evMouse = 0x000F;
constexpr uint16_t evKeyboard = 0x0010;
constexpr uint16_t evMessage = 0xFF00;

// Mouse buttons.
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;

class TView;

struct TEvent {
  uint16_t What = evNothing;
  // evMouse...
  struct {
    uint8_t Buttons = 0;
    bool Double = false;
    TPoint Where;
  } Mouse;
  // evKeyDown: KeyCode = ScanCode << 8 | CharCode.
  union {
    uint16_t KeyCode = 0;
    struct {
      uint8_t CharCode;
      uint8_t ScanCode;
    };
  };
  // evKeyDown: the shift keys held when the key was read (kbLeftShift...).
  uint8_t ShiftState = 0;
  // evCommand, evBroadcast
  uint16_t Command = 0;
  union {
    void* InfoPtr = nullptr;
    int32_t InfoLong;
    uint16_t InfoWord;
    int16_t InfoInt;
    uint8_t InfoByte;
  };
};

// Shift keys of TEvent::ShiftState, as the keyboard BIOS reports them.
constexpr uint8_t kbRightShift = 0x01;
constexpr uint8_t kbLeftShift = 0x02;

// Key codes: scan code in the high byte, character in the low byte.
constexpr uint16_t kbNoKey = 0x0000;
constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbBack = 0x0E08;
constexpr uint16_t kbTab = 0x0F09;
constexpr uint16_t kbShiftTab = 0x0F00;
constexpr uint16_t kbEnter = 0x1C0D;
constexpr uint16_t kbCtrlEnter = 0x1C0A;
constexpr uint16_t kbSpace = 0x3920;
constexpr uint16_t kbCtrlY = 0x1519;
constexpr uint16_t kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
                   kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;
constexpr uint16_t kbF11 = 0x8500, kbF12 = 0x8600;
constexpr uint16_t kbShiftF1 = 0x5400, kbCtrlF1 = 0x5E00, kbAltF1 = 0x6800;
constexpr uint16_t kbAltF3 = 0x6A00, kbCtrlF5 = 0x6200, kbShiftF6 = 0x5900;
constexpr uint16_t kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00,
                   kbRight = 0x4D00, kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100,
                   kbIns = 0x5200, kbDel = 0x5300;
constexpr uint16_t kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500,
                   kbCtrlPgDn = 0x7600, kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400;
constexpr uint16_t kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300,
                   kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700,
                   kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00,
                   kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                   kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00,
                   kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000,
                   kbAltN = 0x3100, kbAltM = 0x3200;
constexpr uint16_t kbAlt1 = 0x7800, kbAlt2 = 0x7900, kbAlt3 = 0x7A00, kbAlt4 = 0x7B00,
                   kbAlt5 = 0x7C00, kbAlt6 = 0x7D00, kbAlt7 = 0x7E00, kbAlt8 = 0x7F00,
                   kbAlt9 = 0x8000, kbAlt0 = 0x8100;

// The letter or digit of an Alt key code ('A'..'Z', '0'..'9'), 0 for other keys.
char GetAltChar(uint16_t key_code);
// The Alt key code of a letter or digit, 0 for other characters.
uint16_t GetAltCode(char c);
// Upper case of ASCII letters only.
char UpCaseAscii(char c);

// --- Commands ---

constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;
// Broadcasts.
constexpr uint16_t cmReceivedFocus = 50;
constexpr uint16_t cmReleasedFocus = 51;
constexpr uint16_t cmCommandSetChanged = 52;
constexpr uint16_t cmScrollBarChanged = 53;
constexpr uint16_t cmScrollBarClicked = 54;
constexpr uint16_t cmSelectWindowNum = 55;
constexpr uint16_t cmListItemSelected = 56;
constexpr uint16_t cmGrabDefault = 61;
constexpr uint16_t cmReleaseDefault = 62;

// Help contexts.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;

// A set of the commands 0..255; commands above 255 are always enabled.
class TCommandSet {
 public:
  TCommandSet() = default;
  bool Has(uint16_t cmd) const;
  void Enable(uint16_t cmd);
  void Disable(uint16_t cmd);
  void Enable(const TCommandSet& s);
  void Disable(const TCommandSet& s);
  void EnableAll();
  bool operator==(const TCommandSet&) const = default;

 private:
  uint8_t bits_[32] = {};
};

// --- Options, state, grow and drag modes ---

constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;
constexpr uint16_t ofFirstClick = 0x0004;
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;
constexpr uint16_t ofPostProcess = 0x0020;
constexpr uint16_t ofBuffered = 0x0040;
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = 0x0300;
constexpr uint16_t ofValidate = 0x0400;

constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004;
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;
constexpr uint16_t sfSelected = 0x0020;
constexpr uint16_t sfFocused = 0x0040;
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;

constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;

constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

// Attribute of a palette index that leads nowhere.
constexpr uint8_t kErrorAttr = 0xCF;
// Attribute of cells under a shadow.
constexpr uint8_t kShadowAttr = 0x08;
// Size of a shadow: columns to the right, rows below.
constexpr TPoint ShadowSize{2, 1};

// --- Draw buffer ---

constexpr int kMaxViewWidth = 132;

// One row of cells: character in the low byte, attribute in the high byte.
struct TDrawBuffer {
  uint16_t cells[kMaxViewWidth] = {};

  // count copies of c in attr from indent (attr 0 keeps the attribute, c 0 the character).
  void MoveChar(int indent, char c, uint8_t attr, int count);
  // The bytes of str in attr; returns the cells written.
  int MoveStr(int indent, std::string_view str, uint8_t attr);
  // str with ~ toggling between the low (normal) and high (hot) byte of attrs;
  // returns the cells written.
  int MoveCStr(int indent, std::string_view str, uint16_t attrs);
  // count bytes of source in attr.
  void MoveBuf(int indent, const void* source, uint8_t attr, int count);
  void PutChar(int indent, char c);
  void PutAttribute(int indent, uint8_t attr);
};
inline void MoveChar(TDrawBuffer& b, int indent, char c, uint8_t attr, int count) {
  b.MoveChar(indent, c, attr, count);
}
inline int MoveStr(TDrawBuffer& b, int indent, std::string_view s, uint8_t attr) {
  return b.MoveStr(indent, s, attr);
}
inline int MoveCStr(TDrawBuffer& b, int indent, std::string_view s, uint16_t attrs) {
  return b.MoveCStr(indent, s, attrs);
}
inline void MoveBuf(TDrawBuffer& b, int indent, const void* src, uint8_t attr, int count) {
  b.MoveBuf(indent, src, attr, count);
}
// Length of a text without its ~ marks.
int CStrLen(std::string_view s);
// The hot letter of a ~x~ text (upper-cased ASCII), 0 when there is none.
char HotKey(std::string_view s);

// A palette: byte i-1 is the colour of index i in the owner's palette
// (or the attribute itself in the application's palette).
using TPalette = std::string;

class TGroup;

// --- TView ---

class TView : public TObject {
 public:
  explicit TView(const TRect& bounds);
  // An empty view for a stream to fill with Load (see STREAMS.md).
  explicit TView(TStreamLoad tag);
  void Load(TStream& s) override;
  ~TView() override;
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Links and geometry; Owner is non-owning.
  TGroup* Owner = nullptr;
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  uint8_t GrowMode = 0;
  uint8_t DragMode = dmLimitLoY;
  uint16_t HelpCtx = hcNoContext;
  uint16_t State = sfVisible;
  uint16_t Options = 0;
  uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  virtual void Draw();
  virtual void HandleEvent(TEvent& event);
  virtual const TPalette* GetPalette() const;
  virtual void SetState(uint16_t a_state, bool enable);
  virtual bool Valid(uint16_t command);
  virtual uint16_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual void ChangeBounds(const TRect& bounds);
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  virtual void Awaken() {}
  virtual uint16_t GetHelpCtx();
  void Store(TStream& s) override;

  // Redraws the view where it is exposed.
  void DrawView();
  // The attribute pair of two palette indices (low byte, high byte).
  uint16_t GetColor(uint16_t color);
  // The attribute of one palette index through the palette chain.
  uint8_t MapColor(uint8_t index);
  void WriteBuf(int x, int y, int w, int h, const void* buf);
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    WriteBuf(x, y, w, h, buf.cells);
  }
  void WriteLine(int x, int y, int w, int h, const void* buf);
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    WriteLine(x, y, w, h, buf.cells);
  }
  void WriteChar(int x, int y, char c, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view str, uint8_t color);

  void ClearEvent(TEvent& event);
  bool EventAvail();
  bool GetState(uint16_t a_state) const { return (State & a_state) == a_state; }
  bool Exposed();
  void Select();
  bool Focus();
  void MakeFirst();
  void PutInFrontOf(TView* target);
  void Hide();
  void Show();
  void Locate(TRect& bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  void SetBounds(const TRect& bounds);
  TRect GetBounds() const;
  TRect GetExtent() const;
  TRect GetClipRect() const;
  TPoint MakeGlobal(TPoint p) const;
  TPoint MakeLocal(TPoint p) const;
  bool MouseInView(TPoint mouse) const;
  bool MouseEvent(TEvent& event, uint16_t mask);
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint min_size, TPoint max_size);
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void NormalCursor();
  void BlockCursor();
  void KeyEvent(TEvent& event);
  TView* TopView();
  // The next view in the owner's insertion order (wrapping), nullptr without owner.
  TView* NextView() const;
  TView* PrevView() const;
  // Removes the view from its owner and destroys it (Done, then delete);
  // inside event handling the destruction waits until the event is done.
  void Free() override;
  // Hides the view and takes it out of its owner.
  void Done() override;

  // Command sets.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);

  // Stream helpers for links to sibling views.
  void PutPeerViewPtr(TStream& s, TView* p);
  void GetPeerViewPtr(TStream& s, TView** p);
};

// Sends an event to a view; returns the view that cleared it (InfoPtr), else nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* info_ptr);

// Destroys the views freed with TView::Free (the event loops call it).
void DestroyFreedViews();

// --- TGroup ---

// Focus phases of a group's event dispatch.
enum class TPhase : uint8_t { phFocused, phPreProcess, phPostProcess };
using enum TPhase;
// Selection modes of SetCurrent.
enum class TSelectMode : uint8_t { normalSelect, enterSelect, leaveSelect };
using enum TSelectMode;

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TStreamLoad tag);
  void Load(TStream& s) override;
  ~TGroup() override;

  // Non-owning link to the selected sub-view.
  TView* Current = nullptr;
  TPhase Phase = phFocused;
  uint16_t EndState = 0;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t a_state, bool enable) override;
  bool Valid(uint16_t command) override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  void ChangeBounds(const TRect& bounds) override;
  void Awaken() override;
  uint16_t GetHelpCtx() override;
  void Store(TStream& s) override;
  virtual void EventError(TEvent& event);

  // Inserts in front of all sub-views; the group owns it from now on.
  void Insert(TView* p);
  // Inserts in front of target (nullptr: behind all).
  void InsertBefore(TView* p, TView* target);
  // Removes a sub-view without destroying it.
  void Delete(TView* p);
  uint16_t ExecView(TView* p);
  // Calls f for every sub-view, front to back (the order of broadcasts); a
  // sub-view that leaves the group meanwhile is skipped.
  template <typename F>
  void ForEach(F f) {
    std::vector<TView*> snapshot = subviews_;
    for (TView* v : snapshot)
      if (v->Owner == this) f(v);
  }
  // The front-most sub-view for which test is true, nullptr when none.
  template <typename F>
  TView* FirstThat(F test) {
    std::vector<TView*> snapshot = subviews_;
    for (TView* v : snapshot)
      if (v->Owner == this && test(v)) return v;
    return nullptr;
  }
  // Front-most sub-view, nullptr when empty.
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.front(); }
  // Back-most (first inserted) sub-view.
  TView* Last() const { return subviews_.empty() ? nullptr : subviews_.back(); }
  // Sub-views front to back.
  const std::vector<TView*>& SubViews() const { return subviews_; }
  int IndexOf(const TView* p) const;  // 1-based in insertion order, 0 when absent
  TView* At(int index) const;         // 1-based in insertion order

  bool FocusNext(bool forwards);
  void SelectNext(bool forwards);
  void SetCurrent(TView* p, TSelectMode mode);
  void Lock();
  void Unlock();
  // Redraws all sub-views.
  void Redraw();
  void GetSubViewPtr(TStream& s, TView** p);
  void PutSubViewPtr(TStream& s, TView* p);

  // Internal: a DrawView was held back by Lock.
  bool redraw_pending_ = false;
  uint8_t lock_flag_ = 0;

 protected:
  // Moves p to just in front of target in the Z-order.
  void MoveInFront(TView* p, TView* target);

 private:
  friend class TView;
  std::vector<TView*> subviews_;  // owned, front to back
  void RemoveView(TView* p);
  void ForEachFront(TEvent& event, uint16_t mask);
};

// --- TFrame ---

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TStreamLoad tag) : TView(tag) {}
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void SetState(uint16_t a_state, bool enable) override;
};

// --- TScrollBar ---

constexpr uint16_t sbHorizontal = 0x0000;
constexpr uint16_t sbVertical = 0x0001;
constexpr uint16_t sbHandleKeyboard = 0x0002;

// Parts of a scroll bar a click hits.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
              sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TStreamLoad tag);
  void Load(TStream& s) override;
  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void Store(TStream& s) override;
  virtual void ScrollDraw();
  virtual int ScrollStep(int part);
  void SetParams(int value, int min, int max, int pg_step, int ar_step);
  void SetRange(int min, int max);
  void SetStep(int pg_step, int ar_step);
  void SetValue(int value);

 private:
  bool Vertical() const { return Size.X == 1; }
  int Length() const;
  int IndicatorPos() const;
  int PartAt(TPoint local) const;
};

// --- TScroller ---

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* h_scroll_bar, TScrollBar* v_scroll_bar);
  explicit TScroller(TStreamLoad tag);
  void Load(TStream& s) override;
  TScrollBar* HScrollBar = nullptr;  // non-owning
  TScrollBar* VScrollBar = nullptr;  // non-owning
  TPoint Delta;
  TPoint Limit;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t a_state, bool enable) override;
  void Store(TStream& s) override;
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);

 private:
  void ShowSBar(TScrollBar* bar);
};

// --- TListViewer ---

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int num_cols, TScrollBar* h_scroll_bar,
              TScrollBar* v_scroll_bar);
  explicit TListViewer(TStreamLoad tag);
  void Load(TStream& s) override;
  TScrollBar* HScrollBar = nullptr;  // non-owning
  TScrollBar* VScrollBar = nullptr;  // non-owning
  int NumCols = 1;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t a_state, bool enable) override;
  void Store(TStream& s) override;
  virtual void FocusItem(int item);
  virtual std::string GetText(int item, int max_len);
  virtual bool IsSelected(int item);
  virtual void SelectItem(int item);
  void SetRange(int range);

 protected:
  void FocusItemNum(int item);
};

// --- TWindow ---

constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;
constexpr int wnNoNumber = 0;
constexpr int wpBlueWindow = 0;
constexpr int wpCyanWindow = 1;
constexpr int wpGrayWindow = 2;

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int number);
  explicit TWindow(TStreamLoad tag);
  void Load(TStream& s) override;
  uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;  // non-owning: the frame sub-view
  std::string Title;

  void HandleEvent(TEvent& event) override;
  const TPalette* GetPalette() const override;
  void SetState(uint16_t a_state, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  void Store(TStream& s) override;
  virtual void Close();
  virtual std::string GetTitle(int max_size);
  virtual void Zoom();
  // A scroll bar on the frame, inserted into the window.
  TScrollBar* StandardScrollBar(uint16_t options);

 protected:
  void InitFrame();
};

// Minimum size of a window.
constexpr TPoint MinWinSize{16, 6};

// Registration numbers of the views (STREAMS.md).
inline constexpr uint16_t otView = 1;
inline constexpr uint16_t otFrame = 2;
inline constexpr uint16_t otScrollBar = 3;
inline constexpr uint16_t otScroller = 4;
inline constexpr uint16_t otListViewer = 5;
inline constexpr uint16_t otGroup = 6;
inline constexpr uint16_t otWindow = 7;
// Registers TView, TFrame, TScrollBar, TScroller, TListViewer, TGroup, TWindow.
void RegisterViews();
