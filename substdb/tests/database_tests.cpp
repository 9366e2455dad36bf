#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tv/tests/tvtest.h"
#include "substdb/database.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

void RegisterAll() { RegisterDatabaseTypes(); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A file of the folder by its DOS name (saving gives the database file the
// upper-case spelling of its expanded name).
std::string DosFile(std::string_view name) { return ReadFile(HostFileName(name)); }

std::string Upper(std::string s) {
  for (char& c : s) c = UpCaseAscii(c);
  return s;
}

// The screen's text each time it changed while the program waited for input.
class SnoopApp : public TApplication {
 public:
  std::string seen;
  void Idle() override {
    TApplication::Idle();
    std::string screen;
    for (int y = 0; y < 25; ++y) screen += tvtest::Row(y) + "\n";
    if (screen != last_) seen += screen;
    last_ = screen;
  }
  // Boxes wrap their texts: tests look for parts that fit on one line.
  bool Saw(std::string_view text) const { return seen.find(text) != std::string::npos; }
  void Forget() {
    seen.clear();
    last_.clear();
  }

 private:
  std::string last_;
};

// File operations that fail where a test says, otherwise the host's; the
// flushes, renames and folder syncs are logged in order.
class FailingOps : public TFileOps {
 public:
  TFileOps& host = HostFileOps();
  // Upper-case parts of names whose operation fails.
  std::string open_fails, write_fails, flush_fails, erase_fails, rename_fails, sync_fails;
  std::vector<std::string> log;
  // Opens of the database fail once a rename has happened.
  bool reopen_fails = false;

  int Open(const std::string& name, Word mode, int& handle) override {
    if (Has(name, open_fails) || (reopen_fails && renamed_ && Has(name, ".TVF"))) return 5;
    int r = host.Open(name, mode, handle);
    if (r == 0) names_[handle] = name;
    return r;
  }
  int Close(int handle) override {
    names_.erase(handle);
    return host.Close(handle);
  }
  int Read(int handle, int32_t pos, void* buf, uint32_t count, uint32_t& done) override {
    return host.Read(handle, pos, buf, count, done);
  }
  int Write(int handle, int32_t pos, const void* buf, uint32_t count, uint32_t& done) override {
    if (Has(names_[handle], write_fails)) {
      done = 0;
      return 29;
    }
    return host.Write(handle, pos, buf, count, done);
  }
  int Size(int handle, int32_t& size) override { return host.Size(handle, size); }
  int Truncate(int handle, int32_t size) override { return host.Truncate(handle, size); }
  int Flush(int handle) override {
    log.push_back("flush " + Upper(names_[handle]));
    return Has(names_[handle], flush_fails) ? 29 : host.Flush(handle);
  }
  int Erase(const std::string& name) override {
    return Has(name, erase_fails) ? 5 : host.Erase(name);
  }
  int Rename(const std::string& old_name, const std::string& new_name) override {
    log.push_back("rename " + Upper(old_name) + " " + Upper(new_name));
    if (Has(old_name, rename_fails)) return 5;
    int r = host.Rename(old_name, new_name);
    if (r == 0) renamed_ = true;
    return r;
  }
  int SyncFolder(const std::string& name) override {
    log.push_back("sync folder of " + Upper(name));
    return Has(name, sync_fails) ? 29 : host.SyncFolder(name);
  }

 private:
  static bool Has(const std::string& name, const std::string& part) {
    return !part.empty() && Upper(name).find(part) != std::string::npos;
  }
  std::map<int, std::string> names_;
  bool renamed_ = false;
};

// Script lines that answer boxes: each key after a pause, so that the box
// is on the screen (and seen by SnoopApp) before the key comes.
std::string Keys(std::initializer_list<const char*> keys) {
  std::string s;
  for (const char* k : keys) s += std::string("wait 20\nkey ") + k + "\n";
  return s;
}

std::string Repeat(const char* key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("wait 20\nkey ") + key + "\n";
  return s;
}

std::vector<uint8_t> RecordBytes(const void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  return std::vector<uint8_t>(p, p + kRecordSize);
}

TCellData RecordOf(TView* form) {
  uint8_t bytes[kRecordSize];
  form->GetData(bytes);
  TCellData cell;
  CellDataFromBytes(bytes, cell);
  return cell;
}

void SetRecord(TView* form, const TCellData& cell) {
  uint8_t bytes[kRecordSize];
  CellDataToBytes(cell, bytes);
  form->SetData(bytes);
}

// Runs each test in a fresh folder with a copy of the database.
class Browser : public ScratchDir {
 protected:
  std::string original;
  std::unique_ptr<SnoopApp> app;
  TDatabaseBrowser* browser = nullptr;

  void SetUp() override {
    RegisterAll();
    ScratchDir::SetUp();
    fs::copy_file(VORD_DATABASE_FILE, dir_ / "VordDane.TVF");
    original = DosFile("VordDane.TVF");
  }
  void TearDown() override {
    if (app) app->Done();
    app.reset();
    SetFileOps(nullptr);
    ScratchDir::TearDown();
  }

  // Boots with the script (the keys that answer the boxes) and opens a browser.
  void Start(const std::string& script) {
    tvtest::BootWith(script);
    app = std::make_unique<SnoopApp>();
    app->Init();
    browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
  }
  TDatabaseBrowser* OpenBrowser() {
    auto* b = static_cast<TDatabaseBrowser*>(app->ValidView(new TDatabaseBrowser("VordDane.TVF")));
    if (b) Desktop->Insert(b);
    return b;
  }
  // Commands as the buttons send them.
  static void Send(TView* v, Word command) { Message(v, evCommand, command, nullptr); }
  bool OnDesktop(TView* v) const {
    for (TView* s : Desktop->SubViews())
      if (s == v) return true;
    return false;
  }
  std::vector<TRecordForm*> Forms() const {
    std::vector<TRecordForm*> forms;
    for (TView* v : Desktop->SubViews())
      if (auto* f = dynamic_cast<TRecordForm*>(v)) forms.push_back(f);
    return forms;
  }
  // The records of a database file on the disk.
  static std::vector<std::vector<uint8_t>> RecordsIn(const std::string& name) {
    std::vector<std::vector<uint8_t>> out;
    TResourceFile* f = nullptr;
    if (!TDatabaseBrowser::OpenDataFile(name, f, stOpenRead)) return out;
    int fixed = 0;
    if (TRecordCollection* r = ReadRecords(*f, fixed)) {
      for (int i = 0; i < r->Count; ++i) out.push_back(RecordBytes(r->At(i)));
      r->Free();
    } else {
      out.push_back({});  // unreadable: one empty entry
    }
    f->Free();
    return out;
  }
  // Opens a form on record i and gives it.
  TRecordForm* EditRecord(int i) {
    browser->List->FocusItem(i);
    const size_t before = Forms().size();
    Send(browser, cmEditRecord);
    auto forms = Forms();
    EXPECT_EQ(forms.size(), before + 1);
    for (TRecordForm* f : forms)
      if (f->EditedRecord == browser->Records->At(i)) return f;
    return nullptr;
  }
};

}  // namespace

TEST_F(Browser, OpensBesideTheRightEdgeWithTheKeys) {
  Start("# none\n");
  EXPECT_TRUE(browser->Loaded);
  EXPECT_EQ(browser->Title, "VORDDANE");
  EXPECT_EQ(browser->Origin.X + browser->Size.X, Desktop->Size.X);
  EXPECT_EQ(browser->Origin.Y, 1);
  ASSERT_GE(browser->Records->Count, 25);
  EXPECT_EQ(browser->List->Range, browser->Records->Count);
  EXPECT_EQ(browser->Current, browser->List);
  EXPECT_EQ(browser->List->GetText(0, 40), static_cast<PString>(browser->Records->At(0))->str());
}

TEST_F(Browser, KeysChooseARecordAndTheBrowserCloses) {
  Start("key Down\nkey Down\nkey Enter\nkey Alt+X\n");
  const std::vector<uint8_t> third = RecordBytes(browser->Records->At(2));
  app->Run();
  uint8_t now[kRecordSize];
  CellDataToBytes(CellData, now);
  EXPECT_EQ(std::vector<uint8_t>(now, now + kRecordSize), third);
  EXPECT_FALSE(OnDesktop(browser));
}

TEST_F(Browser, InsOpensANewRecordFormAndEscClosesTheBrowser) {
  Start("key Ins\nkey Esc\nkey Esc\nkey Alt+X\n");
  app->Run();
  // Ins opened an empty form in front; Esc freed it; the second Esc closed the browser.
  EXPECT_TRUE(Forms().empty());
  EXPECT_FALSE(OnDesktop(browser));
}

TEST_F(Browser, EditAndSaveKeepsTheOldFileAsBak) {
  Start("# none\n");
  TRecordForm* form = EditRecord(3);
  ASSERT_NE(form, nullptr);
  // An editing form goes directly behind the browser and shows the record.
  const auto& views = Desktop->SubViews();
  ASSERT_GE(views.size(), 2u);
  EXPECT_EQ(views[0], browser);
  EXPECT_EQ(views[1], form);
  EXPECT_EQ(RecordBytes(form->EditedRecord), RecordBytes(browser->Records->At(3)));
  EXPECT_FALSE(form->Changed());
  // Editing the same record again brings that form forward instead.
  Send(browser, cmEditRecord);
  EXPECT_EQ(Forms().size(), 1u);
  EXPECT_EQ(Desktop->Current, form);

  TCellData cell = RecordOf(form);
  const std::string name = cell.Name.str();
  cell.A = "9.999";
  SetRecord(form, cell);
  EXPECT_TRUE(form->Changed());
  // Without memory for the new record the old one stays, and so does the form.
  const std::vector<uint8_t> before = RecordBytes(browser->Records->At(3));
  SetHeapBudget(uint32_t(400000 - MemAvail() + 1024));
  Send(form, cmSaveRecord);
  SetHeapBudget(400000);
  EXPECT_TRUE(OnDesktop(form));
  EXPECT_EQ(form->EditedRecord, browser->Records->At(3));
  EXPECT_EQ(RecordBytes(browser->Records->At(3)), before);
  EXPECT_FALSE(browser->Modified);
  Send(form, cmSaveRecord);
  EXPECT_TRUE(Forms().empty());
  EXPECT_TRUE(browser->Modified);
  EXPECT_EQ(CellData.A.str(), "9.999");
  EXPECT_EQ(CellData.Name.str(), name);

  Send(browser, cmSaveDatabase);
  EXPECT_FALSE(browser->Modified);
  EXPECT_NE(browser->DataFile, nullptr);
  EXPECT_TRUE(DosFile("VORDDANE.BAK") == original);
  EXPECT_FALSE(FileExists("VORDDANE.$$$"));
  auto saved = RecordsIn("VordDane.TVF");
  ASSERT_EQ(int(saved.size()), browser->Records->Count);
  TCellData loaded;
  uint8_t bytes[kRecordSize];
  std::memcpy(bytes, saved[3].data(), kRecordSize);
  CellDataFromBytes(bytes, loaded);
  EXPECT_EQ(loaded.Name.str(), name);
  EXPECT_EQ(loaded.A.str(), "9.999");

  // A second save replaces the backup with the file of the first.
  const std::string first_save = DosFile("VordDane.TVF");
  form = EditRecord(0);
  ASSERT_NE(form, nullptr);
  cell = RecordOf(form);
  cell.B = "1.111";
  SetRecord(form, cell);
  Send(form, cmSaveRecord);
  Send(browser, cmSaveDatabase);
  EXPECT_TRUE(DosFile("VORDDANE.BAK") == first_save);
}

TEST_F(Browser, AddRecordsInKeyOrderAndRefuseDuplicateKeys) {
  Start(Keys({"Enter"}));
  const int count = browser->Records->Count;
  Send(browser, cmAddRecord);
  auto forms = Forms();
  ASSERT_EQ(forms.size(), 1u);
  TRecordForm* form = forms[0];
  EXPECT_EQ(Desktop->SubViews()[0], form);  // in front
  EXPECT_EQ(form->EditedRecord, nullptr);
  EXPECT_FALSE(form->Changed());  // the stored form starts empty
  TCellData cell;
  cell.Name = "Ba - bar";
  cell.SpaceGroup = "Im\x85m";
  cell.A = cell.B = cell.C = "5.028";
  cell.Alpha = cell.Beta = cell.Gamma = "90.0";
  cell.LatticeType = 1;
  cell.AtomCount = "1";
  cell.Atoms[0].Symbol = "Ba";
  cell.Atoms[0].X = cell.Atoms[0].Y = cell.Atoms[0].Z = "0.0";
  SetRecord(form, cell);
  Send(form, cmSaveRecord);
  ASSERT_EQ(browser->Records->Count, count + 1);
  EXPECT_TRUE(Forms().empty());  // saved: the form is gone
  int at = -1;
  ShortString key = "BA - BAR";
  ASSERT_TRUE(browser->Records->Search(&key, at));
  EXPECT_EQ(static_cast<PString>(browser->Records->At(at))->str(), "Ba - bar");
  for (int i = 1; i < browser->Records->Count; ++i)
    EXPECT_LT(browser->Records->Compare(browser->Records->At(i - 1), browser->Records->At(i)), 0);

  // The same key with other ASCII case is a duplicate: refused, the form
  // stays open, CellData already holds what was typed.
  Send(browser, cmAddRecord);
  form = Forms()[0];
  cell.Name = "CU - MIED\x93";
  cell.A = "7.777";
  SetRecord(form, cell);
  Send(form, cmSaveRecord);
  EXPECT_TRUE(app->Saw("Duplicate keys are not"));
  EXPECT_EQ(browser->Records->Count, count + 1);
  EXPECT_TRUE(OnDesktop(form));
  EXPECT_EQ(CellData.Name.str(), "CU - MIED\x93");
  Send(form, cmCancel);

  // A collection that cannot grow refuses the record and stays as it was;
  // the next insert starts from a clean status.
  browser->Modified = false;
  browser->Records->SetLimit(browser->Records->Count);
  browser->Records->Delta = 0;
  Send(browser, cmAddRecord);
  form = Forms()[0];
  cell.Name = "Cs - cez";
  SetRecord(form, cell);
  Send(form, cmSaveRecord);
  EXPECT_EQ(browser->Records->Count, count + 1);
  EXPECT_TRUE(OnDesktop(form));
  EXPECT_EQ(form->EditedRecord, nullptr);
  EXPECT_FALSE(browser->Modified);
  browser->Records->Delta = 8;
  Send(form, cmSaveRecord);
  EXPECT_EQ(browser->Records->Count, count + 2);
  EXPECT_TRUE(Forms().empty());
  EXPECT_EQ(browser->Records->Status, 0);
}

TEST_F(Browser, DeleteEverythingAndSaveWritesTheEmptyCollection) {
  Start(Repeat("Enter", 60));
  // A record being edited is not deleted.
  TRecordForm* form = EditRecord(0);
  Send(browser, cmDeleteRecord);
  EXPECT_TRUE(app->Saw("Data is already being edited."));
  const int count = browser->Records->Count;
  EXPECT_EQ(browser->Records->Count, count);
  Send(form, cmCancel);
  EXPECT_TRUE(Forms().empty());

  while (browser->Records->Count > 0) {
    const int before = browser->Records->Count;
    Send(browser, cmDeleteRecord);  // Yes
    ASSERT_EQ(browser->Records->Count, before - 1);
  }
  EXPECT_EQ(browser->List->Range, 0);
  EXPECT_TRUE(browser->Modified);
  Send(browser, cmChooseRecord);  // nothing to choose
  Send(browser, cmEditRecord);
  EXPECT_TRUE(OnDesktop(browser));
  EXPECT_TRUE(Forms().empty());

  Send(browser, cmSaveDatabase);
  EXPECT_FALSE(browser->Modified);
  EXPECT_TRUE(DosFile("VORDDANE.BAK") == original);
  EXPECT_TRUE(RecordsIn("VordDane.TVF").empty());
  // The emptied file opens again.
  TDatabaseBrowser* second = OpenBrowser();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Records->Count, 0);
}

