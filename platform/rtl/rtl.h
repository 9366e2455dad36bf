// The run-time: length-limited strings, the 6-byte real format, the old
// rounding and number-text rules, files with I/O results, run-time error
// exit, Random and the heap figures. Global names, as the programs use them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

// A string of at most N bytes: a length byte, then N bytes, exactly as stored
// in records and files. Assignment cuts to N. Indexing is 1-based like S[i].
template <int N>
struct String {
  static_assert(N >= 1 && N <= 255);
  uint8_t len = 0;
  char s[N] = {};

  String() = default;
  String(std::string_view v) { Assign(v); }
  String(const char* v) { Assign(v); }
  String(const std::string& v) { Assign(v); }
  template <int M>
  String(const String<M>& o) {
    Assign(o.view());
  }
  String& operator=(std::string_view v) {
    Assign(v);
    return *this;
  }
  String& operator=(const char* v) {
    Assign(v);
    return *this;
  }
  String& operator=(const std::string& v) {
    Assign(v);
    return *this;
  }
  template <int M>
  String& operator=(const String<M>& o) {
    Assign(o.view());
    return *this;
  }

  void Assign(std::string_view v) {
    size_t n = v.size() < size_t(N) ? v.size() : size_t(N);
    if (n) std::memmove(s, v.data(), n);
    len = uint8_t(n);
  }
  int Length() const { return len; }
  static constexpr int Capacity() { return N; }
  // S[i], 1-based.
  char& operator[](int i) { return s[i - 1]; }
  char operator[](int i) const { return s[i - 1]; }
  std::string_view view() const { return std::string_view(s, len); }
  std::string str() const { return std::string(s, len); }
  operator std::string() const { return str(); }
  bool operator==(std::string_view v) const { return view() == v; }
  template <int M>
  bool operator==(const String<M>& o) const {
    return view() == o.view();
  }
  // Byte-wise order, as Pascal compares strings.
  auto operator<=>(std::string_view v) const { return view() <=> v; }
  template <int M>
  auto operator<=>(const String<M>& o) const {
    return view() <=> o.view();
  }
  bool empty() const { return len == 0; }
  const char* data() const { return s; }
  // S := S + v, cut to N.
  String& operator+=(std::string_view v) {
    size_t n = v.size() < size_t(N - len) ? v.size() : size_t(N - len);
    if (n) std::memmove(s + len, v.data(), n);
    len = uint8_t(len + n);
    return *this;
  }
  String& operator+=(char c) { return *this += std::string_view(&c, 1); }
};
static_assert(sizeof(String<8>) == 9, "String<N> must be N+1 bytes");

// Concatenation gives a std::string; assigning it to a String<N> cuts it.
template <int N>
std::string operator+(const String<N>& a, std::string_view b) {
  return a.str().append(b);
}
template <int N>
std::string operator+(std::string_view a, const String<N>& b) {
  return std::string(a).append(b.view());
}
template <int N, int M>
std::string operator+(const String<N>& a, const String<M>& b) {
  return a.str().append(b.view());
}
template <int N>
std::string operator+(const String<N>& a, char b) {
  return a.str() + b;
}
template <int N>
std::string operator+(char a, const String<N>& b) {
  return a + b.str();
}

// Pascal's plain String.
using ShortString = String<255>;

// Pascal's integer types.
using Byte = uint8_t;
using Word = uint16_t;
using Integer = int16_t;
using LongInt = int32_t;

// A 6-byte real as records and files hold it: 6 bytes, no alignment.
// Arithmetic is done in double; assignment rounds to the nearest 6-byte value.
struct Real48 {
  uint8_t b[6] = {};
  Real48() = default;
  Real48(double x) { *this = x; }
  Real48& operator=(double x);
  operator double() const;
};
static_assert(sizeof(Real48) == 6 && alignof(Real48) == 1);

// --- 6-byte real ---
using Real48Bytes = std::array<uint8_t, 6>;
// Exact conversion; values beyond the format's range saturate, tiny ones become 0.
Real48Bytes DoubleToReal48(double x);
double Real48ToDouble(const Real48Bytes& r);
// Rounds a double to the nearest value the 6-byte format holds.
double RoundToReal48(double x);
inline Real48& Real48::operator=(double x) {
  Real48Bytes r = DoubleToReal48(x);
  std::memcpy(b, r.data(), 6);
  return *this;
}
inline Real48::operator double() const {
  Real48Bytes r;
  std::memcpy(r.data(), b, 6);
  return Real48ToDouble(r);
}

