// Screen font, driver loading and the switch between shell and graphics;
// built for both variants of the kit.
#include <algorithm>

#include "kit_test.h"
#include "platform/tv/tv.h"

using namespace kittest;

// The three fixtures add nothing to KitTest; they group the tests. KIT_SUITE puts the variant into
// the name, so the same source gives distinct suites when built for the workbench and for the
// lessons.
class KIT_SUITE(Font) : public KitTest {};
class KIT_SUITE(Driver) : public KitTest {};
class KIT_SUITE(Switch) : public KitTest {};

namespace {

// The term i * 7 alone repeats every 256 bytes, which would make the 4096-byte blocks of a file
// identical. Adding i / 256 tells them apart: byte 0 is 0 and byte 4096 is 16.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t((i * 7 + i / 256) & 0xFF);
  return bytes;
}

// A tiny shell: desktop, menu bar, status line.
struct Shell {
  // Declare a Shell before graphics is entered: it is the screen that LeaveGraphics redraws. As a
  // local of the test it is closed before TearDown runs.
  TApplication app;
  Shell() { app.Init(); }
  ~Shell() { app.Done(); }
};

// The cells are copied, characters and attributes alike, so that a later comparison is against the
// old screen and not the live one.
std::vector<uint8_t> TextCells() {
  const auto& t = pc::TheMachine().video.text;
  return std::vector<uint8_t>(t.begin(), t.end());
}

bool GeneratorHolds(const std::vector<uint8_t>& font) {
  const auto& f = pc::TheMachine().video.font;
  // The length test comes first, since a font file shorter than the generator would make the
  // comparison read past its end.
  return font.size() >= f.size() && std::equal(f.begin(), f.end(), font.begin());
}

}  // namespace

// The file is read in blocks of 4096 to the start of the buffer until a read gives nothing.
TEST_F(KIT_SUITE(Font), ReadsFileOfAnySizeIntoTheBuffer) {
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  ASSERT_NE(FontBuffer, nullptr);
  const std::vector<uint8_t> original = FontFile();
  EXPECT_TRUE(std::equal(original.begin(), original.end(), FontBuffer->data()->data()));

  // The sizes cover one full block, a second full block that replaces the first, and a tail of 904
  // bytes that replaces just the start.
  for (size_t size : {size_t(4096), size_t(8192), size_t(5000)}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> file = Pattern(size);
    WriteBytes(dir_ / "vordfnt.bin", file);
    // The filler makes a buffer byte that the load did not reach show up, instead of passing with
    // the value of the previous round.
    std::memset(FontBuffer->data(), 0xEE, sizeof(TScreenFont));
    LoadScreenFont();
    const uint8_t* buf = FontBuffer->data()->data();
    // Each buffer byte holds the file byte of the last block that reached it.
    for (size_t i = 0; i < 4096; ++i) {
      // Each later block overwrites the same buffer offset, so the last one that reaches it wins.
      // With 5000 bytes, offset 0 moves on to 4096, but offset 904 stays, because 904 + 4096 is no
      // longer below the size.
      size_t from = i;
      while (from + 4096 < size) from += 4096;
      ASSERT_EQ(buf[i], file[from]) << "buffer byte " << i;
    }
  }
  // The 5000-byte case spelled out: 0..903 from the tail, 904.. from the first block.
  const std::vector<uint8_t> file = Pattern(5000);
  EXPECT_EQ(FontBuffer->data()->data()[0], file[4096]);
  EXPECT_EQ(FontBuffer->data()->data()[903], file[4999]);
  EXPECT_EQ(FontBuffer->data()->data()[904], file[904]);
}

TEST_F(KIT_SUITE(Font), UploadFillsTheCharacterGenerator) {
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  // InitGraphics fills FontBuffer and leaves the character generator alone; it takes
  // UploadScreenFont to change what text mode shows.
  EXPECT_FALSE(GeneratorHolds(FontFile()));
  UploadScreenFont(FontBuffer);
  EXPECT_TRUE(GeneratorHolds(FontFile()));
  EXPECT_EQ(pc::TheMachine().video.code_page, pc::TextCodePage::ProgramFont);
}

