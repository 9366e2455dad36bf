// The committed fonts are what tools/mkfonts makes from the console fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch.h"

namespace {

// A file that cannot be opened gives an empty string, which the test's emptiness check then
// reports.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Mkfonts, ReproducesCommittedFonts) {
  const std::filesystem::path fonts = "/usr/share/consolefonts";
  if (!std::filesystem::exists(fonts / "Uni2-VGA16.psf.gz") ||
      !std::filesystem::exists(fonts / "Uni2-VGA8.psf.gz"))
    GTEST_SKIP() << "console-setup fonts are not installed";
  const ScratchFolder out(EnterFolder::No);
  // The tool writes below the scratch folder under the same relative paths as in the repository,
  // so the committed files stay untouched.
  const std::string command =
      std::string(MKFONTS_PATH) + " " + fonts.string() + " " + out.Path().string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file :
       {"platform/pc/font8x16.inc", "platform/graph/font8x8.inc", "data/vordfnt.bin"}) {
    const std::string made = Slurp(out / file);
    EXPECT_FALSE(made.empty()) << file;
    // EXPECT_TRUE on the comparison keeps a mismatch from printing the whole font contents.
    EXPECT_TRUE(made == Slurp(std::filesystem::path(VORD_REPO_ROOT) / file)) << file << " differs";
  }
}

}  // namespace
