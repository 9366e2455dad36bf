// The record collection of the substance database (fixed-size raw records
// sorted by a key at their start) and the two input lines of its record
// form, with their stream registrations.
#pragma once

#include "platform/rtl/rtl.h"
#include "platform/tv/tv.h"

// Key types of TRecordCollection.
inline constexpr Byte ktString = 0;   // a length-prefixed string at the record's start
inline constexpr Byte ktLongInt = 1;  // a 32-bit signed number at the record's start

// Registration numbers.
inline constexpr Word otRecordCollection = 10050;
inline constexpr Word otRequiredInputLine = 10060;
inline constexpr Word otNumberInputLine = 10061;

// Records are untyped heap blocks of ItemSize bytes; the key of a record is
// the record itself. Errors are recorded in Status instead of ending the
// program: callers reset Status, act, and test it.
class TRecordCollection : public TStringCollection {
 public:
  Word ItemSize = 0;
  Byte KeyType = ktString;
  int Status = 0;

  // An empty collection (the database writer builds the file with it).
  TRecordCollection(int a_limit, int a_delta, Word item_size, Byte key_type);
  explicit TRecordCollection(TStreamLoad tag) : TStringCollection(tag) {}

  void Error(int code, int info) override;
  void FreeItem(void* item) override;
  void* GetItem(TStream& s) override;
  void PutItem(TStream& s, void* item) override;
  // As the collection's own, with the item array taken by MemAlloc (it
  // leaves the heap's safety pool alone).
  void SetLimit(int a_limit) override;
  // ktString: ASCII letters compared without case, other bytes as they
  // stand, then the shorter first; a key never reaches past ItemSize.
  // ktLongInt: signed order.
  int Compare(void* key1, void* key2) override;

  // ItemSize, the sorted collection, KeyType. A record size of 0 or a key
  // type other than the two above is damaged data (stReadError).
  void Load(TStream& s) override;
  void Store(TStream& s) override;
};
using PRecordCollection = TRecordCollection*;

// An input line that refuses an empty text (except for cmValid and cmCancel).
class TRequiredInputLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  bool Valid(Word command) override;
};

// An input line for a whole number Min..Max; its data is one LongInt.
class TNumberInputLine : public TInputLine {
 public:
  LongInt Min = 0;
  LongInt Max = 0;

  TNumberInputLine(const TRect& bounds, int max_len, LongInt a_min, LongInt a_max);
  explicit TNumberInputLine(TStreamLoad tag) : TInputLine(tag) {}

  Word DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool Valid(Word command) override;
  void Load(TStream& s) override;
  void Store(TStream& s) override;
};

// Register 10050, and 10060 with 10061.
void RegisterRecordCollection();
void RegisterInputFields();
