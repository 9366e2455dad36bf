// The lessons run whole, headless, from input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "scenario.h"
#include "tests/support/soundlog.h"

namespace {

ScenarioResult RunLessons(const std::string& script, const ScenarioOptions& options = {}) {
  return RunScenario(VORD_PROGRAM, script, options);
}

// This line is the whole text snapshot of a graphics screen. It proves the mode but says nothing
// of the content, so what was drawn is checked with ReadPicture.
const char kGraphics[] = "graphics 640x480\n";

// A graphics snapshot lists the texts on the screen, one "X Y COLOUR TEXT" a line.
bool HasText(const std::string& snapshot, const std::string& line) {
  return snapshot.starts_with(kGraphics) && Contains(snapshot, "\n" + line + "\n");
}

// A graphics snapshot as RGB pixels; width 0 when it cannot be read.
using Picture = SnapshotImage;

Picture ReadPicture(const ScenarioResult& r, const std::string& name) {
  return ReadSnapshotImage(r, name);
}

// Frequencies of the speaker log (PC_SOUND_LOG) in order, the offs left out.
std::vector<int> Tones(const ScenarioResult& r) { return SoundLogTones(r.File("sound.log")); }

const ScenarioOptions kWithSoundLog{{{"PC_SOUND_LOG", "sound.log"}}};

// The three small digit images (with a bar for a negative index) whose top
// left corners are 8 pixels apart from (x, y); false when one is no digit.
bool ReadIndexImages(const Picture& pic, int x, int y, std::array<int, 3>& out) {
  static const uint8_t kDigits[10][6] = {
      {0x18, 0x24, 0x24, 0x24, 0x24, 0x18}, {0x08, 0x18, 0x08, 0x08, 0x08, 0x1C},
      {0x18, 0x24, 0x04, 0x08, 0x10, 0x3C}, {0x3C, 0x04, 0x18, 0x04, 0x24, 0x18},
      {0x04, 0x08, 0x10, 0x28, 0x3C, 0x08}, {0x3C, 0x20, 0x38, 0x04, 0x24, 0x18},
      {0x1C, 0x20, 0x38, 0x24, 0x24, 0x18}, {0x3C, 0x04, 0x08, 0x10, 0x20, 0x20},
      {0x18, 0x24, 0x18, 0x24, 0x24, 0x18}, {0x18, 0x24, 0x24, 0x1C, 0x04, 0x38}};
  for (int i = 0; i < 3; ++i) {
    const int x0 = x + 8 * i;
    int found = -1;
    for (int d = 0; d < 10 && found < 0; ++d) {
      bool same = true;
      for (int r = 0; r < 6 && same; ++r)
        for (int c = 0; c < 8 && same; ++c)
          same = ((kDigits[d][r] >> (7 - c)) & 1) == (pic.At(x0 + c, y + r) == kLightCyan);
      if (same) found = d;
    }
    if (found < 0) return false;
    out[size_t(i)] = pic.At(x0 + 3, y - 2) == kLightCyan ? -found : found;
  }
  return true;
}

// The whole shell: menu bar, desktop and status line.
void ExpectWholeShell(const std::string& snap) {
  EXPECT_TRUE(
      Contains(snap, "  Układy-wskaźnikowanie  Sieć odwrotna  Projekcje  Symetria  Defekty"))
      << snap;
  EXPECT_TRUE(Contains(snap, " Alt-W Wyjście")) << snap;
  EXPECT_TRUE(Contains(snap, "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒")) << snap;
  int rows = 0;
  for (char c : snap) rows += c == '\n';
  EXPECT_EQ(rows, 25);
}

}  // namespace

