/*
 * Stores objects, collections and named resources on streams, and gives streams their access to
 * host files. A stream holds an object as a type number followed by its data; Get and Put
 * translate between numbers and classes through the registry, so types must be registered first.
 * Collections save their items through the same calls, and a resource file keeps a sorted
 * collection as its index behind the stored objects. File streams reach the disk through a
 * replaceable table of operations. The first failure sets the stream's Status, after which reads
 * give zeros and writes do nothing until Reset, so callers can check once after several calls.
 */
#include "platform/tv/objects.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <limits>

namespace {

// Deepest nesting of objects inside objects that Get accepts.
constexpr int kMaxGetDepth = 64;
// Resource block header: signature, size, index offset.
constexpr int32_t kResHeaderSize = 12;

// Combines the bytes lowest first as unsigned values, so a set top bit does not disturb the
// shifts: 10 02 00 00 (hex) gives 528.
int32_t Le32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

// A deque keeps its elements in place when it grows at the end, so the record pointers handed out
// by FindStreamRec stay valid after later registrations.
std::deque<TStreamRec>& Registry() {
  static std::deque<TStreamRec> registry;
  return registry;
}

// --- Host files ---

bool PathExists(const std::string& path) {
  // lstat does not follow links, so a link whose target is gone still counts as an existing name
  // and blocks a rename onto it.
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The calls return 0 or an error number, which the streams pass on as ErrorInfo. Positions come in
// with each call, so the file offset of the descriptor plays no part.
class HostOps final : public TFileOps {
 public:
  int Open(const std::string& name, Word mode, int& handle) override {
    handle = -1;
    int flags;
    switch (mode) {
      case stCreate:
        flags = O_RDWR | O_CREAT | O_TRUNC;
        break;
      case stOpenRead:
        flags = O_RDONLY;
        break;
      case stOpenWrite:
        flags = O_WRONLY;
        break;
      case stOpen:
        flags = O_RDWR;
        break;
      default:
        return 12;  // invalid access code
    }
    if (name.empty()) return 2;
    std::string path = HostFileName(name);
    if (IsDirectory(path)) return 5;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return DosErrorCode(errno, path);
    handle = fd;
    return 0;
  }
  int Close(int handle) override { return ::close(handle) == 0 ? 0 : 6; }
  // Reaching the end of the file is no error here: the call returns 0 with done below count, and
  // the stream decides what a short read means.
  int Read(int handle, int32_t pos, void* buf, uint32_t count, uint32_t& done) override {
    done = 0;
    while (done < count) {
      ssize_t n = ::pread(handle, static_cast<char*>(buf) + done, count - done, off_t(pos) + done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return 30;
      }
      if (n == 0) break;
      done += uint32_t(n);
    }
    return 0;
  }
  int Write(int handle, int32_t pos, const void* buf, uint32_t count, uint32_t& done) override {
    done = 0;
    while (done < count) {
      ssize_t n =
          ::pwrite(handle, static_cast<const char*>(buf) + done, count - done, off_t(pos) + done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno == EBADF ? 5 : 29;
      }
      // Treating a write of no bytes as a failure keeps the loop from spinning forever.
      if (n == 0) return 29;
      done += uint32_t(n);
    }
    return 0;
  }
  int Size(int handle, int32_t& size) override {
    struct stat st;
    if (::fstat(handle, &st) != 0) return 6;
    // Stream positions are 32-bit signed values, so a larger file is refused instead of being
    // given a wrapped size.
    if (st.st_size > std::numeric_limits<int32_t>::max()) return 5;
    size = int32_t(st.st_size);
    return 0;
  }
  int Truncate(int handle, int32_t size) override { return ::ftruncate(handle, size) == 0 ? 0 : 5; }
  int Flush(int handle) override { return ::fsync(handle) == 0 ? 0 : 29; }
  int Erase(const std::string& name) override {
    if (name.empty()) return 2;
    std::string path = HostFileName(name);
    if (IsDirectory(path)) return 5;
    if (::unlink(path.c_str()) != 0) return DosErrorCode(errno, path);
    return 0;
  }
  int Rename(const std::string& old_name, const std::string& new_name) override {
    if (old_name.empty() || new_name.empty()) return 2;
    std::string from = HostFileName(old_name);
    std::string to = HostFileName(new_name);
    if (!PathExists(from)) return DosErrorCode(ENOENT, from);
    // A DOS rename never replaces a file; the same file under another
    // spelling of its name may be renamed.
    if (PathExists(to) && from != to) {
      struct stat a, b;
      // An inode number is unique within one device, so both must match before the two names count
      // as the same file.
      if (::stat(from.c_str(), &a) != 0 || ::stat(to.c_str(), &b) != 0 || a.st_ino != b.st_ino ||
          a.st_dev != b.st_dev)
        return 5;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return DosErrorCode(errno, to);
    return 0;
  }
  int SyncFolder(const std::string& name) override {
    std::string path = HostFileName(name);
    // The folder part of "a/b" is "a", of "/b" it is "/", and of a bare "b" it is ".".
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DosErrorCode(errno, folder);
    // Some file systems cannot sync a folder (EINVAL); their entries are as
    // safe as they get.
    const int r = ::fsync(fd) == 0 || errno == EINVAL ? 0 : 29;
    ::close(fd);
    return r;
  }
};

// Null selects the host operations. The table is not owned.
TFileOps* current_ops = nullptr;

}  // namespace

// --- Heap strings ---

PString NewStr(std::string_view s) {
  // An empty text is represented by a null pointer. Other texts get a full ShortString block
  // whatever their length, which lets DisposeStr free by that fixed size.
  if (s.empty()) return nullptr;
  void* block = nullptr;
  GetMem(block, sizeof(ShortString));
  return ::new (block) ShortString(s);
}

void DisposeStr(PString p) {
  if (p) FreeMem(p, sizeof(ShortString));
}

void* MemAlloc(size_t size) {
  void* p = HeapAlloc(size);
  // The check comes after the allocation, so it sees what is really left. A block that would eat
  // into the safety reserve is given back and reported as a failure.
  if (p && MemAvail() < SafetyPoolSize) {
    HeapFree(p);
    return nullptr;
  }
  return p;
}

// --- TObject ---

void TObject::Free() {
  // Done runs while the object is still complete, before any destructor. The object must come from
  // new and is gone afterwards.
  Done();
  delete this;
}

void TObject::Load(TStream&) {}
void TObject::Store(TStream&) {}

// --- TCollection ---

TCollection::TCollection(int a_limit, int a_delta) {
  Delta = a_delta;
  SetLimit(a_limit);
}

// Releases the pointer array alone. The items are freed by Done, because a base destructor can no
// longer reach a derived FreeItem.
TCollection::~TCollection() { FreeItems(Items); }

void TCollection::Done() {
  FreeAll();
  SetLimit(0);
}

void** TCollection::AllocItems(int n) {
  return n > 0 ? static_cast<void**>(HeapAlloc(size_t(n) * sizeof(void*))) : nullptr;
}
void TCollection::FreeItems(void** items) { HeapFree(items); }

void* TCollection::At(int index) {
  if (index < 0 || index >= Count) {
    Error(coIndexError, index);
    return nullptr;
  }
  return Items[index];
}

void TCollection::AtDelete(int index) {
  if (index < 0 || index >= Count) {
    Error(coIndexError, index);
    return;
  }
  // The item is taken out but not freed; it belongs to the caller from here on.
  std::memmove(Items + index, Items + index + 1, size_t(Count - index - 1) * sizeof(void*));
  --Count;
}

void TCollection::AtFree(int index) {
  if (index < 0 || index >= Count) {
    Error(coIndexError, index);
    return;
  }
  void* item = Items[index];
  // Removing before freeing means that code run by the item's own cleanup no longer finds it in
  // the collection.
  AtDelete(index);
  FreeItem(item);
}

void TCollection::AtInsert(int index, void* item) {
  if (index < 0 || index > Count) {
    Error(coIndexError, index);
    return;
  }
  // With Limit 10 and Delta 5 the array grows to 15. A Delta of 0, the maximum size or a failed
  // allocation leaves Limit unchanged, which the second test reports as an overflow. An index
  // equal to Count appends.
  if (Count >= Limit) SetLimit(Limit + Delta);
  if (Count >= Limit) {
    Error(coOverflow, index);
    return;
  }
  std::memmove(Items + index + 1, Items + index, size_t(Count - index) * sizeof(void*));
  Items[index] = item;
  ++Count;
}

void TCollection::AtPut(int index, void* item) {
  if (index < 0 || index >= Count) {
    Error(coIndexError, index);
    return;
  }
  // The pointer that was here is overwritten without being freed.
  Items[index] = item;
}

// An unknown item gives index -1, which AtDelete reports as an index error.
void TCollection::Delete(void* item) { AtDelete(IndexOf(item)); }

// Forgets the items without freeing them and keeps the array for reuse.
void TCollection::DeleteAll() { Count = 0; }

void TCollection::Free(void* item) {
  Delete(item);
  FreeItem(item);
}

void TCollection::FreeAll() {
  for (int i = 0; i < Count; ++i) FreeItem(Items[i]);
  Count = 0;
}

int TCollection::IndexOf(void* item) {
  for (int i = 0; i < Count; ++i)
    if (Items[i] == item) return i;
  return -1;
}

void TCollection::Insert(void* item) { AtInsert(Count, item); }

void TCollection::ForEach(const std::function<void(void*)>& action) {
  // Count is read again on each turn, so items appended by the action are visited too. Deleting
  // the current item makes the loop skip the one that moves into its place.
  for (int i = 0; i < Count; ++i) action(Items[i]);
}

void* TCollection::FirstThat(const std::function<bool(void*)>& test) {
  for (int i = 0; i < Count; ++i)
    if (test(Items[i])) return Items[i];
  return nullptr;
}

void* TCollection::LastThat(const std::function<bool(void*)>& test) {
  // The extra test against Count covers a callback that removes items, after which i may lie
  // beyond the shortened list.
  for (int i = Count - 1; i >= 0; --i)
    if (i < Count && test(Items[i])) return Items[i];
  return nullptr;
}

// Negative codes count upward from 212: -1 ends up as run error 213.
void TCollection::Error(int code, int) { RunError(212 - code); }

// Items are taken for TObject pointers here and in GetItem and PutItem. A collection of anything
// else must override all three, as the string and resource collections do.
void TCollection::FreeItem(void* item) {
  if (item) static_cast<TObject*>(item)->Free();
}

void* TCollection::GetItem(TStream& s) { return s.Get(); }

void TCollection::PutItem(TStream& s, void* item) { s.Put(static_cast<TObject*>(item)); }

// A limit below Count is raised to Count, so no item is lost, and 0 releases the array of an empty
// collection. The new array is filled before the old one goes; if it cannot be allocated,
// everything stays as it was and callers find out by looking at Limit.
void TCollection::SetLimit(int a_limit) {
  if (a_limit < Count) a_limit = Count;
  if (a_limit > MaxCollectionSize) a_limit = MaxCollectionSize;
  if (a_limit == Limit) return;
  void** items = nullptr;
  if (a_limit > 0) {
    items = AllocItems(a_limit);
    if (!items) return;
    if (Count > 0) std::memcpy(items, Items, size_t(Count) * sizeof(void*));
  }
  FreeItems(Items);
  Items = items;
  Limit = a_limit;
}

// The three header values are checked before the present items are freed, so a bad header leaves
// the collection untouched. A count of 500 with 100 bytes left is rejected before any memory is
// requested.
void TCollection::Load(TStream& s) {
  int count = s.ReadInteger();
  int limit = s.ReadInteger();
  int delta = s.ReadInteger();
  if (s.Status != stOk) return;
  // Every stored item takes at least one byte.
  int32_t remaining = s.Remaining();
  if (count < 0 || limit < count || limit > MaxCollectionSize || delta < 0 ||
      (remaining >= 0 && count > remaining)) {
    s.Error(stReadError, 0);
    return;
  }
  FreeAll();
  Delta = delta;
  SetLimit(limit);
  // SetLimit fails silently. Without this test the loop below would write past the array.
  if (Limit < limit) {
    s.Error(stError, 8);  // not enough memory
    return;
  }
  for (int i = 0; i < count; ++i) {
    void* item = GetItem(s);
    if (s.Status != stOk) {
      // GetItem may return a partly read item together with a bad status. It is freed here, while
      // the items read before it stay counted and are freed with the collection.
      FreeItem(item);
      return;
    }
    Items[Count++] = item;
  }
}

// Load depends on this order: count, limit and delta as 16-bit values, then the items from first
// to last.
void TCollection::Store(TStream& s) {
  s.WriteInteger(int16_t(Count));
  s.WriteInteger(int16_t(Limit));
  s.WriteInteger(int16_t(Delta));
  for (int i = 0; i < Count; ++i) PutItem(s, Items[i]);
}

// --- TSortedCollection ---

bool TSortedCollection::Search(void* key, int& index) {
  int lo = 0;
  int hi = Count - 1;
  if (!Duplicates) {
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      int c = Compare(KeyOf(Items[mid]), key);
      if (c < 0) {
        lo = mid + 1;
      } else if (c > 0) {
        hi = mid - 1;
      } else {
        index = mid;
        return true;
      }
    }
    // For a key that is not present, lo is the place where inserting it keeps the order.
    index = lo;
    return false;
  }
  bool found = false;
  // An equal key does not end this search; it goes on to the left so that index is the first of
  // the equals. In A B B B D a search for B probes 2, 0 and 1 and ends with index 1.
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = Compare(KeyOf(Items[mid]), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      if (c == 0) found = true;
      hi = mid - 1;
    }
  }
  index = lo;
  return found;
}

