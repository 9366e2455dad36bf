// mkfonts FONTS_DIR OUT_ROOT: writes the fonts of the emulated card and of the
// programs from Debian's console-setup fonts (PSF with a Unicode table):
//   OUT_ROOT/platform/pc/font8x16.inc     kFont8x16: the card's 8x16 font, code page 437
//   OUT_ROOT/platform/graph/font8x8.inc   kFont8x8: the 8x8 font, code page 437
//   OUT_ROOT/data/vordfnt.bin             the programs' 8x16 font (256 x 16 bytes)
// Glyphs are looked up by Unicode: Uni2-VGA16 / Uni2-VGA8 first, then
// FullGreek of the same family; a few are drawn here (kDrawn), as are the
// programs' barred and subscript digits and the raised asterisk.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "screenkit/codepage.h"

namespace {

struct PsfFont {
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;
  std::map<char32_t, int> by_code_point;  // first glyph of each single code point
};

bool ReadGzip(const std::string& path, std::vector<uint8_t>& data) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t buf[65536];
  int n;
  while ((n = gzread(file, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  const bool ok = n == 0;
  gzclose(file);
  return ok;
}

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

bool DecodeUtf8(const std::vector<uint8_t>& d, size_t& i, char32_t& cp) {
  const uint8_t b0 = d[i];
  int extra = b0 < 0x80             ? 0
              : (b0 & 0xE0) == 0xC0 ? 1
              : (b0 & 0xF0) == 0xE0 ? 2
              : (b0 & 0xF8) == 0xF0 ? 3
                                    : -1;
  if (extra < 0 || i + extra >= d.size()) return false;
  cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = cp << 6 | (d[i + k] & 0x3F);
  i += 1 + extra;
  return true;
}

// PSF1 (16-bit table) and PSF2 (UTF-8 table) with their Unicode tables.
bool LoadPsf(const std::string& path, PsfFont& font, std::string& error) {
  std::vector<uint8_t> d;
  if (!ReadGzip(path, d)) {
    error = "cannot read " + path;
    return false;
  }
  size_t count = 0, size = 0, offset = 0;
  bool psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    if (!(d[2] & 0x06)) {
      error = path + ": no Unicode table";
      return false;
    }
    count = (d[2] & 0x01) ? 512 : 256;
    size = font.height = d[3];
    offset = 4;
  } else if (d.size() >= 32 && Le32(&d[0]) == 0x864AB572) {
    psf2 = true;
    if (!(Le32(&d[12]) & 1)) {
      error = path + ": no Unicode table";
      return false;
    }
    offset = Le32(&d[8]);
    count = Le32(&d[16]);
    size = Le32(&d[20]);
    font.height = int(Le32(&d[24]));
    if (Le32(&d[28]) != 8) {
      error = path + ": not 8 pixels wide";
      return false;
    }
  } else {
    error = path + ": not a PSF font";
    return false;
  }
  if (d.size() < offset + count * size) {
    error = path + ": truncated";
    return false;
  }
  for (size_t g = 0; g < count; ++g)
    font.glyphs.emplace_back(d.begin() + offset + g * size, d.begin() + offset + (g + 1) * size);
  size_t i = offset + count * size;
  for (size_t g = 0; g < count && i < d.size(); ++g) {
    bool in_sequence = false;
    for (;;) {
      if (i >= d.size()) break;
      char32_t cp = 0;
      if (psf2) {
        if (d[i] == 0xFF) {
          ++i;
          break;
        }
        if (d[i] == 0xFE) {
          in_sequence = true;
          ++i;
          continue;
        }
        if (!DecodeUtf8(d, i, cp)) {
          error = path + ": bad Unicode table";
          return false;
        }
      } else {
        if (i + 1 >= d.size()) {
          i = d.size();
          break;
        }
        cp = d[i] | d[i + 1] << 8;
        i += 2;
        if (cp == 0xFFFF) break;
        if (cp == 0xFFFE) {
          in_sequence = true;
          continue;
        }
      }
      if (!in_sequence) font.by_code_point.emplace(cp, int(g));
    }
  }
  return true;
}

using Glyph = std::vector<uint8_t>;

Glyph FromPicture(const char* const* rows, int height, int top) {
  Glyph g(height, 0);
  for (int r = 0; rows[r]; ++r)
    for (int c = 0; c < 8 && rows[r][c]; ++c)
      if (rows[r][c] == '#') g[top + r] |= uint8_t(0x80 >> c);
  return g;
}

// Glyphs drawn here: in the 8-row fonts, those they lack and those whose
// glyphs are wrong (the Greek letters, a one-row ring on Å); in the 16-row
// fonts, the triangles they lack.
struct DrawnGlyph {
  int height;
  char32_t cp;
  const char* rows[17];
};
const DrawnGlyph kDrawn[] = {
    {8,
     0x20A7,
     {"###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#", "#.....#.",
      "........"}},  // ₧
    {8,
     0x2310,
     {"........", "........", "........", "######..", "##......", "##......", "........",
      "........"}},  // ⌐
    {8,
     0x221E,
     {"........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........",
      "........"}},  // ∞
    {8,
     0x2229,
     {"........", "..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.",
      "........"}},  // ∩
    {8,
     0x2261,
     {"........", "######..", "........", "######..", "........", "######..", "........",
      "........"}},  // ≡
    {8,
     0x25BA,
     {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......",
      "........"}},  // ►
    {8,
     0x25C4,
     {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.",
      "........"}},  // ◄
    {8,
     0x00C5,
     {"..###...", ".##.##..", "..###...", ".##.##..", "##...##.", "#######.", "##...##.",
      "........"}},  // Å
    {8,
     0x03B1,
     {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.",
      "........"}},  // α
    {8,
     0x0393,
     {"#######.", "##...##.", "##......", "##......", "##......", "##......", "##......",
      "........"}},  // Γ
    {8,
     0x03C0,
     {"........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..",
      "........"}},  // π
    {8,
     0x03A3,
     {"#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.",
      "........"}},  // Σ
    {8,
     0x03C3,
     {"........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....",
      "........"}},  // σ
    {8,
     0x03C4,
     {"........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...###..",
      "........"}},  // τ
    {8,
     0x03A6,
     {"######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....",
      "######.."}},  // Φ
    {8,
     0x0398,
     {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...",
      "........"}},  // Θ
    {8,
     0x03A9,
     {"..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.",
      "........"}},  // Ω
    {8,
     0x03B4,
     {"...###..", "..##....", "...##...", "..#####.", ".##..##.", ".##..##.", "..####..",
      "........"}},  // δ
    {8,
     0x03C6,
     {".....##.", "....##..", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....",
      "##......"}},  // φ
    {8,
     0x03B5,
     {"..####..", ".##.....", "##......", "#####...", "##......", ".##.....", "..####..",
      "........"}},  // ε
    {16,
     0x25BA,
     {"........", "........", "#.......", "##......", "###.....", "####....", "#####...",
      "######..", "#######.", "######..", "#####...", "####....", "###.....", "##......",
      "#.......", "........"}},  // ►
    {16,
     0x25C4,
     {"........", "........", "......#.", ".....##.", "....###.", "...####.", "..#####.",
      ".######.", "#######.", ".######.", "..#####.", "...####.", "....###.", ".....##.",
      "......#.", "........"}},  // ◄
};

// Subscript digits 0-9, 4 pixels wide and 6 high.
const char* const kSubscripts[10][7] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", ".##.", nullptr},
    {".#..", "##..", ".#..", ".#..", ".#..", "###.", nullptr},
    {".##.", "#..#", "..#.", ".#..", "#...", "####", nullptr},
    {"###.", "...#", ".##.", "...#", "...#", "###.", nullptr},
    {"..#.", ".##.", "#.#.", "####", "..#.", "..#.", nullptr},
    {"####", "#...", "###.", "...#", "...#", "###.", nullptr},
    {".##.", "#...", "###.", "#..#", "#..#", ".##.", nullptr},
    {"####", "...#", "..#.", ".#..", ".#..", ".#..", nullptr},
    {".##.", "#..#", ".##.", "#..#", "#..#", ".##.", nullptr},
    {".##.", "#..#", "#..#", ".###", "...#", ".##.", nullptr},
};

class Fonts {
 public:
  std::vector<PsfFont> sources;  // in lookup order
  int height = 0;
  std::string error;

