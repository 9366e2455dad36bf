/*
 * Checks the X-ray scattering factor f(s) against three independent answers: stored table values,
 * a sum of Gaussians read from a separate coefficient file, and a step-by-step recomputation of
 * the spline. The code under test keeps its state in globals: loading fills ScatteringTable,
 * selecting an element sets the values and second derivatives, and only then does ScatteringFactor
 * answer for that element. The later tests cover a missing or overlong data file and the parsing
 * and formatting of what the user types and sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "tests/support/scratch.h"
#include "workbench/engine/scattering.h"
#include "workbench/engine/tests/engine_test.h"

using namespace enginetest;

namespace {

// f(s) of element z from the four-Gaussian coefficients of the source file.
double GaussianF(int z, double s) {
  // The file is opened and scanned again on each call, and columns are read in the order Z,
  // symbol, four a/b pairs, c. Blank lines and lines starting with # are skipped.
  std::ifstream in(VORD_IT92_FILE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    int n = 0;
    std::string symbol;
    double a[4], b[4], c;
    l >> n >> symbol >> a[0] >> b[0] >> a[1] >> b[1] >> a[2] >> b[2] >> a[3] >> b[3] >> c;
    if (n != z) continue;
    double f = c;
    for (int i = 0; i < 4; ++i) f += a[i] * std::exp(-b[i] * s * s);
    return f;
  }
  // ADD_FAILURE marks the test failed but does not stop it, so a value must still be returned.
  ADD_FAILURE() << "no coefficients for Z " << z;
  return 0;
}

class Scattering : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    scratch_->CopyData({"atspln.dat"});
    // The table is a global that outlives a test. Clearing it first ensures that the values seen
    // later come from this load and not from an earlier test.
    ScatteringTable = {};
    LoadScatteringTable();
  }
};

TEST_F(Scattering, TableAndKnots) {
  // Values[1] belongs to s = 0, where the scattering factor equals the number of electrons, so it
  // must be Z itself.
  EXPECT_EQ(double(ScatteringTable[1].Values[1]), 1.0);
  EXPECT_EQ(double(ScatteringTable[79].Values[1]), 79.0);
  EXPECT_EQ(double(ScatteringTable[92].Values[1]), 92.0);
  EXPECT_EQ(double(ScatteringKnots[1]), 0.0);
  // Knots lie 0.1 apart from 0, so knot 12 is 1.1. That has no exact binary form, hence the
  // tolerance.
  EXPECT_NEAR(double(ScatteringKnots[12]), 1.1, 1e-11);
  // The second derivative is zero at both ends, which is what makes this a natural spline.
  EXPECT_EQ(double(ScatteringSecond[1]), 0.0);
  EXPECT_EQ(double(ScatteringSecond[12]), 0.0);
}

// At the knots the spline gives the stored values; between them it keeps
// close to the Gaussian sum, and it is continuous across each knot.
TEST_F(Scattering, SplineAgainstTheGaussianSum) {
  for (int z : {1, 6, 11, 17, 26, 29, 55, 79, 92}) {
    // ScatteringFactor takes no element, so the selection must come before the calls and before
    // ScatteringValues is read.
    SelectScatteringElement(z);
    for (int i = 1; i <= 12; ++i)
      EXPECT_EQ(double(ScatteringFactor(ScatteringKnots[i])), double(ScatteringValues[i]))
          << "Z " << z << " knot " << i;
    for (int i = 0; i <= 10; ++i) {
      // Midpoints between knots, from 0.05 up to 1.05.
      const double s = i / 10.0 + 0.05;
      // The natural end at s = 0 bends the first interval off the most.
      const double tolerance = i == 0 ? 0.02 * z + 0.05 : 0.006 * z + 0.02;
      EXPECT_NEAR(double(ScatteringFactor(s)), GaussianF(z, s), tolerance)
          << "Z " << z << " s " << s;
      if (i > 0) {
        // Approaches a knot from the left. For i = 3, s just under 0.3 falls in the third interval
        // and must agree with Values[4], the value stored at 0.3.
        EXPECT_NEAR(double(ScatteringFactor(i / 10.0 - 1e-9)), double(ScatteringValues[i + 1]),
                    1e-6 * z);
      }
    }
  }
  SelectScatteringElement(26);
  // 1.2 lies past the last knot at 1.1, and the last stored value is returned instead of an
  // extrapolation.
  EXPECT_EQ(double(ScatteringFactor(1.2)), double(ScatteringValues[12]));
  EXPECT_EQ(double(ScatteringFactor(0.0)), 26.0);
}

// The spline in 6-byte reals, each operation rounded, left to right:
// y[i] + h*((y[i+1]-y[i])/D - D*(2*m[i]+m[i+1])/6 + h*(m[i]/2 + h*(m[i+1]-m[i])/(6*D))).
TEST_F(Scattering, SplineInSixByteRealsInItsOrder) {
  const auto r = [](double v) { return RoundToReal48(v); };
  int compared = 0;
  for (int z = 1; z <= 92; ++z) {
    SelectScatteringElement(z);
    for (int n = 1; n < 110; ++n) {
      // s runs from 0.013 to 1.093. The extra 0.003 keeps it off the knots, and it stays below the
      // last one.
      const double s = RoundToReal48(n / 100.0 + 0.003);
      // Searches down from the last interval to the one whose left knot is not above s: s = 0.253
      // stops at i = 3, between 0.2 and 0.3. Stopping at 1 keeps i + 1 and i inside the knots.
      int i = 11;
      while (i > 1 && r(s - double(ScatteringKnots[i])) < 0) --i;
      const double x0 = ScatteringKnots[i], x1 = ScatteringKnots[i + 1];
      const double y0 = ScatteringValues[i], y1 = ScatteringValues[i + 1];
      const double m0 = ScatteringSecond[i], m1 = ScatteringSecond[i + 1];
      const double h = r(s - x0), d = r(x1 - x0);
      // Each r() stands for one rounded operation. Regrouping terms, even in an algebraically
      // equal way, can change the last bits and break the exact comparison below.
      const double slope = r(r(r(y1 - y0) / d) - r(r(d * r(r(2 * m0) + m1)) / 6));
      const double inner = r(r(m0 / 2) + r(r(h * r(m1 - m0)) / r(6 * d)));
      const double f = r(y0 + r(h * r(slope + r(h * inner))));
      ASSERT_EQ(double(ScatteringFactor(s)), f) << "Z " << z << " s " << s;
      ++compared;
    }
  }
  // Guards against loops that silently compare nothing: 92 elements at 109 points make 10028
  // comparisons.
  EXPECT_EQ(compared, 92 * 109);
}

TEST_F(Scattering, MissingFileLeavesTheTableZero) {
  // A second scratch folder replaces the fixture's, so the load finds no data file there.
  const ScratchFolder scratch;
  BootHeadless();
  ScatteringTable = {};
  LoadScatteringTable();
  EXPECT_EQ(TextRow(0).substr(0, 15), "BRAK ZBIORU !! ");
  // The load must leave the machine's clock at 1500 ms or later, with the message on the top row.
  EXPECT_GE(pc::TheMachine().clock.now_ms, 1500u);
  SelectScatteringElement(79);
  EXPECT_EQ(double(ScatteringFactor(0.3)), 0.0);
  // The knots are set up even when no table could be read.
  EXPECT_NEAR(double(ScatteringKnots[6]), 0.5, 1e-11);
}

TEST_F(Scattering, RecordsPastUraniumAreNotRead) {
  std::ifstream in("atspln.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same file is rewritten below. A record takes 132 bytes, so skipping 91 of
  // them leaves the one for Z = 92.
  in.close();
  // Element 93 and 94 as copies of uranium.
  std::ofstream("atspln.dat", std::ios::binary)
      << bytes << bytes.substr(91 * 132) << bytes.substr(91 * 132);
  ScatteringTable = {};
  LoadScatteringTable();
  EXPECT_EQ(double(ScatteringTable[92].Values[1]), 92.0);
  EXPECT_EQ(double(ScatteringTable[1].Values[1]), 1.0);
}

TEST(ScatteringEntry, ElementSymbols) {
  struct Case {
    const char* typed;
    int z;
  };
  // Case does not matter, and only the first two characters count: "cu1" finds copper. Blank or
  // unknown symbols give 0, as does Np, whose Z of 93 lies past the table.
  static const Case kCases[] = {
      {"fe", 26}, {"FE", 26}, {"Fe", 26}, {"c", 6},  {"C", 6},   {"u", 92},   {"Au", 79},
      {"", 0},    {" ", 0},   {"Xx", 0},  {"Np", 0}, {"Cfx", 0}, {"cu1", 29},
  };
  for (const Case& c : kCases) EXPECT_EQ(FindScatteringElement(c.typed), c.z) << c.typed;

  String<2> s = "fE";
  NormalizeElementSymbol(s);
  EXPECT_EQ(s, "Fe");
  s = "c";
  NormalizeElementSymbol(s);
  EXPECT_EQ(s, "C");
}

TEST(ScatteringEntry, Arguments) {
  // The typed angle is 2 theta in degrees, so 30 means theta = 15 degrees = pi/12, and s =
  // sin(theta)/lambda = 0.2588/1.5418, about 0.168.
  const double s_cu = RoundToReal48(std::sin(std::numbers::pi / 12) / 1.5418);
  struct Case {
    const char* typed;
    TScatteringArgument result;
    double s;
  };
  // A lone number is s itself; a number with a second part is an angle with an anode or
  // wavelength. The limit of 1.1 applies to both forms: "170,Mo" gives sin(85 degrees)/0.7101,
  // about 1.40, and is out of range.
  static const Case kCases[] = {
      {"0", TScatteringArgument::Ok, 0.0},
      {"1.1", TScatteringArgument::Ok, 1.1},
      {"0.25", TScatteringArgument::Ok, 0.25},
      {"1.2", TScatteringArgument::OutOfRange, 0},
      {"-0.1", TScatteringArgument::OutOfRange, 0},
      {"30,Cu", TScatteringArgument::Ok, s_cu},
      {"30,cu", TScatteringArgument::Ok, s_cu},
      {"30,1.5418", TScatteringArgument::Ok, s_cu},
      {"30;1.5418", TScatteringArgument::Ok, s_cu},
      {"30 CU", TScatteringArgument::Ok, s_cu},
      {"30,Mo", TScatteringArgument::Ok, std::sin(std::numbers::pi / 12) / 0.7101},
      {"30,W", TScatteringArgument::UnknownAnode, 0},
      {"30,", TScatteringArgument::UnknownAnode, 0},
      // The wavelength is looked at before the angle: an empty entry, or
      // no number before an unknown anode, names the anodes.
      {"", TScatteringArgument::UnknownAnode, 0},
      {"x,W", TScatteringArgument::UnknownAnode, 0},
      {",W", TScatteringArgument::UnknownAnode, 0},
      {"170,Mo", TScatteringArgument::OutOfRange, 0},
      {"30,0", TScatteringArgument::ZeroWavelength, 0},
      // Val stops at the "x": the wavelength part ",1.54" is no number and
      // no anode.
      {"x,1.54", TScatteringArgument::UnknownAnode, 0},
      {"-,1.54", TScatteringArgument::BadAngle, 0},
      {",1.54", TScatteringArgument::BadAngle, 0},
  };
  for (const Case& c : kCases) {
    // No accepted entry yields -1, so an Ok result that never stored s would fail the comparison.
    Real48 s = -1.0;
    EXPECT_EQ(ParseScatteringArgument(c.typed, s), c.result) << c.typed;
    if (c.result == TScatteringArgument::Ok) {
      EXPECT_NEAR(double(s), c.s, 1e-10) << c.typed;
    }
    EXPECT_EQ(ScatteringArgumentMessage(c.result).empty(), c.result == TScatteringArgument::Ok);
  }
  EXPECT_EQ(ScatteringArgumentMessage(TScatteringArgument::UnknownAnode),
            "W programie przewidziano anody: Mo,Cu,Ni,Co,Fe,Cr");
}

TEST(ScatteringEntry, PanelLines) {
  EXPECT_EQ(ScatteringLegendLine(26), "Atom : Fe (Z=26)");
  // The value is rounded to two decimals and padded to five characters, which is why 6.00 has an
  // extra space before it.
  EXPECT_EQ(ScatteringReadoutLine("30,Cu", 17.456), "f(30,Cu) = 17.46");
  EXPECT_EQ(ScatteringReadoutLine("0", 6.0), "f(0) =  6.00");
}

}  // namespace
