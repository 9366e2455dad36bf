/*
 * Checks the substance parser on written-out records, then the real source file as physics.
 * LoadSource parses that file, and each later test takes its records from there. Cell parameters
 * and coordinates are kept as text, so CellOf and std::atof turn them into numbers before use.
 * Centring expands the listed motif to the full cell, which both the density and the distance test
 * depend on. Symbols are compared in the table's encoding: Bytes converts names written here in
 * UTF-8, and SpaceGroupNumbers reads the group symbols from the already converted table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/mktables.h"
#include "tools/tests/table_reading.h"

namespace {

using table_reading::ReadFile;

// The parser stores names converted, with ł as the single byte 0x8f, so a UTF-8 literal must go
// through the same conversion or it would match no record with a Polish letter or subscript.
std::string Bytes(const char* utf8) {
  std::string out, error;
  EXPECT_TRUE(mktables::ConvertText(utf8, out, error)) << utf8 << ": " << error;
  return out;
}

// Used only as a set of valid symbols; the position in the list carries no meaning in these tests.
const char* const kElements[99] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es"};

// Standard atomic weights of the elements the database uses.
const std::map<std::string, double> kMasses = {
    {"H", 1.008},    {"C", 12.011},  {"O", 15.999},   {"F", 18.998},   {"Na", 22.990},
    {"Mg", 24.305},  {"Al", 26.982}, {"Si", 28.086},  {"S", 32.06},    {"Cl", 35.45},
    {"Ca", 40.078},  {"Ti", 47.867}, {"Cr", 51.996},  {"Fe", 55.845},  {"Co", 58.933},
    {"Ni", 58.693},  {"Cu", 63.546}, {"Zn", 65.38},   {"Ga", 69.723},  {"Ge", 72.63},
    {"Sr", 87.62},   {"Mo", 95.95},  {"Ag", 107.868}, {"In", 114.818}, {"Sn", 118.71},
    {"Cs", 132.905}, {"W", 183.84},  {"Au", 196.967}, {"Pb", 207.2},   {"Bi", 208.980},
    {"U", 238.029}};

enum System { kTriclinic, kMonoclinic, kOrthorhombic, kTetragonal, kTrigonal, kHexagonal, kCubic };

// Relies on the space groups being numbered system by system, so the upper bounds are enough: 167
// is still trigonal, 168 already hexagonal. Expects 1..230 and does not check it.
System SystemOf(int number) {
  if (number <= 2) return kTriclinic;
  if (number <= 15) return kMonoclinic;
  if (number <= 74) return kOrthorhombic;
  if (number <= 142) return kTetragonal;
  if (number <= 167) return kTrigonal;
  if (number <= 194) return kHexagonal;
  return kCubic;
}

// Space-group numbers by symbol, read from the space-group table.
std::map<std::string, int> SpaceGroupNumbers() {
  // Keyed by symbol, so two groups with the same symbol would merge into one entry; the caller
  // checks for 230 entries to notice that.
  std::map<std::string, int> numbers;
  for (const auto& line : table_reading::Lines(table_reading::DataFile("GrupyPrz"))) {
    if (line.empty() || line[0] == '#' || line.size() <= 10) continue;
    for (const auto& [number, symbol] : table_reading::SpaceGroupEntries(line.substr(10)))
      numbers[symbol] = number;
  }
  return numbers;
}

// A unit cell in the form the geometry needs. The angles must already be in radians, which CellOf
// sees to.
struct TCell {
  double a, b, c, alpha, beta, gamma;  // Angstrom, radians
  double Volume() const {
    const double ca = std::cos(alpha), cb = std::cos(beta), cg = std::cos(gamma);
    // With three right angles the root is 1 and the volume is a*b*c. With gamma at 120 degrees it
    // is sqrt(1 - 0.25) = 0.866. Angles that cannot close a cell make the radicand negative and
    // the result NaN.
    return a * b * c * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  }
  // Cartesian vector of a fractional one: a along x, b in the x-y plane.
  void ToCartesian(const double f[3], double out[3]) const {
    // The direction of c follows from its angles to a and b. Dividing by sin(gamma) needs gamma
    // strictly between 0 and 180 degrees. For a = b = 1 and gamma = 120 degrees the fractional
    // vector (0, 1, 0) becomes (-0.5, 0.866, 0).
    const double cg = std::cos(gamma), sg = std::sin(gamma);
    const double cx = c * std::cos(beta);
    const double cy = c * (std::cos(alpha) - std::cos(beta) * cg) / sg;
    // The base has the area a*b*sin(gamma), so the volume divided by it is the height of c above
    // the x-y plane.
    const double cz = Volume() / (a * b * sg);
    out[0] = a * f[0] + b * cg * f[1] + cx * f[2];
    out[1] = b * sg * f[1] + cy * f[2];
    out[2] = cz * f[2];
  }
};

// std::atof gives 0 for text it cannot read, so this counts on records the parser has accepted.
// Only the last three parameters are angles and get the factor.
TCell CellOf(const mktables::TSubstance& s) {
  const double rad = std::acos(-1.0) / 180;
  return {std::atof(s.cell[0].c_str()),       std::atof(s.cell[1].c_str()),
          std::atof(s.cell[2].c_str()),       std::atof(s.cell[3].c_str()) * rad,
          std::atof(s.cell[4].c_str()) * rad, std::atof(s.cell[5].c_str()) * rad};
}

// The type is the position of the lattice letter in "PIFABCR", so P (0) falls to the default with
// the origin alone. The number of points returned is also the factor from motif to full cell: 2
// for I, A, B and C, 4 for F, 3 for R. The R points are those of hexagonal axes, which fits the
// cells the trigonal case below demands.
std::vector<std::array<double, 3>> Centring(int lattice_type) {
  switch (lattice_type) {
    case 1:
      return {{0, 0, 0}, {0.5, 0.5, 0.5}};
    case 2:
      return {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}};
    case 3:
      return {{0, 0, 0}, {0, 0.5, 0.5}};
    case 4:
      return {{0, 0, 0}, {0.5, 0, 0.5}};
    case 5:
      return {{0, 0, 0}, {0.5, 0.5, 0}};
    case 6:
      return {{0, 0, 0}, {2.0 / 3, 1.0 / 3, 1.0 / 3}, {1.0 / 3, 2.0 / 3, 2.0 / 3}};
    default:
      return {{0, 0, 0}};
  }
}

std::vector<mktables::TSubstance> LoadSource() {
  std::vector<mktables::TSubstance> records;
  std::string error;
  // A parse error is recorded as a failure without stopping, so callers go on with whatever is in
  // records.
  EXPECT_TRUE(mktables::ParseSubstances(ReadFile(VORD_SUBSTANCES_FILE), records, error)) << error;
  return records;
}

}  // namespace

TEST(Substances, ParserChecksEveryFieldAgainstTheRecord) {
  // The first record is ordinary and follows a comment line. The second covers the special cases:
  // "-" for the structure type is stored as an empty string, and the lattice R, the last letter,
  // gets number 6.
  const std::string good =
      "# comment\n"
      "name     Au - złoto\n"
      "group    Fm{-3}m\n"
      "type     A1\n"
      "cell     4.078 4.078 4.078 90.0 90.0 90.0\n"
      "lattice  F\n"
      "atom     Au 0.0 0.0 0.0\n"
      "\n"
      "name     X - bez typu\n"
      "group    P{-1}\n"
      "type     -\n"
      "cell     1 2 3 80 90 100\n"
      "lattice  R\n"
      "atom     H 0.5 0.5 0.5\n";
  std::vector<mktables::TSubstance> records;
  std::string error;
  ASSERT_TRUE(mktables::ParseSubstances(good, records, error)) << error;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "Au - z\x8foto");
  EXPECT_EQ(records[0].space_group, "Fm\x85m");
  EXPECT_EQ(records[0].structure_type, "A1");
  EXPECT_EQ(records[0].cell[0], "4.078");
  EXPECT_EQ(records[0].lattice_type, 2);
  ASSERT_EQ(records[0].atoms.size(), 1u);
  EXPECT_EQ(records[0].atoms[0].symbol, "Au");
  EXPECT_EQ(records[1].structure_type, "");
  EXPECT_EQ(records[1].lattice_type, 6);

  // A complete record except for its atoms. The cases below append a bad atom line or too many of
  // them, or use it as it stands for the record with no atom, so the atoms are the only thing
  // wrong.
  const std::string record_head = "name X\ngroup P1\ntype A1\ncell 1 1 1 90 90 90\nlattice P\n";
  std::string thirteen = record_head;
  for (int i = 0; i < 13; ++i) thirteen += "atom H 0 0 0\n";
  struct Case {
    std::string source;
    const char* why;
  };
  // Lengths count converted bytes: P4_2/mnmc is nine characters in the source, but _2 becomes one
  // byte, which leaves 8. The other cell and group cases keep the rest of the record valid so that
  // the named fault is what gets refused.
  const Case bad[] = {
      {"name " + std::string(35, 'x') +
           "\ngroup P1\ntype A1\ncell 1 1 1 90 90 90\nlattice P\natom H 0 0 0\n",
       "name of 35 bytes"},
      {"name X\ngroup P4_2/mnmc\ntype A1\ncell 1 1 1 90 90 90\nlattice P\natom H 0 0 0\n",
       "space group of 8 bytes"},
      {"name X\ngroup P1\ntype A1\ncell 1.0000 1 1 90 90 90\nlattice P\natom H 0 0 0\n",
       "cell text of 6 bytes"},
      {"name X\ngroup P1\ntype A1\ncell 1 1 1 90 90\nlattice P\natom H 0 0 0\n", "five parameters"},
      {"name X\ngroup P1\ntype A1\ncell 1 1 1 90 90 90\nlattice Q\natom H 0 0 0\n", "lattice Q"},
      {record_head + "atom Hg1 0 0 0\n", "symbol of 3 bytes"},
      {record_head + "atom H 1/2 0 0\n", "fraction instead of decimal"},
      {record_head + "atom H -0.5 0 0\n", "signed coordinate"},
      {record_head + "atom H 0 0\n", "two coordinates"},
      {thirteen, "13 atoms"},
      {record_head, "no atom"},
      {"name X\ntype A1\n", "missing group"},
      {record_head + "atom H 0 0 0\n\n" + record_head + "atom H 0 0 0\n", "name twice"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(mktables::ParseSubstances(c.source, records, error)) << c.why;
    // The message must point to a source line, whatever the fault.
    EXPECT_NE(error.find("line "), std::string::npos) << c.why << ": " << error;
  }
}

TEST(Substances, SourceHoldsRealSubstancesOfEverySystem) {
  const auto records = LoadSource();
  ASSERT_GE(records.size(), 25u);
  const std::set<std::string> elements(std::begin(kElements), std::end(kElements));
  const auto numbers = SpaceGroupNumbers();
  // Fewer entries would mean unread or merged symbols, and the lookups below would then blame the
  // substances for a fault in the table.
  ASSERT_EQ(numbers.size(), 230u);
  std::set<int> systems;
  std::set<std::string> names;
  for (const auto& s : records) {
    SCOPED_TRACE("source line " + std::to_string(s.line));
    names.insert(s.name);
    EXPECT_NE(s.name.find(" - "), std::string::npos) << "name is \"Symbol - nazwa\"";
    for (const auto& atom : s.atoms) EXPECT_TRUE(elements.count(atom.symbol)) << atom.symbol;
    const auto found = numbers.find(s.space_group);
    // Stops before found is dereferenced below.
    ASSERT_NE(found, numbers.end()) << "space group not in the table";
    // For Fm{-3}m the letter F is at position 2, the stored lattice type. A letter outside the
    // list gives npos, which no lattice type equals.
    EXPECT_EQ(std::string("PIFABCR").find(s.space_group[0]), static_cast<size_t>(s.lattice_type))
        << "lattice letter differs from the space group's";
    const System system = SystemOf(found->second);
    systems.insert(system);
    const TCell cell = CellOf(s);
    // 90 and 120 degrees in radians, to match the angles of CellOf.
    const double right = std::acos(0.0), hex = std::acos(-0.5);
    // The tolerance only absorbs rounding in the conversion to radians; cell edges meant to be
    // equal come from equal decimal values.
    auto same = [](double x, double y) { return std::fabs(x - y) < 1e-9; };
    switch (system) {
      // A cubic cell needs equal edges as well as right angles, so it falls through to the angle
      // check it shares with the orthorhombic one.
      case kCubic:
        EXPECT_TRUE(same(cell.a, cell.b) && same(cell.b, cell.c));
        [[fallthrough]];
      case kOrthorhombic:
        EXPECT_TRUE(same(cell.alpha, right) && same(cell.beta, right) && same(cell.gamma, right));
        break;
      case kTetragonal:
        // Also demands that a and c differ, so a cell typed in with three equal edges is noticed.
        EXPECT_TRUE(same(cell.a, cell.b) && !same(cell.a, cell.c));
        EXPECT_TRUE(same(cell.alpha, right) && same(cell.beta, right) && same(cell.gamma, right));
        break;
      case kTrigonal:
      case kHexagonal:  // hexagonal axes for P and R alike
        EXPECT_TRUE(same(cell.a, cell.b));
        EXPECT_TRUE(same(cell.alpha, right) && same(cell.beta, right) && same(cell.gamma, hex));
        break;
      case kMonoclinic:
        // The angle that is not right must be beta, so a cell set up with another unique axis
        // fails.
        EXPECT_TRUE(same(cell.alpha, right) && same(cell.gamma, right) && !same(cell.beta, right));
        break;
      case kTriclinic:
        // There is no relation between the parameters to check here. A NaN volume from impossible
        // angles also fails, because NaN compares greater than nothing.
        EXPECT_GT(cell.Volume(), 0);
        break;
    }
  }
  EXPECT_EQ(systems.size(), 7u) << "every crystal system";
  // These must be present; further substances are allowed, and a missing name is reported one by
  // one.
  for (const char* name : {"Cu - miedź",
                           "Al - glin",
                           "Ni - nikiel",
                           "Fe - żelazo α",
                           "W - wolfram",
                           "Mo - molibden",
                           "Mg - magnez",
                           "Zn - cynk",
                           "Ti - tytan α",
                           "C - diament",
                           "Si - krzem",
                           "Ge - german",
                           "NaCl - chlorek sodu (halit)",
                           "CsCl - chlorek cezu",
                           "ZnS - sfaleryt",
                           "ZnS - wurcyt",
                           "CaF_2 - fluoryt",
                           "TiO_2 - rutyl",
                           "Al_2O_3 - korund",
                           "CaTiO_3 - perowskit (idealny)",
                           "Cu_3Au - stop uporządkowany"})
    EXPECT_TRUE(names.count(Bytes(name))) << name;
}

// The density from cell and motif against the handbook value: a wrong lattice
// constant, a missing or doubled atom or a wrong centring shows here.
TEST(Substances, DensityMatchesHandbookValues) {
  const std::map<std::string, double> densities = {
      {"Cu - miedź", 8.96},
      {"Al - glin", 2.70},
      {"Ni - nikiel", 8.91},
      {"Au - złoto", 19.32},
      {"Ag - srebro", 10.49},
      {"Pb - ołów", 11.34},
      {"Fe - żelazo α", 7.87},
      {"W - wolfram", 19.25},
      {"Mo - molibden", 10.22},
      {"Cr - chrom", 7.19},
      {"C - diament", 3.51},
      {"Si - krzem", 2.33},
      {"Ge - german", 5.32},
      {"NaCl - chlorek sodu (halit)", 2.165},
      {"MgO - tlenek magnezu (peryklaz)", 3.58},
      {"CsCl - chlorek cezu", 3.99},
      {"ZnS - sfaleryt", 4.09},
      {"CaF_2 - fluoryt", 3.18},
      {"Cu_2O - kupryt", 6.0},
      {"FeS_2 - piryt", 5.01},
      {"CaTiO_3 - perowskit (idealny)", 4.0},
      {"SrTiO_3 - tytanian strontu", 5.12},
      {"Mg - magnez", 1.74},
      {"Zn - cynk", 7.14},
      {"Ti - tytan α", 4.51},
      {"Co - kobalt α", 8.90},
      {"C - grafit", 2.26},
      {"ZnS - wurcyt", 4.09},
      {"WC - węglik wolframu", 15.63},
      {"Bi - bizmut", 9.78},
      {"Al_2O_3 - korund", 3.99},
      {"CaCO_3 - kalcyt", 2.71},
      {"TiO_2 - rutyl", 4.25},
      {"Sn - cyna biała (β)", 7.27},
      {"In - ind", 7.31},
      {"Ga - gal", 5.91},
      {"U - uran α", 19.05},
      {"CuO - tenoryt", 6.51},
  };
  // Keys are converted once here so that the lookup by record name works on the stored bytes.
  std::map<std::string, double> expected;
  for (const auto& [name, rho] : densities) expected[Bytes(name.c_str())] = rho;
  int checked = 0;
  for (const auto& s : LoadSource()) {
    const auto it = expected.find(s.name);
    // Substances without a reference density are passed over, which is why the count at the end is
    // needed.
    if (it == expected.end()) continue;
    double mass = 0;
    for (const auto& atom : s.atoms) {
      // Needed before at() below, which throws for an element without a listed mass.
      ASSERT_TRUE(kMasses.count(atom.symbol)) << atom.symbol;
      mass += kMasses.at(atom.symbol);
    }
    // The source lists only the motif, so a face-centred metal with one atom has four in its cell;
    // without this factor its density would be a quarter of the true one.
    mass *= static_cast<double>(Centring(s.lattice_type).size());
    // Gold with a = 4.078 gives 4 * 196.967 = 787.87 u in 67.82 cubic Angstrom, so 787.87 / (67.82
    // * 0.6022) = 19.29, within two percent of 19.32.
    const double rho = mass / (CellOf(s).Volume() * 0.6022141);  // u/A^3 to g/cm^3
    EXPECT_NEAR(rho, it->second, 0.02 * it->second) << "source line " << s.line;
    ++checked;
  }
  // A renamed or removed substance would otherwise drop out of the comparison unnoticed.
  EXPECT_EQ(checked, static_cast<int>(densities.size()));
}

// Atoms of the whole crystal (motif, centring, neighbouring cells) keep apart:
// a misplaced coordinate or a site listed twice shows here.
TEST(Substances, NoTwoAtomsCloserThanABond) {
  for (const auto& s : LoadSource()) {
    const TCell cell = CellOf(s);
    std::vector<std::array<double, 3>> sites;
    for (const auto& t : Centring(s.lattice_type))
      for (const auto& atom : s.atoms) {
        std::array<double, 3> f = {std::atof(atom.x.c_str()) + t[0],
                                   std::atof(atom.y.c_str()) + t[1],
                                   std::atof(atom.z.c_str()) + t[2]};
        // Brings each site back into the cell, 0.75 + 0.5 = 1.25 to 0.25. The search below looks
        // only one cell each way and could miss the nearest copy of a site left outside.
        for (double& v : f) v -= std::floor(v);
        sites.push_back(f);
      }
    double nearest = 1e9;
    // j starts at i, not i + 1, so that an atom is also measured against its own copies in the
    // neighbouring cells; in a cell with a single site these are the only distances. Pairs with j
    // < i would repeat the same distances with the opposite shift.
    for (size_t i = 0; i < sites.size(); ++i)
      for (size_t j = i; j < sites.size(); ++j)
        for (int u = -1; u <= 1; ++u)
          for (int v = -1; v <= 1; ++v)
            for (int w = -1; w <= 1; ++w) {
              // Leaves out only an atom against itself. Two entries for the same place have
              // different indices, so they are compared and give a distance of 0.
              if (i == j && u == 0 && v == 0 && w == 0) continue;
              const double d[3] = {sites[j][0] - sites[i][0] + u, sites[j][1] - sites[i][1] + v,
                                   sites[j][2] - sites[i][2] + w};
              double x[3];
              // Fractional differences must become Cartesian first, since the sum of squares is a
              // length only on perpendicular axes of equal scale.
              cell.ToCartesian(d, x);
              nearest = std::min(nearest, std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]));
            }
    // The limit is in Angstrom, like the cell edges.
    EXPECT_GT(nearest, 1.2) << "source line " << s.line;
  }
}
