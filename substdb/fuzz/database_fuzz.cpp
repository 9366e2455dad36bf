// Loads arbitrary bytes as a database file: the resource file, the record
// form and the records, then uses them as the browser does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "substdb/database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterRecordCollection();
    RegisterRecordForm();
    RegisterInputFields();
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
    }
    TMemoryStream out;
    out.Put(records);
    records->Free();
  }
  file->Free();
  return 0;
}
