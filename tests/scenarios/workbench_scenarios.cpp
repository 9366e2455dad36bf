// The workbench run whole, headless, from input scripts.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scenario.h"
#include "tools/printview/printview.h"

namespace {

ScenarioResult RunWorkbench(const std::string& script, const ScenarioOptions& options = {}) {
  return RunScenario(VORD_PROGRAM, script, options);
}

int PaletteNumber(const SnapshotImage::Rgb& rgb) {
  for (int c = 0; c < 16; ++c)
    if (kEgaPalette[size_t(c)] == rgb) return c;
  return -1;
}

// A graphics snapshot read in palette numbers of the default EGA palette
// (the workbench shows colour 8 black, so black reads as 0).
struct Picture : SnapshotImage {
  int At(int x, int y) const { return PaletteNumber(SnapshotImage::At(x, y)); }
  int Count(int x1, int y1, int x2, int y2, int c) const {
    return SnapshotImage::Count(x1, y1, x2, y2, kEgaPalette[size_t(c)]);
  }
};

Picture ReadPicture(const ScenarioResult& r, const std::string& name) {
  return {ReadSnapshotImage(r, name)};
}

}  // namespace

TEST(WorkbenchScenario, StartsWithTheShellAndQuitsWithAltW) {
  ScenarioResult r = RunWorkbench("key Enter\nwait 100\nsnap shell\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::string shell = r.Snapshot("shell");
  for (const char* part : {"Tablice", "Definicje", "Obliczenia", "Grafika", "Dyfrakcja",
                           "Alt-W Wyjście", "Alt-K Kasuj", "12:00:0"})
    EXPECT_TRUE(Contains(shell, part)) << part << "\n" << shell;
}

TEST(WorkbenchScenario, AKeyOnTheTitleScreenIsTheShellsFirstKey) {
  // F7 leaves the title screen and opens the spacing of (100) at once.
  ScenarioResult r = RunWorkbench("snap title\nkey F7\nsnap spacing\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::string title = r.Snapshot("title");
  EXPECT_TRUE(Contains(title, "Tolvek")) << title;
  EXPECT_TRUE(Contains(title, "███")) << title;
  std::string spacing = r.Snapshot("spacing");
  EXPECT_TRUE(Contains(spacing, "dla komórki typu P")) << spacing;
  EXPECT_TRUE(Contains(spacing, "d (100) =   4.08Å")) << spacing;
  EXPECT_TRUE(Contains(spacing, "dla komórki typu F")) << spacing;
  EXPECT_TRUE(Contains(spacing, "d (100) =   2.04Å")) << spacing;
}

TEST(WorkbenchScenario, EveryCalculationOfTheMenuOpensItsWindow) {
  // Items of "Obliczenia" top to bottom and a text each window shows.
  const std::vector<std::string> shows = {
      "90.00°",                // cell parameters
      "0.25/Å",                // reciprocal cell
      "3-cyfr.",               // indices
      "(100)  90.00°",         // angular coordinates
      "19.28 [g/cm^3]",        // density
      "  4.08  0.00  0.00",    // crystal matrix
      " 16.64  0.00  0.00",    // metric matrix
      "  0.25  0.00  0.00",    // inverse crystal matrix
      "  0.06  0.00  0.00",    // reciprocal metric
      "d (100) =   2.04",      // plane spacing
      "r [100] =   4.08",      // node distance
      "V =  67.87",            // cell volume
      "{(100),(110)}= 45.00",  // angle of the planes
      "{[100],[111]}= 54.74",  // angle of the directions
      "{[100],(100)}=  0.00",  // direction and plane
      "[001]",                 // zone axis
      "przez dwa pasy",        // plane of two zones
  };
  std::string script = "key Enter\n";
  for (size_t i = 0; i < shows.size(); ++i)
    script += "key Alt+O\n" + Keys("Down", int(i)) + "key Enter\nsnap calc" + std::to_string(i) +
              "\nkey Alt+K\n";
  script += "snap closed\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  for (size_t i = 0; i < shows.size(); ++i) {
    std::string snap = r.Snapshot("calc" + std::to_string(i));
    EXPECT_TRUE(Contains(snap, shows[i])) << i << " " << shows[i] << "\n" << snap;
  }
  // Alt-K closed every window again.
  std::string closed = r.Snapshot("closed");
  EXPECT_FALSE(Contains(closed, "90.00°")) << closed;
  EXPECT_FALSE(Contains(closed, "przez dwa pasy")) << closed;
}

// A snapshot shows the screen once the program is idle: the clock is drawn.
TEST(WorkbenchScenario, ASnapshotRightAfterACommandShowsTheClock) {
  ScenarioResult r =
      RunWorkbench("key Enter\nkey F6\nsnap f6\nkey Alt+O\nsnap menu\nkey Esc\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  for (const char* name : {"f6", "menu"}) {
    const std::string snap = r.Snapshot(name);
    EXPECT_EQ(snap.substr(0, snap.find('\n')).substr(71), "12:00:00 ") << name << "\n" << snap;
  }
}

// Script positions are pixels of the 640x400 text snapshot: row 14 is at 224..239.
TEST(WorkbenchScenario, AClickOnAMenuItemInTheLowerHalfOfTheScreen) {
  ScenarioResult r = RunWorkbench("key Enter\nkey Alt+O\nclick 240 232\nsnap node\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("node"), "r [100] =   4.08")) << r.Snapshot("node");
}

TEST(WorkbenchScenario, StartWithoutMouseOrGraphicsDriverTellsSoAndGoesOn) {
  // 'x' leaves the title screen and is ignored by the message box. The mouse
  // message comes once the screen font is uploaded: it and the status line
  // behind it are drawn in the programs' own letters.
  ScenarioOptions options;
  options.env["PC_MOUSE"] = "0";
  ScenarioResult r = RunScenario(
      VORD_PROGRAM, "key x\nsnap mouse\nkey Enter\nkey F6\nsnap shell\nkey Alt+W\n", options);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::string mouse = r.Snapshot("mouse");
  EXPECT_TRUE(Contains(mouse, "Brak w systemie sterownika MYSZY")) << mouse;
  EXPECT_TRUE(Contains(mouse, "   lub mysz nie podłączona!")) << mouse;
  EXPECT_TRUE(Contains(mouse, "Niektóre opcje będą nieaktywne.")) << mouse;
  EXPECT_TRUE(Contains(mouse, "Alt-W Wyjście")) << mouse;
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "Au - złoto")) << r.Snapshot("shell");

  // Without the driver the font is still read, and the shell goes on.
  r = RunWorkbench("key x\nsnap driver\nkey Enter\nkey F6\nsnap shell\nkey Alt+W\n",
                   {.missing = {"EGAVGA.BGI"}});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("driver"), "Nie mogę załadować sterownika"))
      << r.Snapshot("driver");
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "a₀=  4.08Å")) << r.Snapshot("shell");

  // With neither, the driver's message comes first, then the mouse's.
  options.missing = {"EGAVGA.BGI"};
  r = RunWorkbench("key x\nsnap first\nkey Enter\nsnap second\nkey Enter\nkey Alt+W\n", options);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("first"), "Nie mogę załadować sterownika"))
      << r.Snapshot("first");
  EXPECT_FALSE(Contains(r.Snapshot("first"), "MYSZY")) << r.Snapshot("first");
  EXPECT_TRUE(Contains(r.Snapshot("second"), "nie podłączona!")) << r.Snapshot("second");
}

