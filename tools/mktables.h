// Conversion of the UTF-8 table sources (tools/tables/*.txt) into the screen
// font's bytes, and the limits a table file must keep.
//
// Source notation, converted to one screen-font byte each:
//   a character the programs' code page shows (screenkit/codepage.h) -> its code:
//             Polish letters ą..Ż, Å α β γ °, subscripts ₀..₉, and the rest of
//             code page 437 above 0xA7 (box lines, ± ≤ ≥ · ½ ...)
//   {-d}      barred digit d (a negative index, "-3" with a bar) -> kBarredDigitBase + d
//   _d        subscript digit d (as in P4_2/mnm) -> kSubscriptDigitBase + d
//   {*}       superscript asterisk (a*, b*, c*) -> kRaisedAsterisk
//   {xHH}     the byte HH as it stands (two hex digits)
// A '_' not followed by a digit is kept as it is; a '{' must start one of the
// forms above. Any other character is an error.
//
// A source line starting with ";;" is a comment and is dropped. Every other
// line becomes one line of the table, ended by CR LF. A line starting with '#'
// carries its colour: '#', three decimal digits (the text attribute 0..255,
// background in the high four bits), then the text from the fifth character on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screenkit/codepage.h"

namespace mktables {

inline constexpr int kMaxLines = 100;       // lines the viewer reads
inline constexpr int kMaxColumns = 128;     // columns the viewer scrolls to
inline constexpr int kMaxLineLength = 255;  // longer lines are cut on reading

inline constexpr const char* kTableNames[7] = {"Uklady",  "Bravais", "GrupyPkt", "GrupyPrz",
                                               "Podzial", "TypyStr", "Pearson"};

namespace detail {

// The code of the programs' code page that shows cp alone; false when none.
inline bool FindCode(char32_t cp, unsigned char& code) {
  for (int c = 0x80; c < 256; ++c) {
    if (kProgramCodePage[size_t(c)] == pc::CodePoint{cp, 0}) {
      code = static_cast<unsigned char>(c);
      return true;
    }
  }
  return false;
}

// Decodes one UTF-8 sequence at text[pos]; false for a malformed one.
inline bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (pos + extra >= text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF) return false;
  pos += extra + 1;
  return true;
}

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace detail

// Converts one line of source notation to screen-font bytes. On failure
// returns false and describes the fault in `error`.
inline bool ConvertText(std::string_view text, std::string& out, std::string& error) {
  using namespace detail;
  out.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '_' && pos + 1 < text.size() && IsDigit(text[pos + 1])) {
      out += static_cast<char>(kSubscriptDigitBase + (text[pos + 1] - '0'));
      pos += 2;
      continue;
    }
    if (c == '{') {
      const size_t close = text.find('}', pos);
      const std::string_view inner = close == std::string_view::npos
                                         ? std::string_view{}
                                         : text.substr(pos + 1, close - pos - 1);
      if (inner.size() == 2 && inner[0] == '-' && IsDigit(inner[1])) {
        out += static_cast<char>(kBarredDigitBase + (inner[1] - '0'));
      } else if (inner == "*") {
        out += static_cast<char>(kRaisedAsterisk);
      } else if (inner.size() == 3 && inner[0] == 'x' && HexValue(inner[1]) >= 0 &&
                 HexValue(inner[2]) >= 0) {
        out += static_cast<char>(HexValue(inner[1]) * 16 + HexValue(inner[2]));
      } else {
        error = "unknown markup at column " + std::to_string(pos + 1);
        return false;
      }
      pos = close + 1;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        error = "control character at column " + std::to_string(pos + 1);
        return false;
      }
      out += c;
      ++pos;
      continue;
    }
    char32_t cp = 0;
    const size_t start = pos;
    if (!DecodeUtf8(text, pos, cp)) {
      error = "malformed UTF-8 at column " + std::to_string(start + 1);
      return false;
    }
    unsigned char code = 0;
    if (FindCode(cp, code)) {
      out += static_cast<char>(code);
    } else {
      error = "character " + std::string(text.substr(start, pos - start)) +
              " has no glyph, at column " + std::to_string(start + 1);
      return false;
    }
  }
  return true;
}

// Splits a source into lines (LF or CR LF ends; a missing last end is fine).
inline std::vector<std::string_view> SplitLines(std::string_view source) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Number of columns a table line shows: a colour line shows from its fifth
// character on.
inline int ShownColumns(std::string_view line) {
  if (!line.empty() && line[0] == '#')
    return line.size() > 4 ? static_cast<int>(line.size()) - 4 : 0;
  return static_cast<int>(line.size());
}

// Checks one converted table line; empty `error` when it is fine.
inline std::string CheckTableLine(std::string_view line) {
  if (line.size() > static_cast<size_t>(kMaxLineLength)) return "line longer than 255 characters";
  if (ShownColumns(line) > kMaxColumns) return "line shows more than 128 columns";
  if (!line.empty() && line[0] == '#') {
    if (line.size() < 4 || !detail::IsDigit(line[1]) || !detail::IsDigit(line[2]) ||
        !detail::IsDigit(line[3]))
      return "colour line without three decimal digits";
    const int attr = (line[1] - '0') * 100 + (line[2] - '0') * 10 + (line[3] - '0');
    if (attr > 255) return "colour attribute above 255";
  }
  for (char c : line)
    if (c == '\r' || c == '\n' || c == '\0') return "line end or NUL inside a line";
  return {};
}

