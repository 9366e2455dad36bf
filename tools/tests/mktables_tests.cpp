/*
 * Checks the table converter in two stages: on short strings, where ConvertText and BuildTable
 * must give exact bytes or refuse, and on the committed tables. The latter are first compared with
 * a fresh build from their sources, then read back as the viewer would, and last parsed as
 * crystallographic data with the point and space groups written out here as the reference. The
 * later tests work on the bytes DataFile returns and not on a fresh build, so a stale table can
 * fail in several of them at once.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/mktables.h"
#include "tools/tests/table_reading.h"

namespace {

using table_reading::DataFile;
using table_reading::ReadFile;

std::vector<std::string> TableLines(const std::string& bytes) {
  return table_reading::Lines(bytes);
}

// Strips blanks only, not tabs or line ends. A string of nothing but blanks gives an empty one,
// which the space-group test takes as "no new class label".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

TEST(Mktables, ConvertsSourceNotation) {
  struct Case {
    const char* source;
    const char* bytes;
  };
  // The barred digits are consecutive codes from 0x82, so {-3} is 0x82 + 3 = 0x85; the group
  // tables below use the same codes. An underscore not followed by a digit, as in "a_ x_", stays
  // as it is, and {xNN} gives the byte with that hexadecimal value.
  const Case cases[] = {
      {"Fm{-3}m", "Fm\x85m"},
      {"{-0}{-9}", "\x82\x8b"},
      {"P4_2/mnm", "P4\xa0/mnm"},
      {"P6\u2083/mmc", "P6\xa1/mmc"},
      {"a_ x_", "a_ x_"},
      {"ąęółćśńźż", "\x8c\x8d\x8e\x8f\x90\x91\x92\x93\x94"},
      {"ĄĘÓŁĆŚŃŹŻ", "\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d"},
      {"Å α β γ 90°", "\x80 \xe0 \xe1 \xe2 90\xf8"},
      {"a{*}", "a\x81"},
      {"{x7b}{xFF}", "\x7b\xff"},
      {"│─┌┐└┘ ± · ½", "\xb3\xc4\xda\xbf\xc0\xd9 \xf1 \xfa \xab"},
  };
  for (const auto& c : cases) {
    std::string out, error;
    ASSERT_TRUE(mktables::ConvertText(c.source, out, error)) << c.source << ": " << error;
    EXPECT_EQ(out, c.bytes) << c.source;
  }
}

TEST(Mktables, RefusesWhatHasNoGlyph) {
  // Covers markup with a wrong digit, no closing brace, no content or bad hexadecimal, characters
  // without a code, a tab, and broken UTF-8: a lone lead byte, an impossible byte and a three-byte
  // sequence cut after two.
  const char* bad[] = {"{-x}", "{-3",  "{}",   "{x4}", "{xZZ}",   "€",
                       "≠",    "\xc5", "\xff", "a\tb", "\xe2\x82"};
  for (const char* text : bad) {
    std::string out, error;
    EXPECT_FALSE(mktables::ConvertText(text, out, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(Mktables, BuildsTableLinesWithinLimits) {
  std::string out, error;
  // One input shows four rules: a ";;" line vanishes, both LF and CRLF become CRLF, an empty line
  // is kept, and a last line without a line end gets one.
  ASSERT_TRUE(mktables::BuildTable(";; comment\n#031 Tytuł\r\n\nP{-1}", out, error)) << error;
  EXPECT_EQ(out, "#031 Tytu\x8f\r\n\r\nP\x83\r\n");

  // A colour line shows from its fifth character: 4 + 128 bytes fit.
  EXPECT_TRUE(mktables::BuildTable("#031" + std::string(128, 'x'), out, error)) << error;
  EXPECT_FALSE(mktables::BuildTable("#031" + std::string(129, 'x'), out, error));
  EXPECT_TRUE(mktables::BuildTable(std::string(128, 'x'), out, error)) << error;
  EXPECT_FALSE(mktables::BuildTable(std::string(129, 'x'), out, error));
  // Markup counts as the one byte it becomes.
  std::string barred;
  // The source line is 128 * 4 = 512 characters long but only 128 bytes once converted, so a limit
  // applied before conversion would refuse it.
  for (int i = 0; i < 128; ++i) barred += "{-1}";
  EXPECT_TRUE(mktables::BuildTable(barred, out, error)) << error;

  std::string hundred, hundred_one;
  // With the line feed at its end, this text counts as 100 lines and not 101; a limit check that
  // counted an empty line after the last line feed would fail the first expectation below.
  for (int i = 0; i < 100; ++i) hundred += "x\n";
  hundred_one = hundred + "x\n";
  EXPECT_TRUE(mktables::BuildTable(hundred + ";; comments do not count\n", out, error)) << error;
  EXPECT_FALSE(mktables::BuildTable(hundred_one, out, error));

  // In turn: a colour of two digits, a letter among the digits, a colour that does not fit a byte,
  // and open markup on a second line after a good one.
  for (const char* bad : {"#03", "#0a1 x", "#256 x", "ok\n{-"}) {
    EXPECT_FALSE(mktables::BuildTable(bad, out, error)) << bad;
    EXPECT_NE(error.find("source line"), std::string::npos) << bad;
  }
}

TEST(Mktables, CommittedTablesMatchTheirSources) {
  for (const char* name : mktables::kTableNames) {
    const std::string source = ReadFile(std::string(VORD_TABLES_DIR) + "/" + name + ".txt");
    ASSERT_FALSE(source.empty()) << name;
    std::string built, error;
    // A source that fails to build stops the test here, so an empty or partial result is not
    // compared and reported as a stale table.
    ASSERT_TRUE(mktables::BuildTable(source, built, error)) << name << ": " << error;
    EXPECT_EQ(built, DataFile(name)) << name << ".TBL is stale: build the target `tables`";
  }
}

// Reads the bytes as the viewer does: at most 100 lines, a '#' line's colour
// in characters 2..4, 128 columns shown.
TEST(Mktables, EveryTableFitsTheViewer) {
  for (const char* name : mktables::kTableNames) {
    const std::string bytes = DataFile(name);
    ASSERT_FALSE(bytes.empty()) << name;
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
    EXPECT_EQ(bytes.find('\t'), std::string::npos) << name;
    const auto lines = TableLines(bytes);
    EXPECT_LE(lines.size(), 100u) << name;
    EXPECT_GE(lines.size(), 10u) << name;
    EXPECT_EQ(lines[0][0], '#') << name << " starts with a coloured title";
    for (const auto& line : lines) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << name << ": bare LF";
      EXPECT_EQ(line.find('\r'), std::string::npos) << name << ": bare CR";
      if (!line.empty() && line[0] == '#') {
        // Must stop the test on a short line: the three colour characters are cut out and passed
        // to std::stoi below, which throws when it finds no digits.
        ASSERT_GE(line.size(), 4u) << name;
        const std::string attr = line.substr(1, 3);
        // The cast matters because bytes from 0x80 up are negative where char is signed, and
        // std::isdigit is undefined for such values.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(attr[0])) &&
                    std::isdigit(static_cast<unsigned char>(attr[1])) &&
                    std::isdigit(static_cast<unsigned char>(attr[2])))
            << name << ": " << line;
        EXPECT_LE(std::stoi(attr), 255) << name;
        EXPECT_LE(line.size() - 4, 128u) << name << ": " << line;
      } else {
        EXPECT_LE(line.size(), 128u) << name << ": " << line;
      }
      // Our tables keep to 78 columns: a zoomed window on the 80-column
      // desktop shows every line whole.
      EXPECT_LE(mktables::ShownColumns(line), 78) << name << ": " << line;
    }
  }
}

// The 230 space groups: each number once, under its own crystal class, with a
// symbol that starts with the lattice letter.
TEST(Mktables, SpaceGroupTableHoldsAll230GroupsInTheirClasses) {
  struct ClassRange {
    const char* symbol;
    int first, last;
  };
  // The ranges follow on from one another from 1 to 230 without gaps, so the last loop of the test
  // visits each group once. Literals such as "\x86" "2m" are split because a hexadecimal escape
  // takes in as many hex digits as follow, and the 2 would become part of it.
  const ClassRange classes[32] = {
      {"1", 1, 1},
      {"\x83", 2, 2},
      {"2", 3, 5},
      {"m", 6, 9},
      {"2/m", 10, 15},
      {"222", 16, 24},
      {"mm2", 25, 46},
      {"mmm", 47, 74},
      {"4", 75, 80},
      {"\x86", 81, 82},
      {"4/m", 83, 88},
      {"422", 89, 98},
      {"4mm", 99, 110},
      {"\x86"
       "2m",
       111, 122},
      {"4/mmm", 123, 142},
      {"3", 143, 146},
      {"\x85", 147, 148},
      {"32", 149, 155},
      {"3m", 156, 161},
      {"\x85m", 162, 167},
      {"6", 168, 173},
      {"\x88", 174, 174},
      {"6/m", 175, 176},
      {"622", 177, 182},
      {"6mm", 183, 186},
      {"\x88m2", 187, 190},
      {"6/mmm", 191, 194},
      {"23", 195, 199},
      {"m\x85", 200, 206},
      {"432", 207, 214},
      {"\x86"
       "3m",
       215, 220},
      {"m\x85m", 221, 230},
  };
  const auto lines = TableLines(DataFile("GrupyPrz"));
  std::map<int, std::string> class_of;
  std::map<int, int> seen;
  std::string current;
  for (const auto& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    ASSERT_GT(line.size(), 10u) << line;
    const std::string label = Trim(line.substr(0, 10));
    // The class label stands in the first ten characters of the row where the class begins; a
    // blank label means the row continues the class above. Without carrying it over, groups on
    // continuation rows would have no class.
    if (!label.empty()) current = label;
    const std::string rest = line.substr(10);
    for (const auto& [number, symbol] : table_reading::SpaceGroupEntries(rest)) {
      EXPECT_NE(std::string("PACFIR").find(symbol[0]), std::string::npos) << symbol;
      // Counts instead of just marking, so that a number listed twice shows up as 2.
      ++seen[number];
      class_of[number] = current;
    }
  }
  // Has to come before the loop, since seen[n] inserts a zero entry for a missing number. Together
  // with the loop it also rules out numbers outside 1..230: 230 distinct keys that include all of
  // 1..230 leave no room for another.
  ASSERT_EQ(seen.size(), 230u);
  for (int n = 1; n <= 230; ++n) EXPECT_EQ(seen[n], 1) << "group " << n;
  for (const auto& c : classes)
    for (int n = c.first; n <= c.last; ++n) EXPECT_EQ(class_of[n], c.symbol) << "group " << n;
}

// The 32 point groups in the program's numbering with short symbol and order.
TEST(Mktables, PointGroupTableHoldsThe32GroupsInOrder) {
  struct Group {
    const char* system;
    const char* short_symbol;
    int order;
  };
  const Group groups[32] = {
      {"tr\x8ejsko\x91ny", "1", 1},
      {"tr\x8ejsko\x91ny", "\x83", 2},
      {"jednosko\x91ny", "2", 2},
      {"jednosko\x91ny", "m", 2},
      {"jednosko\x91ny", "2/m", 4},
      {"rombowy", "222", 4},
      {"rombowy", "mm2", 4},
      {"rombowy", "mmm", 8},
      {"tetragonalny", "4", 4},
      {"tetragonalny", "\x86", 4},
      {"tetragonalny", "4/m", 8},
      {"tetragonalny", "422", 8},
      {"tetragonalny", "4mm", 8},
      {"tetragonalny",
       "\x86"
       "2m",
       8},
      {"tetragonalny", "4/mmm", 16},
      {"trygonalny", "3", 3},
      {"trygonalny", "\x85", 6},
      {"trygonalny", "32", 6},
      {"trygonalny", "3m", 6},
      {"trygonalny", "\x85m", 12},
      {"heksagonalny", "6", 6},
      {"heksagonalny", "\x88", 6},
      {"heksagonalny", "6/m", 12},
      {"heksagonalny", "622", 12},
      {"heksagonalny", "6mm", 12},
      {"heksagonalny", "\x88m2", 12},
      {"heksagonalny", "6/mmm", 24},
      {"regularny", "23", 12},
      {"regularny", "m\x85", 24},
      {"regularny", "432", 24},
      {"regularny",
       "\x86"
       "3m",
       24},
      {"regularny", "m\x85m", 48},
  };
  // Row: number, system, full symbol, short symbol, Schoenflies symbol,
  // order, Laue class; columns at least two blanks apart.
  const auto lines = TableLines(DataFile("GrupyPkt"));
  // The number the next row must carry. It moves on only after a row has been compared, so a
  // missing, repeated or swapped row shows as a mismatch.
  int next = 1;
  for (const auto& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = table_reading::Fields(line, 2);
    // Passes over rows that are not data, such as column headings. A data row broken into another
    // number of fields is passed over too, but the row after it then has the wrong number, or the
    // final count falls short.
    if (f.size() != 7 || !table_reading::AllDigits(f[0])) continue;
    // Keeps a 33rd data row from indexing past the end of groups.
    ASSERT_LE(next, 32) << line;
    const Group& g = groups[next - 1];
    EXPECT_EQ(std::stoi(f[0]), next) << line;
    EXPECT_EQ(f[1], g.system) << line;
    EXPECT_EQ(f[3], g.short_symbol) << line;
    EXPECT_EQ(std::stoi(f[5]), g.order) << line;
    ++next;
  }
  // Catches a table that ends early: after 32 rows next is 33.
  EXPECT_EQ(next, 33);
}