TEST(WorkbenchScenario, CellTypedInTheDefinitionDialogDrivesTheCalculations) {
  // Hexagonal magnesium: name, then a, b, c, alpha, beta, gamma; lattice P.
  const std::string mg =
      "key F3\ntype Mg - magnez\nkey Tab\nkey Tab\nkey Tab\ntype 3.209\nkey Tab\ntype 3.209\n"
      "key Tab\ntype 5.211\nkey Tab\ntype 90\nkey Tab\ntype 90\nkey Tab\ntype 120\nkey Tab\n"
      "key Up\nkey Up\nkey Enter\n";
  // Then a cell with a = 0, which spans no cell.
  const std::string flat = "key F3\nkey Tab\nkey Tab\nkey Tab\ntype 0\nkey Enter\n";
  ScenarioResult r = RunWorkbench("key Enter\n" + mg +
                                  "key F7\nsnap mg\nkey Alt+O\nkey Down\nkey Down\nkey Enter\n"
                                  "snap mg4\n" +
                                  flat + "key F7\nsnap flat\nkey F6\nsnap flat6\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  std::string mg_snap = r.Snapshot("mg");
  EXPECT_TRUE(Contains(mg_snap, "d (100) =   2.78Å")) << mg_snap;  // a sqrt(3) / 2
  std::string mg4 = r.Snapshot("mg4");
  EXPECT_TRUE(Contains(mg4, "kier1 =[100]   [21̅1̅0]")) << mg4;
  EXPECT_TRUE(Contains(mg4, "płszcz2=(110)  (112̅0)")) << mg4;
  std::string flat_snap = r.Snapshot("flat");
  EXPECT_TRUE(Contains(flat_snap, "Błędna komórka !")) << flat_snap;
  EXPECT_FALSE(Contains(flat_snap, "NAN")) << flat_snap;
  // The parameters are shown as typed.
  EXPECT_TRUE(Contains(r.Snapshot("flat6"), "a₀=  0.00Å")) << r.Snapshot("flat6");
}

TEST(WorkbenchScenario, ANegativeIndexTypedWithAMinus) {
  // Plane 2 typed as "(1-10": the minus bars the digit after it.
  ScenarioResult r = RunWorkbench(
      "key Enter\nkey F4\nkey Tab\nkey Tab\nkey Tab\ntype (1-10\nkey Enter\nkey F8\nsnap angle\n"
      "key Alt+O\n" +
      Keys("Down", 15) + "key Enter\nsnap zone\nkey Alt+W\n");
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("angle"), "{(100),(11̅0)}= 45.00°")) << r.Snapshot("angle");
  EXPECT_TRUE(Contains(r.Snapshot("zone"), "[001̅]")) << r.Snapshot("zone");
}