// --- Rounding ---
// Halves away from zero (6-byte real code).
int64_t Round(double x);
// Halves to even (the coprocessor's float code).
int64_t RoundEven(double x);
int64_t Trunc(double x);
double Frac(double x);
double Int(double x);

// --- Number texts ---
// Str(x:w:d); d < 0 means no ":d" (scientific form as the old run time gave it).
std::string StrReal(double x, int width = -1, int decimals = -1);
// Str(n:w).
std::string StrInt(int64_t n, int width = 0);
// Val: code is 0 on success, else the 1-based position of the first bad
// character (one past the end for a text that stops short, e.g. "" or "1e").
// Leading blanks are skipped; trailing blanks are bad characters. On an error
// the number is 0. Integers take an optional sign and decimal digits or '$'
// and hex digits; a digit that takes the value out of range is the bad one.
// Reals beyond the 6-byte range give the position one past the end.
void ValReal(std::string_view s, double& x, int& code);
void ValInt(std::string_view s, int64_t& n, int& code);  // LongInt range
void ValInt(std::string_view s, int64_t& n, int& code, int64_t min, int64_t max);
// Val(S, V, Code) for any Pascal number type.
inline void Val(std::string_view s, double& x, int& code) { ValReal(s, x, code); }
inline void Val(std::string_view s, float& x, int& code) {
  double d = 0;
  ValReal(s, d, code);
  x = float(d);
}
inline void Val(std::string_view s, Real48& x, int& code) {
  double d = 0;
  ValReal(s, d, code);
  x = d;
}
namespace rtl_internal {
// The range Val and Read give an integer type (at most LongInt's).
template <class T>
constexpr int64_t IntMin() {
  if constexpr (!std::is_signed_v<T>)
    return 0;
  else if constexpr (sizeof(T) >= 4)
    return std::numeric_limits<int32_t>::min();
  else
    return std::numeric_limits<T>::min();
}
template <class T>
constexpr int64_t IntMax() {
  if constexpr (sizeof(T) >= 4)
    return std::numeric_limits<int32_t>::max();
  else
    return std::numeric_limits<T>::max();
}
}  // namespace rtl_internal
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void Val(std::string_view s, T& n,
                                                                     int& code) {
  int64_t v = 0;
  ValInt(s, v, code, rtl_internal::IntMin<T>(), rtl_internal::IntMax<T>());
  n = T(v);
}

// ===================================================================
// I/O results and run-time errors
// ===================================================================

// Checked I/O ({$I+}, the default): a failed operation ends the program with
// a run-time error. Unchecked ({$I-}): the error code waits for IOResult and
// every file operation does nothing while a code waits, as the old run time.
void SetIOChecks(bool on);
bool IOChecks();
// {$I-} for a scope:  { IOChecksOff off; Reset(f); if (IOResult() != 0) ... }
class IOChecksOff {
 public:
  IOChecksOff() : saved_(IOChecks()) { SetIOChecks(false); }
  ~IOChecksOff() { SetIOChecks(saved_); }
  IOChecksOff(const IOChecksOff&) = delete;
  IOChecksOff& operator=(const IOChecksOff&) = delete;

 private:
  bool saved_;
};
// The code of the last failed operation (0: none), and clears it.
int IOResult();

// Standard texts of the run-time error codes ("File not found" for 2, ...).
const char* RunErrorText(int code);
// Ends the program: "Runtime error N: <what>" (what empty: the standard text)
// on the text screen and on standard error, exit status N.
[[noreturn]] void RunError(int code, std::string_view what = {});
// Writes a line of the programs' text to standard error, in UTF-8 for the host.
void WriteErrorLine(std::string_view text);
// Ends the program with the exit status.
[[noreturn]] void Halt(int code = 0);

// ===================================================================
// File names
// ===================================================================

// The host path of a DOS file name. The DOS drive's root is the current
// directory: a drive letter is dropped, '\' and '/' separate folders, "."
// and ".." are resolved (never above the root), and every part is matched
// without regard to ASCII case (an exact match first, else the first
// case-insensitive match in name order); parts that do not exist keep their
// spelling. A name that begins with '/' is a host path and is only matched.
std::string HostFileName(std::string_view dos_name);

// ===================================================================
// Text files
// ===================================================================

enum class TextDevice : uint8_t { Disk, Crt, Printer };

// A text file. Lines end with CR LF on write; CR LF, LF or a lone CR end a
// line on read; Ctrl-Z (1Ah) ends a file.
struct Text {
  Text() = default;
  explicit Text(TextDevice device);  // the screen (Output) or LPT1 (Lst), open for output
  ~Text();                           // flushes and closes an open disk file
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  std::string name;  // as given to Assign
  // Internal state.
  TextDevice device = TextDevice::Disk;
  enum class Mode : uint8_t { Closed, Input, Output } mode = Mode::Closed;
  std::FILE* fp = nullptr;
};

