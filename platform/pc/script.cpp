/*
 * Turns the text of an input script into a flat list of events that can be played back in order,
 * and converts between UTF-8 and code points. ParseScript walks the text line by line, picks the
 * verb and fills one or more events; key lines go through ParseKeyName, typed text through
 * DecodeUtf8. Both ask TypedLetterCode for the code of a character, so whether a line with
 * non-ASCII letters parses depends on the programs' code page. Parsing stops at the first bad
 * line.
 */
#include "platform/pc/script.h"

#include <charconv>
#include <cstdio>

#include "platform/pc/keys.h"

namespace pc {
namespace {

// Strips '\r' as well as blanks, so scripts with CRLF line ends parse alike. The result is a view
// into s and lives no longer than its text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits on blanks.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // Trailing blanks end here, so no empty word is ever stored; ParseScript calls front() on the
    // words and relies on that.
    if (i >= s.size()) break;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// The whole word must be a decimal number that fits an int: "12px", "+5" and an overflowing value
// give false. After a partial match such as "12px" value already holds 12, so use it only on true.
bool ParseNumber(std::string_view s, int& value) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

// The caller must pass pos < text.size(). The lead byte gives the count of continuation bytes,
// each adding six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 = 0xE9. On failure pos and
// code_point stay untouched.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& code_point) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    extra = 3;
  } else
    return false;
  if (pos + extra > text.size() - 1 && extra > 0) return false;
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(pos + k);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += 1 + extra;
  code_point = cp;
  return true;
}

