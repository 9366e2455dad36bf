#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/pointgroups/pntgroup.h"
#include "workbench/engine/pointgroups.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Pntgroup, CommittedFileMatchesTheGenerator) {
  BuildPointOperations();
  const std::string bytes = pntgroup::PntgroupBytes();
  EXPECT_EQ(bytes.size(), 288u);
  EXPECT_EQ(ReadFile(std::string(VORD_DATA_DIR) + "/pntgroup.dat"), bytes)
      << "run: cmake --build build --target pntgroupdata";
}

}  // namespace
