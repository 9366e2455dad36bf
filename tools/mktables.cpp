// mktables: builds the reference tables data/*.TBL from tools/tables/*.txt.
//   mktables SOURCE_DIR OUTPUT_DIR          writes the seven .TBL files
//   mktables --check SOURCE_DIR OUTPUT_DIR  only compares, exit 1 on a difference
#include "mktables.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps the CR LF ends of a .TBL file as they are, which the byte-for-byte comparison
// in main relies on.
bool ReadFile(const std::string& path, std::string& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffered bytes and sets failbit if that fails, so the result is tested
  // only afterwards.
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "--check") {
    check = true;
    first = 2;
  }
  // Exactly two directories must remain: with --check, argc is 4 and first is 2; without it, 3 and
  // 1.
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: mktables [--check] SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const std::string source_dir = argv[first];
  const std::string output_dir = argv[first + 1];
  int status = 0;
  for (const char* name : mktables::kTableNames) {
    const std::string source_path = source_dir + "/" + name + ".txt";
    const std::string output_path = output_dir + "/" + name + ".TBL";
    std::string source;
    if (!ReadFile(source_path, source)) {
      std::fprintf(stderr, "mktables: cannot read %s\n", source_path.c_str());
      return 1;
    }
    std::string table;
    std::string error;
    // The table is built whole in memory before its output is opened, so a faulty source leaves
    // its own .TBL untouched, though tables earlier in the list are already written.
    if (!mktables::BuildTable(source, table, error)) {
      std::fprintf(stderr, "mktables: %s: %s\n", source_path.c_str(), error.c_str());
      return 1;
    }
    if (check) {
      std::string existing;
      // An output that cannot be read counts as a difference. The loop goes on, so one run reports
      // each differing table.
      if (!ReadFile(output_path, existing) || existing != table) {
        std::fprintf(stderr, "mktables: %s differs from its source\n", output_path.c_str());
        status = 1;
      }
    } else if (!WriteFile(output_path, table)) {
      std::fprintf(stderr, "mktables: cannot write %s\n", output_path.c_str());
      return 1;
    }
  }
  return status;
}
