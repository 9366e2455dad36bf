/*
 * Checks the committed substance database from three sides: the tool rebuilds it byte for byte,
 * its loaded objects store back to the same bytes, and its contents make sense to the program.
 * Most checks go through Database, which opens the file and loads form and records, leaving null
 * pointers on failure for the tests to assert on. The last test also runs each record through the
 * program's global cell state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "substdb/database.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tools/db/mkdatabase.h"
#include "workbench/engine/current.h"

namespace {

// The committed database, opened through the program's own code.
struct Database {
  TResourceFile* file = nullptr;
  TRecordForm* form = nullptr;
  TRecordCollection* records = nullptr;
  // Starts at -1 so that the 0 expected later can only come from ReadRecords.
  int fixed = -1;
  Database() {
    RegisterDatabaseTypes();
    // On failure form and records stay null, and the destructor copes with that.
    if (!TDatabaseBrowser::OpenDataFile(VORD_DATABASE_FILE, file, stOpenRead)) return;
    form = ReadRecordForm(*file);
    records = ReadRecords(*file, fixed);
  }
  ~Database() {
    delete form;
    if (records) records->Free();
    if (file) file->Free();
  }
};

}  // namespace

TEST(SubstanceDatabase, ToolReproducesTheCommittedFile) {
  const ScratchFolder dir(EnterFolder::No);
  const std::string out = (dir / "VordDane.TVF").string();
  std::string error;
  ASSERT_TRUE(WriteSubstanceDatabase(ReadFile(VORD_SUBSTANCES_FILE), out, error)) << error;
  const std::string committed = ReadFile(VORD_DATABASE_FILE);
  // ReadFile gives an empty string for a missing file, so without this check two missing files
  // would compare equal.
  EXPECT_FALSE(committed.empty());
  // Compared inside EXPECT_TRUE, so a mismatch prints the hint below and not two binary files.
  EXPECT_TRUE(ReadFile(out) == committed)
      << "data/VordDane.TVF is stale: build the target `database`";
}

// Loading and storing must be exact inverses: a field that is dropped or changed on either way
// shows up as a byte difference.
TEST(SubstanceDatabase, LoadedObjectsStoreToTheSameFile) {
  Database db;
  ASSERT_NE(db.form, nullptr);
  ASSERT_NE(db.records, nullptr);
  const ScratchFolder dir(EnterFolder::No);
  const std::string out = (dir / "VordDane.TVF").string();
  TResourceFile* file = nullptr;
  ASSERT_TRUE(TDatabaseBrowser::OpenDataFile(out, file, stCreate));
  file->Put(db.form, kFormKey);
  file->Put(db.records, kRecordsKey);
  // The file object is released before its bytes are read back, so that nothing is still waiting
  // to be written.
  file->Free();
  EXPECT_TRUE(ReadFile(out) == ReadFile(VORD_DATABASE_FILE));
}

TEST(SubstanceDatabase, FileHoldsTheFormAndSortedRecords) {
  Database db;
  ASSERT_NE(db.file, nullptr);
  const std::string bytes = ReadFile(VORD_DATABASE_FILE);
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(0, 4), "FBPR");
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "FBBL");
  ASSERT_EQ(db.file->Count(), 2);
  // Keys come back in sorted order, not in the order of the Put calls: the form is stored first,
  // yet "FormData" precedes "FormDialog".
  EXPECT_EQ(db.file->KeyAt(0), "FormData");
  EXPECT_EQ(db.file->KeyAt(1), "FormDialog");

  ASSERT_NE(db.form, nullptr);
  EXPECT_EQ(db.form->DataSize(), kRecordSize);
  // The key list shows the longest name whole (after the list's blank).
  size_t longest = 0;
  for (int i = 0; i < db.records->Count; ++i)
    longest = std::max<size_t>(longest, static_cast<const uint8_t*>(db.records->At(i))[0]);
  // Holds as long as the longest name has at least 11 characters, since the tool never goes below
  // a width of 12.
  EXPECT_EQ(db.form->KeyWidth, int(longest) + 1);
  // A new record starts empty (all zeros), and the name may not stay empty.
  std::vector<uint8_t> data(kRecordSize, 0xFF);
  // The buffer was filled with 0xFF, so a byte that GetData leaves untouched fails the comparison
  // with zeros.
  db.form->GetData(data.data());
  EXPECT_EQ(data, std::vector<uint8_t>(kRecordSize, 0));
  int required = 0, saves = 0;
  for (TView* v : db.form->SubViews()) {
    if (dynamic_cast<TRequiredInputLine*>(v)) ++required;
    if (auto* b = dynamic_cast<TButton*>(v); b && b->Command == cmSaveRecord) ++saves;
  }
  EXPECT_EQ(required, 1);
  EXPECT_EQ(saves, 1);

  ASSERT_NE(db.records, nullptr);
  EXPECT_EQ(db.fixed, 0);
  EXPECT_EQ(db.records->ItemSize, kRecordSize);
  EXPECT_EQ(db.records->KeyType, ktString);
  EXPECT_FALSE(db.records->Duplicates);
  ASSERT_GE(db.records->Count, 25);
  // Each neighbour must compare strictly lower, which proves both the order and the absence of
  // equal keys.
  for (int i = 1; i < db.records->Count; ++i)
    EXPECT_LT(db.records->Compare(db.records->At(i - 1), db.records->At(i)), 0) << i;
}

TEST(SubstanceDatabase, EveryRecordIsAUsableCrystal) {
  Database db;
  ASSERT_NE(db.records, nullptr);
  std::set<int> systems;
  std::set<std::string> symbols;
  for (int i = 0; i < db.records->Count; ++i) {
    uint8_t bytes[kRecordSize];
    std::memcpy(bytes, db.records->At(i), kRecordSize);
    // Fills the global CellData, which ApplyCellDefinition reads further down; each pass
    // overwrites the record before.
    CellDataFromBytes(bytes, CellData);
    const std::string name = CellData.Name.str();
    SCOPED_TRACE(name);
    // Names have the form "symbol - description"; the part before the first dash with blanks
    // around it, such as "NaCl", goes into the set of symbols.
    const size_t dash = name.find(" - ");
    ASSERT_NE(dash, std::string::npos);
    symbols.insert(name.substr(0, dash));
    EXPECT_FALSE(CellData.SpaceGroup.empty());
    EXPECT_LE(int(CellData.LatticeType), 6);

    int count = 0, code = 0;
    // Val reports 0 in code when the whole text is a number.
    Val(CellData.AtomCount.view(), count, code);
    ASSERT_EQ(code, 0);
    ASSERT_GE(count, 1);
    ASSERT_LE(count, 12);
    for (int a = 0; a < 12; ++a) {
      const TAtomText& atom = CellData.Atoms[a];
      if (a < count) {
        EXPECT_GT(FindElement(atom.Symbol.view()), 0) << atom.Symbol.str();
        for (const String<5>* t : {&atom.X, &atom.Y, &atom.Z}) {
          double x = 0;
          Val(t->view(), x, code);
          EXPECT_EQ(code, 0) << t->str();
          // Coordinates are fractions of the cell edge: 0 passes, but 1 fails because it is the
          // same site as 0 in the next cell.
          EXPECT_TRUE(x >= 0 && x < 1) << t->str();
        }
      } else {
        // Slots past the count must be blank, so no atom is left out of the count.
        EXPECT_TRUE(atom.Symbol.empty() && atom.X.empty() && atom.Y.empty() && atom.Z.empty());
      }
    }
    // Builds the crystal from CellData and leaves its result in the globals checked next.
    ApplyCellDefinition();
    EXPECT_TRUE(CellValid);
    EXPECT_EQ(MotifCount, count);
    systems.insert(CrystalSystem);
  }
  // Together the records must cover every crystal system in the range, not just be valid one by
  // one.
  for (int s = csTriclinic; s <= csCubic; ++s)
    EXPECT_TRUE(systems.count(s)) << "crystal system " << s;
  for (const char* s : {"Cu",
                        "Al",
                        "Ni",
                        "Fe",
                        "W",
                        "Mo",
                        "Mg",
                        "Zn",
                        "Ti",
                        "C",
                        "Si",
                        "Ge",
                        "NaCl",
                        "CsCl",
                        "ZnS",
                        "CaF\xa0",
                        "TiO\xa0",
                        "Al\xa0O\xa1",
                        "CaTiO\xa1",
                        "Cu\xa1"
                        "Au"})
    EXPECT_TRUE(symbols.count(s)) << s;
}