TEST(WorkbenchScenario, EveryTableOpensAndAltKClosesIt) {
  const std::vector<std::string> files = {"Uklady.TBL",   "Bravais.TBL", "GrupyPkt.TBL",
                                          "GrupyPrz.TBL", "Podzial.TBL", "TypyStr.TBL",
                                          "Pearson.TBL"};
  std::string script = "key Enter\n";
  for (size_t i = 0; i < files.size(); ++i)
    script +=
        "key Alt+T\n" + Keys("Down", int(i)) + "key Enter\nsnap table" + std::to_string(i) + "\n";
  script += Keys("Alt+K", int(files.size())) + "snap closed\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string snap = r.Snapshot("table" + std::to_string(i));
    // The title is cut to leave room for the window number.
    EXPECT_TRUE(Contains(snap, files[i].substr(0, 8))) << files[i] << "\n" << snap;
  }
  std::string closed = r.Snapshot("closed");
  for (const auto& f : files) EXPECT_FALSE(Contains(closed, f.substr(0, 8))) << f << "\n" << closed;
}

TEST(WorkbenchScenario, AMissingTableEndsTheProgramWithExitCode1) {
  ScenarioResult r = RunWorkbench("key Enter\nkey Alt+T\nkey Down\nkey Down\nkey Down\nkey Enter\n",
                                  {.missing = {"GrupyPrz.TBL"}});
  EXPECT_EQ(r.status, 1) << r.stderr_text;
  EXPECT_TRUE(Contains(r.stderr_text, "Nie potrafię znaleźć GrupyPrz.TBL")) << r.stderr_text;
}

TEST(WorkbenchScenario, MissingPointGroupFileEndsTheStartUp) {
  ScenarioResult r = RunWorkbench("key x\nkey Alt+W\n", {.missing = {"pntgroup.dat"}});
  EXPECT_EQ(r.status, 2) << r.stderr_text;
  EXPECT_TRUE(Contains(r.stderr_text, "Runtime error 2")) << r.stderr_text;
}

