// The point groups of pntgroup.dat: each group from its generators, closed
// under products of the workbench's 72 point operations.
#pragma once

#include <string>
#include <vector>

namespace pntgroup {

// The operation numbers (1..72) of group 1..32, ascending. Needs
// BuildPointOperations to have run.
std::vector<int> GroupOperations(int group);
// The 288 bytes of pntgroup.dat: one 9-byte operation set per group.
std::string PntgroupBytes();

}  // namespace pntgroup
