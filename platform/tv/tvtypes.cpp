// Small types and helpers of the views: TRect, key codes, TCommandSet, TDrawBuffer, "~" texts.
#include <algorithm>
#include <cstring>

#include "views.h"

// --- TRect ---

void TRect::Move(int dx, int dy) {
  A.X += dx;
  A.Y += dy;
  B.X += dx;
  B.Y += dy;
}
// Both corners move outward, so the width changes by twice dx. Grow(-1, -1) turns (0, 0, 30, 12)
// into (1, 1, 29, 11), the inside of a frame.
void TRect::Grow(int dx, int dy) {
  A.X -= dx;
  A.Y -= dy;
  B.X += dx;
  B.Y += dy;
}
// Rectangles that don't meet give crossed corners, which Empty reports as empty.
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
// A is inside and B is outside, so neighbours that share an edge have no cell in common.
bool TRect::Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
bool TRect::Empty() const { return A.X >= B.X || A.Y >= B.Y; }

// --- Keys ---

namespace {
// Scan codes of the letter keys A..Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

// Bytes above 127 pass unchanged, whatever the locale.
char UpCaseAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Alt keys carry a scan code in the high byte and 0 in the low one: 0x1E00 gives 'A' and 0x7800
// gives '1'. Keys with a character, and unknown scan codes, give 0.
char GetAltChar(uint16_t key_code) {
  if ((key_code & 0xFF) != 0) return 0;
  uint8_t scan = key_code >> 8;
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return char('A' + i);
  if (scan >= 0x78 && scan <= 0x80) return char('1' + scan - 0x78);
  if (scan == 0x81) return '0';
  return 0;
}

// The inverse of GetAltChar, taking either case: 'a' gives 0x1E00. Characters without an Alt code
// give 0.
uint16_t GetAltCode(char c) {
  c = UpCaseAscii(c);
  if (c >= 'A' && c <= 'Z') return uint16_t(kLetterScan[c - 'A'] << 8);
  if (c >= '1' && c <= '9') return uint16_t((0x78 + c - '1') << 8);
  if (c == '0') return 0x8100;
  return 0;
}

// --- TCommandSet ---

bool TCommandSet::Has(uint16_t cmd) const {
  // The set has bits for 0 to 255. Higher commands count as enabled and can't be switched off,
  // since Disable ignores them. Command 10 is bit 2 of byte 1.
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

// --- TDrawBuffer ---

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  // A zero character or a zero attribute leaves that half of the cell as it was, so text and
  // colour can be set apart. Columns outside the buffer are skipped.
  for (int i = indent; i < indent + count && i < kMaxViewWidth; ++i) {
    if (i < 0) continue;
    if (c) cells[i] = uint16_t((cells[i] & 0xFF00) | uint8_t(c));
    if (attr) cells[i] = uint16_t((cells[i] & 0x00FF) | (attr << 8));
  }
}
// Returns the columns passed, including those left of the buffer: "abcd" at -2 stores c and d in
// columns 0 and 1 and returns 4.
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
// A tilde switches between the low attribute byte and the high one and takes no column: "~N~azwa"
// fills 5 cells, the N in the high colour. Unlike in MoveStr, a zero attribute is stored too.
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
// The source holds plain characters, not cells, and a negative count copies nothing.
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

// Equals what MoveCStr returns when the text fits the buffer.
int CStrLen(std::string_view s) { return int(s.size() - std::count(s.begin(), s.end(), '~')); }

// "~n~azwa" gives 'N'. Without a tilde, or with the first one at the very end, the result is 0.
char HotKey(std::string_view s) {
  size_t p = s.find('~');
  if (p == std::string_view::npos || p + 1 >= s.size()) return 0;
  return UpCaseAscii(s[p + 1]);
}
