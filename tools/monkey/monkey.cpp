// monkey SEED EVENTS: writes a seeded random input script to standard output.
#include "tools/monkey/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: monkey SEED EVENTS\n");
    return 2;
  }
  char* end = nullptr;
  const unsigned long seed = std::strtoul(argv[1], &end, 10);
  const int events = std::atoi(argv[2]);
  if (*end != '\0' || events < 0) {
    std::fprintf(stderr, "monkey: SEED and EVENTS are numbers\n");
    return 2;
  }
  const std::string script = MonkeyScript(uint32_t(seed), events);
  std::fwrite(script.data(), 1, script.size(), stdout);
  return 0;
}
