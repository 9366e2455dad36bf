// A code page for the tests of the layers below the programs: code page 437
// with the Polish letters at 0x8C..0x9D, where the programs' font has them.
#pragma once

#include "platform/pc/codepage.h"

inline pc::CodePage PolishTestCodePage() {
  pc::CodePage page = pc::kCp437CodePage;
  const char32_t polish[] = U"ąęółćśńźżĄĘÓŁĆŚŃŹŻ";
  for (int i = 0; i < 18; ++i) page[size_t(0x8C + i)] = {polish[i]};
  return page;
}
