// The programs' code page: what each code of their screen font (vordfnt.bin)
// shows. Code page 437 with the font's own glyphs over it; the programs give
// it to the machine at start-up, and the tools that write the font and the
// tables take their codes from it.
#pragma once

#include <cstdint>

#include "platform/pc/codepage.h"

// Barred digit d, the index -d, is the code kBarredDigitBase + d.
inline constexpr uint8_t kBarredDigitBase = 130;
// The raised asterisk of a*, b*, c*.
inline constexpr uint8_t kRaisedAsterisk = 0x81;
// Subscript digit d is the code kSubscriptDigitBase + d.
inline constexpr uint8_t kSubscriptDigitBase = 0x9E;

inline constexpr pc::CodePage kProgramCodePage = [] {
  pc::CodePage page = pc::kCp437CodePage;
  page[0x80] = {U'Å'};
  page[kRaisedAsterisk] = {U'*'};  // shown as a plain asterisk
  for (int d = 0; d < 10; ++d) page[kBarredDigitBase + d] = {char32_t(U'0' + d), U'\u0305'};
  constexpr char32_t kPolish[] = U"ąęółćśńźżĄĘÓŁĆŚŃŹŻ";
  for (int i = 0; i < 18; ++i) page[0x8C + i] = {kPolish[i]};
  for (int d = 0; d < 10; ++d) page[kSubscriptDigitBase + d] = {char32_t(U'₀' + d)};
  page[0xE0] = {U'α'};
  page[0xE1] = {U'β'};
  page[0xE2] = {U'γ'};
  return page;
}();
