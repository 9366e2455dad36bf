/*
 * Exercises the object layer from the bottom up: heap budget, collections, memory and file
 * streams, type registration, and resource files stored through those streams. Small test classes
 * make hidden effects visible by counting live objects, recording errors that would otherwise end
 * the program, and failing file operations on demand. Registration must come before Put or Get of
 * an object, so the stream tests call RegisterTestTypes first. Many checks compare exact bytes,
 * which pins the stored format, and the damage tests cut or patch good data and require an error
 * status with no objects left behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/tv/objects.h"
#include "tests/support/scratch.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An object that counts its live instances.
struct TCounted : TObject {
  // Shared by all tests in the process, so a test that checks it sets it to 0 first.
  static inline int live = 0;
  int value = 0;
  explicit TCounted(int v = 0) : value(v) { ++live; }
  // Used when an object is created from a stream; value stays 0 until Load fills it. It must count
  // too, or the destructor would take live below zero.
  explicit TCounted(TStreamLoad) { ++live; }
  ~TCounted() override { --live; }
  void Load(TStream& s) override { value = s.ReadLong(); }
  void Store(TStream& s) override { s.WriteLong(value); }
};

// A collection that records errors instead of stopping the program.
struct TTestCollection : TCollection {
  std::vector<std::pair<int, int>> errors;
  using TCollection::TCollection;
  // Unlike the default, this returns to the caller, so the collection method that reported the
  // error carries on and its return value can be checked.
  void Error(int code, int info) override { errors.push_back({code, info}); }
};

// Sorted by the int the item points to; counts the compares that answer 0.
struct TIntCollection : TSortedCollection {
  int zero_answers = 0;
  std::vector<std::pair<int, int>> errors;
  TIntCollection(int limit, int delta) : TSortedCollection(limit, delta) {}
  explicit TIntCollection(TStreamLoad tag) : TSortedCollection(tag) {}
  int Compare(void* a, void* b) override {
    int x = *static_cast<int*>(a), y = *static_cast<int*>(b);
    // Comparing instead of subtracting gives the right sign for any two ints; x - y could
    // overflow.
    int c = x < y ? -1 : x > y ? 1 : 0;
    if (c == 0) ++zero_answers;
    return c;
  }
  void FreeItem(void* item) override { delete static_cast<int*>(item); }
  // Must read exactly what PutItem writes, one long per item, or the items after it would be read
  // from the wrong position.
  void* GetItem(TStream& s) override { return new int(s.ReadLong()); }
  void PutItem(TStream& s, void* item) override { s.WriteLong(*static_cast<int*>(item)); }
  void Error(int code, int info) override { errors.push_back({code, info}); }
};

// 900 is 0x0384, which appears in the byte tables below as 0x84, 0x03.
constexpr Word otCounted = 900;
constexpr Word otIntCollection = 901;

// May run once per test in the same process, because registering the same class under the same
// number again is accepted.
void RegisterTestTypes() {
  RegisterObjects();
  RegisterType(MakeStreamRec<TCounted>(otCounted));
  RegisterType(MakeStreamRec<TIntCollection>(otIntCollection));
}

std::vector<int> Keys(TCollection& c) {
  std::vector<int> v;
  // Dereferences each item, so the collection must not hold null.
  for (int i = 0; i < c.Count; ++i) v.push_back(*static_cast<int*>(c.At(i)));
  return v;
}

std::vector<int> Values(TCollection& c) {
  std::vector<int> v;
  for (int i = 0; i < c.Count; ++i) v.push_back(static_cast<TCounted*>(c.At(i))->value);
  return v;
}

Bytes ReadFile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void WriteFile(const std::string& name, const Bytes& b) {
  std::ofstream f(name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A scratch folder for file tests, made current while the test runs.
class ObjectsFiles : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    RegisterTestTypes();
  }
  void TearDown() override {
    // Puts the default file operations back, since a test may have installed a TFaultyOps local to
    // its body, which is gone by now.
    SetFileOps(nullptr);
    ScratchDir::TearDown();
  }
};

// File operations that fail on request, passing the rest to the host.
struct TFaultyOps : TFileOps {
  TFileOps& host = HostFileOps();
  int fail_open = 0;
  int64_t write_budget = -1;  // bytes that may still be written; -1: no limit
  int fail_flush = 0;
  int fail_rename = 0;
  int Open(const std::string& n, Word m, int& h) override {
    return fail_open ? fail_open : host.Open(n, m, h);
  }
  int Close(int h) override { return host.Close(h); }
  int Read(int h, int32_t p, void* b, uint32_t c, uint32_t& d) override {
    return host.Read(h, p, b, c, d);
  }
  int Write(int h, int32_t p, const void* b, uint32_t c, uint32_t& d) override {
    // A write larger than the budget is done in part and then fails, like a disk filling up. With
    // 36 bytes left, a 64-byte write stores 36, sets the budget to 0 and returns 29; after that
    // any non-empty write fails.
    if (write_budget >= 0 && c > write_budget) {
      uint32_t part = uint32_t(write_budget);
      host.Write(h, p, b, part, d);
      write_budget = 0;
      return 29;
    }
    if (write_budget >= 0) write_budget -= c;
    return host.Write(h, p, b, c, d);
  }
  int Size(int h, int32_t& s) override { return host.Size(h, s); }
  int Truncate(int h, int32_t s) override { return host.Truncate(h, s); }
  int Flush(int h) override { return fail_flush ? fail_flush : host.Flush(h); }
  int Erase(const std::string& n) override { return host.Erase(n); }
  int Rename(const std::string& a, const std::string& b) override {
    return fail_rename ? fail_rename : host.Rename(a, b);
  }
  int SyncFolder(const std::string& n) override { return host.SyncFolder(n); }
};

// A block that would eat into the safety pool is refused; HeapAlloc still gives it.
TEST(Objects, MemAllocLeavesTheSafetyPool) {
  SetHeapBudget(400000);
  // What is already in use under this budget. Adding it to the next budget leaves exactly
  // SafetyPoolSize + 1000 bytes free, however much was allocated before the test.
  int32_t used = 400000 - MemAvail();
  SetHeapBudget(uint32_t(used + SafetyPoolSize + 1000));
  void* small = MemAlloc(512);
  EXPECT_NE(small, nullptr);
  int32_t avail = MemAvail();
  // At most 1000 - 512 = 488 bytes are left above the pool, so 1024 would reach into it. The
  // refusal must not change the free amount.
  EXPECT_EQ(MemAlloc(1024), nullptr);
  EXPECT_EQ(MemAvail(), avail);
  void* big = HeapAlloc(1024);
  EXPECT_NE(big, nullptr);
  HeapFree(big);
  HeapFree(small);
  // The budget is global, so the tight one must not stay in force for later tests.
  SetHeapBudget(400000);
}

// --- Collections ---

TEST(Objects, CollectionEditsAndFreesItems) {
  TCounted::live = 0;
  auto* c = new TTestCollection(2, 2);
  auto* a = new TCounted(1);
  auto* b = new TCounted(2);
  auto* d = new TCounted(3);
  c->Insert(a);
  c->Insert(d);
  c->AtInsert(1, b);  // grows past the first limit
  EXPECT_EQ(Values(*c), (std::vector<int>{1, 2, 3}));
  // The limit grows by Delta: 2 + 2 = 4.
  EXPECT_EQ(c->Limit, 4);
  EXPECT_EQ(c->IndexOf(d), 2);
  EXPECT_EQ(c->IndexOf(nullptr), -1);

  c->Delete(b);  // out, not freed
  EXPECT_EQ(Values(*c), (std::vector<int>{1, 3}));
  EXPECT_EQ(TCounted::live, 3);
  // AtPut overwrites the slot without freeing what was there. Item a stays live outside the
  // collection, which is why two objects remain after d is freed and one after b.
  c->AtPut(0, b);
  c->AtFree(1);  // d freed
  EXPECT_EQ(Values(*c), (std::vector<int>{2}));
  EXPECT_EQ(TCounted::live, 2);
  c->Free(b);
  EXPECT_EQ(c->Count, 0);
  EXPECT_EQ(TCounted::live, 1);
  // Puts a back in, so that freeing the collection takes the last live object with it.
  c->Insert(a);
  c->Free();  // Done frees the items
  EXPECT_EQ(TCounted::live, 0);
}

TEST(Objects, CollectionIterates) {
  TTestCollection c(0, 4);
  for (int i = 1; i <= 5; ++i) c.Insert(new TCounted(i));
  int sum = 0;
  c.ForEach([&](void* p) { sum += static_cast<TCounted*>(p)->value; });
  EXPECT_EQ(sum, 15);
  auto even = [](void* p) { return static_cast<TCounted*>(p)->value % 2 == 0; };
  // The even values are 2 and 4: FirstThat meets 2 from the front, LastThat meets 4 from the back.
  EXPECT_EQ(static_cast<TCounted*>(c.FirstThat(even))->value, 2);
  EXPECT_EQ(static_cast<TCounted*>(c.LastThat(even))->value, 4);
  EXPECT_EQ(c.FirstThat([](void*) { return false; }), nullptr);
  c.Done();
  EXPECT_EQ(c.Count, 0);
  EXPECT_EQ(c.Limit, 0);
  EXPECT_EQ(c.Items, nullptr);
}

TEST(Objects, CollectionIndexErrors) {
  TTestCollection c(4, 0);
  int x = 0;
  // The item is a local int, not a heap object, so it must not be freed; DeleteAll at the end
  // takes it out without freeing.
  c.Insert(&x);
  struct Case {
    const char* what;
    std::function<void()> op;
    int info;
  } cases[] = {
      {"At(-1)", [&] { EXPECT_EQ(c.At(-1), nullptr); }, -1},
      {"At(Count)", [&] { EXPECT_EQ(c.At(1), nullptr); }, 1},
      {"AtInsert(Count + 1)", [&] { c.AtInsert(2, &x); }, 2},
      {"AtDelete(Count)", [&] { c.AtDelete(1); }, 1},
      {"AtFree(-2)", [&] { c.AtFree(-2); }, -2},
      {"AtPut(5)", [&] { c.AtPut(5, &x); }, 5},
      {"Delete(absent)", [&] { c.Delete(&c); }, -1},
  };
  // Each bad call must report exactly one error, carrying the offending index, and leave the
  // single item in place. Deleting an absent item reports -1, the index IndexOf gives for it.
  for (auto& k : cases) {
    c.errors.clear();
    k.op();
    ASSERT_EQ(c.errors.size(), 1u) << k.what;
    EXPECT_EQ(c.errors[0], std::make_pair(coIndexError, k.info)) << k.what;
    EXPECT_EQ(c.Count, 1) << k.what;
  }
  c.DeleteAll();
}

TEST(Objects, CollectionLimits) {
  int x = 0;
  TTestCollection fixed(2, 0);  // Delta 0: does not grow
  fixed.Insert(&x);
  fixed.Insert(&x);
  fixed.Insert(&x);
  EXPECT_EQ(fixed.Count, 2);
  ASSERT_EQ(fixed.errors.size(), 1u);
  EXPECT_EQ(fixed.errors[0], std::make_pair(coOverflow, 2));

  // Limits are clamped at both ends: 20000 comes down to MaxCollectionSize, and a limit below
  // Count goes up to Count, so no item is lost.
  fixed.SetLimit(20000);
  EXPECT_EQ(fixed.Limit, MaxCollectionSize);
  fixed.SetLimit(0);  // raised to Count
  EXPECT_EQ(fixed.Limit, 2);
  EXPECT_EQ(fixed.At(1), &x);
  fixed.DeleteAll();

  TTestCollection full(MaxCollectionSize, 10);
  // A plain collection takes the same pointer many times, so one int is enough to fill it.
  for (int i = 0; i < MaxCollectionSize; ++i) full.Insert(&x);
  full.Insert(&x);
  EXPECT_EQ(full.Count, MaxCollectionSize);
  ASSERT_EQ(full.errors.size(), 1u);
  EXPECT_EQ(full.errors[0].first, coOverflow);
  full.DeleteAll();
}

TEST(Objects, CollectionDefaultErrorIsRunTimeError) {
  // EXPECT_EXIT runs the block in a child process, so the exit code can be checked without ending
  // the test program. An index error exits with 213 and an overflow with 214.
  EXPECT_EXIT(
      {
        TCollection c(1, 0);
        c.At(3);
      },
      ::testing::ExitedWithCode(213), "Runtime error 213");
  EXPECT_EXIT(
      {
        TCollection c(0, 0);
        c.Insert(nullptr);
      },
      ::testing::ExitedWithCode(214), "Runtime error 214");
}

TEST(Objects, SortedSearch) {
  struct Case {
    bool duplicates;
    std::vector<int> keys;
    int key;
    bool found;
    int index;
  } cases[] = {
      {false, {}, 5, false, 0},
      {false, {10, 20, 30}, 5, false, 0},
      {false, {10, 20, 30}, 10, true, 0},
      {false, {10, 20, 30}, 25, false, 2},
      {false, {10, 20, 30}, 30, true, 2},
      {false, {10, 20, 30}, 35, false, 3},
      {true, {10, 20, 20, 20, 30}, 20, true, 1},
      {true, {20, 20, 20, 20}, 20, true, 0},
      {true, {10, 20, 20, 20, 30}, 25, false, 4},
      {true, {10, 20, 20, 20, 30}, 35, false, 5},
  };
  // A missing key yields the index where it would be inserted: 25 in {10, 20, 20, 20, 30} gives 4.
  // With duplicates allowed, a found key yields the first of its equals, so 20 gives 1.
  for (auto& k : cases) {
    TIntCollection c(0, 8);
    c.Duplicates = k.duplicates;
    // Appending by index bypasses the sorting, so the keys in the table must already be in
    // ascending order.
    for (int v : k.keys) c.AtInsert(c.Count, new int(v));
    int index = -1;
    c.zero_answers = 0;
    EXPECT_EQ(c.Search(&k.key, index), k.found) << k.key;
    EXPECT_EQ(index, k.index) << k.key;
    if (!k.duplicates) {
      // Without duplicates the search stops at the first equal item, so Compare answers 0 once for
      // a found key and not at all for a missing one.
      EXPECT_EQ(c.zero_answers, k.found ? 1 : 0) << k.key;
    }
    c.Done();
  }
}

TEST(Objects, SortedInsert) {
  TIntCollection unique(0, 4);
  int* twenty = new int(20);
  for (int v : {30, 10, 50, 40}) unique.Insert(new int(v));
  unique.Insert(twenty);
  EXPECT_EQ(Keys(unique), (std::vector<int>{10, 20, 30, 40, 50}));
  int* again = new int(20);
  // A sorted collection without Duplicates does not take ownership of a refused item, so the
  // caller has to delete it.
  unique.Insert(again);  // refused, stays ours
  EXPECT_EQ(unique.Count, 5);
  EXPECT_EQ(unique.IndexOf(twenty), 1);
  // IndexOf looks for this very pointer, not for an equal key: again also holds 20 but is not in
  // the collection.
  EXPECT_EQ(unique.IndexOf(again), -1);
  delete again;
  unique.Done();

  // Duplicates keep the order they came in; IndexOf finds each one.
  TIntCollection dup(0, 4);
  dup.Duplicates = true;
  int* first = new int(7);
  int* second = new int(7);
  int* third = new int(7);
  dup.Insert(new int(9));
  dup.Insert(first);
  dup.Insert(new int(1));
  dup.Insert(second);
  dup.Insert(third);
  EXPECT_EQ(Keys(dup), (std::vector<int>{1, 7, 7, 7, 9}));
  EXPECT_EQ(dup.At(1), first);
  EXPECT_EQ(dup.At(3), third);
  EXPECT_EQ(dup.IndexOf(second), 2);
  // Three items compare equal here, yet the one freed must be second itself; first and third stay.
  dup.Free(second);
  EXPECT_EQ(Keys(dup), (std::vector<int>{1, 7, 7, 9}));
  EXPECT_TRUE(dup.errors.empty());
  dup.Done();
}

TEST(Objects, StringCollectionOrder) {
  TStringCollection c(0, 4);
  for (const char* s : {"beta", "Alpha", "\x8f", "alpha", "al", "b"}) c.Insert(NewStr(s));
  std::vector<std::string> got;
  for (int i = 0; i < c.Count; ++i) got.push_back(static_cast<PString>(c.At(i))->str());
  // The order is by unsigned byte: capitals before small letters, and 0x8F after both. A prefix
  // comes before the longer string, so "al" precedes "alpha".
  EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "al", "alpha", "b", "beta", "\x8f"}));
  ShortString empty;
  // A null string counts as empty, in line with NewStr(""), which returns null.
  EXPECT_EQ(c.Compare(nullptr, &empty), 0);
  ShortString al("al");
  EXPECT_LT(c.Compare(nullptr, &al), 0);
  c.Done();
  EXPECT_EQ(NewStr(""), nullptr);
}

// --- Streams ---

TEST(Objects, MemoryStreamLayoutAndErrors) {
  TMemoryStream s;
  s.WriteByte(0xAB);
  s.WriteWord(0x1234);
  s.WriteInteger(-2);
  s.WriteLong(0x01020304);
  ShortString text("abc");
  s.WriteStr(&text);
  s.WriteStr(nullptr);
  // Numbers are stored low byte first, so 0x1234 becomes 34 12 and -2 becomes FE FF. A string is a
  // length byte and its characters; a null string is a single 0.
  EXPECT_EQ(s.Bytes(), (Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 4, 3, 2, 1, 3, 'a', 'b', 'c', 0}));

  s.Seek(0);
  EXPECT_EQ(s.ReadByte(), 0xAB);
  EXPECT_EQ(s.ReadWord(), 0x1234);
  EXPECT_EQ(s.ReadInteger(), -2);
  EXPECT_EQ(s.ReadLong(), 0x01020304);
  PString p = s.ReadStr();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->str(), "abc");
  DisposeStr(p);
  EXPECT_EQ(s.ReadStr(), nullptr);  // the empty text
  EXPECT_EQ(s.Status, stOk);

  // Past the end: zeros, a read error, and the error sticks.
  EXPECT_EQ(s.ReadWord(), 0);
  EXPECT_EQ(s.Status, stReadError);
  s.Seek(0);
  EXPECT_EQ(s.ReadByte(), 0);
  // While an error is set, Seek does not clear it, reads give zeros, GetPos gives -1 and writes
  // are dropped, so the size stays at 14. Reset is what makes the stream usable again.
  EXPECT_EQ(s.GetPos(), -1);
  s.WriteByte(1);
  EXPECT_EQ(s.Bytes().size(), 14u);
  s.Reset();
  s.Seek(0);
  EXPECT_EQ(s.ReadByte(), 0xAB);

  // Truncate cuts at the current position, leaving the first 2 bytes.
  s.Seek(2);
  s.Truncate();
  EXPECT_EQ(s.GetSize(), 2);
  s.Seek(-1);
  EXPECT_EQ(s.Status, stError);
}

TEST(Objects, CopyFrom) {
  TMemoryStream src;
  for (int i = 0; i < 10000; ++i) src.WriteByte(uint8_t(i * 7));
  src.Seek(100);
  TMemoryStream dst;
  // Reading starts at 100 and takes 9000 of 10000 bytes, so 900 are left and the request for 901
  // below must fail.
  dst.CopyFrom(src, 9000);
  EXPECT_EQ(dst.Status, stOk);
  EXPECT_EQ(Bytes(src.Bytes().begin() + 100, src.Bytes().begin() + 9100), dst.Bytes());
  dst.CopyFrom(src, 901);  // one more than is left
  EXPECT_EQ(src.Status, stReadError);
}

TEST_F(ObjectsFiles, FileStreamsRoundTrip) {
  // Runs the same steps on the unbuffered and the buffered stream. The 16-byte buffer is far
  // smaller than the 400 bytes written, so the data has to pass through it in many pieces.
  for (int kind = 0; kind < 2; ++kind) {
    const std::string name = kind ? "buf.dat" : "dos.dat";
    auto open = [&](Word mode) -> TStream* {
      if (kind) return new TBufStream(name, mode, 16);
      return new TDosStream(name, mode);
    };
    TStream* s = open(stCreate);
    ASSERT_EQ(s->Status, stOk) << name;
    for (int i = 0; i < 100; ++i) s->WriteLong(i);
    // Each long takes 4 bytes, so offset 8 holds number 2 and offset 396 number 99. Overwriting at
    // 8 and reading back from 4 checks that a write in the middle shows in later reads.
    s->Seek(8);
    s->WriteLong(-1);
    s->Seek(396);
    EXPECT_EQ(s->ReadLong(), 99);
    s->Seek(4);
    EXPECT_EQ(s->ReadLong(), 1);
    EXPECT_EQ(s->ReadLong(), -1);
    EXPECT_EQ(s->GetSize(), 400);
    s->Free();

    Bytes bytes = ReadFile(name);
    ASSERT_EQ(bytes.size(), 400u) << name;
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(bytes[396], 99);

    s = open(stOpen);
    // Cutting at 40 keeps the longs 0 to 9; the last one, 9, stands at 36, and the next read is
    // past the end.
    s->Seek(40);
    s->Truncate();
    EXPECT_EQ(s->GetSize(), 40);
    s->Seek(36);
    EXPECT_EQ(s->ReadLong(), 9);
    EXPECT_EQ(s->Status, stOk);
    s->ReadByte();
    EXPECT_EQ(s->Status, stReadError) << name;
    s->Free();
    EXPECT_EQ(ReadFile(name).size(), 40u);

    s = open(stOpenRead);
    s->WriteByte(1);
    EXPECT_EQ(s->Status, stWriteError) << name;
    s->Free();
  }
}

// The buffered stream against a memory stream, through random edits.
TEST_F(ObjectsFiles, BufStreamMatchesMemoryStream) {
  // The fixed seed makes each run repeat the same edits, so a failing step number can be
  // reproduced.
  std::mt19937 rng(12345);
  // Writes of up to 39 bytes against a 16-byte buffer make many of them cross its edges.
  TBufStream file("model.dat", stCreate, 16);
  TMemoryStream model;
  for (int step = 0; step < 3000; ++step) {
    int op = int(rng() % 10);
    int32_t size = model.GetSize();
    if (op < 4) {
      Bytes data(rng() % 40);
      for (auto& b : data) b = uint8_t(rng());
      int32_t pos = int32_t(rng() % uint32_t(size + 20));  // may leave a gap
      file.Seek(pos);
      model.Seek(pos);
      file.Write(data.data(), uint32_t(data.size()));
      model.Write(data.data(), uint32_t(data.size()));
    } else if (op < 8 && size > 0) {
      // size is at least 1 here, so the modulus is not zero. The length never goes beyond the end,
      // which keeps the status at stOk for the check after each step.
      int32_t pos = int32_t(rng() % uint32_t(size));
      uint32_t n = uint32_t(rng() % uint32_t(size - pos + 1));
      Bytes a(n), b(n);
      file.Seek(pos);
      model.Seek(pos);
      file.Read(a.data(), n);
      model.Read(b.data(), n);
      ASSERT_EQ(a, b) << "step " << step;
    } else if (op == 8) {
      int32_t pos = int32_t(rng() % uint32_t(size + 1));
      file.Seek(pos);
      model.Seek(pos);
      file.Truncate();
      model.Truncate();
    } else {
      file.Flush();
    }
    ASSERT_EQ(file.Status, stOk) << "step " << step;
    ASSERT_EQ(file.GetSize(), model.GetSize()) << "step " << step;
  }
  // The stream is still open, so its buffer must be written out before the file is read back from
  // disk.
  file.Flush();
  EXPECT_EQ(ReadFile("model.dat"), model.Bytes());
}

TEST_F(ObjectsFiles, NamesAndOpenErrors) {
  std::filesystem::create_directories("Sub");
  WriteFile("Sub/Dane.TVF", {1, 2, 3});

  // Names use a backslash and ignore case, so this must find Sub/Dane.TVF on a host that
  // distinguishes case.
  TDosStream found("sub\\DANE.tvf", stOpenRead);
  EXPECT_EQ(found.Status, stOk);
  EXPECT_EQ(found.GetSize(), 3);

  {
    TDosStream again("SUB/dane.TVF", stCreate);  // the same file, emptied
    EXPECT_EQ(again.Status, stOk);
  }
  EXPECT_EQ(ReadFile("Sub/Dane.TVF").size(), 0u);
  // Creating under another spelling must reuse the existing file, not put a second one beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Sub"), {}), 1);

  // The codes are the DOS ones: 2 for a file not found, 3 for a path not found, 5 for access
  // denied. The name "sub" gives 5 because it is the folder made above.
  struct Case {
    const char* name;
    Word mode;
    int code;
  } cases[] = {
      {"missing.dat", stOpenRead, 2},
      {"missing.dat", stOpen, 2},
      {"nofolder\\x.dat", stOpenRead, 3},
      {"nofolder\\x.dat", stCreate, 3},
      {"sub", stOpenRead, 5},
      {"", stOpenRead, 2},
  };
  for (auto& k : cases) {
    TBufStream s(k.name, k.mode, 1024);
    EXPECT_EQ(s.Status, stInitError) << k.name;
    EXPECT_EQ(s.ErrorInfo, k.code) << k.name;
    s.WriteByte(1);  // does nothing
    EXPECT_EQ(s.ReadByte(), 0);
  }
}

TEST_F(ObjectsFiles, SeamRenameAndErase) {
  WriteFile("A.DAT", {1});
  WriteFile("B.DAT", {2});
  TFileOps& ops = FileOps();
  // The target exists, so the rename is refused with 5 and both files stay; it works once b.dat is
  // erased. The 2 returned at the end shows that the old name is gone.
  EXPECT_EQ(ops.Rename("a.dat", "b.dat"), 5);  // never replaces
  EXPECT_EQ(ops.Erase("b.dat"), 0);
  EXPECT_EQ(ops.Rename("a.dat", "B.DAT"), 0);
  EXPECT_EQ(ReadFile("B.DAT"), Bytes{1});
  EXPECT_EQ(ops.Erase("a.dat"), 2);
  EXPECT_EQ(ops.Rename("a.dat", "c.dat"), 2);
}

TEST_F(ObjectsFiles, WriteAndFlushFailures) {
  // Declared before the streams, so it is destroyed after them and is still there when they close.
  TFaultyOps faulty;
  SetFileOps(&faulty);

  faulty.write_budget = 100;
  {
    TBufStream s("w.dat", stCreate, 64);
    // The loop offers 400 bytes against a budget of 100, so the failure comes either during the
    // loop or at the Flush. The host's code 29 must arrive in ErrorInfo.
    for (int i = 0; i < 100 && s.Status == stOk; ++i) s.WriteLong(i);
    s.Flush();
    EXPECT_EQ(s.Status, stWriteError);
    EXPECT_EQ(s.ErrorInfo, 29);
  }
  faulty.write_budget = -1;
  // The write itself succeeds now, so the error can come only from the flush.
  faulty.fail_flush = 29;
  {
    TBufStream s("f.dat", stCreate, 64);
    s.WriteLong(1);
    s.Flush();
    EXPECT_EQ(s.Status, stWriteError);
  }
  faulty.fail_flush = 0;
  faulty.fail_open = 5;
  TDosStream denied("x.dat", stCreate);
  EXPECT_EQ(denied.Status, stInitError);
  EXPECT_EQ(denied.ErrorInfo, 5);
}

// --- Registration, Put and Get ---

TEST(Objects, Registration) {
  RegisterTestTypes();
  RegisterType(MakeStreamRec<TCounted>(otCounted));  // the same again
  EXPECT_TRUE(*FindStreamRec(otCounted)->Type == typeid(TCounted));
  EXPECT_EQ(FindStreamRec(typeid(TStringCollection))->ObjType, otStringCollection);
  EXPECT_EQ(FindStreamRec(902), nullptr);

  struct Case {
    const char* what;
    TStreamRec rec;
  } conflicts[] = {
      {"number 0", MakeStreamRec<TCounted>(0)},
      {"number taken", MakeStreamRec<TTestCollection>(otCounted)},
      {"class taken", MakeStreamRec<TCounted>(902)},
  };
  // Each conflict ends its child process with 212, so the registry of the test program itself is
  // not changed.
  for (auto& k : conflicts) {
    EXPECT_EXIT(RegisterType(k.rec), ::testing::ExitedWithCode(212),
                "Runtime error 212: Stream registration error")
        << k.what;
  }
}

TEST(Objects, PutAndGet) {
  RegisterTestTypes();
  TCounted::live = 0;
  TMemoryStream s;
  TCounted item(0x11223344);
  s.Put(&item);
  s.Put(nullptr);
  // The object is its number 900 as 84 03, then its value low byte first. A null object is the
  // number 0, stored as two zero bytes.
  EXPECT_EQ(s.Bytes(), (Bytes{0x84, 0x03, 0x44, 0x33, 0x22, 0x11, 0, 0}));

  s.Seek(0);
  TObject* p = s.Get();
  auto* got = dynamic_cast<TCounted*>(p);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->value, 0x11223344);
  p->Free();
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stOk);

  // An unregistered class is not written.
  struct TUnknown : TCounted {};
  TUnknown unknown;
  TMemoryStream out;
  // Put looks up the object's exact class; the registered base TCounted does not stand in for it.
  // The lookup fails before a byte is written.
  out.Put(&unknown);
  EXPECT_EQ(out.Status, stPutError);
  EXPECT_TRUE(out.Bytes().empty());

  TMemoryStream in(Bytes{0x39, 0x30, 1, 2});
  EXPECT_EQ(in.Get(), nullptr);
  EXPECT_EQ(in.Status, stGetError);
  // 0x39, 0x30 is 0x3039, or 12345; the unknown number is passed on in ErrorInfo.
  EXPECT_EQ(in.ErrorInfo, 12345);
  EXPECT_EQ(TCounted::live, 2);  // item and unknown
}

TEST(Objects, CollectionsThroughStreams) {
  RegisterTestTypes();
  TCounted::live = 0;
  auto* objects = new TCollection(4, 2);
  objects->Insert(new TCounted(5));
  objects->Insert(nullptr);
  objects->Insert(new TCounted(-7));
  auto* strings = new TStringCollection(3, 1);
  strings->Insert(NewStr("zeta"));
  strings->Insert(NewStr("eta"));
  auto* ints = new TIntCollection(2, 3);  // its GetItem reads a loaded collection
  ints->Duplicates = true;
  for (int v : {3, 1, 3}) ints->Insert(new int(v));

  TMemoryStream s;
  s.Put(objects);
  s.Put(strings);
  s.Put(ints);
  ASSERT_EQ(s.Status, stOk);
  // TStringCollection: type, Count, Limit, Delta, the strings, Duplicates.
  const Bytes& b = s.Bytes();
  Bytes strings_bytes = {51, 0, 2, 0, 3, 0, 1, 0, 3, 'e', 't', 'a', 4, 'z', 'e', 't', 'a', 0};
  // Skips the first collection: 2 bytes of type, 6 of Count, Limit and Delta, an object of 2 + 4,
  // a null of 2, and another object of 2 + 4, which makes 22.
  size_t at = 2 + 6 + (2 + 4) + 2 + (2 + 4);
  EXPECT_EQ(Bytes(b.begin() + long(at), b.begin() + long(at + strings_bytes.size())),
            strings_bytes);

  s.Seek(0);
  auto* objects2 = dynamic_cast<TCollection*>(s.Get());
  auto* strings2 = dynamic_cast<TStringCollection*>(s.Get());
  auto* ints2 = dynamic_cast<TIntCollection*>(s.Get());
  ASSERT_TRUE(objects2 && strings2 && ints2);
  EXPECT_EQ(objects2->Count, 3);
  EXPECT_EQ(objects2->Limit, 4);
  EXPECT_EQ(objects2->Delta, 2);
  EXPECT_EQ(objects2->At(1), nullptr);
  EXPECT_EQ(static_cast<TCounted*>(objects2->At(2))->value, -7);
  EXPECT_EQ(static_cast<PString>(strings2->At(1))->str(), "zeta");
  // The inserted 3, 1, 3 comes back sorted, with both 3s, because Duplicates was set before the
  // inserts.
  EXPECT_EQ(Keys(*ints2), (std::vector<int>{1, 3, 3}));
  EXPECT_TRUE(ints2->Duplicates);

  TMemoryStream again;
  again.Put(objects2);
  again.Put(strings2);
  again.Put(ints2);
  // Storing the loaded copies must give the same bytes, which shows that no field was lost or
  // altered on the way.
  EXPECT_EQ(again.Bytes(), s.Bytes());
  for (TObject* o :
       std::initializer_list<TObject*>{objects, strings, ints, objects2, strings2, ints2})
    o->Free();
  EXPECT_EQ(TCounted::live, 0);
}

TEST(Objects, DamagedStreamsFailCleanly) {
  RegisterTestTypes();
  TCounted::live = 0;
  auto* c = new TCollection(2, 1);
  c->Insert(new TCounted(1));
  c->Insert(new TCounted(2));
  TMemoryStream good;
  good.Put(c);
  c->Free();
  const Bytes full = good.Bytes();

  // Cut anywhere: nil, an error, nothing left behind.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    TMemoryStream s(Bytes(full.begin(), full.begin() + long(cut)));
    EXPECT_EQ(s.Get(), nullptr) << cut;
    EXPECT_EQ(s.Status, stReadError) << cut;
    // Items loaded before the cut must have been freed again when Get gave up.
    EXPECT_EQ(TCounted::live, 0) << cut;
  }

  struct Case {
    const char* what;
    Bytes data;
    int status;
  } cases[] = {
      {"huge count", {50, 0, 0x7C, 0x3F, 0x7C, 0x3F, 0, 0, 0x84, 3, 1, 0, 0, 0}, stReadError},
      {"negative count", {50, 0, 0xFF, 0xFF, 4, 0, 0, 0}, stReadError},
      {"limit below count", {50, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}, stReadError},
      {"limit too big", {50, 0, 0, 0, 0xFF, 0x7F, 0, 0}, stReadError},
      {"negative delta", {50, 0, 0, 0, 0, 0, 0xFF, 0xFF}, stReadError},
      {"unknown item type", {50, 0, 1, 0, 1, 0, 0, 0, 0x77, 0x77}, stGetError},
      {"string past the end", {51, 0, 1, 0, 1, 0, 0, 0, 200, 'a', 'b'}, stReadError},
  };
  // The data starts with type, Count, Limit and Delta, two bytes each. In "limit below count", for
  // example, Count is 2 and Limit 1. Bad headers must be rejected as read errors, while an unknown
  // item type keeps its own status, stGetError.
  for (auto& k : cases) {
    TMemoryStream s(k.data);
    EXPECT_EQ(s.Get(), nullptr) << k.what;
    EXPECT_EQ(s.Status, k.status) << k.what;
    EXPECT_EQ(TCounted::live, 0) << k.what;
  }

  // Collections nested deeper than any real data: an error, not a crash.
  Bytes deep;
  // Each 8-byte header announces a collection with one item, which is the next collection, 100000
  // levels deep. Loading recurses per level, so without a depth limit this could use up the stack.
  for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {50, 0, 1, 0, 1, 0, 0, 0});
  deep.insert(deep.end(), {0, 0});
  TMemoryStream s(deep);
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.Status, stReadError);
}

// --- Resource file ---

struct Resources {
  static TCollection* Dialog() {
    auto* c = new TCollection(4, 4);
    c->Insert(new TCounted(10070));
    c->Insert(new TCounted(12));
    return c;
  }
  static TStringCollection* Data() {
    auto* c = new TStringCollection(10, 5);
    for (const char* s : {"Au - z\x8foto", "Cu", "NaCl"}) c->Insert(NewStr(s));
    return c;
  }
};

// Returns void because ASSERT_EQ leaves the function with a plain return. The dialog is put first
// and therefore stands first in the file, though its key sorts after "FormData" in the index.
void WriteResources(const std::string& name, TObject* dialog, TObject* data) {
  auto* f = new TResourceFile(new TBufStream(name, stCreate, 1024));
  ASSERT_EQ(f->Stream->Status, stOk);
  f->Put(dialog, "FormDialog");
  f->Put(data, "FormData");
  f->Free();
}

TEST_F(ObjectsFiles, ResourceFileLayoutAndRoundTrip) {
  TObject* dialog = Resources::Dialog();
  TObject* data = Resources::Data();
  WriteResources("VORD.TVF", dialog, data);
  const Bytes b = ReadFile("VORD.TVF");
  ASSERT_GT(b.size(), 20u);
  auto le32 = [&](size_t at) {
    // The top byte is shifted as unsigned, since shifting it as an int could run into the sign
    // bit.
    return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
  };
  const int32_t size = int32_t(b.size());
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "FBPR");
  // The length at 4 leaves out the 8 bytes of the header itself, while the length in the trailer
  // covers the whole file.
  EXPECT_EQ(le32(4), size - 8);
  EXPECT_EQ(std::string(b.end() - 8, b.end() - 4), "FBBL");
  EXPECT_EQ(le32(size_t(size - 4)), size);
  // The first object stands at 12: its registration number, then its data.
  EXPECT_EQ(b[12] | b[13] << 8, otCollection);
  // The index: Count, Limit, Delta, then Pos, Size, Key in key order.
  size_t ix = size_t(le32(8));
  // The first entry starts at ix + 6, after three words: Pos, Size at +10, key length at +14 and 8
  // characters from +15. The second entry therefore starts at ix + 23.
  EXPECT_EQ(b[ix], 2);
  int32_t data_pos = le32(ix + 6);
  int32_t data_size = le32(ix + 10);
  EXPECT_EQ(std::string(b.begin() + long(ix) + 15, b.begin() + long(ix) + 23), "FormData");
  EXPECT_EQ(b[ix + 14], 8);
  int32_t dialog_pos = le32(ix + 23);
  EXPECT_EQ(dialog_pos, 12);
  // The second object follows the first without a gap: the dialog's size, read at ix + 27, plus
  // its start at 12. The index follows the second object in the same way.
  EXPECT_EQ(data_pos, le32(ix + 27) + 12);
  EXPECT_EQ(data_pos + data_size, int32_t(ix));
  EXPECT_EQ(b[ix + 31], 10);  // "FormDialog"
  // After the 10 characters of the last key comes one more byte of the index, then the 8-byte
  // trailer.
  EXPECT_EQ(ix + 32 + 10 + 1, size_t(size - 8));

  // Load everything and store it again: the same bytes.
  auto* f = new TResourceFile(new TBufStream("vord.tvf", stOpen, 1024));
  ASSERT_EQ(f->Stream->Status, stOk);
  EXPECT_EQ(f->Count(), 2);
  EXPECT_EQ(f->KeyAt(0), "FormData");
  EXPECT_EQ(f->KeyAt(1), "FormDialog");
  EXPECT_EQ(f->Get("Missing"), nullptr);
  TObject* dialog2 = f->Get("FormDialog");
  TObject* data2 = f->Get("FormData");
  ASSERT_TRUE(dialog2 && data2);
  EXPECT_EQ(static_cast<PString>(static_cast<TStringCollection*>(data2)->At(0))->str(),
            "Au - z\x8foto");
  // Loading objects must not mark the file as changed, or freeing it would write it again.
  EXPECT_FALSE(f->Modified);
  f->Free();
  EXPECT_EQ(ReadFile("VORD.TVF"), b);  // untouched without changes

  WriteResources("COPY.TVF", dialog2, data2);
  EXPECT_EQ(ReadFile("COPY.TVF"), b);
  for (TObject* o : {dialog, data, dialog2, data2}) o->Free();
}

TEST_F(ObjectsFiles, ResourceFileReplaceAndDelete) {
  TObject* dialog = Resources::Dialog();
  TObject* data = Resources::Data();
  WriteResources("R.TVF", dialog, data);

  auto* f = new TResourceFile(new TBufStream("R.TVF", stOpen, 64));
  TCounted replacement(42);
  // The key already exists, so the entry is replaced, not added. Put stores the object's data and
  // leaves the object itself with the caller.
  f->Put(&replacement, "FormData");
  f->Delete("FormDialog");
  f->Delete("Absent");
  EXPECT_TRUE(f->Modified);
  EXPECT_EQ(f->Count(), 1);
  f->Flush();
  EXPECT_FALSE(f->Modified);
  // There is no Flush after this Put; the entry must still be in the file when it is opened again,
  // so Free has to write it.
  f->Put(&replacement, "Zeta");
  f->Free();

  f = new TResourceFile(new TBufStream("R.TVF", stOpen, 64));
  ASSERT_EQ(f->Count(), 2);
  EXPECT_EQ(f->KeyAt(1), "Zeta");
  EXPECT_EQ(f->Get("FormDialog"), nullptr);
  TObject* p = f->Get("FormData");
  ASSERT_NE(dynamic_cast<TCounted*>(p), nullptr);
  EXPECT_EQ(static_cast<TCounted*>(p)->value, 42);
  p->Free();
  EXPECT_EQ(f->Stream->Status, stOk);
  f->Free();
  Bytes b = ReadFile("R.TVF");
  EXPECT_EQ(std::string(b.end() - 8, b.end() - 4), "FBBL");

  // A failed Put leaves no entry behind.
  struct TUnknown : TCounted {};
  TUnknown unknown;
  TResourceFile mem(new TMemoryStream);
  // The object cannot be stored, so the index must not gain a key that points at nothing.
  mem.Put(&unknown, "X");
  EXPECT_EQ(mem.Stream->Status, stPutError);
  EXPECT_EQ(mem.Count(), 0);
  for (TObject* o : {dialog, data}) o->Free();
}

TEST_F(ObjectsFiles, ResourceFileSkipsLeadingBlocks) {
  TObject* data = Resources::Data();
  // An executable image of 1000 bytes (2 pages, 488 on the last), then a
  // foreign "FB" block of 20 bytes, then the resources.
  Bytes image(1000, 0x90);
  image[0] = 'M';
  image[1] = 'Z';
  // The image length follows from pages of 512 bytes, with the last one partly used: (2 - 1) * 512
  // + 488 = 1000.
  image[2] = 488 & 0xFF;
  image[3] = 488 >> 8;
  image[4] = 2;
  image[5] = 0;
  // The block's length field says 12, not counting its 8-byte header, so the block takes 20 bytes
  // and the resources start at 1000 + 20 = 1020.
  Bytes other = {'F', 'B', 'O', 'V', 12, 0, 0, 0};
  other.resize(20, 0x55);
  image.insert(image.end(), other.begin(), other.end());
  WriteFile("APP.EXE", image);
  {
    auto* s = new TBufStream("APP.EXE", stOpen, 128);
    TResourceFile f(s);
    EXPECT_EQ(f.BasePos, 1020);
    EXPECT_EQ(f.Count(), 0);
    // The file is read after this block ends, so the destructor of f must write the index and
    // close the stream.
    f.Put(data, "FormData");
  }
  Bytes b = ReadFile("APP.EXE");
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 1020), image);
  EXPECT_EQ(std::string(b.begin() + 1020, b.begin() + 1024), "FBPR");

  TResourceFile f(new TBufStream("APP.EXE", stOpenRead, 128));
  EXPECT_EQ(f.BasePos, 1020);
  TObject* p = f.Get("FormData");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(static_cast<TStringCollection*>(p)->Count, 3);
  p->Free();
  data->Free();
}

TEST_F(ObjectsFiles, DamagedResourceFilesFailCleanly) {
  TObject* dialog = Resources::Dialog();
  TObject* data = Resources::Data();
  WriteResources("GOOD.TVF", dialog, data);
  dialog->Free();
  data->Free();
  const Bytes good = ReadFile("GOOD.TVF");
  // The trailer is the last 8 bytes, so the index ends just before them.
  const size_t index_end = good.size() - 8;
  TCounted::live = 0;

  // Cut anywhere before the end of the index: the stream reports it and no
  // object comes out. A file cut after the index loses only its trailer.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    TResourceFile f(new TMemoryStream(Bytes(good.begin(), good.begin() + long(cut))));
    // Below 12 bytes the header is incomplete, and the loop checks only that Get returns null.
    // From 12 up to the end of the index, the index cannot be read in full.
    if (cut >= 12 && cut < index_end) {
      EXPECT_NE(f.Stream->Status, stOk) << cut;
      EXPECT_EQ(f.Count(), 0) << cut;
    } else if (cut >= index_end) {
      EXPECT_EQ(f.Count(), 2) << cut;
    }
    TObject* p = f.Get("FormData");
    if (cut < index_end) {
      EXPECT_EQ(p, nullptr) << cut;
    }
    if (p) p->Free();
  }
  EXPECT_EQ(TCounted::live, 0);

  // Each call changes a fresh copy of the good file, so the damage of one block does not carry
  // over to the next.
  auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
    return b;
  };
  // Reads the low two bytes of the index position, enough for a file this small.
  const size_t ix = size_t(good[8] | good[9] << 8);
  {
    TResourceFile f(new TMemoryStream(patched(0, {'X', 'B', 'P', 'R'})));  // wrong header
    // Data without the expected signature counts as a file with no resources yet, not as an error.
    EXPECT_EQ(f.Stream->Status, stOk);
    EXPECT_EQ(f.Count(), 0);
    EXPECT_EQ(f.Get("FormData"), nullptr);
  }
  {
    TResourceFile f(new TMemoryStream(patched(8, {0xFF, 0xFF, 0, 0})));  // index beyond the end
    EXPECT_EQ(f.Stream->Status, stReadError);
    EXPECT_EQ(f.Count(), 0);
  }
  {
    TResourceFile f(new TMemoryStream(patched(ix, {0x7C, 0x3F, 0x7C, 0x3F})));  // huge count
    EXPECT_EQ(f.Stream->Status, stReadError);
    EXPECT_EQ(f.Count(), 0);
  }
  {
    TResourceFile f(new TMemoryStream(patched(ix + 6, {0xF0, 0xFF, 0xFF, 0xFF})));  // Pos < 0
    // ix + 6 is the Pos of the first entry, and F0 FF FF FF is -16, which is refused while the
    // index is loaded.
    EXPECT_EQ(f.Stream->Status, stReadError);
  }
  {
    // An entry that points past the end: that Get fails, with the stream's status.
    TResourceFile f(new TMemoryStream(patched(ix + 6, {0x00, 0x00, 0x01, 0x00})));
    // Pos is now 65536, past the end but not negative. The index therefore loads, and the error
    // shows only when the object is fetched.
    EXPECT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Get("FormData"), nullptr);
    EXPECT_EQ(f.Stream->Status, stReadError);
  }
  {
    // A stream that could not be opened: an empty resource file, harmless to free.
    auto* f = new TResourceFile(new TBufStream("NONE.TVF", stOpen, 1024));
    EXPECT_EQ(f->Stream->Status, stInitError);
    EXPECT_EQ(f->Count(), 0);
    EXPECT_EQ(f->Get("FormData"), nullptr);
    f->Free();
  }
  EXPECT_EQ(TCounted::live, 0);
}

TEST_F(ObjectsFiles, ResourceFileWriteFailure) {
  TFaultyOps faulty;
  SetFileOps(&faulty);
  TObject* data = Resources::Data();
  // The 12 bytes before the first object and the 28 of the string collection come to 40, so the
  // budget runs out before the data is complete.
  faulty.write_budget = 30;
  {
    auto* f = new TResourceFile(new TBufStream("FAIL.TVF", stCreate, 16));
    f->Put(data, "FormData");
    f->Flush();
    EXPECT_EQ(f->Stream->Status, stWriteError);
    // A failed flush must leave the file marked as changed, because the changes were not saved.
    // Free must then still work on a stream in error.
    EXPECT_TRUE(f->Modified);
    f->Free();
  }
  data->Free();
}

}  // namespace
