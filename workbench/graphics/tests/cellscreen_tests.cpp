// The cell screen's quizzes and the styles of its atom species.
#include <string>

#include "graphics_test.h"
#include "workbench/graphics/cellscreen.h"

using namespace graphicstest;

namespace {

class CellScreen : public GraphicsTest {
 protected:
  // The quizzes' pause after a right answer must not end the run: a long
  // wait keeps the script going while the keys are pushed.
  std::string Script() override { return "wait 600000\n"; }
  TCellScreen screen;
};

void Keys(int n, pc::KeyStroke k) {
  for (int i = 0; i < n; ++i) ASSERT_TRUE(pc::PushKey(k));
}

void DefineTrigonal() { DefineCell("3", "3", "5", "90", "90", "120", 6, {{"Bi", "0", "0", "0"}}); }
void DefineRhombohedral() {
  DefineCell("5", "5", "5", "80", "80", "80", 6, {{"Bi", "0", "0", "0"}});
}

TEST_F(CellScreen, TheRightAnswerOfTheBravaisTable) {
  EXPECT_EQ(BravaisAnswer(), 45);
  DefineTrigonal();
  ASSERT_EQ(CrystalSystem, csTrigonal);
  EXPECT_EQ(BravaisAnswer(), 35);
  DefineRhombohedral();
  ASSERT_EQ(CrystalSystem, csRhombohedral);
  EXPECT_EQ(BravaisAnswer(), 35);
  DefineCell("3", "4", "5", "90", "90", "90", 1, {});
  EXPECT_EQ(BravaisAnswer(), 16);
}

// Each quiz ends only with the right answer: a wrong one shows the message
// (dismissed by Space) and asks again. Keys left over mean it ended too early.
TEST_F(CellScreen, CrystalSystemQuiz) {
  // Gold: "Tr\x8ejsko\x91ny" is wrong, "Regularny" right.
  Push({kEnter, kSpace, kEsc, kSpace, kEnd, kEnter});
  QuizCrystalSystem(screen);
  EXPECT_TRUE(KeyboardEmpty());
  // The answers, the title panel and the cell's corners.
  EXPECT_GT(CountColour(453, 270, 560, 432, Cyan), 3000);
  EXPECT_GT(CountColour(367, 22, 638, 69, LightRed), 100);
  EXPECT_GT(CountColour(2, 23, 362, 456, White), 500);

  // Trigonal in hexagonal axes: "Heksagonalny", not "Romboedryczny".
  DefineTrigonal();
  Keys(4, kDown);
  Push({kEnter, kSpace});
  Keys(5, kDown);
  Push({kEnter});
  QuizCrystalSystem(screen);
  EXPECT_TRUE(KeyboardEmpty());
  // Rhombohedral axes: "Romboedryczny".
  DefineRhombohedral();
  Keys(4, kDown);
  Push({kEnter});
  QuizCrystalSystem(screen);
  EXPECT_TRUE(KeyboardEmpty());
}

TEST_F(CellScreen, BravaisQuiz) {
  // Gold: cell 1 is wrong, cubic F (row 7, column 3) right; Esc asks again.
  Push({kEnter, kSpace, kEsc, kSpace});
  Keys(6, kDown);
  Push({kRight, kRight, kEnter});
  QuizBravaisLattice(screen);
  EXPECT_TRUE(KeyboardEmpty());
  // The table: allowed cells 15 on 4, the others 14 on 3.
  EXPECT_GT(CountColour(458, 285, 640, 450, Red), 1000);
  EXPECT_GT(CountColour(458, 285, 640, 450, Cyan), 1000);

  // Trigonal and rhombohedral: cell 35, four rows down over the disabled ones.
  for (auto define : {DefineTrigonal, DefineRhombohedral}) {
    define();
    Keys(4, kDown);
    Push({kEnter});
    QuizBravaisLattice(screen);
    EXPECT_TRUE(KeyboardEmpty());
  }
}

TEST_F(CellScreen, BravaisQuizWithoutAnEnabledAnswerEndsWithEsc) {
  const struct {
    const char* name;
    int lattice;
    const char* gamma;
  } cases[] = {{"cubic A", 3, "90"}, {"cubic R", 6, "90"}, {"monoclinic B", 4, "100"}};
  for (const auto& c : cases) {
    DefineCell("4", "4", c.lattice == 4 ? "5" : "4", "90", "90", c.gamma, c.lattice, {});
    // A wrong enabled answer is refused; Esc shows the message and ends.
    Push({kEnter, kSpace, kEsc, kSpace});
    QuizBravaisLattice(screen);
    EXPECT_TRUE(KeyboardEmpty()) << c.name;
  }
}

TEST_F(CellScreen, SpeciesStyles) {
  DefineCell("5", "5", "5", "90", "90", "90", 0,
             {{"Au", "0", "0", "0"},
              {"Co", "0.5", "0", "0"},
              {"Li", "0", "0.5", "0"},
              {"Nb", "0", "0", "0.5"},
              {"Xx", "0.5", "0.5", "0"}});
  FillCellAtoms(0);
  const struct {
    int radius;
    int colour;
    const char* symbol;
  } expected[] = {{14, 15, "Au"}, {12, 12, "Co"}, {15, 3, "Li"}, {15, 11, "Nb"}, {10, 5, "?"}};
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(SetSpeciesStyle(Byte(s)), expected[s - 1].radius) << s;
    EXPECT_EQ(GetColor(), expected[s - 1].colour) << s;
    FillSettingsType fill;
    GetFillSettings(fill);
    EXPECT_EQ(fill.Color, expected[s - 1].colour);
    EXPECT_EQ(SpeciesSymbol(Byte(s)), expected[s - 1].symbol) << s;
  }
  // The image of motif atom 3 (Li) has the style of species 3.
  for (int i = 1; i <= CellAtomCount; ++i)
    if (CellAtoms[i].Atom == 3) {
      EXPECT_EQ(SetCellAtomStyle(i), 15);
    }

  // Twelve elements: species 11 and 12 take the colours of 1 and 2 again.
  const char* symbols[] = {"H", "He", "Li", "Be", "B", "C", "N", "O", "F", "Ne", "Na", "Mg"};
  SetDefaultCrystal();
  CellData.AtomCount = "12";
  for (int i = 0; i < 12; ++i) {
    CellData.Atoms[i].Symbol = symbols[i];
    CellData.Atoms[i].X = CellData.Atoms[i].Y = "0.1";
    CellData.Atoms[i].Z = std::to_string(0.05 * (i + 1));
  }
  ApplyCellDefinition();
  FillCellAtoms(0);
  ASSERT_EQ(SpeciesCount, 12);
  SetSpeciesStyle(11);
  EXPECT_EQ(GetColor(), 15);
  SetSpeciesStyle(12);
  EXPECT_EQ(GetColor(), 12);
}

}  // namespace