int TSortedCollection::IndexOf(void* item) {
  int i;
  if (Search(KeyOf(item), i)) {
    void* key = KeyOf(item);
    // Equal keys lie side by side, so the walk compares pointers until the key changes. Without
    // Duplicates one comparison is enough.
    for (; i < Count; ++i) {
      if (Items[i] == item) return i;
      if (!Duplicates || Compare(KeyOf(Items[i]), key) != 0) break;
    }
  }
  // Not where its key says (a key changed in place): look everywhere.
  return TCollection::IndexOf(item);
}

void TSortedCollection::Insert(void* item) {
  int i;
  void* key = KeyOf(item);
  if (Search(key, i)) {
    // A second item with the same key is dropped without an error and remains the caller's to
    // free.
    if (!Duplicates) return;
    while (i < Count && Compare(KeyOf(Items[i]), key) == 0) ++i;
  }
  // With Duplicates the new item goes behind its equals, which keeps them in order of insertion: B
  // added to A B B D lands at index 3.
  AtInsert(i, item);
}

void TSortedCollection::Load(TStream& s) {
  // Items are taken in their stored order and not sorted again, so the searches rely on the stream
  // having been written in key order.
  TCollection::Load(s);
  Duplicates = s.ReadByte() != 0;
}

void TSortedCollection::Store(TStream& s) {
  TCollection::Store(s);
  s.WriteByte(Duplicates ? 1 : 0);
}

