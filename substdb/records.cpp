/*
 * Keeps fixed-size records as raw heap blocks, and checks what is typed into two kinds of input
 * line. The stream methods move whole blocks of ItemSize bytes, while Compare reads the key from
 * the start of the same block, so ItemSize bounds both. Failures while loading go to the stream's
 * status; collection errors go to Status.
 */
#include "substdb/records.h"

#include <algorithm>
#include <cstring>

namespace {

uint8_t UpAscii(uint8_t c) { return (c >= 'a' && c <= 'z') ? uint8_t(c - 'a' + 'A') : c; }

}  // namespace

// --- TRecordCollection ---

TRecordCollection::TRecordCollection(int a_limit, int a_delta, Word item_size, Byte key_type)
    : TStringCollection(a_limit, a_delta), ItemSize(item_size), KeyType(key_type) {}

void TRecordCollection::Error(int code, int /*info*/) { Status = code; }

void TRecordCollection::FreeItem(void* item) {
  if (item) HeapFree(item);
}

void* TRecordCollection::GetItem(TStream& s) {
  void* item = HeapAlloc(ItemSize);
  if (!item) {
    s.Error(stError, 8);  // no memory for the record
    return nullptr;
  }
  // Bytes that a failed read does not fill are then zero, not leftover heap contents.
  std::memset(item, 0, ItemSize);
  s.Read(item, ItemSize);
  return item;
}

void TRecordCollection::PutItem(TStream& s, void* item) { s.Write(item, ItemSize); }

void TRecordCollection::SetLimit(int a_limit) {
  // Never below Count, so no record loses its slot: with 12 records, a request for 5 gives 12.
  if (a_limit < Count) a_limit = Count;
  if (a_limit > MaxCollectionSize) a_limit = MaxCollectionSize;
  if (a_limit == Limit) return;
  void** items = nullptr;
  if (a_limit > 0) {
    items = static_cast<void**>(MemAlloc(size_t(a_limit) * sizeof(void*)));
    // Without memory the old array and Limit stay as they were; a caller sees the failure by the
    // unchanged Limit.
    if (!items) return;
    if (Count > 0) std::memcpy(items, Items, size_t(Count) * sizeof(void*));
  }
  FreeItems(Items);
  Items = items;
  Limit = a_limit;
}

int TRecordCollection::Compare(void* key1, void* key2) {
  if (KeyType == ktLongInt) {
    int32_t a = 0, b = 0;
    // Copied because a record need not be aligned; a null key or a record under 4 bytes counts as
    // 0.
    if (key1 && ItemSize >= 4) std::memcpy(&a, key1, 4);
    if (key2 && ItemSize >= 4) std::memcpy(&b, key2, 4);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  const auto* a = static_cast<const uint8_t*>(key1);
  const auto* b = static_cast<const uint8_t*>(key2);
  // The length byte may be damaged, so it is cut to the bytes behind it: with ItemSize 8, a length
  // of 200 counts as 7.
  const int max_len = ItemSize > 0 ? ItemSize - 1 : 0;
  const int la = a ? std::min<int>(a[0], max_len) : 0;
  const int lb = b ? std::min<int>(b[0], max_len) : 0;
  const int n = std::min(la, lb);
  for (int i = 1; i <= n; ++i) {
    const uint8_t ca = UpAscii(a[i]);
    const uint8_t cb = UpAscii(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // Only the sign matters: "Au" against "Au - x" gives 2 - 6 = -4, so the shorter comes first.
  return la - lb;
}

void TRecordCollection::Load(TStream& s) {
  // Must come before the inherited Load, which calls GetItem for each record and needs the size.
  ItemSize = s.ReadWord();
  if (s.Status != stOk) return;
  if (ItemSize == 0) {
    s.Error(stReadError, 0);
    return;
  }
  TSortedCollection::Load(s);
  if (s.Status != stOk) return;
  KeyType = s.ReadByte();
  if (s.Status == stOk && KeyType != ktString && KeyType != ktLongInt) s.Error(stReadError, 0);
  Status = 0;
}

void TRecordCollection::Store(TStream& s) {
  s.WriteWord(ItemSize);
  TSortedCollection::Store(s);
  s.WriteByte(KeyType);
}

// --- TRequiredInputLine ---

bool TRequiredInputLine::Valid(Word command) {
  if (command != cmValid && command != cmCancel && Text().empty()) {
    Select();
    MessageBox("This field cannot be empty.", nullptr, mfError | mfOKButton);
    return false;
  }
  return TInputLine::Valid(command);
}

// --- TNumberInputLine ---

TNumberInputLine::TNumberInputLine(const TRect& bounds, int max_len, LongInt a_min, LongInt a_max)
    : TInputLine(bounds, max_len), Min(a_min), Max(a_max) {}

Word TNumberInputLine::DataSize() { return sizeof(LongInt); }

void TNumberInputLine::GetData(void* rec) {
  LongInt v = 0;
  int code = 0;
  Val(Text(), v, code);
  std::memcpy(rec, &v, sizeof v);
}

void TNumberInputLine::SetData(const void* rec) {
  LongInt v = 0;
  std::memcpy(&v, rec, sizeof v);
  SetText(StrInt(v));
  SelectAll(true);
}

bool TNumberInputLine::Valid(Word command) {
  if (command != cmValid && command != cmCancel) {
    // The filled-in 0 must still pass the range check, so a Min of 1 refuses an empty line.
    if (Text().empty()) SetText("0");
    // 64 bits let 3000000000 be compared with Max as typed instead of wrapping.
    int64_t v = 0;
    int code = 0;
    ValInt(Text(), v, code);
    if (code != 0 || v < Min || v > Max) {
      Select();
      MessageBox("Number must be from %D to %D.", {Min, Max}, mfError | mfOKButton);
      SelectAll(true);
      return false;
    }
  }
  return TInputLine::Valid(command);
}

void TNumberInputLine::Load(TStream& s) {
  TInputLine::Load(s);
  Min = s.ReadLong();
  Max = s.ReadLong();
}

void TNumberInputLine::Store(TStream& s) {
  // The same order as in Load: the inherited part, Min, Max.
  TInputLine::Store(s);
  s.WriteLong(Min);
  s.WriteLong(Max);
}

// --- Registrations ---

void RegisterRecordCollection() {
  RegisterType(MakeStreamRec<TRecordCollection>(otRecordCollection));
}

void RegisterInputFields() {
  // Streams find a type by its number, so this must run before a form with these lines is read.
  RegisterType(MakeStreamRec<TRequiredInputLine>(otRequiredInputLine));
  RegisterType(MakeStreamRec<TNumberInputLine>(otNumberInputLine));
}
