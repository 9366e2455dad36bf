#include "tools/pointgroups/pntgroup.h"

#include <algorithm>
#include <cassert>

#include "workbench/engine/pointgroups.h"

namespace pntgroup {

namespace {

// Generators of each group in the orientation the form names assume:
// monoclinic unique axis b, mm2 along c, -4m with its two-folds along a
// and b, trigonal and hexagonal two-folds along and mirrors normal to the
// a axes. 2 [100] is 2, 2 [010] is 3, the inversion is 37; in hexagonal
// axes 3 [001] is 33, 6 [001] 35, 2 [100] 30, the inversion 61.
struct TGroupGenerators {
  const char* symbol;
  int ops[4];
};

static const TGroupGenerators kGenerators[32] = {
    {"1", {1}},               // 1
    {"-1", {37}},             // 2
    {"2", {3}},               // 3   2 [010]
    {"m", {39}},              // 4   m normal to b
    {"2/m", {3, 37}},         // 5
    {"222", {2, 3}},          // 6
    {"mm2", {38, 39}},        // 7   mirrors normal to a and b
    {"mmm", {2, 3, 37}},      // 8
    {"4", {23}},              // 9
    {"-4", {59}},             // 10
    {"4/m", {23, 37}},        // 11
    {"422", {23, 2}},         // 12
    {"4mm", {23, 38}},        // 13
    {"-42m", {59, 2}},        // 14  two-folds along a and b
    {"4/mmm", {23, 2, 37}},   // 15
    {"3", {33}},              // 16
    {"-3", {33, 61}},         // 17
    {"321", {33, 30}},        // 18  2 along a
    {"3m1", {33, 66}},        // 19  m normal to a
    {"-3m1", {33, 30, 61}},   // 20
    {"6", {35}},              // 21
    {"-6", {33, 64}},         // 22  3 and m normal to c
    {"6/m", {35, 61}},        // 23
    {"622", {35, 30}},        // 24
    {"6mm", {35, 66}},        // 25
    {"-6m2", {33, 64, 66}},   // 26  m normal to a
    {"6/mmm", {35, 30, 61}},  // 27
    {"23", {2, 3, 11}},       // 28
    {"m-3", {2, 3, 11, 37}},  // 29
    {"432", {23, 11}},        // 30
    {"-43m", {59, 11}},       // 31
    {"m-3m", {23, 11, 37}},   // 32
};

TPointOperation Operation(int n) {
  TPointOperation op = PointOperations[n <= 36 ? n : n - 36];
  if (n > 36)
    for (auto& row : op.m)
      for (auto& e : row) e = int8_t(-e);
  return op;
}

TPointOperation Product(const TPointOperation& a, const TPointOperation& b) {
  TPointOperation c;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      int sum = 0;
      for (int k = 1; k <= 3; ++k) sum += a(i, k) * b(k, j);
      c(i, j) = int8_t(sum);
    }
  return c;
}

bool Same(const TPointOperation& a, const TPointOperation& b) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      if (a(i, j) != b(i, j)) return false;
  return true;
}

// Operation numbers of one frame: orthogonal 1..24 and 37..60, hexagonal
// 25..36 and 61..72.
bool InFrame(int n, bool hexagonal) {
  const int r = n <= 36 ? n : n - 36;
  return hexagonal == (r >= 25);
}

int FindOperation(const TPointOperation& m, bool hexagonal) {
  for (int n = 1; n <= 72; ++n)
    if (InFrame(n, hexagonal) && Same(Operation(n), m)) return n;
  return 0;
}

}  // namespace

std::vector<int> GroupOperations(int group) {
  const bool hexagonal = group >= 16 && group <= 27;
  std::vector<int> ops;
  for (int g : kGenerators[group - 1].ops)
    if (g) ops.push_back(g);
  for (size_t done = 0; done < ops.size();) {
    const size_t size = ops.size();
    for (size_t i = 0; i < size; ++i)
      for (size_t j = 0; j < size; ++j) {
        const int p = FindOperation(Product(Operation(ops[i]), Operation(ops[j])), hexagonal);
        assert(p != 0);
        if (std::find(ops.begin(), ops.end(), p) == ops.end()) ops.push_back(p);
      }
    done = size;
  }
  std::sort(ops.begin(), ops.end());
  return ops;
}

std::string PntgroupBytes() {
  std::string bytes;
  for (int g = 1; g <= 32; ++g) {
    TOperationSet set;
    for (int op : GroupOperations(g)) set.Include(op);
    bytes.append(reinterpret_cast<const char*>(set.Bits), 9);
  }
  return bytes;
}

}  // namespace pntgroup