// --- TStringCollection ---

int TStringCollection::Compare(void* key1, void* key2) {
  // Keys are length-prefixed strings compared as unsigned bytes, so case matters. A null key
  // counts as empty, and a prefix sorts first: "AB" against "ABC" gives -1.
  const uint8_t* a = static_cast<const uint8_t*>(key1);
  const uint8_t* b = static_cast<const uint8_t*>(key2);
  int la = a ? a[0] : 0;
  int lb = b ? b[0] : 0;
  int n = std::min(la, lb);
  if (n > 0) {
    int c = std::memcmp(a + 1, b + 1, size_t(n));
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return la - lb;
}

void TStringCollection::FreeItem(void* item) { DisposeStr(static_cast<PString>(item)); }

// Empty strings are read back as null, and PutItem writes null as a single zero length byte, so a
// null entry survives a round trip.
void* TStringCollection::GetItem(TStream& s) { return s.ReadStr(); }

void TStringCollection::PutItem(TStream& s, void* item) { s.WriteStr(static_cast<PString>(item)); }

// --- TStream ---

void TStream::Error(int code, int info) {
  Status = code;
  ErrorInfo = info;
}

// Clears the error but leaves the position where the failure left it.
void TStream::Reset() {
  Status = stOk;
  ErrorInfo = 0;
}

// Copies from and to the current positions in blocks: 10000 bytes go as 4096, 4096 and 1808. A
// block that could not be read whole is not written.
void TStream::CopyFrom(TStream& s, int32_t count) {
  uint8_t buf[4096];
  while (count > 0 && Status == stOk && s.Status == stOk) {
    uint32_t n = uint32_t(std::min<int32_t>(count, int32_t(sizeof buf)));
    s.Read(buf, n);
    if (s.Status != stOk) break;
    Write(buf, n);
    count -= int32_t(n);
  }
}

TObject* TStream::Get() {
  Word type = ReadWord();
  // Type 0 stands for a null object, so null alone does not mean failure; callers must look at
  // Status.
  if (Status != stOk || type == 0) return nullptr;
  PStreamRec rec = FindStreamRec(type);
  if (!rec) {
    Error(stGetError, type);
    return nullptr;
  }
  // Loading recurses for objects held by objects, so damaged data could otherwise nest until the
  // stack runs out.
  if (get_depth_ >= kMaxGetDepth) {
    Error(stReadError, 0);
    return nullptr;
  }
  ++get_depth_;
  TObject* p = rec->Load(*this);
  --get_depth_;
  if (!p) {
    if (Status == stOk) Error(stError, 8);  // not enough memory
    return nullptr;
  }
  if (Status != stOk) {
    // An object whose data broke off is freed through Free, so its Done also releases whatever
    // parts it had already loaded.
    p->Free();
    return nullptr;
  }
  return p;
}

void TStream::Put(TObject* p) {
  if (Status != stOk) return;
  if (!p) {
    WriteWord(0);
    return;
  }
  // The lookup uses the object's actual class and needs an exact match: a derived class that is
  // not registered fails even if its base is. This happens before the type number is written, so
  // the stream gets no partial entry.
  PStreamRec rec = FindStreamRec(typeid(*p));
  if (!rec || !rec->Store) {
    Error(stPutError, 0);
    return;
  }
  WriteWord(rec->ObjType);
  rec->Store(p, *this);
}

PString TStream::ReadStr() {
  uint8_t len = ReadByte();
  // Null and empty strings look the same on a stream, and both come back as null. ReadString
  // returns an ordinary empty string instead.
  if (Status != stOk || len == 0) return nullptr;
  char buf[255];
  Read(buf, len);
  if (Status != stOk) return nullptr;
  return NewStr(std::string_view(buf, len));
}

void TStream::WriteStr(const ShortString* p) {
  if (!p) {
    WriteByte(0);
    return;
  }
  WriteByte(p->len);
  Write(p->s, p->len);
}

std::string TStream::ReadString() {
  uint8_t len = ReadByte();
  char buf[255];
  Read(buf, len);
  if (Status != stOk) return {};
  return std::string(buf, len);
}

void TStream::WriteString(std::string_view s) {
  // The length is one byte, so a text of 300 characters is stored as its first 255.
  size_t n = std::min<size_t>(s.size(), 255);
  WriteByte(uint8_t(n));
  Write(s.data(), uint32_t(n));
}

uint8_t TStream::ReadByte() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TStream::ReadWord() {
  // The low byte comes first. The zeros make the result defined when the read fails, and Get would
  // then see type 0.
  uint8_t b[2] = {};
  Read(b, 2);
  return uint16_t(b[0] | b[1] << 8);
}

int16_t TStream::ReadInteger() { return int16_t(ReadWord()); }

int32_t TStream::ReadLong() {
  uint8_t b[4] = {};
  Read(b, 4);
  return Le32(b);
}

void TStream::WriteByte(uint8_t v) { Write(&v, 1); }

void TStream::WriteWord(uint16_t v) {
  uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  Write(b, 2);
}

void TStream::WriteInteger(int16_t v) { WriteWord(uint16_t(v)); }

void TStream::WriteLong(int32_t v) {
  uint32_t u = uint32_t(v);
  uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  Write(b, 4);
}

// Returns -1 when the position or size is unknown, so callers must test the sign. A position past
// the end leaves 0.
int32_t TStream::Remaining() {
  int32_t pos = GetPos();
  int32_t size = GetSize();
  if (pos < 0 || size < 0) return -1;
  return size > pos ? size - pos : 0;
}

// --- File operations ---

TFileOps& HostFileOps() {
  static HostOps ops;
  return ops;
}

TFileOps& FileOps() { return current_ops ? *current_ops : HostFileOps(); }

// Returns the operations in force until now, never null, so passing the result back restores them.
// Streams look up FileOps on each call, so a replacement must stay installed while streams opened
// through it are alive.
TFileOps* SetFileOps(TFileOps* ops) {
  TFileOps* old = &FileOps();
  current_ops = ops;
  return old;
}

// --- TDosStream ---

TDosStream::TDosStream(const std::string& file_name, Word mode) : mode_(mode) {
  int err = FileOps().Open(file_name, mode, Handle);
  if (err != 0) {
    // A negative handle tells the destructor that there is nothing to close.
    Handle = -1;
    Error(stInitError, err);
  }
}

TDosStream::~TDosStream() {
  if (Handle >= 0) FileOps().Close(Handle);
}

void TDosStream::Read(void* buf, uint32_t count) {
  if (Status != stOk) {
    std::memset(buf, 0, count);
    return;
  }
  uint32_t done = 0;
  int err = FileOps().Read(Handle, pos_, buf, count, done);
  // Limits what a replaced set of operations may report, so that the zero fill below cannot run
  // with a wrapped length.
  done = std::min(done, count);
  pos_ += int32_t(done);
  // A short read at the end of the file counts as stReadError with info 0. The part of the buffer
  // that was not read is cleared, so callers get defined bytes even on failure.
  if (err != 0 || done < count) {
    std::memset(static_cast<char*>(buf) + done, 0, count - done);
    Error(stReadError, err);
  }
}

void TDosStream::Write(const void* buf, uint32_t count) {
  if (Status != stOk) return;
  if (int64_t(pos_) + count > std::numeric_limits<int32_t>::max()) {
    Error(stWriteError, 0);
    return;
  }
  uint32_t done = 0;
  int err = FileOps().Write(Handle, pos_, buf, count, done);
  done = std::min(done, count);
  // The position moves past the bytes that did get written, even when the write then fails.
  pos_ += int32_t(done);
  if (err != 0 || done < count) Error(stWriteError, err);
}

void TDosStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  if (pos < 0) {
    Error(stError, 0);
    return;
  }
  // No file call is needed, since pos_ goes along with each read and write. Positions past the end
  // are accepted.
  pos_ = pos;
}