TEST_F(KIT_SUITE(Font), MissingFontFileIsIoError2) {
  fs::remove(dir_ / "vordfnt.bin");
  // The statement runs in a child process, as a run-time error ends the program. The driver file
  // is present, so the exit can be put down to the font.
  EXPECT_EXIT(InitGraphics(0, 0, nullptr, true, true), ::testing::ExitedWithCode(2), "");
}

TEST_F(KIT_SUITE(Driver), NumbersOutsideTheTableGiveFalse) {
  // The table covers 1..10. Zero (detect) and negative numbers (a failed InitGraph) are values
  // BgiDriver really takes, so they must be refused before the table is indexed.
  for (int driver : {0, -2, 11, 12, 1000}) {
    SCOPED_TRACE(driver);
    EXPECT_FALSE(LoadBgiDriver(driver));
    EXPECT_EQ(DriverBuffer, nullptr);
    EXPECT_EQ(DriverBufferSize, 0);
  }
}

TEST_F(KIT_SUITE(Driver), FileIsLoadedRegisteredAndKept) {
  const auto image = ReadBytes(dir_ / "EGAVGA.BGI");
  ASSERT_TRUE(LoadBgiDriver(VGA));
  ASSERT_NE(DriverBuffer, nullptr);
  EXPECT_EQ(DriverBufferSize, image.size());
  EXPECT_EQ(std::memcmp(DriverBuffer, image.data(), image.size()), 0);
  // Registered: InitGraph needs no file any more.
  fs::remove(dir_ / "EGAVGA.BGI");
  // Driver 0 asks InitGraph to detect. With the file deleted and an empty path, it can succeed
  // only with the registered image.
  int driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, VGA);
  // Graphics is closed before the image is freed, so that no open mode depends on released memory.
  CloseGraph();
  FreeBuffer(DriverBuffer, DriverBufferSize);
  EXPECT_EQ(DriverBuffer, nullptr);
  EXPECT_EQ(DriverBufferSize, 0);
}

