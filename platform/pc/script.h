// The input script: one event a line (key, type, mouse, click, wait, snap).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/pc.h"

namespace pc {

struct ScriptEvent {
  enum class Kind : uint8_t { Key, Mouse, Wait, Snap };
  Kind kind = Kind::Key;
  KeyStroke key;            // Key
  uint8_t shift_flags = 0;  // Key: modifiers held while it goes in
  int x = 0, y = 0;         // Mouse
  int buttons = 0;          // Mouse
  uint32_t ms = 0;          // Wait
  std::string name;         // Snap
  int line = 0;             // where it stands in the script
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a script into events ("type" and "click" give several). False with
// the first bad line in error.
bool ParseScript(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error);

// Parses a key name of the script ("a", "Enter", "Alt+W", "Ctrl+End").
bool ParseKeyName(std::string_view text, KeyStroke& key, uint8_t& shift_flags);

// Decodes one UTF-8 character at text[pos], advancing pos; false on a bad sequence.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& code_point);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace pc