// Thousands of keys of the menus, never the quit key: the run ends with the
// script, without a crash or a hang. WORKBENCH_RANDOM_KEYS and
// WORKBENCH_RANDOM_SEED give a longer or another run.
TEST(WorkbenchScenario, RandomKeysEndWithTheScript) {
  int count = 2000;
  unsigned seed = 20261219;
  if (const char* v = std::getenv("WORKBENCH_RANDOM_KEYS")) count = std::atoi(v);
  if (const char* v = std::getenv("WORKBENCH_RANDOM_SEED"))
    seed = unsigned(std::strtoul(v, nullptr, 10));
  std::mt19937 rng(seed);
  auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
  auto below = [&](int n) { return int(rng() % unsigned(n)); };

  std::vector<std::string> letters;
  for (char c = 'a'; c <= 'z'; ++c)
    if (c != 'y') letters.push_back(std::string(1, c));  // 'y' is the quit item's letter
  std::vector<std::string> digits;
  for (char c = '0'; c <= '9'; ++c) digits.push_back(std::string(1, c));
  const std::vector<std::string> plain = {"F2",    "F3",    "F4",    "F5", "F6",   "F7",
                                          "F8",    "F9",    "Alt+K", "Up", "Down", "Left",
                                          "Right", "Enter", "Esc",   "Tab"};
  const std::vector<std::string> moves = {"Up", "Down", "Left", "Right"};
  // Menus whose items can all be chosen; "Definicje" holds the quit item, so
  // it is only opened and looked through, never chosen from with Enter.
  const std::vector<std::string> safe_menus = {"Alt+T", "Alt+O", "Alt+G"};
  const std::vector<std::string> all_menus = {"Alt+T", "Alt+D", "Alt+O", "Alt+G"};

  std::string script = "key Enter\n";
  int keys = 1;
  while (keys < count) {
    int kind = below(10);
    if (kind < 5) {
      script += "key " + pick(plain) + "\n";
      keys += 1;
    } else if (kind < 7) {
      script += "key " + pick(below(2) ? letters : digits) + "\n";
      keys += 1;
    } else if (kind < 8) {
      // Choose an item of a menu without the quit item.
      int downs = below(18);
      script += "key " + pick(safe_menus) + "\n" + Keys("Down", downs) + "key Enter\n";
      keys += downs + 2;
    } else {
      // Look through a menu and leave it.
      script += "key " + pick(all_menus) + "\n";
      int n = below(4);
      for (int i = 0; i < n; ++i)
        script += "key " + (below(2) ? pick(moves) : pick(letters)) + "\n";
      script += "key Esc\nkey Esc\n";
      keys += n + 3;
    }
  }
  ScenarioResult r = RunWorkbench(script, {.timeout_s = 300});
  EXPECT_EQ(r.status, 3) << r.stderr_text;
  EXPECT_TRUE(Contains(r.stderr_text, "input script ended")) << r.stderr_text;
}

TEST(WorkbenchScenario, CellScreenOfGoldWithBothQuizzes) {
  const std::string script =
      "key Enter\nkey Alt+G\nkey Enter\nsnap cell\n"
      // The crystal-system quiz: the first answer is wrong, the last right.
      "key Enter\nsnap system\nkey Enter\nsnap wrong\nkey Space\nkey End\nkey Enter\n"
      "snap right\n"
      // The Bravais quiz: a click on cell 1 is wrong, then cubic F with the keys.
      "key Right\nkey Enter\nsnap bravais\nwait 20\nclick 465 292\nsnap wrong2\nkey Space\n" +
      Keys("Down", 6) +
      "key Right\nkey Right\nkey Enter\nsnap right2\n"
      "key Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  for (const char* snap : {"cell", "system", "wrong", "right", "bravais", "wrong2", "right2"}) {
    EXPECT_EQ(r.Snapshot(snap).rfind("graphics 640x480\n", 0), 0u) << snap;
    const Picture pic = ReadPicture(r, snap);
    ASSERT_EQ(pic.width, 640) << snap;
    // The common frame: the buttons on the white top bar, the yellow title
    // panel, the light red frames.
    EXPECT_EQ(pic.At(300, 0), 7) << snap;
    EXPECT_EQ(pic.At(117, 10), 15) << snap;
    EXPECT_EQ(pic.At(500, 25), 14) << snap;
    EXPECT_EQ(pic.At(364, 440), 12) << snap;
  }
  const Picture system = ReadPicture(r, "system");
  // The cell's white edges and corners in the drawing area, the seven answers.
  EXPECT_GT(system.Count(2, 23, 362, 456, 15), 1000);
  EXPECT_GT(system.Count(453, 270, 561, 434, 3), 7 * 1500);
  // The message box: yellow with red frames, in the middle of the screen.
  const Picture wrong = ReadPicture(r, "wrong");
  EXPECT_EQ(wrong.At(169, 164), 14);
  EXPECT_EQ(wrong.At(171, 200), 4);
  EXPECT_EQ(wrong.At(174, 200), 4);
  EXPECT_GT(wrong.Count(169, 164, 469, 314, 14), 35000);
  EXPECT_EQ(ReadPicture(r, "wrong2").At(469, 314), 14);
  // The answer accepted: the status line says so in black on white.
  EXPECT_GT(ReadPicture(r, "right").Count(10, 462, 200, 477, 0), 50);
  // The Bravais table: allowed cells red, the others cyan; cubic F chosen (red on white).
  const Picture bravais = ReadPicture(r, "bravais");
  EXPECT_GT(bravais.Count(458, 285, 632, 449, 4), 15 * 300);
  EXPECT_GT(bravais.Count(458, 285, 632, 449, 3), 30 * 300);
  EXPECT_GT(ReadPicture(r, "right2").Count(509, 429, 529, 449, 15), 150);
  // Back in the shell, in the uploaded screen font.
  const std::string shell = r.Snapshot("shell");
  EXPECT_TRUE(Contains(shell, "Alt-W Wyjście")) << shell;
  EXPECT_TRUE(Contains(shell, "  Tablice  Definicje  Obliczenia  Grafika  Dyfrakcja")) << shell;
}

