// Conversion of the UTF-8 help source into HELP.QEL: Polish letters become
// the Mazovia codes the lessons' text routine draws (0x88 for the capital S
// with acute), arrows become the glyphs of the graphics font (up and down
// 0x18 and 0x19; right and left the triangles 0x10 and 0x11, since a text
// file ends at 0x1A), lines end with CR LF.
#include <cstdint>
#include <string>

#include "tools/lessons/lessondata.h"

namespace lessondata {
namespace {

struct Letter {
  char32_t code_point;
  uint8_t byte;
};

const Letter kLetters[] = {
    {U'ą', 0x86}, {U'ć', 0x8D}, {U'ę', 0x91}, {U'ł', 0x92}, {U'ń', 0xA4}, {U'ó', 0xA2},
    {U'ś', 0x9E}, {U'ź', 0xA6}, {U'ż', 0xA7}, {U'Ą', 0x8F}, {U'Ć', 0x95}, {U'Ę', 0x90},
    {U'Ł', 0x9C}, {U'Ń', 0xA5}, {U'Ó', 0xA3}, {U'Ś', 0x88}, {U'Ź', 0xA0}, {U'Ż', 0xA1},
    {U'↑', 0x18}, {U'↓', 0x19}, {U'→', 0x10}, {U'←', 0x11},
};

// Decodes one UTF-8 sequence at s[i]; advances i. Returns 0 when invalid.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t b0 = byte(i);
  // The lead byte gives the number of bytes that follow: 0, 1 or 2. Stray continuation bytes and
  // leads of four-byte sequences give -1.
  int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : -1;
  // The sign is tested first, because i + extra is unsigned. The second test catches a sequence
  // cut off by the end of the line.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0;
  }
  char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : (b0 & 0x0F);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0;
    }
    // Each continuation byte adds six bits: for 0xC4 0x85, (0x04 << 6) | 0x05 is 0x105, the letter
    // ą.
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return c;
}

// Converts one source line; false on a character the help cannot show.
bool ConvertLine(std::string_view line, std::string& out) {
  // DecodeUtf8 advances i. Its 0 for a bad sequence is in neither the ASCII range nor the table,
  // so the line is refused, as it is for a tab.
  for (size_t i = 0; i < line.size();) {
    const char32_t c = DecodeUtf8(line, i);
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
      continue;
    }
    bool found = false;
    for (const Letter& letter : kLetters) {
      if (letter.code_point == c) {
        out += char(letter.byte);
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

std::string HelpFileBytes(std::string_view source, std::string& error) {
  std::string out;
  int topic = -1;
  int lines_in_topic = 0;
  int line_number = 0;
  const auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line_number) + ": " + what;
    return std::string();
  };
  const auto close_topic = [&]() { return topic < 0 || lines_in_topic == kHelpLineCounts[topic]; };
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("@topic ")) {
      if (!close_topic())
        return fail("topic " + std::to_string(topic) + " has " + std::to_string(lines_in_topic) +
                    " lines, not " + std::to_string(kHelpLineCounts[topic]));
      const std::string number(line.substr(7));
      if (number != std::to_string(topic + 1) || topic + 1 >= int(kHelpLineCounts.size()))
        return fail("expected @topic " + std::to_string(topic + 1));
      ++topic;
      lines_in_topic = 0;
      continue;
    }
    if (topic < 0) return fail("text before the first @topic");
    if (line == "~") line = "";  // an empty help line
    std::string converted;
    if (!ConvertLine(line, converted)) return fail("character the help cannot show");
    if (int(converted.size()) > kHelpLineWidth)
      return fail("longer than " + std::to_string(kHelpLineWidth) + " characters");
    out += converted;
    out += "\r\n";
    ++lines_in_topic;
  }
  if (topic != int(kHelpLineCounts.size()) - 1) return fail("topics missing at the end");
  if (!close_topic())
    return fail("topic " + std::to_string(topic) + " has " + std::to_string(lines_in_topic) +
                " lines");
  error.clear();
  return out;
}

}  // namespace lessondata