TEST_F(Browser, ClosingWithUnsavedChangesAsks) {
  // Delete (Yes); close: Cancel; close: No.  Then with a changed form: Cancel, No, No.
  Start(Keys({"Enter", "Esc", "N", "Esc", "N", "N"}));
  Send(browser, cmDeleteRecord);
  Message(browser, evCommand, cmClose, browser);
  EXPECT_TRUE(app->Saw("Database has been modified."));
  EXPECT_TRUE(OnDesktop(browser));
  EXPECT_TRUE(browser->Modified);
  Message(browser, evCommand, cmClose, browser);
  EXPECT_FALSE(OnDesktop(browser));
  EXPECT_TRUE(DosFile("VordDane.TVF") == original);

  browser = OpenBrowser();
  TRecordForm* form = EditRecord(1);
  TCellData cell = RecordOf(form);
  cell.C = "0.001";
  SetRecord(form, cell);
  Message(browser, evCommand, cmClose, browser);  // the form asks: Cancel
  EXPECT_TRUE(app->Saw("Dane zosta\x8fy zmodyfikowane."));
  EXPECT_TRUE(OnDesktop(browser));
  EXPECT_TRUE(OnDesktop(form));
  Message(browser, evCommand, cmClose, browser);  // the form: No; the browser is not modified
  EXPECT_FALSE(OnDesktop(browser));
  EXPECT_TRUE(Forms().empty());  // its forms went with it
  EXPECT_TRUE(DosFile("VordDane.TVF") == original);
}

