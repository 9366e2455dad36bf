/*
 * Offers DOS-style path, directory search, clock and interrupt calls on top of the host's file
 * system and the emulated machine. A search reads the whole directory in FindFirst, which filters,
 * sorts and queues the matches inside the caller's SearchRec; FindNext then just hands out the
 * next one, so the same record must be passed on. Both report through DosError. Intr turns
 * register values into calls for the font, mouse and printer.
 */
#include "platform/rtl/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/pc/pc.h"

namespace fs = std::filesystem;

// Overwritten by each FindFirst and FindNext: 0 when an entry was delivered, 3 when the directory
// does not exist, 18 when no match is left.
int DosError = 0;

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits an 8.3 name into name and extension; false when it is none.
bool SplitDosName(std::string_view name, std::string& base, std::string& ext) {
  // Splits at the first dot, so a further dot lands in the extension. "A.B.C" gives "B.C", which
  // passes the length test and is refused by the dot test below.
  size_t dot = name.find('.');
  base = std::string(name.substr(0, dot));
  ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (ext.find('.') != std::string::npos) return false;
  // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
  // count as control characters.
  for (char c : name)
    if (c == ' ' || uint8_t(c) < 0x20) return false;
  return true;
}

// One part of a pattern against one part of a name, as DOS compares them:
// both padded to width, '*' turns the rest of the pattern into '?'.
bool MatchPart(std::string_view pattern, std::string_view name, size_t width) {
  // The blank padding lets '?' match a missing character, so "A?" matches the name "A". Whatever
  // follows a '*' is ignored: "A*B" matches "AXY".
  std::string p(width, ' '), n(width, ' ');
  for (size_t i = 0; i < pattern.size() && i < width; ++i) {
    if (pattern[i] == '*') {
      std::fill(p.begin() + long(i), p.end(), '?');
      break;
    }
    p[i] = AsciiUpper(pattern[i]);
  }
  for (size_t i = 0; i < name.size() && i < width; ++i) n[i] = AsciiUpper(name[i]);
  for (size_t i = 0; i < width; ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

// A pattern without a dot has an empty extension and matches only names without one: "*" finds
// README but not A.TXT, while "*.*" finds both.
bool MatchDos(std::string_view pattern, const std::string& base, const std::string& ext) {
  size_t dot = pattern.rfind('.');
  std::string_view pbase = pattern.substr(0, dot);
  std::string_view pext =
      dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  return MatchPart(pbase, base, 8) && MatchPart(pext, ext, 3);
}

LongInt PackedDosTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // The year has seven bits counted from 1980, so years outside 1980..2107 are held at the nearest
  // end.
  int year = std::clamp(tm.tm_year + 1900 - 1980, 0, 127);
  // 2 January 2000 gives 20 << 9 | 1 << 5 | 2 = 10274.
  uint32_t date = uint32_t(year << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  // Seconds have five bits and are stored halved: 13:45:30 gives 13 << 11 | 45 << 5 | 15 = 28079.
  uint32_t time = uint32_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  return LongInt(date << 16 | time);
}

void TakeNext(SearchRec& s) {
  // At the end of the list the record keeps the fields of the last entry; only DosError tells the
  // caller to stop.
  if (s.rest.empty()) {
    DosError = 18;
    return;
  }
  SearchRec next = std::move(s.rest.front());
  s.rest.erase(s.rest.begin());
  // Copied field by field, because the queued entries have an empty rest: assigning the whole
  // record would lose the matches still to come.
  s.Attr = next.Attr;
  s.Time = next.Time;
  s.Size = next.Size;
  s.Name = next.Name;
  DosError = 0;
}

}  // namespace

// Works on the text alone, without looking at the disk. Parts are resolved from the drive's root,
// so "c:foo\..\bar.txt" becomes "C:\BAR.TXT". A path starting with '/' is taken as a host path and
// returned unchanged.
std::string FExpand(std::string_view path) {
  if (!path.empty() && path[0] == '/') return std::string(path);
  char drive = 'C';
  if (path.size() >= 2 && path[1] == ':') {
    drive = AsciiUpper(path[0]);
    path.remove_prefix(2);
  }
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(Upper(part));
    }
    part.clear();
  };
  for (char c : path) {
    if (IsSeparator(c))
      flush();
    else
      part += c;
  }
  // The last part has no separator after it and would be lost without this call.
  flush();
  std::string out = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '\\';
    out += parts[i];
  }
  if (out.size() > 79) out.resize(79);
  return out;
}

// The directory keeps its final separator and the extension its dot: "C:\A\B.TXT" splits into
// "C:\A\", "B" and ".TXT".
void FSplit(std::string_view path, DirStr& dir, NameStr& name, ExtStr& ext) {
  size_t cut = path.find_last_of("\\:");
  size_t start = cut == std::string_view::npos ? 0 : cut + 1;
  std::string_view rest = path.substr(start);
  size_t dot = rest.rfind('.');
  dir = path.substr(0, start);
  name = rest.substr(0, dot);
  ext = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
}

