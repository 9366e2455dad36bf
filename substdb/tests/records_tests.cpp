/*
 * Checks sorted collections of fixed-size records, and the dialog input lines for numbers and
 * required text, mainly through their stream form. A test builds records or a control, stores the
 * object to bytes, reads it back and compares either fields or a second store with the first.
 * Damaged variants are made by patching a good byte image. The validation tests need a running
 * application with a dialog on the desktop, and scripted Enter keys close the message boxes that
 * refusals open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/tv/tests/tvtest.h"
#include "substdb/records.h"

namespace {

// Four tests call this before they store or load, so in a full run the registrations are repeated
// within one process.
void RegisterAll() {
  RegisterObjects();
  RegisterViews();
  RegisterDialogs();
  RegisterRecordCollection();
  RegisterInputFields();
}

// A record of item_size bytes with a string key.
void* NewRecord(Word item_size, std::string_view key, uint8_t fill = 0) {
  // The key is stored as a length byte followed by its text, so item_size must be at least
  // key.size() + 1; nothing here checks that. The caller frees the record unless a collection
  // takes it.
  auto* p = static_cast<uint8_t*>(HeapAlloc(item_size));
  std::memset(p, fill, item_size);
  p[0] = uint8_t(key.size());
  std::memcpy(p + 1, key.data(), key.size());
  return p;
}

// The object stays with the caller. A bad stream status is reported without stopping, so the bytes
// come back even then.
std::vector<uint8_t> Stored(TObject* obj) {
  TMemoryStream s;
  s.Put(obj);
  EXPECT_EQ(s.Status, stOk);
  return s.Bytes();
}

// Reduces a comparison result to its order, so the table doesn't depend on its magnitude.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

TEST(RecordCollection, CompareFoldsAsciiCaseOnly) {
  TRecordCollection c(0, 4, 16, ktString);
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"Cu - miedz", "CU - MIEDZ", 0},
      {"nacl", "NaCl", 0},
      {"z\x8foto", "Z\x8fOTO", 0},     // ASCII letters around a Polish one
      {"\x8c", "\x95", -1},            // a-ogonek and A-ogonek differ
      {"Fe - \x8f", "Fe - \x98", -1},  // l-stroke and L-stroke differ
      {"Al", "Al - glin", -1},         // the shorter first
      {"b", "A", 1},
      {"[", "a", 1},  // '[' lies between 'Z' and 'a'; 'a' counts as 'A'
      {"", "", 0},
  };
  for (const Case& k : cases) {
    void* a = NewRecord(16, k.a);
    void* b = NewRecord(16, k.b);
    EXPECT_EQ(Sign(c.Compare(a, b)), k.sign) << k.a << " / " << k.b;
    // The swapped call must give the opposite sign, otherwise sorting would depend on argument
    // order.
    EXPECT_EQ(Sign(c.Compare(b, a)), -k.sign) << k.a << " / " << k.b;
    HeapFree(a);
    HeapFree(b);
  }
}

TEST(RecordCollection, CompareLongIntKeysAndKeysLongerThanTheRecord) {
  TRecordCollection numbers(0, 4, 8, ktLongInt);
  int32_t a[2] = {-5, 0}, b[2] = {3, 0}, c[2] = {3, 7};
  EXPECT_EQ(numbers.Compare(a, b), -1);
  EXPECT_EQ(numbers.Compare(b, a), 1);
  // Only the first LongInt is the key: 3,0 and 3,7 compare equal although their remaining bytes
  // differ.
  EXPECT_EQ(numbers.Compare(b, c), 0);

  // A damaged length byte never makes the comparison leave the record.
  TRecordCollection small(0, 4, 4, ktString);
  auto* x = static_cast<uint8_t*>(HeapAlloc(4));
  auto* y = static_cast<uint8_t*>(HeapAlloc(4));
  // The length 200 can count for no more than the 3 text bytes of a 4-byte record, so "abc" meets
  // "ABC" and the two are equal.
  const uint8_t xb[4] = {200, 'a', 'b', 'c'}, yb[4] = {3, 'A', 'B', 'C'};
  std::memcpy(x, xb, 4);
  std::memcpy(y, yb, 4);
  EXPECT_EQ(small.Compare(x, y), 0);
  HeapFree(x);
  HeapFree(y);
}

TEST(RecordCollection, StoreLoadStoreGivesTheSameBytes) {
  RegisterAll();
  auto* c = new TRecordCollection(2, 4, 12, ktString);
  // Keys go in unsorted to show that Insert orders them. The 0xA5 fill makes the bytes after each
  // key recognisable, so the byte comparison covers the whole record.
  for (const char* key : {"zn", "Al", "cu"}) c->Insert(NewRecord(12, key, 0xA5));
  ASSERT_EQ(c->Count, 3);
  const std::vector<uint8_t> first = Stored(c);
  // Number, ItemSize, Count, Limit, Delta, the records in key order, Duplicates, KeyType.
  ASSERT_EQ(first.size(), 2u + 2 + 6 + 3 * 12 + 1 + 1);
  EXPECT_EQ(first[0] | first[1] << 8, otRecordCollection);
  EXPECT_EQ(first[2] | first[3] << 8, 12);
  EXPECT_EQ(first[4], 3);
  // The header takes 2 + 2 + 6 = 10 bytes, so the first record's length byte is at 10 and its text
  // at 11. Each further record starts 12 bytes later, which gives 23 and 35.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[11]), 2), "Al");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[23]), 2), "cu");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&first[35]), 2), "zn");
  EXPECT_EQ(first[first.size() - 1], ktString);

  TMemoryStream in(first);
  auto* loaded = dynamic_cast<TRecordCollection*>(in.Get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ItemSize, 12);
  EXPECT_EQ(loaded->Status, 0);
  EXPECT_EQ(Stored(loaded), first);
  loaded->Free();
  c->Free();
}

TEST(RecordCollection, DamagedDataAreRefused) {
  RegisterAll();
  auto* c = new TRecordCollection(2, 4, 12, ktString);
  c->Insert(NewRecord(12, "Cu"));
  c->Insert(NewRecord(12, "Ni"));
  const std::vector<uint8_t> good = Stored(c);
  c->Free();

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto cut = good;
  // The good image has 10 + 2 * 12 + 2 = 36 bytes. Cutting it to 26 ends it within the second
  // record, which spans 22 to 33.
  cut.resize(good.size() - 10);  // inside the second record
  cases.push_back({"cut", cut});
  auto zero = good;
  zero[2] = zero[3] = 0;  // ItemSize 0
  cases.push_back({"item size 0", zero});
  auto key = good;
  key.back() = 7;  // no such key type
  cases.push_back({"key type", key});
  auto count = good;
  // 0x30 claims 48 records, or 576 bytes, far more than the image holds.
  count[4] = 0x30;  // more records than bytes
  cases.push_back({"count", count});
  for (const Case& k : cases) {
    TMemoryStream in(k.bytes);
    EXPECT_EQ(in.Get(), nullptr) << k.what;
    EXPECT_NE(in.Status, stOk) << k.what;
  }
}

TEST(RecordCollection, ErrorsGoToStatusAndLimitsAreKept) {
  TRecordCollection c(1, 0, 8, ktString);  // cannot grow
  c.Insert(NewRecord(8, "a"));
  void* extra = NewRecord(8, "b");
  c.Insert(extra);  // no room: recorded, the program goes on
  EXPECT_EQ(c.Status, coOverflow);
  EXPECT_EQ(c.Count, 1);
  // The refused record was not taken over, so the test must free it itself.
  HeapFree(extra);
  c.SetLimit(20000);
  EXPECT_EQ(c.Limit, MaxCollectionSize);
  // The limit can't fall below the one record still held.
  c.SetLimit(0);
  EXPECT_EQ(c.Limit, 1);
  c.Done();
}

TEST(NumberInputLine, ValidatesWholeNumbersInItsRange) {
  // Every refused text shows one message box, closed by one Enter.
  tvtest::BootWith([] {
    std::string s;
    // Six texts in the table are refused, so eight Enters are enough.
    for (int i = 0; i < 8; ++i) s += "key Enter\n";
    return s;
  }());
  TApplication app;
  app.Init();
  auto* line = new TNumberInputLine(TRect(0, 0, 6, 1), 4, 1, 12);
  auto* d = new TDialog(TRect(0, 0, 20, 5), "");
  d->Insert(line);
  Desktop->Insert(d);
  struct Case {
    const char* text;
    bool valid;
    const char* after;
  };
  // The range is 1 to 12. "$C" is hexadecimal 12 and just fits, a leading space is accepted but a
  // trailing one is not, and an empty text is refused and becomes "0".
  const Case cases[] = {
      {"12", true, "12"},  {"1", true, "1"},    {"0", false, "0"},   {"13", false, "13"},
      {"1a", false, "1a"}, {"", false, "0"},    {"-3", false, "-3"}, {" 5", true, " 5"},
      {"$C", true, "$C"},  {"5 ", false, "5 "},
  };
  for (const Case& k : cases) {
    line->SetText(k.text);
    EXPECT_EQ(line->Valid(cmOK), k.valid) << k.text;
    EXPECT_EQ(line->Text(), k.after) << k.text;
    // Set again because the cmOK check may have changed the text, as it does for "".
    line->SetText(k.text);
    EXPECT_TRUE(line->Valid(cmCancel)) << k.text;  // never a message
    EXPECT_TRUE(line->Valid(cmValid)) << k.text;
  }
  app.Done();
}

TEST(NumberInputLine, DataIsOneLongIntAndStreamsItsRange) {
  RegisterAll();
  TNumberInputLine line(TRect(0, 0, 8, 1), 6, -5, 99);
  EXPECT_EQ(line.DataSize(), 4);
  const LongInt v = -42;
  line.SetData(&v);
  EXPECT_EQ(line.Text(), "-42");
  line.SetText("17");
  LongInt out = 0;
  line.GetData(&out);
  EXPECT_EQ(out, 17);

  auto* p = new TNumberInputLine(TRect(0, 0, 8, 1), 6, -5, 99);
  const std::vector<uint8_t> bytes = Stored(p);
  TMemoryStream in(bytes);
  auto* loaded = dynamic_cast<TNumberInputLine*>(in.Get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Min, -5);
  EXPECT_EQ(loaded->Max, 99);
  // Storing the loaded copy again also covers the fields not compared one by one.
  EXPECT_EQ(Stored(loaded), bytes);
  delete loaded;
  delete p;
}

TEST(RequiredInputLine, RefusesAnEmptyTextExceptOnValidAndCancel) {
  RegisterAll();
  // One Enter is scripted, for the single refusal expected below; the cmValid and cmCancel checks
  // must open no box.
  tvtest::BootWith("key Enter\n");
  TApplication app;
  app.Init();
  auto* line = new TRequiredInputLine(TRect(0, 0, 10, 1), 8);
  auto* d = new TDialog(TRect(0, 0, 20, 5), "");
  d->Insert(line);
  Desktop->Insert(d);
  EXPECT_TRUE(line->Valid(cmValid));
  EXPECT_TRUE(line->Valid(cmCancel));
  EXPECT_FALSE(line->Valid(cmOK));  // one message box
  line->SetText("Cu");
  EXPECT_TRUE(line->Valid(cmOK));
  // Stored under its own number with the input line's data.
  const std::vector<uint8_t> bytes = Stored(line);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, otRequiredInputLine);
  TMemoryStream in(bytes);
  auto* loaded = dynamic_cast<TRequiredInputLine*>(in.Get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Text(), "Cu");
  EXPECT_EQ(loaded->MaxLen, 8);
  delete loaded;
  app.Done();
}