TEST(LessonsScenario, StartScreenAndItsKeyIsTheShellsFirst) {
  ScenarioResult r =
      RunLessons("snap start\nkey F10\nkey Enter\nsnap menu\nkey Esc\nsnap shell\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const std::string start = r.Snapshot("start");
  for (const char* part :
       {"Tolvek", "Morbelan", "Drelnow", "1993", "Dowolny klawisz - START", "██", "┌──", "└──"})
    EXPECT_TRUE(Contains(start, part)) << part << "\n" << start;
  // Blue block letters and frame on light grey, the prompt in red on the last row.
  const Picture shown = ReadPicture(r, "start");
  ASSERT_EQ(shown.width, 640);
  EXPECT_EQ(shown.At(2, 2), kLightGrey);
  EXPECT_GT(shown.Count(56, 64, 615, 343, kBlue), 40000);
  EXPECT_EQ(shown.Count(0, 0, 639, 383, kRed), 0);
  EXPECT_GT(shown.Count(0, 384, 199, 399, kRed), 300);
  // F10 pressed on the start screen took the shell into its menu bar.
  const std::string menu = r.Snapshot("menu");
  EXPECT_TRUE(Contains(menu, "Prezentacja ukł. kryst.")) << menu;
  EXPECT_TRUE(Contains(menu, "Wskaźnikowanie kier. i płasz.")) << menu;
  ExpectWholeShell(r.Snapshot("shell"));
}

TEST(LessonsScenario, AltWOnTheStartScreenQuits) {
  // Alt+W is the only key: the start screen must pass it on to the shell, or the program would not
  // quit.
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
      {"Alt+P",
       {"Stereograficzna (konstr.)", "Cyklograficzna (konstr.)", "Porównanie",
        "Dowolna stereograficzna"}},
      {"Alt+S",
       {"Prezentacja elem. symetrii", "Prezentacja grup punktowych", "Generowanie grup punktowych",
        "Płaszcz. symetr. równow."}},
      {"Alt+D", {"Defekty punktowe", "Wspinanie dyslokacji", "Poślizg dyslokacji"}},
  };
  std::string script = "key Enter\n";
  for (size_t i = 0; i < menus.size(); ++i)
    script +=
        "key " + std::string(menus[i].key) + "\nsnap menu" + std::to_string(i) + "\nkey Esc\n";
  script += "key Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  for (size_t i = 0; i < menus.size(); ++i) {
    const std::string snap = r.Snapshot("menu" + std::to_string(i));
    for (const std::string& item : menus[i].items)
      EXPECT_TRUE(Contains(snap, item)) << item << "\n" << snap;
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
  script +=
      "key F1\nsnap help1\nkey Space\nkey Enter\nkey F1\nsnap help2\nkey Space\nkey Esc\nsnap "
      "shell\n";
  script += "key Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  // The texts: the list in window 20 with the chosen system inverted (light
  // cyan 11 shows as 4), the chosen system's panel, the axis names of the cell.
  const std::string names[8] = {"",
                                "  Uklad regularny  ",
                                "Uklad tetragonalny ",
                                "   Uklad rombowy   ",
                                " Uklad jednoskosny ",
                                " Uklad trojskosny  ",
                                "Uklad heksagonalny ",
                                "Uklad romboedryczny"};
  const std::string texts = r.Snapshot("list");
  EXPECT_TRUE(HasText(texts, "501 15 12 WYBOR UKLADU")) << texts;
  for (int n = 1; n <= 7; ++n)
    EXPECT_TRUE(
        HasText(texts, "473 " + std::to_string(28 + 13 * n) + (n == 1 ? " 4 " : " 11 ") + names[n]))
        << n << "\n"
        << texts;
  for (int system = 1; system <= 7; ++system) {
    const std::string screen = r.Snapshot("system" + std::to_string(system));
    EXPECT_TRUE(HasText(screen, "473 " + std::to_string(28 + 13 * system) + " 4 " + names[system]))
        << screen;
    EXPECT_TRUE(HasText(screen, "469 190 12 " + names[system])) << screen;
    EXPECT_TRUE(HasText(screen, "481 320 11 Macierz metryczna")) << screen;
    EXPECT_TRUE(HasText(screen, "493 404 4 pl. YZ : (100)")) << screen;
    const std::string cell = r.Snapshot("cell" + std::to_string(system));
    EXPECT_TRUE(HasText(cell, "493 430 4 pl. XY : (001)")) << cell;
    for (const char* axis : {" X", " Y", " Z"}) EXPECT_TRUE(Contains(cell, axis)) << cell;
  }
  // The metric matrix of the cubic cell, a = 3, and of the hexagonal one.
  EXPECT_TRUE(HasText(r.Snapshot("system1"), "469 340 11  9.000  0.000  0.000"));
  EXPECT_TRUE(HasText(r.Snapshot("system6"), "469 340 11  9.000 -4.500  0.000"));
  EXPECT_TRUE(HasText(r.Snapshot("system6"), "477 300 11 c = 2     = 120"));
  EXPECT_TRUE(HasText(r.Snapshot("help1"), "234 147 14 ENTER - wybor ukladu,"))
      << r.Snapshot("help1");
  EXPECT_TRUE(HasText(r.Snapshot("help2"), "222 160 14 ENTER - rysunek komorki,"))
      << r.Snapshot("help2");
  ExpectWholeShell(r.Snapshot("shell"));

  // The list: blue background, the bar on the first system of window 20.
  const Picture list = ReadPicture(r, "list");
  ASSERT_EQ(list.width, 640);
  EXPECT_EQ(list.At(200, 200), kBlue);
  EXPECT_GT(list.Count(464, 37, 634, 48, kWhite), 1000);
  // Each cell drawn: the light blue face, red edges and balls, light red
  // edges from the origin, in window 3 only.
  for (int system = 1; system <= 7; ++system) {
    const Picture cell = ReadPicture(r, "cell" + std::to_string(system));
    ASSERT_EQ(cell.width, 640) << system;
    EXPECT_GT(cell.Count(2, 2, 455, 463, kLightBlue), 3000) << system;
    EXPECT_GT(cell.Count(2, 2, 455, 463, kRed), 500) << system;
    EXPECT_GT(cell.Count(2, 2, 455, 463, kLightRed), 100) << system;
    EXPECT_EQ(cell.Count(461, 2, 637, 463, kLightBlue), 0) << system;
  }
  // Help boxes of topic 1 (6 lines) and 2 (7 lines): red frame from y = 95
  // to 95 + 13 (lines + 1) + 6, light grey inside, yellow text.
  struct Box {
    const char* snap;
    int bottom;
  };
  for (const Box& b : {Box{"help1", 192}, Box{"help2", 205}}) {
    const Picture help = ReadPicture(r, b.snap);
    ASSERT_EQ(help.width, 640) << b.snap;
    EXPECT_EQ(help.At(159, 95), kRed) << b.snap;
    EXPECT_EQ(help.At(300, b.bottom), kRed) << b.snap;
    EXPECT_EQ(help.At(300, b.bottom - 1), kLightGrey) << b.snap;
    EXPECT_NE(help.At(300, b.bottom + 1), kRed) << b.snap;
    EXPECT_GT(help.Count(160, 96, 476, b.bottom - 1, kLightGrey), 20000) << b.snap;
    EXPECT_GT(help.Count(160, 96, 476, b.bottom - 1, kYellow), 300) << b.snap;
  }
}

