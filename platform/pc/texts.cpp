// Texts drawn in graphics, kept for the snapshot's text: each report of a
// text, a painted box or an inverted box updates the list in the video state.
#include <algorithm>

#include "platform/pc/pc.h"

namespace pc {
namespace {

bool Inside(const GraphicsText& t, int x1, int y1, int x2, int y2) {
  return t.x1 >= x1 && t.x2 <= x2 && t.y1 >= y1 && t.y2 <= y2;
}

bool Overlaps(const GraphicsText& t, int x1, int y1, int x2, int y2) {
  return t.x1 <= x2 && x1 <= t.x2 && t.y1 <= y2 && y1 <= t.y2;
}

}  // namespace

void NoteGraphicsText(int x1, int y1, int x2, int y2, uint8_t color, std::string_view codes,
                      TextCodePage code_page) {
  if (codes.empty() || x1 > x2 || y1 > y2) return;
  std::vector<GraphicsText>& texts = TheMachine().video.texts;
  std::erase_if(texts, [&](const GraphicsText& t) { return Overlaps(t, x1, y1, x2, y2); });
  // A text written a character at a time reads as one.
  if (!texts.empty()) {
    GraphicsText& last = texts.back();
    if (last.x2 + 1 == x1 && last.y1 == y1 && last.y2 == y2 && last.color == color &&
        last.code_page == code_page) {
      last.x2 = x2;
      last.codes += codes;
      return;
    }
  }
  texts.push_back({x1, y1, x2, y2, color, code_page, std::string(codes)});
}

void NotePaintedOver(int x1, int y1, int x2, int y2) {
  std::erase_if(TheMachine().video.texts,
                [&](const GraphicsText& t) { return Inside(t, x1, y1, x2, y2); });
}

void NoteInverted(int x1, int y1, int x2, int y2) {
  for (GraphicsText& t : TheMachine().video.texts)
    if (Inside(t, x1, y1, x2, y2)) t.color = uint8_t(15 - t.color);
}

}  // namespace pc
