// The LaserJet page's byte stream, read back from the printer file by a
// small tokenizer of PCL escapes, HP-GL/2 commands and text runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics_test.h"
#include "workbench/engine/pointgroups.h"
#include "workbench/graphics/formscreen.h"
#include "workbench/graphics/laserjet.h"
#include "workbench/graphics/polyhedron.h"

using namespace graphicstest;

namespace {

const std::string E = "\x1b";

// PCL escapes (ESC and a letter or digit, or ESC, a parameter character
// and everything up to an upper-case letter), HP-GL/2 commands (two letters
// and their numbers) between ESC "%#B" and ESC "%#A", and text runs.
std::vector<std::string> Tokens(const std::string& b) {
  std::vector<std::string> out;
  bool plot = false;
  size_t i = 0;
  while (i < b.size()) {
    const size_t start = i;
    if (b[i] == '\x1b') {
      ++i;
      if (i < b.size() && b[i] >= 0x21 && b[i] <= 0x2F) {
        while (++i < b.size() && !std::isupper(static_cast<unsigned char>(b[i]))) {
        }
      }
      ++i;
      out.push_back(b.substr(start, i - start));
      if (out.back().size() == 4 && out.back()[1] == '%') plot = out.back()[3] == 'B';
    } else if (plot) {
      i += 2;
      while (i < b.size() && !std::isalpha(static_cast<unsigned char>(b[i])) && b[i] != '\x1b') ++i;
      out.push_back(b.substr(start, i - start));
    } else {
      while (i < b.size() && b[i] != '\x1b') ++i;
      out.push_back(b.substr(start, i - start));
    }
  }
  return out;
}

// Where the run `part` starts in `all`, or npos.
size_t Find(const std::vector<std::string>& all, const std::vector<std::string>& part,
            size_t from = 0) {
  auto it = std::search(all.begin() + long(std::min(from, all.size())), all.end(), part.begin(),
                        part.end());
  return it == all.end() ? std::string::npos : size_t(it - all.begin());
}

size_t Count(const std::vector<std::string>& all, const std::string& t) {
  return size_t(std::count(all.begin(), all.end(), t));
}

class LaserJet : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    ResetPrintSheet();
    PointGroup = 32;
    BuildCube();
  }
  // A cube turned by nothing, drawn as the form screen draws it: vertex v
  // is point v, edge e segment e.
  static void BuildCube() {
    const TVec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 1; f <= 6; ++f) {
      Faces[f].Normal = normals[f - 1];
      Faces[f].Distance = 1;
      const TVec3& n = normals[f - 1];
      FaceIndices[f] = {int8_t(n.X), int8_t(n.Y), int8_t(n.Z)};
    }
    FaceCount = 6;
    ComputeFormVertices();
    BuildFormEdges();
    for (int v = 1; v <= VertexCount; ++v) Points3D[v] = Vertices[v].Pos;
    for (int e = 1; e <= EdgeCount; ++e) Segments[e] = TSegment{Edges[e].V1, Edges[e].V2, 0};
    SetIdentityMat3(orientation_);
    MarkHiddenFaces(0, orientation_);
    FitView(1, VertexCount);
    for (int v = 1; v <= VertexCount; ++v) ProjectToScreen(v);
  }
  // Prints a figure and gives the tokens of everything printed so far.
  std::vector<std::string> Print(const std::string& name) {
    PrintFormPage(name, RealFaceCount, VertexCount, EdgeCount, orientation_);
    return Printed();
  }
  std::vector<std::string> Printed() {
    LeaveGraphics(false);
    pc::Shutdown();  // flushes the printer file
    std::ifstream in(dir_ / "LPT1.PRN", std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    Boot("# none\n");
    EXPECT_TRUE(EnterGraphics());
    return Tokens(bytes_);
  }
  static inline TMat3 orientation_;
  // The bytes printed so far hold text.
  bool Printed(const std::string& text) const { return bytes_.find(text) != std::string::npos; }
  std::string bytes_;
};