TEST(WorkbenchScenario, CellScreenWithoutTheGraphicsDriverTellsSo) {
  ScenarioResult r = RunWorkbench(
      "key x\nkey Enter\nkey Alt+G\nkey Enter\nsnap nograph\nkey Enter\nkey F6\nsnap shell\n"
      "key Alt+W\n",
      {.missing = {"EGAVGA.BGI"}});
  EXPECT_EQ(r.status, 0) << r.stderr_text;
  EXPECT_TRUE(Contains(r.Snapshot("nograph"), "Graphics driver file not found"))
      << r.Snapshot("nograph");
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "a₀=  4.08Å")) << r.Snapshot("shell");
}

TEST(WorkbenchScenario, CrystalStructureOfGoldWithItsCoordination) {
  const std::string script =
      "key Enter\nkey Alt+G\nkey Enter\n" + Keys("Right", 2) + "key Enter\nsnap structure\n" +
      // Coordination of the corner atom at the front: the first shell, then
      // the cuboctahedron.
      Keys("Right", 3) +
      "key Enter\nwait 50\nclick 31 375\nsnap shells\nkey Enter\nsnap shell1\n"
      "key Right\nkey Enter\nsnap poly\nkey Enter\nsnap back\n"
      // The sub-bar's Esc leaves the cell screen for the shell.
      "key Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture structure = ReadPicture(r, "structure");
  // 14 white discs of radius 14 and the legend's disc.
  EXPECT_GT(structure.Count(2, 23, 362, 456, 15), 14 * 400);
  EXPECT_EQ(structure.At(400, 260), 15);
  // The picked atom marked red; the two shell buttons in the lower right.
  const Picture shells = ReadPicture(r, "shells");
  EXPECT_EQ(shells.At(31, 375), 4);
  EXPECT_EQ(shells.At(533, 466), 2);
  // The polyhedron: the centre and 12 neighbours with the edges between them.
  const Picture poly = ReadPicture(r, "poly");
  EXPECT_GT(poly.Count(2, 23, 362, 456, 15), 13 * 400);
  EXPECT_EQ(poly.At(31, 375), 1);
  // Back to the structure.
  const Picture back = ReadPicture(r, "back");
  EXPECT_EQ(back.At(31, 375), 15);
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "Alt-W Wyjście")) << r.Snapshot("shell");
}

TEST(WorkbenchScenario, LatticeSymmetryOfGold) {
  const std::string script =
      "key Enter\nkey Alt+G\nkey Down\nkey Enter\nsnap start\n"
      // The front corner picked, then 100 degrees about z and a barred 4.
      "key Right\nkey Enter\nwait 50\nclick 61 347\nsnap node\n"
      "key Right\nkey Enter\ntype 100[001]\nkey Enter\nsnap op1\n"
      "key Enter\ntype -4[001]\nkey Enter\nsnap op2\n"
      // The reset draws the starting lattice alone.
      "key Home\nkey Enter\nsnap reset\nkey Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture start = ReadPicture(r, "start");
  EXPECT_GT(start.Count(2, 23, 362, 456, 15), 1000);
  EXPECT_EQ(start.Count(2, 23, 362, 456, 12), 0);
  EXPECT_EQ(ReadPicture(r, "node").At(61, 347), 4);
  // The turned lattice stays in light red beside the white one; the
  // composite matrix on its light blue box.
  const Picture op1 = ReadPicture(r, "op1");
  EXPECT_GT(op1.Count(2, 23, 362, 456, 12), 500);
  EXPECT_GT(op1.Count(2, 23, 362, 456, 15), 1000);
  EXPECT_GT(op1.Count(428, 392, 588, 454, 9), 3000);
  EXPECT_GT(op1.Count(428, 392, 588, 454, 15), 200);
  const Picture reset = ReadPicture(r, "reset");
  EXPECT_EQ(reset.Count(2, 23, 362, 456, 12), 0);
  EXPECT_EQ(reset.Count(2, 23, 362, 456, 4), 0);
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "Alt-W Wyjście")) << r.Snapshot("shell");
}

