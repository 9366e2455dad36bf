// Objects, collections, streams and the resource file of the text-mode
// framework: TObject (the root of every framework class), TCollection and
// its sorted forms, TStream with its file, buffered and memory streams, the
// registration of stream types, and TResourceFile. Byte layouts are in
// STREAMS.md beside this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/rtl/rtl.h"

// --- Heap strings ---
// A heap string: nil for the empty text. NewStr takes a copy (cut to 255
// bytes) in a counted heap block of a whole ShortString (beyond the heap
// budget: run-time error 203); DisposeStr frees it (nil is allowed).
using PString = ShortString*;
PString NewStr(std::string_view s);
void DisposeStr(PString p);

// --- Heap blocks ---
// The heap's safety pool: TProgram::LowMemory is true when less is free.
inline constexpr int32_t SafetyPoolSize = 4096;
// A counted block of size bytes (as HeapAlloc), or nil when the heap has no
// room or the block would leave less than the safety pool free. Free it
// with HeapFree.
void* MemAlloc(size_t size);

class TStream;

// Tag of the constructors that build an empty object for a stream to fill:
// the registration's loader does `new T(StreamLoad)` and then `Load(S)`, so
// that Load runs on the complete object and its virtual calls (a collection's
// GetItem, ...) reach the derived type.
struct TStreamLoad {
  explicit TStreamLoad() = default;
};
inline constexpr TStreamLoad StreamLoad{};

// --- TObject ---
// Root of the framework's classes; made with new, they count on the
// run-time's heap. Free runs Done (the tear-down that may call virtual
// methods, the old destructor's work) and deletes the object. Destroy
// framework objects with Free; a plain delete skips Done.
class TObject : public HeapObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  virtual void Free();
  virtual void Done() {}
  // Stream data of the object (after the type word that Put writes).
  // Load fills an object built with the StreamLoad constructor.
  virtual void Load(TStream& s);
  virtual void Store(TStream& s);
};
using PObject = TObject*;

// --- Collections ---
inline constexpr int MaxCollectionSize = 16380;
// Error codes TCollection::Error receives.
inline constexpr int coIndexError = -1;  // index out of range (run-time error 213)
inline constexpr int coOverflow = -2;    // no room to grow (run-time error 214)

// A growable array of untyped pointers. Items holds Limit slots, the first
// Count used; a full collection grows by Delta slots (Delta 0: it does not
// grow). Items are freed by FreeItem; the base treats them as TObject*.
class TCollection : public TObject {
 public:
  void** Items = nullptr;
  int Count = 0;
  int Limit = 0;
  int Delta = 0;

  TCollection(int a_limit, int a_delta);
  explicit TCollection(TStreamLoad) {}
  ~TCollection() override;  // frees Items only; Done frees the items
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  // FreeAll, then SetLimit(0).
  void Done() override;

  // Out-of-range indices call Error(coIndexError, index); At then gives nil.
  void* At(int index);
  void AtDelete(int index);
  void AtFree(int index);
  void AtInsert(int index, void* item);
  void AtPut(int index, void* item);
  void Delete(void* item);
  void DeleteAll();
  using TObject::Free;
  // Deletes the item and frees it with FreeItem.
  void Free(void* item);
  void FreeAll();
  virtual int IndexOf(void* item);  // -1 when absent
  virtual void Insert(void* item);  // at the end
  void ForEach(const std::function<void(void*)>& action);
  void* FirstThat(const std::function<bool(void*)>& test);
  void* LastThat(const std::function<bool(void*)>& test);

  // Default: the run-time error 212 - code (RunError 213 or 214).
  virtual void Error(int code, int info);
  virtual void FreeItem(void* item);             // TObject::Free
  virtual void* GetItem(TStream& s);             // s.Get()
  virtual void PutItem(TStream& s, void* item);  // s.Put(item)
  // Limit := a_limit raised to Count and cut to MaxCollectionSize; when the
  // new array cannot be had, nothing changes.
  virtual void SetLimit(int a_limit);

  // Count, Limit, Delta (16-bit each), then Count items through GetItem.
  void Load(TStream& s) override;
  void Store(TStream& s) override;

