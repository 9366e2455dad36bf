// Reading .TBL files in the tests as the viewer sees them.
#pragma once

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace table_reading {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string DataFile(const std::string& name) {
  return ReadFile(std::string(VORD_DATA_DIR) + "/" + name + ".TBL");
}

// Lines of a .TBL file (CR LF ends).
inline std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Splits at runs of `min_gap` or more blanks.
inline std::vector<std::string> Fields(const std::string& line, size_t min_gap) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) break;
    size_t end = i;
    while (end < line.size()) {
      if (line[end] == ' ') {
        size_t run = end;
        while (run < line.size() && line[run] == ' ') ++run;
        if (run - end >= min_gap || run == line.size()) break;
        end = run;
      } else {
        ++end;
      }
    }
    fields.push_back(line.substr(i, end - i));
    i = end;
  }
  return fields;
}

inline bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Space-group entries "number symbol" of a data row of GrupyPrz.TBL after its
// class column.
inline std::vector<std::pair<int, std::string>> SpaceGroupEntries(const std::string& rest) {
  std::vector<std::pair<int, std::string>> entries;
  const auto words = Fields(rest, 1);
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (AllDigits(words[i]) && words[i].size() <= 3 &&
        std::string("PACFIR").find(words[i + 1][0]) != std::string::npos) {
      entries.emplace_back(std::stoi(words[i]), words[i + 1]);
      ++i;
    }
  }
  return entries;
}

}  // namespace table_reading
