// mkatspln IT92_FILE DATA_DIR: writes DATA_DIR/atspln.dat, the atomic
// scattering factors of H..U with their spline coefficients.
#include <cstdio>
#include <string>

#include "tools/lessons/write_file.h"
#include "tools/scattering/atspln.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkatspln IT92_FILE DATA_DIR\n");
    return 2;
  }
  const auto elements = atspln::ReadCoefficients(argv[1]);
  if (elements.empty()) return 1;
  return lessondata::WriteFile(std::string(argv[2]) + "/atspln.dat", atspln::AtsplnBytes(elements))
             ? 0
             : 1;
}