  // The item array's allocator (for overrides of SetLimit): counted heap
  // blocks (HeapAlloc / HeapFree), nil when the heap has no room.
  static void** AllocItems(int n);
  static void FreeItems(void** items);
};
using PCollection = TCollection*;

// Items kept in the order of Compare(KeyOf(item), ...). Compare(key1, key2)
// is negative, 0 or positive; Search always calls it with the stored
// item's key first and the searched key second.
class TSortedCollection : public TCollection {
 public:
  bool Duplicates = false;

  TSortedCollection(int a_limit, int a_delta) : TCollection(a_limit, a_delta) {}
  explicit TSortedCollection(TStreamLoad tag) : TCollection(tag) {}

  virtual int Compare(void* key1, void* key2) = 0;
  virtual void* KeyOf(void* item) { return item; }
  // True when found. index: the first equal item, else where the key would
  // go. Without Duplicates it stops at the first equal item it meets, so
  // Compare answers 0 at most once a search.
  virtual bool Search(void* key, int& index);
  int IndexOf(void* item) override;
  // In key order. An equal key is refused (the item is not inserted and
  // stays the caller's) unless Duplicates; a duplicate goes behind the equal
  // items already there.
  void Insert(void* item) override;

  // TCollection's data, then Duplicates (1 byte).
  void Load(TStream& s) override;
  void Store(TStream& s) override;
};
using PSortedCollection = TSortedCollection*;

// Items are PString made by NewStr (nil: the empty text). Compare: byte by byte
// (unsigned), then the shorter first. Keys are length-prefixed bytes, so any
// block that starts with a length byte and its text can be compared.
class TStringCollection : public TSortedCollection {
 public:
  TStringCollection(int a_limit, int a_delta) : TSortedCollection(a_limit, a_delta) {}
  explicit TStringCollection(TStreamLoad tag) : TSortedCollection(tag) {}

  int Compare(void* key1, void* key2) override;
  void FreeItem(void* item) override;             // DisposeStr
  void* GetItem(TStream& s) override;             // ReadStr
  void PutItem(TStream& s, void* item) override;  // WriteStr
};
using PStringCollection = TStringCollection*;

// --- Streams ---
// Status codes.
inline constexpr int stOk = 0;
inline constexpr int stError = -1;      // access error (bad seek, ...)
inline constexpr int stInitError = -2;  // cannot open the stream
inline constexpr int stReadError = -3;  // read past the end, or damaged data
inline constexpr int stWriteError = -4;
inline constexpr int stGetError = -5;  // Get of an unregistered type
inline constexpr int stPutError = -6;  // Put of an unregistered type

// File stream modes (the DOS open functions).
inline constexpr Word stCreate = 0x3C00;
inline constexpr Word stOpenRead = 0x3D00;
inline constexpr Word stOpenWrite = 0x3D01;
inline constexpr Word stOpen = 0x3D02;

// A byte stream with a sticky error state: once Status is not stOk, reads
// give zero bytes, writes do nothing and Get gives nil, until Reset.
// Numbers are little-endian.
class TStream : public TObject {
 public:
  int Status = stOk;
  int ErrorInfo = 0;

  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  virtual void Read(void* buf, uint32_t count) = 0;
  virtual void Write(const void* buf, uint32_t count) = 0;
  virtual void Seek(int32_t pos) = 0;
  virtual int32_t GetPos() = 0;   // -1 after an error
  virtual int32_t GetSize() = 0;  // -1 after an error
  virtual void Flush() {}
  virtual void Truncate() = 0;  // cuts the stream at the current position
  // Status := code, ErrorInfo := info.
  virtual void Error(int code, int info);
  void Reset();

  // Copies count bytes from s (at its position) to this stream.
  void CopyFrom(TStream& s, int32_t count);

  // Objects: Put writes the registration number (Word) and the object's
  // Store data; nil is written as 0. An unregistered object gives
  // stPutError (ErrorInfo 0) and writes nothing. Get reads the number and
  // loads through the registration: 0 gives nil; an unknown number gives
  // stGetError (ErrorInfo = the number) and nil; an object whose Load left
  // an error is freed and nil returned.
  TObject* Get();
  void Put(TObject* p);

