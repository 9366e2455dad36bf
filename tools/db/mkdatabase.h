// Writes the substance database (data/VordDane.TVF) from the substance
// source: the record form under "FormDialog" and the sorted records under
// "FormData", through the program's own stream code.
#pragma once

#include <string>
#include <string_view>

// The record form as the database stores it (68 x 19 cells).
class TRecordForm;
TRecordForm* NewSubstanceRecordForm(int key_width);

// Parses source (tools/substances.txt) and writes the database to path
// (a host path); false with the reason on a bad source or a failed write.
bool WriteSubstanceDatabase(std::string_view source, const std::string& path, std::string& error);
