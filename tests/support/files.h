// Whole files read by the tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Contents of a file, empty when missing.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifdef VORD_DATA_DIR
// Contents of a file of data/, empty when missing.
inline std::string DataFile(const std::string& name) {
  return ReadFile(std::filesystem::path(VORD_DATA_DIR) / name);
}
#endif