  bool Find(char32_t cp, Glyph& glyph) const {
    for (const DrawnGlyph& d : kDrawn)
      if (d.height == height && d.cp == cp) {
        glyph = FromPicture(d.rows, height, 0);
        return true;
      }
    for (const PsfFont& f : sources) {
      auto it = f.by_code_point.find(cp);
      if (it != f.by_code_point.end()) {
        glyph = f.glyphs[it->second];
        return true;
      }
    }
    return false;
  }

  bool Get(char32_t cp, Glyph& glyph) {
    if (Find(cp, glyph)) return true;
    char buf[64];
    std::snprintf(buf, sizeof buf, "no glyph for U+%04X in the %d-row fonts", unsigned(cp), height);
    error = buf;
    return false;
  }
};

bool LoadFamily(const std::string& dir, const char* size, Fonts& fonts) {
  for (const char* family : {"Uni2", "FullGreek"}) {
    PsfFont f;
    if (!LoadPsf(dir + "/" + family + "-" + size + ".psf.gz", f, fonts.error)) return false;
    fonts.height = f.height;
    fonts.sources.push_back(std::move(f));
  }
  return true;
}

bool Cp437Font(Fonts& fonts, std::vector<Glyph>& out) {
  out.assign(256, Glyph());
  for (int c = 0; c < 256; ++c) {
    // Code 0 is blank like the space.
    const char32_t cp = c == 0 ? U' ' : char32_t(pc::kCp437[c]);
    if (!fonts.Get(cp, out[c])) return false;
  }
  return true;
}

// The programs' font: code page 437 with the glyphs of their code page over
// it, looked up by what each code shows; the raised asterisk, the barred and
// the subscript digits are drawn here.
bool ProgramFont(Fonts& fonts, const std::vector<Glyph>& cp437, std::vector<Glyph>& out) {
  out = cp437;
  for (int c = 0x80; c < 256; ++c) {
    const pc::CodePoint shows = kProgramCodePage[size_t(c)];
    if (shows == pc::kCp437CodePage[size_t(c)]) continue;
    if (c == kRaisedAsterisk) {
      // The asterisk moved up to the top of the cell.
      const Glyph& star = cp437['*'];
      int top = 0;
      while (top < 16 && star[top] == 0) ++top;
      Glyph raised(16, 0);
      for (int r = top; r < 16; ++r)
        if (r - top + 1 < 16) raised[r - top + 1] = star[r];
      out[c] = raised;
    } else if (c >= kBarredDigitBase && c < kBarredDigitBase + 10) {
      // The digit with a bar in its top row.
      Glyph g = cp437['0' + (c - kBarredDigitBase)];
      g[0] = 0x7C;
      out[c] = g;
    } else if (c >= kSubscriptDigitBase && c < kSubscriptDigitBase + 10) {
      // Below the baseline of the normal digits.
      Glyph g(16, 0);
      for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 4; ++col)
          if (kSubscripts[c - kSubscriptDigitBase][r][col] == '#')
            g[9 + r] |= uint8_t(0x80 >> (col + 2));
      out[c] = g;
    } else if (!fonts.Get(shows.ch, out[c])) {
      return false;
    }
  }
  return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& data) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