TEST(WorkbenchScenario, ReciprocalLatticeOfGoldWithTheExtinctionQuiz) {
  const std::string script = "key Enter\nkey Alt+G\nkey Enter\n" + Keys("Right", 4) +
                             "key Enter\nsnap recip\nkey Enter\nsnap wrong\nkey Space\n"
                             "key Down\nkey Down\nkey Enter\nsnap right\nkey Esc\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // The nine allowed points of the box as red discs, the cell's white edges.
  const Picture recip = ReadPicture(r, "recip");
  EXPECT_GT(recip.Count(2, 23, 362, 456, 4), 9 * 40);
  EXPECT_GT(recip.Count(2, 23, 362, 456, 15), 1000);
  // The first answer is wrong: the message box.
  EXPECT_EQ(ReadPicture(r, "wrong").At(169, 164), 14);
  // The F rule chosen: red on white.
  const Picture right = ReadPicture(r, "right");
  EXPECT_EQ(right.At(437, 330), 15);
  EXPECT_EQ(right.At(437, 306), 4);
}

TEST(WorkbenchScenario, DiffractionScreensOfGold) {
  const std::string dyfrakcja = "key F10\n" + Keys("Right", 4) + "key Enter\n";
  const std::string script =
      "key Enter\n" + dyfrakcja +
      "key Enter\nkey Enter\ntype Au\nkey Enter\nkey Right\nkey Enter\ntype 30,Cu\nkey Enter\n"
      "snap atomic\nkey Esc\n" +
      dyfrakcja +
      "key Down\nkey Enter\nkey Enter\ntype 111\nkey Enter\nkey Right\nkey Right\nkey Enter\n"
      "wait 20000\nsnap cell\nkey Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  // The yellow curve of gold in the plot frame, its legend and readout lines.
  const Picture atomic = ReadPicture(r, "atomic");
  ASSERT_EQ(atomic.width, 640);
  EXPECT_GT(atomic.Count(41, 38, 347, 425, 14), 300);
  EXPECT_GT(atomic.Count(384, 80, 638, 95, 15), 50);
  EXPECT_GT(atomic.Count(384, 98, 638, 113, 14), 50);
  // 111 of gold: the resultant 4 f in red to the right of the Argand centre.
  const Picture cell = ReadPicture(r, "cell");
  ASSERT_EQ(cell.width, 640);
  EXPECT_GT(cell.Count(200, 186, 340, 186, 12), 90);
  EXPECT_GT(cell.Count(384, 98, 638, 113, 14), 50);
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "Alt-W Wyjście")) << r.Snapshot("shell");
}

namespace {

// Leaves the title, opens the form screen and builds the form in the
// group at position `group` of the group bar.
const std::string kConstructInGroup5 = "key Right\nkey Enter\n" + Keys("Right", 4) + "key Enter\n";

// The common frame of a workbench graphics screen.
void ExpectScreenFrame(const ScenarioResult& r, const std::string& snap) {
  EXPECT_EQ(r.Snapshot(snap).rfind("graphics 640x480\n", 0), 0u) << snap;
  const Picture pic = ReadPicture(r, snap);
  ASSERT_EQ(pic.width, 640) << snap;
  EXPECT_EQ(pic.At(500, 25), 14) << snap;
  EXPECT_EQ(pic.At(364, 440), 12) << snap;
}

}  // namespace

TEST(WorkbenchScenario, SimpleFormOctahedronTurnedAndLeft) {
  const std::string script =
      "key Enter\nkey F4\nkey Tab\nkey Tab\ntype (111)\nkey Enter\n"
      "key Alt+G\nkey Down\nkey Down\nkey Enter\n" +
      kConstructInGroup5 + "snap simple\nkey Right\nkey Enter\ntype 4[001]\nkey Enter\n" +
      "snap turned\nkey Esc\nsnap shell\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  for (const char* snap : {"simple", "turned"}) {
    ExpectScreenFrame(r, snap);
    const Picture pic = ReadPicture(r, snap);
    // White edges, light blue normals, the counts in light cyan, the
    // status line cleared.
    EXPECT_GT(pic.Count(2, 23, 362, 456, 15), 1000) << snap;
    EXPECT_GT(pic.Count(2, 23, 362, 456, 9), 300) << snap;
    EXPECT_GT(pic.Count(415, 80, 635, 140, 11), 300) << snap;
    EXPECT_EQ(pic.Count(0, 460, 639, 479, 0), 0) << snap;
    // "Ośmiościan" in yellow, centred under the drawing.
    EXPECT_GT(pic.Count(94, 420, 173, 445, 14), 50) << snap;
    EXPECT_EQ(pic.Count(2, 420, 92, 445, 14), 0) << snap;
  }
  EXPECT_TRUE(Contains(r.Snapshot("shell"), "Alt-W Wyjście")) << r.Snapshot("shell");
}

