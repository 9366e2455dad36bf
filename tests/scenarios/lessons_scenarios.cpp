// The lessons run whole, headless, from input scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"

namespace {

ScenarioResult RunLessons(const std::string& script) { return RunScenario(VORD_PROGRAM, script); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Keys(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key " + key + "\n";
  return s;
}

const char kGraphics[] = "graphics 640x480\n";

// The whole shell: menu bar, desktop and status line.
void ExpectWholeShell(const std::string& snap) {
  EXPECT_TRUE(Contains(snap, "  Układy-wskaźnikowanie  Sieć odwrotna  Projekcje  Symetria  Defekty")) << snap;
  EXPECT_TRUE(Contains(snap, " Alt-W Wyjście")) << snap;
  EXPECT_TRUE(Contains(snap, "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒")) << snap;
  int rows = 0;
  for (char c : snap) rows += c == '\n';
  EXPECT_EQ(rows, 25);
}

}  // namespace

TEST(LessonsScenario, StartScreenAndItsKeyIsTheShellsFirst) {
  ScenarioResult r = RunLessons("snap start\nkey F10\nkey Enter\nsnap menu\nkey Esc\nsnap shell\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const std::string start = r.Snapshot("start");
  for (const char* part : {"Tolvek", "Morbelan", "Drelnow", "1993", "Dowolny klawisz - START", "██", "┌──", "└──"})
    EXPECT_TRUE(Contains(start, part)) << part << "\n" << start;
  // F10 pressed on the start screen took the shell into its menu bar.
  const std::string menu = r.Snapshot("menu");
  EXPECT_TRUE(Contains(menu, "Prezentacja ukł. kryst.")) << menu;
  EXPECT_TRUE(Contains(menu, "Wskaźnikowanie kier. i płasz.")) << menu;
  ExpectWholeShell(r.Snapshot("shell"));
}

TEST(LessonsScenario, AltWOnTheStartScreenQuits) {
  ScenarioResult r = RunLessons("key Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
}

TEST(LessonsScenario, EachMenuOpens) {
  struct Menu {
    const char* key;
    std::vector<std::string> items;
  };
  const std::vector<Menu> menus = {
      {"Alt+U", {"Prezentacja ukł. kryst.", "Wskaźnikowanie kier. i płasz."}},
      {"Alt+O", {"Konstrukcja 2D", "Sprzężenie", "Konstrukcja 3D"}},
      {"Alt+P", {"Stereograficzna (konstr.)", "Cyklograficzna (konstr.)", "Porównanie", "Dowolna stereograficzna"}},
      {"Alt+S", {"Prezentacja elem. symetrii", "Prezentacja grup punktowych", "Generowanie grup punktowych",
                 "Płaszcz. symetr. równow."}},
      {"Alt+D", {"Defekty punktowe", "Wspinanie dyslokacji", "Poślizg dyslokacji"}},
  };
  std::string script = "key Enter\n";
  for (size_t i = 0; i < menus.size(); ++i)
    script += "key " + std::string(menus[i].key) + "\nsnap menu" + std::to_string(i) + "\nkey Esc\n";
  script += "key Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  for (size_t i = 0; i < menus.size(); ++i) {
    const std::string snap = r.Snapshot("menu" + std::to_string(i));
    for (const std::string& item : menus[i].items) EXPECT_TRUE(Contains(snap, item)) << item << "\n" << snap;
  }
}

TEST(LessonsScenario, CrystalSystemsThroughAllSevenSystemsAndBack) {
  std::string script = "key Enter\nkey Alt+U\nkey Enter\nsnap list\n";
  for (int system = 0; system < 7; ++system) {
    const std::string n = std::to_string(system + 1);
    // Choose the system, draw its three faces, back to the list with Tab.
    script += Keys("Down", system) + "key Enter\nsnap system" + n + "\n";
    script += "key Enter\nkey Down\nkey Enter\nkey Down\nkey Enter\nsnap cell" + n + "\n";
    script += "key Tab\n";
  }
  // Help on the list, then on a system screen, then Esc ends the lesson.
  script += "key F1\nsnap help1\nkey Space\nkey Enter\nkey F1\nsnap help2\nkey Space\nkey Esc\nsnap shell\n";
  script += "key Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_EQ(r.Snapshot("list"), kGraphics);
  for (int system = 1; system <= 7; ++system) {
    EXPECT_EQ(r.Snapshot("system" + std::to_string(system)), kGraphics) << system;
    EXPECT_EQ(r.Snapshot("cell" + std::to_string(system)), kGraphics) << system;
  }
  EXPECT_EQ(r.Snapshot("help1"), kGraphics);
  EXPECT_EQ(r.Snapshot("help2"), kGraphics);
  ExpectWholeShell(r.Snapshot("shell"));
}

TEST(LessonsScenario, EscOnTheSystemListReturnsToTheShell) {
  ScenarioResult r = RunLessons("key Enter\nkey Alt+U\nkey Enter\nkey Esc\nsnap shell\nkey Alt+U\nkey Enter\nsnap again\nkey Esc\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));
  // The same lesson runs again from its beginning.
  EXPECT_EQ(r.Snapshot("again"), kGraphics);
}

TEST(LessonsScenario, LessonsStillToComeReturnToTheMenu) {
  ScenarioResult r = RunLessons("key Enter\nkey Alt+D\nkey Enter\nsnap shell\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));
}