std::string IncludeText(const std::vector<Glyph>& glyphs, const char* what, const char* name) {
  std::string s = "// Generated by tools/mkfonts from console-setup's ";
  s += what;
  s += " (a few glyphs drawn in the tool); do not edit.\n// 256 glyphs of code page 437, a line "
       "each, bit 7 the leftmost pixel.\n";
  char buf[64];
  std::snprintf(buf, sizeof buf, "static const uint8_t %s[256 * %zu] = {\n", name,
                glyphs[0].size());
  s += buf;
  for (int c = 0; c < 256; ++c) {
    for (uint8_t b : glyphs[c]) {
      std::snprintf(buf, sizeof buf, "0x%02X,", b);
      s += buf;
    }
    std::snprintf(buf, sizeof buf, "  // %02X\n", c);
    s += buf;
  }
  s += "};\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkfonts FONTS_DIR OUT_ROOT\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::filesystem::path root = argv[2];
  Fonts f16, f8;
  if (!LoadFamily(dir, "VGA16", f16) || !LoadFamily(dir, "VGA8", f8)) {
    std::fprintf(stderr, "mkfonts: %s\n", (f16.error.empty() ? f8.error : f16.error).c_str());
    return 1;
  }
  if (f16.height != 16 || f8.height != 8) {
    std::fprintf(stderr, "mkfonts: unexpected font heights\n");
    return 1;
  }
  std::vector<Glyph> card16, card8, program;
  if (!Cp437Font(f16, card16) || !Cp437Font(f8, card8) || !ProgramFont(f16, card16, program)) {
    std::fprintf(stderr, "mkfonts: %s\n", (f16.error.empty() ? f8.error : f16.error).c_str());
    return 1;
  }
  std::string bin;
  for (const Glyph& g : program) bin.append(g.begin(), g.end());
  if (!WriteFile(root / "platform/pc/font8x16.inc",
                 IncludeText(card16, "Uni2-VGA16 and FullGreek-VGA16", "kFont8x16")) ||
      !WriteFile(root / "platform/graph/font8x8.inc",
                 IncludeText(card8, "Uni2-VGA8 and FullGreek-VGA8", "kFont8x8")) ||
      !WriteFile(root / "data/vordfnt.bin", bin)) {
    std::fprintf(stderr, "mkfonts: cannot write into %s\n", root.string().c_str());
    return 1;
  }
  return 0;
}