TEST_F(KIT_SUITE(Driver), UnusableFilesLeaveNothingAllocated) {
  const auto image = ReadBytes(dir_ / "EGAVGA.BGI");
  // The limit lies between the two padded files: 65520 bytes are still loaded, one more is
  // refused. Zeros after the driver do not keep it from being recognised.
  std::vector<uint8_t> big = image;
  big.resize(65521, 0);
  std::vector<uint8_t> largest = image;
  largest.resize(65520, 0);
  std::vector<uint8_t> garbage(64, 0x55);
  std::vector<uint8_t> empty;
  struct Case {
    const char* what;
    const std::vector<uint8_t>* bytes;  // nullptr: no file
    bool registered;
  };
  const Case cases[] = {
      {"missing", nullptr, false},     {"65521 bytes", &big, false},
      {"65520 bytes", &largest, true}, {"not a driver", &garbage, false},
      {"empty", &empty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the driver registered in an earlier round could decide the result of the next
    // one.
    graph_internal::ForgetRegistrations();
    fs::remove(dir_ / "EGAVGA.BGI");
    if (c.bytes) WriteBytes(dir_ / "EGAVGA.BGI", *c.bytes);
    EXPECT_EQ(LoadBgiDriver(VGA), c.registered);
    // DriverBuffer is set exactly when the call succeeds: a file that was read but could not be
    // registered must have its memory given back.
    EXPECT_EQ(DriverBuffer != nullptr, c.registered);
    FreeBuffer(DriverBuffer, DriverBufferSize);
  }
}

TEST_F(KIT_SUITE(Driver), LargerThanTheFreeHeapIsRefused) {
  SetHeapBudget(uint32_t(400000));
  std::vector<void*> blocks;
  // Blocks of up to 30000 bytes are taken until no free piece of 64 bytes is left, so the driver
  // file, present and valid, cannot fit.
  while (MaxAvail() >= 64) {
    void* p = HeapAlloc(size_t(std::min<int32_t>(MaxAvail(), 30000)));
    if (!p) break;
    blocks.push_back(p);
  }
  EXPECT_FALSE(LoadBgiDriver(VGA));
  EXPECT_EQ(DriverBuffer, nullptr);
  for (void* p : blocks) HeapFree(p);
}

TEST_F(KIT_SUITE(Driver), InitGraphicsWithoutLoadingTouchesNothing) {
  // Neither file is there: opening either would fail or end the program.
  fs::remove(dir_ / "vordfnt.bin");
  fs::remove(dir_ / "EGAVGA.BGI");
  TScreenFont* font_before = FontBuffer;
  // With LoadDriver False the font is not read either, although LoadFont is True; reading the
  // missing file would end the program.
  EXPECT_TRUE(InitGraphics(0, 0, nullptr, false, true));
  EXPECT_EQ(BgiDriver, 0);  // not detected
  EXPECT_EQ(BgiMode, 0);
  EXPECT_EQ(DriverBuffer, nullptr);
  EXPECT_EQ(FontBuffer, font_before);
}

TEST_F(KIT_SUITE(Driver), InitGraphicsFreesTheOldImageAndDetects) {
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  // Loading needs a driver number, so 0 is replaced by the detected driver and mode before the
  // file is opened.
  EXPECT_EQ(BgiDriver, VGA);
  EXPECT_EQ(BgiMode, VGAHi);
  EXPECT_NE(DriverBuffer, nullptr);
  // Without a driver file: False, the image freed, the font loaded all the same.
  fs::remove(dir_ / "EGAVGA.BGI");
  // The font is wiped first, so the glyph row checked below can come only from the second call. A
  // failed driver load must not skip the font.
  std::memset(FontBuffer->data(), 0, sizeof(TScreenFont));
  EXPECT_FALSE(InitGraphics(0, 0, nullptr, true, true));
  EXPECT_EQ(DriverBuffer, nullptr);
  EXPECT_EQ(FontBuffer->data()->data()[16 * 'A' + 5], FontFile()[16 * 'A' + 5]);
  // A path given is kept (the pointer itself), nil keeps the old one.
  ShortString path("C:\\X");
  InitGraphics(0, 0, &path, false, false);
  EXPECT_EQ(BgiPath, &path);
  InitGraphics(0, 0, nullptr, false, false);
  EXPECT_EQ(BgiPath, &path);
}

#if defined(SCREENKIT_LESSONS)
TEST_F(KIT_SUITE(Driver), FileNameJoinsThePathWithOneBackslash) {
  struct Case {
    const char* path;
    const char* name;
  };
  // A backslash is added unless the path already ends in one. The empty path gets one too, which
  // makes the name point to the root folder.
  const Case cases[] = {
      {"C:\\TP\\BGI", "C:\\TP\\BGI\\EGAVGA.BGI"},
      {"C:\\TP\\BGI\\", "C:\\TP\\BGI\\EGAVGA.BGI"},
      {"C:\\", "C:\\EGAVGA.BGI"},
      {"", "\\EGAVGA.BGI"},
  };
  for (const Case& c : cases) {
    ShortString path(c.path);
    BgiPath = &path;
    EXPECT_EQ(screenkit_internal::DriverFileName(VGA), c.name);
    // BgiPath holds a pointer, so it is moved off the local string before that goes out of scope.
    BgiPath = &empty_path_;
  }
  ShortString path("C:\\TP\\BGI");
  BgiPath = &path;
  EXPECT_EQ(screenkit_internal::DriverFileName(HercMono), "C:\\TP\\BGI\\HERC.BGI");
  BgiPath = &empty_path_;
}

TEST_F(KIT_SUITE(Driver), DosPathFindsTheDriverInItsFolder) {
  fs::create_directories(dir_ / "tp" / "bgi");
  // The folder and file are in lower case on disk, while the kit asks for upper-case names: the
  // lookup has to ignore case as DOS does.
  fs::rename(dir_ / "EGAVGA.BGI", dir_ / "tp" / "bgi" / "egavga.bgi");
  for (const char* p : {"C:\\TP\\BGI", "C:\\TP\\BGI\\"}) {
    SCOPED_TRACE(p);
    ShortString path(p);
    EXPECT_TRUE(InitGraphics(0, 0, &path, true, true));
    EXPECT_NE(DriverBuffer, nullptr);
    BgiPath = &empty_path_;
  }
  // Not in the current folder.
  ShortString root("C:\\");
  // The drive's root stands for the scratch folder, from which the driver has been moved away.
  EXPECT_FALSE(InitGraphics(0, 0, &root, true, true));
  BgiPath = &empty_path_;
}

TEST_F(KIT_SUITE(Driver), InitGraphLooksInThePathWhenNothingIsRegistered) {
  fs::create_directories(dir_ / "TP" / "BGI");
  fs::rename(dir_ / "EGAVGA.BGI", dir_ / "TP" / "BGI" / "EGAVGA.BGI");
  ShortString path("C:\\TP\\BGI");
  // Nothing is loaded or registered here, so InitGraph itself must find the driver through BgiPath
  // when EnterGraphics runs.
  ASSERT_TRUE(InitGraphics(0, 0, &path, false, false));
  ASSERT_TRUE(EnterGraphics());
  EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Vga640x480);
  LeaveGraphics(false);
  BgiPath = &empty_path_;
}
TEST_F(KIT_SUITE(Driver), LinkedDriverServesWhenThePathHasNone) {
  fs::remove(dir_ / "EGAVGA.BGI");
  ASSERT_GE(RegisterBGIdriver(EgaVgaDriverData, EgaVgaDriverDataSize), 0);
  ShortString path("C:\\TP\\BGI");
  // False means that no driver file was loaded, not that graphics is out of reach: EnterGraphics
  // still succeeds with the driver registered above.
  EXPECT_FALSE(InitGraphics(0, 0, &path, true, true));
  EXPECT_EQ(DriverBuffer, nullptr);
  ASSERT_TRUE(EnterGraphics());
  LeaveGraphics(true);
  EXPECT_TRUE(GeneratorHolds(FontFile()));
  BgiPath = &empty_path_;
}
#else
TEST_F(KIT_SUITE(Driver), FileIsLookedForInTheCurrentFolderOnly) {
  ShortString path("C:\\TP\\BGI");
  BgiPath = &path;
  // In the workbench variant the name leaves BgiPath out, so a driver lying in that folder is not
  // found.
  EXPECT_EQ(screenkit_internal::DriverFileName(VGA), "EGAVGA.BGI");
  fs::create_directories(dir_ / "TP" / "BGI");
  fs::rename(dir_ / "EGAVGA.BGI", dir_ / "TP" / "BGI" / "EGAVGA.BGI");
  EXPECT_FALSE(LoadBgiDriver(VGA));
  BgiPath = &empty_path_;
}