void FindFirst(std::string_view path, Word attr, SearchRec& s) {
  s.rest.clear();
  s.Name = "";
  size_t cut = path.find_last_of("\\/:");
  std::string_view dir_part =
      cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
  std::string_view pattern = path.substr(cut == std::string_view::npos ? 0 : cut + 1);
  std::string host_dir = dir_part.empty() ? "." : HostFileName(dir_part);
  struct stat st;
  if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    DosError = 3;
    return;
  }
  std::error_code ec;
  // With the error code overloads, a failing read ends the loop with the entries found so far
  // instead of throwing.
  for (fs::directory_iterator it(host_dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string host_name = it->path().filename().string();
    std::string base, ext;
    // Host names that start with a dot or do not fit 8.3 stay invisible to the program.
    if (host_name[0] == '.' || !SplitDosName(host_name, base, ext)) continue;
    if (!MatchDos(pattern, base, ext)) continue;
    std::string full = host_dir + "/" + host_name;
    if (::stat(full.c_str(), &st) != 0) continue;
    SearchRec r;
    if (S_ISDIR(st.st_mode)) {
      // Directories are listed only on request, while regular files are listed whatever attr says.
      if (!(attr & Directory)) continue;
      r.Attr = Directory;
    } else if (S_ISREG(st.st_mode)) {
      r.Attr = Archive;
      if (::access(full.c_str(), W_OK) != 0) r.Attr |= ReadOnly;
      // Larger files report 0x7FFFFFFF, since the size field cannot hold more.
      r.Size = LongInt(std::min<off_t>(st.st_size, 0x7FFFFFFF));
    } else {
      continue;
    }
    r.Time = PackedDosTime(st.st_mtime);
    r.Name = Upper(host_name);
    s.rest.push_back(std::move(r));
  }
  // The host lists a directory in no particular order; sorting makes the results repeatable.
  std::sort(s.rest.begin(), s.rest.end(),
            [](const SearchRec& a, const SearchRec& b) { return a.Name < b.Name; });
  // Delivers the first match, or sets 18 if there is none.
  TakeNext(s);
}

void FindNext(SearchRec& s) { TakeNext(s); }

void GetTime(Word& hour, Word& minute, Word& second, Word& sec100) {
  int h = 0, m = 0, s = 0, hs = 0;
  pc::WallTime(h, m, s, hs);
  hour = Word(h);
  minute = Word(m);
  second = Word(s);
  sec100 = Word(hs);
}

void Randomize() {
  Word h, m, s, hs;
  // One byte each for hour, minute, second and hundredths: 13:05:09.50 seeds 0x0D050932.
  GetTime(h, m, s, hs);
  // The DOS time in two words, as the old run time seeded.
  RandSeed = uint32_t(h) << 24 | uint32_t(m) << 16 | uint32_t(s) << 8 | uint32_t(hs);
}

// The registers carry both arguments and results. Interrupts and functions not handled here leave
// them unchanged.
void Intr(Byte int_no, Registers& r) {
  switch (int_no) {
    case 0x10:
      if (r.ax == 0x1100 && r.es_bp)
        pc::LoadUserFont(static_cast<const uint8_t*>(r.es_bp), r.bh(), r.dx, r.cx);
      break;
    case 0x33: {
      if (r.ax > 3) break;
      if (!pc::TheMachine().mouse.installed) {
        // No driver: the registers stay, but a state request is still a poll.
        if (r.ax == 3) {
          int x = 0, y = 0, buttons = 0;
          pc::MouseGetState(x, y, buttons);
        }
        break;
      }
      switch (r.ax) {
        case 0:
          // Registers change only if the reset succeeds: AX = 0xFFFF for a driver present, BX = 2
          // for its buttons.
          if (pc::MouseReset()) {
            r.ax = 0xFFFF;
            r.bx = 2;
          }
          break;
        case 1:
          pc::MouseShowCursor();
          break;
        case 2:
          pc::MouseHideCursor();
          break;
        case 3: {
          int x = 0, y = 0, buttons = 0;
          pc::MouseGetState(x, y, buttons);
          r.bx = Word(buttons);
          r.cx = Word(x);
          r.dx = Word(y);
          break;
        }
      }
      break;
    }
    case 0x17:
      // Only printer 0 in DX exists. Any other number gets status 0x29 in AH, and the byte is not
      // written.
      if (r.ah() == 0) r.set_ah(r.dx == 0 ? pc::PrinterWrite(r.al()) : Byte(0x29));
      break;
    default:
      break;
  }
}
