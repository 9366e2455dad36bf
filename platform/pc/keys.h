// Key translation of the emulated keyboard: named keys and characters of the
// US layout with Shift, Ctrl and Alt, as the keyboard BIOS gives them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/pc.h"

namespace pc {

// Modifier bits, the same as the BIOS shift flags.
constexpr uint8_t kModShift = 0x02;  // left shift
constexpr uint8_t kModCtrl = 0x04;
constexpr uint8_t kModAlt = 0x08;

enum class NamedKey : uint8_t {
  Enter,
  Esc,
  Tab,
  Backspace,
  Space,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// The key stroke of a named key with modifiers.
KeyStroke NamedKeyStroke(NamedKey key, uint8_t mods);
// Finds a named key by its script name ("Enter", "PgUp", "F10"; any case).
bool FindNamedKey(std::string_view name, NamedKey& key);
// The key stroke of a printable ASCII character typed with modifiers on the
// US layout (Shift turns 'a' into 'A' and '1' into '!'). False when the
// combination gives no key (Ctrl+1).
bool CharKeyStroke(char c, uint8_t mods, KeyStroke& key);
// The key stroke that types code: its key for ASCII, else the code with no scan code.
KeyStroke TypedKeyStroke(uint8_t code);

}  // namespace pc
