// Screen font, graphics driver and the switch between shell and graphics.
#include "screenkit/screenkit.h"

#include "platform/graph/graph.h"
#include "platform/rtl/dos.h"
#include "platform/tv/app.h"
#include "platform/tv/drivers.h"

namespace {

// Holds the kit's shared state and moves the display between the text shell and a graphics screen.
// InitGraphics records the settings and loads the driver image and font; EnterGraphics and
// LeaveGraphics then use them in turn, with InGraphics telling which side is active. DriverBuffer
// and DriverBufferSize change together, since the size is needed to free the block.
ShortString EmptyPath;

// The driver and mode last handed to InitGraph while still valid: a failed
// InitGraph writes its error code into BgiDriver, and the next EnterGraphics
// tries again with these.
int kept_driver = 0;
int kept_mode = 0;

}  // namespace

const String<8> BgiDriverNames[11] = {
    "", "CGA", "CGA", "EGAVGA", "EGAVGA", "EGAVGA", "IBM8514", "HERC", "ATT", "EGAVGA", "PC3270",
};

TScreenFont* FontBuffer = nullptr;
bool InGraphics = false;
void* DriverBuffer = nullptr;
Word DriverBufferSize = 0;
PString BgiPath = &EmptyPath;
int BgiDriver = 0;
int BgiMode = 0;
int GraphMaxX = 0;
int GraphMaxY = 0;
#if defined(SCREENKIT_WORKBENCH)
bool MousePresent = false;
#endif

namespace screenkit_internal {

std::string DriverFileName(int Driver) {
  if (Driver < 1 || Driver > 10) return {};
  std::string name = BgiDriverNames[Driver].str() + ".BGI";
#if defined(SCREENKIT_LESSONS)
  std::string path = BgiPath ? BgiPath->str() : std::string();
  // Adds the separator only when it is missing, so a folder given with or without a final
  // backslash yields the same name.
  if (path.empty() || path.back() != '\\') path += '\\';
  name = path + name;
#endif
  return name;
}

}  // namespace screenkit_internal

void FreeBuffer(void*& P, Word& Size) {
  if (P) FreeMem(P, Size);
  P = nullptr;
  Size = 0;
}

bool LoadBgiDriver(int Driver) {
  bool result = false;
  if (Driver < 1 || Driver > 10) return false;
  File f;
  Assign(f, screenkit_internal::DriverFileName(Driver));
  {
    IOChecksOff off;
    Reset(f, 1);
    if (IOResult() != 0) return false;
  }
  const int32_t size = FileSize(f);
  if (size < 65521 && size <= MaxAvail()) {
    DriverBufferSize = Word(size);
    GetMem(DriverBuffer, DriverBufferSize);
    BlockRead(f, DriverBuffer, DriverBufferSize);
    if (RegisterBGIdriver(DriverBuffer, DriverBufferSize) < 0)
      FreeBuffer(DriverBuffer, DriverBufferSize);
    else
      result = true;
  }
  Close(f);
  return result;
}

void LoadScreenFont() {
  File f;
  Assign(f, "vordfnt.bin");
  Reset(f, 1);
  uint32_t count = 0;
  // Reads until nothing is left: a 4096-byte file takes one full read and one that returns 0.
  // FontBuffer must already be allocated.
  do {
    BlockRead(f, FontBuffer->data(), sizeof(TScreenFont), &count);
  } while (count != 0);
  Close(f);
}

void UploadScreenFont(const void* Font) {
  Registers regs;
  regs.ax = 0x1100;
  regs.bx = 16 << 8;  // BH 16 bytes a glyph, BL block 0
  regs.cx = 256;
  regs.dx = 0;
  regs.es_bp = Font;
  Intr(0x10, regs);
}

bool InitGraphics(int Driver, int Mode, PString Path, bool LoadDriver, bool LoadFont) {
  bool result = true;
  if (Path) BgiPath = Path;
  BgiDriver = Driver;
  BgiMode = Mode;
  FreeBuffer(DriverBuffer, DriverBufferSize);
  if (!LoadDriver) return true;
  if (BgiDriver == 0) DetectGraph(BgiDriver, BgiMode);
  if (BgiDriver > 0)
    result = LoadBgiDriver(BgiDriver);
  else
    result = false;
  if (LoadFont) {
    // One buffer for the whole run: a second call reads into the same one.
    if (!FontBuffer) GetMem(FontBuffer, sizeof(TScreenFont));
    LoadScreenFont();
  }
  return result;
}

bool EnterGraphics() {
  if (InGraphics) return true;
  // The services stop in the reverse of the order in which LeaveGraphics starts them.
  DoneSysError();
  DoneEvents();
  DoneVideo();
  DoneMemory();
  if (BgiDriver >= 0) {
    kept_driver = BgiDriver;
    kept_mode = BgiMode;
  } else {
    BgiDriver = kept_driver;
    BgiMode = kept_mode;
  }
#if defined(SCREENKIT_WORKBENCH)
  InitGraph(BgiDriver, BgiMode, "");
  MousePresent = MouseReset();
#else
  InitGraph(BgiDriver, BgiMode, BgiPath ? BgiPath->str() : std::string());
#endif
  GraphMaxX = GetMaxX();
  GraphMaxY = GetMaxY();
  SetBkColor(1);
  SetPalette(8, 0);
  if (BgiDriver < 0) {
    // InGraphics is still false here, so LeaveGraphics skips CloseGraph and just restarts the
    // shell.
    LeaveGraphics(false);
    return false;
  }
  InGraphics = true;
  return true;
}

void LeaveGraphics(bool ReloadFont) {
  if (InGraphics) CloseGraph();
  // Must follow CloseGraph, since the return to text mode brings back the BIOS font.
  if (ReloadFont) UploadScreenFont(FontBuffer);
  InGraphics = false;
  InitMemory();
  InitVideo();
  InitEvents();
  InitSysError();
  if (Application) Application->Redraw();
}

#if defined(SCREENKIT_WORKBENCH)

void DoneGraphics() {
  if (InGraphics) CloseGraph();
  // Freed only after CloseGraph, while no screen depends on the image. FontBuffer is kept.
  FreeBuffer(DriverBuffer, DriverBufferSize);
  InGraphics = false;
  BgiPath = &EmptyPath;
  BgiDriver = 0;
  BgiMode = 0;
  kept_driver = 0;
  kept_mode = 0;
}

void InitScreenKit() {
  // Lets DrawScreenTitle select TriplexFont without a font file on disk.
  RegisterBGIfont(TriplexFontData, TriplexFontDataSize);
  WriteLn(Output, " modul graficzny OK ");
}

#endif