TEST_F(LaserJet, TwoFiguresFillASheet) {
  const std::string cube =
      "Sze\x91"
      "cian";
  std::vector<std::string> t = Print(cube);
  // The first figure: reset, fonts, the frame of the upper half, the grey
  // bar, the circle, and ESC "9" at its end without an eject.
  EXPECT_EQ(
      Find(t, {E + "E", E + "(8U", E + "(s0p20h1s3b4099T", E + "%0B", "IN", "SP1", "PU 1000,5430",
               "EA 7600,10800", "PU 1000,7632", E + "%1A", E + "*c15G", E + "*c1950a140B",
               E + "*c2P", E + "%0B", "PU 2650,9150", "CI1402", "PW0.05", "TR0"}),
      0u);
  EXPECT_NE(Find(t, {"PU1500,7418", E + "%1A", E + "(2N", E + "(s1p14v0s3b4101T",
                     "Projekcja stereograficzna", E + "%0B"}),
            std::string::npos);
  EXPECT_NE(Find(t, {"PU4465,7268", E + "%1A"}), std::string::npos);
  EXPECT_NE(Find(t, {"PU1300,7268", E + "%1A", E + "&a40L"}), std::string::npos);
  EXPECT_EQ(t.back(), E + "9");
  EXPECT_EQ(SheetHalf, 1);

  // The second figure: the lower half, no reset; the sheet is ejected.
  const size_t first = t.size();
  t = Print(cube);
  EXPECT_EQ(Find(t,
                 {E + "(8U", E + "(s0p20h1s3b4099T", E + "%0B", "IN", "SP1", "PU 1000,50",
                  "EA 7600,5380"},
                 first),
            first);
  EXPECT_NE(Find(t, {"PU 2650,3730", "CI1402"}, first), std::string::npos);
  EXPECT_NE(Find(t, {"PU1500,1998"}, first), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
            (std::vector<std::string>{E + "9", E + "E"}));
  EXPECT_EQ(SheetHalf, 0);
  EXPECT_EQ(Count(t, E + "E"), 2u);
}

TEST_F(LaserJet, CubicTracesAndTheCubeOnThePage) {
  std::vector<std::string> t = Print(
      "Sze\x91"
      "cian");
  // The two diagonals, the two axes, then for each of the nine steps eight
  // segments; the first of each step from (a, b) to (v, w) of the circle.
  const size_t at = Find(t, {"PU 1659,8159,", "PD 3641,10141", "PU 1659,10141,", "PD 3641,8159",
                             "PU 1248,9150,", "PD 4052,9150", "PU 2650,7748,", "PD 2650,10552"});
  ASSERT_NE(at, std::string::npos);
  const int vw[10][2] = {{0, 1402},  {153, 1230}, {273, 1061}, {366, 897}, {438, 738},
                         {493, 585}, {532, 435},  {560, 288},  {576, 144}, {581, 0}};
  for (int s = 1; s <= 9; ++s)
    EXPECT_EQ(t[at + 8 + size_t(s - 1) * 16] + t[at + 9 + size_t(s - 1) * 16],
              "PU " + std::to_string(2650 + vw[s - 1][0]) + "," +
                  std::to_string(9150 + vw[s - 1][1]) + ",PD " + std::to_string(2650 + vw[s][0]) +
                  "," + std::to_string(9150 + vw[s][1]))
        << s;
  // Poles: one lower (face 6, -z) on a white square, five upper discs.
  EXPECT_EQ(Count(t, "CI 50"), 1u);
  EXPECT_EQ(Count(t, "WG 30,0,360"), 5u);
  EXPECT_EQ(Count(t, "Rr 100,100"), 1u);
  // The 12 edges, dotted where both faces are hidden; the counts line.
  const size_t pw = Find(t, {"PW0.35"});
  ASSERT_NE(pw, std::string::npos);
  EXPECT_EQ(Count(t, "LT") + Count(t, "LT1,0.1"), 12u);
  EXPECT_GT(Count(t, "LT1,0.1"), 0u);
  EXPECT_TRUE(
      Printed("\xa6"
              "cian: 6     Wierzcho\xb3k\xf3w: 8     Kraw\xea"
              "dzi: 12\r\n\r\n(100)     (1\x08"));
  // The crystal data of gold: Angstrom signs, alpha, beta, gamma and degrees.
  EXPECT_TRUE(
      Printed("Uk\xb3"
              "ad krystalograficzny: Regularny    \r\n"));
  EXPECT_TRUE(Printed("\r\na =  4.08" + E + "(8U\xd0" + E + "(2N  b =  4.08"));
  EXPECT_TRUE(Printed("\r\n" + E + "(8Ma" + E + "(2N = 90.00\xb0  " + E + "(8Mb"));

  // A tetragonal crystal: no traces.
  DefineCell("4", "4", "5", "90", "90", "90", 0, {{"Sn", "0", "0", "0"}});
  PointGroup = 15;
  BuildCube();
  const size_t before = t.size();
  t = Print("");
  EXPECT_NE(Find(t, {"PU 2650,3730", "CI1402", "PW0.05", "TR0", "SP0"}, before), std::string::npos);
  EXPECT_TRUE(Printed("Tetragonalny \r\nGrupa punktowa: 4/mmm\r\n"));
}

