/*
 * Parses the substance source, packs each substance through TCellData into a fixed-size record,
 * collects the records by key and stores them with the record form in a resource file. The stream
 * types are registered before anything is stored. The form is built after the records because its
 * key width depends on the longest name.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "substdb/cellform.h"
#include "substdb/database.h"
#include "tools/db/mkdatabase.h"
#include "tools/mktables.h"

namespace {

TCellData ToCellData(const mktables::TSubstance& s) {
  TCellData cell;
  cell.Name = s.name;
  cell.SpaceGroup = s.space_group;
  cell.StructureType = s.structure_type;
  String<5>* params[6] = {&cell.A, &cell.B, &cell.C, &cell.Alpha, &cell.Beta, &cell.Gamma};
  for (int i = 0; i < 6; ++i) *params[i] = s.cell[i];
  cell.LatticeType = uint16_t(s.lattice_type);
  cell.AtomCount = std::to_string(s.atoms.size());
  for (size_t i = 0; i < s.atoms.size() && i < 12; ++i) {
    cell.Atoms[i].Symbol = s.atoms[i].symbol;
    cell.Atoms[i].X = s.atoms[i].x;
    cell.Atoms[i].Y = s.atoms[i].y;
    cell.Atoms[i].Z = s.atoms[i].z;
  }
  return cell;
}

}  // namespace

TRecordForm* NewSubstanceRecordForm(int key_width) {
  auto* form = new TRecordForm(TRect(0, 0, 68, 19), "Dane substancji");
  InsertCellControls(form, true);
  form->Insert(new TButton(TRect(7, 16, 19, 18), "~Z~apisz", cmSaveRecord, bfDefault));
  form->Insert(new TButton(TRect(23, 16, 33, 18), "~O~drzu\x90", cmCancel, bfNormal));
  SelectFirstControl(form);
  form->KeyWidth = Integer(key_width);
  return form;
}

bool WriteSubstanceDatabase(std::string_view source, const std::string& path, std::string& error) {
  std::vector<mktables::TSubstance> substances;
  if (!mktables::ParseSubstances(source, substances, error)) return false;
  RegisterDatabaseTypes();

  // 12 is the least width; a name of 20 characters raises it to 21.
  int key_width = 12;
  auto* records = new TRecordCollection(int(substances.size()), 8, kRecordSize, ktString);
  for (const auto& s : substances) {
    // The list draws a blank before each key.
    key_width = std::max(key_width, int(s.name.size()) + 1);
    uint8_t bytes[kRecordSize];
    CellDataToBytes(ToCellData(s), bytes);
    void* block = HeapAlloc(kRecordSize);
    std::memcpy(block, bytes, kRecordSize);
    const int before = records->Count;
    records->Insert(block);
    // An unchanged count means Insert turned the key down as a duplicate. The block is then not in
    // the collection, so it is freed on its own before the collection goes.
    if (records->Count == before) {
      HeapFree(block);
      records->Free();
      error =
          "line " + std::to_string(s.line) + ": the key equals another one without regard to case";
      return false;
    }
  }
  TRecordForm* form = NewSubstanceRecordForm(key_width);

  TResourceFile* file = nullptr;
  bool ok = TDatabaseBrowser::OpenDataFile(path, file, stCreate);
  if (ok) {
    file->Put(form, kFormKey);
    file->Put(records, kRecordsKey);
    file->Flush();
    // Read after Flush, so that errors of the last writes count, and before Free, which gives up
    // the file object.
    ok = file->Stream->Status == stOk;
    file->Free();
  }
  form->Free();
  records->Free();
  if (!ok) error = "cannot write " + path;
  return ok;
}
