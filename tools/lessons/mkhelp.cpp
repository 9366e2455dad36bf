// mkhelp SOURCE DATA_DIR: converts the UTF-8 help source into DATA_DIR/HELP.QEL.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/lessons/lessondata.h"
#include "tools/lessons/write_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkhelp SOURCE DATA_DIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::perror(argv[1]);
    return 1;
  }
  std::ostringstream source;
  source << in.rdbuf();
  std::string error;
  const std::string bytes = lessondata::HelpFileBytes(source.str(), error);
  // The error text decides, not the length of the result. On a fault the program ends before
  // WriteFile, so a HELP.QEL from an earlier run stays as it was.
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return lessondata::WriteFile(std::string(argv[2]) + "/HELP.QEL", bytes) ? 0 : 1;
}
