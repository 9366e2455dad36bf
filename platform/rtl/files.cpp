// Files: DOS names on the host, text, typed and untyped files, I/O results
// and the run-time error exit.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/rtl.h"

namespace fs = std::filesystem;

// --- I/O results ---

namespace {

// When false, a failed operation leaves its code in io_result and returns. When true, Check ends
// the program at once through RunError.
bool io_checks = true;
// One code for all files: while it is not 0, operations on any text, typed or untyped file that
// begin with Blocked do nothing, until IOResult takes the code.
int io_result = 0;
std::string io_what;  // what failed, for the run-time error

// A failed operation: the first code waits (later ones are not done anyway).
void Fail(int code, std::string_view name) {
  // Keeps the cause rather than its after-effects: when a read error cuts a number short, Peek has
  // already set 100, and a 106 from the bad token is dropped here.
  if (io_result != 0) return;
  io_result = code;
  io_what = RunErrorText(code);
  if (!name.empty()) {
    io_what += " (";
    io_what += name;
    io_what += ')';
  }
}

// After an operation: with checks on, a waiting code ends the program.
void Check() {
  if (io_checks && io_result != 0) {
    int code = io_result;
    // Taken before the exit, so that file operations run on the way out don't find a code waiting.
    io_result = 0;
    RunError(code, io_what);
  }
}

// Before an operation: true when a code waits, so that nothing is done.
bool Blocked() {
  if (io_result == 0) return false;
  // Matters when checks were off at the failure and are on again now: the old code then ends the
  // program here, at the next operation.
  Check();
  return true;
}

// ASCII only and independent of the locale; bytes above 127 have to match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Host path of name inside dir ("" for the current folder).
std::string JoinPath(const std::string& dir, const std::string& name) {
  // The root needs its own case, as it already ends with the separator: "/" and "a" give "/a", not
  // "//a".
  return dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
}

// The entry of dir that part names: itself when it exists, else the first
// case-insensitive match in name order, else part as written (false).
bool MatchEntry(const std::string& dir, const std::string& part, std::string& entry) {
  entry = part;
  if (Exists(JoinPath(dir, part))) return true;
  std::error_code ec;
  std::string best;
  // The error_code forms don't report a missing or unreadable folder by an exception; the loop
  // just ends, and without a match the part keeps its spelling.
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    // The host lists a folder in no fixed order, so the least name is kept to make the choice
    // repeatable: for "readme.txt", "README.TXT" wins over "Readme.txt", since 'E' sorts before
    // 'e'.
    if (SameIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
  }
  if (best.empty()) return false;
  entry = best;
  return true;
}

// The folder that holds a host path ("" for the current one).
std::string ParentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // "/x" lies in the root; an empty result would mean the current folder.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Opens host for a DOS open; nullptr and the DOS code on failure.
std::FILE* OpenHost(const std::string& host, const char* mode, int& code) {
  // Tested before fopen because some hosts open a folder for reading without an error, and the
  // failure would only show at the first read.
  if (IsDirectory(host)) {
    code = 5;
    return nullptr;
  }
  std::FILE* fp = std::fopen(host.c_str(), mode);
  code = fp ? 0 : DosErrorCode(errno, host);
  return fp;
}

}  // namespace

int DosErrorCode(int host_errno, const std::string& host_path) {
  switch (host_errno) {
    case ENOENT: {
      // ENOENT covers two DOS codes. For "DATA/X.TXT" the result is 3 when DATA is no folder, and
      // 2 when only X.TXT is missing.
      std::string parent = ParentOf(host_path);
      return parent.empty() || IsDirectory(parent) ? 2 : 3;
    }
    case ENOTDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EXDEV:
      return 17;
    case ENOSPC:
    case EIO:
      return 29;
    default:
      return 5;
  }
}

void SetIOChecks(bool on) { io_checks = on; }
bool IOChecks() { return io_checks; }

// Reading the code also clears it, so a second call gives 0. With checks off, this call is what
// lets file operations run again after a failure.
int IOResult() {
  int code = io_result;
  io_result = 0;
  io_what.clear();
  return code;
}

