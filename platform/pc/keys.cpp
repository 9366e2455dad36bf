/*
 * Turns key names and characters into pairs of character and scan code by searching two constant
 * tables. Named keys carry a ready stroke for each modifier, while character keys store their two
 * characters and a scan code, from which the Alt and Ctrl strokes are worked out. Nothing here
 * touches the keyboard buffer: callers get a stroke back and push it themselves.
 */
#include "platform/pc/keys.h"

#include <cctype>
#include <cstring>

namespace pc {
namespace {

// One named key and its four strokes. Rows must stand in the order of NamedKey, because the row
// index and the enum value are cast into each other.
struct NamedKeyRow {
  const char* name;
  KeyStroke plain, shift, ctrl, alt;
};

// Keyboard BIOS codes (character, scan) of the named keys.
const NamedKeyRow kNamedKeys[] = {
    {"Enter", {0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, {0x00, 0x1C}},
    {"Esc", {0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, {0x00, 0x01}},
    {"Tab", {0x09, 0x0F}, {0x00, 0x0F}, {0x00, 0x94}, {0x00, 0xA5}},
    {"Backspace", {0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, {0x00, 0x0E}},
    {"Space", {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}},
    {"Up", {0x00, 0x48}, {0x00, 0x48}, {0x00, 0x8D}, {0x00, 0x98}},
    {"Down", {0x00, 0x50}, {0x00, 0x50}, {0x00, 0x91}, {0x00, 0xA0}},
    {"Left", {0x00, 0x4B}, {0x00, 0x4B}, {0x00, 0x73}, {0x00, 0x9B}},
    {"Right", {0x00, 0x4D}, {0x00, 0x4D}, {0x00, 0x74}, {0x00, 0x9D}},
    {"Home", {0x00, 0x47}, {0x00, 0x47}, {0x00, 0x77}, {0x00, 0x97}},
    {"End", {0x00, 0x4F}, {0x00, 0x4F}, {0x00, 0x75}, {0x00, 0x9F}},
    {"PgUp", {0x00, 0x49}, {0x00, 0x49}, {0x00, 0x84}, {0x00, 0x99}},
    {"PgDn", {0x00, 0x51}, {0x00, 0x51}, {0x00, 0x76}, {0x00, 0xA1}},
    {"Ins", {0x00, 0x52}, {0x00, 0x52}, {0x00, 0x92}, {0x00, 0xA2}},
    {"Del", {0x00, 0x53}, {0x00, 0x53}, {0x00, 0x93}, {0x00, 0xA3}},
    {"F1", {0x00, 0x3B}, {0x00, 0x54}, {0x00, 0x5E}, {0x00, 0x68}},
    {"F2", {0x00, 0x3C}, {0x00, 0x55}, {0x00, 0x5F}, {0x00, 0x69}},
    {"F3", {0x00, 0x3D}, {0x00, 0x56}, {0x00, 0x60}, {0x00, 0x6A}},
    {"F4", {0x00, 0x3E}, {0x00, 0x57}, {0x00, 0x61}, {0x00, 0x6B}},
    {"F5", {0x00, 0x3F}, {0x00, 0x58}, {0x00, 0x62}, {0x00, 0x6C}},
    {"F6", {0x00, 0x40}, {0x00, 0x59}, {0x00, 0x63}, {0x00, 0x6D}},
    {"F7", {0x00, 0x41}, {0x00, 0x5A}, {0x00, 0x64}, {0x00, 0x6E}},
    {"F8", {0x00, 0x42}, {0x00, 0x5B}, {0x00, 0x65}, {0x00, 0x6F}},
    {"F9", {0x00, 0x43}, {0x00, 0x5C}, {0x00, 0x66}, {0x00, 0x70}},
    {"F10", {0x00, 0x44}, {0x00, 0x5D}, {0x00, 0x67}, {0x00, 0x71}},
    {"F11", {0x00, 0x85}, {0x00, 0x87}, {0x00, 0x89}, {0x00, 0x8B}},
    {"F12", {0x00, 0x86}, {0x00, 0x88}, {0x00, 0x8A}, {0x00, 0x8C}},
};

// One character key; both characters share its scan code.
struct CharRow {
  char plain, shifted;
  uint8_t scan;
};

// The US layout: the character of each key without and with Shift.
const CharRow kCharKeys[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19},  {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20},  {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25},  {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},  {' ', ' ', 0x39},
};

// Finds the key that carries c and reports whether c is its shifted character: 'A' gives the row
// of 'a' with shifted true. Space has the same character twice and counts as unshifted. Returns
// null, with shifted untouched, for characters on no key, such as control codes.
const CharRow* FindCharRow(char c, bool& shifted) {
  for (const CharRow& row : kCharKeys) {
    if (row.plain == c) {
      shifted = false;
      return &row;
    }
    if (row.shifted == c) {
      shifted = true;
      return &row;
    }
  }
  return nullptr;
}

// Compares without regard to case. Equal lengths are checked first, which also keeps b[i] inside
// the string; the casts matter because tolower is undefined for negative char values.
bool SameName(std::string_view a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

KeyStroke NamedKeyStroke(NamedKey key, uint8_t mods) {
  const NamedKeyRow& row = kNamedKeys[static_cast<int>(key)];
  // One modifier wins, in the order Alt, Ctrl, Shift: Ctrl+Shift+F1 gives the Ctrl stroke, scan
  // 0x5E.
  if (mods & kModAlt) return row.alt;
  if (mods & kModCtrl) return row.ctrl;
  if (mods & kModShift) return row.shift;
  return row.plain;
}

bool FindNamedKey(std::string_view name, NamedKey& key) {
  for (size_t i = 0; i < std::size(kNamedKeys); ++i) {
    if (SameName(name, kNamedKeys[i].name)) {
      key = static_cast<NamedKey>(i);
      return true;
    }
  }
  return false;
}

bool CharKeyStroke(char c, uint8_t mods, KeyStroke& key) {
  bool shifted = false;
  const CharRow* row = FindCharRow(c, shifted);
  if (!row) return false;
  // Shift can only add to what c implies: 'a' becomes 'A', but '!' stays '!'.
  if (mods & kModShift) shifted = true;
  char typed = shifted ? row->shifted : row->plain;
  if (mods & kModAlt) {
    // Alt looks at the key, not at the character, so 'x' and 'X' both give {0, 0x2D}. The digit
    // row has scan codes of its own: '1' gives 0x78 and '9' gives 0x78 + 8 = 0x80, with '0', '-'
    // and '=' following on.
    if (row->plain >= '1' && row->plain <= '9')
      key = {0, uint8_t(0x78 + (row->plain - '1'))};
    else if (row->plain == '0')
      key = {0, 0x81};
    else if (row->plain == '-')
      key = {0, 0x82};
    else if (row->plain == '=')
      key = {0, 0x83};
    else if (row->plain == ' ')
      key = {' ', 0x39};
    else
      key = {0, row->scan};
    return true;
  }
  if (mods & kModCtrl) {
    // Letters become control codes 1 to 26 in either case: 'c' and 'C' give {3, 0x2E}.
    if (row->plain >= 'a' && row->plain <= 'z') {
      key = {uint8_t(row->plain - 'a' + 1), row->scan};
      return true;
    }
    switch (row->plain) {
      case '[':
        key = {0x1B, row->scan};
        return true;
      case ']':
        key = {0x1D, row->scan};
        return true;
      case '\\':
        key = {0x1C, row->scan};
        return true;
      case '-':
        key = {0x1F, row->scan};
        return true;
      case '2':
        // The character is 0 here, so only the scan code tells this stroke from an empty one.
        key = {0x00, row->scan};
        return true;
      case '6':
        key = {0x1E, row->scan};
        return true;
      case ' ':
        key = {' ', row->scan};
        return true;
      default:
        // key is left as it was, so callers must test the result before using it.
        return false;
    }
  }
  key = {static_cast<uint8_t>(typed), row->scan};
  return true;
}

// 'A' (0x41) gives {0x41, 0x1E}, as if typed with Shift. Codes without a key, such as 0x0D or
// those from 0x80 up, keep their value and get scan code 0.
KeyStroke TypedKeyStroke(uint8_t code) {
  KeyStroke key;
  if (code < 0x80 && CharKeyStroke(char(code), 0, key)) return key;
  return {code, 0};
}

}  // namespace pc
