/*
 * Converts the crystal record to and from its packed bytes, fixing the order of its one multi-byte
 * number.
 */
#include "substdb/celldata.h"

#include <cstring>

TCellData CellData;

namespace {

constexpr size_t kLatticeOffset = offsetof(TCellData, LatticeType);

}  // namespace

void CellDataToBytes(const TCellData& cell, uint8_t (&bytes)[sizeof(TCellData)]) {
  std::memcpy(bytes, &cell, sizeof(TCellData));
  // The word is stored low byte first whatever the host's order.
  uint16_t lattice = cell.LatticeType;
  // LatticeType 6 becomes 6, 0 at offsets 87 and 88, overwriting what memcpy left in host order.
  bytes[kLatticeOffset] = uint8_t(lattice & 0xFF);
  bytes[kLatticeOffset + 1] = uint8_t(lattice >> 8);
}

void CellDataFromBytes(const uint8_t (&bytes)[sizeof(TCellData)], TCellData& cell) {
  std::memcpy(&cell, bytes, sizeof(TCellData));
  cell.LatticeType = uint16_t(bytes[kLatticeOffset] | (bytes[kLatticeOffset + 1] << 8));
}