TEST(WorkbenchScenario, ComplexFormOfGoldWithItsStereogram) {
  const std::string script = "key Enter\nkey F9\n" + kConstructInGroup5 +
                             "snap complex\n"
                             // Options: the stereogram; built again.
                             "key Left\nkey Enter\nkey Right\nkey Enter\n" +
                             kConstructInGroup5 + "snap stereo\nkey Esc\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ExpectScreenFrame(r, "complex");
  const Picture complex = ReadPicture(r, "complex");
  EXPECT_GT(complex.Count(2, 23, 362, 456, 15), 2000);
  EXPECT_GT(complex.Count(2, 23, 362, 456, 9), 1000);
  // The 26 face symbols in the panel, in white.
  EXPECT_GT(complex.Count(420, 210, 600, 350, 15), 26 * 30);
  // No stereogram and no name under the drawing of a complex form.
  EXPECT_EQ(complex.Count(2, 420, 362, 445, 14), 0);

  ExpectScreenFrame(r, "stereo");
  const Picture stereo = ReadPicture(r, "stereo");
  // The primitive circle with its cubic traces, and the 26 poles.
  const int cx = 504, cy = 349;
  EXPECT_EQ(stereo.At(cx + 100, cy), 11);
  EXPECT_EQ(stereo.At(cx + 11, cy + 88), 11);
  EXPECT_GT(stereo.Count(cx - 105, cy - 105, cx + 105, cy + 105, 14), 26 * 20);
  EXPECT_EQ(stereo.Count(2, 23, 362, 456, 9), 0);
}

TEST(WorkbenchScenario, StereogramChosenAfterTheConstructionShowsAtTheTurn) {
  // Built with face labels, then the stereogram chosen and the form
  // turned: the poles of the turned form, no image put back that was never
  // saved.
  const std::string script = "key Enter\nkey F9\n" + kConstructInGroup5 +
                             "key Left\nkey Enter\nkey Right\nkey Enter\n"
                             "key Right\nkey Right\nkey Enter\ntype 4[001]\nkey Enter\n"
                             "snap turned\nkey Esc\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ExpectScreenFrame(r, "turned");
  const Picture turned = ReadPicture(r, "turned");
  const int cx = 504, cy = 349;
  EXPECT_GT(turned.Count(cx - 105, cy - 105, cx + 105, cy + 105, 14), 26 * 20);
  EXPECT_GT(turned.Count(2, 23, 362, 456, 15), 2000);
}

TEST(WorkbenchScenario, FormScreenRefusesTooManyFacesAndGoesOn) {
  // Two forms {321}: 96 faces in m-3m, 24 in 23.
  const std::string script =
      "key Enter\nkey F5\ntype {321}\nkey Tab\nkey Tab\ntype {321}\nkey Enter\nkey F9\n" +
      kConstructInGroup5 +
      "snap refused\n"
      // Esc in the group bar builds nothing.
      "key Enter\nkey Esc\nsnap escaped\n"
      "key Enter\nkey Enter\nsnap built\nkey Esc\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture refused = ReadPicture(r, "refused");
  ASSERT_EQ(refused.width, 640);
  // The message on the status line, nothing drawn.
  EXPECT_GT(refused.Count(10, 462, 400, 477, 0), 200);
  EXPECT_EQ(refused.Count(2, 23, 362, 456, 15), 0);
  EXPECT_EQ(ReadPicture(r, "escaped").Count(2, 23, 362, 456, 15), 0);
  EXPECT_GT(ReadPicture(r, "built").Count(2, 23, 362, 456, 15), 1000);
}

