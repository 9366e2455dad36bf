// mkpntgroup DATA_DIR: writes DATA_DIR/pntgroup.dat, the 32 point groups as
// sets of point operations.
#include <cstdio>
#include <string>

#include "tools/lessons/write_file.h"
#include "tools/pointgroups/pntgroup.h"
#include "workbench/engine/pointgroups.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkpntgroup DATA_DIR\n");
    return 2;
  }
  BuildPointOperations();
  return lessondata::WriteFile(std::string(argv[1]) + "/pntgroup.dat", pntgroup::PntgroupBytes())
             ? 0
             : 1;
}