int32_t TDosStream::GetPos() { return Status == stOk ? pos_ : -1; }

int32_t TDosStream::GetSize() {
  if (Status != stOk) return -1;
  int32_t size = 0;
  int err = FileOps().Size(Handle, size);
  if (err != 0) {
    Error(stError, err);
    return -1;
  }
  return size;
}

void TDosStream::Flush() {
  if (Status != stOk) return;
  int err = FileOps().Flush(Handle);
  if (err != 0) Error(stWriteError, err);
}

void TDosStream::Truncate() {
  if (Status != stOk) return;
  int err = FileOps().Truncate(Handle, pos_);
  if (err != 0) Error(stWriteError, err);
}

// --- TBufStream ---

TBufStream::TBufStream(const std::string& file_name, Word mode, Word buf_size)
    : TDosStream(file_name, mode) {
  buffer_.resize(std::max<size_t>(buf_size, 16));
  if (Status != stOk) return;
  int err = FileOps().Size(Handle, file_size_);
  if (err != 0) Error(stInitError, err);
}

TBufStream::~TBufStream() {
  // Pending bytes must go out here, while the base class still holds the handle open. After an
  // error they are dropped.
  if (Status == stOk) FlushBuffer();
}

// The dirty range is a half-open pair of offsets into the buffer, and equal ends mean there is
// nothing to write. On failure the range is kept.
bool TBufStream::FlushBuffer() {
  if (dirty_hi_ > dirty_lo_) {
    uint32_t count = uint32_t(dirty_hi_ - dirty_lo_);
    uint32_t done = 0;
    int err =
        FileOps().Write(Handle, buf_start_ + dirty_lo_, buffer_.data() + dirty_lo_, count, done);
    if (err != 0 || done < count) {
      Error(stWriteError, err);
      return false;
    }
    file_size_ = std::max(file_size_, buf_start_ + dirty_hi_);
    dirty_lo_ = dirty_hi_ = 0;
  }
  return true;
}