TEST(WorkbenchScenario, HexagonalCrystalOffersTwelveGroups) {
  const std::string mg =
      "key F3\nkey Tab\nkey Tab\nkey Tab\ntype 3.209\nkey Tab\ntype 3.209\n"
      "key Tab\ntype 5.211\nkey Tab\ntype 90\nkey Tab\ntype 90\nkey Tab\ntype 120\nkey Tab\n"
      "key Up\nkey Up\nkey Enter\n";
  ScenarioResult r = RunWorkbench("key Enter\n" + mg +
                                  "key F9\nkey Right\nkey Enter\nsnap groups\nkey End\nkey Enter\n"
                                  "snap built\nkey Esc\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  const Picture groups = ReadPicture(r, "groups");
  ASSERT_EQ(groups.width, 640);
  // "3" to "6/mmm": the twelfth button ends at x = 276.
  EXPECT_EQ(groups.At(270, 470), 7);
  EXPECT_EQ(groups.At(290, 470), 15);
  EXPECT_GT(ReadPicture(r, "built").Count(2, 23, 362, 456, 15), 1000);
}

TEST(WorkbenchScenario, WignerSeitzCellOfGoldAndOfAHexagonalCell) {
  const std::string mg =
      "key F3\ntype Mg - magnez\nkey Tab\nkey Tab\nkey Tab\ntype 3.209\nkey Tab\ntype 3.209\n"
      "key Tab\ntype 5.211\nkey Tab\ntype 90\nkey Tab\ntype 90\nkey Tab\ntype 120\nkey Tab\n"
      "key Up\nkey Up\nkey Enter\n";
  const std::string ws = "key Alt+G\nkey Enter\n" + Keys("Right", 3) + "key Enter\n";
  ScenarioResult r = RunWorkbench("key Enter\n" + ws + "snap gold\nkey Esc\n" + mg + ws +
                                  "snap mg\nkey Esc\nkey Alt+W\n");
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  for (const char* snap : {"gold", "mg"}) {
    const Picture pic = ReadPicture(r, snap);
    // Shaded faces: red looking up, yellow level, magenta looking down.
    EXPECT_GT(pic.Count(2, 23, 362, 456, 4) + pic.Count(2, 23, 362, 456, 14), 5000) << snap;
    // The stereogram's primitive circle and poles in the lower right panel.
    EXPECT_GT(pic.Count(404, 249, 604, 449, 11), 400) << snap;
    EXPECT_GT(pic.Count(404, 249, 604, 449, 14), 20) << snap;
  }
  // The rhombic dodecahedron has faces looking down; the hexagonal prism none.
  EXPECT_GT(ReadPicture(r, "gold").Count(2, 23, 362, 456, 5), 1000);
  EXPECT_EQ(ReadPicture(r, "mg").Count(2, 23, 362, 456, 5), 0);
}

TEST(WorkbenchScenario, FormScreenPrintsTheDumpAndTwoLaserJetFigures) {
  // The LaserJet button before a form is built prints nothing. The
  // octahedron: the screen dump (a wait lets it run before the next key,
  // which the dump would drop), then the LaserJet page twice.
  const std::string script =
      "key Enter\nkey F4\nkey Tab\nkey Tab\ntype (111)\nkey Enter\n"
      "key Alt+G\nkey Down\nkey Down\nkey Enter\n" +
      Keys("Right", 4) + "key Enter\n" + Keys("Left", 4) + kConstructInGroup5 +
      "key Right\nkey Right\nkey Enter\nwait 1000\nsnap dumped\n" +
      "key Right\nkey Enter\nkey Enter\nsnap printed\nkey Esc\nkey Alt+W\n";
  ScenarioResult r = RunWorkbench(script);
  ASSERT_EQ(r.status, 0) << r.stderr_text;
  ExpectScreenFrame(r, "printed");
  const std::string printed = r.File("LPT1.PRN");
  // 60 bands of 715 columns, then the sheet from its reset on.
  const size_t dump = 4 + 60 * (5 + 715 + 2) + 4;
  ASSERT_GT(printed.size(), dump);
  EXPECT_EQ(printed.substr(0, 9), std::string("\n\x1b"
                                              "3\x18\x1b*\x05\xcb\x02",
                                              9));
  EXPECT_EQ(printed.substr(dump, 5),
            "\x1b"
            "E\x1b(8");
  EXPECT_EQ(printed.substr(printed.size() - 4),
            "\x1b"
            "9\x1b"
            "E");

  const auto pages =
      printview::RenderPrinterStream(std::vector<uint8_t>(printed.begin(), printed.end()));
  ASSERT_EQ(pages.size(), 2u);
  const printview::TPage& shot = pages[0];
  EXPECT_EQ(shot.kind, printview::TPageKind::Dump);
  EXPECT_EQ(shot.width, 715);
  EXPECT_EQ(shot.height, 480);
  // The blue drawing area prints white, the white top bar black.
  EXPECT_EQ(shot.At(75 + 200, 10), 0);
  EXPECT_EQ(shot.At(75 + 20, 300), 255);
  const printview::TPage& sheet = pages[1];
  EXPECT_EQ(sheet.kind, printview::TPageKind::Sheet);
  // The frames of both halves: x 1000 and y 10800, 5380 in plotter units.
  EXPECT_EQ(sheet.At(100, 300), 0);
  EXPECT_EQ(sheet.At(100, 900), 0);
  EXPECT_EQ(sheet.At(430, 1187 - 1080), 0);
  EXPECT_EQ(sheet.At(430, 1187 - 538), 0);
}