TEST_F(Browser, UnusableFilesOpenNoBrowser) {
  tvtest::BootWith(Repeat("Enter", 6));
  app = std::make_unique<SnoopApp>();
  app->Init();
  struct Case {
    const char* what;
    std::string bytes;
    const char* first_box;
  };
  std::string cut = original.substr(0, original.size() / 2);
  std::string other_size = original;
  {
    // ItemSize of the records (the Word behind the collection's number).
    const size_t at = original.find(std::string("\x42\x27\x58\x01", 4));
    ASSERT_NE(at, std::string::npos);
    other_size[at + 2] = '\x57';
  }
  const Case cases[] = {
      {"cut", cut, nullptr},  // the index lies outside the file: no resource file
      {"record size 343", other_size, nullptr},
      {"no resource file", "just text", "Error accessing file data."},
  };
  for (const Case& c : cases) {
    WriteFile("VordDane.TVF", c.bytes);
    app->Forget();
    EXPECT_EQ(OpenBrowser(), nullptr) << c.what;
    if (c.first_box) {
      EXPECT_TRUE(app->Saw(c.first_box)) << c.what;
    }
    EXPECT_TRUE(app->Saw("Error opening file")) << c.what;
    EXPECT_TRUE(app->Saw("VordDane.TVF")) << c.what;
  }
}