TEST_F(LaserJet, LabelsAndSymbolsInThePrintersCharacters) {
  // Face labels: (1, -1, 0) with the bar as a degree sign over the digit,
  // an index of two digits as "?" like on the screen.
  FaceIndices[1] = {1, -1, 0};
  FaceIndices[2] = {12, 0, -2};
  std::vector<std::string> t = Print("x");
  EXPECT_NE(std::find(t.begin(), t.end(),
                      "\x08\x08(1\xb0\x08"
                      "10)"),
            t.end());
  EXPECT_NE(std::find(t.begin(), t.end(),
                      "\x08\x08(?0\xb0\x08"
                      "2)"),
            t.end());
  // The face symbols: a barred 2 is the digit, BS and the degree sign of
  // Roman-8; six symbols a line.
  EXPECT_TRUE(Printed("(?02\x08" + E + "(8U\xb0" + E + "(2N)     "));
  // The point group m3m with its barred 3.
  EXPECT_TRUE(Printed("Grupa punktowa: m3\x08" + E + "(8U\xb0" + E + "(2Nm\r\n\r\n"));
}

TEST_F(LaserJet, ComplexFormsLongNamesAndEmptyBoxes) {
  // A complex form lists its simple forms and no face symbols.
  FormNameTexts[1] =
      "{100} 1.00  Sze\x91"
      "cian";
  FormNameCount = 1;
  std::vector<std::string> t = Print("Posta\x90 z\x8fo\x94ona");
  EXPECT_TRUE(
      Printed("dzi: 12\r\n\r\n{100} 1.00  Sze\xb6"
              "cian\r\n" +
              E + "%0B"));
  EXPECT_EQ(Find(t, {"(100)     "}), std::string::npos);
  EXPECT_NE(Find(t, {E + "%0B", "PU" + std::to_string(5950 - 45 * 14) + ",7418", E + "%1A",
                     "Posta\xe6 z\xb3o\xbfona"}),
            std::string::npos);

  // A name of 70 characters goes where the title ended.
  const size_t before = t.size();
  t = Print(std::string(70, 'n'));
  EXPECT_NE(
      Find(t, {"Projekcja stereograficzna", E + "%0B", E + "%1A", std::string(70, 'n')}, before),
      std::string::npos);

  // An icosahedral group: neither face labels nor face symbols.
  PointGroup = 33;
  const size_t icosahedral = t.size(), from = bytes_.size();
  t = Print("x");
  EXPECT_EQ(Find(t, {"Rr 250,100"}, icosahedral), std::string::npos);
  EXPECT_EQ(bytes_.find("(100)     ", from), std::string::npos);
  EXPECT_TRUE(Printed("Grupa punktowa: 235\r\n"));
  EXPECT_NE(Find(t, {"PW0.35"}, icosahedral), std::string::npos);

  // All edge ends on one point: no scale, no polyhedron on the page.
  for (int v = 1; v <= VertexCount; ++v) ScreenPositions[v] = {100, 100};
  const size_t third = t.size();
  t = Print("y");
  EXPECT_EQ(Find(t, {"PW0.35"}, third), std::string::npos);
  EXPECT_NE(Find(t, {"Projekcja stereograficzna"}, third), std::string::npos);
}

TEST_F(LaserJet, APrinterThatTakesNothingIsReported) {
  LeaveGraphics(false);
  pc::MachineConfig config;
  config.program_name = "wbgraphics_tests";
  config.display = pc::Display::Headless;
  config.input_text = "# none\n";
  config.printer = (dir_ / "no-such-folder" / "LPT1.PRN").string();
  pc::Boot(config);
  ASSERT_TRUE(EnterGraphics());
  PrintFormPage("x", RealFaceCount, VertexCount, EdgeCount, orientation_);
  EXPECT_EQ(SheetHalf, 0);
  EXPECT_GT(CountColour(0, 460, 639, 479, DarkGray), 100);
  EXPECT_EQ(IOResult(), 0);
}

}  // namespace
