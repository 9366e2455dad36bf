/*
 * Keeps a database of crystal records in a resource file and lets the user browse, edit and save
 * them. The browser owns the open file and the record collection; a form holds only pointers to
 * its browser and to the record it edits, and they find each other through desktop broadcasts. A
 * form's save replaces the record in memory and marks the browser modified, and SaveDatabase then
 * writes a new file and swaps it in by renames. Since forms point into the collection, they must
 * be gone before the browser frees it. Records read from a file or taken from a form are clamped
 * before use, as their length bytes decide how far a text is read.
 */
#include "substdb/database.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/rtl/dos.h"
#include "substdb/cellform.h"

namespace {

constexpr int kMaxNameLength = 79;
// Offsets in a record (TCellData).
constexpr size_t kLatticeTypeOffset = offsetof(TCellData, LatticeType);
constexpr size_t kAtomCountOffset = offsetof(TCellData, AtomCount);
constexpr Word kMaxLatticeType = 6;
constexpr int kMaxAtoms = 12;
// The key list is at least this wide, and at most as wide as leaves room for
// the buttons on the screen.
constexpr int kMinKeyWidth = 12;
constexpr int kMaxKeyWidth = 60;

// The result is a view into the caller's text and lasts only as long as that text.
std::string_view Cut(std::string_view s) { return s.substr(0, kMaxNameLength); }

uint16_t Warn(std::string_view text, uint16_t buttons) {
  return MessageBox(text, nullptr, mfWarning | buttons);
}
void Fail(std::string_view text) { MessageBox(text, nullptr, mfError | mfOKButton); }

// The texts of a record: offset of the length byte and the width.
struct TextField {
  size_t offset;
  uint8_t width;
};

// Must match the String widths in TCellData. LatticeType is absent because it is a number, not a
// text. The Y text of Atoms[1], for example, has its length byte at 92 + 21 + 9 = 122.
std::vector<TextField> RecordTextFields() {
  std::vector<TextField> fields = {
      {offsetof(TCellData, Name), 34},
      {offsetof(TCellData, SpaceGroup), 7},
      {offsetof(TCellData, StructureType), 7},
      {offsetof(TCellData, A), 5},
      {offsetof(TCellData, B), 5},
      {offsetof(TCellData, C), 5},
      {offsetof(TCellData, Alpha), 5},
      {offsetof(TCellData, Beta), 5},
      {offsetof(TCellData, Gamma), 5},
      {offsetof(TCellData, AtomCount), 2},
  };
  for (size_t i = 0; i < 12; ++i) {
    const size_t atom = offsetof(TCellData, Atoms) + i * sizeof(TAtomText);
    fields.push_back({atom + offsetof(TAtomText, Symbol), 2});
    fields.push_back({atom + offsetof(TAtomText, X), 5});
    fields.push_back({atom + offsetof(TAtomText, Y), 5});
    fields.push_back({atom + offsetof(TAtomText, Z), 5});
  }
  return fields;
}

// Clamps the text lengths, the lattice type and the atom count of a record
// (a text longer than its field would be read past the record); true when
// it did.
bool ClampRecord(uint8_t* rec) {
  static const std::vector<TextField> kTextFields = RecordTextFields();
  bool fixed = false;
  for (const TextField& f : kTextFields)
    if (rec[f.offset] > f.width) {
      // Only the length byte changes: a 5-wide text claiming 200 characters keeps its first 5.
      rec[f.offset] = f.width;
      fixed = true;
    }
  Word lattice = Word(rec[kLatticeTypeOffset] | (rec[kLatticeTypeOffset + 1] << 8));
  if (lattice > kMaxLatticeType) {
    rec[kLatticeTypeOffset] = uint8_t(kMaxLatticeType);
    rec[kLatticeTypeOffset + 1] = 0;
    fixed = true;
  }
  // Comes after the text loop, which has limited this length byte to 2, so the view stays inside
  // the field. A count of 15 becomes 12; a text that is no number is left as it is.
  auto* count = reinterpret_cast<String<2>*>(rec + kAtomCountOffset);
  int n = 0, code = 0;
  Val(count->view(), n, code);
  if (code == 0 && n > kMaxAtoms) {
    *count = "12";
    fixed = true;
  }
  return fixed;
}

}  // namespace

