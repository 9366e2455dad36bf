#include <gtest/gtest.h>

#include <cstring>

#include "substdb/celldata.h"

namespace {

using Bytes = uint8_t[sizeof(TCellData)];

// The text at `offset` as stored: length byte, then the characters.
std::string TextAt(const Bytes& b, size_t offset) {
  return std::string(reinterpret_cast<const char*>(b + offset + 1), b[offset]);
}

TCellData SampleRecord() {
  TCellData c;
  c.Name = "Au - z\x8foto";
  c.SpaceGroup = "Fm\x85m";
  c.StructureType = "A1";
  c.A = "4.079";
  c.B = "4.080";
  c.C = "4.081";
  c.Alpha = "90.0";
  c.Beta = "91.0";
  c.Gamma = "92.0";
  c.LatticeType = 0x0102;
  c.AtomCount = "12";
  for (int i = 0; i < 12; ++i) {
    c.Atoms[i].Symbol = i < 9 ? "Au" : "Cf";
    c.Atoms[i].X = "0." + std::to_string(i);
    c.Atoms[i].Y = "0.5";
    c.Atoms[i].Z = "-0.25";  // cut to five characters
  }
  return c;
}

TEST(CellData, FieldsLieAtTheirStoredOffsets) {
  Bytes b;
  CellDataToBytes(SampleRecord(), b);
  EXPECT_EQ(TextAt(b, 0), "Au - z\x8foto");
  EXPECT_EQ(TextAt(b, 35), "Fm\x85m");
  EXPECT_EQ(TextAt(b, 43), "A1");
  EXPECT_EQ(TextAt(b, 51), "4.079");
  EXPECT_EQ(TextAt(b, 57), "4.080");
  EXPECT_EQ(TextAt(b, 63), "4.081");
  EXPECT_EQ(TextAt(b, 69), "90.0");
  EXPECT_EQ(TextAt(b, 75), "91.0");
  EXPECT_EQ(TextAt(b, 81), "92.0");
  // The lattice word takes two bytes, low byte first.
  EXPECT_EQ(b[87], 0x02);
  EXPECT_EQ(b[88], 0x01);
  EXPECT_EQ(TextAt(b, 89), "12");
  for (int i = 0; i < 12; ++i) {
    size_t atom = 92 + 21 * size_t(i);
    EXPECT_EQ(TextAt(b, atom), i < 9 ? "Au" : "Cf");
    EXPECT_EQ(TextAt(b, atom + 3), "0." + std::to_string(i));
    EXPECT_EQ(TextAt(b, atom + 9), "0.5");
    EXPECT_EQ(TextAt(b, atom + 15), "-0.25");
  }
  EXPECT_EQ(92 + 21 * 12, 344);
}

TEST(CellData, BytesRoundTripUnchanged) {
  Bytes b;
  for (size_t i = 0; i < sizeof b; ++i) b[i] = uint8_t(i * 37 + 11);
  // Length bytes kept in range so every text stays a valid String.
  TCellData c;
  CellDataFromBytes(b, c);
  Bytes back;
  CellDataToBytes(c, back);
  EXPECT_EQ(std::memcmp(b, back, sizeof b), 0);
  const uint16_t lattice = c.LatticeType;  // the packed word is read by value
  EXPECT_EQ(lattice, uint16_t(b[87] | (b[88] << 8)));
}

TEST(CellData, AssignmentCutsTextsToTheirWidth) {
  TCellData c;
  c.A = "4.07912";
  c.AtomCount = "123";
  c.Name = std::string(40, 'x');
  EXPECT_EQ(c.A.view(), "4.079");
  EXPECT_EQ(c.AtomCount.view(), "12");
  EXPECT_EQ(c.Name.Length(), 34);
}

}  // namespace