TEST_F(Browser, DamagedRecordsAreClamped) {
  // Lattice type 9, atom count "40" and texts longer than their fields
  // (the last one would reach past the record) in the first record.
  std::string bytes = original;
  const size_t at = bytes.find(std::string("\x42\x27\x58\x01", 4));
  ASSERT_NE(at, std::string::npos);
  const size_t first = at + 4 + 6;  // behind ItemSize, Count, Limit, Delta
  bytes[first + offsetof(TCellData, LatticeType)] = 9;
  bytes[first + offsetof(TCellData, AtomCount)] = 2;
  bytes[first + offsetof(TCellData, AtomCount) + 1] = '4';
  bytes[first + offsetof(TCellData, AtomCount) + 2] = '0';
  bytes[first + offsetof(TCellData, Name)] = char(200);
  bytes[first + offsetof(TCellData, Atoms) + 11 * sizeof(TAtomText) + offsetof(TAtomText, Z)] =
      char(255);
  WriteFile("VordDane.TVF", bytes);
  Start(Keys({"Enter"}));
  EXPECT_TRUE(app->Saw("Some records had"));
  TCellData cell;
  uint8_t rec[kRecordSize];
  std::memcpy(rec, browser->Records->At(0), kRecordSize);
  CellDataFromBytes(rec, cell);
  EXPECT_EQ(int(cell.LatticeType), 6);
  EXPECT_EQ(cell.AtomCount.str(), "12");
  EXPECT_EQ(cell.Name.Length(), 34);
  EXPECT_EQ(cell.Atoms[11].Z.Length(), 5);
}