TEST(LessonsScenario, HelpOnTheSystemListPutsTheScreenBack) {
  ScenarioResult r = RunLessons(
      "key Enter\nkey Alt+U\nkey Enter\nkey Down\nsnap before\nkey F1\nsnap help\nkey Space\nsnap "
      "after\n"
      "key Up\nkey Enter\nsnap cubic\nkey Esc\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const Picture before = ReadPicture(r, "before"), help = ReadPicture(r, "help"),
                after = ReadPicture(r, "after");
  ASSERT_EQ(before.width, 640);
  EXPECT_NE(help.rgb, before.rgb);
  EXPECT_EQ(after.rgb, before.rgb);
  // The list still works after the help: Up and Enter open the cubic screen,
  // whose panel names the system in light red.
  const Picture cubic = ReadPicture(r, "cubic");
  ASSERT_EQ(cubic.width, 640);
  EXPECT_GT(cubic.Count(461, 170, 637, 195, kLightRed), 100);
}

TEST(LessonsScenario, EscOnTheSystemListReturnsToTheShell) {
  ScenarioResult r = RunLessons(
      "key Enter\nkey Alt+U\nkey Enter\nkey Esc\nsnap shell\nkey Alt+U\nkey Enter\nsnap again\nkey "
      "Esc\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));
  // The same lesson runs again from its beginning.
  EXPECT_TRUE(HasText(r.Snapshot("again"), "473 41 4   Uklad regularny  ")) << r.Snapshot("again");
}

TEST(LessonsScenario, IndexingThroughItsPartsAndBack) {
  const std::string start = "key Enter\nkey Alt+U\nkey Down\nkey Enter\nsnap menu\n";
  // A plane, a direction, then the plane quiz answered wrong three times.
  const std::string parts =
      "key Enter\ntype 111\nkey Enter\nsnap plane\n"
      "key Down\nkey Enter\nkey -\ntype 21\nkey Enter\nsnap direction\n"
      "key Down\nkey Enter\nsnap quiz\n";
  ScenarioResult r =
      RunLessons(start + parts +
                     "type 987\nkey Enter\ntype 987\nkey Enter\ntype 987\n"
                     "key Enter\nkey F2\nsnap hint\nkey Esc\nsnap shell\nkey Alt+W\n",
                 kWithSoundLog);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(HasText(r.Snapshot("menu"), "533 12 11 MENU")) << r.Snapshot("menu");
  // The menu: the light red MENU bar and the first item barred in window 17.
  const Picture menu = ReadPicture(r, "menu");
  ASSERT_EQ(menu.width, 640);
  EXPECT_GT(menu.Count(461, 2, 637, 20, kLightRed), 300);
  EXPECT_GT(menu.Count(461, 30, 637, 54, kWhite), 2000);
  // The plane (111) in the cell block, the direction [-2 1 0] in its block.
  const Picture plane = ReadPicture(r, "plane");
  EXPECT_GT(plane.Count(2, 2, 455, 463, kLightRed), 1500);
  EXPECT_GT(plane.Count(2, 2, 455, 463, kRed), 3000);
  const Picture direction = ReadPicture(r, "direction");
  EXPECT_GT(direction.Count(2, 2, 455, 463, kYellow), 200);
  EXPECT_GT(direction.Count(2, 2, 455, 463, kCyan), 30);  // the end node
  // Three misses: six error beeps; F2 shows the solution under the field.
  const std::vector<int> tones = Tones(r);
  EXPECT_EQ(std::count(tones.begin(), tones.end(), 500), 6 * 20);
  EXPECT_FALSE(HasSuccessTune(tones));
  std::array<int, 3> hkl{};
  ASSERT_TRUE(ReadIndexImages(ReadPicture(r, "hint"), 461 + 12 * 8 + 2, 238 + 196 + 5, hkl));
  EXPECT_NE(hkl, (std::array<int, 3>{0, 0, 0}));
  ExpectWholeShell(r.Snapshot("shell"));

  // The same run draws the same plane: its indices are the right answer.
  std::string answer;
  for (int n : hkl)
    answer += (n < 0 ? "key -\n" : "") + std::string("type ") + std::to_string(std::abs(n)) + "\n";
  ScenarioResult right =
      RunLessons(start + parts + answer + "key Enter\nsnap right\nkey Esc\nsnap shell\nkey Alt+W\n",
                 kWithSoundLog);
  ASSERT_EQ(right.status, 0) << right.stderr_text;
  const std::vector<int> right_tones = Tones(right);
  EXPECT_TRUE(HasSuccessTune(right_tones));
  EXPECT_EQ(std::count(right_tones.begin(), right_tones.end(), 500), 0);
  // "DOBRZE!!!" in light red on row 13 of window 18.
  EXPECT_GT(ReadPicture(right, "right").Count(461, 238 + 130, 637, 238 + 138, kLightRed), 40);
  ExpectWholeShell(right.Snapshot("shell"));
}

TEST(LessonsScenario, ReciprocalLattice2DThroughItsStepsAndBack) {
  ScenarioResult r = RunLessons(
      "key Enter\nkey Alt+O\nkey Enter\nsnap params\n"
      "type 1.5\nkey Enter\ntype 1.2\nkey Enter\ntype 120.\nkey Enter\nsnap formulas\n"
      "key F1\nsnap help\nkey Space\nkey Enter\nsnap xaxis\nkey Enter\nsnap yaxis\nkey Enter\n"
      "snap pair\nkey Enter\nsnap shell\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  for (const char* snap : {"params", "formulas", "help", "xaxis", "yaxis", "pair"})
    EXPECT_TRUE(r.Snapshot(snap).starts_with(kGraphics)) << snap;
  // The parameters typed, and the reciprocal ones computed from them.
  for (const char* line : {"549 52 11 1.5", "549 62 11 1.2", "549 72 11 120.", "549 132 11 0.77",
                           "549 142 11 0.96", "549 152 11 60.0"})
    EXPECT_TRUE(HasText(r.Snapshot("formulas"), line)) << line << "\n" << r.Snapshot("formulas");
  // Nothing drawn before the formulas; then the real axes in yellow, the
  // reciprocal ones light red after their blinking; then both node sets.
  EXPECT_EQ(ReadPicture(r, "formulas").Count(2, 2, 455, 463, kYellow), 0);
  const Picture xaxis = ReadPicture(r, "xaxis");
  EXPECT_GT(xaxis.Count(2, 2, 455, 463, kYellow), 100);
  EXPECT_GT(xaxis.Count(2, 2, 455, 463, kLightRed), 50);
  const Picture pair = ReadPicture(r, "pair");
  EXPECT_GT(pair.Count(2, 2, 455, 463, kBrown), 9 * 30);
  EXPECT_GT(pair.Count(2, 2, 455, 463, kRed), 9 * 30);
  // The help box over the text window (topic 23, 8 lines).
  EXPECT_GT(ReadPicture(r, "help").Count(160, 96, 476, 95 + 13 * 9 + 5, kLightGrey), 20000);
  ExpectWholeShell(r.Snapshot("shell"));
}

TEST(LessonsScenario, LatticeConjugationMovesTheLatticesAndBack) {
  ScenarioResult r = RunLessons("key Enter\nkey Alt+O\nkey Down\nkey Enter\nsnap start\n" +
                                Keys("Up", 6) + "snap a2\nkey Left\n" + Keys("Down", 6) +
                                "snap gamma55\nkey F1\nkey Space\nkey Esc\nsnap "
                                "shell\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture start = ReadPicture(r, "start"), a2 = ReadPicture(r, "a2"),
                gamma55 = ReadPicture(r, "gamma55");
  ASSERT_EQ(start.width, 640);
  // Both lattices in window 3; they change with every step.
  EXPECT_GT(start.Count(2, 2, 455, 463, kBrown), 9 * 30);
  EXPECT_GT(start.Count(2, 2, 455, 463, kRed), 9 * 30);
  EXPECT_NE(start.rgb, a2.rgb);
  EXPECT_NE(a2.rgb, gamma55.rgb);
  // The chosen gauge is inverted: white where the others show blue.
  EXPECT_GT(start.Count(461 + 28, 238 + 45, 461 + 52, 238 + 179, kWhite), 200);
  EXPECT_GT(gamma55.Count(461 + 128, 238 + 45, 461 + 152, 238 + 179, kWhite), 200);
  ExpectWholeShell(r.Snapshot("shell"));
}

TEST(LessonsScenario, ReciprocalLattice3DThroughItsFiveStepsAndBack) {
  std::string script =
      "key Enter\nkey Alt+O\nkey Up\nkey Enter\nsnap list\nkey F1\nsnap help\n"
      "key Space\nkey Down\nkey Down\nkey Down\nkey Enter\n";
  for (int step = 1; step <= 5; ++step)
    script += "snap step" + std::to_string(step) + "\nkey Enter\n";
  script += "snap shell\nkey Alt+O\nkey Up\nkey Enter\nkey Esc\nsnap again\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // The list in window 17 with its bar; window 3 stays empty until a system is chosen.
  const Picture list = ReadPicture(r, "list");
  ASSERT_EQ(list.width, 640);
  EXPECT_GT(list.Count(464, 2 + 89, 634, 2 + 100, kWhite), 1000);
  EXPECT_EQ(list.Count(2, 2, 455, 463, kRed), 0);
  EXPECT_GT(ReadPicture(r, "help").Count(160, 96, 476, 150, kLightGrey), 10000);
  // The monoclinic cell: each step draws the real cell in red; from step 2 on
  // the legend and the yellow basis vectors; step 5 also the brown reciprocal cell.
  for (int step = 1; step <= 5; ++step) {
    const Picture pic = ReadPicture(r, "step" + std::to_string(step));
    ASSERT_EQ(pic.width, 640) << step;
    EXPECT_GT(pic.Count(2, 2, 455, 463, kRed), 300) << step;
    if (step >= 2) {
      EXPECT_GT(pic.Count(2, 2, 455, 463, kYellow), 50) << step;
    }
    if (step >= 2 && step <= 4) {
      EXPECT_GT(pic.Count(2, 2, 455, 463, kLightGrey), 100) << step;  // the dotted face
    }
    EXPECT_EQ(pic.Count(2, 2, 455, 463, kBrown) > 30, step == 5) << step;
  }
  ExpectWholeShell(r.Snapshot("shell"));
  ExpectWholeShell(r.Snapshot("again"));
}

TEST(LessonsScenario, SymmetryElementsRunEverySceneUntilAKey) {
  const int codes[] = {5,   7,   11,  12,  13,  14,  15,  19,  20,  21,  22,  23,  106, 107,
                       108, 109, 110, 111, 112, 113, 114, 115, 116, 120, 121, 122, 123, 124};
  std::string script = "key Enter\nkey Alt+S\nkey Enter\nsnap list\nkey F1\nsnap help\nkey Space\n";
  for (int code : codes) {
    // The key that stops a scene moves the bar to the next one. The 6-fold
    // axis is seen twice, seconds apart: its motifs go on turning.
    script += "key Enter\n";
    if (code == 15) script += "wait 1000\nsnap early\n";
    script += "wait 5000\nsnap scene" + std::to_string(code) + "\n";
    script += code == 124 ? "key Esc\n" : "key Down\n";
  }
  script += "snap shell\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));

  const Picture list = ReadPicture(r, "list");
  ASSERT_EQ(list.width, 640);
  EXPECT_GT(list.Count(461, 61, 637, 72, kWhite), 1500);  // the bar on the centre
  EXPECT_EQ(list.Count(2, 2, 455, 463, kRed), 0);         // no scene yet
  // The help of the list: ten yellow lines in the light grey box.
  const Picture help = ReadPicture(r, "help");
  ASSERT_EQ(help.width, 640);
  EXPECT_EQ(help.At(300, 95 + 13 * 11 + 6), kRed);
  EXPECT_GT(help.Count(160, 96, 476, 243, kYellow), 500);
  // An inversion axis sends the small motif below the lower plate, a
  // rotation axis keeps it above the upper one.
  EXPECT_GT(ReadPicture(r, "scene19").Count(2, 340, 455, 463, kRed), 30);
  EXPECT_EQ(ReadPicture(r, "scene11").Count(2, 340, 455, 463, kRed), 0);
  const Picture early = ReadPicture(r, "early"), late = ReadPicture(r, "scene15");
  ASSERT_EQ(early.width, 640);
  EXPECT_NE(early.rgb, late.rgb);
  for (int code : codes) {
    const std::string name = "scene" + std::to_string(code);
    EXPECT_TRUE(r.Snapshot(name).starts_with(kGraphics)) << name;
    const Picture scene = ReadPicture(r, name);
    ASSERT_EQ(scene.width, 640) << name;
    EXPECT_GT(scene.Count(2, 2, 455, 463, kRed), 100) << name;
    EXPECT_GT(scene.Count(2, 2, 455, 463, kGreen), 30) << name;
    // The bar stays on the scene's row of the list.
    const int y1 = 13 * (code % 100) - 2;
    EXPECT_GT(scene.Count(461, y1, 637, y1 + 11, kWhite), 1500) << name;
  }
}

TEST(LessonsScenario, PointGroupPresentationElementByElement) {
  // m3m: three elements on Space, Esc stops the building; then -1 from page 2.
  const std::string script =
      "key Enter\nkey Alt+S\nkey Down\nkey Enter\nsnap list\nkey Up\nkey Enter\n" +
      Keys("Space", 3) + "snap m3m\nkey Esc\nsnap stopped\nkey Enter\nsnap again\n" +
      "key PgDn\nkey PgDn\nkey Up\nkey Enter\nkey Space\nsnap bar1\nkey Esc\n" +
      "snap shell\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));
  // The list opens with the bar on 432, also the second time.
  for (const char* name : {"list", "again"}) {
    const Picture list = ReadPicture(r, name);
    ASSERT_EQ(list.width, 640) << name;
    EXPECT_GT(list.Count(465, 13 * 7, 635, 13 * 7 + 9, kWhite), 1000) << name;
    EXPECT_TRUE(HasText(r.Snapshot(name), "505 15 12 WYBOR GRUPY")) << r.Snapshot(name);
  }
  // Four elements of m3m: the centre and three mirrors, the first on the primitive.
  const std::string m3m = r.Snapshot("m3m");
  EXPECT_TRUE(HasText(m3m, "130 12 12  m3m ")) << m3m;
  for (int y : {54, 67, 80}) EXPECT_TRUE(HasText(m3m, "533 " + std::to_string(y) + " 11 (   )"));
  EXPECT_FALSE(Contains(m3m, "533 93 11")) << m3m;
  EXPECT_GT(ReadPicture(r, "m3m").Count(2, 2, 455, 463, kCyan), 2000);
  // Esc stops the building: the same four elements, and the renewed choice.
  const std::string stopped = r.Snapshot("stopped");
  EXPECT_FALSE(Contains(stopped, "533 93 11")) << stopped;
  EXPECT_TRUE(Contains(stopped, "Ponowny wyb")) << stopped;
  // -1: the digit with a bar over it in the title and the centre alone in the list.
  const std::string bar1 = r.Snapshot("bar1");
  EXPECT_TRUE(HasText(bar1, "130 7 12 -")) << bar1;
  EXPECT_TRUE(HasText(bar1, "541 36 11 -")) << bar1;
  EXPECT_EQ(ReadPicture(r, "bar1").Count(60, 60, 400, 220, kLightCyan),
            0);  // above the axis labels
}

namespace {

// For each point group, the items of the generation quiz that generate it:
// the Z axis in list 1, then up to two further elements (0: none).
struct TGenerators {
  const char* symbol;
  int z, first, second;
};
const TGenerators kGenerators[] = {
    {" 1   ", 1, 0, 0},   {"-1   ", 1, 0, 1},   {" 2   ", 2, 0, 0},  {" m   ", 1, 0, 2},
    {" 2/m ", 1, 1, 2},   {" 222 ", 2, 0, 2},   {" mm2 ", 2, 0, 21}, {" mmm ", 2, 1, 2},
    {" 4   ", 5, 0, 0},   {"-4   ", 6, 0, 0},   {" 4/m ", 5, 0, 1},  {" 422 ", 2, 2, 4},
    {" 4mm ", 2, 21, 23}, {"-42m ", 2, 2, 23},  {"4/mmm", 5, 1, 2},  {" 3   ", 3, 0, 0},
    {"-3   ", 3, 0, 1},   {" 3m  ", 3, 0, 5},   {" 32  ", 3, 0, 2},  {"-3m  ", 3, 1, 2},
    {" 6   ", 7, 0, 0},   {"-6   ", 8, 0, 0},   {" 6/m ", 7, 0, 1},  {" 6mm ", 7, 0, 9},
    {"-6m2 ", 8, 0, 2},   {" 622 ", 7, 0, 2},   {"6/mmm", 7, 1, 2},  {" 23  ", 2, 0, 12},
    {" m3  ", 2, 0, 16},  {"-43m ", 2, 12, 23}, {" 432 ", 2, 4, 5},  {" m3m ", 2, 4, 16},
};

// The keys that choose the elements of g and start the generation.
std::string GeneratorKeys(const TGenerators& g) {
  std::string keys = Keys("Down", g.z - 1) + "key Enter\n";
  int cursor = 1;
  for (int item : {g.first, g.second}) {
    if (item == 0) continue;
    keys += Keys("Down", item - cursor) + "key Enter\n";
    cursor = item;
  }
  return keys + "key Space\n";
}

// The target symbol of a quiz snapshot: the text in the red box, with the
// bar drawn above its first digit as "-".
std::string TargetSymbol(const std::string& snap) {
  const std::string at = "\n226 112 11 ";
  const size_t p = snap.find(at);
  if (p == std::string::npos) return "";
  const size_t start = p + at.size();
  const std::string text = snap.substr(start, snap.find('\n', start) - start);
  return Contains(snap, "\n226 107 11 -\n") ? "-" + text : text;
}

}  // namespace

TEST(LessonsScenario, PointGroupGenerationWrongThenRight) {
  // Space before a Z axis is chosen does nothing.
  const std::string start =
      "key Enter\nkey Alt+S\nkey Down\nkey Down\nkey Enter\nsnap target\n"
      "key Space\n";
  ScenarioResult probe = RunLessons(start + "key Esc\nkey Alt+W\n");
  ASSERT_EQ(probe.status, 0) << probe.stderr_text;
  const std::string target = TargetSymbol(probe.Snapshot("target"));
  const TGenerators* right = nullptr;
  for (const TGenerators& g : kGenerators)
    if (target == g.symbol) right = &g;
  ASSERT_NE(right, nullptr) << probe.Snapshot("target");
  // A wrong group first, then the same target again. 2 along Z with 2 along
  // [110] is 222 turned by 45 degrees: no row holds it, yet it gets a verdict.
  const bool turned = target != " 222 ";
  const TGenerators wrong = turned ? TGenerators{"", 2, 0, 4} : kGenerators[0];
  ScenarioResult r =
      RunLessons(start + GeneratorKeys(wrong) + "snap wrong\nkey Enter\n" + "snap again\n" +
                     GeneratorKeys(*right) + "snap right\n" + "key Esc\nsnap shell\nkey Alt+W\n",
                 kWithSoundLog);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));
  const std::string w = r.Snapshot("wrong");
  EXPECT_TRUE(HasText(w, "18 32 14 TO NIE JEST ZADANA GRUPA!!!")) << w;
  EXPECT_TRUE(Contains(w, "Ponowna proba generowania - ENTER")) << w;
  EXPECT_EQ(HasText(w, "18 442 14 Grupa w innej orientacji niz na rysunku"), turned) << w;
  if (turned) {
    EXPECT_TRUE(HasText(w, "130 12 12  222 ")) << w;
  }
  EXPECT_EQ(TargetSymbol(r.Snapshot("again")), target) << r.Snapshot("again");
  const std::string ok = r.Snapshot("right");
  EXPECT_TRUE(HasText(ok, "18 32 14 BARDZO DOBRZE!!!")) << ok;
  EXPECT_TRUE(Contains(ok, "Ponowny wybor osi Z- ENTER")) << ok;
  EXPECT_TRUE(HasText(ok, "394 12 13 WYBRANO:")) << ok;
  EXPECT_TRUE(HasSuccessTune(Tones(r)));
}

TEST(LessonsScenario, EquivalentPlanesInM3mAndInGroup1) {
  // m3m with a pole moved off the special positions, then group 1 with the start pole.
  const std::string script =
      "key Enter\nkey Alt+S\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Enter\n"
      "snap start\n" +
      Keys("Up", 6) + Keys("Left", 2) + "snap moved\nkey Enter\nsnap m3m\nkey Enter\n" +
      "key PgDn\nkey PgDn\nkey Enter\nkey Enter\nsnap one\nkey Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script, kWithSoundLog);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  ExpectWholeShell(r.Snapshot("shell"));
  // One closing tone of 390 Hz for each image: 48 in m3m, 1 in group 1.
  const std::vector<int> tones = Tones(r);
  EXPECT_EQ(std::count(tones.begin(), tones.end(), 390), 49);
  // The start pole sits on the primitive at the lower right; moved, it leaves.
  const int cx = 2 + 227, cy = 2 + 229, d = 128;  // centre and 181 / sqrt 2
  const Picture start = ReadPicture(r, "start"), moved = ReadPicture(r, "moved");
  ASSERT_EQ(start.width, 640);
  EXPECT_GT(start.Count(cx + d - 8, cy + d - 8, cx + d + 8, cy + d + 8, kYellow), 20);
  EXPECT_EQ(moved.Count(cx + d - 8, cy + d - 8, cx + d + 8, cy + d + 8, kYellow), 0);
  EXPECT_GT(moved.Count(2, 2, 455, 463, kYellow), 20);
  // 48 images take many more yellow pixels than the one of group 1.
  const int many = ReadPicture(r, "m3m").Count(2, 2, 455, 463, kYellow);
  const int one = ReadPicture(r, "one").Count(2, 2, 455, 463, kYellow);
  EXPECT_GT(one, 20);
  EXPECT_GT(many, 10 * one);
  EXPECT_TRUE(HasText(r.Snapshot("one"), "130 12 12  1   ")) << r.Snapshot("one");
}

namespace {

// Window 3 of the lessons, where the defect lattice stands.
int CountInLattice(const Picture& p, std::array<uint8_t, 3> c) {
  return p.Count(2, 2, 455, 463, c);
}

}  // namespace

TEST(LessonsScenario, PointDefectsWarmPausedAndBack) {
  std::string script = "key Enter\nkey Alt+D\nkey Enter\nwait 3000\nsnap cold\n";
  script += Keys("Up", 24) + "wait 20000\nsnap hot\n";
  script += "key Up\nwait 100\nsnap hotter\n";
  // A pause: nothing moves until the next key.
  script += "key P\nsnap paused\nwait 5000\nsnap still\n";
  script += "key F1\nsnap help\nkey Space\n" + Keys("Down", 30) + "wait 3000\nsnap coldest\n";
  script += "key Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const Picture cold = ReadPicture(r, "cold"), hot = ReadPicture(r, "hot"),
                hotter = ReadPicture(r, "hotter"), paused = ReadPicture(r, "paused"),
                still = ReadPicture(r, "still"), help = ReadPicture(r, "help");
  ASSERT_EQ(cold.width, 640);
  // The 400 light-red rings less the empty sites; the first vacancy has come
  // in through the surface at once.
  EXPECT_GT(CountInLattice(cold, kLightRed), 390 * 24);
  EXPECT_EQ(CountInLattice(cold, kLightCyan), 1);
  // At 1300 K a dozen vacancies are wanted.
  EXPECT_GE(CountInLattice(hot, kLightCyan), 4);
  // Up at 1300 K changes nothing: the temperature line of the panel stays.
  ASSERT_EQ(hotter.width, 640);
  EXPECT_EQ(hotter.Count(463, 40, 637, 50, kLightCyan), hot.Count(463, 40, 637, 50, kLightCyan));
  ASSERT_EQ(still.width, 640);
  EXPECT_EQ(still.rgb, paused.rgb);
  ASSERT_EQ(help.width, 640);
  EXPECT_GT(help.Count(160, 96, 476, 200, kYellow), 300);
  ExpectWholeShell(r.Snapshot("shell"));
}

TEST(LessonsScenario, DislocationClimbToItsEndAndBack) {
  std::string script = "key Enter\nkey Alt+D\nkey Down\nkey Enter\nsnap intro\n";
  // The key that ends the introduction is the first command.
  script += Keys("Up", 24) + "wait 120000\nsnap end\nkey Space\nsnap shell\n";
  script += "key Alt+D\nkey Down\nkey Enter\nkey Esc\nsnap again\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const Picture intro = ReadPicture(r, "intro"), end = ReadPicture(r, "end");
  ASSERT_EQ(intro.width, 640);
  // Yellow lines through the half-plane and its neighbours; four empty
  // sites at the top of its column.
  EXPECT_GT(CountInLattice(intro, kYellow), 3 * 300);
  EXPECT_EQ(CountInLattice(intro, kLightCyan), 4);
  ASSERT_EQ(end.width, 640);
  // After the replay the half-plane ends at row 16: its line is shorter.
  EXPECT_GT(CountInLattice(end, kYellow), 2 * 350);
  EXPECT_LT(CountInLattice(end, kYellow), CountInLattice(intro, kYellow));
  ExpectWholeShell(r.Snapshot("shell"));
  ExpectWholeShell(r.Snapshot("again"));
}

TEST(LessonsScenario, DislocationSlipThroughTheCrystal) {
  std::string script = "key Enter\nkey Alt+D\nkey Down\nkey Down\nkey Enter\nsnap start\n";
  script += "key Right\nsnap first\n" + Keys("Right", 14) + "snap last\nkey Right\nsnap after\n";
  script += "key F1\nsnap help\nkey Space\nkey Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunLessons(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  const Picture start = ReadPicture(r, "start"), first = ReadPicture(r, "first"),
                last = ReadPicture(r, "last"), after = ReadPicture(r, "after"),
                help = ReadPicture(r, "help");
  ASSERT_EQ(start.width, 640);
  // Column c of row 1 has its ring's left pixel at x = 2 + 20 c + 10 - 4.
  auto ring = [](const Picture& p, int column) { return p.At(2 + 20 * column + 6, 42); };
  EXPECT_EQ(ring(start, 4), kYellow);
  EXPECT_EQ(ring(first, 5), kYellow);
  EXPECT_EQ(ring(first, 4), kLightRed);
  // The last press: no half-plane left, one more column on the right surface.
  ASSERT_EQ(last.width, 640);
  EXPECT_EQ(CountInLattice(last, kYellow), 0);
  EXPECT_EQ(ring(last, 21), kLightRed);
  EXPECT_EQ(last.At(2 + 20 * 21 + 6, 2 + 380), kBlue);  // not in the lower part
  EXPECT_EQ(after.rgb, last.rgb);
  ASSERT_EQ(help.width, 640);
  EXPECT_GT(help.Count(160, 96, 476, 200, kYellow), 300);
  ExpectWholeShell(r.Snapshot("shell"));
}