// Output: the text screen through Crt (standard output until the machine is booted).
extern Text Output;

void Assign(Text& f, std::string_view name);
void Reset(Text& f);    // opens for reading
void Rewrite(Text& f);  // creates or empties, for writing
void Append(Text& f);   // opens for writing at the end (before a closing Ctrl-Z)
void Close(Text& f);
void Flush(Text& f);
// True at the end of the file (or at a Ctrl-Z).
bool Eof(Text& f);
// True before a line end or at the end of the file.
bool Eoln(Text& f);
// Skip blanks, tabs and line ends, then Eof / skip blanks and tabs, then Eoln.
bool SeekEof(Text& f);
bool SeekEoln(Text& f);

// Single items of Read: a character (CR and LF come as themselves, Ctrl-Z at
// the end); a string up to its capacity, stopping before the line end; a
// number: blanks, tabs and line ends skipped, then a token up to the next
// blank or line end converted as Val does (error 106 on a bad number; 0 at
// the end of the file).
void ReadItem(Text& f, char& c);
void ReadItem(Text& f, std::string& s);  // up to 255 characters
void ReadItem(Text& f, double& x);
void ReadItem(Text& f, float& x);
void ReadItem(Text& f, Real48& x);
void ReadItemInt(Text& f, int64_t& n, int64_t min, int64_t max);
namespace rtl_internal {
size_t ReadChars(Text& f, char* buf, size_t max);
}
template <int N>
void ReadItem(Text& f, String<N>& s) {
  s.len = uint8_t(rtl_internal::ReadChars(f, s.s, size_t(N)));
}
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, char> &&
         !std::is_same_v<T, bool>) void ReadItem(Text& f, T& n) {
  int64_t v = 0;
  ReadItemInt(f, v, rtl_internal::IntMin<T>(), rtl_internal::IntMax<T>());
  n = T(v);
}
// Skips the rest of the line and its line end.
void ReadLnEnd(Text& f);

template <class... A>
void Read(Text& f, A&... items) {
  (ReadItem(f, items), ...);
}
template <class... A>
void ReadLn(Text& f, A&... items) {
  (ReadItem(f, items), ...);
  ReadLnEnd(f);
}

// An item of Write with a width (and decimals for reals): Write(f, Fmt(x, 8, 2)).
struct TextItem {
  std::string text;
};
std::string PadText(std::string_view s, int width);
template <class T>
TextItem Fmt(const T& value, int width, int decimals = -1) {
  if constexpr (std::is_same_v<T, bool>) {
    return {PadText(value ? "TRUE" : "FALSE", width)};
  } else if constexpr (std::is_same_v<T, char>) {
    return {PadText(std::string_view(&value, 1), width)};
  } else if constexpr (std::is_integral_v<T>) {
    return {StrInt(int64_t(value), width)};
  } else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, Real48>) {
    return {StrReal(double(value), width, decimals)};
  } else {
    return {PadText(std::string_view(value), width)};
  }
}
template <int N>
TextItem Fmt(const String<N>& value, int width) {
  return {PadText(value.view(), width)};
}

void WriteText(Text& f, std::string_view bytes);
inline void WriteItem(Text& f, const TextItem& item) { WriteText(f, item.text); }
inline void WriteItem(Text& f, std::string_view s) { WriteText(f, s); }
inline void WriteItem(Text& f, const char* s) { WriteText(f, s); }
inline void WriteItem(Text& f, const std::string& s) { WriteText(f, s); }
template <int N>
void WriteItem(Text& f, const String<N>& s) {
  WriteText(f, s.view());
}
inline void WriteItem(Text& f, char c) { WriteText(f, std::string_view(&c, 1)); }
inline void WriteItem(Text& f, bool b) { WriteText(f, b ? "TRUE" : "FALSE"); }
inline void WriteItem(Text& f, double x) { WriteText(f, StrReal(x)); }
inline void WriteItem(Text& f, const Real48& x) { WriteText(f, StrReal(double(x))); }
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, char> &&
         !std::is_same_v<T, bool>) void WriteItem(Text& f, T n) {
  WriteText(f, StrInt(int64_t(n)));
}

template <class... A>
void Write(Text& f, const A&... items) {
  (WriteItem(f, items), ...);
}
template <class... A>
void WriteLn(Text& f, const A&... items) {
  (WriteItem(f, items), ...);
  WriteText(f, "\r\n");
}

