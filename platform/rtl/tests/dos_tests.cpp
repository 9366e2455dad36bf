/*
 * Checks the Dos unit in two halves: file names and directory searches, then the clock and the
 * interrupt services of a headless machine. Name splitting and expansion are tables of input and
 * expected text. Searches run on real files in a scratch folder and report through the global
 * DosError, which has to be looked at before the next search call replaces it. Interrupt tests
 * fill a Registers record, call Intr and read the answer from the same record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/rtl/dos.h"
#include "tests/support/scratch.h"

namespace {

using Dos = ScratchDir;

void BootHeadless(bool mouse = true, const char* clock = "12:00:00") {
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.mouse = mouse;
  config.clock = clock;
  config.input_text = "wait 100000\n";
  pc::Boot(config);
}

// Collects names until DosError is nonzero. Whatever the code is, the loop ends, so an empty list
// does not tell "no match" (18) from "no such folder" (3); the tests below check those codes
// directly.
std::vector<std::string> FindAll(const char* pattern, Word attr) {
  std::vector<std::string> names;
  SearchRec s;
  FindFirst(pattern, attr, s);
  while (DosError == 0) {
    names.push_back(s.Name.str());
    FindNext(s);
  }
  return names;
}

}  // namespace

// The extension starts at the last dot, but a dot inside a folder name does not count. Name and
// extension are cut to 8 and 4 characters, the dot included: "LONGFILENAME.EXTRA" gives "LONGFILE"
// and ".EXT".
TEST(DosNames, FSplitTable) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"C:\\TP\\BGI\\EGAVGA.BGI", "C:\\TP\\BGI\\", "EGAVGA", ".BGI"},
      {"VordDane.TVF", "", "VordDane", ".TVF"},
      {"A:NAME", "A:", "NAME", ""},
      {"\\dir.x\\file", "\\dir.x\\", "file", ""},
      {"LONGFILENAME.EXTRA", "", "LONGFILE", ".EXT"},
      {"a.b.c", "", "a.b", ".c"},
  };
  for (const Case& c : cases) {
    DirStr dir;
    NameStr name;
    ExtStr ext;
    FSplit(c.path, dir, name, ext);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
}

TEST(DosNames, FExpandTable) {
  struct Case {
    const char* path;
    const char* full;
  } cases[] = {
      {"", "C:\\"},
      {"\\tp\\bgi", "C:\\TP\\BGI"},
      {"x.tbl", "C:\\X.TBL"},
      {"a\\..\\b\\.\\c.dat", "C:\\B\\C.DAT"},
      {"..\\..\\up", "C:\\UP"},
      {"d:work/File", "D:\\WORK\\FILE"},
  };
  for (const Case& c : cases) EXPECT_EQ(FExpand(c.path), c.full) << c.path;
  // What FExpand gives opens the same file.
  EXPECT_EQ(HostFileName(FExpand("sub\\file.dat")), "SUB/FILE.DAT");
}

TEST_F(Dos, FindFirstMatchesAsDosDid) {
  Put("b.tbl", "12345");
  Put("A.TBL", "");
  Put("NOEXT", "");
  Put("longfilename.tbl", "");  // no 8.3 name: not seen
  Put("VordDane.TVF", "abc");
  Put(".hidden", "");
  std::filesystem::create_directory("Sub");
  Put("Sub/In.Dat", "");
  EXPECT_EQ(FindAll("*.TBL", 0), (std::vector<std::string>{"A.TBL", "B.TBL"}));
  EXPECT_EQ(FindAll("?.tbl", 0), (std::vector<std::string>{"A.TBL", "B.TBL"}));
  // A pattern without a dot asks for an empty extension, so A.TBL is left out; "*.*" below does
  // take NOEXT.
  EXPECT_EQ(FindAll("*", 0), (std::vector<std::string>{"NOEXT"}));
  EXPECT_EQ(FindAll("*.*", Directory),
            (std::vector<std::string>{"A.TBL", "B.TBL", "NOEXT", "SUB", "VORDDANE.TVF"}));
  EXPECT_EQ(FindAll("sub\\*.*", AnyFile), (std::vector<std::string>{"IN.DAT"}));
  SearchRec s;
  FindFirst("vorddane.tvf", 0, s);
  EXPECT_EQ(DosError, 0);
  EXPECT_EQ(s.Name, "VORDDANE.TVF");
  EXPECT_EQ(s.Size, 3);
  EXPECT_EQ(s.Attr & Directory, 0);
  EXPECT_NE(s.Time, 0);
  FindNext(s);
  EXPECT_EQ(DosError, 18);
  FindFirst("MISSING.DAT", 0, s);
  EXPECT_EQ(DosError, 18);
  FindFirst("NODIR\\*.*", 0, s);
  EXPECT_EQ(DosError, 3);
}

TEST(DosMachine, GetTimeReadsTheWallClock) {
  BootHeadless(true, "08:30:15");
  // hs starts at 99 so that the 0 expected below shows GetTime wrote it.
  Word h = 0, m = 0, s = 0, hs = 99;
  GetTime(h, m, s, hs);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(m, 30);
  EXPECT_EQ(s, 15);
  EXPECT_EQ(hs, 0);
  // 08:30:15.00 plus 1500 ms is 08:30:16.50, and the last figure counts hundredths.
  pc::DelayMs(1500);
  GetTime(h, m, s, hs);
  EXPECT_EQ(s, 16);
  EXPECT_EQ(hs, 50);
  pc::Shutdown();
}

TEST(DosMachine, MouseServicesOfInterrupt33) {
  BootHeadless(true);
  Registers r;
  r.ax = 0;
  Intr(0x33, r);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  r.ax = 1;
  Intr(0x33, r);
  // The show count is 0 while the pointer is visible. Show raises it from -1 and hide takes it
  // back.
  EXPECT_EQ(pc::TheMachine().mouse.show_count, 0);
  r.ax = 2;
  Intr(0x33, r);
  EXPECT_EQ(pc::TheMachine().mouse.show_count, -1);
  pc::SetMouseState(100, 50, 1);
  r.ax = 3;
  Intr(0x33, r);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 50);

  // Without a mouse the calls leave the registers as they were: AX stays 0 as the "no driver"
  // answer, and the marks 0x1234 and 77 survive.
  BootHeadless(false);
  Registers none;
  none.ax = 0;
  none.bx = 0x1234;
  Intr(0x33, none);
  EXPECT_EQ(none.ax, 0);
  EXPECT_EQ(none.bx, 0x1234);
  none.ax = 3;
  none.cx = 77;
  Intr(0x33, none);
  EXPECT_EQ(none.cx, 77);
  pc::Shutdown();
}

TEST_F(Dos, FontAndPrinterServices) {
  pc::MachineConfig config;
  config.display = pc::Display::Headless;
  config.printer = (dir_ / "LPT1.PRN").string();
  pc::Boot(config);
  uint8_t glyphs[2 * 16];
  // Two glyphs of 16 rows hold 0xA0 to 0xBF, so the last row of the second one is 0xA0 + 31.
  // Character 0x82 lies just past the two loaded and must keep its standard shape.
  for (int i = 0; i < 32; ++i) glyphs[i] = uint8_t(0xA0 + i);
  Registers r;
  r.ax = 0x1100;
  r.bx = 0x1000;  // 16 bytes a glyph, block 0
  r.cx = 2;
  r.dx = 0x80;
  r.es_bp = glyphs;
  Intr(0x10, r);
  EXPECT_EQ(pc::TheMachine().video.font[0x80 * 16], 0xA0);
  EXPECT_EQ(pc::TheMachine().video.font[0x81 * 16 + 15], 0xA0 + 31);
  EXPECT_EQ(pc::TheMachine().video.font[0x82 * 16], pc::StandardFont()[0x82 * 16]);

  Registers p;
  p.ax = 0x0041;  // AH=0, AL='A'
  p.dx = 0;
  // The status comes back in AH while AL keeps the character sent.
  Intr(0x17, p);
  EXPECT_EQ(p.ah(), 0x90);
  EXPECT_EQ(p.al(), 'A');
  pc::Shutdown();
  EXPECT_EQ(Get("LPT1.PRN"), "A");
}