// --- Loading ---

TRecordForm* ReadRecordForm(TResourceFile& file) {
  // Each call builds a fresh form that the caller must free or insert. The size check lets SetData
  // and GetData work on exactly one record, and the Reset on failure clears the stream's error so
  // that later reads are not blocked by it.
  TObject* obj = file.Get(kFormKey);
  auto* form = dynamic_cast<TRecordForm*>(obj);
  if (!form || form->DataSize() != kRecordSize) {
    if (obj) obj->Free();
    if (file.Stream) file.Stream->Reset();
    return nullptr;
  }
  return form;
}

TRecordCollection* ReadRecords(TResourceFile& file, int& fixed) {
  fixed = 0;
  TObject* obj = file.Get(kRecordsKey);
  auto* records = dynamic_cast<TRecordCollection*>(obj);
  if (!records || records->ItemSize != kRecordSize || records->KeyType != ktString) {
    if (obj) obj->Free();
    if (file.Stream) file.Stream->Reset();
    return nullptr;
  }
  // Counts records, not corrections: one with two long texts and a lattice type of 9 adds 1.
  for (int i = 0; i < records->Count; ++i)
    if (ClampRecord(static_cast<uint8_t*>(records->At(i)))) ++fixed;
  return records;
}

bool FileExists(std::string_view name) {
  SearchRec s;
  FindFirst(Cut(name), 0, s);
  // FindFirst reports through the global DosError, so nothing that sets it may come between the
  // two.
  return DosError == 0;
}

bool BlocksEqual(const void* a, const void* b, Word size) {
  // The size test comes first because memcmp must not be given null pointers, even for zero bytes,
  // and an empty vector may have one.
  return size == 0 || std::memcmp(a, b, size) == 0;
}

// --- TRecordListBox ---

std::string TRecordListBox::GetText(int item, int max_len) {
  auto* records = dynamic_cast<TRecordCollection*>(List);
  // Records that came through ReadRecords have string keys and take the inherited path. The rest
  // of the method serves number keys, held in the first four bytes of the item.
  if (!records || records->KeyType != ktLongInt) return TSortedListBox::GetText(item, max_len);
  if (item < 0 || item >= records->Count || records->ItemSize < 4) return {};
  int32_t key = 0;
  // Copied rather than read through a cast, so the item needs no particular alignment.
  std::memcpy(&key, records->At(item), 4);
  std::string s = StrInt(key, max_len - 3);
  if (max_len >= 0 && int(s.size()) > max_len) s.resize(size_t(max_len));
  return s;
}

// --- TRecordForm ---

void TRecordForm::Load(TStream& s) {
  TDialog::Load(s);
  // KeyWidth follows the dialog's own data in the stream; Store must write it in the same place.
  KeyWidth = s.ReadInteger();
}

void TRecordForm::Store(TStream& s) {
  TDialog::Store(s);
  s.WriteInteger(KeyWidth);
}

bool TRecordForm::Changed() {
  const Word size = DataSize();
  // Both blocks start as zeros, so an untouched form for a new record counts as unchanged.
  std::vector<uint8_t> data(size), original(size, 0);
  GetData(data.data());
  if (EditedRecord) std::memcpy(original.data(), EditedRecord, size);
  return !BlocksEqual(data.data(), original.data(), size);
}