bool TBufStream::FillBuffer() {
  // Changed bytes must reach the file before the buffer is reused for another position.
  if (!FlushBuffer()) return false;
  buf_start_ = pos_;
  buf_len_ = 0;
  uint32_t done = 0;
  int err = FileOps().Read(Handle, pos_, buffer_.data(), uint32_t(buffer_.size()), done);
  if (err != 0) {
    Error(stReadError, err);
    return false;
  }
  buf_len_ = int32_t(std::min<uint32_t>(done, uint32_t(buffer_.size())));
  // No bytes at this position means the end of the file, and reading there is an error.
  if (buf_len_ == 0) {
    Error(stReadError, 0);
    return false;
  }
  return true;
}

void TBufStream::Read(void* buf, uint32_t count) {
  uint8_t* out = static_cast<uint8_t*>(buf);
  while (count > 0 && Status == stOk) {
    if (pos_ >= buf_start_ && pos_ < buf_start_ + buf_len_) {
      // A buffer from 4096 with 512 bytes and a position of 4500 supplies 108 bytes; the next turn
      // refills at 4608.
      uint32_t n = std::min(count, uint32_t(buf_start_ + buf_len_ - pos_));
      std::memcpy(out, buffer_.data() + (pos_ - buf_start_), n);
      out += n;
      count -= n;
      pos_ += int32_t(n);
    } else if (!FillBuffer()) {
      break;
    }
  }
  if (count > 0) std::memset(out, 0, count);
}