TEST_F(KIT_SUITE(Driver), DoneGraphicsResetsTheSettingsAndKeepsTheFont) {
  ShortString path("C:\\TP");
  ASSERT_TRUE(InitGraphics(0, 0, &path, true, true));
  ASSERT_TRUE(EnterGraphics());
  DoneGraphics();
  EXPECT_FALSE(InGraphics);
  EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Text80x25);
  EXPECT_EQ(DriverBuffer, nullptr);
  EXPECT_EQ(DriverBufferSize, 0);
  EXPECT_EQ(BgiDriver, 0);
  EXPECT_EQ(BgiMode, 0);
  // The path is reset to an empty string of the kit, not to nil, so it can still be read
  // afterwards and no longer refers to the caller's string.
  ASSERT_NE(BgiPath, nullptr);
  EXPECT_NE(BgiPath, &path);
  EXPECT_TRUE(BgiPath->empty());
  ASSERT_NE(FontBuffer, nullptr);
  const auto file = FontFile();
  EXPECT_TRUE(std::equal(file.begin(), file.end(), FontBuffer->data()->data()));
  DoneGraphics();  // twice is harmless
  EXPECT_FALSE(InGraphics);
}

TEST_F(KIT_SUITE(Driver), InitScreenKitRegistersTriplexAndReports) {
  InitScreenKit();
  std::string row0;
  // Text memory alternates character and attribute, so column x has its character at byte 2 * x.
  for (int x = 0; x < 80; ++x) row0 += char(pc::TheMachine().video.text[size_t(x) * 2]);
  EXPECT_EQ(row0.substr(0, 20), " modul graficzny OK ");
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  ASSERT_TRUE(EnterGraphics());
  SetTextStyle(TriplexFont, HorizDir, 3);
  EXPECT_EQ(GraphResult(), grOk);
  LeaveGraphics(false);
}
#endif