void TRecordForm::HandleEvent(TEvent& event) {
  if ((event.What == evKeyDown && event.KeyCode == kbEsc) ||
      (event.What == evCommand && event.Command == cmCancel)) {
    // Escape and cancel drop the edits without a question; the question belongs to Valid, which
    // closing goes through.
    ClearEvent(event);
    Free();
    return;
  }
  if (event.What == evCommand && event.Command == cmSaveRecord) {
    ClearEvent(event);
    // An unchanged form just closes, so an empty new record is never added. A refused save keeps
    // the form open with its data.
    if (Changed() && !(Browser && Browser->SaveRecord(this))) return;
    Free();
    return;
  }
  TDialog::HandleEvent(event);
  if (event.What != evBroadcast) return;
  switch (event.Command) {
    case cmWhoEditsRecord:
      // A form for a new record has no EditedRecord and does not answer, so several such forms can
      // be open at once.
      if (EditedRecord && event.InfoPtr == EditedRecord) ClearEvent(event);
      break;
    case cmFrontForm:
      if (Browser && event.InfoPtr == Browser) ClearEvent(event);
      break;
    case cmMayCloseBrowser:
      // Valid may ask the user and even save here. An event left uncleared means consent and
      // passes on to the browser's other forms.
      if (Browser && event.InfoPtr == Browser && !Valid(cmClose)) ClearEvent(event);
      break;
    case cmCloseBrowserForms:
      if (Browser && event.InfoPtr == Browser) Free();
      break;
    default:
      break;
  }
}

bool TRecordForm::Valid(Word command) {
  // On quit the browser asks its forms (cmMayCloseBrowser), as on close.
  if (command == cmQuit && Browser) return true;
  if (command != cmClose && command != cmQuit) return TDialog::Valid(command);
  if (!Changed()) return true;
  // Brings the form forward so that the user sees which data the question is about.
  Select();
  switch (Warn("Dane zosta\x8fy zmodyfikowane. Zapisa\x90?",
               mfYesButton | mfNoButton | mfCancelButton)) {
    case cmYes:
      // SaveRecord calls back into Valid with cmSaveRecord, which goes to the controls above and
      // does not ask again. Afterwards EditedRecord is the new record.
      if (!Browser || !Browser->SaveRecord(this)) return false;
      return TDialog::Valid(command);
    case cmNo:
      return true;
    default:
      return false;
  }
}

// --- TDatabaseBrowser ---

TDatabaseBrowser::TDatabaseBrowser(std::string_view a_file_name)
    : TDialog(TRect(2, 2, 32, 15), "") {
  const std::string full = FExpand(Cut(a_file_name));
  DirStr dir;
  NameStr name;
  ExtStr ext;
  FSplit(full, dir, name, ext);
  Title = name.str();
  // The file's own name keeps the case it was given, so that files written
  // when saving (the new database, the .BAK) are not renamed on the host.
  DirStr given_dir;
  NameStr given_name;
  ExtStr given_ext;
  FSplit(Cut(a_file_name), given_dir, given_name, given_ext);
  FileName = NewStr(dir + given_name.str() + given_ext.str());

  // This and the later early returns leave Loaded false, which makes Valid(cmValid) refuse the
  // browser; Done frees whatever was opened by then.
  if (!OpenDataFile(FileName ? FileName->view() : "", DataFile, stOpen)) return;

  TRecordForm* form = ReadRecordForm(*DataFile);
  if (!form) {
    Fail("Error accessing file data.");
    return;
  }
  // The dialog is 18 columns wider than the key list. The initial 30 columns suit width 12; a
  // KeyWidth of 20 grows it to 38, and one of 75 is cut to 60, giving 78.
  int w = kMinKeyWidth;
  if (form->KeyWidth > kMinKeyWidth) {
    w = std::min<int>(form->KeyWidth, kMaxKeyWidth);
    GrowTo(w + 18, 13);
  }
  MoveTo(Desktop ? Desktop->Size.X - Size.X : 0, 1);
  // This form was read only for its KeyWidth; OpenForm reads another for each editing window.
  form->Free();

  int fixed = 0;
  Records = ReadRecords(*DataFile, fixed);
  if (!Records) return;
  if (fixed > 0)
    MessageBox(
        "Some records had a lattice type above 6, more than 12 atoms or too long a text; they were "
        "corrected.",
        nullptr, mfWarning | mfOKButton);

  auto* bar = new TScrollBar(TRect(w + 2, 3, w + 3, 11));
  Insert(bar);
  List = new TRecordListBox(TRect(2, 3, w + 2, 11), 1, bar);
  List->NewList(Records);
  Insert(List);
  Insert(new TLabel(TRect(2, 2, 21, 3), "~S~ubstancje w bazie", List));
  struct ButtonDef {
    const char* title;
    Word command;
    uint8_t flags;
  };
  static constexpr ButtonDef kButtons[] = {
      {"~W~ybierz", cmChooseRecord, bfDefault}, {"~P~opraw", cmEditRecord, bfNormal},
      {"~D~odaj", cmAddRecord, bfNormal},       {"~U~su\x92", cmDeleteRecord, bfNormal},
      {"~Z~apisz", cmSaveDatabase, bfNormal},
  };
  int y = 2;
  for (const ButtonDef& b : kButtons) {
    Insert(new TButton(TRect(w + 4, y, w + 16, y + 2), b.title, b.command, b.flags));
    y += 2;
  }
  SelectFirstControl(this);
  Loaded = true;
}