void TBufStream::Write(const void* buf, uint32_t count) {
  if (Status != stOk) return;
  // Refused at once, because the failure would otherwise show up as late as the next flush.
  if (mode_ == stOpenRead) {
    Error(stWriteError, 5);
    return;
  }
  if (int64_t(pos_) + count > std::numeric_limits<int32_t>::max()) {
    Error(stWriteError, 0);
    return;
  }
  const uint8_t* in = static_cast<const uint8_t*>(buf);
  const int32_t size = int32_t(buffer_.size());
  while (count > 0) {
    // Writing may continue directly behind the valid bytes but must not leave a gap, whose
    // contents would be undefined. With 10 valid bytes in a buffer of 16, offset 10 is accepted,
    // while offset 12 flushes and starts a new window.
    if (pos_ >= buf_start_ && pos_ <= buf_start_ + buf_len_ && pos_ < buf_start_ + size) {
      int32_t off = pos_ - buf_start_;
      uint32_t n = std::min(count, uint32_t(size - off));
      std::memcpy(buffer_.data() + off, in, n);
      if (dirty_hi_ == dirty_lo_) {
        dirty_lo_ = off;
        dirty_hi_ = off + int32_t(n);
      } else {
        // The range grows to cover both writes. Bytes between them are valid buffer contents, so
        // writing them again changes nothing.
        dirty_lo_ = std::min(dirty_lo_, off);
        dirty_hi_ = std::max(dirty_hi_, off + int32_t(n));
      }
      buf_len_ = std::max(buf_len_, off + int32_t(n));
      in += n;
      count -= n;
      pos_ += int32_t(n);
    } else {
      if (!FlushBuffer()) return;
      // The file is not read first: the window starts empty at pos_, and the next turn is sure to
      // fit at least one byte.
      buf_start_ = pos_;
      buf_len_ = 0;
    }
  }
}

void TBufStream::Seek(int32_t pos) { TDosStream::Seek(pos); }

int32_t TBufStream::GetPos() { return TDosStream::GetPos(); }

int32_t TBufStream::GetSize() {
  if (Status != stOk) return -1;
  // Bytes still waiting in the buffer may extend beyond the size last known on the file.
  return std::max(file_size_, buf_start_ + buf_len_);
}

void TBufStream::Flush() {
  if (Status != stOk) return;
  if (FlushBuffer()) TDosStream::Flush();
}

void TBufStream::Truncate() {
  // Flushing first leaves no dirty bytes that a later flush could write back behind the cut.
  if (Status != stOk || !FlushBuffer()) return;
  int err = FileOps().Truncate(Handle, pos_);
  if (err != 0) {
    Error(stWriteError, err);
    return;
  }
  file_size_ = pos_;
  // The window must not reach past the new end. A window from 100 with 50 bytes cut at 120 keeps
  // 20; a cut before the window leaves it empty.
  if (pos_ < buf_start_) {
    buf_start_ = pos_;
    buf_len_ = 0;
  } else if (buf_start_ + buf_len_ > pos_) {
    buf_len_ = pos_ - buf_start_;
  }
}

// --- TMemoryStream ---