const char* RunErrorText(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Path not found";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 6:
      return "Invalid file handle";
    case 12:
      return "Invalid file access code";
    case 15:
      return "Invalid drive number";
    case 16:
      return "Cannot remove current directory";
    case 17:
      return "Cannot rename across drives";
    case 18:
      return "No more files";
    case 100:
      return "Disk read error";
    case 101:
      return "Disk write error";
    case 102:
      return "File not assigned";
    case 103:
      return "File not open";
    case 104:
      return "File not open for input";
    case 105:
      return "File not open for output";
    case 106:
      return "Invalid numeric format";
    case 150:
      return "Disk is write-protected";
    case 152:
      return "Drive not ready";
    case 159:
      return "Printer out of paper";
    case 160:
      return "Device write fault";
    case 161:
      return "Device read fault";
    case 162:
      return "Hardware failure";
    case 200:
      return "Division by zero";
    case 201:
      return "Range check error";
    case 202:
      return "Stack overflow error";
    case 203:
      return "Heap overflow error";
    case 204:
      return "Invalid pointer operation";
    case 205:
      return "Floating point overflow";
    case 206:
      return "Floating point underflow";
    case 207:
      return "Invalid floating point operation";
    case 210:
      return "Object not initialized";
    case 211:
      return "Call to abstract method";
    case 212:
      return "Stream registration error";
    case 213:
      return "Collection index out of range";
    case 214:
      return "Collection overflow error";
    case 215:
      return "Arithmetic overflow error";
    default:
      return "Run-time error";
  }
}

void RunError(int code, std::string_view what) {
  // Guards against a second error raised while the message is being put on the screen: the nested
  // call skips the screen, writes to stderr and exits.
  static bool running = false;
  std::string message = "Runtime error " + std::to_string(code) + ": ";
  message += what.empty() ? std::string_view(RunErrorText(code)) : what;
  if (!running) {
    running = true;
    // On the text screen, leaving a graphics mode first so it can be seen.
    if (pc::TheMachine().video.mode != pc::VideoMode::Text80x25)
      pc::SetVideoMode(pc::VideoMode::Text80x25);
    if (WhereX() != 1) CrtWrite("\r\n");
    CrtWrite(message);
    CrtWrite("\r\n");
  }
  // Standard output goes out first, so that the message follows the program's own output when both
  // streams end in the same place.
  std::fflush(stdout);
  WriteErrorLine(message);
  pc::Exit(code);
}

