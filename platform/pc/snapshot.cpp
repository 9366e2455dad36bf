// Snapshots: the screen as shown (PNG, no mouse cursor) and its text.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/pc/backend.h"
#include "platform/pc/frame.h"
#include "platform/pc/pc.h"
#include "platform/pc/script.h"

namespace pc {
namespace {

void AppendCode(std::string& out, uint8_t code, TextCodePage code_page) {
  const CodePage& page =
      code_page == TextCodePage::ProgramFont ? CurrentConfig().program_code_page : kCp437CodePage;
  const CodePoint& p = page[code];
  AppendUtf8(out, p.ch);
  if (p.mark) AppendUtf8(out, p.mark);
}

bool WritePng(const std::string& path, const Frame& frame) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return false;
  }
  std::vector<png_byte> row(size_t(frame.width) * 3);
  // libpng reports a write error by jumping back to here, so this one branch cleans up for the
  // calls below. The row buffer is built above it, so the jump does not cross its construction.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // A pixel holds 0xRRGGBB: 0xAA5500 is written as the bytes AA, 55, 00.
      const uint32_t c = frame.rgb[size_t(y) * frame.width + x];
      row[x * 3] = png_byte(c >> 16);
      row[x * 3 + 1] = png_byte(c >> 8);
      row[x * 3 + 2] = png_byte(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so a failure there also makes the picture
  // a failed one.
  return std::fclose(file) == 0;
}

}  // namespace

std::string SnapshotText() {
  const Video& video = TheMachine().video;
  if (video.mode != VideoMode::Text80x25) {
    std::string out =
        "graphics " + std::to_string(video.width) + "x" + std::to_string(video.height) + "\n";
    for (const GraphicsText& t : video.texts) {
      out +=
          std::to_string(t.x1) + " " + std::to_string(t.y1) + " " + std::to_string(t.color) + " ";
      for (char c : t.codes) AppendCode(out, uint8_t(c), t.code_page);
      out += '\n';
    }
    return out;
  }
  std::string out;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextCols; ++col) {
      AppendCode(out, video.text[(row * kTextCols + col) * 2], video.code_page);
    }
    out += '\n';
  }
  return out;
}

std::string ProgramTextToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto code = static_cast<uint8_t>(c);
    if (code < 0x80)
      out += c;
    else
      AppendCode(out, code, TextCodePage::ProgramFont);
  }
  return out;
}

void WriteSnapshot(const std::string& name) {
  const std::string& dir = CurrentConfig().snapshot_dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string base = dir + "/" + name;
  Frame frame;
  RenderFrame(TheMachine(), Overlay::None, false, frame);
  if (!WritePng(base + ".png", frame))
    std::fprintf(stderr, "snapshot: cannot write %s.png\n", base.c_str());
  std::FILE* file = std::fopen((base + ".txt").c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "snapshot: cannot write %s.txt\n", base.c_str());
    return;
  }
  const std::string text = SnapshotText();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace pc