void TMemoryStream::Read(void* buf, uint32_t count) {
  if (Status != stOk) {
    std::memset(buf, 0, count);
    return;
  }
  // Seek accepts positions past the end, so the difference can be negative and is computed in 64
  // bits.
  int64_t avail = int64_t(data_.size()) - pos_;
  uint32_t n = avail <= 0 ? 0 : uint32_t(std::min<int64_t>(avail, count));
  if (n > 0) std::memcpy(buf, data_.data() + pos_, n);
  pos_ += int32_t(n);
  if (n < count) {
    std::memset(static_cast<char*>(buf) + n, 0, count - n);
    Error(stReadError, 0);
  }
}

void TMemoryStream::Write(const void* buf, uint32_t count) {
  if (Status != stOk || count == 0) return;
  int64_t end = int64_t(pos_) + count;
  if (end > std::numeric_limits<int32_t>::max()) {
    Error(stWriteError, 0);
    return;
  }
  if (size_t(end) > data_.size()) data_.resize(size_t(end));
  if (count > 0) std::memcpy(data_.data() + pos_, buf, count);
  pos_ = int32_t(end);
}

void TMemoryStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  if (pos < 0) {
    Error(stError, 0);
    return;
  }
  pos_ = pos;
}

int32_t TMemoryStream::GetPos() { return Status == stOk ? pos_ : -1; }

int32_t TMemoryStream::GetSize() { return Status == stOk ? int32_t(data_.size()) : -1; }

void TMemoryStream::Truncate() {
  if (Status != stOk) return;
  // Shrinks the data or leaves it alone; a position past the end does not extend it.
  if (size_t(pos_) < data_.size()) data_.resize(size_t(pos_));
}

// --- Registration ---

void RegisterType(const TStreamRec& rec) {
  std::string what = "Stream registration error (type " + std::to_string(rec.ObjType) + ")";
  if (rec.ObjType == 0 || !rec.Type || !rec.Load) RunError(212, what);
  PStreamRec by_number = FindStreamRec(rec.ObjType);
  // Registering the same pair again is harmless and keeps the first record. One number for two
  // classes, or one class under two numbers, is a run error, since Get searches by number and Put
  // by class.
  if (by_number) {
    if (*by_number->Type != *rec.Type) RunError(212, what);
    return;
  }
  if (FindStreamRec(*rec.Type)) RunError(212, what);
  Registry().push_back(rec);
}

PStreamRec FindStreamRec(Word obj_type) {
  for (const TStreamRec& r : Registry())
    if (r.ObjType == obj_type) return &r;
  return nullptr;
}

PStreamRec FindStreamRec(const std::type_info& type) {
  for (const TStreamRec& r : Registry())
    if (*r.Type == type) return &r;
  return nullptr;
}

void RegisterObjects() {
  RegisterType(MakeStreamRec<TCollection>(otCollection));
  RegisterType(MakeStreamRec<TStringCollection>(otStringCollection));
}

// --- TResourceCollection ---

void* TResourceCollection::KeyOf(void* item) { return &static_cast<TResourceItem*>(item)->Key; }

void TResourceCollection::FreeItem(void* item) { delete static_cast<TResourceItem*>(item); }

void* TResourceCollection::GetItem(TStream& s) {
  auto* item = new TResourceItem;
  item->Pos = s.ReadLong();
  item->Size = s.ReadLong();
  uint8_t len = s.ReadByte();
  s.Read(item->Key.s, len);
  item->Key.len = len;
  if (s.Status == stOk && (item->Pos < 0 || item->Size < 0)) s.Error(stReadError, 0);
  // The item is returned even after an error, so that TCollection::Load can free it.
  return item;
}

// Must mirror GetItem: position, size, length byte, characters. A key of three letters takes 12
// bytes.
void TResourceCollection::PutItem(TStream& s, void* item) {
  auto* r = static_cast<TResourceItem*>(item);
  s.WriteLong(r->Pos);
  s.WriteLong(r->Size);
  s.WriteByte(r->Key.len);
  s.Write(r->Key.s, r->Key.len);
}

// --- TResourceFile ---

TResourceFile::TResourceFile(TStream* a_stream) : Stream(a_stream) {
  IndexPos = kResHeaderSize;
  if (Stream && Stream->Status == stOk) ReadIndex();
}