TEST_F(KIT_SUITE(Switch), EnterOpensGraphicsAndLeaveRestoresTheShell) {
  Shell shell;
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  const std::vector<uint8_t> cells = TextCells();
  ASSERT_TRUE(EnterGraphics());
  EXPECT_TRUE(InGraphics);
  EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Vga640x480);
  EXPECT_EQ(GraphMaxX, 639);
  EXPECT_EQ(GraphMaxY, 479);
  // The blue background is made by palette entry 0. Background pixels keep the value 0, which is
  // why pixel checks compare with 0 and not with 1.
  EXPECT_EQ(GetBkColor(), 1);
  EXPECT_EQ(pc::TheMachine().video.palette[8], 0);  // colour 8 shows black
  EXPECT_EQ(pc::TheMachine().video.palette[0], 1);  // blue background
#if defined(SCREENKIT_WORKBENCH)
  EXPECT_TRUE(MousePresent);
#endif
  // A second call changes nothing.
  PutPixel(5, 5, 14);
  // Opening the mode again would wipe the pixel just set.
  ASSERT_TRUE(EnterGraphics());
  EXPECT_EQ(Px(5, 5), 14);
  EXPECT_TRUE(InGraphics);

  LeaveGraphics(true);
  EXPECT_FALSE(InGraphics);
  EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Text80x25);
  EXPECT_EQ(TextCells(), cells);
  EXPECT_TRUE(GeneratorHolds(FontFile()));
}

TEST_F(KIT_SUITE(Switch), KeyboardBufferAndMouseSurvive) {
  Shell shell;
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  ASSERT_TRUE(MouseEvents);
  // One ordinary and one extended key are queued before the switch. Both must come out afterwards
  // in the same order, so stopping and restarting the shell may not flush the keyboard.
  ASSERT_TRUE(pc::PushKey({'a', 0x1E}));
  ASSERT_TRUE(pc::PushKey({0, 0x48}));
  ASSERT_TRUE(EnterGraphics());
  LeaveGraphics(true);
  EXPECT_TRUE(MouseEvents);
  EXPECT_EQ(pc::TheMachine().mouse.show_count, 0);  // cursor shown again
  EXPECT_EQ(pc::ReadKeyStroke().ch, 'a');
  EXPECT_EQ(pc::ReadKeyStroke().scan, 0x48);
  // The shell reads the mouse again.
  pc::SetMouseState(8 * 30 + 4, 8 * 10 + 4, 0);
  TEvent event;
  GetMouseEvent(event);
  EXPECT_EQ(event.What, evMouseMove);
  // The shell counts in cells of 8 pixels: x is 8 * 30 + 4 = 244, the middle of column 30, and y
  // is 84, in row 10.
  EXPECT_EQ(event.Mouse.Where.X, 30);
  EXPECT_EQ(event.Mouse.Where.Y, 10);
}

