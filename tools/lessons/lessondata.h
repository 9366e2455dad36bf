// Generators of the lessons' data files: the symmetry matrices (MATSYM.QEL),
// the model points and connections (XYZPNT.QEL, XYZCON.QEL) and the help
// file (HELP.QEL). Each returns the whole file as bytes; the mk* tools write
// them and the tests check that the committed files match.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/kit/helptopics.h"

namespace lessondata {

using IntMatrix = std::array<std::array<int, 3>, 3>;

// The 64 symmetry operations in the lessons' numbering (index 0 is number 1).
std::vector<IntMatrix> SymmetryMatrices();
// MATSYM.QEL: one matrix per line, nine numbers row by row.
std::string MatsymText();

struct Point {
  double x, y, z;
};
struct Connection {
  int from, to, style, thickness, color;
};
// The model points 1..N (index 0 is point 1).
std::vector<Point> ModelPoints();
// The model connections 1..N (index 0 is connection 1).
std::vector<Connection> ModelConnections();
// XYZPNT.QEL: three reals per line.
std::string ModelPointsText();
// XYZCON.QEL: five integers per line.
std::string ModelConnectionsText();

// Line counts of the help topics, the table the lessons' help box reads by.
inline constexpr const std::array<int, 31>& kHelpLineCounts = HelpLineCounts;
inline constexpr int kHelpLineWidth = 34;

// Converts the UTF-8 help source into HELP.QEL bytes (Mazovia Polish
// letters, CR LF line ends). The source holds topics introduced by a line
// "@topic N"; lines starting with '#' are comments. On a fault the result is
// empty and `error` says what and where.
std::string HelpFileBytes(std::string_view utf8_source, std::string& error);

}  // namespace lessondata