// The scan starts at the stream's current position, so the resource may lie behind other data.
void TResourceFile::ReadIndex() {
  TStream& s = *Stream;
  int32_t pos = s.GetPos();
  int32_t size = s.GetSize();
  if (pos < 0 || size < 0) return;
  // Skip an executable image and blocks of other kinds up to the
  // resource block; every step moves forward.
  bool found = false;
  while (s.Status == stOk && size - pos >= 8) {
    uint8_t h[8];
    s.Seek(pos);
    s.Read(h, 8);
    if (s.Status != stOk) break;
    if (h[0] == 'M' && h[1] == 'Z') {
      int32_t last_page = h[2] | h[3] << 8;
      int32_t pages = h[4] | h[5] << 8;
      // The image length is counted in pages of 512 bytes, the last of which may be partly used: 3
      // pages with 100 bytes in the last make 1124, and 0 there means a full page, giving 1536.
      int32_t length = last_page == 0 ? pages * 512 : (pages - 1) * 512 + last_page;
      if (length <= 0 || length > size - pos) break;
      pos += length;
    } else if (h[0] == 'F' && h[1] == 'B') {
      if (h[2] == 'P' && h[3] == 'R') {
        found = true;
        break;
      }
      int32_t length = Le32(h + 4);
      if (length < 0 || length > size - pos - 8) break;
      // The length field leaves out the block's first 8 bytes, so even an empty block moves the
      // scan forward.
      pos += length + 8;
    } else {
      break;
    }
  }
  // If no resource block was found, this is where the scan stopped, and a new resource will be
  // written there. IndexPos then leaves room for the header.
  BasePos = pos;
  IndexPos = kResHeaderSize;
  if (!found || s.Status != stOk) return;
  if (size - pos < kResHeaderSize) {
    s.Error(stReadError, 0);
    return;
  }
  s.Seek(pos + 8);
  int32_t index_pos = s.ReadLong();
  if (s.Status != stOk) return;
  if (index_pos < kResHeaderSize || index_pos > size - pos) {
    s.Error(stReadError, 0);
    return;
  }
  IndexPos = index_pos;
  s.Seek(BasePos + IndexPos);
  Index.Load(s);
  // A half-read index is discarded, so no lookup can use it.
  if (s.Status != stOk) Index.FreeAll();
}

TResourceFile::~TResourceFile() { Done(); }

// The file owns its stream. Flush needs it alive, and clearing the pointer makes the second call
// from the destructor harmless.
void TResourceFile::Done() {
  if (Stream) {
    Flush();
    Stream->Free();
    Stream = nullptr;
  }
  Index.FreeAll();
}

int TResourceFile::Count() { return Index.Count; }

void TResourceFile::Delete(std::string_view key) {
  ShortString k(key);
  int i;
  if (Index.Search(&k, i)) {
    // Removes the index entry alone; the object's bytes stay in the block, unreachable.
    Index.AtFree(i);
    Modified = true;
  }
}

void TResourceFile::Flush() {
  if (!Stream) return;
  TStream& s = *Stream;
  if (Modified && s.Status == stOk) {
    // The index goes behind the last object, followed by an 8-byte trailer, and Truncate cuts off
    // what remains of a longer old index. The header comes last because it needs the final size.
    // With IndexPos 112 and an index of 40 bytes, the size is 152 and the trailer holds 160, the
    // length of the whole block.
    s.Seek(BasePos + IndexPos);
    Index.Store(s);
    int32_t res_size = s.GetPos() - BasePos;
    s.Write("FBBL", 4);
    s.WriteLong(res_size + 8);
    s.Truncate();
    s.Seek(BasePos);
    s.Write("FBPR", 4);
    s.WriteLong(res_size);
    s.WriteLong(IndexPos);
    // After a failed write the mark stays, so a later Flush tries again.
    if (s.Status == stOk) Modified = false;
  }
  s.Flush();
}

TObject* TResourceFile::Get(std::string_view key) {
  if (!Stream || Stream->Status != stOk) return nullptr;
  ShortString k(key);
  int i;
  if (!Index.Search(&k, i)) return nullptr;
  auto* item = static_cast<TResourceItem*>(Index.At(i));
  // Stored positions are relative to BasePos, so the block can be moved as a whole. Each call
  // builds a new object, which the caller must free.
  Stream->Seek(BasePos + item->Pos);
  return Stream->Get();
}

std::string TResourceFile::KeyAt(int i) {
  auto* item = static_cast<TResourceItem*>(Index.At(i));
  return item ? item->Key.str() : std::string();
}

// Objects are added at the end of the block. Replacing a key redirects its entry and leaves the
// old bytes unused. The caller keeps ownership of item.
void TResourceFile::Put(TObject* item, std::string_view key) {
  if (!Stream || Stream->Status != stOk) return;
  ShortString k(key);
  int i;
  TResourceItem* r;
  bool added = false;
  if (Index.Search(&k, i)) {
    r = static_cast<TResourceItem*>(Index.At(i));
  } else {
    r = new TResourceItem;
    r->Key = k;
    int count = Index.Count;
    Index.AtInsert(i, r);
    // AtInsert returns nothing, so an unchanged count is the sign that the entry was refused and
    // still has to be deleted here.
    if (Index.Count == count) {
      delete r;
      return;
    }
    added = true;
  }
  // The object overwrites the stored index, so the copy in memory has to be written back by Flush
  // before the stream is complete again.
  Stream->Seek(BasePos + IndexPos);
  Stream->Put(item);
  int32_t end = Stream->GetPos();
  if (Stream->Status != stOk || end < 0) {
    // The index keeps what it had: a failed write leaves no entry behind.
    if (added) Index.AtFree(i);
    return;
  }
  // Pos and Size must be set before IndexPos moves on. A first object of 100 bytes gets Pos 12 and
  // Size 100, and IndexPos becomes 112.
  r->Pos = IndexPos;
  r->Size = end - BasePos - IndexPos;
  IndexPos = end - BasePos;
  Modified = true;
}