TEST_F(Browser, RecordOfADamagedFormIsClampedBeforeItIsTaken) {
  // A form of two long input lines still gives 344 bytes, but any typed
  // byte may stand where a text's length is read.
  {
    TResourceFile* in = nullptr;
    ASSERT_TRUE(TDatabaseBrowser::OpenDataFile("VordDane.TVF", in, stOpenRead));
    int fixed = 0;
    TRecordCollection* records = ReadRecords(*in, fixed);
    ASSERT_NE(records, nullptr);
    auto* form = new TRecordForm(TRect(0, 0, 68, 19), "Dane");
    form->Insert(new TInputLine(TRect(2, 2, 60, 3), 255));
    form->Insert(new TInputLine(TRect(2, 3, 60, 4), kRecordSize - 256 - 1));
    form->Insert(new TButton(TRect(2, 4, 14, 6), "~Z~apisz", cmSaveRecord, bfDefault));
    TResourceFile* out = nullptr;
    ASSERT_TRUE(TDatabaseBrowser::OpenDataFile("DAMAGED.TVF", out, stCreate));
    out->Put(form, kFormKey);
    out->Put(records, kRecordsKey);
    out->Flush();
    out->Free();
    form->Free();
    records->Free();
    in->Free();
  }
  tvtest::BootWith(Repeat("Enter", 2));
  app = std::make_unique<SnoopApp>();
  app->Init();
  auto* b = static_cast<TDatabaseBrowser*>(app->ValidView(new TDatabaseBrowser("DAMAGED.TVF")));
  ASSERT_NE(b, nullptr);
  Desktop->Insert(b);
  Send(b, cmAddRecord);
  ASSERT_EQ(Forms().size(), 1u);
  TRecordForm* form = Forms()[0];
  uint8_t typed[kRecordSize];
  std::memset(typed, 'Q', sizeof typed);
  typed[0] = 255;
  typed[256] = kRecordSize - 256 - 1;
  typed[offsetof(TCellData, Atoms) + 11 * sizeof(TAtomText) + offsetof(TAtomText, Z)] = 255;
  form->SetData(typed);
  Send(form, cmSaveRecord);
  EXPECT_TRUE(Forms().empty());
  EXPECT_EQ(CellData.Name.Length(), 34);
  EXPECT_EQ(CellData.Atoms[11].Z.Length(), 5);
  // The stored record is the clamped one.
  bool found = false;
  for (int i = 0; i < b->Records->Count; ++i) {
    const auto* rec = static_cast<const uint8_t*>(b->Records->At(i));
    if (rec[1] != 'Q') continue;
    found = true;
    EXPECT_EQ(rec[0], 34);
    EXPECT_EQ(rec[offsetof(TCellData, Atoms) + 11 * sizeof(TAtomText) + offsetof(TAtomText, Z)], 5);
  }
  EXPECT_TRUE(found);
}

