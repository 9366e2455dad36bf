/*
 * Runs a program in a child process inside a scratch copy of the data folder and reads back what
 * it left there. RunScenario fills the folder, forks, hands the child its script and output paths
 * through environment variables, then polls until it exits or the deadline passes. The result
 * shares ownership of the folder, so the text and image readers work on its files afterwards.
 */
#include "scenario.h"

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

std::string ScenarioResult::Snapshot(const std::string& name) const {
  return File("snap/" + name + ".txt");
}

std::string ScenarioResult::File(const std::string& name) const {
  return ReadFile(fs::path(dir) / name);
}

SnapshotImage ReadSnapshotImage(const ScenarioResult& result, const std::string& name) {
  SnapshotImage image;
  const std::string path = result.dir + "/snap/" + name + ".png";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error callback given, libpng reports a failure by jumping back here with a nonzero
  // value. The jump buffer lives in png, so the null tests must come first.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return SnapshotImage{};
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  // Applies the transformations requested above to info; without it the channel count below would
  // still describe the file's own format.
  png_read_update_info(png, info);
  const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
  // Palette images have become RGB by now, but greyscale ones keep one channel and give the empty
  // image.
  if (png_get_channels(png, info) != 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return SnapshotImage{};
  }
  std::vector<png_byte> row(size_t(w) * 3);
  image.rgb.reserve(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < w; ++x)
      image.rgb.push_back({row[size_t(3 * x)], row[size_t(3 * x + 1)], row[size_t(3 * x + 2)]});
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  image.width = w;
  image.height = h;
  return image;
}

ScenarioResult RunScenario(const std::string& program, const std::string& script,
                           const ScenarioOptions& options) {
  ScenarioResult result;
  result.folder = std::make_shared<const ScratchFolder>(EnterFolder::No);
  const fs::path& dir = result.folder->Path();
  result.dir = dir.string();
  // Only top-level names are compared with missing; a subfolder is copied whole.
  for (const auto& entry : fs::directory_iterator(VORD_DATA_DIR))
    if (!options.missing.contains(entry.path().filename().string()))
      fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
  fs::create_directories(dir / "snap");
  { std::ofstream(dir / "script.txt") << script; }
  // The script's stream was closed by its block, so the text is on disk before the child starts.
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    FILE* err = freopen((dir / "stderr.txt").c_str(), "w", stderr);
    (void)err;
    FILE* out = freopen((dir / "stdout.txt").c_str(), "w", stdout);
    (void)out;
    setenv("PC_DISPLAY", "headless", 1);
    setenv("PC_INPUT", (dir / "script.txt").c_str(), 1);
    setenv("PC_SNAPSHOTS", (dir / "snap").c_str(), 1);
    setenv("PC_PRINTER", (dir / "LPT1.PRN").c_str(), 1);
    // Set last and with overwrite on, so a scenario can replace the defaults above.
    for (const auto& [k, v] : options.env) setenv(k.c_str(), v.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; the caller then sees status 127.
    _exit(127);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_s);
  int wstatus = 0;
  for (;;) {
    pid_t r = waitpid(pid, &wstatus, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child; status keeps its initial -1.
      waitpid(pid, &wstatus, 0);
      result.stderr_text = "scenario: timed out\n";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.stderr_text = result.File("stderr.txt");
  return result;
}