TEST_F(KIT_SUITE(Switch), FailedInitGraphRestartsTheShellWithoutUpload) {
  Shell shell;
  fs::remove(dir_ / "EGAVGA.BGI");
  EXPECT_FALSE(InitGraphics(0, 0, nullptr, true, true));
  const std::vector<uint8_t> cells = TextCells();
  // This is a copy, so the later comparison would notice an upload made on the failure path.
  const auto font = pc::TheMachine().video.font;
  EXPECT_FALSE(EnterGraphics());
  // GraphResult clears itself when read. EnterGraphics must therefore leave the code readable
  // although it has restarted the shell in between.
  EXPECT_EQ(GraphResult(), grFileNotFound);  // kept for the caller's message
  EXPECT_FALSE(InGraphics);
  EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Text80x25);
  EXPECT_EQ(pc::TheMachine().video.font, font);  // no upload
  EXPECT_EQ(TextCells(), cells);                 // shell redrawn
  EXPECT_TRUE(MouseEvents);
  EXPECT_LT(BgiDriver, 0);

  // The next screen tries again with the detected driver and mode.
  EXPECT_FALSE(EnterGraphics());
  fs::copy_file(fs::path(VORD_DATA_DIR) / "EGAVGA.BGI", dir_ / "EGAVGA.BGI");
  // InitGraphics is not called again. The negative BgiDriver left by the failure must not be
  // passed on as a driver number, or every later attempt would fail as well.
  ASSERT_TRUE(EnterGraphics());
  EXPECT_EQ(BgiDriver, VGA);
  EXPECT_EQ(BgiMode, VGAHi);
  LeaveGraphics(true);
  EXPECT_TRUE(GeneratorHolds(FontFile()));
}

TEST_F(KIT_SUITE(Switch), LeaveWithoutGraphicsDoesNotClose) {
  Shell shell;
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  const auto font = pc::TheMachine().video.font;
  // With no graphics open the call must still be harmless: the mode stays text and, with
  // ReloadFont False, the generator is unchanged.
  LeaveGraphics(false);
  EXPECT_EQ(pc::TheMachine().video.font, font);
  EXPECT_FALSE(InGraphics);
  EXPECT_EQ(pc::TheMachine().video.mode, pc::VideoMode::Text80x25);
}

// The shell, a graphics screen with the common frame, and the shell back as it was.
TEST_F(KIT_SUITE(Switch), ShellComesBackAsItWasInTheUploadedFont) {
#if defined(SCREENKIT_WORKBENCH)
  InitScreenKit();
#endif
  Shell shell;
  ASSERT_TRUE(InitGraphics(0, 0, nullptr, true, true));
  const std::vector<uint8_t> cells = TextCells();
  // The first pass uploads the font (as the lessons do at start-up).
  ASSERT_TRUE(EnterGraphics());
  LeaveGraphics(true);
  EXPECT_EQ(TextCells(), cells);
  // The snapshot is taken after the first upload, so that both snapshots are read in the program's
  // font and differ only if the shell itself came back changed.
  const std::string before = pc::SnapshotText();

  ASSERT_TRUE(EnterGraphics());
#if defined(SCREENKIT_WORKBENCH)
  DrawScreenFrame();
  DrawScreenTitle(10);
  DrawStatusText("Naci\x91nij Esc");
  pc::WriteSnapshot("screenkit_frame");
#else
  // The common frame belongs to the workbench variant, so the lessons draw a plain rectangle to
  // have something on the screen.
  SetColor(LightRed);
  Rectangle(10, 10, 200, 100);
#endif
  // This makes sure that the snapshot really came from the graphics screen; otherwise the
  // comparison after LeaveGraphics would prove nothing.
  EXPECT_EQ(pc::SnapshotText().substr(0, 8), "graphics");
  LeaveGraphics(true);

  EXPECT_EQ(pc::SnapshotText(), before);
  EXPECT_EQ(TextCells(), cells);
  EXPECT_TRUE(GeneratorHolds(FontFile()));
  EXPECT_EQ(pc::TheMachine().video.code_page, pc::TextCodePage::ProgramFont);
}
