// The speaker log of the headless machine: a line "ms frequency" for every
// change of the tone, frequency 0 for off.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The lines of a log's text as (ms, frequency).
inline std::vector<std::pair<long, int>> SoundLogLines(const std::string& text) {
  std::vector<std::pair<long, int>> lines;
  std::istringstream in(text);
  long ms = 0;
  int hz = 0;
  while (in >> ms >> hz) lines.emplace_back(ms, hz);
  return lines;
}

// The frequencies of a log's text in order, the offs left out.
inline std::vector<int> SoundLogTones(const std::string& text) {
  std::vector<int> tones;
  for (const auto& [ms, hz] : SoundLogLines(text))
    if (hz != 0) tones.push_back(hz);
  return tones;
}

// How often frequency hz stands in tones.
inline int CountTone(const std::vector<int>& tones, int hz) {
  return int(std::count(tones.begin(), tones.end(), hz));
}

// The rising four-note tune of a right answer stands in tones.
inline bool HasSuccessTune(const std::vector<int>& tones) {
  const std::vector<int> tune = {278, 329, 390, 532};
  return std::search(tones.begin(), tones.end(), tune.begin(), tune.end()) != tones.end();
}