  // Heap strings: a length byte and the bytes (nil: length 0). ReadStr
  // gives nil for the empty text.
  PString ReadStr();
  void WriteStr(const ShortString* p);
  // The same layout from and to plain strings (cut to 255 bytes).
  std::string ReadString();
  void WriteString(std::string_view s);

  // Little-endian numbers.
  uint8_t ReadByte();
  uint16_t ReadWord();
  int16_t ReadInteger();
  int32_t ReadLong();
  void WriteByte(uint8_t v);
  void WriteWord(uint16_t v);
  void WriteInteger(int16_t v);
  void WriteLong(int32_t v);

  // GetSize - GetPos, or -1 when unknown (after an error).
  int32_t Remaining();

 private:
  int get_depth_ = 0;  // nesting of Get, bounded against damaged data
};
using PStream = TStream*;

// --- File-operations seam ---
// Every file access of the streams (and of callers that erase and rename
// files) goes through the current TFileOps, so tests can make opens, writes,
// flushes or renames fail. Results are DOS error codes: 0 success, 2 file
// not found, 3 path not found, 5 access denied, 29 write fault, 30 read
// fault. The host's operations find names as the run-time does
// (HostFileName: without regard to ASCII case, '\' or '/' between folders).
class TFileOps {
 public:
  virtual ~TFileOps() = default;
  // mode: stCreate (create or truncate, read/write), stOpenRead,
  // stOpenWrite, stOpen.
  virtual int Open(const std::string& name, Word mode, int& handle) = 0;
  virtual int Close(int handle) = 0;
  virtual int Read(int handle, int32_t pos, void* buf, uint32_t count, uint32_t& done) = 0;
  virtual int Write(int handle, int32_t pos, const void* buf, uint32_t count, uint32_t& done) = 0;
  virtual int Size(int handle, int32_t& size) = 0;
  virtual int Truncate(int handle, int32_t size) = 0;
  // Forces what was written to the file onto the disk.
  virtual int Flush(int handle) = 0;
  virtual int Erase(const std::string& name) = 0;
  virtual int Rename(const std::string& old_name, const std::string& new_name) = 0;
  // Forces the entries of the folder that holds the file name onto the disk
  // (after renames).
  virtual int SyncFolder(const std::string& name) = 0;
};
// The host's files in the current directory.
TFileOps& HostFileOps();
// The operations in use (HostFileOps unless replaced).
TFileOps& FileOps();
// Replaces them (nil: the host's again); gives the previous ones.
TFileOps* SetFileOps(TFileOps* ops);

// A file. Opening failures give stInitError with ErrorInfo the DOS code;
// read failures stReadError, write failures stWriteError (ErrorInfo the
// code, 0 for a read past the end).
class TDosStream : public TStream {
 public:
  int Handle = -1;

  TDosStream(const std::string& file_name, Word mode);
  ~TDosStream() override;  // closes the file

  void Read(void* buf, uint32_t count) override;
  void Write(const void* buf, uint32_t count) override;
  void Seek(int32_t pos) override;
  int32_t GetPos() override;
  int32_t GetSize() override;
  void Flush() override;
  void Truncate() override;

 protected:
  int32_t pos_ = 0;
  Word mode_ = 0;
};
using PDosStream = TDosStream*;

// A file with a buffer of buf_size bytes (at least 16); writes reach the
// file on Flush, when the buffer moves, and on destruction.
class TBufStream : public TDosStream {
 public:
  TBufStream(const std::string& file_name, Word mode, Word buf_size);
  ~TBufStream() override;  // flushes

  void Read(void* buf, uint32_t count) override;
  void Write(const void* buf, uint32_t count) override;
  void Seek(int32_t pos) override;
  int32_t GetPos() override;
  int32_t GetSize() override;
  void Flush() override;
  void Truncate() override;

 private:
  bool FlushBuffer();
  bool FillBuffer();
  std::vector<uint8_t> buffer_;
  int32_t buf_start_ = 0;  // file position of buffer_[0]
  int32_t buf_len_ = 0;    // valid bytes in buffer_
  int32_t dirty_lo_ = 0;   // unwritten bytes: [dirty_lo_, dirty_hi_) of buffer_
  int32_t dirty_hi_ = 0;
  int32_t file_size_ = 0;  // size of the file itself (without the buffer)
};
using PBufStream = TBufStream*;