namespace {

struct SaveFailure {
  const char* what;
  void (*arrange)(FailingOps&);
  const char* message;
  bool browser_stays;
};

}  // namespace

TEST_F(Browser, FailedSavesKeepTheDatabase) {
  const SaveFailure cases[] = {
      {"create", [](FailingOps& o) { o.open_fails = ".$$$"; }, "Cannot create file.", true},
      {"write", [](FailingOps& o) { o.write_fails = ".$$$"; }, "Cannot write file.", true},
      {"flush", [](FailingOps& o) { o.flush_fails = ".$$$"; }, "Cannot write file.", true},
      {"erase old backup", [](FailingOps& o) { o.erase_fails = ".BAK"; },
       "Cannot create .BAK file.", true},
      {"backup rename", [](FailingOps& o) { o.rename_fails = "VORDDANE.TVF"; },
       "Cannot create .BAK file.", true},
      {"rename of the new file", [](FailingOps& o) { o.rename_fails = ".$$$"; },
       "Cannot rename new file.", true},
  };
  for (const SaveFailure& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    WriteFile("VordDane.TVF", original);
    WriteFile("VORDDANE.BAK", "older backup");
    Start(Repeat("Enter", 3));
    FailingOps ops;
    c.arrange(ops);
    Send(browser, cmDeleteRecord);  // Yes
    const int count = browser->Records->Count;
    SetFileOps(&ops);
    Send(browser, cmSaveDatabase);
    SetFileOps(nullptr);
    EXPECT_TRUE(app->Saw(c.message));
    EXPECT_TRUE(DosFile("VordDane.TVF") == original);
    EXPECT_FALSE(fs::exists("VORDDANE.$$$"));
    ASSERT_TRUE(OnDesktop(browser));
    EXPECT_TRUE(browser->Modified);
    EXPECT_NE(browser->DataFile, nullptr);
    EXPECT_EQ(browser->Records->Count, count);
    // Nothing lost: the next save works.
    Send(browser, cmSaveDatabase);
    EXPECT_FALSE(browser->Modified);
    EXPECT_EQ(int(RecordsIn("VordDane.TVF").size()), count);
    EXPECT_TRUE(DosFile("VORDDANE.BAK") == original);
    app->Done();
    app.reset();
  }
}

