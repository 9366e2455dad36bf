// printview FILE [PREFIX]: renders a printer file (LPT1.PRN) into
// PREFIX-1.png, PREFIX-2.png, ... (PREFIX defaults to FILE without its
// extension), one picture a screen dump or LaserJet sheet.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/printview/printview.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: printview FILE [PREFIX]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "printview: cannot read %s\n", argv[1]);
    return 1;
  }
  // The empty braces make the end-of-stream iterator, so the whole file is read.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string prefix = argc == 3 ? argv[2] : argv[1];
  // Without a slash, npos + 1 wraps to 0, so one test serves both cases: LPT1.PRN gives LPT1,
  // while the dots in out.d/LPT1 and .prn stay.
  if (argc == 2 && prefix.rfind('.') != std::string::npos &&
      prefix.rfind('.') > prefix.find_last_of('/') + 1)
    prefix.erase(prefix.rfind('.'));
  const auto pages = printview::RenderPrinterStream(bytes);
  // A stream that gives no pages is not a failure: the loop is skipped and the exit code is 0.
  if (pages.empty()) std::printf("%s: nothing printed\n", argv[1]);
  for (size_t k = 0; k < pages.size(); ++k) {
    const std::string name = prefix + "-" + std::to_string(k + 1) + ".png";
    // The first failed write ends the run with 1; pictures already written stay on disk.
    if (!printview::WritePng(pages[k], name)) {
      std::fprintf(stderr, "printview: cannot write %s\n", name.c_str());
      return 1;
    }
    std::printf("%s: %s %dx%d\n", name.c_str(),
                pages[k].kind == printview::TPageKind::Dump ? "screen dump" : "LaserJet sheet",
                pages[k].width, pages[k].height);
  }
  return 0;
}