// Converts a whole table source into the bytes of its .TBL file.
inline bool BuildTable(std::string_view source, std::string& out, std::string& error) {
  out.clear();
  int line_no = 0;
  int table_lines = 0;
  std::string converted;
  for (std::string_view line : SplitLines(source)) {
    ++line_no;
    if (line.substr(0, 2) == ";;") continue;
    std::string why;
    if (!ConvertText(line, converted, why)) {
      error = "source line " + std::to_string(line_no) + ": " + why;
      return false;
    }
    why = CheckTableLine(converted);
    if (!why.empty()) {
      error = "source line " + std::to_string(line_no) + ": " + why;
      return false;
    }
    if (++table_lines > kMaxLines) {
      error = "more than 100 table lines";
      return false;
    }
    out += converted;
    out += "\r\n";
  }
  return true;
}

// ---------------------------------------------------------------------------
// The substance source tools/substances.txt (its header describes the format):
// records of "key value" lines, texts in the notation above. The parser gives
// every text already converted and checked against its field of the 344-byte
// cell record, so the database writer can copy them as they stand.

struct TSubstanceAtom {
  std::string symbol, x, y, z;
};

struct TSubstance {
  int line = 0;                       // source line of "name"
  std::string name;                   // String[34]
  std::string space_group;            // String[7]
  std::string structure_type;         // String[7], empty for "-"
  std::string cell[6];                // a b c alpha beta gamma, String[5] each
  int lattice_type = 0;               // 0..6 = P I F A B C R
  std::vector<TSubstanceAtom> atoms;  // 1..12
};

namespace detail {

inline bool IsDecimalText(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && IsDigit(t[i])) ++i;
  if (i == 0) return false;
  if (i == t.size()) return true;
  if (t[i] != '.') return false;
  const size_t frac = ++i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i == t.size() && i > frac;
}

inline std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace detail

inline bool ParseSubstances(std::string_view source, std::vector<TSubstance>& out,
                            std::string& error) {
  using namespace detail;
  out.clear();
  const auto lines = SplitLines(source);
  int stage = 0;  // next key expected: 0 name, 1 group, 2 type, 3 cell, 4 lattice, 5 atoms
  TSubstance rec;
  auto fail = [&](size_t index, const std::string& why) {
    error = "line " + std::to_string(index + 1) + ": " + why;
    return false;
  };
  auto text = [&](size_t index, std::string_view value, size_t width, std::string& dst) {
    std::string why;
    if (!ConvertText(value, dst, why)) return fail(index, why);
    if (dst.size() > width)
      return fail(index, "text longer than " + std::to_string(width) + " bytes");
    return true;
  };
  auto finish = [&](size_t index) {
    if (stage == 0) return true;
    if (stage < 5 || rec.atoms.empty()) return fail(index, "record without all its lines");
    for (const auto& other : out)
      if (other.name == rec.name) return fail(index, "name used twice");
    out.push_back(rec);
    rec = TSubstance{};
    stage = 0;
    return true;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (!line.empty() && line[0] == '#') continue;
    const auto words = Words(line);
    if (words.empty()) {
      if (!finish(i)) return false;
      continue;
    }
    const std::string_view key = words[0];
    std::string_view rest = line.substr(line.find(key) + key.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    static constexpr const char* kKeys[] = {"name", "group", "type", "cell", "lattice", "atom"};
    if (key != kKeys[stage]) return fail(i, "expected \"" + std::string(kKeys[stage]) + "\"");
    switch (stage) {
      case 0:
        rec.line = static_cast<int>(i + 1);
        if (rest.empty()) return fail(i, "empty name");
        if (!text(i, rest, 34, rec.name)) return false;
        break;
      case 1:
        if (words.size() != 2) return fail(i, "one symbol expected");
        if (!text(i, words[1], 7, rec.space_group)) return false;
        break;
      case 2:
        if (words.size() != 2) return fail(i, "one symbol expected");
        if (words[1] == "-")
          rec.structure_type.clear();
        else if (!text(i, words[1], 7, rec.structure_type))
          return false;
        break;
      case 3:
        if (words.size() != 7) return fail(i, "six cell parameters expected");
        for (int k = 0; k < 6; ++k) {
          if (!IsDecimalText(words[k + 1])) return fail(i, "cell parameter is not a decimal text");
          if (!text(i, words[k + 1], 5, rec.cell[k])) return false;
        }
        break;
      case 4: {
        static constexpr std::string_view kLetters = "PIFABCR";
        if (words.size() != 2 || words[1].size() != 1 ||
            kLetters.find(words[1][0]) == std::string_view::npos)
          return fail(i, "lattice letter P, I, F, A, B, C or R expected");
        rec.lattice_type = static_cast<int>(kLetters.find(words[1][0]));
        break;
      }
      default: {
        if (words.size() != 5) return fail(i, "atom: symbol and three coordinates expected");
        if (rec.atoms.size() == 12) return fail(i, "more than 12 atoms");
        TSubstanceAtom atom;
        if (!text(i, words[1], 2, atom.symbol)) return false;
        std::string* coords[3] = {&atom.x, &atom.y, &atom.z};
        for (int k = 0; k < 3; ++k) {
          if (!IsDecimalText(words[k + 2])) return fail(i, "coordinate is not a decimal text");
          if (!text(i, words[k + 2], 5, *coords[k])) return false;
        }
        rec.atoms.push_back(atom);
        break;
      }
    }
    if (stage < 5) ++stage;
  }
  return finish(lines.size());
}

}  // namespace mktables
