// mkdatabase SOURCE OUTPUT: writes the substance database from its source.
#include "tools/db/mkdatabase.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  // Exit status 2 marks a wrong call, 1 a source that cannot be read or a failed conversion, 0 a
  // written database.
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdatabase substances.txt VordDane.TVF\n");
    return 2;
  }
  // Binary mode hands the parser the bytes unchanged, line ends included.
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mkdatabase: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  if (!WriteSubstanceDatabase(text.str(), argv[2], error)) {
    std::fprintf(stderr, "mkdatabase: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