// ===================================================================
// Typed and untyped files
// ===================================================================

// An untyped file (record size 128 unless Reset/Rewrite give one) and the
// base of typed files. Reset opens for reading and writing (read-only when
// the host allows no writing), Rewrite creates or empties.
struct File {
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  std::string name;  // as given to Assign
  // Internal state.
  uint32_t record_size = 128;
  std::FILE* fp = nullptr;
};

// file of T.
template <class T>
struct FileOf : File {
  static_assert(std::is_trivially_copyable_v<T>);
  FileOf() { record_size = sizeof(T); }
};

void Assign(File& f, std::string_view name);
void Reset(File& f);  // with the file's record size
void Reset(File& f, uint32_t record_size);
void Rewrite(File& f);
void Rewrite(File& f, uint32_t record_size);
void Close(File& f);
// Reads/writes count records. With a result: as many as there are (the
// count goes to result); without: fewer is error 100 (read) or 101 (write).
void BlockRead(File& f, void* buf, uint32_t count, uint32_t* result);
void BlockWrite(File& f, const void* buf, uint32_t count, uint32_t* result);
inline void BlockRead(File& f, void* buf, uint32_t count) { BlockRead(f, buf, count, nullptr); }
inline void BlockWrite(File& f, const void* buf, uint32_t count) {
  BlockWrite(f, buf, count, nullptr);
}
template <class C>
requires std::is_integral_v<C>
void BlockRead(File& f, void* buf, uint32_t count, C& result) {
  uint32_t r = 0;
  BlockRead(f, buf, count, &r);
  result = C(r);
}
template <class C>
requires std::is_integral_v<C>
void BlockWrite(File& f, const void* buf, uint32_t count, C& result) {
  uint32_t r = 0;
  BlockWrite(f, buf, count, &r);
  result = C(r);
}
template <class T>
void Read(FileOf<T>& f, T& record) {
  BlockRead(f, &record, 1);
}
template <class T>
void Write(FileOf<T>& f, const T& record) {
  BlockWrite(f, &record, 1);
}
// In records.
void Seek(File& f, int32_t record);
int32_t FileSize(File& f);
int32_t FilePos(File& f);
bool Eof(File& f);

// Erase and Rename work on an assigned, closed file. Rename fails (error 5)
// when a file of the new name exists; on success the file variable takes
// the new name.
void Erase(File& f);
void Erase(Text& f);
void Rename(File& f, std::string_view new_name);
void Rename(Text& f, std::string_view new_name);

// ===================================================================
// Random numbers
// ===================================================================

// The generator's state; 0 at start, so every run gives the same sequence
// until Randomize.
extern uint32_t RandSeed;
// Seeds from the time of day.
void Randomize();
// 0 <= result < n (0 for n <= 0).
int32_t Random(int32_t n);
// 0 <= result < 1.
double Random();

// ===================================================================
// Heap
// ===================================================================

// The program's heap: a fixed budget (400 000 bytes) less the blocks the
// program holds. Blocks count in units of 8 bytes, as the old heap gave them.
// What counts: GetMem, New, NewStr and every object of a class derived from
// HeapObject; other C++ allocations do not.
int32_t MemAvail();
// The largest block to be had (the heap does not fragment here).
int32_t MaxAvail();
void SetHeapBudget(uint32_t bytes);
// A counted block; nullptr when the budget does not allow it (size 0 too).
void* HeapAlloc(size_t size);
// Frees a block of HeapAlloc (nullptr: nothing).
void HeapFree(void* p);
// GetMem: a counted block; beyond the budget run-time error 203.
void GetMem(void*& p, size_t size);
template <class T>
void GetMem(T*& p, size_t size) {
  void* v = nullptr;
  GetMem(v, size);
  p = static_cast<T*>(v);
}
// FreeMem: frees a block of GetMem (nil: nothing; a pointer that is no block:
// run-time error 204). The block's own size counts, whatever size is given.
void FreeMem(void* p, size_t size);
// New and Dispose of a record or object (counted as sizeof(T)).
template <class T, class... A>
T* New(A&&... args) {
  void* p = nullptr;
  GetMem(p, sizeof(T));
  return ::new (p) T(static_cast<A&&>(args)...);
}
template <class T>
void Dispose(T* p) {
  if (!p) return;
  p->~T();
  FreeMem(p, sizeof(T));
}
// Base of classes whose objects count on the heap when made with new.
struct HeapObject {
  static void* operator new(size_t size);  // beyond the budget: run-time error 203
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;
};