// The inverse of DecodeUtf8, choosing the shortest form: U+20AC is below 0x10000 and becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Strips modifier prefixes in any order and letter case, then tries a single ASCII character, a
// single non-ASCII one and last a named key. shift_flags may be set even when the name proves
// unknown.
bool ParseKeyName(std::string_view text, KeyStroke& key, uint8_t& shift_flags) {
  uint8_t mods = 0;
  // A lone "+" or a name ending in "++" is the plus key.
  while (text.size() > 1) {
    if (StartsWithNoCase(text, "Alt+")) {
      mods |= kModAlt;
      text.remove_prefix(4);
    } else if (StartsWithNoCase(text, "Ctrl+")) {
      mods |= kModCtrl;
      text.remove_prefix(5);
    } else if (StartsWithNoCase(text, "Shift+")) {
      mods |= kModShift;
      text.remove_prefix(6);
    } else
      break;
  }
  // Modifiers with no key after them, such as "Alt+", end up empty.
  if (text.empty()) return false;
  shift_flags = mods;
  if (text.size() == 1) {
    char c = text[0];
    // Alt and Ctrl with a capital letter mean the letter's key.
    if ((mods & (kModAlt | kModCtrl)) && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return CharKeyStroke(c, mods, key);
  }
  // One non-ASCII character: a letter as the program's code page has it.
  size_t pos = 0;
  char32_t cp = 0;
  uint8_t code = 0;
  // Requiring pos to reach the end keeps names like "Enter" out: decoding takes just the 'E'. With
  // a modifier, a non-ASCII letter falls through to the named keys.
  if (mods == 0 && DecodeUtf8(text, pos, cp) && pos == text.size() && TypedLetterCode(cp, code)) {
    key = {code, 0};
    return true;
  }
  NamedKey named;
  if (!FindNamedKey(text, named)) return false;
  key = NamedKeyStroke(named, mods);
  return true;
}

bool ParseScript(std::string_view text, std::vector<ScriptEvent>& events, ScriptError& error) {
  // On failure the events of the lines before the bad one remain here, so the caller must heed the
  // result.
  events.clear();
  int line_no = 0;
  size_t pos = 0;
  // With <= a last line without '\n' and an empty text both end cleanly: pos becomes size + 1
  // after the final piece.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](std::string message) {
      error.line = line_no;
      error.message = std::move(message);
      return false;
    };
    size_t sp = line.find_first_of(" \t");
    std::string_view verb = line.substr(0, sp);
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
    ScriptEvent ev;
    ev.line = line_no;
    // Works on raw, since line has lost the trailing blanks that belong to the typed text. A '#'
    // in the text is typed too, not taken as a comment.
    if (verb == "type") {
      // The text runs to the end of the line; one blank after the verb separates it.
      std::string_view typed = raw.substr(raw.find("type") + 4);
      if (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
      while (!typed.empty() && typed.back() == '\r') typed.remove_suffix(1);
      if (typed.empty()) return fail("type needs a text");
      size_t i = 0;
      while (i < typed.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(typed, i, cp)) return fail("type: text is not valid UTF-8");
        uint8_t code = 0;
        if (!TypedLetterCode(cp, code))
          return fail("type: no key types U+" + [&] {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04X", unsigned(cp));
            return std::string(buf);
          }());
        ev.kind = ScriptEvent::Kind::Key;
        ev.shift_flags = 0;
        ev.key = TypedKeyStroke(code);
        events.push_back(ev);
      }
      continue;
    }
    std::vector<std::string_view> words = Words(rest);
    // Trailing comments: a word starting with '#' after the arguments.
    size_t first_comment = verb == "key" ? 1 : 0;
    // For key the first word is exempt, so "key #" presses the '#' key.
    for (size_t k = first_comment; k < words.size(); ++k) {
      if (words[k].front() == '#') {
        words.resize(k);
        break;
      }
    }
    if (verb == "key") {
      if (words.size() != 1) return fail("key needs one key name");
      if (!ParseKeyName(words[0], ev.key, ev.shift_flags))
        return fail("unknown key '" + std::string(words[0]) + "'");
      ev.kind = ScriptEvent::Kind::Key;
      events.push_back(ev);
    } else if (verb == "mouse" || verb == "click") {
      if (words.size() < 2 || !ParseNumber(words[0], ev.x) || !ParseNumber(words[1], ev.y) ||
          ev.x < 0 || ev.y < 0)
        return fail(std::string(verb) + " needs the position X Y in pixels");
      ev.kind = ScriptEvent::Kind::Mouse;
      if (verb == "click") {
        if (words.size() != 2) return fail("click takes only X Y");
        ev.buttons = 1;
        // Press and release are separate events at the same position, so the program can see the
        // button down before it goes up.
        events.push_back(ev);
        ev.buttons = 0;
        events.push_back(ev);
        continue;
      }
      for (size_t k = 2; k < words.size(); ++k) {
        if (words[k] == "left")
          ev.buttons |= 1;
        else if (words[k] == "right")
          ev.buttons |= 2;
        else
          return fail("unknown mouse button '" + std::string(words[k]) + "' (left, right)");
      }
      events.push_back(ev);
    } else if (verb == "wait") {
      int ms = 0;
      // Negative values must be refused before the cast to uint32_t, which would turn -1 into a
      // wait of some 49 days.
      if (words.size() != 1 || !ParseNumber(words[0], ms) || ms < 0)
        return fail("wait needs milliseconds");
      ev.kind = ScriptEvent::Kind::Wait;
      ev.ms = uint32_t(ms);
      events.push_back(ev);
    } else if (verb == "snap") {
      if (words.size() != 1) return fail("snap needs one name");
      // The name becomes a file name in the snapshot folder; without slashes, "." or ".." it
      // cannot lead out of it.
      for (char c : words[0]) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok || words[0] == "." || words[0] == "..")
          return fail("snap name '" + std::string(words[0]) +
                      "' may hold only letters, digits, - _ .");
      }
      ev.kind = ScriptEvent::Kind::Snap;
      ev.name = std::string(words[0]);
      events.push_back(ev);
    } else {
      return fail("unknown line '" + std::string(verb) + "' (key, type, mouse, click, wait, snap)");
    }
  }
  return true;
}

}  // namespace pc
