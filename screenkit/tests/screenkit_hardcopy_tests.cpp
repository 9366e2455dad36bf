// The screen dump's byte stream to the printer.
#include "kit_test.h"

using namespace kittest;

class ScreenKitHardCopy : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenGraphics();
    ClearDevice();
  }
  // Runs the dump and gives the bytes the printer got.
  std::vector<uint8_t> Dump(bool positive) {
    std::error_code ec;
    fs::remove(dir_ / "printer.out", ec);
    result_ = HardCopy(positive);
    pc::Shutdown();  // flushes the printer file
    std::vector<uint8_t> bytes = ReadBytes(dir_ / "printer.out");
    BootMachine();
    return bytes;
  }
  THardCopyResult result_ = THardCopyResult::Printed;
  static constexpr size_t kStart = 4;  // LF ESC "3" 24
  static constexpr size_t kBand = 5 + 75 + 640 + 2;
  // First column byte of a band.
  static size_t Column(int band, int x) {
    return kStart + size_t(band) * kBand + 5 + 75 + size_t(x);
  }
};

TEST_F(ScreenKitHardCopy, BlankScreenGivesSixtyBands) {
  for (bool positive : {true, false}) {
    SCOPED_TRACE(positive);
    const std::vector<uint8_t> out = Dump(positive);
    ASSERT_EQ(out.size(), kStart + 60 * kBand + 4);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4),
              (std::vector<uint8_t>{0x0A, 0x1B, '3', 24}));
    size_t image_bytes = 0;
    for (int b = 0; b < 60; ++b) {
      const size_t at = kStart + size_t(b) * kBand;
      ASSERT_EQ(std::vector<uint8_t>(out.begin() + long(at), out.begin() + long(at) + 5),
                (std::vector<uint8_t>{0x1B, '*', 5, 203, 2}));
      for (size_t i = 0; i < 75; ++i) ASSERT_EQ(out[at + 5 + i], 0);
      for (int x = 0; x < 640; ++x) ASSERT_EQ(out[Column(b, x)], positive ? 0x00 : 0xFF);
      EXPECT_EQ(out[at + kBand - 2], 0x0D);
      EXPECT_EQ(out[at + kBand - 1], 0x0A);
      image_bytes += 75 + 640;
    }
    EXPECT_EQ(image_bytes, 42900u);
    EXPECT_EQ(std::vector<uint8_t>(out.end() - 4, out.end()),
              (std::vector<uint8_t>{0x1B, '2', 0x0D, 0x0A}));
  }
}

TEST_F(ScreenKitHardCopy, PixelsCountByThePlanesTheBackgroundLacks) {
  ASSERT_EQ(GetBkColor(), 1);
  PutPixel(0, 0, Blue);       // only plane 0: the background's
  PutPixel(9, 0, LightBlue);  // plane 3 too
  PutPixel(3, 5, White);
  PutPixel(639, 479, Green);  // last band, last row
  PutPixel(16, 8, Red);       // band 1, row 0
  const std::vector<uint8_t> out = Dump(true);
  EXPECT_EQ(out[Column(0, 0)], 0x00);
  EXPECT_EQ(out[Column(0, 9)], 0x80);
  EXPECT_EQ(out[Column(0, 3)], 0x04);
  EXPECT_EQ(out[Column(59, 639)], 0x01);
  EXPECT_EQ(out[Column(1, 16)], 0x80);
  EXPECT_EQ(out[Column(1, 17)], 0x00);
}

TEST_F(ScreenKitHardCopy, EscBetweenBandsStops) {
  ASSERT_TRUE(pc::PushKey({27, 0x01}));
  std::vector<uint8_t> out = Dump(true);
  EXPECT_EQ(result_, THardCopyResult::Stopped);
  EXPECT_EQ(out.size(), kStart + kBand + 4);
  EXPECT_EQ(std::vector<uint8_t>(out.end() - 4, out.end()),
            (std::vector<uint8_t>{0x1B, '2', 0x0D, 0x0A}));

  ASSERT_TRUE(pc::PushKey({'a', 0x1E}));  // other keys are dropped
  out = Dump(true);
  EXPECT_EQ(result_, THardCopyResult::Printed);
  EXPECT_EQ(out.size(), kStart + 60 * kBand + 4);
}

// A printer file that cannot be written: the dump stops and says so on the
// status line; the screen above it stays as it was.
TEST_F(ScreenKitHardCopy, APrinterThatTakesNothingIsReported) {
  pc::MachineConfig config;
  config.program_name = "screenkit_tests";
  config.display = pc::Display::Headless;
  config.input_text = "# none\n";
  config.printer = (dir_ / "no-such-folder" / "printer.out").string();
  pc::Boot(config);
  ASSERT_TRUE(EnterGraphics());
  ClearDevice();
  PutPixel(5, 5, White);
  EXPECT_EQ(HardCopy(true), THardCopyResult::PrinterFailed);
  const auto& px = pc::TheMachine().video.pixels;
  int text = 0;
  for (int y = 460; y < 480; ++y)
    for (int x = 0; x < 640; ++x) text += px[size_t(y * pc::kMaxWidth + x)] == DarkGray;
  EXPECT_GT(text, 100);
  EXPECT_EQ(px[size_t(5 * pc::kMaxWidth + 5)], White);
}
