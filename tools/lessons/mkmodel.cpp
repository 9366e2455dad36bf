// mkmodel DATA_DIR: writes DATA_DIR/XYZPNT.QEL and DATA_DIR/XYZCON.QEL, the
// lessons' model points and connections.
#include <cstdio>

#include "tools/lessons/lessondata.h"
#include "tools/lessons/write_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkmodel DATA_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const bool ok = lessondata::WriteFile(dir + "/XYZPNT.QEL", lessondata::ModelPointsText()) &&
                  lessondata::WriteFile(dir + "/XYZCON.QEL", lessondata::ModelConnectionsText());
  return ok ? 0 : 1;
}
