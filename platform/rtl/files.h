// Files by DOS name: text files, typed and untyped files, Erase and Rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/rtl/numbers.h"
#include "platform/rtl/real48.h"
#include "platform/rtl/strings.h"

// --- File names ---

// The host path of a DOS file name. The DOS drive's root is the current
// directory: a drive letter is dropped, '\' and '/' separate folders, "."
// and ".." are resolved (never above the root), and every part is matched
// without regard to ASCII case (an exact match first, else the first
// case-insensitive match in name order); parts that do not exist keep their
// spelling. A name that begins with '/' is a host path and is only matched.
std::string HostFileName(std::string_view dos_name);

// --- Text files ---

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

// --- Typed and untyped files ---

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