// A stream in memory that grows as it is written.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}

  void Read(void* buf, uint32_t count) override;
  void Write(const void* buf, uint32_t count) override;
  void Seek(int32_t pos) override;
  int32_t GetPos() override;
  int32_t GetSize() override;
  void Truncate() override;

  const std::vector<uint8_t>& Bytes() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int32_t pos_ = 0;
};
using PMemoryStream = TMemoryStream*;

// --- Registration of stream types ---
// ObjType: the number written before the object. Type: the class written
// under it (exactly this class; a derived class needs its own record).
// Load: builds the object from the stream (nil when out of memory).
// Store: writes the object's data.
struct TStreamRec {
  Word ObjType = 0;
  const std::type_info* Type = nullptr;
  TObject* (*Load)(TStream& s) = nullptr;
  void (*Store)(TObject* obj, TStream& s) = nullptr;
};
using PStreamRec = const TStreamRec*;

// The record of class T under obj_type: loads with `new T(StreamLoad)`
// then T's Load; stores with T's Store.
template <class T>
TStreamRec MakeStreamRec(Word obj_type) {
  TStreamRec r;
  r.ObjType = obj_type;
  r.Type = &typeid(T);
  r.Load = [](TStream& s) -> TObject* {
    T* p = new (std::nothrow) T(StreamLoad);
    if (p) p->Load(s);
    return p;
  };
  r.Store = [](TObject* obj, TStream& s) { static_cast<T*>(obj)->Store(s); };
  return r;
}

// Registers a type (the record is copied). Registering the same number for
// the same class again is accepted; ObjType 0, a missing Type or Load, or a
// number or class already registered otherwise end the program with
// run-time error 212 (stream registration error).
void RegisterType(const TStreamRec& rec);
// The registration of a number or a class, nil when none.
PStreamRec FindStreamRec(Word obj_type);
PStreamRec FindStreamRec(const std::type_info& type);

// Registration numbers of this file's classes.
inline constexpr Word otCollection = 50;
inline constexpr Word otStringCollection = 51;
// Registers TCollection and TStringCollection.
void RegisterObjects();

// --- Resource file ---
// One entry of a resource file's index.
struct TResourceItem {
  int32_t Pos = 0;   // offset of the object from the start of the resource block
  int32_t Size = 0;  // length of the object's data
  ShortString Key;
};

// The index: TResourceItem* items sorted by Key (TStringCollection order).
class TResourceCollection : public TStringCollection {
 public:
  TResourceCollection(int a_limit, int a_delta) : TStringCollection(a_limit, a_delta) {}
  explicit TResourceCollection(TStreamLoad tag) : TStringCollection(tag) {}

  void* KeyOf(void* item) override;
  void FreeItem(void* item) override;
  void* GetItem(TStream& s) override;  // Pos, Size, Key
  void PutItem(TStream& s, void* item) override;
};

// Named objects in one stream (STREAMS.md: header, objects, index,
// trailer). The resource file owns its stream and frees it in Done.
class TResourceFile : public TObject {
 public:
  TStream* Stream = nullptr;
  bool Modified = false;
  int32_t BasePos = 0;   // where the resource block starts in the stream
  int32_t IndexPos = 0;  // offset of the index from BasePos
  TResourceCollection Index{0, 8};

  // Init: finds the resource block from the stream's position on (skipping
  // an executable image and other blocks) and reads its index; without one
  // the index is empty. Damaged data leave the stream's Status set and an
  // empty index.
  explicit TResourceFile(TStream* a_stream);
  ~TResourceFile() override;
  // Flush, then frees the index and the stream.
  void Done() override;

  int Count();
  void Delete(std::string_view key);
  // Writes index, trailer and header when modified, then flushes the stream.
  void Flush();
  // The object under key, nil when there is none or it cannot be read.
  TObject* Get(std::string_view key);
  std::string KeyAt(int i);
  // Writes item behind the objects (the old data of a replaced key stay as
  // unused space) and enters it under key.
  void Put(TObject* item, std::string_view key);

 private:
  void ReadIndex();
};
using PResourceFile = TResourceFile*;
