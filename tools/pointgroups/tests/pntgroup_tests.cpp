/*
 * Compares the committed pntgroup.dat byte for byte with freshly generated group sets, which need
 * the point operations built first.
 */
#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tools/pointgroups/pntgroup.h"
#include "workbench/engine/pointgroups.h"

namespace {

TEST(Pntgroup, CommittedFileMatchesTheGenerator) {
  BuildPointOperations();
  const std::string bytes = pntgroup::PntgroupBytes();
  EXPECT_EQ(bytes.size(), 288u);
  EXPECT_EQ(DataFile("pntgroup.dat"), bytes) << "run: cmake --build build --target pntgroupdata";
}

}  // namespace
