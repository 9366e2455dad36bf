// Writes a generated data file; used by the mk* tools.
#pragma once

#include <cstdio>
#include <string>

namespace lessondata {

// Writes `bytes` to `path`; prints the fault and returns false on failure.
inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace lessondata
