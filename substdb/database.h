// The substance database: the resource file with the record form
// ("FormDialog") and the sorted records ("FormData"), the modeless browser
// that lists, chooses, edits, adds, deletes and saves records, its key list
// and the record form.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/rtl.h"
#include "platform/tv/tv.h"
#include "substdb/celldata.h"
#include "substdb/records.h"

// Buttons of the browser and the form.
inline constexpr Word cmSaveDatabase = 3001;
inline constexpr Word cmEditRecord = 3002;
inline constexpr Word cmAddRecord = 3003;
inline constexpr Word cmSaveRecord = 3004;
inline constexpr Word cmDeleteRecord = 3005;
inline constexpr Word cmChooseRecord = 3006;
// Broadcasts; the view that answers clears the event, so Message gives it.
inline constexpr Word cmFrontForm = 3050;          // InfoPtr browser: its front-most form
inline constexpr Word cmWhoEditsRecord = 3052;     // InfoPtr record: the form editing it
inline constexpr Word cmMayCloseBrowser = 3053;    // InfoPtr browser: a form refusing to close
inline constexpr Word cmCloseBrowserForms = 3054;  // InfoPtr browser: its forms free themselves
inline constexpr Word cmAnyBrowser = 3055;         // every browser
inline constexpr Word cmBrowserOfFile = 3056;      // InfoPtr file name (PString): its browser

inline constexpr Word otRecordForm = 10070;
// The size of a database record: one TCellData.
inline constexpr Word kRecordSize = sizeof(TCellData);
// Keys of the two objects in the file.
inline constexpr const char* kFormKey = "FormDialog";
inline constexpr const char* kRecordsKey = "FormData";

class TDatabaseBrowser;

// The key list: the key of every record.
class TRecordListBox : public TSortedListBox {
 public:
  using TSortedListBox::TSortedListBox;
  std::string GetText(int item, int max_len) override;
};

// The form that edits one record (nil EditedRecord: a new record).
class TRecordForm : public TDialog {
 public:
  TDatabaseBrowser* Browser = nullptr;  // non-owning
  void* EditedRecord = nullptr;         // non-owning: a record of the browser's collection
  Integer KeyWidth = 0;                 // stored: the width of the browser's key list

  TRecordForm(const TRect& bounds, std::string_view title) : TDialog(bounds, title) {}
  explicit TRecordForm(TStreamLoad tag) : TDialog(tag) {}

  void Load(TStream& s) override;
  void Store(TStream& s) override;
  // The form's data differ from EditedRecord (or from zeros for a new record).
  virtual bool Changed();
  void HandleEvent(TEvent& event) override;
  // cmClose and cmQuit ask about changes; other commands ask the controls.
  bool Valid(Word command) override;
};
using PRecordForm = TRecordForm*;

class TDatabaseBrowser : public TDialog {
 public:
  TRecordCollection* Records = nullptr;  // owned
  PString FileName = nullptr;            // owned: the expanded file name
  TResourceFile* DataFile = nullptr;     // owned: the open database
  bool Loaded = false;                   // construction succeeded
  TRecordListBox* List = nullptr;        // non-owning: the sub-view
  bool Modified = false;                 // records changed since the last save

  explicit TDatabaseBrowser(std::string_view a_file_name);
  void Done() override;
  void HandleEvent(TEvent& event) override;
  bool Valid(Word command) override;
  void Close() override;

  // A buffered stream (1024 bytes) on the name in mode and a resource file
  // on it; false (f nil) when the stream fails.
  static bool OpenDataFile(std::string_view a_name, TResourceFile*& f, Word mode);
  // Writes the records through name.$$$ and keeps the old file as name.BAK.
  bool SaveDatabase();
  // The browser's side of a form's save: the form's record replaces its
  // EditedRecord (or is added).
  bool SaveRecord(TRecordForm* f);
  void PlaceForm(TRecordForm* f);

 private:
  TRecordForm* EditingForm();
  void* FocusedRecord();
  void OpenForm(bool new_record);
  void ChooseRecord();
  void DeleteRecord();
  // Closes the forms and frees the browser (destroyed once the event is done).
  void FreeWithForms();
};
using PDatabaseBrowser = TDatabaseBrowser*;

// The record form of a database file; nil when it is missing, damaged or
// its data are not one record.
TRecordForm* ReadRecordForm(TResourceFile& file);
// The records of a database file; nil when they are missing, damaged or
// not records of kRecordSize bytes with string keys. Records with a lattice
// type above 6 or an atom count above 12 are clamped to 6 and 12; fixed
// gives how many were.
TRecordCollection* ReadRecords(TResourceFile& file, int& fixed);

// A normal file of that name (cut to 79 characters) exists.
bool FileExists(std::string_view name);
// Byte-wise equality (true for size 0).
bool BlocksEqual(const void* a, const void* b, Word size);

// Registers 10070.
void RegisterRecordForm();
// Registers every stream type a database file holds: the framework's objects,
// views and dialogs, the record collection, the record form and the input lines.
void RegisterDatabaseTypes();