void TDatabaseBrowser::Done() {
  // The list box is a sub-view and outlives the collection until TDialog::Done, so it must let go
  // of the pointer first.
  if (List) List->List = nullptr;
  if (Records) Records->Free();
  Records = nullptr;
  if (DataFile) DataFile->Free();
  DataFile = nullptr;
  DisposeStr(FileName);
  FileName = nullptr;
  TDialog::Done();
}

bool TDatabaseBrowser::OpenDataFile(std::string_view a_name, TResourceFile*& f, Word mode) {
  f = nullptr;
  auto* stream = new (std::nothrow) TBufStream(std::string(Cut(a_name)), mode, 1024);
  if (!stream) return false;
  auto* file = new (std::nothrow) TResourceFile(stream);
  if (!file) {
    stream->Free();
    return false;
  }
  // The resource file owns the stream from its construction on, so freeing the file is enough
  // here. Opening errors show only in the stream's status, not in the result of new.
  if (stream->Status != stOk) {
    file->Free();
    return false;
  }
  f = file;
  return true;
}

void* TDatabaseBrowser::FocusedRecord() {
  if (!Records || !List || Records->Count == 0) return nullptr;
  const int i = List->Focused;
  if (i < 0 || i >= Records->Count) return nullptr;
  return Records->At(i);
}

TRecordForm* TDatabaseBrowser::EditingForm() {
  void* rec = FocusedRecord();
  if (!rec || !Desktop) return nullptr;
  // Message gives null when no form clears the broadcast, and the cast keeps that null.
  return dynamic_cast<TRecordForm*>(
      static_cast<TView*>(Message(Desktop, evBroadcast, cmWhoEditsRecord, rec)));
}

