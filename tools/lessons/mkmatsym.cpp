// mkmatsym DATA_DIR: writes DATA_DIR/MATSYM.QEL, the 64 symmetry matrices.
#include <cstdio>

#include "tools/lessons/lessondata.h"
#include "tools/lessons/write_file.h"

// Returns 2 for a wrong argument count, 1 when WriteFile reports failure, else 0. The slash is
// added here, so DATA_DIR needs none.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkmatsym DATA_DIR\n");
    return 2;
  }
  return lessondata::WriteFile(std::string(argv[1]) + "/MATSYM.QEL", lessondata::MatsymText()) ? 0
                                                                                               : 1;
}