// The new file reaches the disk before the renames, the folder after them;
// a folder that cannot be synced fails the save, and the next save works.
TEST_F(Browser, SaveSyncsTheNewFileBeforeTheRenamesAndTheFolderAfter) {
  Start(Repeat("Enter", 4));
  Send(browser, cmDeleteRecord);  // Yes
  const int count = browser->Records->Count;
  FailingOps ops;
  SetFileOps(&ops);
  Send(browser, cmSaveDatabase);
  SetFileOps(nullptr);
  EXPECT_FALSE(browser->Modified);
  std::vector<std::string> steps;
  for (std::string entry : ops.log) {
    // Names without their folder.
    for (size_t slash; (slash = entry.find_first_of("\\/")) != std::string::npos;) {
      const size_t start = entry.rfind(' ', slash) + 1;
      entry.erase(start, slash + 1 - start);
    }
    const bool flush_of_new =
        entry.rfind("flush ", 0) == 0 && entry.find(".$$$") != std::string::npos;
    if ((flush_of_new || entry.rfind("flush ", 0) != 0) && (steps.empty() || steps.back() != entry))
      steps.push_back(entry);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "flush VORDDANE.$$$", "rename VORDDANE.TVF VORDDANE.BAK",
                       "rename VORDDANE.$$$ VORDDANE.TVF", "sync folder of VORDDANE.TVF"}));

  Send(browser, cmDeleteRecord);  // Yes
  FailingOps failing;
  failing.sync_fails = "VORDDANE.TVF";
  SetFileOps(&failing);
  Send(browser, cmSaveDatabase);
  SetFileOps(nullptr);
  EXPECT_TRUE(app->Saw("Cannot write file. Data not saved."));
  ASSERT_TRUE(OnDesktop(browser));
  EXPECT_TRUE(browser->Modified);
  EXPECT_NE(browser->DataFile, nullptr);
  Send(browser, cmSaveDatabase);
  EXPECT_FALSE(browser->Modified);
  EXPECT_EQ(int(RecordsIn("VordDane.TVF").size()), count - 1);
}

TEST_F(Browser, FailedReopenClosesTheFormsThenTheBrowser) {
  Start(Repeat("Enter", 3));
  TRecordForm* form = EditRecord(0);
  ASSERT_NE(form, nullptr);
  Send(browser, cmDeleteRecord);  // refused while edited: one box
  browser->List->FocusItem(5);
  Send(browser, cmDeleteRecord);  // Yes
  const int count = browser->Records->Count;
  FailingOps ops;
  ops.reopen_fails = true;
  SetFileOps(&ops);
  Send(browser, cmSaveDatabase);  // the box, then the browser goes once the event is done
  SetFileOps(nullptr);
  EXPECT_TRUE(app->Saw("Cannot re-open original"));
  EXPECT_FALSE(OnDesktop(browser));
  EXPECT_TRUE(Forms().empty());
  // The saved file is in place, the old one is the backup.
  EXPECT_EQ(int(RecordsIn("VordDane.TVF").size()), count);
  EXPECT_TRUE(DosFile("VORDDANE.BAK") == original);
}

TEST(Database, FileExistsAndBlocksEqual) {
  {
    ScratchFolder scratch;
    WriteFile("VordDane.TVF", "x");
    fs::create_directory("SUB.DIR");
    EXPECT_TRUE(FileExists("VordDane.TVF"));
    EXPECT_TRUE(FileExists("vorddane.tvf"));
    EXPECT_FALSE(FileExists("Other.TVF"));
    EXPECT_FALSE(FileExists("SUB.DIR"));  // folders are not normal files
  }

  const uint8_t a[3] = {1, 2, 3}, b[3] = {1, 2, 4};
  EXPECT_TRUE(BlocksEqual(a, b, 0));
  EXPECT_TRUE(BlocksEqual(a, b, 2));
  EXPECT_FALSE(BlocksEqual(a, b, 3));
}
