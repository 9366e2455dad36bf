// Runs a whole program headless from an input script and collects what it left:
// exit status, standard error, snapshots and files in its scratch folder.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ScratchFolder;

struct ScenarioResult {
  int status = -1;  // exit status, or -1 when killed by a signal
  std::string stderr_text;
  std::string dir;  // scratch folder the program ran in (a copy of data/)
  std::shared_ptr<const ScratchFolder> folder;  // removes dir with the last copy
  // Text of snapshot NAME (NAME.txt), empty when missing.
  std::string Snapshot(const std::string& name) const;
  // Contents of a file the program left in its folder.
  std::string File(const std::string& name) const;
};

// The pixels of a snapshot's NAME.png, row by row, as RGB.
struct SnapshotImage {
  using Rgb = std::array<uint8_t, 3>;
  int width = 0, height = 0;  // 0 when the file is missing or unreadable
  std::vector<Rgb> rgb;
  Rgb At(int x, int y) const { return rgb[size_t(y * width + x)]; }
  // Pixels of colour c in the rectangle, corners included.
  int Count(int x1, int y1, int x2, int y2, Rgb c) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) == c;
    return n;
  }
};
SnapshotImage ReadSnapshotImage(const ScenarioResult& result, const std::string& name);

// The default EGA palette as the snapshots show it, by palette number.
inline constexpr std::array<SnapshotImage::Rgb, 16> kEgaPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};
// Colours of the palette by name.
inline constexpr SnapshotImage::Rgb kBlue = kEgaPalette[1], kGreen = kEgaPalette[2],
                                    kCyan = kEgaPalette[3], kRed = kEgaPalette[4],
                                    kBrown = kEgaPalette[6], kLightGrey = kEgaPalette[7],
                                    kLightBlue = kEgaPalette[9], kLightCyan = kEgaPalette[11],
                                    kLightRed = kEgaPalette[12], kYellow = kEgaPalette[14],
                                    kWhite = kEgaPalette[15];

struct ScenarioOptions {
  std::map<std::string, std::string> env = {};  // extra PC_* variables
  std::set<std::string> missing = {};           // files of data/ left out of the copy
  int timeout_s = 60;
};

// Runs program (a path) with the script in a fresh copy of data/ (without
// the missing files).
ScenarioResult RunScenario(const std::string& program, const std::string& script,
                           const ScenarioOptions& options = {});

// Whether text holds part.
inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// n presses of a key, one script line each.
inline std::string Keys(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\n";
  return s;
}