void TDatabaseBrowser::HandleEvent(TEvent& event) {
  // Rewritten before TDialog sees it, since TDialog would turn Escape into cmCancel.
  if (event.What == evKeyDown && event.KeyCode == kbEsc) {
    // Closes as the close box does.
    event.What = evCommand;
    event.Command = cmClose;
    event.InfoPtr = this;
  }
  TDialog::HandleEvent(event);
  switch (event.What) {
    case evCommand:
      switch (event.Command) {
        case cmChooseRecord:
          ChooseRecord();
          break;
        case cmEditRecord:
          OpenForm(false);
          break;
        case cmAddRecord:
          OpenForm(true);
          break;
        case cmDeleteRecord:
          DeleteRecord();
          break;
        case cmSaveDatabase:
          if (Modified) SaveDatabase();
          break;
        default:
          // Leaves commands that are not the browser's uncleared for other views.
          return;
      }
      ClearEvent(event);
      break;
    case evKeyDown:
      if (event.KeyCode == kbIns) {
        OpenForm(true);
        ClearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.Command) {
        case cmListItemSelected:
          OpenForm(false);
          break;
        case cmAnyBrowser:
          ClearEvent(event);
          break;
        case cmBrowserOfFile:
          // Compares the texts, not the pointers, and with case. The name asked for must therefore
          // have the form the constructor builds: expanded folder, then name and extension as
          // given.
          if (event.InfoPtr && FileName &&
              static_cast<PString>(event.InfoPtr)->view() == FileName->view())
            ClearEvent(event);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TDatabaseBrowser::OpenForm(bool new_record) {
  if (!new_record) {
    if (!FocusedRecord()) return;
    // A record has at most one form. A second could save over the first and leave it pointing at a
    // freed record.
    if (TRecordForm* editing = EditingForm()) {
      editing->Select();
      return;
    }
  }
  TRecordForm* f = DataFile ? ReadRecordForm(*DataFile) : nullptr;
  if (!f) {
    Fail("Error opening form.");
    return;
  }
  f->Browser = this;
  if (!new_record) {
    f->EditedRecord = FocusedRecord();
    f->SetData(f->EditedRecord);
  }
  if (!Application || !Application->ValidView(f)) return;
  PlaceForm(f);
  if (!Desktop) {
    f->Free();
    return;
  }
  if (new_record) {
    Desktop->Insert(f);
  } else {
    // Directly behind the browser.
    const auto& views = Desktop->SubViews();
    // Stays null when no view follows the browser in the desktop's list.
    TView* behind = nullptr;
    for (size_t i = 0; i + 1 < views.size(); ++i)
      if (views[i] == this) behind = views[i + 1];
    Desktop->InsertBefore(f, behind);
  }
}

void TDatabaseBrowser::ChooseRecord() {
  void* rec = FocusedRecord();
  if (!rec) return;
  uint8_t bytes[kRecordSize];
  // Copied out before Close, which may free the collection the record lies in. If the user then
  // cancels the closing, the chosen crystal stays current.
  std::memcpy(bytes, rec, kRecordSize);
  CellDataFromBytes(bytes, CellData);
  Close();
}

void TDatabaseBrowser::DeleteRecord() {
  if (!FocusedRecord()) return;
  // An open form points at the record and would be left with freed memory.
  if (TRecordForm* editing = EditingForm()) {
    editing->Select();
    Warn("Data is already being edited. Close form before deleting.", mfOKButton);
    return;
  }
  if (Warn("Are you sure you want to delete this item?",
           mfYesButton | mfNoButton | mfCancelButton) != cmYes)
    return;
  Records->AtFree(List->Focused);
  // The range must shrink before the redraw, or the list would ask for an item past the end.
  List->SetRange(Records->Count);
  List->DrawView();
  Modified = true;
}

bool TDatabaseBrowser::SaveRecord(TRecordForm* f) {
  if (!f->Valid(cmSaveRecord)) return false;
  if (!Records || f->DataSize() != Records->ItemSize) return false;
  void* block = MemAlloc(Records->ItemSize);
  if (!block) {
    if (Application) Application->OutOfMemory();
    return false;
  }
  // Cleared so that bytes no control writes are stored as zeros.
  std::memset(block, 0, Records->ItemSize);
  f->GetData(block);
  // A damaged form may put any byte where a text's length stands.
  ClampRecord(static_cast<uint8_t*>(block));
  uint8_t bytes[kRecordSize];
  std::memcpy(bytes, block, kRecordSize);
  CellDataFromBytes(bytes, CellData);

  // Finding the key is no conflict if it belongs to the record being edited, so a record can be
  // saved under its old name. Renaming it to another record's key is refused, and so is a new
  // record with an existing key.
  int at = 0;
  if (!Records->Duplicates && Records->Search(Records->KeyOf(block), at) &&
      Records->At(at) != f->EditedRecord) {
    HeapFree(block);
    Fail(
        "Duplicate keys are not allowed in this database.  Delete duplicate record before saving "
        "this form.");
    return false;
  }
  // The old record leaves the collection, and is freed only once the new one is in.
  void* old = f->EditedRecord;
  const int old_index = old ? Records->IndexOf(old) : -1;
  // AtDelete takes the item out without freeing it. It must leave before the insert, because a
  // collection without duplicates would ignore a new record with the same key.
  if (old_index >= 0) Records->AtDelete(old_index);
  Records->Status = 0;
  Records->Insert(block);
  // Status shows a failed growth of the collection; the IndexOf test also catches an insert that
  // was skipped without an error.
  if (Records->Status != 0 || Records->IndexOf(block) < 0) {
    if (old_index >= 0) {
      Records->Status = 0;
      // The other records have not moved, so the old index still puts it in sorted order.
      Records->AtInsert(old_index, old);
    }
    Records->Status = 0;
    HeapFree(block);
    if (Application) Application->OutOfMemory();
    return false;
  }
  if (old_index >= 0) Records->FreeItem(old);
  // Repointed so that the form compares with the saved record from now on and never with the freed
  // one.
  f->EditedRecord = block;
  List->SetRange(Records->Count);
  List->DrawView();
  Modified = true;
  return true;
}

bool TDatabaseBrowser::SaveDatabase() {
  // An emptied collection is saved too: the deletions reach the file.
  if (!Modified || !Records) return true;
  // The form is copied into the new file along with the records, so it must be read while the old
  // file is still open.
  TRecordForm* form = DataFile ? ReadRecordForm(*DataFile) : nullptr;
  if (!form) {
    Fail("Cannot find original file. Data not saved.");
    return false;
  }
  DirStr dir;
  NameStr name;
  ExtStr ext;
  FSplit(FileName->view(), dir, name, ext);
  // For a file CRYSTAL.DAT the new data go to CRYSTAL.$$$ and the old file becomes CRYSTAL.BAK,
  // all in the same folder.
  const std::string base = dir + name.str();
  const std::string file_name = FileName->str();
  const std::string temp_name = base + ".$$$";
  const std::string backup_name = base + ".BAK";

  TResourceFile* new_file = nullptr;
  if (!OpenDataFile(temp_name, new_file, stCreate)) {
    form->Free();
    Fail("Cannot create file. Data not saved.");
    return false;
  }
  new_file->Put(form, kFormKey);
  new_file->Put(Records, kRecordsKey);
  new_file->Flush();
  // Read after Flush, which writes out buffered data and the resource index, and before Free
  // destroys the stream.
  const bool written = new_file->Stream && new_file->Stream->Status == stOk;
  new_file->Free();
  form->Free();
  if (!written) {
    FileOps().Erase(temp_name);
    Fail("Cannot write file. Data not saved.");
    return false;
  }

  DataFile->Free();
  // Cleared so that Done does not free the file a second time if reopening fails.
  DataFile = nullptr;
  // On failure this gives up the browser with its forms, so callers must return at once and leave
  // the members alone.
  auto reopen = [&]() {
    if (OpenDataFile(file_name, DataFile, stOpen)) return true;
    Fail("Cannot re-open original file.");
    FreeWithForms();
    return false;
  };
  bool backup_ok = true;
  // An older backup is removed first to free the name for the rename; with none there, backup_ok
  // simply stays true.
  if (FileExists(backup_name)) backup_ok = FileOps().Erase(backup_name) == 0;
  if (backup_ok) backup_ok = FileOps().Rename(file_name, backup_name) == 0;
  if (!backup_ok) {
    // The database is still in place; the new file goes.
    FileOps().Erase(temp_name);
    Fail("Cannot create .BAK file. Data not saved.");
    reopen();
    return false;
  }
  if (FileOps().Rename(temp_name, file_name) != 0) {
    // The old file comes back under its name.
    const bool restored = FileOps().Rename(backup_name, file_name) == 0;
    // The new file is erased only if the old one is back under its name. Otherwise both .BAK and
    // .$$$ stay on the disk, so neither set of data is lost.
    if (restored) FileOps().Erase(temp_name);
    Fail("Cannot rename new file. Data not saved.");
    if (restored) {
      reopen();
    } else {
      Fail("Cannot re-open original file.");
      FreeWithForms();
    }
    return false;
  }
  // The renames reach the disk too before the save counts as done.
  if (FileOps().SyncFolder(file_name) != 0) {
    Fail("Cannot write file. Data not saved.");
    // Modified stays true on this path, so a later save writes everything again.
    reopen();
    return false;
  }
  if (!reopen()) return false;
  Modified = false;
  return true;
}

bool TDatabaseBrowser::Valid(Word command) {
  bool ok = true;
  if (command == cmValid) {
    ok = Loaded;
    if (!ok) MessageBox("Error opening file (%S).", {FileName}, mfError | mfOKButton);
  } else if (command == cmQuit || command == cmClose) {
    // The forms come first because a form saved on this question sets Modified, which the next
    // test must see. One form refusing is enough to keep the browser open.
    if (Desktop && Message(Desktop, evBroadcast, cmMayCloseBrowser, this)) {
      ok = false;
    } else if (Modified) {
      Select();
      switch (
          Warn("Database has been modified. Save? ", mfYesButton | mfNoButton | mfCancelButton)) {
        case cmYes:
          ok = SaveDatabase();
          break;
        case cmNo:
          // Cleared so that a second Valid call during the same closing does not repeat the
          // question.
          Modified = false;
          break;
        default:
          ok = false;
          break;
      }
    }
  }
  return ok && TDialog::Valid(command);
}

void TDatabaseBrowser::Close() {
  if (Valid(cmClose)) FreeWithForms();
}

void TDatabaseBrowser::FreeWithForms() {
  if (Desktop) {
    Desktop->Lock();
    // Sent before the browser's own Free, while the records the forms point to still exist. The
    // lock holds back redrawing until all of them are gone.
    Message(Desktop, evBroadcast, cmCloseBrowserForms, this);
    Desktop->Unlock();
  }
  Free();
}

void TDatabaseBrowser::PlaceForm(TRecordForm* f) {
  TView* front =
      Desktop ? static_cast<TView*>(Message(Desktop, evBroadcast, cmFrontForm, this)) : nullptr;
  if (front) {
    // Cascades one cell down and right from the browser's front form, so that form's frame stays
    // visible.
    f->MoveTo(front->Origin.X + 1, front->Origin.Y + 1);
  } else if (f->Size.X < Origin.X) {
    f->MoveTo(0, Origin.Y);
  } else {
    f->MoveTo(Origin.X + Size.X + 1, Origin.Y);
  }
  const TRect r = Desktop ? Desktop->GetExtent() : TRect(0, 0, 80, 23);
  // Applies when over half the form would lie past the edge. With a browser at column 42, 38 wide,
  // a 68-wide form would go to column 81; its middle, 115, is beyond 80, so it moves to column 0,
  // row 1.
  if (r.B.X < f->Origin.X + f->Size.X / 2) f->MoveTo(0, 1);
  if (r.B.Y < f->Origin.Y + f->Size.Y / 2) f->MoveTo(f->Origin.X, 1);
}

void RegisterRecordForm() { RegisterType(MakeStreamRec<TRecordForm>(otRecordForm)); }

// Must run before a database is opened, because a stream can only build objects of registered
// types.
void RegisterDatabaseTypes() {
  RegisterObjects();
  RegisterViews();
  RegisterDialogs();
  RegisterRecordCollection();
  RegisterRecordForm();
  RegisterInputFields();
}
