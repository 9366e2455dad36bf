// Helpers of the graphics tests: a scratch folder with the font and the
// driver, a headless machine that plays a script, graphics open and the
// default crystal (gold) applied; typed lines, the keyboard buffer and the
// lower panel's lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/pc.h"
#include "screenkit/screenkit.h"
#include "substdb/celldata.h"
#include "tests/support/scratch.h"
#include "workbench/engine/current.h"
#include "workbench/engine/scattering.h"
#include "workbench/engine/tests/engine_test.h"
#include "workbench/graphics/drawing.h"

namespace graphicstest {

namespace fs = std::filesystem;

inline int Px(int x, int y) { return pc::TheMachine().video.pixels[size_t(y * pc::kMaxWidth + x)]; }

// Pixels of colour c in the rectangle (corners included).
inline int CountColour(int x1, int y1, int x2, int y2, int c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += Px(x, y) == c;
  return n;
}

inline std::vector<uint8_t> Screen() {
  const auto& p = pc::TheMachine().video.pixels;
  return std::vector<uint8_t>(p.begin(), p.end());
}

inline void Push(std::initializer_list<pc::KeyStroke> keys) {
  for (pc::KeyStroke k : keys) ASSERT_TRUE(pc::PushKey(k));
}

constexpr pc::KeyStroke kEnter{13, 0x1C}, kEsc{27, 0x01}, kSpace{' ', 0x39};
constexpr pc::KeyStroke kHome{0, 71}, kUp{0, 72}, kLeft{0, 75}, kRight{0, 77}, kEnd{0, 79},
    kDown{0, 80}, kCtrlEnd{0, 117};

// Pushes the characters of text and Enter, for the next line entry.
inline void TypeLine(const std::string& text) {
  for (char c : text) ASSERT_TRUE(pc::PushKey({uint8_t(c), 0}));
  ASSERT_TRUE(pc::PushKey(kEnter));
}

// Every pushed key has been read.
inline bool KeyboardEmpty() {
  const pc::Keyboard& kb = pc::TheMachine().keyboard;
  return kb.head == kb.tail;
}

// Pixels of colour c on line n of the lower panel (its baseline at
// Round(0.13 x 479 + 18 n)).
inline int PanelLinePixels(int n, int c) {
  const int y = int(RoundEven(0.13 * 479 + 18 * n));
  return CountColour(384, y, 638, y + 15, c);
}

// One motif atom of CellData.
struct AtomRow {
  const char* symbol;
  const char* x;
  const char* y;
  const char* z;
};

// Sets CellData to the cell and motif and applies it.
inline void DefineCell(const char* a, const char* b, const char* c, const char* alpha,
                       const char* beta, const char* gamma, int lattice,
                       std::initializer_list<AtomRow> atoms) {
  enginetest::SetCell(a, b, c, alpha, beta, gamma, lattice);
  int n = 0;
  for (const AtomRow& row : atoms) {
    TAtomText& t = CellData.Atoms[n++];
    t.Symbol = row.symbol;
    t.X = row.x;
    t.Y = row.y;
    t.Z = row.z;
  }
  CellData.AtomCount = std::to_string(n);
  ApplyCellDefinition();
}

class GraphicsTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    scratch_->CopyData({"vordfnt.bin", "EGAVGA.BGI"});
    Boot(Script());
    ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
    ASSERT_TRUE(EnterGraphics());
    SetObliqueView(30, 0.4f);
    SetDefaultCrystal();
    ApplyCellDefinition();
  }
  void TearDown() override {
    LeaveGraphics(false);
    DoneGraphics();
    ScratchDir::TearDown();
  }
  // The input script the machine plays (mouse moves and waits).
  virtual std::string Script() { return "# none\n"; }

  // Starts the machine afresh with a script and opens graphics again.
  void Replay(const std::string& script) {
    LeaveGraphics(false);
    Boot(script);
    ASSERT_TRUE(EnterGraphics());
  }

  static void Boot(const std::string& script) {
    pc::MachineConfig config;
    config.program_name = "wbgraphics_tests";
    config.display = pc::Display::Headless;
    config.input_text = script;
    pc::Boot(config);
  }
};

// Graphics open with the table of scattering factors loaded and the screen
// frame drawn.
class ScatteringTableTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    scratch_->CopyData({"atspln.dat"});
    LoadScatteringTable();
    DrawScreenFrame();
  }
};

}  // namespace graphicstest