void WriteErrorLine(std::string_view text) {
  const std::string line = pc::ProgramTextToUtf8(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void Halt(int code) { pc::Exit(code); }

// --- File names ---

std::string HostFileName(std::string_view dos_name) {
  // Decided by the first character only: a leading '/' keeps the path absolute, while a leading
  // '\' means the root of the DOS drive, which is the current directory.
  // "C:\Data\..\SAVE\game.dat" becomes the parts "SAVE" and "game.dat", and gives "Save/game.dat"
  // if the folder on the host is called "Save".
  bool host_path = !dos_name.empty() && dos_name[0] == '/';
  std::string_view rest = dos_name;
  if (!host_path && rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);
  std::vector<std::string> parts;
  std::string part;
  // Ends the part being collected. Empty parts, from leading or doubled separators, and "."
  // vanish; ".." takes back the part before it, or nothing at the root.
  auto flush = [&] {
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : rest) {
    if (c == '\\' || c == '/')
      flush();
    else
      part += c;
  }
  // The last part has no separator after it, so it is still waiting in part.
  flush();
  std::string path = host_path ? "/" : "";
  bool matching = true;  // once a part is missing, the rest keep their spelling
  for (const std::string& p : parts) {
    std::string actual = p;
    // MatchEntry sets actual even when it finds nothing, so a file about to be created gets the
    // spelling the caller gave, inside the folders that do exist.
    if (matching) matching = MatchEntry(path, p, actual);
    path = JoinPath(path, actual);
  }
  // Names such as "", "\" and "C:\" leave no parts and stand for the current directory.
  return path.empty() ? "." : path;
}

// --- Text files ---

Text Output(TextDevice::Crt);

// Devices start out open for output, so they can be written without Rewrite; their fp stays null.
Text::Text(TextDevice d) : device(d), mode(Mode::Output) {}

Text::~Text() {
  if (device == TextDevice::Disk && fp) std::fclose(fp);
}

namespace {

constexpr int kCtrlZ = 0x1A;

// Closes without reporting a result, for Assign and for reopening. Devices have no host file, so
// only their mode changes.
void CloseHost(Text& f) {
  if (f.device == TextDevice::Disk && f.fp) std::fclose(f.fp);
  f.fp = nullptr;
  f.mode = Text::Mode::Closed;
}

// Opens f's file with the host mode; false (error waiting) on failure.
bool OpenText(Text& f, const char* host_mode, Text::Mode mode) {
  if (f.mode != Text::Mode::Closed) CloseHost(f);
  if (f.device != TextDevice::Disk) {
    // This holds for Reset too: a read from a device then fails with 104.
    f.mode = Text::Mode::Output;  // devices only write
    return true;
  }
  int code = 0;
  f.fp = OpenHost(HostFileName(f.name), host_mode, code);
  if (!f.fp) {
    Fail(code, f.name);
    return false;
  }
  f.mode = mode;
  return true;
}

// The next byte of an input file without taking it; EOF at the end.
int Peek(Text& f) {
  // getc gives bytes as 0 to 255, so byte FFh is not mistaken for EOF. A read error is returned as
  // EOF as well, which ends the callers' loops; its code 100 waits until they call Check.
  int c = std::getc(f.fp);
  if (c == EOF) {
    if (std::ferror(f.fp)) {
      std::clearerr(f.fp);
      Fail(100, f.name);
    }
    return EOF;
  }
  std::ungetc(c, f.fp);
  return c;
}

// A Ctrl-Z is not taken by the read functions, so the file stays at its end for every later read,
// even if more bytes follow.
bool AtEnd(int c) { return c == EOF || c == kCtrlZ; }
bool AtLineEnd(int c) { return AtEnd(c) || c == '\r' || c == '\n'; }

// An input file ready to read; else the error waits.
bool ReadyForInput(Text& f) {
  if (Blocked()) return false;
  if (f.mode == Text::Mode::Input) return true;
  Fail(f.mode == Text::Mode::Closed ? 103 : 104, f.name);
  Check();
  return false;
}

// The next token of a number: blanks, tabs and line ends skipped, then the
// bytes up to the next blank or control character. False at the end.
bool ReadToken(Text& f, std::string& token) {
  // AtEnd has to be tested before the comparison with ' ', because Ctrl-Z is itself a control
  // character and would be skipped as a blank.
  int c;
  while (!AtEnd(c = Peek(f)) && c <= ' ') std::getc(f.fp);
  if (AtEnd(c)) return false;
  while (!AtEnd(c = Peek(f)) && c > ' ') {
    std::getc(f.fp);
    // Bytes past 255 are still taken from the file but dropped, so the next item doesn't start
    // inside this number. The separator after the token stays unread, which lets Eoln see a line
    // end there.
    if (token.size() < 255) token += char(c);
  }
  return true;
}

void ReadReal(Text& f, double& x) {
  // Set first, so that x has a value when the file is not ready or has no further token.
  x = 0;
  if (!ReadyForInput(f)) return;
  std::string token;
  if (ReadToken(f, token)) {
    int code = 0;
    ValReal(token, x, code);
    if (code != 0) Fail(106, f.name);
  }
  Check();
}

}  // namespace

void Assign(Text& f, std::string_view name) {
  // Not held up by a waiting code. The name is only stored here; HostFileName looks it up anew at
  // each open.
  if (f.mode != Text::Mode::Closed) CloseHost(f);
  f.device = TextDevice::Disk;
  f.name = std::string(name);
}

void Reset(Text& f) {
  if (Blocked()) return;
  OpenText(f, "rb", Text::Mode::Input);
  Check();
}

void Rewrite(Text& f) {
  if (Blocked()) return;
  OpenText(f, "wb", Text::Mode::Output);
  Check();
}

void Append(Text& f) {
  if (Blocked()) return;
  // "r+b" needs an existing file, so a missing one fails rather than being created, and it allows
  // the reading that the search for Ctrl-Z needs.
  if (OpenText(f, "r+b", Text::Mode::Output) && f.device == TextDevice::Disk) {
    // Drop a closing Ctrl-Z in the last 128 bytes, then write at the end.
    std::fseek(f.fp, 0, SEEK_END);
    long size = std::ftell(f.fp);
    long from = size > 128 ? size - 128 : 0;
    std::fseek(f.fp, from, SEEK_SET);
    // pos is the offset of the byte just read, so the cut removes the Ctrl-Z and all after it. In
    // a file of 1000 bytes the search runs from 872; a Ctrl-Z at 990 leaves 990 bytes.
    for (long pos = from; pos < size; ++pos) {
      if (std::getc(f.fp) == kCtrlZ) {
        std::fflush(f.fp);
        if (::ftruncate(::fileno(f.fp), pos) != 0) Fail(101, f.name);
        break;
      }
    }
    // Needed without a Ctrl-Z too: a C stream open for both must be repositioned between reading
    // and writing.
    std::fseek(f.fp, 0, SEEK_END);
  }
  Check();
}

void Close(Text& f) {
  if (Blocked()) return;
  if (f.mode == Text::Mode::Closed) {
    Fail(103, f.name);
  } else if (f.device == TextDevice::Disk) {
    // fclose writes out what is still buffered, so a full disk may show only here. The stream is
    // gone even on failure, hence fp is cleared in both cases.
    bool ok = std::fclose(f.fp) == 0;
    f.fp = nullptr;
    f.mode = Text::Mode::Closed;
    if (!ok) Fail(101, f.name);
  } else {
    f.mode = Text::Mode::Closed;
  }
  Check();
}

void Flush(Text& f) {
  if (Blocked()) return;
  if (f.mode == Text::Mode::Closed)
    Fail(103, f.name);
  else if (f.device == TextDevice::Disk && f.mode == Text::Mode::Output && std::fflush(f.fp) != 0)
    Fail(101, f.name);
  Check();
}

bool Eof(Text& f) {
  // True when the file can't be read, so that a loop running until Eof ends.
  if (!ReadyForInput(f)) return true;
  bool end = AtEnd(Peek(f));
  Check();
  return end;
}

bool Eoln(Text& f) {
  if (!ReadyForInput(f)) return true;
  bool end = AtLineEnd(Peek(f));
  Check();
  return end;
}

bool SeekEof(Text& f) {
  if (!ReadyForInput(f)) return true;
  int c;
  while (!AtEnd(c = Peek(f)) && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) std::getc(f.fp);
  Check();
  return AtEnd(c);
}

bool SeekEoln(Text& f) {
  if (!ReadyForInput(f)) return true;
  int c;
  while ((c = Peek(f)) == ' ' || c == '\t') std::getc(f.fp);
  Check();
  return AtLineEnd(c);
}

void ReadItem(Text& f, char& c) {
  // The result at the end of the file, and also when the file is not ready.
  c = char(kCtrlZ);
  if (!ReadyForInput(f)) return;
  int b = Peek(f);
  if (!AtEnd(b)) c = char(std::getc(f.fp));
  Check();
}

size_t rtl_internal::ReadChars(Text& f, char* buf, size_t max) {
  if (!ReadyForInput(f)) return 0;
  size_t n = 0;
  int c;
  while (n < max && !AtLineEnd(c = Peek(f))) buf[n++] = char(std::getc(f.fp));
  Check();
  return n;
}

void ReadItem(Text& f, std::string& s) {
  char buf[255];
  // Stops before the line end without taking it: further strings come back empty until ReadLnEnd
  // moves on. What exceeds the capacity is left for the next item.
  s.assign(buf, rtl_internal::ReadChars(f, buf, sizeof buf));
}

void ReadItem(Text& f, double& x) { ReadReal(f, x); }

void ReadItem(Text& f, float& x) {
  double d = 0;
  ReadReal(f, d);
  x = float(d);
}

void ReadItem(Text& f, Real48& x) {
  double d = 0;
  ReadReal(f, d);
  x = d;
}

void ReadItemInt(Text& f, int64_t& n, int64_t min, int64_t max) {
  n = 0;
  if (!ReadyForInput(f)) return;
  std::string token;
  if (ReadToken(f, token)) {
    int code = 0;
    ValInt(token, n, code, min, max);
    if (code != 0) Fail(106, f.name);
  }
  Check();
}

void ReadLnEnd(Text& f) {
  if (!ReadyForInput(f)) return;
  for (;;) {
    int c = Peek(f);
    // A Ctrl-Z is left in place, so Eof stays true afterwards.
    if (AtEnd(c)) break;
    std::getc(f.fp);
    if (c == '\n') break;
    if (c == '\r') {
      // CR LF counts as one line end; without this the LF would read as an extra empty line.
      if (Peek(f) == '\n') std::getc(f.fp);
      break;
    }
  }
  Check();
}

std::string PadText(std::string_view s, int width) {
  std::string out;
  // Pads on the left and never cuts: "ab" gives three blanks and "ab" at width 5, and plain "ab"
  // at width 1. The sign is tested first, as a negative width would turn into a huge size_t.
  if (width > 0 && size_t(width) > s.size()) out.assign(size_t(width) - s.size(), ' ');
  out.append(s);
  return out;
}

void WriteText(Text& f, std::string_view bytes) {
  if (Blocked()) return;
  if (f.mode != Text::Mode::Output) {
    Fail(f.mode == Text::Mode::Closed ? 103 : 105, f.name);
  } else {
    switch (f.device) {
      case TextDevice::Disk:
        // The stream is buffered, so a write that fits the buffer succeeds here and may fail only
        // in Flush or Close.
        if (std::fwrite(bytes.data(), 1, bytes.size(), f.fp) != bytes.size()) Fail(101, f.name);
        break;
      case TextDevice::Crt:
        CrtWrite(bytes);
        break;
      case TextDevice::Printer:
        for (char c : bytes) {
          // Time-out, I/O error or out of paper: the printer failed.
          if (pc::PrinterWrite(uint8_t(c)) & 0x29) {
            Fail(160, "LPT1");
            break;
          }
        }
        break;
    }
  }
  Check();
}

// --- Typed and untyped files ---

File::~File() {
  if (fp) std::fclose(fp);
}

namespace {

bool ReadyFile(File& f) {
  if (Blocked()) return false;
  // An open host stream is the whole open state of a File; there is no mode as in Text.
  if (f.fp) return true;
  Fail(103, f.name);
  Check();
  return false;
}

void OpenFile(File& f, bool create) {
  if (f.fp) {
    std::fclose(f.fp);
    f.fp = nullptr;
  }
  // The block and position functions divide by the record size, so it must not be 0 once the file
  // is open.
  if (f.record_size == 0) f.record_size = 128;
  std::string host = HostFileName(f.name);
  int code = 0;
  f.fp = OpenHost(host, create ? "w+b" : "r+b", code);
  // Code 5 is also what a folder gives, so that case is left out of the second try. After a
  // read-only open, BlockWrite writes no records.
  if (!f.fp && !create && code == 5 && !IsDirectory(host)) {
    // A file the host lets us only read is opened for reading.
    f.fp = OpenHost(host, "rb", code);
  }
  if (!f.fp) Fail(code, f.name);
}

int64_t HostSize(File& f) {
  // Bytes still in the stream's buffer are not yet in the size the host reports.
  std::fflush(f.fp);
  struct stat st;
  if (::fstat(::fileno(f.fp), &st) != 0) return 0;
  return int64_t(st.st_size);
}

// Erase and Rename on a file name.
void EraseName(const std::string& name) {
  if (Blocked()) return;
  std::string host = HostFileName(name);
  if (!Exists(host))
    Fail(DosErrorCode(ENOENT, host), name);
  else if (IsDirectory(host) || std::remove(host.c_str()) != 0)
    Fail(5, name);
  Check();
}

bool RenameName(const std::string& name, std::string_view new_name) {
  if (Blocked()) return false;
  std::string from = HostFileName(name);
  std::string to = HostFileName(new_name);
  std::string to_parent = ParentOf(to);
  bool ok = false;
  // The order decides which code is reported. An existing target is refused here because the
  // host's rename could replace it without an error. Two spellings that resolve to the same host
  // path are let through.
  if (!Exists(from))
    Fail(DosErrorCode(ENOENT, from), name);
  else if (!to_parent.empty() && !IsDirectory(to_parent))
    Fail(3, new_name);
  else if (Exists(to) && to != from)
    Fail(5, new_name);
  else if (std::rename(from.c_str(), to.c_str()) != 0)
    Fail(DosErrorCode(errno, to), name);
  else
    ok = true;
  Check();
  return ok;
}

}  // namespace

void Assign(File& f, std::string_view name) {
  if (f.fp) {
    std::fclose(f.fp);
    f.fp = nullptr;
  }
  f.name = std::string(name);
}

void Reset(File& f) {
  if (Blocked()) return;
  OpenFile(f, false);
  Check();
}

void Reset(File& f, uint32_t record_size) {
  // Stays with the file for later opens without a size; OpenFile turns 0 into 128.
  f.record_size = record_size;
  Reset(f);
}

void Rewrite(File& f) {
  if (Blocked()) return;
  OpenFile(f, true);
  Check();
}

void Rewrite(File& f, uint32_t record_size) {
  f.record_size = record_size;
  Rewrite(f);
}

void Close(File& f) {
  if (!ReadyFile(f)) return;
  bool ok = std::fclose(f.fp) == 0;
  f.fp = nullptr;
  if (!ok) Fail(101, f.name);
  Check();
}

void BlockRead(File& f, void* buf, uint32_t count, uint32_t* result) {
  // Set before the checks, so that a call that does nothing reports 0 records.
  if (result) *result = 0;
  if (!ReadyFile(f)) return;
  std::fseek(f.fp, 0, SEEK_CUR);  // between writes and reads
  size_t bytes = size_t(count) * f.record_size;
  size_t done = std::fread(buf, 1, bytes, f.fp);
  // Only whole records count. Asking for 3 records of 128 bytes in a file of 300 reads 300 bytes
  // and gives 2; without a result that is error 100.
  uint32_t records = uint32_t(done / f.record_size);
  // Reaching the end of the file doesn't set ferror, so a short read is told apart from a failed
  // one.
  if (std::ferror(f.fp)) {
    std::clearerr(f.fp);
    Fail(100, f.name);
  } else if (result) {
    *result = records;
  } else if (records < count) {
    Fail(100, f.name);
  }
  Check();
}

void BlockWrite(File& f, const void* buf, uint32_t count, uint32_t* result) {
  if (result) *result = 0;
  if (!ReadyFile(f)) return;
  std::fseek(f.fp, 0, SEEK_CUR);
  size_t bytes = size_t(count) * f.record_size;
  size_t done = std::fwrite(buf, 1, bytes, f.fp);
  uint32_t records = uint32_t(done / f.record_size);
  // Otherwise the error mark would stay on the stream, and a later BlockRead would report it as
  // its own.
  if (done < bytes) std::clearerr(f.fp);
  if (result)
    *result = records;
  else if (records < count)
    Fail(101, f.name);
  Check();
}

void Seek(File& f, int32_t record) {
  if (!ReadyFile(f)) return;
  // Record 3 of 128 bytes is offset 384. An offset past the end is accepted by fseek.
  if (record < 0 || std::fseek(f.fp, long(record) * long(f.record_size), SEEK_SET) != 0)
    Fail(100, f.name);
  Check();
}

int32_t FileSize(File& f) {
  if (!ReadyFile(f)) return 0;
  // An incomplete last record is not counted: 300 bytes in records of 128 give 2.
  return int32_t(HostSize(f) / f.record_size);
}

int32_t FilePos(File& f) {
  if (!ReadyFile(f)) return 0;
  return int32_t(std::ftell(f.fp) / long(f.record_size));
}

bool Eof(File& f) {
  if (!ReadyFile(f)) return true;
  // Compares bytes, not records, and also holds when Seek has gone past the end.
  return std::ftell(f.fp) >= HostSize(f);
}

void Erase(File& f) { EraseName(f.name); }
void Erase(Text& f) { EraseName(f.name); }

void Rename(File& f, std::string_view new_name) {
  // The name changes only on success, so after a failure f still refers to the old file.
  if (RenameName(f.name, new_name)) f.name = std::string(new_name);
}

void Rename(Text& f, std::string_view new_name) {
  if (RenameName(f.name, new_name)) f.name = std::string(new_name);
}
