/*
 * Runs dialog windows and the controls placed in them, from word wrapping up to incremental search
 * in a sorted list. Input goes through the base class handler first; what is left is matched
 * against hot keys, the mouse or broadcasts, and an event that has been used is cleared so that
 * later views ignore it. Controls talk through the owner: Enter becomes a cmDefault broadcast that
 * the current default button answers, and labels follow focus broadcasts to mirror their linked
 * control. Values travel as raw fixed-size records through DataSize, GetData and SetData, so the
 * caller's record must match the controls' sizes and order. Mouse handling loops inside the
 * handler until the button is released.
 */
#include "dialogs.h"

#include <algorithm>
#include <cstring>

#include "tvinternal.h"

namespace tv_internal {
// Cuts text into rows of at most width characters, first at carriage returns and then at blanks.
// The centring mark is read once per line and passed on to the rows wrapped from it. A width of
// zero or less gives no rows.
std::vector<TextRow> WrapText(std::string_view text, int width) {
  std::vector<TextRow> rows;
  if (width <= 0) return rows;
  size_t i = 0;
  // The <= lets an empty text, or one ending in a line break, still give a final empty row: "a\r"
  // becomes "a" and "".
  while (i <= text.size()) {
    size_t end = text.find('\r', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(i, end - i);
    bool centred = false;
    if (!line.empty() && line[0] == '\x03') {
      centred = true;
      line.remove_prefix(1);
    }
    if (line.empty()) rows.push_back({"", centred});
    size_t p = 0;
    while (p < line.size()) {
      size_t rest = line.size() - p;
      if (rest <= size_t(width)) {
        rows.push_back({std::string(line.substr(p)), centred});
        break;
      }
      // The last blank that lets the row fit.
      size_t cut = std::string_view::npos;
      // More than width characters remain here, so p + width is a valid index, and a blank exactly
      // there still allows a full row. With width 5, "hello world" is cut at 5 and gives "hello"
      // and "world". Stopping before p makes sure that a cut moves forward.
      for (size_t k = p + size_t(width); k > p; --k)
        if (line[k] == ' ') {
          cut = k;
          break;
        }
      if (cut == std::string_view::npos) {
        // A word longer than the row is split hard at width, as there is no blank to cut at.
        rows.push_back({std::string(line.substr(p, size_t(width))), centred});
        p += size_t(width);
      } else {
        // Blanks on both sides of the cut are dropped: the row loses its trailing ones here, and
        // the next row starts after the rest.
        size_t e = cut;
        while (e > p && line[e - 1] == ' ') --e;
        rows.push_back({std::string(line.substr(p, e - p)), centred});
        p = cut;
        while (p < line.size() && line[p] == ' ') ++p;
      }
    }
    if (end >= text.size()) break;
    i = end + 1;
    // A line feed right after the carriage return belongs to the same break, so CR LF does not add
    // an empty row.
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return rows;
}
}  // namespace tv_internal

using namespace tv_internal;

namespace {
// Dialog palette into the application palette (entries 32..63).
const TPalette kDialogPalette = std::string(
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F",
    32);
// Button: normal, default, selected, disabled, hot normal, hot default,
// hot selected, shadow.
const TPalette kButtonPalette = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
const TPalette kStaticTextPalette = "\x06";
// Label: normal, selected, hot normal, hot selected.
const TPalette kLabelPalette = "\x07\x08\x09\x09";
// Input line: passive, active, selected text, arrows.
const TPalette kInputLinePalette = "\x13\x13\x14\x15";
// Cluster: normal, selected, hot normal, hot selected, disabled.
const TPalette kClusterPalette = "\x10\x11\x12\x12\x1F";

// Alt with the letter matches in any phase. The bare letter matches only in the owner's
// post-process phase, after the focused view has had the key, so typing into an input line does
// not press a button. The hot character must be upper case, since the typed one is converted
// before comparing.
bool AltOrPlainHot(const TView* v, const TEvent& e, char hot) {
  if (!hot) return false;
  if (GetAltCode(hot) == e.KeyCode) return true;
  return v->Owner && v->Owner->Phase == phPostProcess && e.CharCode &&
         UpCaseAscii(char(e.CharCode)) == hot;
}
}  // namespace

// --- TDialog ---

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
  // These assignments replace whatever TWindow set up, leaving a dialog that can be moved and
  // closed but neither resized nor zoomed.
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = dpGrayDialog;
}

TDialog::TDialog(TStreamLoad tag) : TWindow(tag) {}

const TPalette* TDialog::GetPalette() const { return &kDialogPalette; }

void TDialog::HandleEvent(TEvent& event) {
  // The controls see the event first. The switch then reads What again, so a key that a control
  // has cleared is not taken as Esc or Enter as well.
  TWindow::HandleEvent(event);
  switch (event.What) {
    case evKeyDown:
      if (event.KeyCode == kbEsc) {
        // Esc is only translated: the queued cmCancel comes back as a command and ends a modal
        // dialog through the branch below.
        PutEvent(CommandEvent(cmCancel));
        ClearEvent(event);
      } else if (event.KeyCode == kbEnter) {
        ClearEvent(event);
        Message(this, evBroadcast, cmDefault, nullptr);
      }
      break;
    case evCommand:
      switch (event.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // Outside a modal state the command stays uncleared, so another view can still handle
          // it.
          if (State & sfModal) {
            EndModal(event.Command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::Valid(uint16_t command) {
  // Cancelling skips the controls' checks, so a field that refuses its contents cannot keep the
  // user in the dialog.
  if (command == cmCancel) return true;
  return TGroup::Valid(command);
}

// --- TButton ---

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(title),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
  // The pre- and post-process options bring keys to the button while another control has the
  // focus, which its hot key needs. Broadcasts must be enabled too, for cmDefault, the default
  // hand-over and command set changes.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(command)) State |= sfDisabled;
}

// Applies none of the set-up of the other constructor: the fields keep their in-class defaults,
// and Options, EventMask and the disabled state are not adjusted here.
TButton::TButton(TStreamLoad tag) : TView(tag) {}

const TPalette* TButton::GetPalette() const { return &kButtonPalette; }

void TButton::Draw() { DrawState(false); }

// The last column and the last row belong to the shadow, the rest to the button face. Pressed, the
// face moves one column to the right and the shadow characters disappear.
void TButton::DrawState(bool down) {
  uint16_t c;
  if (State & sfDisabled)
    c = GetColor(0x0404);
  else {
    // A colour pair holds two palette indices: the low byte for plain text, the high byte for the
    // hot letter. Being selected takes precedence over being the default, and both show only while
    // the view is active.
    c = GetColor(0x0501);
    if (State & sfActive) {
      if (State & sfSelected)
        c = GetColor(0x0703);
      else if (AmDefault)
        c = GetColor(0x0602);
    }
  }
  uint8_t shadow = uint8_t(GetColor(8));
  int s = Size.X - 1;
  int title_row = Size.Y / 2 - 1;
  if (title_row < 0) title_row = 0;
  // The second condition lets a button of height 1 draw its only row, after which the method
  // returns without a shadow row. With height 2 the loop runs once and the shadow row follows.
  for (int y = 0; y <= Size.Y - 2 || (Size.Y == 1 && y == 0); ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(c), Size.X);
    int body = 0;
    if (down) {
      b.PutAttribute(0, shadow);
      body = 1;
    } else {
      b.MoveChar(s, y == 0 ? '\xDC' : '\xDB', shadow, 1);
    }
    if (y == title_row && !Title.empty()) {
      int l = CStrLen(Title);
      // Centres within the face: for Size.X 10, s is 9, and a title of length 2 starts at column
      // 3, or column 4 while pressed.
      int x = (Flags & bfLeftJust) ? 1 : std::max(0, (s - l) / 2);
      b.MoveCStr(body + x, Title, c);
    }
    if (down) b.MoveChar(Size.X - 1, ' ', shadow, 1);
    WriteLine(0, y, Size.X, 1, b);
    if (Size.Y == 1) return;
  }
  TDrawBuffer e;
  e.MoveChar(0, ' ', shadow, Size.X);
  if (!down) e.MoveChar(1, '\xDF', shadow, s);
  WriteLine(0, Size.Y - 1, Size.X, 1, e);
}

// A broadcast reaches the owner's views at once, before Press returns. A command is queued instead
// and handled later. Both carry this button as the sender.
void TButton::Press() {
  if (Flags & bfBroadcast) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    PutEvent(CommandEvent(Command, this));
  }
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button does not announce itself; its AmDefault is switched by the grab and release
  // broadcasts of other buttons. When one of those gains focus it grabs the default, and when it
  // loses focus the bfDefault button gets it back, so Enter presses the focused button.
  if (Flags & bfDefault) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfSelected | sfActive | sfDisabled)) DrawView();
  // Gaining or losing the focus takes or gives back the default role.
  if (a_state & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
  TRect click = GetExtent();
  // The right shadow column does not count as the button: with a width of 10, columns 0 to 8
  // react.
  click.B.X -= 1;
  if (event.What == evMouseDown && !(State & sfDisabled)) {
    if (!MouseInView(event.Mouse.Where) || !click.Contains(MakeLocal(event.Mouse.Where))) {
      // Cleared before the base handler runs, so a click beside the face does not even select the
      // button.
      ClearEvent(event);
      return;
    }
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      if (State & sfDisabled) break;
      bool down = true;
      DrawState(true);
      TEvent e = event;
      // Runs until the mouse button is released, redrawing only when the pointer crosses the edge
      // of the face. Afterwards e holds the last event, whose position decides whether the click
      // counts; releasing outside cancels it.
      while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        bool in = click.Contains(MakeLocal(e.Mouse.Where));
        if (in != down) {
          down = in;
          DrawState(down);
        }
      }
      down = click.Contains(MakeLocal(e.Mouse.Where));
      DrawState(false);
      if (down) Press();
      ClearEvent(event);
      break;
    }
    case evKeyDown:
      if (State & sfDisabled) break;
      if (AltOrPlainHot(this, event, HotKey(Title)) ||
          (GetState(sfFocused) && event.CharCode == ' ')) {
        Press();
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.Command) {
        case cmDefault:
          // AmDefault covers both the bfDefault button and a focused one that has grabbed the
          // role. Clearing the broadcast keeps a second button from answering the same Enter.
          if (AmDefault && !(State & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (Flags & bfDefault) {
            // Released means that no other button claims the role any more, so the bfDefault
            // button takes it again.
            AmDefault = event.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          bool disabled = !CommandEnabled(Command);
          // SetState runs only on a real change, which avoids redrawing buttons whose command was
          // not affected.
          if (disabled != ((State & sfDisabled) != 0)) SetState(sfDisabled, disabled);
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// --- TStaticText ---

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {
  // Added to the existing mode; TLabel resets GrowMode to 0 in its own constructor.
  GrowMode |= gfGrowRel;
}

TStaticText::TStaticText(TStreamLoad tag) : TView(tag) {}

const TPalette* TStaticText::GetPalette() const { return &kStaticTextPalette; }

std::string TStaticText::GetText() { return Text; }

// Wraps the text anew at each draw, so a changed width or text needs no extra bookkeeping. The
// text comes from the virtual GetText, which lets a derived class supply it. Rows past the view's
// height are not shown, and rows past the text are filled with blanks.
void TStaticText::Draw() {
  uint8_t color = uint8_t(GetColor(1));
  std::vector<TextRow> rows = WrapText(GetText(), Size.X);
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (size_t(y) < rows.size()) {
      const TextRow& r = rows[size_t(y)];
      // A centred row of 7 characters in a width of 20 starts at column 6; max keeps the start
      // from going negative.
      int x = r.centred ? std::max(0, (Size.X - int(r.text.size())) / 2) : 0;
      b.MoveStr(x, r.text, color);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

// --- TLabel ---

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  GrowMode = 0;
}

TLabel::TLabel(TStreamLoad tag) : TStaticText(tag) {}

const TPalette* TLabel::GetPalette() const { return &kLabelPalette; }

void TLabel::Draw() {
  uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', uint8_t(color), Size.X);
  b.MoveCStr(1, Text, color);
  WriteLine(0, 0, Size.X, 1, b);
  if (Size.Y > 1) {
    TDrawBuffer e;
    e.MoveChar(0, ' ', uint8_t(color), Size.X);
    WriteLine(0, 1, Size.X, Size.Y - 1, e);
  }
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  auto focus_link = [&] {
    // A missing, unselectable or disabled link is left alone, yet the click or hot key still
    // counts as used.
    if (Link && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) Link->Focus();
    ClearEvent(event);
  };
  if (event.What == evMouseDown) {
    focus_link();
  } else if (event.What == evKeyDown) {
    if (AltOrPlainHot(this, event, HotKey(Text))) focus_link();
  } else if (event.What == evBroadcast &&
             (event.Command == cmReceivedFocus || event.Command == cmReleasedFocus)) {
    // Asks the link for its current state instead of looking at the sender, so focus changes
    // between unrelated controls leave Light as it is and cause no redraw.
    bool light = Link && Link->GetState(sfFocused);
    if (light != Light) {
      Light = light;
      DrawView();
    }
  }
}

// --- TInputLine ---

TInputLine::TInputLine(const TRect& bounds, int max_len)
    : TView(bounds),
      Data(size_t(std::clamp(max_len, 0, 255)) + 1, 0),
      MaxLen(std::clamp(max_len, 0, 255)) {
  // MaxLen is limited to 0..255 because the length is kept in the single byte Data[0]. Data always
  // has MaxLen + 1 bytes, and the editing methods below rely on that.
  State |= sfCursorVis;
  Options |= ofSelectable | ofFirstClick;
}

// One zero byte with MaxLen 0 is a valid empty line, so Data already has its MaxLen + 1 bytes.
TInputLine::TInputLine(TStreamLoad tag) : TView(tag), Data(1, 0) {}

const TPalette* TInputLine::GetPalette() const { return &kInputLinePalette; }

std::string TInputLine::Text() const {
  return std::string(reinterpret_cast<const char*>(Data.data()) + 1, size_t(Length()));
}

// Any selection is dropped, since its positions refer to the old text, and the cursor is pulled
// back if the new text is shorter.
void TInputLine::SetText(std::string_view text) {
  size_t n = std::min(text.size(), size_t(MaxLen));
  std::memcpy(Data.data() + 1, text.data(), n);
  Data[0] = uint8_t(n);
  CurPos = std::min(CurPos, int(n));
  SelStart = SelEnd = 0;
  DrawView();
}

bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return FirstPos > 0;
  // Two columns are reserved for the margins, where the arrows appear. In a view 10 wide, 8
  // characters fit without scrolling, while 9 give 9 - 0 + 2 > 10 and allow it.
  if (delta > 0) return Length() - FirstPos + 2 > Size.X;
  return false;
}

void TInputLine::Draw() {
  uint8_t color = uint8_t(GetState(sfFocused) ? GetColor(2) : GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, Size.X);
  std::string text = Text();
  // Text position p is shown at column p - FirstPos + 1. The check keeps substr from being called
  // with a start past the end, which would throw.
  if (FirstPos < int(text.size()))
    b.MoveStr(1, std::string_view(text).substr(size_t(FirstPos), size_t(std::max(0, Size.X - 2))),
              color);
  if (CanScroll(1)) b.MoveChar(Size.X - 1, '\x10', uint8_t(GetColor(4)), 1);
  if (GetState(sfFocused)) {
    if (CanScroll(-1)) b.MoveChar(0, '\x11', uint8_t(GetColor(4)), 1);
    int l = std::max(0, SelStart - FirstPos);
    int r = std::min(Size.X - 2, SelEnd - FirstPos);
    // Character 0 changes only the colour and keeps the text. With FirstPos 2 and a selection from
    // 3 to 6, l is 1 and r is 4, so columns 2 to 4 are highlighted.
    if (l < r) b.MoveChar(l + 1, 0, uint8_t(GetColor(3)), r - l);
  }
  WriteLine(0, 0, Size.X, Size.Y, b);
  SetCursor(CurPos - FirstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
  CurPos = enable ? Length() : 0;
  SelStart = 0;
  SelEnd = enable ? Length() : 0;
  // Scrolls so that the end stays visible: 20 characters in a view 10 wide give FirstPos 12.
  // Deselecting puts the cursor and the view back at the start.
  FirstPos = std::max(0, CurPos - Size.X + 2);
  DrawView();
}

void TInputLine::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  // Entering the line selects its whole text, so the first typed character replaces it; leaving it
  // removes the highlight. A change of sfActive matters only for the line that is selected in its
  // owner.
  if (a_state == sfSelected || (a_state == sfActive && GetState(sfSelected))) SelectAll(enable);
  if (a_state & sfFocused) DrawView();
}

uint16_t TInputLine::DataSize() { return uint16_t(MaxLen + 1); }

// Copies all MaxLen + 1 bytes, whatever the current length, so the record needs that much room.
// Bytes past the text go along unchanged.
void TInputLine::GetData(void* rec) { std::memcpy(rec, Data.data(), size_t(MaxLen) + 1); }

void TInputLine::SetData(const void* rec) {
  std::memcpy(Data.data(), rec, size_t(MaxLen) + 1);
  // Length() feeds the copying and cursor arithmetic, so a length byte larger than the field is
  // cut to MaxLen before it is used.
  if (Data[0] > MaxLen) Data[0] = uint8_t(MaxLen);
  SelectAll(true);
}

bool TInputLine::Valid(uint16_t) { return true; }

void TInputLine::DeleteSelect() {
  if (SelStart >= SelEnd) return;
  int len = Length();
  // Closes the gap and leaves the cursor where the selection began. For "abcdef" with 1 to 3
  // selected, the 3 bytes of "def" move down and the length becomes 4: "adef".
  std::memmove(Data.data() + 1 + SelStart, Data.data() + 1 + SelEnd, size_t(len - SelEnd));
  Data[0] = uint8_t(len - (SelEnd - SelStart));
  CurPos = SelStart;
  SelStart = SelEnd = 0;
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Tested after the base handler, which may just have selected the line because of this very
  // click.
  if (!(State & sfSelected)) return;
  switch (event.What) {
    case evMouseDown:
      MouseDown(event);
      ClearEvent(event);
      break;
    case evKeyDown:
      if (KeyDown(event)) ClearEvent(event);
      break;
    default:
      break;
  }
}

// -1 at or left of the left arrow column, 1 at or right of the right one, else 0.
int TInputLine::ArrowAt(TPoint where) {
  int x = MakeLocal(where).X;
  return x <= 0 ? -1 : x >= Size.X - 1 ? 1 : 0;
}

// The text position of the visible character under the mouse.
int TInputLine::PosAt(TPoint where) {
  // Clicks on the margins are moved to a text column first. Column 1 shows the character at
  // FirstPos, so column 3 with FirstPos 5 is position 7; past the text the result is its length.
  int x = std::clamp(MakeLocal(where).X, 1, std::max(1, Size.X - 1));
  return std::clamp(x + FirstPos - 1, 0, Length());
}

// The mouse on an arrow scrolls the text while held; a double click selects
// everything; elsewhere it places the cursor and drags a selection.
void TInputLine::MouseDown(const TEvent& event) {
  // An arrow column with nothing left to scroll to falls through and acts like ordinary text.
  int delta = ArrowAt(event.Mouse.Where);
  if (delta && CanScroll(delta))
    ScrollWhileHeld(event, delta);
  else if (event.Mouse.Double)
    SelectAll(true);
  else
    DragSelection(event);
}

void TInputLine::ScrollWhileHeld(const TEvent& event, int delta) {
  TEvent e = event;
  // The first step comes at once, further ones with the repeated auto events. Moving off the arrow
  // pauses the scrolling without ending the loop, and the cursor position is not touched.
  do {
    if (ArrowAt(e.Mouse.Where) == delta && CanScroll(delta)) {
      FirstPos += delta;
      DrawView();
    }
  } while (MouseEvent(e, evMouseAuto));
}

void TInputLine::DragSelection(const TEvent& event) {
  int anchor = PosAt(event.Mouse.Where);
  CurPos = anchor;
  SelStart = SelEnd = anchor;
  DrawView();
  TEvent e = event;
  while (MouseEvent(e, evMouseMove | evMouseAuto)) {
    int d = ArrowAt(e.Mouse.Where);
    // Scrolls on auto events only, so the speed does not depend on how much the mouse moves. It
    // has to happen before PosAt, which uses FirstPos.
    if (e.What == evMouseAuto && d && CanScroll(d)) FirstPos += d;
    CurPos = PosAt(e.Mouse.Where);
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
    DrawView();
  }
}

// Cursor keys (with Shift they extend the selection), deleting, Ins and
// typed characters. False for the keys that belong to others.
bool TInputLine::KeyDown(const TEvent& event) {
  const bool shift = (event.ShiftState & (kbLeftShift | kbRightShift)) != 0;
  // The anchor is the end of the selection opposite the cursor, and must be taken before the
  // cursor moves. With 2 to 5 selected and the cursor at 5 it is 2, so Shift+Left selects 2 to 4.
  const int anchor = SelStart < SelEnd ? (CurPos == SelStart ? SelEnd : SelStart) : CurPos;
  bool extend = false;
  switch (event.KeyCode) {
    case kbLeft:
    case kbRight:
    case kbHome:
    case kbEnd:
      MoveCursor(event.KeyCode);
      extend = shift;
      break;
    case kbBack:
      DeleteBackward();
      break;
    case kbDel:
      DeleteForward();
      break;
    case kbIns:
      SetState(sfCursorIns, !GetState(sfCursorIns));
      break;
    case kbCtrlY:
      Data[0] = 0;
      CurPos = 0;
      break;
    default:
      // Returns before anything has changed, and the event stays uncleared so that the owner can
      // act on it.
      if (event.CharCode < ' ') return false;  // Tab, Enter, Esc and Alt keys
      TypeChar(event.CharCode);
      break;
  }
  if (extend) {
    SelStart = std::min(anchor, CurPos);
    SelEnd = std::max(anchor, CurPos);
  } else {
    // Unless Shift extends it, the selection ends with any handled key, Ins included. Deleting and
    // typing have already used it by now.
    SelStart = SelEnd = 0;
  }
  ScrollToCursor();
  DrawView();
  return true;
}

void TInputLine::MoveCursor(uint16_t key_code) {
  switch (key_code) {
    case kbLeft:
      if (CurPos > 0) --CurPos;
      break;
    case kbRight:
      if (CurPos < Length()) ++CurPos;
      break;
    case kbHome:
      CurPos = 0;
      break;
    default:
      CurPos = Length();
      break;
  }
}

// Backspace: the selection, or the character before the cursor.
void TInputLine::DeleteBackward() {
  int len = Length();
  if (SelStart < SelEnd) {
    DeleteSelect();
  } else if (CurPos > 0) {
    // Moves the tail down over the deleted character: "abcd" with CurPos 2 moves "cd" onto the "b"
    // and gives "acd" with CurPos 1.
    std::memmove(Data.data() + CurPos, Data.data() + CurPos + 1, size_t(len - CurPos));
    Data[0] = uint8_t(len - 1);
    --CurPos;
  }
}

// Del: the selection, or the character under the cursor.
void TInputLine::DeleteForward() {
  int len = Length();
  if (SelStart < SelEnd) {
    DeleteSelect();
  } else if (CurPos < len) {
    std::memmove(Data.data() + 1 + CurPos, Data.data() + 2 + CurPos, size_t(len - CurPos - 1));
    Data[0] = uint8_t(len - 1);
  }
}

// A typed character replaces the selection; it overwrites in overtype mode
// (Ins) and is inserted while there is room.
void TInputLine::TypeChar(uint8_t ch) {
  // The selection goes first and the length is read afterwards, so a full line has room again.
  // Overtyping needs no room; at the end of the text it turns into appending. In a full line the
  // character is dropped.
  if (SelStart < SelEnd) DeleteSelect();
  int len = Length();
  if (GetState(sfCursorIns) && CurPos < len) {
    Data[size_t(CurPos) + 1] = ch;
    ++CurPos;
  } else if (len < MaxLen) {
    std::memmove(Data.data() + 2 + CurPos, Data.data() + 1 + CurPos, size_t(len - CurPos));
    Data[size_t(CurPos) + 1] = ch;
    Data[0] = uint8_t(len + 1);
    ++CurPos;
  }
}

void TInputLine::ScrollToCursor() {
  if (FirstPos > CurPos) FirstPos = CurPos;
  // Brings the cursor to the last column at the latest: CurPos 15 in a view 10 wide gives FirstPos
  // 7, which puts it at column 9.
  FirstPos = std::max(FirstPos, CurPos - Size.X + 2);
}

// --- Clusters ---

TSItem* NewSItem(std::string_view str, TSItem* next) {
  // The item is allocated here and freed by the cluster that takes the list, so a list can serve
  // only one cluster.
  auto* p = new TSItem;
  p->Value = std::string(str);
  p->Next = next;
  return p;
}

TCluster::TCluster(const TRect& bounds, TSItem* strings) : TView(bounds) {
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  State |= sfCursorVis;
  while (strings) {
    Strings.push_back(strings->Value);
    // Next must be read before the item is deleted. The caller's pointer is dangling once the
    // constructor has run.
    TSItem* next = strings->Next;
    delete strings;
    strings = next;
  }
}

TCluster::TCluster(TStreamLoad tag) : TView(tag) {}

const TPalette* TCluster::GetPalette() const { return &kClusterPalette; }

uint16_t TCluster::DataSize() { return 2; }
void TCluster::GetData(void* rec) { std::memcpy(rec, &Value, 2); }
void TCluster::SetData(const void* rec) {
  std::memcpy(&Value, rec, 2);
  DrawView();
}

// Hooks for derived clusters: Mark tells whether an item shows the marker, Press acts on it, and
// MovedTo follows the selection. The defaults do nothing.
bool TCluster::Mark(int) { return false; }
void TCluster::Press(int) {}
void TCluster::MovedTo(int) {}

void TCluster::SetState(uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  if (a_state & (sfSelected | sfFocused | sfActive)) DrawView();
}

// Items run down a column of Size.Y rows and then continue in the next one.
int TCluster::Row(int item) const { return Size.Y > 0 ? item % Size.Y : 0; }

int TCluster::Column(int item) const {
  if (Size.Y <= 0) return 0;
  int col = 0, width = 0;
  for (int i = 0; i <= item && i < int(Strings.size()); ++i) {
    if (i % Size.Y == 0 && i != 0) {
      // A column is as wide as its longest caption plus 6: five for the icon and one blank. With 2
      // rows and "Red", "Green", "Blue", the third item starts at column 5 + 6 = 11.
      col += width + 6;
      width = 0;
    }
    width = std::max(width, CStrLen(Strings[size_t(i)]));
  }
  return col;
}

int TCluster::FindSel(TPoint p) const {
  if (!GetExtent().Contains(p) || Size.Y <= 0) return -1;
  int found = -1;
  // Start columns grow with the index, so the last match is the nearest item at or left of the
  // pointer, and a click to the right of a caption still finds it. A row without items gives -1.
  for (int i = 0; i < int(Strings.size()); ++i)
    if (Row(i) == p.Y && Column(i) <= p.X) found = i;
  return found;
}

void TCluster::DrawBox(std::string_view icon, char marker) {
  uint16_t normal = GetColor(0x0301), selected = GetColor(0x0402), disabled = GetColor(0x0505);
  if (State & sfDisabled) normal = selected = disabled;
  for (int y = 0; y < Size.Y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(normal), Size.X);
    // Stepping by Size.Y visits the items that share this row, one per column.
    for (int item = y; item < int(Strings.size()); item += std::max(1, Size.Y)) {
      int col = Column(item);
      uint16_t c = (item == Sel && GetState(sfFocused)) ? selected : normal;
      b.MoveStr(col, icon, uint8_t(c));
      if (Mark(item)) b.PutChar(col + 2, marker);
      b.MoveCStr(col + int(icon.size()), Strings[size_t(item)], c);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
  if (Sel >= 0 && Sel < int(Strings.size())) SetCursor(Column(Sel) + 2, Row(Sel));
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(Options & ofSelectable)) return;
  int n = int(Strings.size());
  if (event.What == evMouseDown) {
    int i = FindSel(MakeLocal(event.Mouse.Where));
    if (i >= 0 && i < n) {
      Sel = i;
      DrawView();
      TEvent e = event;
      while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      }
      // The press counts only if the button is released over the same item; the selection has
      // moved there either way.
      if (FindSel(MakeLocal(e.Mouse.Where)) == Sel) {
        Press(Sel);
        DrawView();
      }
    }
    ClearEvent(event);
    return;
  }
  if (event.What != evKeyDown || n == 0) return;
  if (GetState(sfFocused)) {
    int s = Sel;
    bool moved = true;
    switch (event.KeyCode) {
      case kbUp:
        // Adding n keeps the remainder from going negative: from item 0 of 3, Up goes to 2.
        s = (s - 1 + n) % n;
        break;
      case kbDown:
        s = (s + 1) % n;
        break;
      case kbRight:
        // Left and Right move by a whole column and do not wrap. At the edge moved becomes false
        // and the key stays uncleared for the owner.
        if (s + Size.Y < n)
          s += Size.Y;
        else
          moved = false;
        break;
      case kbLeft:
        if (s - Size.Y >= 0)
          s -= Size.Y;
        else
          moved = false;
        break;
      default:
        moved = false;
    }
    if (moved) {
      Sel = s;
      // This is where the kinds differ: radio buttons take the new item as their value, while
      // check boxes only move the selection and wait for the space bar.
      MovedTo(Sel);
      DrawView();
      ClearEvent(event);
      return;
    }
    if (event.CharCode == ' ') {
      Press(Sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    char hot = HotKey(Strings[size_t(i)]);
    if (!hot) continue;
    bool plain = event.CharCode && UpCaseAscii(char(event.CharCode)) == hot &&
                 ((Owner && Owner->Phase == phPostProcess) || GetState(sfFocused));
    if (GetAltCode(hot) == event.KeyCode || plain) {
      // The focus may be refused, for example by a control that must be valid first; then nothing
      // is pressed, but the key is used up all the same.
      if (Focus()) {
        Sel = i;
        MovedTo(Sel);
        Press(Sel);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  }
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", '\x07'); }
bool TRadioButtons::Mark(int item) { return item == Value; }
void TRadioButtons::Press(int item) { Value = uint16_t(item); }
void TRadioButtons::MovedTo(int item) { Value = uint16_t(item); }
void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  // A value beyond the last item is kept as it is and marks nothing; only the selection falls back
  // to the first item.
  Sel = Value < Strings.size() ? Value : 0;
  DrawView();
}

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }
// Item i is bit i of the value: items 0 and 2 checked give 5. The value has 16 bits, so later
// items can be shown but not checked.
bool TCheckBoxes::Mark(int item) { return item < 16 && (Value & (1u << item)); }
void TCheckBoxes::Press(int item) {
  if (item < 16) Value = uint16_t(Value ^ (1u << item));
}

// --- TListBox ---

TListBox::TListBox(const TRect& bounds, int num_cols, TScrollBar* scroll_bar)
    : TListViewer(bounds, num_cols, nullptr, scroll_bar) {
  SetRange(0);
}

TListBox::TListBox(TStreamLoad tag) : TListViewer(tag) {}

uint16_t TListBox::DataSize() { return sizeof(TListBoxRec); }

void TListBox::GetData(void* rec) {
  // Goes through a local copy because the caller's record may be packed and unaligned. Only the
  // pointer to the collection is handed out, not its items.
  TListBoxRec r;
  r.List = List;
  r.Selection = uint16_t(Focused);
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  NewList(r.List);
  // Must follow NewList, which sets Range and focuses item 0. A selection past the end is limited
  // to the last item.
  if (Range > 0) FocusItem(std::min<int>(r.Selection, Range - 1));
  DrawView();
}

std::string TListBox::GetText(int item, int max_len) {
  // An index out of range or a null item gives an empty text. A negative max_len means no limit.
  if (!List || item < 0 || item >= List->Count) return {};
  auto* p = static_cast<PString>(List->At(item));
  if (!p) return {};
  std::string s = p->str();
  if (max_len >= 0 && int(s.size()) > max_len) s.resize(size_t(max_len));
  return s;
}

void TListBox::NewList(TCollection* list) {
  List = list;
  // The range comes first, since the focus below depends on it. A null list shows as empty.
  SetRange(list ? list->Count : 0);
  if (Range > 0) FocusItem(0);
  DrawView();
}

// --- TSortedListBox ---

TSortedListBox::TSortedListBox(const TRect& bounds, int num_cols, TScrollBar* scroll_bar)
    : TListBox(bounds, num_cols, scroll_bar) {
  ShowCursor();
}

TSortedListBox::TSortedListBox(TStreamLoad tag) : TListBox(tag) {}

void* TSortedListBox::GetKey(const std::string& s) {
  // The returned pointer refers to a member, so the next call overwrites the key.
  key_ = s;
  return &key_;
}

void TSortedListBox::NewList(TCollection* list) {
  TListBox::NewList(list);
  SearchPos = -1;
}

void TSortedListBox::HandleEvent(TEvent& event) {
  int old_focused = Focused;
  TListBox::HandleEvent(event);
  // SearchPos is the index of the last matched character, or -1. It applies to the focused item
  // only, so moving the focus starts a new search.
  if (Focused != old_focused) SearchPos = -1;
  if (event.What != evKeyDown) return;
  bool back = event.KeyCode == kbBack;
  if (!back && event.CharCode < ' ') return;
  auto* sorted = dynamic_cast<TSortedCollection*>(List);
  if (!sorted || Range == 0) return;
  // The typed text is not stored but read back from the focused item: with SearchPos 1 on "Delta",
  // typing "l" gives "Del".
  std::string typed = (SearchPos >= 0 && Focused < Range)
                          ? GetText(Focused, 255).substr(0, size_t(SearchPos + 1))
                          : "";
  if (back) {
    if (typed.empty()) return;
    typed.pop_back();
  } else {
    typed.push_back(char(event.CharCode));
  }
  ClearEvent(event);
  if (typed.empty()) {
    SearchPos = -1;
    DrawView();
    return;
  }
  int index = 0;
  // The result is ignored because a prefix rarely equals a whole item; index is then the place
  // where the key would be inserted, which is where items starting with it begin. It can equal
  // Range if the key sorts after them all.
  sorted->Search(GetKey(typed), index);
  if (index < Range) {
    // The item matches when its text cut to the typed length compares equal.
    std::string text = GetText(index, 255);
    std::string cut = text.substr(0, std::min(text.size(), typed.size()));
    ShortString a = cut;
    ShortString b = typed;
    // Comparing through the collection applies its own ordering rules to the prefix. Without a
    // match the focus and SearchPos stay, so the character is dropped and the search goes on from
    // the previous prefix.
    if (cut.size() == typed.size() && sorted->Compare(&a, &b) == 0) {
      if (index != Focused) FocusItem(index);
      SearchPos = int(typed.size()) - 1;
      DrawView();
    }
  }
}
