#include <random>
#include <string>
#include <vector>

#include "tools/monkey/monkey.h"

namespace {

// Printable keys of the US layout, without 'y' and 'Y': 'y' is the hot letter
// of the workbench's quit item.
std::vector<std::string> PrintableKeys() {
  std::vector<std::string> keys;
  for (char c = '!'; c <= '~'; ++c)
    if (c != 'y' && c != 'Y') keys.push_back(std::string(1, c));
  keys.push_back("Space");
  for (const char* letter :
       {"ą", "ę", "ó", "ł", "ć", "ś", "ń", "ź", "ż", "Ą", "Ę", "Ó", "Ł", "Ć", "Ś", "Ń", "Ź", "Ż"})
    keys.push_back(letter);
  return keys;
}

// Alt with a letter, without Alt+W (quit in both programs), Alt+X (the
// framework's usual quit key) and Alt+Y (the quit item in an open menu box).
std::vector<std::string> AltKeys() {
  std::vector<std::string> keys;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (c != 'W' && c != 'X' && c != 'Y') keys.push_back(std::string("Alt+") + c);
  return keys;
}

// The status-line item "Alt-W Wyjście" of both shells in text-mode pixels
// (row 24, columns 0..15): a click there quits. Text mode is 400 pixels high,
// so a click below it lands on the same row.
bool OnQuitItem(int x, int y) { return x < 16 * 8 && y >= 24 * 16; }

}  // namespace

std::string MonkeyScript(uint32_t seed, int events) {
  static const std::vector<std::string> printable = PrintableKeys();
  static const std::vector<std::string> alt = AltKeys();
  static const std::vector<std::string> arrows = {"Up", "Down", "Left", "Right"};
  static const std::vector<std::string> edits = {"Tab", "Backspace", "Del"};
  std::mt19937 rng(seed);
  // Plain modulo keeps the scripts the same with every standard library.
  auto below = [&](int n) { return int(rng() % unsigned(n)); };
  auto pick = [&](const std::vector<std::string>& from) { return from[below(int(from.size()))]; };

  std::string script = "# monkey " + std::to_string(seed) + " " + std::to_string(events) + "\n";
  for (int i = 0; i < events; ++i) {
    const int kind = below(100);
    if (kind < 25) {
      script += "key " + pick(printable) + "\n";
    } else if (kind < 28) {
      // Closes the active window, so that the workbench's result windows do
      // not pile up without end.
      script += "key Alt+K\n";
    } else if (kind < 38) {
      script += "key Enter\n";
    } else if (kind < 43) {
      script += "key Esc\n";
    } else if (kind < 52) {
      script += "key " + pick(edits) + "\n";
    } else if (kind < 68) {
      script += "key " + pick(arrows) + "\n";
    } else if (kind < 78) {
      script += "key F" + std::to_string(1 + below(10)) + "\n";
    } else if (kind < 85) {
      script += "key " + pick(alt) + "\n";
    } else {
      int x = 0, y = 0;
      do {
        x = below(640);
        y = below(480);
      } while (OnQuitItem(x, y));
      script +=
          (kind < 90 ? "mouse " : "click ") + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
  }
  return script;
}
