// Loads arbitrary bytes as a database file: the resource file, the record
// form and the records, then uses them as the browser does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "substdb/database.h"

// Takes one input through the whole load path: the bytes become a memory stream, the stream a
// resource file, and the form and the records are read from that. Either read may give null and
// its part is then skipped, so damaged input still ends with 0. What was read is used, the records
// are stored again, and both are freed before the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterDatabaseTypes();
    return true;
  }();
  (void)registered;

  auto* stream = new (std::nothrow) TMemoryStream(std::vector<uint8_t>(data, data + size));
  if (!stream) return 0;
  auto* file = new (std::nothrow) TResourceFile(stream);
  if (!file) {
    stream->Free();
    return 0;
  }
  if (TRecordForm* form = ReadRecordForm(*file)) {
    // Sized by the form itself, since a loaded form may hold other fields than a record's.
    std::vector<uint8_t> rec(form->DataSize(), 0);
    form->SetData(rec.data());
    form->GetData(rec.data());
    (void)form->Changed();
    form->Free();
  }
  int fixed = 0;
  if (TRecordCollection* records = ReadRecords(*file, fixed)) {
    for (int i = 0; i < records->Count; ++i) {
      int at = 0;
      records->Search(records->At(i), at);
      if (i > 0) (void)records->Compare(records->At(i - 1), records->At(i));
      // Chosen as the current crystal: every text is read as it stands.
      uint8_t bytes[kRecordSize];
      std::memcpy(bytes, records->At(i), kRecordSize);
      TCellData cell;
      CellDataFromBytes(bytes, cell);
      size_t sum = 0;
      auto add = [&sum](std::string_view t) {
        for (char c : t) sum += uint8_t(c);
      };
      for (std::string_view t :
           {cell.Name.view(), cell.SpaceGroup.view(), cell.StructureType.view(), cell.A.view(),
            cell.B.view(), cell.C.view(), cell.Alpha.view(), cell.Beta.view(), cell.Gamma.view(),
            cell.AtomCount.view()})
        add(t);
      for (const TAtomText& a : cell.Atoms)
        for (std::string_view t : {a.Symbol.view(), a.X.view(), a.Y.view(), a.Z.view()}) add(t);
      // The volatile write keeps the compiler from dropping the sum, and with it the reads of the
      // texts.
      volatile size_t sink = sum;
      (void)sink;
    }
    TMemoryStream out;
    out.Put(records);
    records->Free();
  }
  // The stream goes with the file, which owns it once constructed.
  file->Free();
  return 0;
}
