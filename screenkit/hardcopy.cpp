// Screen dump to an 8-pin dot-matrix printer on LPT1, one bit-image line a
// band of 8 screen rows (workbench variant).
#include <initializer_list>

#include "platform/graph/graph.h"
#include "platform/pc/pc.h"
#include "platform/rtl/crt.h"
#include "platform/rtl/dos.h"
#include "screenkit/screenkit.h"

#if defined(SCREENKIT_WORKBENCH)

const std::array<Byte, 8> EgaBitMasks = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
const std::array<Byte, 8> HercBitMasks = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

Byte BiosPrintByte(Byte B) {
  Registers regs;
  regs.ax = B;  // AH 0: print AL
  regs.dx = 0;
  Intr(0x17, regs);
  return regs.ah();
}

namespace {

constexpr Byte kEsc = 0x1B;
// Printer status bits of a byte not taken: time-out, I/O error, out of paper.
constexpr Byte kPrinterFailed = 0x29;
using Band = std::array<Byte, 8>;

// The bytes of one dump; after the first byte the printer did not take,
// nothing more is sent.
struct TDumpStream {
  bool failed = false;
  void Put(Byte b) {
    if (!failed && (BiosPrintByte(b) & kPrinterFailed)) failed = true;
  }
  void Put(std::initializer_list<Byte> bytes) {
    for (Byte b : bytes) Put(b);
  }
};

// EGA/VGA: a byte counts in every plane in which the background colour has a 0.
void ReadEgaRows(int x, int band, int max_y, int bg, Band& rows) {
  for (int r = 0; r < 8; ++r) {
    const int y = 8 * band + r;
    rows[size_t(r)] = 0;
    if (y > max_y) continue;
    for (int p = 0; p < 4; ++p) {
      if (bg & (1 << p)) continue;
      pc::OutPort(0x3CE, 4);
      pc::OutPort(0x3CF, Byte(p));
      rows[size_t(r)] |= pc::ReadVideoByte(uint32_t(y * 80 + x / 8));
    }
  }
}

// Hercules: the interleaved memory at B000h, every set bit drawn. This
// machine has no Hercules card; the pixels of the screen stand in for it.
void ReadHercRows(int x, int band, int max_y, Band& rows) {
  const pc::Video& v = pc::TheMachine().video;
  for (int r = 0; r < 8; ++r) {
    const int y = 8 * band + r;
    rows[size_t(r)] = 0;
    if (y > max_y || y >= v.height) continue;
    for (int c = 0; c < 8; ++c) {
      const int px = (x / 8) * 8 + c;
      if (px < v.width && v.pixels[size_t(y * pc::kMaxWidth + px)] != 0)
        rows[size_t(r)] |= HercBitMasks[size_t(c)];
    }
  }
}

// One band: header, blank margin, a byte a screen column, CR LF.
template <class ReadRows>
void PrintBand(TDumpStream& out, bool hercules, bool positive, int band, int max_x,
               const std::array<Byte, 8>& masks, ReadRows read_rows) {
  const int n = max_x + 76;
  if (hercules)
    out.Put({kEsc, 'L', Byte(n % 256), Byte(n / 256)});
  else
    out.Put({kEsc, '*', 5, Byte(n % 256), Byte(n / 256)});
  for (int i = 0; i < 75; ++i) out.Put(0);
  Band rows = {};
  for (int x = 0; x <= max_x && !out.failed; ++x) {
    if (x % 8 == 0) read_rows(x, band, rows);
    Byte b = 0;
    for (int r = 0; r < 8; ++r)
      if (rows[size_t(r)] & masks[size_t(x % 8)]) b |= masks[size_t(r)];
    if (!positive) b = Byte(~b);
    out.Put(b);
  }
  out.Put({0x0D, 0x0A});
}

// True when Esc was pressed; any other waiting key is dropped.
bool EscWaiting() {
  if (!KeyPressed()) return false;
  return ReadKey() == 27;
}

template <class ReadRows>
THardCopyResult DumpBands(bool hercules, bool positive, const std::array<Byte, 8>& masks,
                          ReadRows read_rows) {
  const int max_x = GetMaxX(), max_y = GetMaxY();
  TDumpStream out;
  THardCopyResult result = THardCopyResult::Printed;
  out.Put({0x0A, kEsc, '3', 24});
  for (int band = 0; band <= max_y / 8 && !out.failed; ++band) {
    PrintBand(out, hercules, positive, band, max_x, masks, read_rows);
    if (EscWaiting()) {
      result = THardCopyResult::Stopped;
      break;
    }
  }
  out.Put({kEsc, '2', 0x0D, 0x0A});
  if (out.failed) {
    DrawStatusText(kPrinterErrorText);
    return THardCopyResult::PrinterFailed;
  }
  return result;
}

THardCopyResult HardCopyEga(bool positive) {
  const int bg = GetBkColor();
  const int max_y = GetMaxY();
  return DumpBands(false, positive, EgaBitMasks,
                   [&](int x, int band, Band& rows) { ReadEgaRows(x, band, max_y, bg, rows); });
}

THardCopyResult HardCopyHerc(bool positive) {
  const int max_y = GetMaxY();
  return DumpBands(true, positive, HercBitMasks,
                   [&](int x, int band, Band& rows) { ReadHercRows(x, band, max_y, rows); });
}

}  // namespace

THardCopyResult HardCopy(bool Positive) {
  if (BgiDriver == HercMono) return HardCopyHerc(Positive);
  return HardCopyEga(Positive);
}

#endif
